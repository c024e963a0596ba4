// "Save Report…" of the standard results and of the deep report: the file
// the chooser names holds the document the command line would print,
// valid by the schema; a file that cannot be written is said so and leaves
// nothing behind; a cancelled chooser changes nothing.
#include <QJsonArray>
#include <QJsonDocument>
#include <QTranslator>
#include <QtTest>

#include "ReportSaving.h"
#include "ReportValidation.h"
#include "UiFixture.h"

using namespace dustwane;
using namespace uitest;

namespace {

// A file that cannot be opened gives an empty array, which then fails the report check instead of
// stopping the test.
QByteArray contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test gets a fresh Home and Fakes from init; the view is built on demand by makeView.
class ReportSavingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Home> home;
    std::unique_ptr<Fakes> fakes;
    std::unique_ptr<ContentView> view;

    // The deep areas are replaced only when some are given. The view is shown and then allowed to
    // settle, so each test starts from an idle screen.
    void makeView(std::vector<std::string> deepAreas = {}) {
        ContentServices services = fakes->services(macosPlaces());
        if (!deepAreas.empty()) services.deep.areas = std::move(deepAreas);
        view = std::make_unique<ContentView>(std::move(services));
        view->screen()->windowShown();
        QVERIFY(waitIdle(*view));
    }

private slots:
    void init() {
        home = std::make_unique<Home>();
        fakes = std::make_unique<Fakes>();
    }
    // The test waits for pending work before destroying anything. It then tears down the view
    // first, next the fakes its services came from, and the home last.
    void cleanup() {
        if (view) waitIdle(*view);
        view.reset();
        fakes.reset();
        home.reset();
    }

    void standardResults() {
        makeView();
        const std::string target = home->root + "/saved.json";
        // The fake chooser answers with this path as though the user had picked it.
        fakes->chooser->saveAnswer = target;
        view->reports()->saveStandardReport();
        // Saving finishes later, so the test waits until the note appears.
        QTRY_VERIFY(!view->reports()->note().isEmpty());
        QCOMPARE(view->reports()->note(),
                 QStringLiteral("The report is saved in %1.").arg(QString::fromStdString(target)));
        // The chooser opened in the home folder and suggested a name starting with
        // "dustwane-inspect-".
        QCOMPARE(fakes->chooser->startFolders.back(), home->home);
        QVERIFY(QString::fromStdString(fakes->chooser->suggestedName).startsWith("dustwane-inspect-"));

        const QByteArray json = contents(target);
        DUSTWANE_VERIFY_REPORT(json);
        const QJsonObject document = QJsonDocument::fromJson(json).object();
        QCOMPARE(document.value("command").toString(), QStringLiteral("inspect"));
        QCOMPARE(document.value("places").toString(), QStringLiteral("linux"));
        // One candidate is written per item in the store.
        QCOMPARE(document.value("candidates").toArray().size(), view->store()->items().size());
    }

    // A report's sentences are English whatever catalogue the window speaks,
    // and the window's words come back afterwards.
    void sentencesAreEnglishUnderAnotherLanguage() {
        // This translator wraps every source text in «», so any translated text in the report
        // shows up. It returns false from isEmpty so that it counts as a catalogue.
        struct Elsewhere : QTranslator {
            bool isEmpty() const override { return false; }
            QString translate(const char*, const char* source, const char*, int) const override {
                return QStringLiteral("«") + QString::fromUtf8(source) + QStringLiteral("»");
            }
        };
        makeView();
        const auto catalogue = std::make_unique<Elsewhere>();
        catalogue->setParent(QCoreApplication::instance());
        QVERIFY(QCoreApplication::installTranslator(catalogue.get()));
        // The report is built directly, without the chooser, while the catalogue is installed.
        const QJsonObject document =
            QJsonDocument::fromJson(reportsaving::standardReport(*view->store(), "linux")).object();
        const QJsonArray candidates = document.value("candidates").toArray();
        QVERIFY(!candidates.isEmpty());
        for (const QJsonValue& candidate : candidates) {
            const QJsonObject object = candidate.toObject();
            // The sentence, tab title and risk label of each candidate must all be non-empty and
            // untranslated.
            for (const QString& words :
                 {object.value("sentence").toString(), object.value("tab").toObject().value("title").toString(),
                  object.value("risk").toObject().value("label").toString()})
                QVERIFY2(!words.isEmpty() && !words.contains(QStringLiteral("«")), qPrintable(words));
        }
        // The window speaks its catalogue again.
        QVERIFY(view->screen()->confirmationMessage().startsWith(QStringLiteral("«")));
        // The catalogue is removed so that later tests see the untranslated words.
        QCoreApplication::removeTranslator(catalogue.get());
    }

    void deepReport() {
        // The deep inspection covers only the home folder. The test allows it up to 15 seconds to
        // finish.
        makeView({home->home});
        view->deepStore()->start();
        QTRY_VERIFY_WITH_TIMEOUT(view->deepStore()->finished(), 15000);
        const std::string target = home->root + "/dive.json";
        fakes->chooser->saveAnswer = target;
        view->reports()->saveDeepReport();
        QTRY_VERIFY(!view->reports()->note().isEmpty());

        const QByteArray json = contents(target);
        DUSTWANE_VERIFY_REPORT(json);
        const QJsonObject document = QJsonDocument::fromJson(json).object();
        QCOMPARE(document.value("command").toString(), QStringLiteral("dive"));
        // The count of examined files in the document must equal the store's own count.
        QCOMPARE(document.value("examined").toInteger(), view->deepStore()->examined());
        QCOMPARE(document.value("areas")[0]["path"].toString(), QString::fromStdString(home->home));
    }

    void unwritableOrCancelled() {
        makeView();
        // This folder does not exist, so writing inside it fails with "No such file or directory".
        const std::string folder = home->root + "/missing";
        fakes->chooser->saveAnswer = folder + "/saved.json";
        view->reports()->saveStandardReport();
        QTRY_VERIFY(!view->reports()->note().isEmpty());
        QCOMPARE(view->reports()->note(),
                 QStringLiteral("I could not save the report to %1/saved.json: No such file or "
                                "directory.")
                     .arg(QString::fromStdString(folder)));

        // Cancelled: nothing is written and the note stays.
        const int asked = fakes->chooser->asked();
        // An empty answer stands for a cancelled chooser.
        fakes->chooser->saveAnswer.reset();
        view->reports()->saveStandardReport();
        // Waiting for one more question proves that the cancelled save was handled before the
        // checks below.
        QTRY_COMPARE(fakes->chooser->asked(), asked + 1);
        QVERIFY(view->reports()->note().startsWith("I could not save"));
        // Nothing is left behind: the folder was not created, and no name under the root contains
        // "saved".
        QVERIFY(!QFileInfo::exists(QString::fromStdString(folder)));
        for (const std::string& name : fixture::namesIn(home->root))
            QVERIFY2(name.find("saved") == std::string::npos, name.c_str());
    }
};

// The full application object is needed here, since the tests build a ContentView.
QTEST_MAIN(ReportSavingTest)
#include "tst_report_saving.moc"
