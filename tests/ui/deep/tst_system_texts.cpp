// The words of the group of what the system keeps: a title, a count and a
// sentence for every code, the figures of a finding, the one notice about
// places that need administrator rights, and the report's rows built from a
// finished store (commands to copy, the largest items, the rest counted).
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QSet>
#include <QTest>

#include "DeepReport.h"
#include "ScriptedRun.h"
#include "SystemReportTexts.h"

using namespace dustwane;
using namespace dustwane::testing;
namespace texts = dustwane::systemtexts;

namespace {

// Looks the role up by its name in roleNames(). A name the model lacks gives -1 and then an
// invalid QVariant, so the comparison fails instead of reading some other role. Rows are read at
// column 0.
QVariant field(const QAbstractItemModel* model, int row, const QByteArray& name) {
    const int role = model->roleNames().key(name, -1);
    return role < 0 ? QVariant() : model->data(model->index(row, 0), role);
}

// Ten items with sizes 1000 down to 991, so the report lists eight and counts the other two as
// "and 2 more". The command's first member is true, and its text comes out prefixed with "sudo".
// 1,600,000,000 bytes reads as "1.6 GB".
SystemFinding aptCache() {
    SystemFinding finding;
    finding.kind = SystemFindingKind::aptCache;
    finding.reason = SystemReason::downloadedPackages;
    finding.place = "/var/cache/apt/archives";
    finding.bytes = 1'600'000'000;
    finding.count = 103;
    for (int i = 0; i < 10; ++i)
        finding.items.push_back({"pkg" + std::to_string(i) + ".deb", "/var/cache/apt/archives/pkg.deb", 1000 - i});
    finding.commands = {{true, {"apt-get", "clean"}}};
    return finding;
}

// bytes is the part beyond the limit: the 6 GB total less the 4 GB limit gives the 2 GB in the
// summary. totalBytes and limitBytes appear only in the reason sentence.
SystemFinding journal() {
    SystemFinding finding;
    finding.kind = SystemFindingKind::journal;
    finding.reason = SystemReason::beyondConfiguredLimit;
    finding.place = "/var/log/journal";
    finding.bytes = 2'000'000'000;
    finding.totalBytes = 6'000'000'000;
    finding.limitBytes = 4'000'000'000;
    finding.count = 84;
    finding.commands = {{true, {"journalctl", "--rotate", "--vacuum-size=4G"}}};
    return finding;
}

// partial turns the size into a lower bound, so 3,000,000 bytes reads "at least 3 MB". A count of
// 1200 gets a group separator, "1,200". With no items, its row's moreText is empty. Its command's
// first member is false.
SystemFinding podman() {
    SystemFinding finding;
    finding.kind = SystemFindingKind::podmanUserStorage;
    finding.reason = SystemReason::containerToolDecides;
    finding.place = "/home/ann/.local/share/containers/storage";
    finding.bytes = 3'000'000;
    finding.count = 1200;
    finding.partial = true;
    finding.commands = {{false, {"podman", "system", "prune"}}};
    return finding;
}

}  // namespace

class SystemTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Every expected string depends on this locale: the separator in "1,200" and the decimal point
    // in "1.6 GB".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Every kind has its own title and a count; every reason its own sentence.
    void everyCodeHasWords() {
        QSet<QString> titles;
        for (const SystemFindingKind kind : allSystemFindingKinds) {
            const QString title = texts::title(kind);
            QVERIFY(!title.isEmpty());
            titles.insert(title);
            // With 3 the count text must start with the number itself, followed by a space.
            QVERIFY(texts::countText(kind, 3).startsWith("3 "));
        }
        // The set drops duplicates, so equal sizes prove that no two kinds share a title.
        QCOMPARE(titles.size(), qsizetype(std::size(allSystemFindingKinds)));
        QSet<QString> reasons;
        for (const SystemReason reason : allSystemReasons) {
            // Only the reason is set, so each sentence must come from an otherwise default
            // finding.
            SystemFinding finding;
            finding.reason = reason;
            const QString sentence = texts::reasonText(finding);
            QVERIFY(sentence.endsWith('.'));
            reasons.insert(sentence);
        }
        // As with titles, equal sizes prove every reason has a sentence of its own.
        QCOMPARE(reasons.size(), qsizetype(std::size(allSystemReasons)));
    }

    // Each row pairs a text the functions produce with the exact string expected; findingTexts
    // compares the two.
    void findingTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("title") << texts::title(SystemFindingKind::aptCache) << "APT cache";
        QTest::addRow("summary") << texts::summary(aptCache()) << "103 packages · 1.6 GB";
        QTest::addRow("command") << texts::commandText(aptCache().commands.front()) << "sudo apt-get clean";
        QTest::addRow("journal summary") << texts::summary(journal()) << "84 journal files · 2 GB beyond its limit";
        QTest::addRow("journal reason")
            << texts::reasonText(journal())
            << "The journal takes 6 GB, more than the 4 GB its settings allow. Vacuuming removes its oldest archived "
               "files down to that limit.";
        QTest::addRow("partial size") << texts::summary(podman()) << "1,200 files · at least 3 MB";
        // Two findings of 1.6 GB and 2 GB give "3.6 GB in all". The empty second member means no
        // unreadable places.
        QTest::addRow("group summary") << texts::groupSummary(SystemClutter{{aptCache(), journal()}, {}})
                                       << "2 findings · 3.6 GB in all · commands shown, never run";
        // Places are joined with ", " in the order given, and the sentence ends with a full stop.
        QTest::addRow("notice")
            << texts::unreadableNotice({{SystemFindingKind::dockerStorage, "/var/lib/docker"},
                                        {SystemFindingKind::rotatedLogs, "/var/log"}})
            << "Some of what the system keeps can be read only with administrator rights, so it is not counted "
               "here: /var/lib/docker, /var/log.";
        // With no places there is no notice at all, not even the lead-in sentence.
        QTest::addRow("no notice") << texts::unreadableNotice({}) << "";
    }
    void findingTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void reportRows() {
        ScriptedRun script;
        // Three findings and one place that could not be read. The report rows follow this order,
        // so podman is row 2.
        script.result.system =
            SystemClutter{{aptCache(), journal(), podman()}, {{SystemFindingKind::dockerStorage, "/var/lib/docker"}}};
        DeepInspectionStore store(DeepConfiguration{}, script.function());
        PlatformWords words(linuxPlaces({}).words);
        DeepReport report(&store, &words);
        // Before the store has run, the group is not shown.
        QVERIFY(!report.systemShown());
        store.start();
        // The store finishes asynchronously; QTRY_VERIFY keeps retrying until it reports finished.
        QTRY_VERIFY(store.finished());

        QVERIFY(report.systemShown());
        QVERIFY(!report.isEmpty());
        // 1.6 GB + 2 GB + 0.003 GB = 3.603 GB, shown rounded as 3.6 GB.
        QCOMPARE(report.systemSummary(), "3 findings · 3.6 GB in all · commands shown, never run");
        QVERIFY(report.systemNotice().endsWith("here: /var/lib/docker."));
        QCOMPARE(report.systemWords()["title"], "What the system keeps");
        auto* rows = report.systemFindings();
        QCOMPARE(rows->count(), 3);
        QCOMPARE(field(rows, 0, "title"), "APT cache");
        QCOMPARE(field(rows, 0, "summary"), "103 packages · 1.6 GB");
        QCOMPARE(field(rows, 0, "sizeText"), "1.6 GB");
        QCOMPARE(field(rows, 0, "pathBytes").toByteArray(), "/var/cache/apt/archives");
        const QVariantList commands = field(rows, 0, "commands").toList();
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands[0].toMap()["text"], "sudo apt-get clean");
        // Of the ten items, eight are listed and the remaining two become moreText.
        QCOMPARE(field(rows, 0, "items").toList().size(), 8);
        QCOMPARE(field(rows, 0, "moreText"), "and 2 more");
        QCOMPARE(field(rows, 2, "sizeText"), "at least 3 MB");
        QCOMPARE(field(rows, 2, "moreText"), "");

        // The text passed here is the command text the row exposes, and it must reach the
        // clipboard unchanged.
        report.copyCommand(commands[0].toMap()["text"].toString());
        QCOMPARE(QGuiApplication::clipboard()->text(), "sudo apt-get clean");

        // The same model object is checked after clearing: its rows empty out rather than the
        // model being replaced.
        store.clearReport();
        QVERIFY(!report.systemShown());
        QCOMPARE(rows->count(), 0);
    }
};

QTEST_MAIN(SystemTextsTest)
#include "tst_system_texts.moc"
