// bench_map: the map of where the space went in a window, on a display.
//
//   bench_map open ENTRIES       opens a folder of ENTRIES entries (a tree made in memory) in the
//                                map and times it to the first frame that shows it, and a scroll
//                                through its list to the end
//   bench_map frames TREE        the deep screen with its map while a dive walks TREE: the longest
//                                time between two frames of the window, and how soon Stop ends it
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <cstdio>

#include "DeepInspectionStore.h"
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
    QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (sinceFrame.isValid()) longest = std::max(longest, sinceFrame.nsecsElapsed());
        sinceFrame.restart();
        ++frames;
        window->update();  // keep drawing, as an animation would
    });
    store.start();
    window->update();
    QElapsedTimer walking;
    walking.start();
    // Stop after three seconds and time until the run has ended.
    qint64 stopAnswered = -1;
    while (!store.finished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (walking.elapsed() > 3000 && stopAnswered < 0) {
            QElapsedTimer stopping;
            stopping.start();
            store.cancel();
            while (!store.finished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            stopAnswered = stopping.nsecsElapsed();
        }
    }
    std::printf("frames=%ld longest_frame_gap_ms=%.1f stop_answered_ms=%.1f partial=%d\n", frames, longest / 1e6,
                stopAnswered / 1e6, int(map.partial()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "open") return openWide(std::atol(argv[2]));
    if (mode == "frames") return framesWhileDiving(argv[2]);
    std::fprintf(stderr, "usage: bench_map open ENTRIES | frames TREE\n");
    return 2;
}
