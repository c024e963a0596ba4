#pragma once
// Whether two looks at the file system saw the same item, the one rule every
// check against a swapped or changed file uses.
#include "FileServices.h"

namespace dustwane {

enum class IdentityCheck {
    // Device and serial number: the very same file or folder, whatever was
    // done to it since.
    sameObject,
    // The same object, still of the same file type, modification time and
    // size. Permissions and change time may differ.
    unchanged,
};

bool sameIdentity(const FileStatus& a, const FileStatus& b, IdentityCheck check = IdentityCheck::unchanged);

}  // namespace dustwane
