/*
 * Closes the held descriptor only when a different one replaces it.
 */
#include "UniqueFd.h"

#include <unistd.h>

namespace dustwane {

void UniqueFd::reset(int fd) {
    if (fd_ >= 0 && fd_ != fd) ::close(fd_);
    fd_ = fd;
}

}  // namespace dustwane
