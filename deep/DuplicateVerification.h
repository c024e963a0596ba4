#pragma once
// Proof of byte-identical files: candidates of equal size gathered by the
// walk, then read in 1 MiB chunks and hashed with SHA-256, each file checked
// unchanged before and after reading.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeepModel.h"

namespace dustwane {

inline constexpr std::int64_t duplicateMinimumBytes = 1'000'000;
inline constexpr std::int64_t duplicateMaximumBytes = 2'000'000'000;
inline constexpr std::int64_t duplicateCandidateLimit = 25'000;
inline constexpr std::int64_t duplicateReadLimit = 300;
inline constexpr std::int64_t duplicateProgressInterval = 10;
inline constexpr std::size_t digestChunkBytes = 1'048'576;

// A file's modification time as the walk saw it.
struct ModificationTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    bool operator==(const ModificationTime&) const = default;
};

// Which file a name leads to: the names of one file (hard links) share it.
struct FileKey {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileKey&) const = default;
};

struct DuplicateCandidate {
    std::string path;
    ModificationTime modified;
    FileKey file;
};

class DuplicateCandidates {
public:
    // Remembers a regular file the walk met; files outside 1 MB..2 GB and
    // any file after the 25,000th are not remembered.
    void offer(std::string_view path, std::int64_t size, ModificationTime modified, FileKey file);

    std::int64_t count() const { return count_; }
    // Size to files in walk order, largest size first.
    const std::map<std::int64_t, std::vector<DuplicateCandidate>, std::greater<>>& bySize() const { return bySize_; }

private:
    std::map<std::int64_t, std::vector<DuplicateCandidate>, std::greater<>> bySize_;
    std::int64_t count_ = 0;
};

// Reads files for their digest with one reused 1 MiB buffer and hash context.
class ContentDigester {
public:
    ContentDigester();
    ~ContentDigester();
    ContentDigester(const ContentDigester&) = delete;
    ContentDigester& operator=(const ContentDigester&) = delete;

    // The 64 lowercase hexadecimal digits of the file's SHA-256, or nothing
    // when it cannot be proven unchanged: not a regular file, size other than
    // `expectedSize`, modification time other than `expectedModified` or
    // another file than `expectedFile` (each when given), changed while
    // reading, grown or shrunk, unreadable, or a stop requested before a chunk.
    std::optional<std::string> digest(const std::string& path, std::int64_t expectedSize, const CancellationFlag& flag,
                                      std::optional<ModificationTime> expectedModified = std::nullopt,
                                      std::optional<FileKey> expectedFile = std::nullopt);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// One file to digest and what it must still be.
struct DigestRequest {
    const std::string* path = nullptr;
    std::int64_t size = 0;
    std::optional<ModificationTime> modified;
    std::optional<FileKey> file;
};

// Two digesters that read two files at once: the second on a helper thread,
// unless the disk is read on one thread (`threads` 1).
class DigesterPair {
public:
    explicit DigesterPair(int threads);
    // Digests `first` and, when given, `second`; each as ContentDigester::digest.
    void digest(const DigestRequest& first, const DigestRequest* second, const CancellationFlag& flag,
                std::optional<std::string>& firstDigest, std::optional<std::string>& secondDigest);

private:
    ContentDigester one_;
    ContentDigester two_;
    bool together_;
};

struct DuplicateVerificationOutcome {
    std::vector<DeepDuplicateGroup> groups;  // largest freeable space first
    std::int64_t attempted = 0;              // duplicatesChecked
};

struct DuplicateProgress {
    std::function<void(std::int64_t phaseTotal)> started;
    std::function<void(std::int64_t checked)> checked;  // every 10th file
};

// Phase 2. The names of one file count once: its first name stands for it,
// and a size needs two different files to be worth reading. Adds every file
// that cannot be proven unchanged to `skipped`. Files are read two at a time
// (one with `diskThreads` 1) and their results taken in order, so the
// outcome is the same either way.
DuplicateVerificationOutcome verifyDuplicates(const DuplicateCandidates& candidates, int diskThreads,
                                              const CancellationFlag& flag, std::int64_t& skipped,
                                              const DuplicateProgress& progress);

}  // namespace dustwane
