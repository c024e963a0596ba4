#pragma once
// File services whose walks from one folder wait at a gate: the search for
// build products starts at the home folder, so a test can look at what is
// shown while the search is held, and then let it go on.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DirectoryAccess.h"
#include "FileServices.h"

namespace fixture {

// The real steps of a walk, except that a walk from `root` (the search for
// build products starts at the home folder) waits until the gate opens.
class GatedRoot final : public dustwane::DirectoryAccess {
public:
    explicit GatedRoot(std::string root) : root_(std::move(root)) {}
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    int openFolder(const std::string& path, bool followLink, int& folder) const override {
        if (path == root_) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return open_; });
        }
        return real().openFolder(path, followLink, folder);
    }
    int openSubfolder(int folder, const char* name, int& subfolder) const override {
        return real().openSubfolder(folder, name, subfolder);
    }
    int openParent(int folder, int& parent) const override { return real().openParent(folder, parent); }
    int readListing(int folder, dustwane::DirectoryListing& listing) const override {
        return real().readListing(folder, listing);
    }
    int statusAt(int folder, const char* name, dustwane::FileStatus& status) const override {
        return real().statusAt(folder, name, status);
    }
    int folderStatus(int folder, dustwane::FileStatus& status) const override {
        return real().folderStatus(folder, status);
    }
    int mountIdAt(int folder, const char* name, std::uint64_t& id) const override {
        return real().mountIdAt(folder, name, id);
    }
    void closeFolder(int folder) const override { real().closeFolder(folder); }
    bool exists(const std::string& path) const override { return real().exists(path); }

private:
    static const dustwane::DirectoryAccess& real() { return dustwane::posixDirectoryAccess(); }
    std::string root_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool open_ = false;
};

class SearchHeldFiles final : public dustwane::FileServices {
public:
    explicit SearchHeldFiles(const std::string& home) : gate(home) {}
    GatedRoot gate;
    std::string homeFolder() const override { return posix_.homeFolder(); }
    bool listChildren(const std::string& folder, std::vector<dustwane::ChildEntry>& children,
                      int* error) const override {
        return posix_.listChildren(folder, children, error);
    }
    std::optional<dustwane::ItemAttributes> itemAttributes(const std::string& path) const override {
        return posix_.itemAttributes(path);
    }
    std::optional<dustwane::FileStatus> statusNoFollow(const std::string& path) const override {
        return posix_.statusNoFollow(path);
    }
    const dustwane::DirectoryAccess& directories() const override { return gate; }

private:
    dustwane::PosixFileServices posix_;
};
}  // namespace fixture
