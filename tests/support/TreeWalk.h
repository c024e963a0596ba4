#pragma once
// A walk for tests, made as the inspections make theirs: a visitor of the
// directory walker that reads the status of files and of entries of unknown
// type, and enters every folder unless told otherwise. Each entry is handed
// on with its status, each failure with its path and errno value.
#include <functional>
#include <string>
#include <string_view>

#include "DirectoryAccess.h"
#include "DirectoryWalker.h"
#include "FileServices.h"

namespace fixture {

struct WalkedEntry {
    const dustwane::DirectoryWalker::Entry& entry;
    dustwane::EntryType type;            // by the status, where it was read
    const dustwane::FileStatus* status;  // null when not read
};

struct TreeWalkOptions {
    int threads = 2;
    bool readAhead = false;           // every folder may be read ahead
    bool statusOfEveryEntry = false;  // folders and links too
    bool followRootLink = false;
};

// `descend` enters the entry when it is a folder.
using TreeWalkVisit = std::function<dustwane::DirectoryWalker::Action(const WalkedEntry&)>;
using TreeWalkFailure = std::function<void(std::string_view path, int error)>;

// False when the root cannot be opened.
inline bool walkTree(const dustwane::DirectoryAccess& access, const std::string& root, const TreeWalkOptions& options,
                     const TreeWalkVisit& visit, const TreeWalkFailure& failed) {
    using dustwane::DirectoryWalker;
    using dustwane::EntryType;

    class Visitor final : public DirectoryWalker::Visitor {
    public:
        Visitor(const DirectoryWalker& walker, const TreeWalkOptions& options, const TreeWalkVisit& visit,
                const TreeWalkFailure& failed)
            : walker_(walker), options_(options), visit_(visit), failed_(failed) {}

        DirectoryWalker::Action visit(const DirectoryWalker::Entry& entry, std::uint32_t*) override {
            EntryType type = entry.type;
            const dustwane::FileStatus* read = nullptr;
            if (options_.statusOfEveryEntry || type == EntryType::regular || type == EntryType::unknown) {
                if (const int error = walker_.status(entry, status_); error != 0) {
                    failed_(entry.path, error);
                    return DirectoryWalker::Action::next;
                }
                read = &status_;
                type = status_.isRegular()     ? EntryType::regular
                       : status_.isDirectory() ? EntryType::directory
                       : status_.isSymlink()   ? EntryType::symlink
                                               : EntryType::other;
            }
            const DirectoryWalker::Action action = visit_(WalkedEntry{entry, type, read});
            if (action == DirectoryWalker::Action::descend && type != EntryType::directory)
                return DirectoryWalker::Action::next;
            return action;
        }
        void unreadable(std::string_view path, int error) override { failed_(path, error); }
        bool mayReadAhead(const DirectoryWalker::Entry&, std::uint32_t*) const override { return options_.readAhead; }

    private:
        const DirectoryWalker& walker_;
        const TreeWalkOptions& options_;
        const TreeWalkVisit& visit_;
        const TreeWalkFailure& failed_;
        dustwane::FileStatus status_;
    };

    int folder = -1;
    if (access.openFolder(root, options.followRootLink, folder) != 0) return false;
    DirectoryWalker walker(access, options.threads);
    Visitor visitor(walker, options, visit, failed);
    walker.walk(folder, root, 0, visitor);
    return true;
}

}  // namespace fixture
