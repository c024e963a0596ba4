/*
 * Parses key files line by line into ordered groups of key-value pairs and answers lookups on the
 * result. readKeyFile fills a KeyFile through readBoundedLines; value finds a group by name, then
 * its last matching key, and isTrue reads that value as a boolean.
 */
#include "KeyFileReader.h"

#include <fcntl.h>

#include <algorithm>

#include "BoundedLines.h"

namespace dustwane {

const KeyFileGroup* KeyFile::group(std::string_view name) const {
    for (const KeyFileGroup& candidate : groups)
        if (candidate.name == name) return &candidate;
    return nullptr;
}

std::optional<std::string> KeyFile::value(std::string_view groupName, std::string_view key) const {
    const KeyFileGroup* found = group(groupName);
    if (found == nullptr) return std::nullopt;
    // The whole group is scanned and the last match kept, so a repeated key, or one added when the
    // group is continued, wins.
    std::optional<std::string> last;
    for (const auto& [name, value] : found->entries)
        if (name == key) last = value;
    return last;
}

bool KeyFile::isTrue(std::string_view groupName, std::string_view key) const {
    const std::optional<std::string> found = value(groupName, key);
    return found && (*found == "true" || *found == "1");
}

std::vector<std::string> keyFileList(std::string_view value) {
    std::vector<std::string> items;
    while (!value.empty()) {
        const std::size_t semicolon = value.find(';');
        // For "a; b;;c;" this yields a, b and c: parts are trimmed, the empty one is dropped, and
        // after the trailing ';' the rest is empty and the loop ends.
        const std::string_view item = trimmedBlanks(value.substr(0, semicolon));
        if (!item.empty()) items.emplace_back(item);
        if (semicolon == std::string_view::npos) break;
        value.remove_prefix(semicolon + 1);
    }
    return items;
}

std::optional<KeyFile> readKeyFile(int folderFd, const char* name) {
    static const LineBounds bounds{keyFileMaxBytes, keyFileMaxLineBytes, true};
    KeyFile file;
    std::size_t entries = 0;
    const bool read = readBoundedLines(folderFd, name, bounds, [&](std::string_view raw) {
        const std::string_view line = trimmedBlanks(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') return LineStep::next;
        // Groups and keys both count toward the cap; blank and comment lines were skipped before
        // it.
        if (++entries > keyFileMaxEntries) return LineStep::stop;
        if (line.front() == '[') {
            // "[]" or an unclosed "[Group" is skipped, so the keys after it land in the previous
            // group.
            if (line.back() != ']' || line.size() < 3) return LineStep::next;
            const std::string_view groupName = line.substr(1, line.size() - 2);
            const auto same = std::find_if(file.groups.begin(), file.groups.end(),
                                           [&](const KeyFileGroup& group) { return group.name == groupName; });
            if (same != file.groups.end()) {
                // Continued: moved last, so that its new keys land in it.
                std::rotate(same, same + 1, file.groups.end());
                return LineStep::next;
            }
            file.groups.push_back(KeyFileGroup{std::string(groupName), {}});
            return LineStep::next;
        }
        if (file.groups.empty()) return LineStep::next;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return LineStep::next;
        const std::string_view key = trimmedBlanks(line.substr(0, equals));
        if (key.empty() || key.find('[') != std::string_view::npos) return LineStep::next;
        // Only the first '=' splits, so "Exec=a=b" stores the value a=b.
        file.groups.back().entries.emplace_back(std::string(key), std::string(trimmedBlanks(line.substr(equals + 1))));
        return LineStep::next;
    });
    if (!read) return std::nullopt;
    return file;
}

// AT_FDCWD resolves a relative path against the current working folder.
std::optional<KeyFile> readKeyFile(const std::string& path) { return readKeyFile(AT_FDCWD, path.c_str()); }

}  // namespace dustwane
