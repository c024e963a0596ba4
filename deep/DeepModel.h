#pragma once
// Records of the read-only Deep Inspection, the pure values the screens
// compute from them, and the stop flag shared with a running inspection.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Places.h"

namespace dustwane {

struct DeepFinding {
    std::string id;   // the path, or "remnant:" + the folder's path
    std::string url;  // path of the file or folder
    std::int64_t bytes = 0;
    std::string reason;
    bool isInformational = false;
    bool isPossibleRemnant = false;

    bool operator==(const DeepFinding&) const = default;

    // What the lead is taken for, by the rule of its name; `words` say which
    // extensions read as installers.
    enum class Kind { installer, archive, temporary, log, backup, large, leftover };
    Kind kind(const PlaceWords& words) const;
    enum class Caution { reviewCarefully, informationOnly, possiblyDisposable };
    Caution caution() const;
    enum class Group { leftovers, largeFiles, logsAndTemporary, installersAndArchives };
    Group group() const;
};

using DeepFindingKind = DeepFinding::Kind;
using DeepFindingCaution = DeepFinding::Caution;
using DeepFindingGroupKind = DeepFinding::Group;

inline constexpr DeepFindingKind allDeepFindingKinds[] = {
    DeepFindingKind::installer, DeepFindingKind::archive, DeepFindingKind::temporary, DeepFindingKind::log,
    DeepFindingKind::backup,    DeepFindingKind::large,   DeepFindingKind::leftover};
inline constexpr DeepFindingCaution allDeepFindingCautions[] = {
    DeepFindingCaution::reviewCarefully, DeepFindingCaution::informationOnly, DeepFindingCaution::possiblyDisposable};
inline constexpr DeepFindingGroupKind allDeepFindingGroups[] = {
    DeepFindingGroupKind::leftovers, DeepFindingGroupKind::largeFiles, DeepFindingGroupKind::logsAndTemporary,
    DeepFindingGroupKind::installersAndArchives};

struct DeepFindingGroup {
    DeepFindingGroupKind kind = DeepFindingGroupKind::installersAndArchives;
    std::vector<DeepFinding> items;
    bool isRemnants = false;  // the possible remnants, whose items carry no size
    bool operator==(const DeepFindingGroup&) const = default;
};

struct DeepDuplicateGroup {
    std::string id;  // "<size>:<sha256 hex>"
    std::vector<std::string> files;
    std::int64_t bytesPerFile = 0;
    bool operator==(const DeepDuplicateGroup&) const = default;
};

struct DeepStorageChild {
    std::string id;  // full path
    std::string url;
    std::int64_t logicalBytes = 0;
    bool operator==(const DeepStorageChild&) const = default;
};

struct DeepStorageFolder {
    std::string id;  // area's standardized path + "/" + folder name
    std::string url;
    std::int64_t logicalBytes = 0;
    std::int64_t sampledFiles = 0;
    std::vector<DeepStorageChild> children;  // at most 8, largest first
    bool operator==(const DeepStorageFolder&) const = default;
};

// The one object a running inspection shares with the main thread.
class CancellationFlag {
public:
    void requestStop();
    bool isStopped() const;

private:
    mutable std::mutex lock_;
    bool stopped_ = false;
};

std::int64_t carefulReviewCount(const std::vector<DeepFinding>& findings);

// At most four groups: items largest first (stable), groups by total bytes.
std::vector<DeepFindingGroup> groupFindings(const std::vector<DeepFinding>& candidates);

}  // namespace dustwane
