// A translation reaches everything the user reads: the window's texts, the
// engines' sentences (their paths untouched) and counted texts in their
// plural forms. The catalogue is a small German one kept with the tests; the
// application ships none but the English plural forms, which the Linux
// profile asks for.
#include <QtTest>

#include "DeveloperHome.h"
#include "Formats.h"
#include "PutBack.h"
#include "RadazarEngine.h"
#include "RadazarModel.h"
#include "CleanupTexts.h"
#include "StandardTexts.h"
#include "TextSupport.h"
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
        QVERIFY(!translations::install(*QCoreApplication::instance(), QLocale(locale), false, catalogues));
        QCOMPARE(findings(2), QStringLiteral("2 findings"));
        QCOMPARE(texts::statusLine(std::string("/srv/x"), macosPlaces().words), QStringLiteral("Inspecting folder: x"));
    }

    // German: the window's sidebar, an engine's sentence around a path, and
    // both plural forms; a text the catalogue lacks stays English.
    void germanCatalogueTranslates() {
        QVERIFY(translations::install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany), false,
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

    // Counts in correct English where the profile asks for the English
    // plural forms (Linux), as written where it does not (the Mac); a
    // language's catalogue wins over them, and they fill in what it lacks.
    void englishPluralForms_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("pluralForms");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("Linux") << "en_US" << true
                               << QStringList{"1 finding", "2 findings", "1 approved item moved to Trash.",
                                              "1 of 1 item confirmed moved."};
        QTest::addRow("Mac") << "en_US" << false
                             << QStringList{"1 findings", "2 findings", "1 approved item(s) moved to Trash.",
                                            "1 of 1 items confirmed moved."};
        QTest::addRow("German on Linux") << "de_DE" << true
                                         << QStringList{"1 Fund", "2 Funde", "1 approved item moved to Trash.",
                                                        "1 of 1 item confirmed moved."};
    }

    void englishPluralForms() {
        QFETCH(QString, locale);
        QFETCH(bool, pluralForms);
        QFETCH(QStringList, expected);
        translations::install(*QCoreApplication::instance(), QLocale(locale), pluralForms, catalogues);
        const QStringList made{findings(1), findings(2),
                               texts::cleanupSummary(1, 1, true).section(QLatin1Char(' '), 0, 5),
                               texts::cleanupSummary(1, 1, false).section(QLatin1Char(' '), 0, 5)};
        QCOMPARE(made, expected);
        // A report's English sentences keep the English forms.
        {
            const texts::EnglishWhileAlive english;
            QCOMPARE(findings(1), pluralForms ? QStringLiteral("1 finding") : QStringLiteral("1 findings"));
        }
        QCOMPARE(findings(1), expected.first());
        translations::install(*QCoreApplication::instance(), QLocale(QStringLiteral("en_US")), false, catalogues);
    }

    // The window's words count the same way: the confirmation of one item.
    void windowCountsInEnglish() {
        translations::install(*QCoreApplication::instance(), QLocale(QStringLiteral("en_US")), true, catalogues);
        fixture::DeveloperHome home{false, 1};
        Fakes fakes;
        ContentView view(fakes.services(linuxPlaces(PlaceEnvironment::current())));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        QVERIFY(waitIdle(view));
        view.screen()->setMinimumSizeIndex(0);
        CandidateListModel* rows = view.screen()->candidates();
        QTRY_VERIFY(rows->rowCount() > 0);
        view.screen()->toggleCandidate(rows->data(rows->index(0), int(CandidateRow::Role::itemId)).toByteArray());
        QTRY_COMPARE(view.store()->selectedCount(), 1);
        QVERIFY2(view.screen()->confirmationMessage().startsWith(
                     QStringLiteral("Mr. Quimbles will move 1 specifically selected item (")),
                 qPrintable(view.screen()->confirmationMessage()));
        translations::install(*QCoreApplication::instance(), QLocale(QStringLiteral("en_US")), false, catalogues);
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
