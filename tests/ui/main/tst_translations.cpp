// A translation reaches everything the user reads: the window's texts, the
// engines' sentences (their paths untouched) and counted texts in their
// plural forms. The catalogue is a small German one kept with the tests; the
// application ships none.
#include <QtTest>

#include "BuildProducts.h"
#include "DeveloperHome.h"
#include "EngineTexts.h"
#include "Formats.h"
#include "PutBack.h"
#include "RadazarEngine.h"
#include "RadazarModel.h"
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
        QCOMPARE(enginetexts::translated(QStringLiteral("Inspecting folder: /srv/x")),
                 QStringLiteral("Inspecting folder: /srv/x"));
    }

    // What the engines write reaches the translators: the words of both
    // profiles, the categories and risks, and sentences built around paths
    // and counts; a sentence of no engine's is not taken for one.
    void everyEngineTextIsListed() {
        for (const Places& places : {linuxPlaces(PlaceEnvironment::current()), macosPlaces()}) {
            const PlaceWords& w = places.words;
            for (const std::string* word :
                 {&w.computer, &w.inspectComputer, &w.standardStatus, &w.fileManager, &w.fileManagerTitle,
                  &w.fileManagerPossessive, &w.trash, &w.system, &w.systemTitle, &w.permissionHint, &w.notFoundHint,
                  &w.deepAreas, &w.developmentFound, &w.developmentIfRemoved, &w.developmentRebuilt,
                  &w.remnantGroupTitle, &w.remnantReason, &w.remnantNames})
                QVERIFY2(word->empty() || enginetexts::isListed(QString::fromStdString(*word)), word->c_str());
        }
        for (RadazarCategory category : allRadazarCategories)
            QVERIFY(enginetexts::isListed(QString::fromUtf8(rawValue(category).data(), rawValue(category).size())));
        for (Risk risk : {Risk::rebuildable, Risk::review})
            QVERIFY(enginetexts::isListed(QString::fromUtf8(rawValue(risk).data(), rawValue(risk).size())));
        QVERIFY(enginetexts::isListed(QStringLiteral("Skipped an unsafe or inaccessible path: /home/ann/x")));
        QVERIFY(enginetexts::isListed(
            QStringLiteral("12 approved item(s) moved to Trash. A job well done, if I may say so.")));
        // Every line of Put Back, whatever folder it names ("failed" is the
        // last kind).
        for (int kind = 0; kind <= int(PutBackOutcome::Kind::failed); ++kind) {
            const std::string line =
                putBackStatusFor(PutBackOutcome{PutBackOutcome::Kind(kind), "Permission denied", "/srv/a, b"}).line;
            QVERIFY2(enginetexts::isListed(QString::fromStdString(line)), line.c_str());
        }
        // Each build product's explanation, either way, and the notice of a
        // search that stopped early, for either reason.
        const BuildProductSearch& search = linuxPlaces(PlaceEnvironment::current()).buildProducts;
        for (const BuildProductKind& kind : search.kinds)
            for (const bool recent : {false, true}) {
                const std::string explanation = productExplanation(kind, recent);
                QVERIFY2(enginetexts::isListed(QString::fromStdString(explanation)), explanation.c_str());
                QVERIFY2(enginetexts::isListed(QString::fromStdString(kind.reason)), kind.reason.c_str());
            }
        for (const std::string& notice :
             {notices::productSearchStopped(ProductSearchCut::depth, search),
              notices::productSearchStopped(ProductSearchCut::budget, search), notices::productFoldersUnreadable(3)})
            QVERIFY2(enginetexts::isListed(QString::fromStdString(notice)), notice.c_str());
        QVERIFY(!enginetexts::isListed(QStringLiteral("A sentence no engine writes.")));
        // Each folder the environment names, refused for each reason.
        const PlaceBases bases = linuxPlaces(PlaceEnvironment{"/c", "/c", "/d", "", ""}).bases;
        for (const auto& [base, namedIn] : {std::pair{PlaceBase::cacheFolder, bases.cacheFolder.namedIn},
                                            std::pair{PlaceBase::configFolder, bases.configFolder.namedIn},
                                            std::pair{PlaceBase::dataFolder, bases.dataFolder.namedIn},
                                            std::pair{PlaceBase::downloadFolder, std::string(userDirsFile)}})
            for (RefusedFolder::Reason reason : {RefusedFolder::Reason::outsideHome, RefusedFolder::Reason::homeItself,
                                                 RefusedFolder::Reason::notYours}) {
                const std::string sentence = notices::refusedFolder({base, namedIn, "/srv/x", reason});
                QVERIFY2(enginetexts::isListed(QString::fromStdString(sentence)), sentence.c_str());
            }
    }

    // German: the window's sidebar, an engine's sentence around a path, and
    // both plural forms; a text the catalogue lacks stays English.
    void germanCatalogueTranslates() {
        QVERIFY(translations::install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany),
                                      catalogues));
        QCOMPARE(findings(1), QStringLiteral("1 Fund"));
        QCOMPARE(findings(3), QStringLiteral("3 Funde"));
        QCOMPARE(enginetexts::translated(QStringLiteral("Inspecting folder: /srv/Brücke %1")),
                 QStringLiteral("Ordner wird untersucht: /srv/Brücke %1"));
        QCOMPARE(formats::bytes(0), QStringLiteral("Zero KB"));
        QCOMPARE(enginetexts::translated(QStringLiteral("The download folder named in user-dirs.dirs, /srv/Brücke, is "
                                                        "outside your home folder, so I did not inspect it.")),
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
