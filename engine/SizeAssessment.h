#pragma once
// How the standard inspection measures a candidate, by the profile's rule:
// the space its regular files occupy, or its disk usage as `du` counts it.
// And the sum of several candidates, each file in it once.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Places.h"  // SizeRule

namespace dustwane {

class FileServices;
struct FileStatus;

// A file with more than one link, and the blocks it occupies: a total of
// several items counts it once however many of them reach it.
struct SharedFile {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t bytes = 0;

    bool operator==(const SharedFile&) const = default;
};

// One file of one file system, whatever its names.
struct InodeKey {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const InodeKey&) const = default;
};

struct InodeKeyHash {
    std::size_t operator()(const InodeKey& key) const noexcept { return key.inode * 31 + key.device; }
};

struct SizeAssessment {
    std::int64_t bytes = 0;
    bool complete = false;
    // The regular files' lengths, each file once, where the rule counts disk
    // usage; -1 where the size is the only measure.
    std::int64_t apparentBytes = -1;
    // The multiply linked files counted in `bytes` (disk usage only).
    std::vector<SharedFile> sharedFiles;

    bool operator==(const SizeAssessment&) const = default;
};

// The sums kept over the entries of one item, the item itself included.
class SizeTally {
public:
    explicit SizeTally(SizeRule rule);
    void add(const FileStatus& status);
    // Something below the item could not be read.
    void miss() { result_.complete = false; }
    const SizeAssessment& result() const { return result_; }

private:
    SizeRule rule_;
    SizeAssessment result_;
    std::unordered_set<InodeKey, InodeKeyHash> linked_;
};

// Under regularFiles a folder is measured by the space its regular files
// occupy on disk (their length where the system does not say) and a file by
// its length; under diskUsage either by the blocks of everything in it, each
// file once. Incomplete when any part could not be read. The walk reads on
// `diskThreads` threads.
SizeAssessment assessSize(const std::string& path, const FileServices& files, int diskThreads,
                          SizeRule rule = SizeRule::regularFiles);

// A total of measured items that counts a file the items share once.
class SizeTotal {
public:
    void add(std::int64_t bytes, const std::vector<SharedFile>& sharedFiles);
    std::int64_t bytes() const { return bytes_; }

private:
    std::int64_t bytes_ = 0;
    std::unordered_set<InodeKey, InodeKeyHash> seen_;
};

}  // namespace dustwane
