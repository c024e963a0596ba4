/*
 * Moves approved items to the Trash only while they still match what inspection saw. Allowed
 * parents come from the chosen folder or the inspected places. Each item is checked for parent
 * membership, path safety and unchanged identity, both in the precheck and again just before its
 * move. The results are gathered into moved and unconfirmed names, failures and refused folders,
 * and then copied into a timed receipt.
 */
#include "Cleanup.h"

#include <algorithm>

#include "Paths.h"
#include "RadazarEngine.h"

namespace dustwane {
namespace {

// The allowed folders as they are now, so the Trash can refuse a folder
// swapped in under the same path while the moves run.
std::vector<FileStatus> currentIdentities(const std::set<std::string>& folders, const FileServices& files) {
    // Folders that fail the safety check or are not directories are skipped, so the list can be
    // shorter than the set.
    std::vector<FileStatus> identities;
    for (const std::string& folder : folders) {
        if (!isSafePath(folder, files)) continue;
        if (const auto status = files.statusNoFollow(folder); status && status->isDirectory())
            identities.push_back(*status);
    }
    return identities;
}

}  // namespace

std::set<std::string> allowedParentsFor(const std::optional<std::string>& extraFolder, const Places& places,
                                        const FileServices& files) {
    const PlaceFolders folders = resolvePlaceFolders(places, files);
    // With a chosen folder, it becomes the only allowed parent.
    if (extraFolder) return {paths::standardize(chosenFolderPath(*extraFolder, folders))};
    return inspectedParents(places, folders, files);
}

// The cheap set lookup runs first, then the safety check, then the identity comparison against the
// identity recorded at inspection.
bool isStillInspected(const RadazarItem& item, const std::set<std::string>& allowedParents, const FileServices& files) {
    const std::string parent = paths::parent(paths::standardize(item.url));
    if (allowedParents.count(parent) == 0) return false;
    if (!isSafePath(item.url, files)) return false;
    const std::optional<InspectedIdentity> now = inspectIdentity(item.url, files);
    return now && *now == item.identity;
}

// One changed item fails the whole precheck.
bool preCheckPasses(const std::vector<RadazarItem>& approved, const std::set<std::string>& allowedParents,
                    const FileServices& files) {
    for (const RadazarItem& item : approved) {
        if (!isStillInspected(item, allowedParents, files)) return false;
    }
    return true;
}

TrashMoveResults performTrashMoves(const std::vector<RadazarItem>& approved,
                                   const std::set<std::string>& allowedParents, const FileServices& files,
                                   Trash& trash) {
    TrashMoveResults results;
    // Parent identities are taken once, before any move, so the Trash can notice a folder replaced
    // mid-run.
    const std::vector<FileStatus> parentIdentities = currentIdentities(allowedParents, files);
    SizeTotal movedBytes;
    for (const RadazarItem& item : approved) {
        const ItemName& name = item.name;
        // The outcome defaults to changed, so an item failing the recheck is reported as changed
        // without a move being attempted.
        TrashOutcome outcome{TrashOutcome::Kind::changed, {}, {}};
        if (isStillInspected(item, allowedParents, files))
            outcome = trash.moveToTrash(
                TrashRequest{item.url, expectedStatusOf(item.identity), allowedParents, parentIdentities});
        switch (outcome.kind) {
            case TrashOutcome::Kind::moved:
                results.movedNames.push_back(name);
                results.movedItems.push_back(outcome.trashed.value_or(TrashedItem{}));
                // Bytes are added through SizeTotal with each item's shared files, and movedBytes
                // is refreshed after every move.
                movedBytes.add(item.bytes, item.sharedFiles);
                results.movedBytes = movedBytes.bytes();
                break;
            case TrashOutcome::Kind::changed:
                results.notConfirmedNames.push_back(name);
                results.failures.push_back(CleanupFailure{.name = name, .changed = true});
                break;
            case TrashOutcome::Kind::failed:
                results.notConfirmedNames.push_back(name);
                results.failures.push_back(
                    CleanupFailure{.name = name, .refusal = outcome.refusal, .description = outcome.description});
                // Each failing item's parent is recorded once, in the order of first failure.
                if (const std::string folder = paths::parent(item.id);
                    std::find(results.refusedFolders.begin(), results.refusedFolders.end(), folder) ==
                    results.refusedFolders.end())
                    results.refusedFolders.push_back(folder);
                break;
        }
    }
    return results;
}

CleanupReceipt makeCleanupReceipt(std::int64_t requestedCount, const TrashMoveResults& results,
                                  std::chrono::system_clock::time_point time) {
    CleanupReceipt receipt;
    receipt.time = time;
    receipt.requestedCount = requestedCount;
    receipt.movedNames = results.movedNames;
    receipt.notConfirmedNames = results.notConfirmedNames;
    receipt.movedItems = results.movedItems;
    receipt.estimatedMovedBytes = results.movedBytes;
    receipt.refusedFolders = results.refusedFolders;
    receipt.failures = results.failures;
    return receipt;
}

}  // namespace dustwane
