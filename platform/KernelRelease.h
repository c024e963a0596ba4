#pragma once
// The release of the running kernel, as `uname -r` prints it.
#include <string>

namespace dustwane {

// Empty when the system does not say.
std::string runningKernelRelease();

}  // namespace dustwane
