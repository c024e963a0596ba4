/*
 * Gives the categories and risks their stored names, converts between status records and identity
 * snapshots, decides whether a cleanup moved everything, and hashes identities and items field by
 * field with one mixing step.
 */
#include "RadazarModel.h"

#include <functional>

namespace dustwane {

namespace {

// Folds one hash into the seed; because of the shifts, the result depends on the order in which
// values are combined.
void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T>
void combineValue(std::size_t& seed, const T& value) {
    combine(seed, std::hash<T>{}(value));
}

}  // namespace

std::string_view rawValue(RadazarCategory category) {
    switch (category) {
        case RadazarCategory::xcode:
            return "The Development Wing";
        case RadazarCategory::caches:
            return "Temporary Cupboards";
        case RadazarCategory::downloads:
            return "The Forgotten Cupboard";
        case RadazarCategory::remnants:
            return "Former Residents";
    }
    // An enum value outside the cases gives an empty view.
    return {};
}

std::string_view rawValue(Risk risk) {
    switch (risk) {
        case Risk::rebuildable:
            return "Rebuildable";
        case Risk::review:
            return "Review carefully";
    }
    return {};
}

InspectedIdentity identityOf(const FileStatus& status) {
    return InspectedIdentity{
        status.device, status.inode, status.fileType(), status.modifiedSeconds, status.modifiedNanoseconds,
        status.size};
}

// Fills only the identity's six fields, with the type bits placed in mode; the rest of the status
// keeps its defaults.
FileStatus expectedStatusOf(const InspectedIdentity& identity) {
    FileStatus status;
    status.device = identity.device;
    status.inode = identity.inode;
    status.mode = identity.kind;
    status.modifiedSeconds = identity.modifiedSeconds;
    status.modifiedNanoseconds = identity.modifiedNanoseconds;
    status.size = identity.byteLength;
    return status;
}

bool CleanupReceipt::allMoved() const {
    // Needs both conditions: for example, 3 requested, 3 moved and 0 failures.
    return static_cast<std::int64_t>(movedNames.size()) == requestedCount && failures.empty();
}

}  // namespace dustwane

std::size_t std::hash<dustwane::InspectedIdentity>::operator()(
    const dustwane::InspectedIdentity& identity) const noexcept {
    std::size_t seed = 0;
    dustwane::combineValue(seed, identity.device);
    dustwane::combineValue(seed, identity.inode);
    dustwane::combineValue(seed, identity.kind);
    dustwane::combineValue(seed, identity.modifiedSeconds);
    dustwane::combineValue(seed, identity.modifiedNanoseconds);
    dustwane::combineValue(seed, identity.byteLength);
    return seed;
}

// Hashes a subset of what == compares (sharedFiles is left out), so equal items always hash equal;
// category and risk enter through their raw names.
std::size_t std::hash<dustwane::RadazarItem>::operator()(const dustwane::RadazarItem& item) const noexcept {
    std::size_t seed = 0;
    dustwane::combineValue(seed, item.id);
    dustwane::combineValue(seed, item.url);
    dustwane::combineValue(seed, item.name.name);
    dustwane::combineValue(seed, item.name.project);
    dustwane::combineValue(seed, dustwane::rawValue(item.category));
    dustwane::combineValue(seed, item.bytes);
    dustwane::combineValue(seed, item.apparentBytes);
    dustwane::combineValue(seed, item.identity);
    dustwane::combineValue(seed, item.sizeComplete);
    dustwane::combineValue(seed, int(item.explanation.form));
    dustwane::combineValue(seed, item.explanation.subject);
    dustwane::combineValue(seed, dustwane::rawValue(item.risk));
    return seed;
}
