/*
 * Wraps a FreedesktopTrash over the fixture home's data Trash. moveToTrash first runs the optional
 * beforeMove hook, then refuses any item whose last path name is in the refused set, answering
 * failed with "Permission denied" and never touching the disk. Every other move, and every
 * putBack, goes to the wrapped Trash.
 */
#pragma once
// The fixture home's Trash, except that it refuses the items named here.
#include <functional>
#include <set>
#include <string>

#include "FixtureSupport.h"
#include "FreedesktopTrash.h"
#include "Trash.h"

namespace fixture {

class RefusingTrash final : public dustwane::Trash {
public:
    explicit RefusingTrash(std::set<std::string> refused) : refused_(std::move(refused)) {}
    std::function<void(const dustwane::TrashRequest&)> beforeMove;  // runs on the worker

    dustwane::TrashOutcome moveToTrash(const dustwane::TrashRequest& request) override {
        if (beforeMove) beforeMove(request);
        // The match is by name alone, so items of one name are refused in any folder. For
        // "/h/a/b.txt" the name is "b.txt"; a path with no slash gives npos, and npos + 1 wraps to
        // 0, so the whole path is taken as the name.
        const std::string name = request.path.substr(request.path.rfind('/') + 1);
        if (refused_.count(name))
            return dustwane::TrashOutcome{dustwane::TrashOutcome::Kind::failed, "Permission denied", {}};
        return real_.moveToTrash(request);
    }
    dustwane::PutBackOutcome putBack(const dustwane::TrashedItem& item) override { return real_.putBack(item); }

private:
    std::set<std::string> refused_;
    dustwane::FreedesktopTrash real_{fixture::dataHomeTrash()};
};

}  // namespace fixture
