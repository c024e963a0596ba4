#pragma once
// A bounded reader of desktop entries (*.desktop, the freedesktop.org
// Desktop Entry format): the few keys of the [Desktop Entry] group that name
// an application. Entries are outside input: the file is read under the same
// bounds as an Info.plist, nothing it names is followed, included or run.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dustwane {

inline constexpr std::size_t desktopEntryMaxBytes = 1 << 20;
inline constexpr std::size_t desktopEntryMaxLineBytes = 8 * 1024;

struct DesktopEntry {
    std::string name;            // Name (the untranslated one)
    std::string exec;            // Exec, as written
    std::string startupWMClass;  // StartupWMClass
    std::string icon;            // Icon
};

// The entry named `name` in the open folder `folderFd`. Nothing when it is
// no regular file (a link is not followed, a FIFO not waited on), larger
// than desktopEntryMaxBytes, or not readable. A line too long or not UTF-8
// is passed over; a key seen twice keeps its first value.
std::optional<DesktopEntry> readDesktopEntry(int folderFd, const char* name);
std::optional<DesktopEntry> readDesktopEntry(const std::string& path);

// The program an Exec line starts: the last component of its first word,
// after any "env" and VAR=value words ("env A=1 /snap/bin/x %U" gives "x").
std::string programOfExec(std::string_view exec);

// An Icon value as an icon name: a path gives its last component without
// the extension ("/opt/x/tool.png" gives "tool").
std::string iconName(std::string_view icon);

}  // namespace dustwane
