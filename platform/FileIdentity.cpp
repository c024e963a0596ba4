/*
 * Compares two file statuses by device and inode alone for sameObject, and for unchanged also by
 * file type, modification time to the nanosecond, and size.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

namespace dustwane {

bool sameIdentity(const FileStatus& a, const FileStatus& b, IdentityCheck check) {
    if (a.device != b.device || a.inode != b.inode) return false;
    if (check == IdentityCheck::sameObject) return true;
    return (a.mode & S_IFMT) == (b.mode & S_IFMT) && a.modifiedSeconds == b.modifiedSeconds &&
           a.modifiedNanoseconds == b.modifiedNanoseconds && a.size == b.size;
}

}  // namespace dustwane
