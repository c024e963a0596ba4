// The three readers of extensions on the Linux profile, over one file in a
// fixture download folder: the standard scan (installers and archives), the
// deep walk (leads by extension) and the deep report (what kind of lead it
// is). They must agree on every name, whatever its letter case, its
// characters outside ASCII or its bytes that are not UTF-8.
#include <QtTest>

#include <chrono>
#include <optional>

#include "DeepEngineFixture.h"
#include "DeepWalk.h"
#include "MountTable.h"
#include "RadazarEngine.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

const std::string installerText =
    "An installer or software distribution file; it may be useful for reinstalling an application.";
const std::string archiveText =
    "An archive or disk image. Its contents and whether a second copy exists have not been verified.";
const std::string logText =
    "A diagnostic log that may be useful for troubleshooting. Check whether its source application still needs it.";
const std::string backupText =
    "A possible backup or earlier version. It may contain the only remaining copy of important information.";
const std::string largeText = "This file is unusually large. Large does not mean unnecessary.";

}  // namespace

class ExtensionAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void scanWalkAndReportAgree_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<bool>("candidate");    // offered by the standard scan of the download folder
        QTest::addColumn<bool>("lead");         // a deep lead by its extension, not only by its size
        QTest::addColumn<std::string>("kind");  // what the deep report says of it
        const auto row = [](const char* label, std::string name, bool candidate, bool lead, const std::string& kind) {
            QTest::addRow("%s", label) << std::move(name) << candidate << lead << kind;
        };
        row("ASCII upper case", "Setup.DMG", true, true, installerText);
        row("ASCII mixed case", "Tool.AppImage", true, true, installerText);
        row("KELVIN SIGN folds to k", "Setup.P\u212AG", true, true, installerText);
        row("LONG S folds to s", "tool.\u017Fnap", true, true, installerText);
        row("ligature fl folds to fl (full folding)", "Tool.\uFB02atpak", true, true, installerText);
        row("ligature st in a two-dot extension", "backup.tar.z\uFB06", true, false, largeText);
        row("two dots, upper case", "backup.TAR.GZ", true, false, largeText);
        row("a log is a lead, not a download", "trace.LOG", false, true, logText);
        row("a backup is a lead, not a download", "thesis.\u017Fnap.OLD", false, true, backupText);
        row("not UTF-8 before the dot", "\xFF\xFE.ZIP", true, true, archiveText);
        row("a KELVIN SIGN cut short", "Setup.p\xE2\x84g", false, false, largeText);
        row("an overlong k", "Setup.p\xC1\xABg", false, false, largeText);
        row("a lone continuation byte", "Setup.pk\xAA", false, false, largeText);
        row("I WITH DOT ABOVE folds to i and a dot above", "disk.\u0130SO", false, false, largeText);
        row("only an extension", ".zip", false, false, largeText);
        row("no dot", "zip", false, false, largeText);
        row("something after the extension", "Setup.P\u212AG.part", false, false, largeText);
    }

    void scanWalkAndReportAgree() {
        QFETCH(std::string, name);
        QFETCH(bool, candidate);
        QFETCH(bool, lead);
        QFETCH(std::string, kind);
        fixture::TempRoot root;
        QVERIFY(root.isValid());
        const std::string home = root.path() + "/home";
        const std::string path = home + "/Downloads/" + name;
        // Large enough to be a lead by its size alone, so the report has
        // something to say of every name.
        writeFile(path, largeFileLeadBytes);
        fixture::pointHomeAt(home, home + "/.local/share");
        const Places places = linuxPlaces(PlaceEnvironment{});

        const ScanReport scan =
            scanRadazar(std::nullopt, places, PosixFileServices(), std::chrono::system_clock::now());
        const bool offered = std::any_of(scan.items.begin(), scan.items.end(),
                                         [&](const RadazarItem& item) { return item.url == path; });
        QCOMPARE(offered, candidate);

        DeepConfiguration configuration;
        configuration.places = places;
        // Nothing of the machine is read: no installed names, no mount table.
        configuration.places.deep.remnantFolders = {};
        configuration.places.deep.installedNames = {};
        configuration.places.deep.applicationFolders = {};
        configuration.homeFolder = home;
        configuration.areas = {home + "/Downloads"};
        configuration.infoReader = std::make_shared<FakeInfoReader>();
        configuration.files = std::make_shared<PosixFileServices>();
        configuration.mounts = std::vector<mounts::MountEntry>{};
        const DeepResult result = runDeep(configuration).result;
        const auto finding = std::find_if(result.candidates.begin(), result.candidates.end(),
                                          [&](const DeepFinding& found) { return found.url == path; });
        QVERIFY(finding != result.candidates.end());
        QCOMPARE(!finding->isInformational, lead);
        QCOMPARE(finding->displayReason(places.words), kind);
    }
};

QTEST_GUILESS_MAIN(ExtensionAgreementTest)
#include "tst_extension_agreement.moc"
