#pragma once
// The one owner of a file descriptor: closed when it goes, moved but never
// copied, so no path through the code can close a descriptor twice or leak it.
#include <utility>

namespace dustwane {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Hands the descriptor over to a caller that closes it (fdopendir).
    int release() { return std::exchange(fd_, -1); }
    // Closes the one held, if any, and holds `fd` instead. A failure to close
    // changes nothing for a descriptor that is only read.
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

}  // namespace dustwane
