// bench_map: the map of where the space went in a window, on a display.
//
//   bench_map open ENTRIES       opens a folder of ENTRIES entries (a tree made in memory) in the
//                                map and times it to the first frame that shows it, and a scroll
//                                through its list to the end
//   bench_map frames TREE        the deep screen with its map while a dive walks TREE: the longest
//                                time between two frames of the window, the GUI thread's processor
//                                time per frame, the progress updates it took, and how soon Stop
//                                ends the dive
//   bench_map idle               the same window drawn for three seconds without a dive
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <cstdio>

#include "DeepInspectionStore.h"
#include "DrawingChoice.h"
#include "DeepMap.h"
#include "FileServices.h"
#include "InfoDictionaryReader.h"
#include "SpaceTreeBuilder.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;

namespace {

const char* const mapWindow = R"(
import QtQuick
import QtQuick.Controls
import Dustwane
ApplicationWindow {
    width: 1366; height: 768; visible: true
    property alias mapCard: card
    ScrollView {
        anchors.fill: parent
        DeepSpaceMap { id: card; width: 1300; map: theMap }
    }
}
)";

// A tree of one area holding `entries` folders, each with one file.
std::shared_ptr<const SpaceTree> wideTree(long entries) {
    SpaceTreeBuilder builder;
    FileStatus folder;
    folder.mode = 0040755;
    folder.allocatedBytes = 4096;
    folder.size = 4096;
    builder.beginRoot("/wide", &folder);
    FileStatus file;
    file.mode = 0100644;
    for (long i = 0; i < entries; ++i) {
        builder.reach(0);
        builder.enterFolder("folder-" + std::to_string(i), &folder);
        file.size = (i * 7919) % 1'000'000 + 1;
        file.allocatedBytes = (file.size + 4095) / 4096 * 4096;
        file.inode = std::uint64_t(i) + 1;
        builder.addEntry("file", file);
    }
    builder.endRoot(false);
    return std::make_shared<const SpaceTree>(builder.take());
}

DeepRunFunction handing(std::shared_ptr<const SpaceTree> tree) {
    return [tree](const DeepConfiguration&, const CancellationFlag&, const DeepSink& sink) {
        DeepResult result;
        result.spaceTree = tree;
        sink.finished(std::move(result));
    };
}

int openWide(long entries) {
    const auto tree = wideTree(entries);
    DeepInspectionStore store({}, handing(tree));
    DeepMap map(&store);
    store.start();
    while (!store.finished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.rootContext()->setContextProperty("theMap", &map);
    map.go(0);
    map.openFolder(int(tree->folderCount()) - 1);  // a small folder first
    engine.loadData(mapWindow);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) return 1;
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    const auto waitFrame = [&] {
        swapped = false;
        window->update();
        while (!swapped) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    waitFrame();
    QElapsedTimer timer;
    timer.start();
    map.openFolder(int(tree->roots().front()));
    const qint64 opened = timer.nsecsElapsed();
    waitFrame();
    const qint64 shown = timer.nsecsElapsed();
    auto* list = window->findChild<QQuickItem*>("mapList");
    int built = 0;
    timer.restart();
    for (int row = 0; row < entries; row += std::max<long>(1, entries / 40)) {
        list->setProperty("currentIndex", row);
        waitFrame();
        built = std::max(built, int(list->property("contentItem").value<QQuickItem*>()->childItems().size()));
    }
    std::printf("entries=%ld model_ms=%.1f first_frame_ms=%.1f scroll_frames_ms_avg=%.1f delegates_alive=%d\n", entries,
                opened / 1e6, shown / 1e6, timer.nsecsElapsed() / 1e6 / 40.0, built);
    return 0;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// With a TREE, a dive walks it and is stopped after three seconds; without,
// the same window is drawn for three seconds with nothing running (the
// baseline of a frame's cost).
int framesWhileDiving(const std::string& tree) {
    DeepConfiguration configuration;
    configuration.files = std::make_shared<PosixFileServices>();
    configuration.infoReader = std::make_shared<BoundedPlistReader>();
    configuration.places = macosPlaces();
    configuration.homeFolder = tree + "/Users/me";
    configuration.areas = {tree};
    configuration.applicationFolders = {tree + "/Applications"};
    DeepInspectionStore store(configuration);
    DeepMap map(&store);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.rootContext()->setContextProperty("theMap", &map);
    engine.loadData(mapWindow);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) return 1;
    QElapsedTimer sinceFrame;
    qint64 longest = 0;
    long frames = 0;
    long updates = 0;
    QObject::connect(&store, &DeepInspectionStore::examinedChanged, [&] { ++updates; });
    QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (sinceFrame.isValid()) longest = std::max(longest, sinceFrame.nsecsElapsed());
        sinceFrame.restart();
        ++frames;
        window->update();  // keep drawing, as an animation would
    });
    const bool diving = !tree.empty();
    // The first frames build the scene and its shaders: the count starts
    // once the window has drawn twice.
    // The loop sleeps between events, as the window's own does: a loop that
    // polls would take a processor from the drawing and the dive.
    const auto runUntil = [](const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (done()) loop.quit();
        });
        tick.start(2);
        loop.exec();
    };
    runUntil([&] { return frames >= 2; });
    longest = 0;
    frames = 0;
    const double cpuStart = threadCpuMs();
    if (diving) store.start();
    window->update();
    QElapsedTimer walking;
    walking.start();
    // Stop after three seconds and time until the run has ended.
    qint64 stopAnswered = -1;
    runUntil([&] { return walking.elapsed() > 3000 || (diving && store.finished()); });
    if (diving && !store.finished()) {
        QElapsedTimer stopping;
        stopping.start();
        store.cancel();
        runUntil([&] { return store.finished(); });
        stopAnswered = stopping.nsecsElapsed();
    }
    const double wall = walking.nsecsElapsed() / 1e6;
    const double cpu = threadCpuMs() - cpuStart;
    // Without a GPU the window draws with Qt Quick's software renderer, as
    // the application does; QT_QUICK_BACKEND=opengl times OpenGL drawn by
    // the processors the dive shares (llvmpipe).
    const bool software = window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf(
        "%s frames=%ld frame_ms_avg=%.1f longest_frame_gap_ms=%.1f gui_cpu_ms_per_frame=%.1f "
        "progress_updates=%ld stop_answered_ms=%.1f partial=%d backend=%s\n",
        diving ? "dive" : "idle", frames, frames > 0 ? wall / frames : 0.0, longest / 1e6,
        frames > 0 ? cpu / frames : 0.0, updates, stopAnswered / 1e6, int(map.partial()),
        software ? "software" : "rhi");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Drawn as the application's window draws.
    dustwane::drawing::preferSoftwareWithoutGpu();
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "open") return openWide(std::atol(argv[2]));
    if (mode == "frames") return framesWhileDiving(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "idle") return framesWhileDiving({});
    std::fprintf(stderr, "usage: bench_map open ENTRIES | frames TREE | idle\n");
    return 2;
}
