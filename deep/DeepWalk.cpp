#include "DeepWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "DeepInspection.h"
#include "Paths.h"
#include "RemnantDetection.h"

namespace dustwane {

const char* const extensionLeadReason =
    "Possible installer, archive, or temporary file. Confirm whether it is needed.";
const char* const largeFileLeadReason =
    "Large file worth reviewing for storage planning. Size alone is not clutter.";

namespace {

constexpr std::size_t listingBufferBytes = 32 * 1024;
// The largest record getdents64 can return: header and a 255-byte name with
// its terminator, rounded up to 8 bytes.
constexpr std::size_t largestListingRecord = 280;

// File systems whose directory listing fills the caller's buffer as long as
// entries remain, so a listing that left room for one more record has ended
// and the final empty read can be saved.
bool listingFillsBuffer(long type) {
    return type == 0xEF53 /* ext2/3/4 */ || type == 0x01021994 /* tmpfs */;
}

bool listingFillsBuffer(std::string_view type) { return type == "ext4" || type == "ext3" || type == "ext2" || type == "tmpfs"; }

// Mount points by path, from /proc/self/mountinfo, and whether listings on
// each fill the buffer. Below a path that is no mount point the file system
// is its parent's.
std::unordered_map<std::string, bool> readMountPoints() {
    std::unordered_map<std::string, bool> mounts;
    FILE* file = std::fopen("/proc/self/mountinfo", "re");
    if (file == nullptr) return mounts;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (::getline(&line, &capacity, file) > 0) {
        std::string_view text(line);
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of(" \n", start);
            if (end == std::string_view::npos) end = text.size();
            if (end > start) fields.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        std::size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-") ++separator;
        if (fields.size() < 5 || separator + 1 >= fields.size()) continue;
        std::string point;
        const std::string_view raw = fields[4];
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 3 < raw.size()) {
                point += static_cast<char>(((raw[i + 1] - '0') << 6) | ((raw[i + 2] - '0') << 3) | (raw[i + 3] - '0'));
                i += 3;
            } else {
                point += raw[i];
            }
        }
        mounts[point] = listingFillsBuffer(fields[separator + 1]);
    }
    std::free(line);
    std::fclose(file);
    return mounts;
}

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

bool isAtOrUnder(std::string_view path, std::string_view folder) {
    if (folder == "/") return !path.empty() && path.front() == '/';
    if (!path.starts_with(folder)) return false;
    return path.size() == folder.size() || path[folder.size()] == '/';
}

bool isStrictlyUnder(std::string_view path, std::string_view folder) {
    return path.size() != folder.size() && isAtOrUnder(path, folder);
}

unsigned char typeOfMode(mode_t mode) {
    if (S_ISREG(mode)) return DT_REG;
    if (S_ISDIR(mode)) return DT_DIR;
    if (S_ISLNK(mode)) return DT_LNK;
    return DT_UNKNOWN;  // other kinds are examined and left alone
}

}  // namespace

std::string_view extensionOf(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

bool hasExtension(std::string_view name, std::string_view lowercaseExtension) {
    const std::string_view extension = extensionOf(name);
    if (extension.size() != lowercaseExtension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        char c = extension[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowercaseExtension[i]) return false;
    }
    return true;
}

std::string standardizedPath(std::string_view path) {
    // An empty path stands for the current folder here.
    return path.empty() ? std::string(".") : paths::standardize(path);
}

// ---------------------------------------------------------------------------
// DirectoryWalker

struct DirectoryWalker::Frame {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    std::size_t pathLength = 0;
    std::uint32_t tag = 0;
    char* buffer = nullptr;
    long position = 0;
    long end = 0;
    off64_t cookie = 0;  // position after the last entry taken
    bool started = false;
    bool exhausted = false;
    bool shortReadEnds = false;  // a listing that left room for more has ended
    bool lastReadShort = false;
};

DirectoryWalker::DirectoryWalker() : mountPoints_(std::make_unique<std::unordered_map<std::string, bool>>(readMountPoints())) {}

DirectoryWalker::~DirectoryWalker() { closeAll(); }

void DirectoryWalker::closeAll() {
    for (std::size_t i = 0; i < depth_; ++i) {
        Frame& frame = *frames_[i];
        if (frame.fd >= 0) ::close(frame.fd);
        frame.fd = -1;
        frame.buffer = nullptr;
    }
    depth_ = 0;
    firstOpen_ = 1;
}

bool DirectoryWalker::refill(Frame& frame) {
    if (frame.exhausted || frame.fd < 0) return false;
    if (frame.lastReadShort) {
        frame.exhausted = true;
        return false;
    }
    const ssize_t got = ::getdents64(frame.fd, frame.buffer, listingBufferBytes);
    if (got <= 0) {
        frame.exhausted = true;
        if (got < 0 && visitor_ != nullptr) visitor_->unreadable(errno);
        return false;
    }
    frame.position = 0;
    frame.end = got;
    frame.lastReadShort =
        frame.shortReadEnds && static_cast<std::size_t>(got) + largestListingRecord <= listingBufferBytes;
    return true;
}

void DirectoryWalker::detachOne() {
    Frame& frame = *frames_[firstOpen_];
    struct stat status {};
    if (::fstat(frame.fd, &status) == 0) {
        frame.device = status.st_dev;
        frame.inode = status.st_ino;
    } else {
        frame.device = 0;
        frame.inode = 0;
    }
    ::close(frame.fd);
    frame.fd = -1;
    frame.position = frame.end = 0;
    frame.buffer = nullptr;
    ++firstOpen_;
}

bool DirectoryWalker::reattach(std::size_t index, int childFd) {
    Frame& frame = *frames_[index];
    auto matches = [&frame](int fd) {
        struct stat status {};
        return ::fstat(fd, &status) == 0 && status.st_dev == frame.device && status.st_ino == frame.inode &&
               frame.inode != 0;
    };
    int fd = -1;
    if (childFd >= 0) {
        fd = ::openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && !matches(fd)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        // The directory moved: find it again by its names from the root,
        // never following a link.
        const Frame& root = *frames_[0];
        int current = ::dup(root.fd);
        std::size_t at = root.pathLength;
        while (current >= 0 && at < frame.pathLength) {
            std::size_t from = at + 1;
            if (root.pathLength == 1 && at == 1) from = 1;  // root "/"
            std::size_t to = path_.find('/', from);
            if (to == std::string::npos || to > frame.pathLength) to = frame.pathLength;
            const std::string component = path_.substr(from, to - from);
            const int next = ::openat(current, component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(current);
            current = next;
            at = to;
        }
        if (current >= 0 && !matches(current)) {
            ::close(current);
            current = -1;
        }
        fd = current;
    }
    firstOpen_ = index;
    if (fd < 0) {
        frame.exhausted = true;
        if (visitor_ != nullptr) visitor_->unreadable(ENOENT);
        return false;
    }
    frame.fd = fd;
    frame.position = frame.end = 0;
    frame.lastReadShort = false;
    if (!frame.exhausted && frame.started && ::lseek64(fd, frame.cookie, SEEK_SET) < 0) {
        frame.exhausted = true;
        if (visitor_ != nullptr) visitor_->unreadable(errno);
    }
    return true;
}

bool DirectoryWalker::walk(int rootFd, std::string_view rootPath, std::uint32_t rootTag, Visitor& visitor) {
    visitor_ = &visitor;
    path_.assign(rootPath);
    auto frameAt = [this](std::size_t index) -> Frame& {
        while (frames_.size() <= index) frames_.push_back(std::make_unique<Frame>());
        return *frames_[index];
    };
    auto bufferFor = [this](std::size_t slot) -> char* {
        while (bufferPool_.size() <= slot) bufferPool_.push_back(std::make_unique<char[]>(listingBufferBytes));
        return bufferPool_[slot].get();
    };
    // Open frames use buffers by their depth modulo the bound, which never
    // collide because at most `maximumOpenDirectories` consecutive frames
    // are open (plus the root, which keeps slot 0).
    auto slotFor = [](std::size_t index) {
        return index == 0 ? std::size_t{0}
                          : 1 + (index - 1) % static_cast<std::size_t>(maximumOpenDirectories - 1);
    };

    Frame& root = frameAt(0);
    root = Frame{};
    root.fd = rootFd;
    root.pathLength = path_.size();
    root.tag = rootTag;
    root.buffer = bufferFor(0);
    struct statfs fileSystem {};
    root.shortReadEnds = ::fstatfs(rootFd, &fileSystem) == 0 && listingFillsBuffer(static_cast<long>(fileSystem.f_type));
    depth_ = 1;
    firstOpen_ = 1;
    const bool rootIsSlash = path_ == "/";

    while (depth_ > 0) {
        Frame& frame = *frames_[depth_ - 1];
        if (frame.position >= frame.end) {
            if (frame.buffer == nullptr) frame.buffer = bufferFor(slotFor(depth_ - 1));
            if (!refill(frame)) {
                // This directory is done: go back to its parent.
                const std::size_t index = depth_ - 1;
                if (index == 0) {
                    if (frame.fd >= 0) ::close(frame.fd);
                    frame.fd = -1;
                    depth_ = 0;
                    break;
                }
                if (index - 1 >= 1 && index - 1 < firstOpen_) {
                    reattach(index - 1, frame.fd);
                    frames_[index - 1]->buffer = bufferFor(slotFor(index - 1));
                }
                if (frame.fd >= 0) ::close(frame.fd);
                frame.fd = -1;
                frame.buffer = nullptr;
                --depth_;
                path_.resize(frames_[depth_ - 1]->pathLength);
                continue;
            }
            frame.started = true;
        }
        const auto* entry = reinterpret_cast<const LinuxDirent64*>(frame.buffer + frame.position);
        frame.position += entry->d_reclen;
        frame.cookie = entry->d_off;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        const std::size_t nameLength = std::strlen(name);

        path_.resize(frame.pathLength);
        if (!(rootIsSlash && frame.pathLength == 1)) path_.push_back('/');
        path_.append(name, nameLength);

        const Entry visited{frame.fd, std::string_view(name, nameLength), path_, entry->d_type,
                            static_cast<int>(depth_ - 1), frame.tag};
        std::uint32_t childTag = 0;
        const Action action = visitor.visit(visited, &childTag);
        if (action == Action::stop) {
            closeAll();
            visitor_ = nullptr;
            return false;
        }
        if (action != Action::descend) continue;

        const int childFd = ::openat(frame.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (childFd < 0) {
            visitor.unreadable(errno);
            continue;
        }
        if (1 + (depth_ - firstOpen_) >= static_cast<std::size_t>(maximumOpenDirectories)) detachOne();
        const std::size_t index = depth_;
        Frame& child = frameAt(index);
        child = Frame{};
        child.fd = childFd;
        child.pathLength = path_.size();
        child.tag = childTag;
        child.buffer = bufferFor(slotFor(index));
        child.shortReadEnds = frame.shortReadEnds;
        if (!mountPoints_->empty()) {
            if (const auto mount = mountPoints_->find(path_); mount != mountPoints_->end()) {
                struct statfs fileSystem {};
                child.shortReadEnds = mount->second && ::fstatfs(childFd, &fileSystem) == 0 &&
                                      listingFillsBuffer(static_cast<long>(fileSystem.f_type));
            }
        }
        ++depth_;
    }
    visitor_ = nullptr;
    return true;
}

// ---------------------------------------------------------------------------
// The walk of the areas

namespace {

// Tags of a directory being listed, deciding which checks its entries need.
enum : std::uint32_t {
    allExcluded = 1,     // the directory lies in an excluded path
    mayHoldExcluded = 2,  // an excluded path lies strictly below it
    insideOverlap = 4,    // it lies at or below another area's root
    aboveOverlap = 8,     // another area's root lies strictly below it
};

class AreaVisitor final : public DirectoryWalker::Visitor {
public:
    using Action = DirectoryWalker::Action;

    AreaVisitor(DeepWalkState& state, const CancellationFlag& flag, const std::vector<std::string>& excluded,
                std::vector<std::string_view> otherRoots, const std::string& areaPath,
                const std::function<void(const DeepProgress&)>& progress)
        : state_(state),
          flag_(flag),
          excluded_(excluded),
          otherRoots_(std::move(otherRoots)),
          areaPath_(areaPath),
          progress_(progress) {}

    std::uint32_t rootTag() const {
        std::uint32_t tag = 0;
        for (const auto& excluded : excluded_) {
            if (isAtOrUnder(areaPath_, excluded)) tag |= allExcluded;
            else if (isStrictlyUnder(excluded, areaPath_)) tag |= mayHoldExcluded;
        }
        for (const auto root : otherRoots_) {
            if (isAtOrUnder(areaPath_, root)) tag |= insideOverlap;
            else if (isStrictlyUnder(root, areaPath_)) tag |= aboveOverlap;
        }
        if (tag & insideOverlap) tag &= ~std::uint32_t{aboveOverlap};
        return tag;
    }

    Action visit(const DirectoryWalker::Entry& entry, std::uint32_t* childTag) override {
        // The walk is depth first: a new entry at depth 0 or 1 ends the
        // previous folder or child of the tallies.
        FolderTallies& tallies = state_.folderTallies;
        if (entry.depth == 0) tallies.endFolder();
        else if (entry.depth == 1) tallies.endChild();

        // Excluded entries are neither examined nor counted as skipped, and
        // never entered.
        if (entry.folderTag & allExcluded) return afterEntry();
        if (entry.folderTag & mayHoldExcluded) {
            for (const auto& excluded : excluded_)
                if (entry.path == excluded) return afterEntry();
        }
        // An entry already seen in an earlier area is not counted again; its
        // directory is still listed, as its contents are checked one by one.
        const bool seen = (entry.folderTag & insideOverlap) && !state_.overlapSeen.emplace(entry.path).second;
        if (!seen) {
            ++state_.examined;
            if (state_.examined % walkProgressInterval == 0 && progress_)
                progress_(DeepProgress{state_.examined, state_.skipped, areaPath_});
        }

        unsigned char type = entry.type;
        struct stat status;
        if (type == DT_REG || type == DT_UNKNOWN) {
            // Directories and links need no status: a directory is opened
            // (a failure counts there) and a link is never followed.
            if (::fstatat(entry.parentFd, entry.name.data(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (!seen) ++state_.skipped;
                return afterEntry();
            }
            type = typeOfMode(status.st_mode);
        }
        if (type == DT_DIR) {
            if (hasExtension(entry.name, "app")) return afterEntry();  // a package: one entry
            if (flag_.isStopped()) return Action::stop;
            *childTag = childTagOf(entry);
            if (entry.depth == 0) tallies.beginFolder(entry.name);
            else if (entry.depth == 1) tallies.beginChild(entry.name);
            return Action::descend;
        }
        if (type == DT_REG && !seen) processRegularFile(entry, status);
        return afterEntry();
    }

    void unreadable(int) override { ++state_.skipped; }

private:
    Action afterEntry() const { return flag_.isStopped() ? Action::stop : Action::next; }

    std::uint32_t childTagOf(const DirectoryWalker::Entry& entry) const {
        std::uint32_t tag = 0;
        if (entry.folderTag & mayHoldExcluded) {
            for (const auto& excluded : excluded_)
                if (isStrictlyUnder(excluded, entry.path)) tag |= mayHoldExcluded;
        }
        if (entry.folderTag & insideOverlap) {
            tag |= insideOverlap;
        } else if (entry.folderTag & aboveOverlap) {
            for (const auto root : otherRoots_) {
                if (entry.path == root) tag |= insideOverlap;
                else if (isStrictlyUnder(root, entry.path)) tag |= aboveOverlap;
            }
            if (tag & insideOverlap) tag &= ~std::uint32_t{aboveOverlap};
        }
        return tag;
    }

    void processRegularFile(const DirectoryWalker::Entry& entry, const struct stat& status) {
        const std::int64_t size = status.st_size;
        if (size >= 1 && entry.depth >= 1) {
            if (entry.depth == 1) state_.folderTallies.beginChild(entry.name);
            state_.folderTallies.add(size);
        }
        if (size < leadMinimumBytes) return;
        state_.duplicateCandidates.offer(entry.path, size,
                                         ModificationTime{status.st_mtim.tv_sec, status.st_mtim.tv_nsec});
        offerLead(state_.leads, entry.path, entry.name, size);
    }

    DeepWalkState& state_;
    const CancellationFlag& flag_;
    const std::vector<std::string>& excluded_;
    const std::vector<std::string_view> otherRoots_;
    const std::string& areaPath_;
    const std::function<void(const DeepProgress&)>& progress_;
};

}  // namespace

void offerLead(std::vector<DeepFinding>& leads, std::string_view path, std::string_view name, std::int64_t size) {
    if (size < leadMinimumBytes) return;
    bool byExtension = false;
    for (const auto extension : leadExtensions) {
        if (hasExtension(name, extension)) {
            byExtension = true;
            break;
        }
    }
    if (byExtension) {
        leads.push_back(DeepFinding{std::string(path), std::string(path), size, extensionLeadReason, false, false});
    } else if (size >= largeFileLeadBytes) {
        leads.push_back(DeepFinding{std::string(path), std::string(path), size, largeFileLeadReason, true, false});
    } else {
        return;
    }
    if (leads.size() >= leadListCutAt) {
        std::stable_sort(leads.begin(), leads.end(),
                         [](const DeepFinding& a, const DeepFinding& b) { return a.bytes > b.bytes; });
        leads.resize(leadListKeep);
    }
}

std::vector<DeepFinding> assembleLeads(std::vector<DeepFinding> remnantLeads, std::vector<DeepFinding> walkLeads) {
    sortRemnantLeadsByName(remnantLeads);
    if (remnantLeads.size() > publishedRemnantLeads) remnantLeads.resize(publishedRemnantLeads);
    std::stable_sort(walkLeads.begin(), walkLeads.end(),
                     [](const DeepFinding& a, const DeepFinding& b) { return a.bytes > b.bytes; });
    if (walkLeads.size() > publishedWalkLeads) walkLeads.resize(publishedWalkLeads);
    std::vector<DeepFinding> published = std::move(remnantLeads);
    published.reserve(published.size() + walkLeads.size());
    std::move(walkLeads.begin(), walkLeads.end(), std::back_inserter(published));
    return published;
}

void walkDeepAreas(const std::vector<std::string>& areas, const std::vector<std::string>& excludedPaths,
                   const CancellationFlag& flag, DeepWalkState& state,
                   const std::function<void(const DeepProgress&)>& progress) {
    std::vector<std::string> roots;
    roots.reserve(areas.size());
    for (const auto& area : areas) roots.push_back(standardizedPath(area));

    DirectoryWalker walker;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (flag.isStopped()) continue;
        const std::string& root = roots[i];
        struct stat status;
        if (::stat(root.c_str(), &status) != 0) continue;  // a missing area is passed over silently
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            ++state.skipped;
            continue;
        }
        if (flag.isStopped()) {
            ::close(fd);
            continue;
        }
        std::vector<std::string_view> otherRoots;
        for (std::size_t k = 0; k < roots.size(); ++k)
            if (k != i && (isAtOrUnder(roots[k], root) || isAtOrUnder(root, roots[k]))) otherRoots.push_back(roots[k]);

        AreaVisitor visitor(state, flag, excludedPaths, std::move(otherRoots), root, progress);
        state.folderTallies.beginArea(root);
        walker.walk(fd, root, visitor.rootTag(), visitor);
        state.folderTallies.endArea();
    }
}

}  // namespace dustwane
