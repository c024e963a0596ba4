/*
 * Gathers files of equal size from the walk, then proves which of them hold identical bytes by
 * reading each one in 1 MiB chunks into a SHA-256 digest. DuplicateCandidates sorts the offered
 * files into buckets by size. verifyDuplicates keeps the sizes that have at least two distinct
 * files, counting hard links once, and queues at most 300 reads, largest size first. It hands the
 * reads in pairs to DigesterPair, whose two ContentDigesters each reuse their own buffer and hash
 * context from call to call. A digest is accepted only if the file's identity matches before
 * opening, after opening and after reading; the results are grouped by size and digest and sorted
 * by the space that could be freed.
 */
#include "DuplicateVerification.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "FileIdentity.h"
#include "UniqueFd.h"

namespace dustwane {

void DuplicateCandidates::offer(std::string_view path, std::int64_t size, ModificationTime modified, FileKey file) {
    // Sizes outside 1,000,000..2,000,000,000 bytes are dropped before the limit is checked, so
    // they never take up one of the 25,000 places.
    if (size < duplicateMinimumBytes || size > duplicateMaximumBytes) return;
    // Once the limit is reached, later files are ignored rather than replacing earlier ones, so
    // the first 25,000 in-range files the walk met are the ones kept.
    if (count_ >= duplicateCandidateLimit) return;
    // operator[] creates the bucket on the first file of a size; the map's greater<> order keeps
    // the largest size first.
    bySize_[size].push_back(DuplicateCandidate{std::string(path), modified, file});
    ++count_;
}

namespace {

// The read buffer, on huge pages where the system offers them: each 1 MiB
// chunk is copied in and hashed out, and 256 small pages cost TLB misses.
unsigned char* allocateChunkBuffer() {
    // A whole 2 MiB page aligned to 2 MiB is allocated so that it can be backed by a huge page;
    // the 1 MiB chunk fits in its first half.
    constexpr std::size_t hugePage = 2 * 1024 * 1024;
    void* memory = std::aligned_alloc(hugePage, hugePage);
    // If that fails, a plain 1 MiB buffer is used without the huge-page advice; if this also
    // returns null, digest refuses every file.
    if (memory == nullptr) memory = std::malloc(digestChunkBytes);
#ifdef MADV_HUGEPAGE
    else
        ::madvise(memory, hugePage, MADV_HUGEPAGE);
#endif
    return static_cast<unsigned char*>(memory);
}

}  // namespace

// Holds the buffer and the hash context for the digester's whole life and frees them together.
struct ContentDigester::Context {
    EVP_MD_CTX* hash = EVP_MD_CTX_new();
    unsigned char* buffer = allocateChunkBuffer();
    ~Context() {
        EVP_MD_CTX_free(hash);
        std::free(buffer);
    }
};

ContentDigester::ContentDigester() : context_(std::make_unique<Context>()) {}
ContentDigester::~ContentDigester() = default;

namespace {

// Only a regular file is read for its digest.
std::optional<FileStatus> identityOf(const struct stat& status) {
    // Folders, devices, sockets and symbolic links (lstat does not follow them) all give nothing.
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return fileStatusFrom(status);
}

}  // namespace

std::optional<std::string> ContentDigester::digest(const std::string& path, std::int64_t expectedSize,
                                                   const CancellationFlag& flag,
                                                   std::optional<ModificationTime> expectedModified,
                                                   std::optional<FileKey> expectedFile) {
    struct stat status;
    // lstat rather than stat: a name that is a symbolic link is refused, not followed.
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    const auto before = identityOf(status);
    // The size the walk saw must still hold; it also sets the upper bound for the read loop below.
    if (!before || before->size != expectedSize) return std::nullopt;
    if (expectedModified &&
        !(ModificationTime{before->modifiedSeconds, before->modifiedNanoseconds} == *expectedModified))
        return std::nullopt;
    if (expectedFile && !(FileKey{before->device, before->inode} == *expectedFile)) return std::nullopt;

    // O_NOFOLLOW refuses a link swapped in since the lstat; O_NONBLOCK keeps the open from waiting
    // on a swapped-in FIFO, which the fstat check then rejects.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file) return std::nullopt;
    // The opened file must be the one whose values were just read.
    if (::fstat(file.get(), &status) != 0) return std::nullopt;
    const auto opened = identityOf(status);
    // The fstat of the open descriptor is compared with the lstat values, so a file replaced
    // between the two calls is not read.
    if (!opened || !sameIdentity(*opened, *before)) return std::nullopt;
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif

    EVP_MD_CTX* hash = context_->hash;
    // Either can be null when allocation failed, and then the digester refuses every file.
    if (hash == nullptr || context_->buffer == nullptr) return std::nullopt;
    // Initialising again resets the reused context, so nothing from an earlier or abandoned digest
    // carries over.
    if (EVP_DigestInit_ex(hash, EVP_sha256(), nullptr) != 1) return std::nullopt;
    unsigned char* buffer = context_->buffer;
    std::int64_t bytesRead = 0;
    for (;;) {
        // The stop flag is checked before each chunk, so a stop takes effect within one 1 MiB
        // read.
        if (flag.isStopped()) return std::nullopt;
        ssize_t got;
        do {
            got = ::read(file.get(), buffer, digestChunkBytes);
        } while (got < 0 && errno == EINTR);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytesRead += got;
        if (bytesRead > expectedSize) return std::nullopt;  // grew while being read
        if (EVP_DigestUpdate(hash, buffer, static_cast<std::size_t>(got)) != 1) return std::nullopt;
    }
    if (bytesRead != expectedSize) return std::nullopt;  // shrank while being read

    // After reading, both the open descriptor and the name must still show the file seen before,
    // so a file changed or renamed over during the read gives nothing.
    if (::fstat(file.get(), &status) != 0) return std::nullopt;
    const auto afterOpen = identityOf(status);
    if (!afterOpen || !sameIdentity(*afterOpen, *before)) return std::nullopt;
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    const auto afterPath = identityOf(status);
    if (!afterPath || !sameIdentity(*afterPath, *before)) return std::nullopt;

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // SHA-256 yields 32 bytes; any other length is refused before the fixed 64-character encoding.
    if (EVP_DigestFinal_ex(hash, digest, &length) != 1 || length != 32) return std::nullopt;
    static constexpr char hex[] = "0123456789abcdef";
    std::string text(64, '0');
    for (unsigned int i = 0; i < 32; ++i) {
        // High nibble first: the byte 0xa7 becomes "a7".
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0x0f];
    }
    return text;
}

// With one disk thread, the pair reads one file after the other on the caller's thread.
DigesterPair::DigesterPair(int threads) : together_(threads > 1) {}

void DigesterPair::digest(const DigestRequest& first, const DigestRequest* second, const CancellationFlag& flag,
                          std::optional<std::string>& firstDigest, std::optional<std::string>& secondDigest) {
    const auto run = [&flag](ContentDigester& digester, const DigestRequest& request) {
        return digester.digest(*request.path, request.size, flag, request.modified, request.file);
    };
    // Cleared first, so that with no second request the caller never sees the previous pair's
    // result.
    secondDigest.reset();
    if (second != nullptr && together_) {
        try {
            // The helper uses its own digester two_, so the two reads share no buffer or hash
            // context; the join before returning keeps the captured references alive.
            std::thread helper([&] { secondDigest = run(two_, *second); });
            firstDigest = run(one_, first);
            helper.join();
            return;
        } catch (const std::system_error&) {
            // No helper thread: one after the other.
        }
    }
    // On the sequential path one_ serves both files, which works because each digest starts by
    // re-initialising its context.
    firstDigest = run(one_, first);
    if (second != nullptr) secondDigest = run(one_, *second);
}

namespace {

// The first name of each file of one size, in walk order.
std::vector<const DuplicateCandidate*> oneNamePerFile(const std::vector<DuplicateCandidate>& names) {
    std::vector<const DuplicateCandidate*> files;
    // FileKey orders by device and then inode, so the hard links of one file collapse to the name
    // met first.
    std::set<FileKey> seen;
    for (const DuplicateCandidate& name : names)
        if (seen.insert(name.file).second) files.push_back(&name);
    return files;
}

}  // namespace

DuplicateVerificationOutcome verifyDuplicates(const DuplicateCandidates& candidates, int diskThreads,
                                              const CancellationFlag& flag, std::int64_t& skipped,
                                              const DuplicateProgress& progress) {
    // Size matches, largest size first: sizes with two different files.
    std::vector<std::pair<std::int64_t, std::vector<const DuplicateCandidate*>>> matches;
    std::int64_t total = 0;
    // Sizes arrive largest first, so matches, and the reads built from them, keep that order.
    for (const auto& [size, names] : candidates.bySize()) {
        if (names.size() < 2) continue;
        std::vector<const DuplicateCandidate*> files = oneNamePerFile(names);
        // Hard links of one file are not duplicates: three names of which two share an inode give
        // two files, still worth reading.
        if (files.size() < 2) continue;
        total += static_cast<std::int64_t>(files.size());
        matches.emplace_back(size, std::move(files));
    }
    // The phase total is capped at 300, the most files that will be read.
    if (progress.started) progress.started(std::min(total, duplicateReadLimit));

    struct DigestEntry {
        std::string key;
        std::int64_t size;
        std::vector<std::string> files;
    };
    std::vector<DigestEntry> entries;
    std::unordered_map<std::string, std::size_t> indexByKey;
    DuplicateVerificationOutcome outcome;
    // A failed digest counts as skipped; a good one joins the entry for its size and digest, and
    // entries keep the order in which they were first met.
    const auto record = [&](const DigestRequest& request, std::optional<std::string>& digest) {
        if (!digest) {
            ++skipped;
            return;
        }
        // The size is part of the key, for example "5000000:" followed by the hex digest, so equal
        // digests of different sizes never merge.
        std::string key = std::to_string(request.size) + ":" + *digest;
        auto found = indexByKey.find(key);
        if (found == indexByKey.end()) {
            found = indexByKey.emplace(key, entries.size()).first;
            entries.push_back(DigestEntry{std::move(key), request.size, {}});
        }
        entries[found->second].files.push_back(*request.path);
    };

    // The files to read in order, each still to be the very file the walk
    // met, so that no two names in a group lead to one file.
    std::vector<DigestRequest> reads;
    for (const auto& [size, files] : matches) {
        for (const DuplicateCandidate* file : files) {
            // The 300-read limit is applied in largest-size order; files past it are never read
            // and not counted as skipped.
            if (static_cast<std::int64_t>(reads.size()) >= duplicateReadLimit) break;
            reads.push_back(DigestRequest{&file->path, size, file->modified, file->file});
        }
    }
    const int threads = diskThreads > 1 ? 2 : 1;  // as many as the digesters
    DigesterPair digesters(threads);
    std::optional<std::string> digests[2];
    for (std::size_t next = 0; next < reads.size();) {
        // Each file is counted (and every 10th reported) before it is read,
        // as when reading one at a time: a file that is reported starts a
        // pair, so that nothing is being read when the report may stop it.
        std::size_t taken = 0;
        while (taken < static_cast<std::size_t>(threads) && next + taken < reads.size() && !flag.isStopped()) {
            // A second file ends the pair if its count would be a multiple of 10: with 8 done,
            // file 9 is read alone, then files 10 and 11 form a pair, with 10 reported first.
            if (taken > 0 && (outcome.attempted + 1) % duplicateProgressInterval == 0) break;
            ++outcome.attempted;
            if (outcome.attempted % duplicateProgressInterval == 0 && progress.checked)
                progress.checked(outcome.attempted);
            ++taken;
        }
        // Nothing taken means a stop was requested; the unread files are neither attempted nor
        // skipped.
        if (taken == 0) break;
        digesters.digest(reads[next], taken > 1 ? &reads[next + 1] : nullptr, flag, digests[0], digests[1]);
        // Results are recorded in read order, whichever read finished first, so the groups match
        // those of a one-thread run.
        for (std::size_t i = 0; i < taken; ++i) record(reads[next + i], digests[i]);
        next += taken;
    }

    for (auto& entry : entries) {
        // A digest met only once is unique content and is dropped.
        if (entry.files.size() < 2) continue;
        outcome.groups.push_back(DeepDuplicateGroup{entry.key, std::move(entry.files), entry.size});
    }
    auto freeable = [](const DeepDuplicateGroup& group) {
        // The freeable space keeps one copy: three 5,000,000-byte files free 10,000,000 bytes.
        return group.bytesPerFile * static_cast<std::int64_t>(group.files.size() - 1);
    };
    // stable_sort keeps the largest-size-first order among groups with equal freeable space.
    std::stable_sort(
        outcome.groups.begin(), outcome.groups.end(),
        [&](const DeepDuplicateGroup& a, const DeepDuplicateGroup& b) { return freeable(a) > freeable(b); });
    return outcome;
}

}  // namespace dustwane
