/*
 * Parses the [Desktop Entry] group line by line under readBoundedLines' bounds, keeping the first
 * unescaped Name, Exec, StartupWMClass and Icon values. programOfExec splits an Exec line into
 * words with forEachWord, and iconName reduces an Icon value to a name.
 */
#include "DesktopEntryReader.h"

#include <fcntl.h>

#include "BoundedLines.h"
#include "Paths.h"

namespace dustwane {
namespace {

// The escapes of a string value: \s \n \t \r \\.
std::string unescapeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out.push_back(value[i]);
            continue;
        }
        switch (value[++i]) {
            case 's':
                out.push_back(' ');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            // Any other escaped character stands for itself, so a doubled backslash gives one
            // backslash and \q gives q.
            default:
                out.push_back(value[i]);
                break;
        }
    }
    return out;
}

// The words of an Exec line: split at blanks, double quotes grouping and
// backslash escaping inside them, as the format describes.
template <typename Visit>
void forEachWord(std::string_view exec, Visit visit) {
    std::size_t i = 0;
    while (i < exec.size()) {
        while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) ++i;
        if (i == exec.size()) return;
        std::string word;
        bool quoted = false;
        // A quote toggles grouping and is not kept, so a"b c"d gives the single word ab cd.
        // Outside quotes, a backslash is an ordinary character.
        for (; i < exec.size(); ++i) {
            const char c = exec[i];
            if (quoted) {
                if (c == '"')
                    quoted = false;
                else if (c == '\\' && i + 1 < exec.size())
                    word.push_back(exec[++i]);
                else
                    word.push_back(c);
            } else if (c == '"') {
                quoted = true;
            } else if (c == ' ' || c == '\t') {
                break;
            } else {
                word.push_back(c);
            }
        }
        if (!visit(word)) return;
    }
}

bool isAssignment(std::string_view word) {
    const std::size_t equals = word.find('=');
    // A word that starts with = or has none is no assignment. The part before = may hold only
    // letters, digits or underscores, so A_1=x counts and A-1=x does not.
    if (equals == 0 || equals == std::string_view::npos) return false;
    for (const char c : word.substr(0, equals))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

const LineBounds entryBounds{desktopEntryMaxBytes, desktopEntryMaxLineBytes, true};

}  // namespace

std::string programOfExec(std::string_view exec) {
    std::string program;
    bool afterEnv = false;
    forEachWord(exec, [&](const std::string& word) {
        // Only the first env word is taken as the wrapper; after it, VAR=value words and options
        // are passed over. Without env the first word decides, even when it is an assignment.
        if (!afterEnv && paths::lastComponent(word) == "env") {
            afterEnv = true;
            return true;
        }
        if (afterEnv && (isAssignment(word) || word.starts_with("-"))) return true;
        program = paths::lastComponent(word);
        return false;
    });
    return program;
}

std::string iconName(std::string_view icon) {
    // A bare name is kept whole, extension included. Only a value with a slash loses its
    // extension, and a name like .hidden, whose only dot comes first, keeps it.
    if (icon.find('/') == std::string_view::npos) return std::string(icon);
    const std::string name = paths::lastComponent(icon);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == 0 || dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::optional<DesktopEntry> readDesktopEntry(int folderFd, const char* name) {
    DesktopEntry entry;
    bool inMainGroup = false;
    bool seenName = false, seenExec = false, seenClass = false, seenIcon = false;
    const bool read = readBoundedLines(folderFd, name, entryBounds, [&](std::string_view line) {
        line = trimmedBlanks(line);
        if (line.empty() || line.front() == '#') return LineStep::next;
        if (line.front() == '[') {
            // Only the first group may be the main one; other groups (actions)
            // name no application of their own.
            if (inMainGroup) return LineStep::stop;
            // Groups before the first [Desktop Entry] are passed over; once inside it, the next
            // header ends the parse.
            inMainGroup = line == "[Desktop Entry]";
            return LineStep::next;
        }
        if (!inMainGroup) return LineStep::next;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return LineStep::next;
        const std::string_view key = trimmedBlanks(line.substr(0, equals));
        const std::string_view value = trimmedBlanks(line.substr(equals + 1));
        const auto take = [&](bool& seen, std::string& field) {
            if (seen) return;
            seen = true;
            field = unescapeValue(value);
        };
        if (key == "Name")
            take(seenName, entry.name);
        else if (key == "Exec")
            take(seenExec, entry.exec);
        else if (key == "StartupWMClass")
            take(seenClass, entry.startupWMClass);
        else if (key == "Icon")
            take(seenIcon, entry.icon);
        return LineStep::next;
    });
    // Nothing comes back only when readBoundedLines reports failure. An entry lacking these keys,
    // or the group itself, comes back with empty fields.
    if (!read) return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> readDesktopEntry(const std::string& path) {
    return readDesktopEntry(AT_FDCWD, path.c_str());
}

}  // namespace dustwane
