#pragma once
// A bounded reader of the user's folder names as xdg-user-dirs writes them
// to "user-dirs.dirs": lines like XDG_DOWNLOAD_DIR="$HOME/Downloads".
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace dustwane {

// Its name, in the config folder.
inline constexpr std::string_view userDirsFile = "user-dirs.dirs";

inline constexpr std::size_t userDirsMaxBytes = 64 * 1024;
inline constexpr std::size_t userDirsMaxLineBytes = 4096;

// The folders by name ("DOWNLOAD", "DESKTOP", …), each an absolute path:
// "$HOME/…" is read below `home`, "/…" as it stands; any other value is
// passed over, and a later line for the same name wins. Only the first
// userDirsMaxBytes of a regular file are read and longer lines are skipped;
// nothing is included, run or expanded. Missing or unreadable: empty.
std::map<std::string, std::string> readUserDirs(const std::string& file, const std::string& home);

}  // namespace dustwane
