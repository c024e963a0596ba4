// A translation reaches everything the user reads: the window's texts, the
// engines' sentences (their paths untouched) and counted texts in their
// plural forms. The catalogue is a small German one kept with the tests; the
// application ships none.
#include <QtTest>

#include "DeveloperHome.h"
#include "Formats.h"
#include "PutBack.h"
#include "RadazarEngine.h"
#include "RadazarModel.h"
#include "StandardTexts.h"
#include "Translations.h"
#include "UiFixture.h"
#include "UserDirs.h"
#include "WindowDriver.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;
using namespace uitest;

namespace {
const QString catalogues = QStringLiteral(DUSTWANE_TEST_CATALOGUES);

QString findings(qint64 n) {
    return formats::counted("DeepReportTexts", QT_TRANSLATE_N_NOOP("DeepReportTexts", "%n findings"), n);
}
}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // Only a language ranked above English takes a catalogue, and only one
    // there is.
    void noCatalogueWhereNoneIsWanted_data() {
        QTest::addColumn<QString>("locale");
        QTest::addRow("English") << "en_US";
        QTest::addRow("a language without a catalogue") << "fr_FR";
        QTest::addRow("C") << "C";
    }

    void noCatalogueWhereNoneIsWanted() {
        QFETCH(QString, locale);
        QVERIFY(!translations::install(*QCoreApplication::instance(), QLocale(locale), catalogues));
        QCOMPARE(findings(2), QStringLiteral("2 findings"));
        QCOMPARE(texts::statusLine(std::string("/srv/x"), macosPlaces().words), QStringLiteral("Inspecting folder: x"));
    }

    // German: the window's sidebar, an engine's sentence around a path, and
    // both plural forms; a text the catalogue lacks stays English.
    void germanCatalogueTranslates() {
        QVERIFY(translations::install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany),
                                      catalogues));
        QCOMPARE(findings(1), QStringLiteral("1 Fund"));
        QCOMPARE(findings(3), QStringLiteral("3 Funde"));
        QCOMPARE(texts::statusLine(std::string("/srv/Brücke %1"), macosPlaces().words),
                 QStringLiteral("Ordner wird untersucht: Brücke %1"));
        QCOMPARE(formats::bytes(0), QStringLiteral("Zero KB"));
        Notice refused{.kind = Notice::Kind::outsideHome, .path = "/srv/Brücke", .detail = "user-dirs.dirs"};
        refused.base = PlaceBase::downloadFolder;
        QCOMPARE(texts::notice(refused, macosPlaces().words),
                 QStringLiteral("Der in user-dirs.dirs genannte Download-Ordner, /srv/Brücke, liegt außerhalb Ihres "
                                "persönlichen Ordners, daher habe ich ihn nicht untersucht."));

        fixture::DeveloperHome home{false, 1};
        Fakes fakes;
        ContentView view(fakes.services(linuxPlaces(PlaceEnvironment::current())));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        QCOMPARE(driver.item("categoryTab-all")->property("text").toString(), QStringLiteral("Das ganze Anwesen"));
        QCOMPARE(driver.item("aboutButton")->property("text").toString(), QStringLiteral("About Dustwane"));
        QVERIFY(waitIdle(view));
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
