// DeepInspectionStore driven by scripted runs: the order of its published
// changes, its lifecycle, stop requests, and a store that goes away mid-run.
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "DeepInspectionStore.h"
#include "FixtureSupport.h"
#include "FileServices.h"
#include "InfoDictionaryReader.h"

using namespace dustwane;

namespace {

// Drives DeepInspectionStore with scripted run functions, and with the real runDeepInspection over
// small fixture homes. Each run gets a configuration, a CancellationFlag and a sink, and runs off
// the main thread. Its sink calls come back as property changes, whose signals a Recorder logs in
// order along with each currentArea as a stage name. A shared Script lets the worker report calls,
// thread and nice value through atomics, and lets a test gate the run. A custom main points HOME
// into a temporary folder and, after the application closes, checks the run left going.
const QString awaiting = "awaiting";
const QString entering = "entering";
const QString verifying = "verifying";
const QString returned = "returned";
const QString interrupted = "interrupted";

// The folder being read while the dive walks, else the stage's name.
QString stageName(const DeepStage& stage) {
    // The walking stage maps to the area path itself, so a recorded sequence mixes stage names
    // with folder paths. The empty return only covers a value outside the enum.
    switch (stage.kind) {
        case DeepStage::Kind::awaiting:
            return awaiting;
        case DeepStage::Kind::entering:
            return entering;
        case DeepStage::Kind::walking:
            return stage.area;
        case DeepStage::Kind::verifying:
            return verifying;
        case DeepStage::Kind::returned:
            return returned;
        case DeepStage::Kind::interrupted:
            return interrupted;
    }
    return {};
}

// This is the signal order expected when a run starts: running first, then a reset of every report
// value, then chosenArea and currentArea, the latter moving to entering.
const QStringList startOrder{"running",       "finished",   "cancelled",         "examined",
                             "skipped",       "candidates", "duplicateGroups",   "storageFolders",
                             "systemClutter", "spaceTree",  "duplicatesChecked", "duplicatePhaseTotal",
                             "chosenArea",    "currentArea"};
// Clearing resets the report values and the two end flags but never announces running.
const QStringList clearOrder{
    "examined",      "skipped",    "candidates",        "duplicateGroups",     "storageFolders",
    "systemClutter", "spaceTree",  "duplicatesChecked", "duplicatePhaseTotal", "finished",
    "cancelled",     "chosenArea", "currentArea"};
// One walkProgress report yields examined, then skipped, then currentArea set to the reported
// folder.
const QStringList walkOrder{"examined", "skipped", "currentArea"};
// verificationStarted moves currentArea to verifying before it publishes the phase total.
const QStringList verificationStartOrder{"currentArea", "duplicatePhaseTotal"};
// The hand-over publishes the results, then running, finished and cancelled, and currentArea last.
// duplicatePhaseTotal and chosenArea are absent, so they keep their values.
const QStringList finishOrder{"examined",       "skipped",       "candidates", "duplicateGroups",
                              "storageFolders", "systemClutter", "spaceTree",  "duplicatesChecked",
                              "running",        "finished",      "cancelled",  "currentArea"};

// Records every change signal of a store, by property name.
class Recorder {
public:
    // Each connection uses the store as its context object, so it ends when the store is
    // destroyed. The lambdas run on the store's thread, so events and areas fill in signal order.
    explicit Recorder(DeepInspectionStore& store) {
        using S = DeepInspectionStore;
        const auto track = [&](void (S::*signal)(), const char* name) {
            QObject::connect(&store, signal, &store, [this, name] { events << QString::fromLatin1(name); });
        };
        track(&S::runningChanged, "running");
        track(&S::examinedChanged, "examined");
        track(&S::candidatesChanged, "candidates");
        track(&S::duplicateGroupsChanged, "duplicateGroups");
        track(&S::storageFoldersChanged, "storageFolders");
        track(&S::systemClutterChanged, "systemClutter");
        track(&S::spaceTreeChanged, "spaceTree");
        track(&S::chosenAreaChanged, "chosenArea");
        track(&S::duplicatesCheckedChanged, "duplicatesChecked");
        track(&S::duplicatePhaseTotalChanged, "duplicatePhaseTotal");
        track(&S::skippedChanged, "skipped");
        track(&S::finishedChanged, "finished");
        track(&S::cancelledChanged, "cancelled");
        // currentArea is logged twice: as an event, for order checks, and as the stage name it
        // held when the signal fired.
        QObject::connect(&store, &S::currentAreaChanged, &store, [this, &store] {
            events << "currentArea";
            areas << stageName(store.currentArea());
        });
    }
    QStringList events;
    QStringList areas;  // every value currentArea took
};

// This result holds three leads whose groups sort differently: a 0-byte remnant, a 3 GB large file
// and a 2 MB log. It also has one duplicate pair, one storage folder and counts of 720 examined
// and 3 skipped.
DeepResult sampleResult() {
    DeepResult result;
    result.examined = 720;
    result.skipped = 3;
    result.candidates = {
        {"remnant:/h/AS/Gone", "/h/AS/Gone", 0, "remnant reason", true, true},
        {"/h/movie.mov", "/h/movie.mov", 3'000'000'000, "large reason", true, false},
        {"/h/a.log", "/h/a.log", 2'000'000, "extension reason", false, false},
    };
    // The group key is the size, a colon and a 64-character string, for two 5 MB files.
    result.duplicateGroups = {{"5000000:" + std::string(64, 'a'), {"/h/x", "/h/y"}, 5'000'000}};
    result.storageFolders = {
        {"/h/Movies", "/h/Movies", 3'000'000'000, 1, {{"/h/Movies/movie.mov", "/h/Movies/movie.mov", 3'000'000'000}}}};
    result.duplicatesChecked = 12;
    return result;
}

// What a scripted run saw and how the test steers it.
struct Script {
    // This is the number of times any run function was entered.
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};  // lets a gated run go on
    std::atomic<bool> ended{false};    // the run function has returned
    // It starts at -100, outside the -20..19 nice range, so a run that never reported fails the >=
    // 10 check.
    std::atomic<int> workerNice{-100};
    // It starts true, so a run that never noted its thread fails the off-main-thread check.
    std::atomic<bool> onMainThread{true};
    // It is captured when the Script is made, which happens on the test thread.
    std::thread::id mainThread = std::this_thread::get_id();
};

template <typename Predicate>
bool waitFor(Predicate predicate) {
    // waitFor gives up after 20 seconds and returns false. It sleeps without processing Qt events,
    // so queued store updates are not delivered while it waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs the store can be given. Each counts its calls and notes where it ran.
void note(Script& script) {
    // calls is incremented before the thread and nice value are noted. Tests read those two only
    // after finished, by which time the note is complete.
    ++script.calls;
    script.onMainThread = std::this_thread::get_id() == script.mainThread;
    // On Linux, getpriority with a thread id returns that thread's own nice value, so this reads
    // the worker's priority rather than the main thread's.
    script.workerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// Reports progress of every kind, then `result`.
DeepRunFunction scriptedRun(std::shared_ptr<Script> script, DeepResult result) {
    // The captured result is const inside the lambda, so DeepResult(result) makes the copy that
    // finished consumes. The run function can therefore be called again.
    return [script, result](const DeepConfiguration&, const CancellationFlag&, const DeepSink& sink) {
        note(*script);
        // There are two reports, at 350 and 700 examined entries, each in a different area.
        sink.walkProgress({350, 1, "/h"});
        sink.walkProgress({700, 2, "/Applications"});
        // The verification phase has 12 files and reports 10 proven before the hand-over. The
        // sample result then sets duplicatesChecked to 12.
        sink.verificationStarted(12);
        sink.verificationProgress(10);
        sink.finished(DeepResult(result));
        script->ended = true;
    };
}

// Reports `result` and nothing else.
DeepRunFunction quietRun(std::shared_ptr<Script> script, DeepResult result) {
    return [script, result](const DeepConfiguration&, const CancellationFlag&, const DeepSink& sink) {
        note(*script);
        sink.finished(DeepResult(result));
        script->ended = true;
    };
}

// Walks until asked to stop, then hands over what it has, as a real run does.
DeepRunFunction runUntilStopped(std::shared_ptr<Script> script, DeepResult partial) {
    return [script, partial](const DeepConfiguration&, const CancellationFlag& flag, const DeepSink& sink) {
        note(*script);
        // If no stop comes within waitFor's 20 seconds, the run ends anyway and reports not
        // cancelled.
        waitFor([&] { return flag.isStopped(); });
        DeepResult result = partial;
        result.cancelled = flag.isStopped();
        // A stopped run hands over no duplicate groups and no checked count, and the store must
        // show this partial result as it is.
        result.duplicateGroups.clear();
        result.duplicatesChecked = 0;
        sink.finished(std::move(result));
        script->ended = true;
    };
}

// Waits for the test's word, ignoring the flag, then reports `result`.
DeepRunFunction gatedRun(std::shared_ptr<Script> script, DeepResult result) {
    return [script, result](const DeepConfiguration&, const CancellationFlag&, const DeepSink& sink) {
        note(*script);
        // The flag is never polled, so only release ends the wait. A cancel issued meanwhile
        // reaches the store but not this run.
        waitFor([&] { return script->release.load(); });
        // There is one report after release. For a deleted store this update arrives with no store
        // left.
        sink.walkProgress({350, 0, "/h"});
        sink.finished(DeepResult(result));
        script->ended = true;
    };
}

// First call reports `result` at once; later calls wait for a stop.
DeepRunFunction finishedThenWaiting(std::shared_ptr<Script> script, DeepResult result) {
    auto first = quietRun(script, result);
    auto later = runUntilStopped(script, DeepResult{});
    return [script, first, later](const DeepConfiguration& c, const CancellationFlag& f, const DeepSink& s) {
        // calls is read before the chosen run increments it in note, so the first call sees 0 and
        // every later call sees at least 1.
        if (script->calls == 0)
            first(c, f, s);
        else
            later(c, f, s);
    };
}

// Collects the url of each finding in the store's order, for list comparisons.
std::vector<std::string> urls(const DeepFindingList& findings) {
    std::vector<std::string> out;
    for (const auto& finding : findings) out.push_back(finding.url);
    return out;
}

// These are the values both a fresh store and a cleared report must show.
void verifyInitial(const DeepInspectionStore& store) {
    QCOMPARE(store.running(), false);
    QCOMPARE(store.examined(), 0);
    QVERIFY(store.candidates().isEmpty());
    QVERIFY(store.duplicateGroups().isEmpty());
    QVERIFY(store.storageFolders().isEmpty());
    QCOMPARE(store.duplicatesChecked(), 0);
    QCOMPARE(store.duplicatePhaseTotal(), 0);
    QCOMPARE(stageName(store.currentArea()), awaiting);
    QCOMPARE(store.skipped(), 0);
    QCOMPARE(store.finished(), false);
    QCOMPARE(store.cancelled(), false);
    QVERIFY(store.findingGroups().empty());
}

}  // namespace

class DeepStoreTest : public QObject {
    Q_OBJECT

private slots:
    void newStoreIsIdle();
    void startAnnouncesEachAssignmentInOrder();
    void startTwiceStartsOneRun();
    void cancelBeforeStartDoesNothing();
    void cancelDuringRunEndsItInterrupted();
    void stopRequestedAfterTheWalkStillCountsAsCancelled();
    void updatesArriveInOrderSent();
    void walkProgressIsPacedAndItsLastCountShownBeforeVerification();
    void runThatFindsNothing();
    void clearReportDuringRunDoesNothing();
    void clearReportAfterRunRestoresInitialValues();
    void startAfterFinishedRunClearsListsAtOnce();
    void runsOffTheMainThreadAtLowerPriority();
    void runEndingWithoutItsHandOverStillFinishes_data();
    void runEndingWithoutItsHandOverStillFinishes();
    void storeDestroyedDuringRun();
    void realRunOverAFewEntriesNeverShowsAnAreaPath();
    void realRunShowsTheAreaEvery350Entries();
    void realRunOverAnEmptyHomeFindsNothing();
    void chosenFolderDiveWalksItAlone();
    void runStillGoingWhenTheApplicationCloses();  // keep last: checked after exit
};

void DeepStoreTest::newStoreIsIdle() {
    DeepConfiguration configuration;
    configuration.places = macosPlaces();
    DeepInspectionStore store(configuration);
    verifyInitial(store);
    // The screens bind to these by name.
    QCOMPARE(stageName(store.currentArea()), awaiting);
    // Lookups by string go through Qt's meta-object system, so they fail if a property is renamed.
    QCOMPARE(store.property("running").toBool(), false);
    QCOMPARE(store.property("examined").toLongLong(), 0);
    QCOMPARE(store.property("duplicatePhaseTotal").toLongLong(), 0);
}

void DeepStoreTest::startAnnouncesEachAssignmentInOrder() {
    auto script = std::make_shared<Script>();
    // The run waits for a stop, so the store stays running through the checks.
    DeepInspectionStore store({}, runUntilStopped(script, {}));
    Recorder recorder(store);
    bool runningWhenFirstAnnounced = false;
    connect(&store, &DeepInspectionStore::runningChanged, this, [&] {
        // This is captured on the first recorded event, which startOrder says is running.
        if (recorder.events.size() == 1) runningWhenFirstAnnounced = store.running();
    });

    store.start();  // returns while the run is still under way
    // All of startOrder is emitted synchronously inside start, before any worker update.
    QCOMPARE(recorder.events, startOrder);
    QVERIFY(runningWhenFirstAnnounced);  // announced after the change
    QVERIFY(store.running());
    QCOMPARE(stageName(store.currentArea()), entering);

    store.cancel();  // reaches the run under way
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QVERIFY(store.cancelled());
    // The worker may set ended after the store publishes finished, so the test waits for it too.
    QTRY_VERIFY(script->ended);
}

void DeepStoreTest::startTwiceStartsOneRun() {
    auto script = std::make_shared<Script>();
    DeepInspectionStore store({}, runUntilStopped(script, {}));
    store.start();
    // The Recorder is attached after the first start, so only the second start's effects are
    // recorded.
    Recorder recorder(store);
    store.start();
    // A start while a run is going emits nothing.
    QVERIFY(recorder.events.isEmpty());

    store.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QVERIFY(script->ended);
    // This gives a stray second run time to be entered before calls is checked.
    QTest::qWait(20);
    QCOMPARE(script->calls.load(), 1);
}

void DeepStoreTest::cancelBeforeStartDoesNothing() {
    auto script = std::make_shared<Script>();
    DeepInspectionStore store({}, quietRun(script, sampleResult()));
    Recorder recorder(store);
    // With no run going, cancel emits nothing and changes no value, even when called twice.
    store.cancel();
    store.cancel();
    QVERIFY(recorder.events.isEmpty());
    verifyInitial(store);
    QTest::qWait(20);
    // cancel never starts a run.
    QCOMPARE(script->calls.load(), 0);
}

void DeepStoreTest::cancelDuringRunEndsItInterrupted() {
    auto script = std::make_shared<Script>();
    DeepResult partial;
    partial.examined = 400;
    partial.candidates = {{"/h/a.dmg", "/h/a.dmg", 5'000'000, "extension reason", false, false}};
    partial.storageFolders = {{"/h/Downloads", "/h/Downloads", 5'000'000, 1, {}}};
    DeepInspectionStore store({}, runUntilStopped(script, partial));
    store.start();
    // The test waits until the worker is inside the run, so the stop reaches a run under way and
    // not one that has not yet begun.
    QVERIFY(waitFor([&] { return script->calls.load() == 1; }));
    store.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);

    QCOMPARE(store.running(), false);
    QCOMPARE(store.cancelled(), true);
    // The stage is interrupted rather than returned because the run was cancelled.
    QCOMPARE(stageName(store.currentArea()), interrupted);
    // The partial result's counts and lists are published as handed over.
    QCOMPARE(store.examined(), 400);
    QCOMPARE(urls(store.candidates()), std::vector<std::string>{"/h/a.dmg"});
    QCOMPARE(store.storageFolders().size(), 1);
    QVERIFY(store.duplicateGroups().isEmpty());
    QCOMPARE(store.duplicatesChecked(), 0);

    // After the run has ended a stop request shows nothing.
    Recorder recorder(store);
    store.cancel();
    QTest::qWait(20);
    QVERIFY(recorder.events.isEmpty());
}

// A stop that comes after the run stopped polling still ends the dive as
// interrupted: the hand-over reports whether a stop was requested.
void DeepStoreTest::stopRequestedAfterTheWalkStillCountsAsCancelled() {
    auto script = std::make_shared<Script>();
    DeepInspectionStore store({}, gatedRun(script, sampleResult()));
    store.start();
    QVERIFY(waitFor([&] { return script->calls.load() == 1; }));
    // The stop comes while the run is inside its gate, where gatedRun never reads the flag.
    store.cancel();
    script->release = true;
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    // gatedRun never sets cancelled on its result, yet the dive still ends cancelled.
    QCOMPARE(store.cancelled(), true);
    QCOMPARE(stageName(store.currentArea()), interrupted);
}

void DeepStoreTest::updatesArriveInOrderSent() {
    auto script = std::make_shared<Script>();
    DeepConfiguration onTheMac;
    onTheMac.places = macosPlaces();
    DeepInspectionStore store(onTheMac, scriptedRun(script, sampleResult()));
    Recorder recorder(store);
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);

    // Each sink call maps to its own block of signals in send order: two walk reports,
    // verificationStarted, one verificationProgress (duplicatesChecked only), then the hand-over.
    QCOMPARE(recorder.events, QStringList(startOrder + walkOrder + walkOrder + verificationStartOrder +
                                          QStringList{"duplicatesChecked"} + finishOrder));
    QCOMPARE(recorder.areas, (QStringList{entering, "/h", "/Applications", verifying, returned}));
    QCOMPARE(store.examined(), 720);
    QCOMPARE(store.skipped(), 3);
    QCOMPARE(store.duplicatesChecked(), 12);
    QCOMPARE(store.duplicatePhaseTotal(), 12);  // the hand-over leaves it as verification set it
    QCOMPARE(store.cancelled(), false);
    // The candidates keep the hand-over's order; grouping does not reorder the published list.
    QCOMPARE(urls(store.candidates()), (std::vector<std::string>{"/h/AS/Gone", "/h/movie.mov", "/h/a.log"}));
    QCOMPARE(store.duplicateGroups().size(), 1);
    QCOMPARE(store.duplicateGroups().first().files, (std::vector<std::string>{"/h/x", "/h/y"}));
    QCOMPARE(store.storageFolders().first().id, std::string("/h/Movies"));

    // The groups are computed from the published leads on each read.
    const auto groups = store.findingGroups();
    // The sample leads make three groups: largeFiles (3 GB), logsAndTemporary (2 MB) and leftovers
    // (0 bytes).
    QCOMPARE(groups.size(), std::size_t(3));
    QCOMPARE(groups.front().kind, DeepFindingGroupKind::largeFiles);
    QCOMPARE(groups.back().kind, DeepFindingGroupKind::leftovers);

    // The groups speak the store's profile.
    DeepConfiguration onLinux;
    // The same sample result runs under the Linux places, and the remnant still forms the last
    // group.
    onLinux.places = linuxPlaces({});
    DeepInspectionStore linuxStore(onLinux, scriptedRun(std::make_shared<Script>(), sampleResult()));
    linuxStore.start();
    QTRY_VERIFY_WITH_TIMEOUT(linuxStore.finished(), 20000);
    QCOMPARE(linuxStore.findingGroups().back().kind, DeepFindingGroupKind::leftovers);
}

// A walk reports thousands of times a second; the window takes a few of
// them, and the count it shows while duplicates are proven is the walk's last.
void DeepStoreTest::walkProgressIsPacedAndItsLastCountShownBeforeVerification() {
    DeepInspectionStore store({}, [](const DeepConfiguration&, const CancellationFlag&, const DeepSink& sink) {
        // Examined counts run from 350 to 350,000 in steps of 350, which makes 1,000 reports in a
        // tight loop.
        for (std::int64_t examined = 350; examined <= 350'000; examined += 350) sink.walkProgress({examined, 0, "/h"});
        sink.verificationStarted(2);
        sink.finished(DeepResult{});
    });
    qint64 examinedWhenVerifying = -1;
    // This reads examined at the moment verification publishes its total, and by then it must
    // already show the walk's last count.
    QObject::connect(&store, &DeepInspectionStore::duplicatePhaseTotalChanged, &store,
                     [&] { examinedWhenVerifying = store.examined(); });
    Recorder recorder(store);
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QCOMPARE(examinedWhenVerifying, 350'000);
    // Fewer than 100 examined signals for 1,000 reports shows the pacing. The exact number depends
    // on timing.
    QVERIFY(recorder.events.count("examined") < 100);
}

void DeepStoreTest::runThatFindsNothing() {
    auto script = std::make_shared<Script>();
    DeepInspectionStore store({}, quietRun(script, DeepResult{}));
    Recorder recorder(store);
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QCOMPARE(store.cancelled(), false);
    QCOMPARE(store.running(), false);
    QVERIFY(store.candidates().isEmpty());
    QVERIFY(store.duplicateGroups().isEmpty());
    QVERIFY(store.storageFolders().isEmpty());
    QCOMPARE(store.duplicatePhaseTotal(), 0);
    // There were no walk or verification reports, so currentArea goes only from entering to
    // returned and duplicatePhaseTotal stays 0.
    QCOMPARE(recorder.areas, (QStringList{entering, returned}));
    QVERIFY(store.findingGroups().empty());
}

void DeepStoreTest::clearReportDuringRunDoesNothing() {
    auto script = std::make_shared<Script>();
    DeepInspectionStore store({}, runUntilStopped(script, {}));
    store.start();
    Recorder recorder(store);
    // Clearing during a run is ignored: no signal fires, and the run and its stage are unchanged.
    store.clearReport();
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(store.running());
    QCOMPARE(stageName(store.currentArea()), entering);

    store.cancel();  // the flag is still the run's own
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QVERIFY(store.cancelled());
}

void DeepStoreTest::clearReportAfterRunRestoresInitialValues() {
    auto script = std::make_shared<Script>();
    DeepInspectionStore store({}, scriptedRun(script, sampleResult()));
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);

    Recorder recorder(store);
    store.clearReport();
    // clearOrder differs from startOrder: running is left out, and finished and cancelled come
    // after the lists.
    QCOMPARE(recorder.events, clearOrder);
    verifyInitial(store);
    // A stop asked for now belongs to no run: the next one goes its course.
    store.cancel();
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    // scriptedRun ignores the flag, so cancelled being false shows the store did not carry the
    // earlier request into this run.
    QVERIFY(!store.cancelled());
}

void DeepStoreTest::startAfterFinishedRunClearsListsAtOnce() {
    auto script = std::make_shared<Script>();
    DeepInspectionStore store({}, finishedThenWaiting(script, sampleResult()));
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QVERIFY(!store.candidates().isEmpty());

    // This second call takes the branch that waits for a stop.
    store.start();
    QVERIFY(store.running());
    QVERIFY(!store.finished());
    // start clears the first run's lists synchronously, not when the new run reports.
    QVERIFY(store.candidates().isEmpty());
    QVERIFY(store.duplicateGroups().isEmpty());
    QVERIFY(store.storageFolders().isEmpty());
    QCOMPARE(store.examined(), 0);
    QCOMPARE(stageName(store.currentArea()), entering);
    // After a 30 ms wait, nothing from the first run has reappeared.
    QTest::qWait(30);
    QVERIFY(store.candidates().isEmpty());

    store.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    // There were two calls: the finished run and this waiting one.
    QCOMPARE(script->calls.load(), 2);
}

void DeepStoreTest::runsOffTheMainThreadAtLowerPriority() {
    auto script = std::make_shared<Script>();
    // The test thread's nice value is read before the run, for comparison afterwards.
    const int mainNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    DeepInspectionStore store({}, quietRun(script, DeepResult{}));
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QVERIFY(!script->onMainThread);
    // The worker must run at nice 10 or more. The failure message shows the value seen.
    QVERIFY2(script->workerNice >= 10, qPrintable(QString::number(script->workerNice)));
    QCOMPARE(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), mainNice);  // only the worker yields
}

void DeepStoreTest::runEndingWithoutItsHandOverStillFinishes_data() {
    QTest::addColumn<bool>("throws");
    QTest::addRow("returns without handing over") << false;
    QTest::addRow("throws") << true;
}

void DeepStoreTest::runEndingWithoutItsHandOverStillFinishes() {
    QFETCH(bool, throws);
    // Neither variant calls finished, so the store itself must leave the running state.
    DeepInspectionStore store({}, [throws](const DeepConfiguration&, const CancellationFlag&, const DeepSink& sink) {
        sink.walkProgress({350, 0, "/h"});
        if (throws) throw std::runtime_error("out of memory, say");
    });
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QCOMPARE(store.running(), false);
    QCOMPARE(store.cancelled(), false);
    // The dive ends as returned, not interrupted, since no stop was requested.
    QCOMPARE(stageName(store.currentArea()), returned);
}

void DeepStoreTest::storeDestroyedDuringRun() {
    auto script = std::make_shared<Script>();
    // The store is made with new so it can be deleted while the run is blocked.
    auto* store = new DeepInspectionStore({}, gatedRun(script, sampleResult()));
    store->start();
    QVERIFY(waitFor([&] { return script->calls.load() == 1; }));
    // The store is deleted while the worker waits on release, and the run still holds its Script
    // through the shared_ptr.
    delete store;

    script->release = true;  // the run goes on to its end; its updates find no store
    QVERIFY(waitFor([&] { return script->ended.load(); }));
    // This lets any updates queued by the ended run be processed after the store is gone.
    QTest::qWait(50);

    // Another store works as before.
    DeepInspectionStore next({}, quietRun(script, DeepResult{}));
    next.start();
    QTRY_VERIFY_WITH_TIMEOUT(next.finished(), 20000);
}

namespace {

// A home folder for the real run: files of given sizes (sparse unless a
// content byte is given, so equal contents can be made).
class FixtureHome {
public:
    FixtureHome() {
        // The root is a home subfolder of a QTemporaryDir, which is removed together with the
        // FixtureHome.
        root_ = temporary_.path().toStdString() + "/home";
        std::filesystem::create_directories(root_);
    }
    const std::string& path() const { return root_; }
    void file(const std::string& relative, std::int64_t size, int fill = -1) {
        const std::filesystem::path path = root_ + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        QFile out(QString::fromStdString(path.string()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A fill byte writes size copies of it, so two files get identical contents. A negative
        // fill only resizes the file. QCOMPARE and QVERIFY here return from this helper only, but
        // QTest still records the failure.
        if (fill >= 0)
            QCOMPARE(out.write(QByteArray(size, char(fill))), size);
        else
            QVERIFY(out.resize(size));
    }
    void folder(const std::string& relative) { std::filesystem::create_directories(root_ + "/" + relative); }
    // Builds a real Mac-profile configuration: the fixture home is the only area, applications are
    // looked for under its Applications folder, nothing is excluded, and POSIX file services are
    // paired with a bounded plist reader.
    DeepConfiguration configuration() const {
        DeepConfiguration configuration;
        configuration.places = macosPlaces();
        configuration.homeFolder = root_;
        configuration.areas = {root_};
        configuration.applicationFolders = {root_ + "/Applications"};
        configuration.excludedPaths = std::vector<std::string>{};
        configuration.files = std::make_shared<PosixFileServices>();
        configuration.infoReader = std::make_shared<BoundedPlistReader>();
        return configuration;
    }

private:
    QTemporaryDir temporary_;
    std::string root_;
};

}  // namespace

void DeepStoreTest::realRunOverAFewEntriesNeverShowsAnAreaPath() {
    FixtureHome home;
    home.file("Downloads/setup.pkg", 2'000'000);
    // Two 1 MB files of the same byte form the one duplicate group. The phase total of 2 counts
    // both of them.
    home.file("Documents/a.bin", 1'000'000, 'x');
    home.file("Documents/copy/b.bin", 1'000'000, 'x');
    home.folder("Library/Application Support");
    // Twenty 10-byte notes add entries but no leads.
    for (int i = 0; i < 20; ++i) home.file("Documents/notes/" + std::to_string(i) + ".txt", 10);

    DeepInspectionStore store(home.configuration());
    Recorder recorder(store);
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    // There are fewer than 350 entries, so no walk report ever shows an area.
    QCOMPARE(recorder.areas, (QStringList{entering, verifying, returned}));
    // The count is above the 20 notes but below 350, the count at the first area report.
    QVERIFY(store.examined() > 20 && store.examined() < 350);
    QCOMPARE(store.duplicateGroups().size(), 1);
    QCOMPARE(store.duplicatePhaseTotal(), 2);
    QCOMPARE(urls(store.candidates()), std::vector<std::string>{home.path() + "/Downloads/setup.pkg"});
    QCOMPARE(store.cancelled(), false);
}

void DeepStoreTest::realRunShowsTheAreaEvery350Entries() {
    FixtureHome home;
    home.folder("Library/Application Support");
    // 720 one-byte files, enough for reports at 350 and 700 entries.
    for (int i = 0; i < 720; ++i) home.file("Documents/" + std::to_string(i), 1);

    DeepInspectionStore store(home.configuration());
    Recorder recorder(store);
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    const QString area = QString::fromStdString(home.path());
    // There are two reports, and each shows the home root, the only area.
    QCOMPARE(recorder.areas, (QStringList{entering, area, area, verifying, returned}));
    QVERIFY(store.examined() >= 720);
    QCOMPARE(store.storageFolders().size(), 1);
    // The single storage folder sampled all 720 files.
    QCOMPARE(store.storageFolders().first().sampledFiles, 720);
}

// A dive of a chosen folder walks that folder only, on its own file system,
// with its leads and its map; the report's clearing forgets the choice.
void DeepStoreTest::chosenFolderDiveWalksItAlone() {
    FixtureHome home;
    home.folder("Library/Application Support");
    home.file("Downloads/setup.pkg", 2'000'000);
    home.file("Projects/old.zip", 3'000'000);
    home.file("Projects/src/main.c", 100);
    DeepConfiguration seen;
    DeepInspectionStore store(home.configuration(),
                              [&seen](const DeepConfiguration& c, const CancellationFlag& f, const DeepSink& s) {
                                  seen = c;
                                  runDeepInspection(c, f, s);
                              });
    const std::string chosen = home.path() + "/Projects";
    // startAt sets chosenArea at once, before the run finishes.
    store.startAt(chosen);
    QCOMPARE(store.chosenArea(), QString::fromStdString(chosen));
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    // The store replaced the configured areas with the chosen folder and turned on chosenAreas and
    // oneFileSystem.
    QCOMPARE(seen.areas, std::vector<std::string>{chosen});
    QVERIFY(seen.chosenAreas);
    QVERIFY(seen.oneFileSystem);
    // setup.pkg in Downloads lies outside the chosen folder, so old.zip is the only lead.
    QCOMPARE(urls(store.candidates()), std::vector<std::string>{chosen + "/old.zip"});
    QVERIFY(store.spaceTree());
    QCOMPARE(store.spaceTree()->roots().size(), std::size_t(1));
    QCOMPARE(store.spaceTree()->pathOf(store.spaceTree()->roots()[0]), chosen);
    // There are two files below the root: old.zip and src/main.c.
    QCOMPARE(store.spaceTree()->folder(store.spaceTree()->roots()[0]).filesBelow, 2u);
    store.clearReport();
    QVERIFY(store.chosenArea().isEmpty());
    QVERIFY(!store.spaceTree());
}

void DeepStoreTest::realRunOverAnEmptyHomeFindsNothing() {
    FixtureHome home;
    // The home holds folders but no files, so there is nothing to report.
    home.folder("Library/Application Support");
    DeepInspectionStore store(home.configuration());
    store.start();
    QTRY_VERIFY_WITH_TIMEOUT(store.finished(), 20000);
    QCOMPARE(store.cancelled(), false);
    QVERIFY(store.candidates().isEmpty());
    QVERIFY(store.duplicateGroups().isEmpty());
    QVERIFY(store.storageFolders().isEmpty());
    QCOMPARE(stageName(store.currentArea()), returned);
    QCOMPARE(store.skipped(), 0);
}

namespace {
// runLeftGoing sits at namespace scope so main can check it after the test object and the
// application are gone.
std::shared_ptr<Script> runLeftGoing;
}

// The store and its run are left going; main() checks after the application
// has closed that the run was asked to stop and ended.
void DeepStoreTest::runStillGoingWhenTheApplicationCloses() {
    runLeftGoing = std::make_shared<Script>();
    // The store is parented to the application, so it is destroyed only when the application is,
    // while its run still waits for a stop.
    auto* store = new DeepInspectionStore({}, runUntilStopped(runLeftGoing, {}), QCoreApplication::instance());
    store->start();
    // The slot returns without cancelling, leaving the run going.
    QVERIFY(waitFor([&] { return runLeftGoing->calls.load() == 1; }));
}

// HOME and XDG_DATA_HOME point into a temporary folder before anything can
// read them.
int main(int argc, char** argv) {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array. It returns null
    // on failure.
    char pattern[] = "/tmp/dustwane-deep-store-XXXXXX";
    const char* home = mkdtemp(pattern);
    // Exit status 2 marks a setup failure, distinct from a test failure.
    if (home == nullptr) return 2;
    fixture::pointHomeAt(home, std::string(home) + "/.local/share");
    int status = 0;
    {
        QCoreApplication application(argc, argv);
        DeepStoreTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    // The test expects the store's destruction to have stopped the run and waited for it.
    // runUntilStopped sets ended only after a stop or after its 20-second wait runs out.
    if (runLeftGoing && !runLeftGoing->ended) {
        std::fprintf(stderr, "FAIL: a run was still going after the application closed\n");
        status = 1;
    }
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing, so a cleanup problem does not
    // change the exit status.
    std::filesystem::remove_all(home, ignored);
    return status;
}

#include "tst_deep_store.moc"
