#pragma once
// A home folder with a few standard-location candidates, fakes for the
// platform seams the store uses, and a recorder of published changes.
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "FileServices.h"
#include "ForwardingFiles.h"
#include "FixtureSupport.h"
#include "ImmediateChooser.h"
#include "Profiles.h"
#include "FreedesktopTrash.h"
#include "RefusingTrash.h"
#include "RadazarStore.h"
#include "ScopedAccess.h"
#include "ScriptedDirectoryAccess.h"
#include "Trash.h"

namespace storetest {

using namespace dustwane;

using fixture::ImmediateChooser;
using fixture::makeFolder;
using fixture::RefusingTrash;
using fixture::writeFile;

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A fresh HOME and XDG_DATA_HOME per test, laid out for the profile:
//   an application cache app.cache/ (a folder with one file of 30000 bytes):
//     ~/Library/Caches on the Mac, ~/.cache on Linux
//   Downloads/big.zip          (20000 bytes)
//   Downloads/small.dmg        (10000 bytes)
//   Downloads/notes.txt        (not a candidate)
// and one folder the profile inspects missing, so the first notice is its
// "Could not inspect": DerivedData on the Mac, the config folder on Linux
// (an absent developer cache of Linux says nothing).
struct Home {
    QTemporaryDir dir;
    fixture::Profile profile;
    std::string root, home, caches, downloads, trash;
    // The folders the standard inspection lists or finds its candidates in.
    std::set<std::string> inspectedFolders;
    std::string missing;

    explicit Home(fixture::Profile profile = fixture::currentProfile()) : profile(profile) {
        root = dir.path().toStdString();
        home = root + "/home";
        downloads = home + "/Downloads";
        std::string dataHome;
        if (profile == fixture::Profile::macos) {
            caches = home + "/Library/Caches";
            const std::string support = home + "/Library/Application Support";
            missing = home + "/Library/Developer/Xcode/DerivedData";
            dataHome = root + "/xdg";
            inspectedFolders = {missing, caches, downloads, support};
            makeFolder(support);
        } else {
            caches = home + "/.cache";
            dataHome = home + "/.local/share";
            missing = home + "/.config";
            inspectedFolders = {caches, downloads, dataHome, missing};
            makeFolder(dataHome);
        }
        trash = dataHome + "/Trash";
        for (const std::string& folder : {home, caches, downloads}) makeFolder(folder);
        makeFolder(caches + "/app.cache");
        // Apart by whole blocks too: Linux sizes are what the disk holds.
        writeFile(caches + "/app.cache/blob", 30000);
        writeFile(downloads + "/big.zip", 20000);
        writeFile(downloads + "/small.dmg", 10000);
        writeFile(downloads + "/notes.txt", 500);
        fixture::pointHomeAt(home, dataHome);
    }

    dustwane::Places places() const { return fixture::placesOf(profile); }
    // The Linux profile searches the home for build products after the
    // places, and shows the places' candidates while it does.
    bool searchesProducts() const { return profile == fixture::Profile::linuxDesktop; }
    std::vector<std::string> trashed() const { return fixture::namesIn(trash + "/files"); }
};

// What a standard scan of `home` publishes after it started ("scanning",
// "selected") until it ends.
inline QStringList scanResultChanges(const Home& home) {
    QStringList changes;
    if (home.searchesProducts())
        changes << "items"
                << "notices"
                << "searchingProducts";
    changes << "items"
            << "notices";
    if (home.searchesProducts()) changes << "searchingProducts";
    return changes << "scanning";
}

// POSIX file services whose folder listing can be held at a gate, so a test
// can act while a scan is under way; their walks go through `steps`.
class GatedFiles final : public fixture::ForwardingFiles {
public:
    fixture::ScriptedDirectoryAccess steps;

    GatedFiles() {
        walkSteps = &steps;
        onListChildren = [this](const std::string& folder, std::vector<ChildEntry>& children, int* error) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return open_; });
            ++listings_;
            lock.unlock();
            if (beforeList) beforeList();
            return real.listChildren(folder, children, error);
        };
    }

    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    int listings() const {
        std::lock_guard lock(mutex_);
        return listings_;
    }
    std::function<void()> beforeList;  // runs on the worker

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool open_ = true;
    mutable int listings_ = 0;
};

class RecordingAccess final : public ScopedAccess {
public:
    bool grant = true;
    std::vector<std::string> calls;  // "start <path>" / "stop <path>"
    bool startAccessing(const std::string& folder) override {
        calls.push_back("start " + folder);
        return grant;
    }
    void stopAccessing(const std::string& folder) override { calls.push_back("stop " + folder); }
};

// Records the published changes in the order they are announced.
class Recorder : public QObject {
public:
    QStringList events;
    explicit Recorder(RadazarStore& store) {
        auto note = [this](const char* name) { return [this, name] { events << QString::fromLatin1(name); }; };
        connect(&store, &RadazarStore::itemsChanged, this, note("items"));
        connect(&store, &RadazarStore::selectedChanged, this, note("selected"));
        connect(&store, &RadazarStore::noticesChanged, this, note("notices"));
        connect(&store, &RadazarStore::scanningChanged, this, note("scanning"));
        connect(&store, &RadazarStore::searchingProductsChanged, this, note("searchingProducts"));
        connect(&store, &RadazarStore::movingChanged, this, note("moving"));
        connect(&store, &RadazarStore::lastResultChanged, this, note("lastResult"));
        connect(&store, &RadazarStore::filterChanged, this, note("filter"));
        connect(&store, &RadazarStore::lastReceiptChanged, this, note("lastReceipt"));
        connect(&store, &RadazarStore::putBackStatusesChanged, this, note("putBackStatuses"));
    }
    QStringList changes() const { return events; }
};

struct Services {
    std::shared_ptr<GatedFiles> files = std::make_shared<GatedFiles>();
    std::shared_ptr<ImmediateChooser> chooser = std::make_shared<ImmediateChooser>();
    std::shared_ptr<RecordingAccess> access = std::make_shared<RecordingAccess>();
    std::shared_ptr<Trash> trash = std::make_shared<FreedesktopTrash>(fixture::dataHomeTrash());

    RadazarServices forStore() const { return RadazarServices{files, trash, chooser, access}; }
};

inline bool idle(const RadazarStore& store) { return !store.scanning() && !store.moving(); }

inline const RadazarItem* itemNamed(const RadazarStore& store, const std::string& name) {
    const std::string tail = "/" + name;
    for (const RadazarItem& item : store.items())
        if (item.url.size() >= tail.size() && item.url.compare(item.url.size() - tail.size(), tail.size(), tail) == 0)
            return &item;
    return nullptr;
}

}  // namespace storetest
