#pragma once
// A fixture home with candidates in every standard location, fakes for the
// platform seams, and the window's content built on them.
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentView.h"
#include "FileServices.h"
#include "FixtureSupport.h"
#include "ImmediateChooser.h"
#include "FreedesktopTrash.h"
#include "RecordingOpener.h"
#include "RecordingRevealer.h"
#include "RefusingTrash.h"
#include "InfoDictionaryReader.h"
#include "Revealer.h"
#include "ScopedAccess.h"
#include "SystemPlacesBelow.h"
#include "Trash.h"
#include "UrlOpener.h"

namespace uitest {

using namespace dustwane;

using fixture::ImmediateChooser;
using fixture::makeFolder;
using fixture::RecordingOpener;
using fixture::RecordingRevealer;
using fixture::RefusingTrash;
using fixture::writeFile;

// HOME and XDG_DATA_HOME in a temporary folder, holding:
//   DerivedData/MyApp-abc (3,500,000 bytes)        xcode
//   Caches/com.example.browser (1,200,000 bytes)    caches
//   Caches/tiny.cache (500,000 bytes)               caches, under 1 MB
//   Downloads/Installer 2.dmg, Installer 10.dmg (2,200,000 each), archive.zip (1,500,000)
struct Home {
    QTemporaryDir dir;
    std::string root, home, trash;

    Home() {
        root = dir.path().toStdString();
        home = root + "/home";
        trash = root + "/xdg/Trash";
        const std::string derived = home + "/Library/Developer/Xcode/DerivedData";
        makeFolder(derived + "/MyApp-abc");
        writeFile(derived + "/MyApp-abc/out.o", 3'500'000);
        makeFolder(home + "/Library/Caches/com.example.browser");
        writeFile(home + "/Library/Caches/com.example.browser/blob", 1'200'000);
        makeFolder(home + "/Library/Caches/tiny.cache");
        writeFile(home + "/Library/Caches/tiny.cache/x", 500'000);
        makeFolder(home + "/Downloads");
        writeFile(home + "/Downloads/Installer 2.dmg", 2'200'000);
        writeFile(home + "/Downloads/Installer 10.dmg", 2'200'000);
        writeFile(home + "/Downloads/archive.zip", 1'500'000);
        makeFolder(home + "/Library/Application Support");
        makeFolder(root + "/xdg");
        fixture::pointHomeAt(home, root + "/xdg");
    }

    std::vector<std::string> trashed() const { return fixture::namesIn(trash + "/files"); }
};

struct Fakes {
    std::shared_ptr<ImmediateChooser> chooser = std::make_shared<ImmediateChooser>();
    std::shared_ptr<RecordingRevealer> revealer = std::make_shared<RecordingRevealer>();
    std::shared_ptr<Trash> trash = std::make_shared<FreedesktopTrash>(fixture::dataHomeTrash());
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();

    // Must be called after Home set the environment.
    ContentServices services(Places places) const {
        ContentServices s;
        s.places = std::move(places);
        s.radazar.files = std::make_shared<PosixFileServices>();
        s.radazar.trash = trash;
        s.radazar.chooser = chooser;
        s.radazar.access = std::make_shared<UnrestrictedAccess>();
        s.deep.areas = {"/nonexistent-deep-area"};
        // Nothing of this computer's system: its places (and the volumes'
        // Trash folders) are moved where nothing is.
        s.deep.mounts = std::vector<mounts::MountEntry>{};
        s.deep.kernelRelease = "6.1.0-20-amd64";
        if (s.places.deep.system) s.places.deep.system = fixture::systemPlacesBelow("/nonexistent-system");
        s.deep.files = std::make_shared<PosixFileServices>();
        s.deep.infoReader = std::make_shared<BoundedPlistReader>();
        s.revealer = revealer;
        s.urlOpener = opener;
        return s;
    }
};

inline bool waitIdle(const ContentView& view, int timeoutMs = 15000) {
    return QTest::qWaitFor([&] { return !view.store()->scanning() && !view.store()->moving(); }, timeoutMs);
}

inline QStringList names(const RadazarItemList& list) {
    QStringList out;
    for (const RadazarItem& it : list) out << displayName(it);
    return out;
}

inline const RadazarItem* find(const ContentView& view, const QString& name) {
    for (const RadazarItem& it : view.store()->items())
        if (displayName(it) == name) return &it;
    return nullptr;
}

}  // namespace uitest
