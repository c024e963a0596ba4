#pragma once
// The verified move to Trash: the pre-check that proves every approved item is
// still the one inspected, and the moves themselves, one proven item at a time.
// Plain C++ over the platform services; the store runs it and publishes.
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FileServices.h"
#include "Places.h"
#include "RadazarModel.h"
#include "Trash.h"

namespace dustwane {

// The folders whose direct children may be moved: those a standard scan of
// `places` inspects, below the home folder's real path (resolved afresh the
// way the scan resolves it), or the chosen folder alone.
std::set<std::string> allowedParentsFor(const std::optional<std::string>& extraFolder, const Places& places,
                                        const FileServices& files);

// True while the item lies directly in an allowed folder, is reached without
// symbolic links, and its identity equals the one taken by the scan.
bool isStillInspected(const RadazarItem& item, const std::set<std::string>& allowedParents, const FileServices& files);

// True when every approved item is still the inspected one; stops at the
// first that is not.
bool preCheckPasses(const std::vector<RadazarItem>& approved, const std::set<std::string>& allowedParents,
                    const FileServices& files);

struct TrashMoveResults {
    std::vector<ItemName> movedNames;
    std::vector<TrashedItem> movedItems;  // one per moved name
    std::vector<ItemName> notConfirmedNames;
    std::vector<CleanupFailure> failures;
    // The folders holding the items the Trash refused, each once, in order.
    std::vector<std::string> refusedFolders;
    std::int64_t movedBytes = 0;
};

// Checks each approved item again and moves it, in order. Runs on a worker;
// touches no store.
TrashMoveResults performTrashMoves(const std::vector<RadazarItem>& approved,
                                   const std::set<std::string>& allowedParents, const FileServices& files,
                                   Trash& trash);

CleanupReceipt makeCleanupReceipt(std::int64_t requestedCount, const TrashMoveResults& results,
                                  std::chrono::system_clock::time_point time);

}  // namespace dustwane
