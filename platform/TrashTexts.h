/*
 * Each sentence answers one TrashRefusal. A systemError has none and uses the system's own words
 * instead.
 */
#pragma once
// The sentences with which the Trash explains a refusal. Each says that
// nothing was changed; the cleanup shows them as "{name}: {sentence}".
namespace dustwane::trashtexts {

inline constexpr const char* otherFileSystem =
    "The item is on another file system than the Trash, so it was left where it is; nothing was changed.";
inline constexpr const char* trashItself =
    "The item is the Trash, holds the Trash or is already in it, so it was left where it is; nothing was "
    "changed.";
// Also used when a folder could not be opened because of a link or ELOOP, and when files/, info/
// or the Trash is not the user's.
inline constexpr const char* unsafeTrash =
    "The Trash folder is reached through a symbolic link or belongs to someone else; nothing was changed.";
inline constexpr const char* mountedVolume =
    "The item is a separate volume (a mounted disk or subvolume), so it was left where it is; nothing was "
    "changed.";
inline constexpr const char* volumeNotFound =
    "The volume that holds the item could not be found, so it has no Trash; the item was left where it is "
    "and nothing was changed.";
inline constexpr const char* volumeReadOnly =
    "The item's volume is read-only, so it has no Trash; the item was left where it is and nothing was "
    "changed.";
inline constexpr const char* volumeFull =
    "The item's volume is full, so its Trash has no room; the item was left where it is and nothing was "
    "changed.";
inline constexpr const char* volumeNoPermission =
    "The item's volume has no Trash you are allowed to use, so the item was left where it is; nothing was "
    "changed.";

}  // namespace dustwane::trashtexts
