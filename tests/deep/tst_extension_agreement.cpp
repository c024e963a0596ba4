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

class ExtensionAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void scanWalkAndReportAgree_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<bool>("candidate");      // offered by the standard scan of the download folder
        QTest::addColumn<bool>("lead");           // a deep lead by its extension, not only by its size
        QTest::addColumn<std::string>("readAs");  // the plain name the report must treat it as
        const auto row = [](const char* label, std::string name, bool candidate, bool lead, const char* readAs) {
            QTest::addRow("%s", label) << std::move(name) << candidate << lead << std::string(readAs);
        };
        row("ASCII upper case", "Setup.DMG", true, true, "x.dmg");
        row("ASCII mixed case", "Tool.AppImage", true, true, "x.appimage");
        row("KELVIN SIGN folds to k", "Setup.P\u212AG", true, true, "x.pkg");
        row("LONG S folds to s", "tool.\u017Fnap", true, true, "x.snap");
        row("ligature fl folds to fl (full folding)", "Tool.\uFB02atpak", true, true, "x.flatpak");
        row("ligature st in a two-dot extension", "backup.tar.z\uFB06", true, false, "x.bin");
        row("two dots, upper case", "backup.TAR.GZ", true, false, "x.bin");
        row("a log is a lead, not a download", "trace.LOG", false, true, "x.log");
        row("a backup is a lead, not a download", "thesis.\u017Fnap.OLD", false, true, "x.old");
        row("not UTF-8 before the dot", "\xFF\xFE.ZIP", true, true, "x.zip");
        row("a KELVIN SIGN cut short", "Setup.p\xE2\x84g", false, false, "x.bin");
        row("an overlong k", "Setup.p\xC1\xABg", false, false, "x.bin");
        row("a lone continuation byte", "Setup.pk\xAA", false, false, "x.bin");
        row("I WITH DOT ABOVE folds to i and a dot above", "disk.\u0130SO", false, false, "x.bin");
        row("only an extension", ".zip", false, false, "x.bin");
        row("no dot", "zip", false, false, "x.bin");
        row("something after the extension", "Setup.P\u212AG.part", false, false, "x.bin");
    }

    void scanWalkAndReportAgree() {
        QFETCH(std::string, name);
        QFETCH(bool, candidate);
        QFETCH(bool, lead);
        QFETCH(std::string, readAs);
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
            scanRadazar(std::nullopt, places, PosixFileServices(), std::chrono::system_clock::now(), 2);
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
        // The report says of it what it says of the plain name.
        DeepFinding plain = *finding;
        plain.url = home + "/Downloads/" + readAs;
        QCOMPARE(finding->kind(places.words), plain.kind(places.words));
        QCOMPARE(finding->group(), plain.group());
        QCOMPARE(int(finding->caution()), int(plain.caution()));
    }
};

QTEST_GUILESS_MAIN(ExtensionAgreementTest)
#include "tst_extension_agreement.moc"
