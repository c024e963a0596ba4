#pragma once
// The real steps of a walk, except that one of them fails for entries of one
// name, mount ids may be left untold and entries of chosen names may report
// a status no real disk gives, and a count of the folders opened. Through
// ScriptedStepFiles, any walk of the file services can be made to meet them.
// Safe to call from the walk's two threads.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DirectoryAccess.h"
#include "FileServices.h"

namespace fixture {

class ScriptedDirectoryAccess final : public dustwane::DirectoryAccess {
public:
    // folderStatus: an open folder of that name tells no status; anyStatus:
    // nor does its entry.
    enum class Step { none, openFolder, openSubfolder, readListing, statusAt, openParent, folderStatus, anyStatus };

    Step failing = Step::none;
    // The entry (or folder, for readListing; the last name of the root's
    // path, for openFolder) that fails.
    std::string name;
    int error = EIO;
    std::size_t entriesBeforeFailure = 0;  // of a listing that fails part way
    // Each listing takes this much longer, as on a slow disk.
    std::chrono::microseconds listingDelay{0};
    // What statusAt answers for entries of these names.
    std::map<std::string, dustwane::FileStatus> statuses;
    // No mount ids, as on a kernel before 5.8.
    bool withoutMountIds = false;

    int opened() const {
        const std::lock_guard lock(mutex_);
        return opened_;
    }
    int mostOpen() const {
        const std::lock_guard lock(mutex_);
        return mostOpen_;
    }
    // How many threads read listings.
    std::size_t listingThreads() const {
        const std::lock_guard lock(mutex_);
        return listingThreads_.size();
    }
    // The paths a walk's root was asked for at, in order.
    std::vector<std::string> roots() const {
        const std::lock_guard lock(mutex_);
        return roots_;
    }
    // Names of the subfolders opened, each as often as it was, sorted.
    std::vector<std::string> openedNames() const {
        const std::lock_guard lock(mutex_);
        std::vector<std::string> names = openedNames_;
        std::sort(names.begin(), names.end());
        return names;
    }

    int openFolder(const std::string& path, bool followLink, int& folder) const override {
        {
            const std::lock_guard lock(mutex_);
            roots_.push_back(path);
        }
        if (failing == Step::openFolder && path.ends_with("/" + name)) return error;
        const int result = real().openFolder(path, followLink, folder);
        return count(result, folder, {});
    }
    int openSubfolder(int folder, const char* entry, int& subfolder) const override {
        if (failing == Step::openSubfolder && name == entry) return error;
        const int result = real().openSubfolder(folder, entry, subfolder);
        return count(result, subfolder, entry);
    }
    int openParent(int folder, int& parent) const override {
        if (failing == Step::openParent) return error;
        const int result = real().openParent(folder, parent);
        return count(result, parent, {});
    }
    int readListing(int folder, dustwane::DirectoryListing& listing) const override {
        {
            const std::lock_guard lock(mutex_);
            listingThreads_.insert(std::this_thread::get_id());
        }
        if (listingDelay.count() > 0) std::this_thread::sleep_for(listingDelay);
        if (failing != Step::readListing || !isFailingFolder(folder)) return real().readListing(folder, listing);
        dustwane::DirectoryListing whole;
        real().readListing(folder, whole);
        std::size_t offset = 0;
        for (std::size_t i = 0; i < entriesBeforeFailure && offset < whole.size(); ++i) {
            const auto entry = whole.next(offset);
            listing.append(entry.type, entry.name);
        }
        return error;
    }
    int statusAt(int folder, const char* entry, dustwane::FileStatus& status) const override {
        if ((failing == Step::statusAt || failing == Step::anyStatus) && name == entry) return error;
        if (const auto scripted = statuses.find(entry); scripted != statuses.end()) {
            status = scripted->second;
            return 0;
        }
        return real().statusAt(folder, entry, status);
    }
    int folderStatus(int folder, dustwane::FileStatus& status) const override {
        if (isFailingFolder(folder)) return error;
        return real().folderStatus(folder, status);
    }
    int mountIdAt(int folder, const char* entry, std::uint64_t& id) const override {
        if (withoutMountIds) return ENOSYS;
        return real().mountIdAt(folder, entry, id);
    }
    void closeFolder(int folder) const override {
        {
            const std::lock_guard lock(mutex_);
            names_.erase(folder);
            --open_;
        }
        real().closeFolder(folder);
    }
    bool exists(const std::string& path) const override { return real().exists(path); }

private:
    static const dustwane::DirectoryAccess& real() { return dustwane::posixDirectoryAccess(); }

    bool isFailingFolder(int folder) const {
        if (failing != Step::readListing && failing != Step::folderStatus && failing != Step::anyStatus) return false;
        const std::lock_guard lock(mutex_);
        const auto found = names_.find(folder);
        return found != names_.end() && found->second == name;
    }

    int count(int result, int folder, const std::string& entry) const {
        if (result != 0) return result;
        const std::lock_guard lock(mutex_);
        ++opened_;
        if (!entry.empty()) openedNames_.push_back(entry);
        mostOpen_ = std::max(mostOpen_, ++open_);
        names_[folder] = entry;
        return 0;
    }

    mutable std::mutex mutex_;
    mutable std::map<int, std::string> names_;
    mutable std::vector<std::string> openedNames_;
    mutable std::vector<std::string> roots_;
    mutable std::set<std::thread::id> listingThreads_;  // open folders by descriptor
    mutable int opened_ = 0;
    mutable int open_ = 0;
    mutable int mostOpen_ = 0;
};

// The POSIX file services, walking with scripted steps.
class ScriptedStepFiles final : public dustwane::FileServices {
public:
    ScriptedDirectoryAccess steps;

    std::string homeFolder() const override { return real_.homeFolder(); }
    bool listChildren(const std::string& folder, std::vector<dustwane::ChildEntry>& children,
                      int* error) const override {
        return real_.listChildren(folder, children, error);
    }
    std::optional<dustwane::ItemAttributes> itemAttributes(const std::string& path) const override {
        return real_.itemAttributes(path);
    }
    std::optional<dustwane::FileStatus> statusNoFollow(const std::string& path) const override {
        return real_.statusNoFollow(path);
    }
    const dustwane::DirectoryAccess& directories() const override { return steps; }

private:
    dustwane::PosixFileServices real_;
};

}  // namespace fixture
