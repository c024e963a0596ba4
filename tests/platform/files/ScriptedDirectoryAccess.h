/*
 * Runs the real POSIX directory steps but lets a test make one chosen step return a chosen errno,
 * and counts how many folders were opened in all and how many were open at the same time. Every
 * successful open goes through count, which records the descriptor under the entry name it was
 * opened by. closeFolder forgets that name and lowers the open count, so readListing can tell from
 * a descriptor alone which folder it is listing. ScriptedStepFiles returns this object from
 * directories() and forwards every other service to a real PosixFileServices. Set the public
 * fields before the walk starts, because every step reads them on each call.
 */
#pragma once
// The real steps of a walk, except that one of them fails for entries of one
// name, and a count of the folders opened. Through ScriptedStepFiles, any walk
// of the file services can be made to meet the failure.
#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "DirectoryAccess.h"
#include "FileServices.h"

namespace fixture {

class ScriptedDirectoryAccess final : public dustwane::DirectoryAccess {
public:
    // With none every call goes to the real steps. openParent fails on every call whatever the
    // name, while the other three fail only for the scripted name.
    enum class Step { none, openSubfolder, readListing, statusAt, openParent };

    Step failing = Step::none;
    std::string name;             // the entry (or folder, for readListing) that fails
    int error = EIO;
    std::size_t entriesBeforeFailure = 0;  // of a listing that fails part way

    // opened counts every successful open over the object's life; mostOpen is the highest number
    // of folders that were open at the same time.
    int opened() const { return opened_; }
    int mostOpen() const { return mostOpen_; }

    int openFolder(const std::string& path, bool followLink, int& folder) const override {
        const int result = real().openFolder(path, followLink, folder);
        // The root is recorded with an empty name, so a readListing failure scripted with an empty
        // name would hit the root.
        return count(result, folder, {});
    }
    int openSubfolder(int folder, const char* entry, int& subfolder) const override {
        // Fails before anything is opened, so a failed open is never counted and leaves no
        // descriptor behind.
        if (failing == Step::openSubfolder && name == entry) return error;
        const int result = real().openSubfolder(folder, entry, subfolder);
        return count(result, subfolder, entry);
    }
    int openParent(int folder, int& parent) const override {
        if (failing == Step::openParent) return error;
        const int result = real().openParent(folder, parent);
        // A folder reopened through ".." is recorded with an empty name, so a named readListing
        // failure does not fire again when the walk comes back to it.
        return count(result, parent, {});
    }
    int readListing(int folder, dustwane::DirectoryListing& listing) const override {
        const auto found = names_.find(folder);
        // Only a listing of a folder that was opened under the scripted name fails; every other
        // folder is listed for real.
        if (failing != Step::readListing || found == names_.end() || found->second != name)
            return real().readListing(folder, listing);
        dustwane::DirectoryListing whole;
        real().readListing(folder, whole);
        // Copies the first entriesBeforeFailure entries of the real listing, in the system's
        // order, and then reports the error. With 1 and a folder holding f and g, the caller gets
        // whichever of the two comes first and EIO.
        std::size_t offset = 0;
        for (std::size_t i = 0; i < entriesBeforeFailure && offset < whole.size(); ++i) {
            const auto entry = whole.next(offset);
            listing.append(entry.type, entry.name);
        }
        return error;
    }
    int statusAt(int folder, const char* entry, dustwane::FileStatus& status) const override {
        if (failing == Step::statusAt && name == entry) return error;
        return real().statusAt(folder, entry, status);
    }
    int folderStatus(int folder, dustwane::FileStatus& status) const override {
        return real().folderStatus(folder, status);
    }
    void closeFolder(int folder) const override {
        // Erasing the name keeps a reused descriptor number from inheriting the name of a folder
        // that is already closed.
        names_.erase(folder);
        --open_;
        real().closeFolder(folder);
    }
    bool exists(const std::string& path) const override { return real().exists(path); }

private:
    static const dustwane::DirectoryAccess& real() { return dustwane::posixDirectoryAccess(); }

    int count(int result, int folder, const std::string& entry) const {
        if (result != 0) return result;
        ++opened_;
        // Opening three folders and closing one leaves open_ at 2 and mostOpen_ at 3.
        mostOpen_ = std::max(mostOpen_, ++open_);
        names_[folder] = entry;
        return 0;
    }

    // These are mutable because every override is const, and still each call has to update the
    // counts.
    mutable std::map<int, std::string> names_;  // open folders by descriptor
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
