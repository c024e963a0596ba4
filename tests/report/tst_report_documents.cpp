// The documents the engines' results make, validated by the real validator:
// a deep run over a fixture home and system (leads, a proven pair, a
// leftover, what the system keeps), the same run stopped, and standard
// scans of both profiles; names that are not UTF-8 come back byte for byte.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DiveReport.h"
#include "FileServices.h"
#include "FixtureSupport.h"
#include "InfoDictionaryReader.h"
#include "InspectionReport.h"
#include "RadazarEngine.h"
#include "ReportValidation.h"
#include "ReportVoiceTexts.h"
#include "SystemPlacesBelow.h"

using namespace dustwane;
using fixture::makeFolder;
using fixture::writeFile;

namespace {

// Builds report documents from real engine runs and checks each one with DUSTWANE_VERIFY_REPORT
// before reading fields back out of the parsed JSON. DiveFixture lays out files on disk, and its
// configuration() points the deep inspection at them. dive() runs that inspection and keeps
// whatever the sink's finished callback hands over. The standard scans instead pass a temporary
// folder to fixture::pointHomeAt and build Places from a named profile. Paths are compared through
// rawPath, so a name that is not valid UTF-8, like the one below, is matched by its bytes.
const std::string notUtf8 = "caf\xe9";

// Both timestamps take a single now() value, so every header here describes a run of zero length.
// Only the command and places differ from call to call.
report::ReportHeader header(const char* command, const char* places) {
    report::ReportHeader header;
    header.command = QString::fromLatin1(command);
    header.places = QString::fromLatin1(places);
    header.programVersion = QStringLiteral("1.0.0");
    header.started = header.finished = std::chrono::system_clock::now();
    return header;
}

// QJsonDocument gives an empty object for malformed JSON, so a broken document shows up as missing
// fields in the comparisons that follow.
QJsonObject parsed(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// The exact bytes of a path in the report.
std::string rawPath(const QJsonObject& entry, const QString& key = QStringLiteral("path")) {
    // A string under key plus "Bytes" (for example "nameBytes") is read as base64 of the raw
    // bytes. Without it, the plain value is taken and re-encoded as UTF-8.
    const QJsonValue bytes = entry.value(key + QLatin1String("Bytes"));
    return (bytes.isString() ? QByteArray::fromBase64(bytes.toString().toLatin1())
                             : entry.value(key).toString().toUtf8())
        .toStdString();
}

// A home and a system root beside it, the Linux profile's system places
// moved below the latter.
struct DiveFixture {
    // The members are initialised in declaration order, so dir must stay first: root, home and
    // system are all built from its path. The whole tree goes away with the fixture.
    QTemporaryDir dir;
    std::string root = dir.path().toStdString();
    std::string home = root + "/home";
    std::string system = root + "/system";

    // Each file has a purpose in the whole dive. The galculator config folder is the one expected
    // leftover, and the 1,500,000-byte iso inside the non-UTF-8 folder is the expected archive
    // lead. If a QVERIFY fails here, it leaves the constructor early and the later files are never
    // written.
    DiveFixture() {
        for (const char* folder : {"/.config/galculator", "/.local/share", "/.var/app", "/a", "/b"})
            makeFolder(home + folder);
        makeFolder(home + "/" + notUtf8);
        writeFile(home + "/" + notUtf8 + "/old-disk.iso", 1'500'000);
        // Both files get the same 1,200,000 identical bytes, which makes them the one proven
        // duplicate pair.
        const QByteArray copy(1'200'000, 'd');
        for (const char* name : {"/a/first.bin", "/b/second.bin"}) {
            QFile file(QString::fromStdString(home + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(copy);
        }
        // The apt archive and the rotated log feed the "aptCache" and "rotatedLogs" system
        // findings that wholeDive expects.
        makeFolder(system + "/var/cache/apt/archives");
        writeFile(system + "/var/cache/apt/archives/tool_1.0_amd64.deb", 400'000);
        makeFolder(system + "/var/log");
        writeFile(system + "/var/log/syslog.1", 30'000);
    }

    DeepConfiguration configuration() const {
        DeepConfiguration configuration;
        configuration.places = linuxPlaces({});
        configuration.homeFolder = home;
        configuration.areas = {home};
        InstalledNamePlaces& names = configuration.places.deep.installedNames;
        // Every place in the five installed-name lists is passed to fixture::moveBelow with the
        // system root, as the system places are through systemPlacesBelow.
        for (auto* list : {&names.desktopEntryFolders, &names.flatpakAppFolders, &names.snapFolders,
                           &names.packageStatusFiles, &names.programFolders})
            for (PlacePath& place : *list) fixture::moveBelow(place, system);
        configuration.places.deep.system = fixture::systemPlacesBelow(system);
        // The mount list and kernel release are fixed values instead of ones read from the running
        // machine.
        configuration.mounts = std::vector<mounts::MountEntry>{};
        configuration.kernelRelease = "6.1.0-20-amd64";
        configuration.files = std::make_shared<PosixFileServices>();
        configuration.infoReader = std::make_shared<BoundedPlistReader>();
        return configuration;
    }
};

// A stopped run has its flag set before the inspection starts. result is filled only if
// sink.finished is called before runDeepInspection returns; otherwise a default DeepResult comes
// back.
DeepResult dive(const DeepConfiguration& configuration, bool stopped) {
    CancellationFlag flag;
    if (stopped) flag.requestStop();
    DeepResult result;
    DeepSink sink;
    sink.finished = [&result](DeepResult&& finished) { result = std::move(finished); };
    runDeepInspection(configuration, flag, sink);
    return result;
}

}  // namespace

class ReportDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void wholeDive() {
        DiveFixture fixture;
        const DeepConfiguration configuration = fixture.configuration();
        const DeepResult result = dive(configuration, false);
        const QByteArray json = report::toJson(report::diveDocument(
            header("dive", "linux"), result, walkedAreas(configuration), configuration.places.words, reportVoice()));
        DUSTWANE_VERIFY_REPORT(json);

        const QJsonObject document = parsed(json);
        QCOMPARE(document.value("partial").toBool(), false);
        QStringList leads;
        // Only the lead whose raw path is the iso counts here, and it must carry exactly one code,
        // "archive".
        for (const QJsonValue& lead : document.value("leads").toArray()) {
            if (rawPath(lead.toObject()) == fixture.home + "/" + notUtf8 + "/old-disk.iso")
                leads << lead["code"].toString();
        }
        QCOMPARE(leads, QStringList{"archive"});
        const QJsonArray leftovers = document.value("leftovers").toArray();
        QCOMPARE(leftovers.size(), 1);
        QCOMPARE(rawPath(leftovers[0].toObject()), fixture.home + "/.config/galculator");
        QCOMPARE(document.value("duplicates").toArray().size(), 1);
        QCOMPARE(document.value("duplicates")[0]["files"].toArray().size(), 2);

        QStringList kinds;
        // Every system finding must have a non-empty sentence and at least one command. The codes
        // are sorted so the order in the report does not matter.
        for (const QJsonValue& finding : document.value("system")["findings"].toArray()) {
            kinds << finding["code"].toString();
            QVERIFY(!finding["sentence"].toString().isEmpty());
            QVERIFY(!finding["commands"].toArray().isEmpty());
        }
        kinds.sort();
        QCOMPARE(kinds, (QStringList{"aptCache", "rotatedLogs"}));
    }

    // Stopped before it read anything: still a valid document, marked
    // partial, with the notice that says so.
    void stoppedDive() {
        // head.partial is copied from result.cancelled so the header agrees with the result. The
        // document must then be partial, list "stopped" as its first notice, and have a null
        // system section.
        DiveFixture fixture;
        const DeepConfiguration configuration = fixture.configuration();
        const DeepResult result = dive(configuration, true);
        report::ReportHeader head = header("dive", "linux");
        head.partial = result.cancelled;
        const QByteArray json = report::toJson(
            report::diveDocument(head, result, walkedAreas(configuration), configuration.places.words, reportVoice()));
        DUSTWANE_VERIFY_REPORT(json);
        const QJsonObject document = parsed(json);
        QCOMPARE(document.value("partial").toBool(), true);
        QCOMPARE(document.value("notices")[0]["code"].toString(), QStringLiteral("stopped"));
        QVERIFY(document.value("system").isNull());
    }

    // Each row gives a profile name and that profile's cache folder, relative to home.
    void standardScan_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("cache");
        QTest::addRow("linux") << "linux"
                               << ".cache/viewer";
        QTest::addRow("macos") << "macos"
                               << "Library/Caches/com.example.viewer";
    }
    // For each profile, a 20,000-byte blob goes in the cache folder and a 4,000-byte zip with the
    // non-UTF-8 name goes in Downloads. The zip must come back as a candidate whose name bytes
    // match exactly. The report must also hold as many notices as the scan produced.
    void standardScan() {
        QFETCH(QString, profile);
        QFETCH(QString, cache);
        QTemporaryDir dir;
        const std::string home = dir.path().toStdString();
        makeFolder(home + "/" + cache.toStdString());
        writeFile(home + "/" + cache.toStdString() + "/blob", 20'000);
        makeFolder(home + "/Downloads");
        writeFile(home + "/Downloads/" + notUtf8 + ".zip", 4000);
        fixture::pointHomeAt(home, home + "/.local/share");
        Places places;
        // placesNamed reports failure for a profile it does not know, which stops the test here.
        QVERIFY(placesNamed(profile.toStdString(), PlaceEnvironment::current(), places));
        const ScanReport scan = scanRadazar(std::nullopt, places, PosixFileServices(), 1);
        const QByteArray json = report::toJson(
            report::inspectionDocument(header("inspect", qPrintable(profile)), scan, std::nullopt, places.words));
        DUSTWANE_VERIFY_REPORT(json);

        const QJsonObject document = parsed(json);
        std::vector<std::string> names;
        for (const QJsonValue& candidate : document.value("candidates").toArray())
            names.push_back(rawPath(candidate.toObject(), QStringLiteral("name")));
        QVERIFY(std::find(names.begin(), names.end(), notUtf8 + ".zip") != names.end());
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(document.value("notices").toArray().size(), qsizetype(scan.notices.size()));
    }

    // On the Linux places a candidate's size is its disk usage, as the
    // window shows it: a sparse download names its length beside it, and
    // two downloads that are one file count once in the total.
    void linuxSizesAreDiskUsage() {
        QTemporaryDir dir;
        const std::string home = dir.path().toStdString();
        const std::string downloads = home + "/Downloads";
        makeFolder(downloads);
        writeFile(downloads + "/kit.zip", 200'000);
        // kit-copy.zip is a hard link, a second name for the same file, so its blocks must be
        // counted only once in the total.
        QVERIFY(::link((downloads + "/kit.zip").c_str(), (downloads + "/kit-copy.zip").c_str()) == 0);
        // Truncating a new file up to 50,000,000 bytes writes no data, so its length is far larger
        // than the blocks stat reports for it.
        const int sparse = ::open((downloads + "/sparse.zip").c_str(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(sparse >= 0 && ::ftruncate(sparse, 50'000'000) == 0);
        ::close(sparse);
        fixture::pointHomeAt(home, home + "/.local/share");
        Places places;
        QVERIFY(placesNamed("linux", PlaceEnvironment::current(), places));
        const ScanReport scan = scanRadazar(std::nullopt, places, PosixFileServices(), 1);
        const QByteArray json =
            report::toJson(report::inspectionDocument(header("inspect", "linux"), scan, std::nullopt, places.words));
        DUSTWANE_VERIFY_REPORT(json);

        // st_blocks counts 512-byte units. A failed stat gives -1, which no reported size can
        // match.
        const auto blocks = [](const std::string& path) {
            struct stat status {};
            return ::stat(path.c_str(), &status) == 0 ? qint64(status.st_blocks) * 512 : qint64(-1);
        };
        QHash<QString, QJsonObject> byName;
        // downloadsTotal adds each candidate under Downloads separately. If each kit name reports
        // B bytes and sparse.zip reports S, the sum is 2B+S, while totalBytes should be B+S.
        qint64 downloadsTotal = 0;
        for (const QJsonValue& value : parsed(json).value("candidates").toArray()) {
            const QJsonObject candidate = value.toObject();
            byName.insert(candidate.value("name").toString(), candidate);
            // rfind with position 0 is a prefix test on the raw path.
            if (rawPath(candidate).rfind(downloads, 0) == 0) downloadsTotal += candidate.value("bytes").toInteger();
        }
        QCOMPARE(byName.value("sparse.zip").value("bytes").toInteger(), blocks(downloads + "/sparse.zip"));
        QCOMPARE(byName.value("sparse.zip").value("apparentBytes").toInteger(), 50'000'000);
        QCOMPARE(byName.value("kit.zip").value("bytes").toInteger(), blocks(downloads + "/kit.zip"));
        QCOMPARE(byName.value("kit-copy.zip").value("bytes").toInteger(), blocks(downloads + "/kit.zip"));
        // Only the downloads here, so the total is theirs with the shared file once.
        QCOMPARE(downloadsTotal, parsed(json).value("totalBytes").toInteger() + blocks(downloads + "/kit.zip"));
    }
};

// This runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(ReportDocumentsTest)
#include "tst_report_documents.moc"
