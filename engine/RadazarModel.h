#pragma once
// Value records of the standard inspection: categories, risks, the identity
// snapshot that proves an item is unchanged, candidates, scan reports and
// cleanup receipts. Plain values, compared field by field.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BackgroundWork.h"  // JobFailure
#include "Places.h"          // RadazarCategory
#include "SizeAssessment.h"
#include "Trash.h"

namespace dustwane {

inline constexpr std::array<RadazarCategory, 4> allRadazarCategories{
    RadazarCategory::xcode, RadazarCategory::caches, RadazarCategory::downloads, RadazarCategory::remnants};

std::string_view rawValue(RadazarCategory category);

enum class Risk { rebuildable, review };

std::string_view rawValue(Risk risk);

struct InspectedIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t kind = 0;  // st_mode & S_IFMT
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t byteLength = 0;

    // The same six fields sameIdentity compares (IdentityCheck::unchanged).
    bool operator==(const InspectedIdentity&) const = default;
};

// The one crossing between a status record and an identity: the scan takes
// an item's identity from its status, and the Trash is handed it back as
// the status it expects to find.
InspectedIdentity identityOf(const FileStatus& status);
FileStatus expectedStatusOf(const InspectedIdentity& identity);

// What a candidate is called, shown and written in the ledger, as data (raw
// bytes): the screens make "node_modules of ~/code/shop" of a build product.
struct ItemName {
    // A plain name stands for itself.
    ItemName(std::string name = {}, std::string project = {}) : name(std::move(name)), project(std::move(project)) {}
    ItemName(const char* name) : name(name) {}

    // The last path component, or what the place calls it (a Flatpak cache
    // by its app id); for a build product, the folder below its project
    // ("node_modules", ".angular/cache").
    std::string name;
    // A build product's project, spelled from the home folder
    // ("~/code/shop"); empty for every other candidate.
    std::string project;

    bool operator==(const ItemName&) const = default;
};

struct RadazarItem {
    std::string id;   // standardized absolute path; the selection key
    std::string url;  // the path as listed
    ItemName name;
    RadazarCategory category = RadazarCategory::remnants;
    std::int64_t bytes = 0;           // by the profile's size rule
    std::int64_t apparentBytes = -1;  // the files' lengths where that rule tells them apart
    std::vector<SharedFile> sharedFiles;
    InspectedIdentity identity;
    bool sizeComplete = true;
    Explanation explanation;
    Risk risk = Risk::review;

    bool operator==(const RadazarItem&) const = default;
};

// Something an inspection could not do or left out, with what its sentence
// needs.
struct Notice {
    enum class Kind {
        folderUnreadable,     // `path` could not be listed
        folderMissing,        // `path` does not exist
        skippedUnsafe,        // `path` is unsafe or could not be read
        incompleteSize,       // the candidate named `path` (a build product: of the project `detail`) was sized in part
        outsideHome,          // the `base` folder named in `detail`, `path`, lies outside the home
        homeItself,           // … is the home folder itself
        notYours,             // … belongs to another user
        tooBroad,             // the chosen folder is too broad to review
        productSearchDepth,   // build products were looked for `count` folders deep at most
        productSearchBudget,  // … in `count` entries at most
        productFoldersUnreadable,  // … and `count` folders could not be read
        scanFailed,                // the inspection ended early: `failure`
    };
    Kind kind = Kind::skippedUnsafe;
    std::string path{};    // raw bytes
    std::string detail{};  // where the environment named the folder ("XDG_CACHE_HOME")
    std::int64_t count = 0;
    PlaceBase base = PlaceBase::home;
    background::JobFailure failure{};

    bool operator==(const Notice&) const = default;
};

inline constexpr Notice::Kind allNoticeKinds[] = {
    Notice::Kind::folderUnreadable,
    Notice::Kind::folderMissing,
    Notice::Kind::skippedUnsafe,
    Notice::Kind::incompleteSize,
    Notice::Kind::outsideHome,
    Notice::Kind::homeItself,
    Notice::Kind::notYours,
    Notice::Kind::tooBroad,
    Notice::Kind::productSearchDepth,
    Notice::Kind::productSearchBudget,
    Notice::Kind::productFoldersUnreadable,
    Notice::Kind::scanFailed,
};

struct ScanReport {
    std::vector<RadazarItem> items;
    std::vector<Notice> notices;
    // The standardized folders the listed build products lie in: the
    // cleanup may move items out of these as well.
    std::set<std::string> productParents;
};

// An approved item the cleanup did not move, and why.
struct CleanupFailure {
    ItemName name{};
    // Not the inspected item any more, or no longer reached safely; otherwise
    // the Trash refused it.
    bool changed = false;
    TrashRefusal refusal = TrashRefusal::systemError;
    std::string description{};  // for a `systemError`: the system's words

    bool operator==(const CleanupFailure&) const = default;
};

struct CleanupReceipt {
    std::chrono::system_clock::time_point time;
    std::int64_t requestedCount = 0;
    std::vector<ItemName> movedNames;
    std::vector<ItemName> notConfirmedNames;
    std::int64_t estimatedMovedBytes = 0;
    // Each item not moved, in the order of notConfirmedNames.
    std::vector<CleanupFailure> failures;
    // What the Trash recorded of each moved item, in the order of movedNames,
    // so that the ledger can put it back.
    std::vector<TrashedItem> movedItems;
    // The folders holding the items the Trash refused, each once.
    std::vector<std::string> refusedFolders;

    // True when every approved item was moved.
    bool allMoved() const;
};

}  // namespace dustwane

template <>
struct std::hash<dustwane::InspectedIdentity> {
    std::size_t operator()(const dustwane::InspectedIdentity& identity) const noexcept;
};

template <>
struct std::hash<dustwane::RadazarItem> {
    std::size_t operator()(const dustwane::RadazarItem& item) const noexcept;
};
