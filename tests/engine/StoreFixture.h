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
#include "FixtureSupport.h"
#include "FolderChooser.h"
#include "FreedesktopTrash.h"
#include "RadazarStore.h"
#include "ScopedAccess.h"
#include "ScriptedDirectoryAccess.h"
#include "Trash.h"

namespace storetest {

using namespace dustwane;

using fixture::makeFolder;
using fixture::writeFile;

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A fresh HOME and XDG_DATA_HOME per test, holding:
//   Library/Caches/app.cache/  (a folder with one file of 3000 bytes)
//   Downloads/big.zip          (2000 bytes)
//   Downloads/small.dmg        (1000 bytes)
//   Downloads/notes.txt        (not a candidate)
// and no DerivedData, so the first notice is its "Could not inspect".
struct Home {
    QTemporaryDir dir;
    std::string root, home, caches, downloads, support, trash;

    Home() {
        root = dir.path().toStdString();
        home = root + "/home";
        caches = home + "/Library/Caches";
        downloads = home + "/Downloads";
        support = home + "/Library/Application Support";
        trash = root + "/xdg/Trash";
        for (const std::string& folder : {home, home + "/Library", caches, downloads, support}) makeFolder(folder);
        makeFolder(caches + "/app.cache");
        writeFile(caches + "/app.cache/blob", 3000);
        writeFile(downloads + "/big.zip", 2000);
        writeFile(downloads + "/small.dmg", 1000);
        writeFile(downloads + "/notes.txt", 500);
        fixture::pointHomeAt(home, root + "/xdg");
    }

    std::string derivedData() const { return home + "/Library/Developer/Xcode/DerivedData"; }
    std::vector<std::string> trashed() const { return fixture::namesIn(trash + "/files"); }
};

// POSIX file services whose folder listing can be held at a gate, so a test
// can act while a scan is under way; their walks go through `steps`.
class GatedFiles final : public FileServices {
public:
    fixture::ScriptedDirectoryAccess steps;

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

    std::string homeFolder() const override { return posix_.homeFolder(); }
    bool listChildren(const std::string& folder, std::vector<ChildEntry>& children, int* error) const override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
        ++listings_;
        lock.unlock();
        if (beforeList) beforeList();
        return posix_.listChildren(folder, children, error);
    }
    int listings() const {
        std::lock_guard lock(mutex_);
        return listings_;
    }
    std::function<void()> beforeList;  // runs on the worker
    std::optional<ItemAttributes> itemAttributes(const std::string& path) const override {
        return posix_.itemAttributes(path);
    }
    std::optional<FileStatus> statusNoFollow(const std::string& path) const override {
        return posix_.statusNoFollow(path);
    }
    const DirectoryAccess& directories() const override { return steps; }

private:
    PosixFileServices posix_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool open_ = true;
    mutable int listings_ = 0;
};

class ImmediateChooser final : public FolderChooser {
public:
    std::optional<std::string> answer;
    std::vector<std::string> labels;
    std::vector<std::string> startFolders;
    std::optional<std::string> chooseFolder(const std::string& acceptLabel, const std::string& startFolder) override {
        labels.push_back(acceptLabel);
        startFolders.push_back(startFolder);
        return answer;
    }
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

// The real home Trash, except that it refuses the items named here.
class RefusingTrash final : public Trash {
public:
    explicit RefusingTrash(std::set<std::string> refused) : refused_(std::move(refused)) {}
    std::function<void(const TrashRequest&)> beforeMove;  // runs on the worker
    TrashOutcome moveToTrash(const TrashRequest& request) override {
        if (beforeMove) beforeMove(request);
        const std::string name = request.path.substr(request.path.rfind('/') + 1);
        if (refused_.count(name)) return TrashOutcome{TrashOutcome::Kind::failed, "Permission denied", {}};
        return real_.moveToTrash(request);
    }
    PutBackOutcome putBack(const TrashedItem& item) override { return real_.putBack(item); }

private:
    std::set<std::string> refused_;
    FreedesktopTrash real_;
};

// Records the published changes in the order they are announced.
class Recorder : public QObject {
public:
    QStringList events;
    explicit Recorder(RadazarStore& store) {
        auto note = [this](const char* name) { return [this, name] { events << QString::fromLatin1(name); }; };
        connect(&store, &RadazarStore::objectWillChange, this, note("will"));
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
    // The announced property changes, each checked to follow its will-change.
    QStringList changes() const {
        QStringList out;
        for (int i = 0; i < events.size(); ++i) {
            if (events[i] == "will") continue;
            if (i == 0 || events[i - 1] != "will")
                out << "unannounced:" + events[i];
            else
                out << events[i];
        }
        return out;
    }
};

struct Services {
    std::shared_ptr<GatedFiles> files = std::make_shared<GatedFiles>();
    std::shared_ptr<ImmediateChooser> chooser = std::make_shared<ImmediateChooser>();
    std::shared_ptr<RecordingAccess> access = std::make_shared<RecordingAccess>();
    std::shared_ptr<Trash> trash = std::make_shared<FreedesktopTrash>();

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
