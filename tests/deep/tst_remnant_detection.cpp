// Application Support folders that match no installed application: name
// normalization, the installed names, the protected names and the length
// rules, and the order of the published remnant leads.
#include <QDir>
#include <QStringList>
#include <algorithm>

#include "DeepEngineFixture.h"
#include "DeepWalk.h"
#include "RemnantDetection.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

// The reason text that each remnant lead must carry word for word; remnants() compares
// finding.reason against it, so a change to the engine's wording has to be made here as well.
const char* const remnantReason =
    "No name match was found among app bundles in /Applications or ~/Applications. This is only a clue: the app "
    "may be installed elsewhere, renamed, part of another product, or already removed. Folder contents were not "
    "assessed for safe deletion.";

// Collects the last path component of each finding's url, in the findings' own order, so that
// tests can check the order of leads by folder name.
std::vector<std::string> namesOf(const std::vector<DeepFinding>& findings) {
    std::vector<std::string> names;
    // When a url has no slash, rfind returns npos and npos + 1 wraps to 0, so the whole url
    // becomes the name.
    for (const auto& finding : findings) names.push_back(finding.url.substr(finding.url.rfind('/') + 1));
    return names;
}

}  // namespace

// Exercises remnant detection in two ways: directly through normalizedName, normalizedLength and
// sortRemnantLeadsByName, and through whole deep runs on a Fixture whose fake reader supplies the
// Info values for each bundle path.
class RemnantDetectionTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs raw UTF-8 bytes with the expected normalizedName output. The output is in
    // lower case, and letters and numbers of any script are kept, while spaces, punctuation,
    // symbols, emoji and invalid bytes are removed.
    void normalizedNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("normalized");
        QTest::addRow("words and digits") << QByteArray("Adobe Photoshop 2020") << QByteArray("adobephotoshop2020");
        QTest::addRow("identifier") << QByteArray("com.apple.Safari") << QByteArray("comapplesafari");
        QTest::addRow("punctuation and symbols") << QByteArray("Tool_Box-2 (Beta)+™") << QByteArray("toolbox2beta");
        QTest::addRow("accented letters") << QByteArray("Ünïcödé Näme") << QByteArray("ünïcödénäme");
        // The input is a letter followed by a separate combining mark. The expected output holds
        // the composed form, so the mark is joined to its letter before non-letters are dropped,
        // instead of being thrown away.
        QTest::addRow("decomposed accent stays with its letter")
            << QByteArray("Cafe\xcc\x81 Tool") << QByteArray("caf\xc3\xa9tool");
        QTest::addRow("invalid UTF-8 bytes dropped") << QByteArray("\xff\xfeZo\x80om Data") << QByteArray("zoomdata");
        QTest::addRow("letter number") << QByteArray("\xe2\x85\xab Tool") << QByteArray("\xe2\x85\xbbtool");
        QTest::addRow("other script digits") << QByteArray("\xd9\xa3 Tools") << QByteArray("\xd9\xa3tools");
        QTest::addRow("emoji dropped") << QByteArray("\xf0\x9f\x9a\x80Rocket") << QByteArray("rocket");
        QTest::addRow("letter beyond the basic plane") << QByteArray(
                                                              "\xf0\x9d\x90\x80"
                                                              "bc")
                                                       << QByteArray(
                                                              "\xf0\x9d\x90\x80"
                                                              "bc");
        QTest::addRow("Greek capitals") << QByteArray("\xce\x9f\xce\x9c\xce\x95\xce\x93\xce\x91")
                                        << QByteArray("\xce\xbf\xce\xbc\xce\xb5\xce\xb3\xce\xb1");
        // A name with no letter or digit normalizes to the empty string rather than failing.
        QTest::addRow("nothing left") << QByteArray("... --- ...") << QByteArray("");
    }
    // The columns are QByteArray so that the invalid UTF-8 in one row reaches normalizedName
    // unchanged; QString::fromUtf8 would have replaced those bytes.
    void normalizedNames() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, normalized);
        QCOMPARE(normalizedName(name.toStdString()), normalized.toStdString());
    }

    // normalizedLength counts characters, not bytes; the length rules in remnants_data depend on
    // this, as the Zoom and Notes rows show.
    void characterCount() {
        QCOMPARE(normalizedLength("notes"), std::size_t{5});
        QCOMPARE(normalizedLength("n\xc3\xb6tes"), std::size_t{5});  // five characters, six bytes
    }

    // Each row: one entry in Application Support and what is installed
    // ("relative/path.app" optionally followed by "|key=value" pairs).
    void remnants_data() {
        // kind picks what remnants() creates (folder, file or link), installed lists the bundles
        // to fake, and lead says whether exactly one remnant lead is expected.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("lead");
        // With no installed bundles, only the protected-name, prefix and length rules decide the
        // outcome.
        const QStringList none;
        QTest::addRow("unmatched folder") << "Orphaned Tool"
                                          << "folder" << none << true;
        QTest::addRow("Google is protected") << "Google"
                                             << "folder" << none << false;
        QTest::addRow("AddressBook is protected") << "AddressBook"
                                                  << "folder" << none << false;
        QTest::addRow("com.apple.*") << "com.apple.sharedfilelist"
                                     << "folder" << none << false;
        QTest::addRow("group.*") << "group.com.example.shared"
                                 << "folder" << none << false;
        // Four characters with no matching bundle still gives no lead, so the short name alone
        // rules the folder out. The five-character rows below do give leads.
        QTest::addRow("Zoom is too short") << "Zoom"
                                           << "folder" << QStringList{"Other.app"} << false;
        // Length counts characters, not bytes.
        QTest::addRow("five characters in six bytes") << QString::fromUtf8("N\xc3\xb6tes") << "folder" << none << true;
        QTest::addRow("four characters in five bytes") << QString::fromUtf8("Z\xc3\xb6om") << "folder" << none << false;
        // The installed name has five characters. As with Notes.app further down, a short
        // installed name counts only as an exact match, so a longer folder name that contains it
        // is still a lead.
        QTest::addRow("an installed name of five characters in six bytes matches only exactly")
            << QString::fromUtf8("N\xc3\xb6tesBackup") << "folder" << QStringList{QString::fromUtf8("N\xc3\xb6tes.app")}
            << true;
        QTest::addRow("Slack installed") << "Slack"
                                         << "folder" << QStringList{"Slack.app"} << false;
        QTest::addRow("Slack not installed") << "Slack"
                                             << "folder" << QStringList{"Other.app"} << true;
        // The normalized folder name appears inside the normalized bundle identifier, and that
        // containment is enough for a match.
        QTest::addRow("bundle identifier contains the folder name")
            << "JetBrains"
            << "folder" << QStringList{"IntelliJ IDEA.app|CFBundleIdentifier=com.jetbrains.intellij"} << false;
        // Here containment is not enough because the installed name is short. Compare "Photoshop
        // Settings" below, where the longer installed name "Photoshop" matches by containment.
        QTest::addRow("short installed name matches only exactly") << "NotesBackup"
                                                                   << "folder" << QStringList{"Notes.app"} << true;
        QTest::addRow("short installed name, exact") << "Notes"
                                                     << "folder" << QStringList{"Notes.app"} << false;
        QTest::addRow("folder name contains an installed name")
            << "Photoshop Settings"
            << "folder" << QStringList{"PS.app|CFBundleDisplayName=Photoshop"} << false;
        QTest::addRow("installed name contains the folder name") << "Discord"
                                                                 << "folder" << QStringList{"Discord PTB.app"} << false;
        QTest::addRow("bundle name") << "BetaReaderSupport"
                                     << "folder" << QStringList{"BR.app|CFBundleName=Beta Reader"} << false;
        // Bundles in sub-folders of the applications folder are found. A "~/" path is placed in
        // the home folder's Applications by remnants().
        QTest::addRow("application in a sub-folder") << "Orbit Tool"
                                                     << "folder" << QStringList{"Utilities/Orbit Tool.app"} << false;
        QTest::addRow("application in the home folder's Applications")
            << "Homebrew Cask"
            << "folder" << QStringList{"~/Homebrew Cask.app"} << false;
        // A .app inside another bundle is not counted as installed, so the folder stays a lead.
        // remnants() also checks that no reader query went inside a .app.
        QTest::addRow("application inside a bundle is not looked for")
            << "Hidden Helper"
            << "folder" << QStringList{"Outer.app/Contents/Hidden Helper.app"} << true;
        // Only visible directories qualify: a dot name, a plain file and a symbolic link to a
        // folder all give no lead.
        QTest::addRow("hidden folder") << ".Orphaned Tool"
                                       << "folder" << none << false;
        QTest::addRow("plain file") << "Orphaned Tool"
                                    << "file" << none << false;
        QTest::addRow("link to a folder") << "Orphaned Tool"
                                          << "link" << none << false;
    }
    // Builds each listed bundle with a Contents folder and registers its key=value pairs with the
    // fake reader under the bundle path. It then places the single entry in Application Support
    // and runs one deep scan.
    void remnants() {
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        QFETCH(QStringList, installed);
        QFETCH(bool, lead);
        Fixture fixture;
        for (const QString& app : installed) {
            // The first part is the bundle path and each later part is one key=value pair.
            const QStringList parts = app.split('|');
            std::string path = parts[0].toStdString();
            // A "~/" prefix is resolved against the home Applications folder; any other path is
            // taken relative to fixture.apps.
            path =
                path.starts_with("~/") ? fixture.home + "/Applications/" + path.substr(2) : fixture.apps + "/" + path;
            makeFolder(path + "/Contents");
            InfoDictionary values;
            for (qsizetype i = 1; i < parts.size(); ++i) {
                const QStringList pair = parts[i].split('=');
                values[pair[0].toStdString()] = pair[1].toStdString();
            }
            fixture.reader->bundles[path] = values;
        }
        const std::string support = fixture.home + "/Library/Application Support";
        const std::string path = support + "/" + entry.toStdString();
        // A folder is made with a data child inside it, a file gets 10 bytes, and a link points to
        // a folder outside Application Support.
        if (kind == "folder") makeFolder(path + "/data");
        if (kind == "file") writeFile(path, 10);
        if (kind == "link") {
            makeFolder(fixture.root + "/elsewhere");
            makeLink(fixture.root + "/elsewhere", path);
        }
        const RunRecord run = runDeep(fixture.configuration());
        // No row, lead or not, counts anything as skipped.
        QCOMPARE(run.result.skipped, 0);
        if (!lead) {
            QVERIFY(run.result.candidates.empty());
            return;
        }
        QCOMPARE(run.result.candidates.size(), std::size_t{1});
        const DeepFinding& finding = run.result.candidates.front();
        // A lead's id is "remnant:" followed by its full path. Its byte count is 0 because it is
        // an informational clue, not a space figure.
        QCOMPARE(finding.id, "remnant:" + path);
        QCOMPARE(finding.url, path);
        QCOMPARE(finding.bytes, 0);
        QCOMPARE(finding.reason, std::string(remnantReason));
        QVERIFY(finding.isInformational);
        QVERIFY(finding.isPossibleRemnant);
        // No bundle read may reach a path inside a .app; this is how nested applications stay
        // unexamined.
        for (const auto& asked : fixture.reader->asked) QVERIFY(asked.find(".app/") == std::string::npos);
    }

    // With the bundled reader, names come from a real Info.plist.
    void realInfoPlist() {
        Fixture fixture;
        // Creates the Contents folders and an empty file, which QFile then overwrites with the
        // plist text.
        writeFile(fixture.apps + "/Some.app/Contents/Info.plist", 0);
        QFile plist(QString::fromStdString(fixture.apps + "/Some.app/Contents/Info.plist"));
        QVERIFY(plist.open(QIODevice::WriteOnly));
        plist.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\"><dict>\n"
            "  <key>CFBundleIdentifier</key><string>org.example.quasar</string>\n"
            "  <key>CFBundleName</key><string>Nebula Viewer</string>\n"
            "</dict></plist>\n");
        plist.close();
        const std::string support = fixture.home + "/Library/Application Support/";
        // "Quasar" is contained in the identifier and "Nebula Viewer Cache" contains the bundle
        // name, so only "Pulsar Files" is left as a lead.
        for (const char* name : {"Quasar", "Nebula Viewer Cache", "Pulsar Files"}) makeFolder(support + name);
        DeepConfiguration configuration = fixture.configuration();
        // Replaces the fixture's fake reader so that names come from parsing the file on disk.
        configuration.infoReader = std::make_shared<BoundedPlistReader>();
        const RunRecord run = runDeep(configuration);
        QCOMPARE(namesOf(run.result.candidates), std::vector<std::string>{"Pulsar Files"});
    }

    // A stop while the installed names are gathered ends the run with no
    // remnant leads and no further bundle read.
    void stopWhileGatheringNames() {
        Fixture fixture;
        for (const char* app : {"One.app", "Two.app", "Three.app"}) makeFolder(fixture.apps + "/" + app);
        makeFolder(fixture.home + "/Library/Application Support/Orphaned Tool");
        CancellationFlag flag;
        // The stop is requested on the first bundle read, so only one of the three bundles is
        // asked for before the run ends.
        fixture.reader->onRead = [&flag] { flag.requestStop(); };
        const RunRecord run = runDeep(fixture.configuration(), flag);
        // Even when cancelled, the run reports finishing exactly once.
        QCOMPARE(run.finishCount, 1);
        QVERIFY(run.result.cancelled);
        QCOMPARE(fixture.reader->asked.size(), std::size_t{1});
        QVERIFY(run.result.candidates.empty());
        QCOMPARE(run.result.skipped, 0);
    }

    void missingApplicationSupportCountsAsSkipped() {
        Fixture fixture;
        // Removing Library takes Application Support with it. Its absence counts as one skipped
        // place and yields no leads.
        QVERIFY(QDir(QString::fromStdString(fixture.home + "/Library")).removeRecursively());
        const RunRecord run = runDeep(fixture.configuration());
        QCOMPARE(run.result.skipped, 1);
        QVERIFY(run.result.candidates.empty());
    }

    // At most 45 remnant leads, by folder name, before the walk's leads.
    void publishedOrderAndCap() {
        Fixture fixture;
        const std::string support = fixture.home + "/Library/Application Support/";
        // The 50 folders are made in reverse to show that the published order does not follow
        // creation order. The two-digit padding makes text order match number order, so 9 becomes
        // "09".
        for (int i = 49; i >= 0; --i)
            makeFolder(support + QStringLiteral("Orphan Folder %1").arg(i, 2, 10, QChar('0')).toStdString());
        makeFolder(support + "aardvark tools");
        // This 2,000,000-byte package is the walk's own lead and must follow all remnant leads.
        writeFile(fixture.area + "/x/setup.pkg", 2'000'000);
        const RunRecord run = runDeep(fixture.configuration());
        // 45 remnant leads plus the package make 46. Folders 45 to 49 and "aardvark tools", which
        // sorts after capitals, fall beyond the cap.
        QCOMPARE(run.result.candidates.size(), std::size_t{46});
        for (int i = 0; i < 45; ++i)
            QCOMPARE(namesOf(run.result.candidates)[static_cast<std::size_t>(i)],
                     QStringLiteral("Orphan Folder %1").arg(i, 2, 10, QChar('0')).toStdString());
        QCOMPARE(run.result.candidates[45].url, fixture.area + "/x/setup.pkg");
    }

    // Code-point order after composition: capitals before lower case, a
    // decomposed É sorting where the composed one does.
    void nameOrder() {
        // The fields are id, url, bytes, reason and the two flags. Only the url's last component
        // matters to namesOf.
        std::vector<DeepFinding> leads;
        for (const char* name : {"beta", "E\xcc\x81mile", "Zeta", "alpha", "Emile"})
            leads.push_back(
                DeepFinding{"remnant:/s/" + std::string(name), "/s/" + std::string(name), 0, "", true, true});
        sortRemnantLeadsByName(leads);
        // Capitals come first (Emile, Zeta), then lower case. The decomposed É sorts last, where
        // its composed code point, which is above every ASCII letter, would put it.
        QCOMPARE(namesOf(leads), (std::vector<std::string>{"Emile", "Zeta", "alpha", "beta", "E\xcc\x81mile"}));
    }
};

DEEP_ENGINE_TEST_MAIN(RemnantDetectionTest)
#include "tst_remnant_detection.moc"
