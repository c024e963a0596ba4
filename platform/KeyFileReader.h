#pragma once
// A bounded reader of key files (the "[Group]" and "key=value" format of
// Flatpak's metadata and repository settings, and of systemd's settings).
// The files are outside input: read through the bounded line reader (no
// link followed, no FIFO waited on), with caps on size, groups and keys.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dustwane {

inline constexpr std::size_t keyFileMaxBytes = 1 << 20;
inline constexpr std::size_t keyFileMaxLineBytes = 16 * 1024;
inline constexpr std::size_t keyFileMaxEntries = 10'000;  // groups and keys together

struct KeyFileGroup {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // in file order, values trimmed
};

struct KeyFile {
    std::vector<KeyFileGroup> groups;  // a group written twice is continued, as GLib does

    const KeyFileGroup* group(std::string_view name) const;
    // The last value of `key` in `group` (the one that counts); none when absent.
    std::optional<std::string> value(std::string_view group, std::string_view key) const;
    // A boolean as GLib reads one: "true" or "1".
    bool isTrue(std::string_view group, std::string_view key) const;
};

// A list value split at ';' (a trailing ';' ends the list; empty parts are dropped).
std::vector<std::string> keyFileList(std::string_view value);

// The file `name` in the open folder, or the file at `path`. Comments ('#',
// ';'), blank lines and keys with a locale ("Name[de]") are passed over;
// lines before the first group are ignored. Nothing when the file cannot be
// opened, is no regular file or is larger than keyFileMaxBytes.
std::optional<KeyFile> readKeyFile(int folderFd, const char* name);
std::optional<KeyFile> readKeyFile(const std::string& path);

}  // namespace dustwane
