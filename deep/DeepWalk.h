#pragma once
// The walk of the deep areas: a lean depth-first traversal on open directory
// descriptors, and the lead rules applied to every regular file it meets.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DeepModel.h"
#include "DuplicateVerification.h"
#include "LargestFolders.h"

namespace dustwane {

struct DeepProgress;

inline constexpr std::int64_t leadMinimumBytes = 1'000'000;
inline constexpr std::int64_t largeFileLeadBytes = 1'000'000'000;
inline constexpr std::int64_t walkProgressInterval = 350;
inline constexpr std::size_t leadListCutAt = 601;
inline constexpr std::size_t leadListKeep = 300;
inline constexpr std::size_t publishedWalkLeads = 105;
inline constexpr std::size_t publishedRemnantLeads = 45;

inline constexpr std::array<std::string_view, 9> leadExtensions = {
    "dmg", "pkg", "xip", "iso", "zip", "tmp", "bak", "old", "log"};

extern const char* const extensionLeadReason;
extern const char* const largeFileLeadReason;

// ASCII lower-cased extension test on a last path component; a name whose
// only dot is its first character has no extension.
bool hasExtension(std::string_view name, std::string_view lowercaseExtension);
std::string_view extensionOf(std::string_view name);

// Textual standardization as paths::standardize, except that "" becomes ".".
std::string standardizedPath(std::string_view path);

// Depth-first traversal below one directory. Directory descriptors stay open
// only for the deepest levels (a bounded number); a shallower level is closed
// while its descendants are walked and reopened through ".." afterwards, its
// identity checked and its listing resumed where it stopped.
class DirectoryWalker {
public:
    static constexpr int maximumOpenDirectories = 48;

    struct Entry {
        int parentFd;           // open descriptor of the containing directory
        std::string_view name;  // valid during the visit only
        std::string_view path;  // the root's path, "/", the relative path
        unsigned char type;     // DT_* from the listing (DT_UNKNOWN possible)
        int depth;              // 0 for a direct child of the root
        std::uint32_t folderTag;  // tag of the containing directory
    };
    enum class Action { next, descend, stop };

    class Visitor {
    public:
        virtual ~Visitor() = default;
        // For `descend`, *childTag becomes the tag of the entered directory.
        virtual Action visit(const Entry& entry, std::uint32_t* childTag) = 0;
        // A directory could not be opened or read on; the walk goes on.
        virtual void unreadable(int /*error*/) {}
    };

    DirectoryWalker();
    ~DirectoryWalker();
    DirectoryWalker(const DirectoryWalker&) = delete;
    DirectoryWalker& operator=(const DirectoryWalker&) = delete;

    // Walks below the directory open at rootFd (which it takes and closes),
    // whose path is rootPath. False when stopped by the visitor.
    bool walk(int rootFd, std::string_view rootPath, std::uint32_t rootTag, Visitor& visitor);

private:
    struct Frame;
    bool refill(Frame& frame);
    bool reattach(std::size_t index, int childFd);
    void detachOne();
    void closeAll();

    std::vector<std::unique_ptr<Frame>> frames_;
    std::vector<std::unique_ptr<char[]>> bufferPool_;
    std::size_t depth_ = 0;      // frames in use
    std::size_t firstOpen_ = 1;  // frames [firstOpen_, depth_) are open; frame 0 always is
    std::string path_;
    Visitor* visitor_ = nullptr;
    std::unique_ptr<std::unordered_map<std::string, bool>> mountPoints_;
};

// Everything the walk gathers; private to one run.
struct DeepWalkState {
    std::int64_t examined = 0;
    std::int64_t skipped = 0;
    std::vector<DeepFinding> leads;  // never more than 600
    DuplicateCandidates duplicateCandidates;
    FolderTallies folderTallies;
    // Paths seen in a region where two areas overlap; elsewhere no path can
    // be met twice, so nothing is remembered.
    std::unordered_set<std::string> overlapSeen;
};

// Phase 1: walks the areas in order. Paths of missing areas are passed over
// silently; the excluded paths are never entered.
void walkDeepAreas(const std::vector<std::string>& areas, const std::vector<std::string>& excludedPaths,
                   const CancellationFlag& flag, DeepWalkState& state,
                   const std::function<void(const DeepProgress&)>& progress);

// Appends one lead for a regular file of `size` bytes (if the rules make one)
// and keeps the list below 601 entries.
void offerLead(std::vector<DeepFinding>& leads, std::string_view path, std::string_view name,
               std::int64_t size);

// The published list: remnant leads by folder name (at most 45), then the
// walk's leads largest first (at most 105).
std::vector<DeepFinding> assembleLeads(std::vector<DeepFinding> remnantLeads,
                                       std::vector<DeepFinding> walkLeads);

}  // namespace dustwane
