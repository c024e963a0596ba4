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
#include "Profiles.h"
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

// HOME and XDG_DATA_HOME in a temporary folder, laid out for the profile:
//   a developer's build data (3,500,000 bytes)     xcode
//     DerivedData/MyApp-abc on the Mac, the sccache cache on Linux
//   com.example.browser (1,200,000 bytes)          caches
//   tiny.cache (500,000 bytes)                     caches, under 1 MB
//     in ~/Library/Caches on the Mac, ~/.cache on Linux
//   Downloads/Installer 2.dmg, Installer 10.dmg (2,200,000 each), archive.zip (1,500,000)
struct Home {
    QTemporaryDir dir;
    fixture::Profile profile;
    std::string root, home, trash;
    // The name the developer's build data is listed under.
    QString developerItem;

    explicit Home(fixture::Profile profile = fixture::Profile::macos) : profile(profile) {
        root = dir.path().toStdString();
        home = root + "/home";
        const bool mac = profile == fixture::Profile::macos;
        const std::string dataHome = mac ? root + "/xdg" : home + "/.local/share";
        const std::string caches = home + (mac ? "/Library/Caches" : "/.cache");
        trash = dataHome + "/Trash";
        developerItem = mac ? QStringLiteral("MyApp-abc") : QStringLiteral("sccache");
        const std::string developer =
            mac ? home + "/Library/Developer/Xcode/DerivedData/MyApp-abc" : caches + "/sccache";
        makeFolder(developer);
        writeFile(developer + "/out.o", 3'500'000);
        makeFolder(caches + "/com.example.browser");
        writeFile(caches + "/com.example.browser/blob", 1'200'000);
        makeFolder(caches + "/tiny.cache");
        writeFile(caches + "/tiny.cache/x", 500'000);
        makeFolder(home + "/Downloads");
        writeFile(home + "/Downloads/Installer 2.dmg", 2'200'000);
        writeFile(home + "/Downloads/Installer 10.dmg", 2'200'000);
        writeFile(home + "/Downloads/archive.zip", 1'500'000);
        makeFolder(mac ? home + "/Library/Application Support" : home + "/.config");
        makeFolder(dataHome);
        fixture::pointHomeAt(home, dataHome);
    }

    dustwane::Places places() const { return fixture::placesOf(profile); }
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
