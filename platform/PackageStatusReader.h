#pragma once
// A bounded reader of dpkg's status file (/var/lib/dpkg/status): the names
// of the packages whose files are on the system. The file is outside input:
// it is read as a stream under size, line and name limits, so that a huge or
// malformed file costs bounded time and memory and yields what it can.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dustwane {

// Far above any real system (a Debian desktop's file is a few megabytes).
inline constexpr std::size_t packageStatusMaxBytes = 64u << 20;
inline constexpr std::size_t packageStatusMaxLineBytes = 8 * 1024;
// Debian has some 65,000 packages per architecture.
inline constexpr std::size_t packageStatusMaxPackages = 100'000;

// Whether a Status field ("want flag status") says the package's files are
// on the system: its third word is "installed", or a state that dpkg reaches
// only after unpacking them (unpacked, half-configured, triggers-awaited,
// triggers-pending). "deinstall ok config-files" (removed, its settings
// kept) is not installed.
bool packageIsInstalled(std::string_view status);

// Calls onPackage with the Package name of each installed stanza, in file
// order, at most packageStatusMaxPackages times (a package installed for two
// architectures may be named twice). Only the first packageStatusMaxBytes
// are read. False when the file cannot be opened or is no regular file.
bool readInstalledPackages(const std::string& statusFile, const std::function<void(std::string_view)>& onPackage);

// The fields of one stanza that the readers below keep; absent ones empty.
struct PackageStanza {
    std::string package;
    std::string status;
    std::string version;
    std::string architecture;
    std::string autoInstalled;  // apt's extended_states: "1" when installed as a dependency
};

// Calls onStanza for each stanza with a valid Package name, in file order,
// under the bounds above (dpkg's status file and apt's extended_states share
// the format). False when the file cannot be opened or is no regular file.
bool readPackageStanzas(const std::string& file, const std::function<void(const PackageStanza&)>& onStanza);

// dpkg's order of two version strings ("[epoch:]upstream[-revision]"):
// negative, zero or positive like strcmp; "~" sorts before anything, even
// the end of the string.
int compareDebianVersions(std::string_view a, std::string_view b);

}  // namespace dustwane
