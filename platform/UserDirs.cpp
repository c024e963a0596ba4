/*
 * Reads the user's folders file into a map from name to absolute folder. readBounded reads only a
 * regular file, up to the size limit, without blocking on other kinds. readUserDirs splits the
 * bytes into lines and skips lines over the line limit. parseLine accepts only
 * XDG_NAME_DIR="value" whose value is under $HOME or absolute.
 */
#include "UserDirs.h"

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BoundedRead.h"
#include "Paths.h"
#include "UniqueFd.h"

namespace dustwane {
namespace {

// At most `limit` bytes of a regular file; a FIFO or device is not waited on.
std::string readBounded(const std::string& file, std::size_t limit) {
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) return {};
    struct stat st;
    // Without a regular file the result is empty, so the map is empty too.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    // A read that fails part-way keeps what came before it.
    std::string bytes;
    readInPieces(fd.get(), limit, [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    return bytes;
}

void skipBlanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

bool consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// XDG_<NAME>_DIR="value": the name and the absolute folder, or false.
bool parseLine(std::string_view line, const std::string& home, std::string& name, std::string& folder) {
    skipBlanks(line);
    if (!consume(line, "XDG_")) return false;
    const std::size_t nameEnd = line.find("_DIR");
    // A zero offset refuses "XDG__DIR". Only the first "_DIR" ends the name.
    if (nameEnd == 0 || nameEnd == std::string_view::npos) return false;
    name.assign(line.substr(0, nameEnd));
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    line.remove_prefix(nameEnd + 4);
    skipBlanks(line);
    if (!consume(line, "=")) return false;
    skipBlanks(line);
    if (!consume(line, "\"")) return false;
    std::string value;
    bool closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            closed = true;
            break;
        }
        // A backslash takes the next character as it is. A backslash at the end is kept as it
        // stands.
        if (c == '\\' && i + 1 < line.size()) c = line[++i];
        // A NUL byte refuses the whole line.
        if (c == '\0') return false;
        value.push_back(c);
    }
    if (!closed) return false;
    // "$HOME/Downloads" with home "/home/u" becomes "/home/u/Downloads". "$HOMEX" falls through
    // and is refused as not absolute. Text after the closing quote is ignored.
    if (std::string_view(value).starts_with("$HOME/") || value == "$HOME") {
        folder = paths::standardize(paths::append(home, std::string_view(value).substr(5)));
    } else if (!value.empty() && value.front() == '/') {
        folder = paths::standardize(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::map<std::string, std::string> readUserDirs(const std::string& file, const std::string& home) {
    std::map<std::string, std::string> folders;
    const std::string bytes = readBounded(file, userDirsMaxBytes);
    // A line cut at the limit has lost its closing quote and is passed over.
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Lines longer than 4096 bytes are skipped.
        if (line.size() > userDirsMaxLineBytes) continue;
        std::string name, folder;
        // A later line for the same name overwrites the earlier one.
        if (parseLine(line, home, name, folder)) folders[name] = folder;
    }
    return folders;
}

}  // namespace dustwane
