#pragma once
// The walker's read-ahead: a fixed set of slots, each holding one folder read
// ahead by either thread (its descriptor, listing and the status of its
// files) until the walk enters it or passes it by. Private to the walker.
#include <array>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DirectoryWalker.h"
#include "FileServices.h"

namespace dustwane {

struct DirectoryWalker::StatusRecord {
    FileStatus status;
    int error = 0;
    bool read = false;  // only files and entries of unknown type are read
};

struct DirectoryWalker::ReadAhead {
    enum class State : unsigned char { free, reading, ready, taken };
    struct Slot {
        State state = State::free;
        // Where its folder is listed: in the listing of the folder the walk
        // is in at depth `frame` (parent -1), or in the listing of the slot
        // `parent`, read ahead itself.
        int parent = -1;
        std::size_t frame = 0;
        std::uint64_t serial = 0;     // which folder frames_[frame] is
        std::size_t entryOffset = 0;  // its entry in that listing
        int parentFd = -1;
        std::string name;
        int fd = -1;
        int openError = 0;
        int listingError = 0;
        DirectoryListing listing;
        std::vector<StatusRecord> statuses;  // one per entry of the listing
        StatusRecord own;                    // the folder's, from its descriptor (every status read)
        // Filled in by the claim: what marking its listing needs. A slot
        // under a path longer than `longPath` is marked only when the walk
        // enters it (`markable` false).
        bool markable = false;
        std::string path;
        std::uint32_t parentTag = 0;
        int depth = 0;  // of its entries
        // Set by the thread that read it: the subfolders the visitor agreed
        // to are marked in the listing, and claims may look into it from
        // `aheadNext` on.
        bool marked = false;
        bool wasMarked = false;  // when the walk took it
        std::size_t aheadNext = 0;
        std::uint32_t tag = 0;
        std::string markPath;  // room for the paths of its entries
    };

    // The longest path read ahead below: the claim copies a slot's path, so
    // that its listing can be marked as soon as it is read, and copying
    // longer ones for each folder of a deep chain would cost time in the
    // square of its depth. The walk reads folders below longer paths itself.
    static constexpr std::size_t longPath = 4096;

    std::mutex mutex;
    // Locks `mutex`, trying for a moment first: each thread holds it only
    // briefly, and sleeping on it would cost both threads a system call.
    std::unique_lock<std::mutex> lock() {
        std::unique_lock<std::mutex> held(mutex, std::defer_lock);
        relock(held);
        return held;
    }
    void relock(std::unique_lock<std::mutex>& held) {
        for (int attempt = 0; attempt < 128; ++attempt) {
            if (held.try_lock()) return;
            pauseBriefly();
        }
        held.lock();
    }
    static void pauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
    std::condition_variable work;  // the helper waits for a free slot or a new listing
    std::condition_variable done;  // the walk waits for a slot being read
    std::array<Slot, readAheadFolders> slots;
    std::thread thread;
    bool running = false;
    bool quit = false;
    bool idle = false;
};

}  // namespace dustwane
