// The documents the engines' results make, validated by the real validator:
// a deep run over a fixture home and system (leads, a proven pair, a
// leftover, what the system keeps), the same run stopped, and standard
// scans of both profiles; names that are not UTF-8 come back byte for byte.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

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

const std::string notUtf8 = "caf\xe9";

report::ReportHeader header(const char* command, const char* places) {
    report::ReportHeader header;
    header.command = QString::fromLatin1(command);
    header.places = QString::fromLatin1(places);
    header.programVersion = QStringLiteral("1.0.0");
    header.started = header.finished = std::chrono::system_clock::now();
    return header;
}

QJsonObject parsed(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// The exact bytes of a path in the report.
std::string rawPath(const QJsonObject& entry, const QString& key = QStringLiteral("path")) {
    const QJsonValue bytes = entry.value(key + QLatin1String("Bytes"));
    return (bytes.isString() ? QByteArray::fromBase64(bytes.toString().toLatin1())
                             : entry.value(key).toString().toUtf8())
        .toStdString();
}

// A home and a system root beside it, the Linux profile's system places
// moved below the latter.
struct DiveFixture {
    QTemporaryDir dir;
    std::string root = dir.path().toStdString();
    std::string home = root + "/home";
    std::string system = root + "/system";

    DiveFixture() {
        for (const char* folder : {"/.config/galculator", "/.local/share", "/.var/app", "/a", "/b"})
            makeFolder(home + folder);
        makeFolder(home + "/" + notUtf8);
        writeFile(home + "/" + notUtf8 + "/old-disk.iso", 1'500'000);
        const QByteArray copy(1'200'000, 'd');
        for (const char* name : {"/a/first.bin", "/b/second.bin"}) {
            QFile file(QString::fromStdString(home + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(copy);
        }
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
        for (auto* list : {&names.desktopEntryFolders, &names.flatpakAppFolders, &names.snapFolders,
                           &names.packageStatusFiles, &names.programFolders})
            for (PlacePath& place : *list) fixture::moveBelow(place, system);
        configuration.places.deep.system = fixture::systemPlacesBelow(system);
        configuration.mounts = std::vector<mounts::MountEntry>{};
        configuration.kernelRelease = "6.1.0-20-amd64";
        configuration.files = std::make_shared<PosixFileServices>();
        configuration.infoReader = std::make_shared<BoundedPlistReader>();
        return configuration;
    }
};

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

    void standardScan_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("cache");
        QTest::addRow("linux") << "linux"
                               << ".cache/viewer";
        QTest::addRow("macos") << "macos"
                               << "Library/Caches/com.example.viewer";
    }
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
        QCOMPARE(document.value("notices").toArray().size(), qsizetype(scan.notices.size()));
    }
};

QTEST_GUILESS_MAIN(ReportDocumentsTest)
#include "tst_report_documents.moc"
