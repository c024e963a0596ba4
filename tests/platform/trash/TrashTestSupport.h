/*
 * Gives trash tests plain POSIX and standard-library tools for setting up fixture files, taking
 * lstat snapshots as FileStatus values, listing folders and removing trees, none of which go
 * through the code under test. parseTrashInfo reads a whole file through readFile and splits it
 * into a header and key/value lines. percentDecode and hexValue undo the escapes in a value taken
 * from that map.
 */
#pragma once
// Small helpers for trash tests: fixture files, status snapshots, and an
// independent reader of the .trashinfo format.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FileServices.h"

namespace trashtest {

inline bool writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Gives false when the file could not be created or the write failed, and true for empty
    // content that was written.
    return static_cast<bool>(out);
}

inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened gives nullopt; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline std::optional<dustwane::FileStatus> statusOf(const std::string& path) {
    struct stat st {};
    // lstat reports on a link itself, never on its target.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    dustwane::FileStatus status;
    status.device = st.st_dev;
    status.inode = st.st_ino;
    status.mode = st.st_mode;
    status.modifiedSeconds = st.st_mtim.tv_sec;
    status.modifiedNanoseconds = st.st_mtim.tv_nsec;
    status.size = st.st_size;
    // st_blocks counts 512-byte units, so 8 blocks give 4096 allocated bytes, whatever the size
    // says; for a sparse file this can be far below the size.
    status.allocatedBytes = static_cast<std::int64_t>(st.st_blocks) * 512;
    return status;
}

inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list. Names come in readdir's order, unsorted.
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // -1 marks a character that is not a hex digit; percentDecode then rejects the escape.
    return -1;
}

// Percent-decoding as a reader of the format does it; nullopt on a bad escape.
inline std::optional<std::string> percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // A '%' needs two more characters after it. In "ab%4" the '%' sits at index 2 and 2 + 2 is
        // not below the size of 4, so decoding fails.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%4a" gives high 4 and low 10, so 74, which is 'J'; upper and lower case digits decode
        // alike.
        out.push_back(static_cast<char>(high * 16 + low));
        // Skips the two hex digits; the loop's ++i then moves past the escape.
        i += 2;
    }
    return out;
}

struct TrashInfo {
    std::string header;
    std::map<std::string, std::string> values;
};

// The first line, whatever it holds, becomes the header. Each later line is split at its first
// '=', and a line without one makes the whole file nullopt. A missing file also gives nullopt, and
// a repeated key keeps its last value.
inline std::optional<TrashInfo> parseTrashInfo(const std::string& path) {
    const auto text = readFile(path);
    if (!text) return std::nullopt;
    TrashInfo info;
    std::istringstream lines(*text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first) {
            info.header = line;
            first = false;
            continue;
        }
        const auto eq = line.find('=');
        // A blank line between entries also has no '=', so it fails the parse too; getline yields
        // no empty line after a final newline.
        if (eq == std::string::npos) return std::nullopt;
        // Only the first '=' splits the line, so "Path=/a=b" gives the key Path and the value
        // "/a=b".
        info.values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return info;
}

// Removes a fixture tree with POSIX calls; Qt's own removal cannot name
// entries whose names are not valid UTF-8.
inline void removeTree(const std::string& folder) {
    ::nftw(
        folder.c_str(),
        [](const char* path, const struct stat*, int type, FTW*) {
            // FTW_DEPTH reports a folder as FTW_DP only after its contents, so rmdir finds it
            // already empty. FTW_PHYS makes a link an entry to unlink rather than a folder to
            // follow.
            if (type == FTW_DP)
                ::rmdir(path);
            else
                ::unlink(path);
            // Returning 0 keeps nftw going even when a removal fails, so one stuck entry does not
            // stop the others from being removed.
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace trashtest
