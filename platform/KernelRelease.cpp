/*
 * Reads the running kernel's release from uname, empty on failure.
 */
#include "KernelRelease.h"

#include <sys/utsname.h>

namespace dustwane {

std::string runningKernelRelease() {
    struct utsname name {};
    if (::uname(&name) != 0) return {};
    return name.release;
}

}  // namespace dustwane
