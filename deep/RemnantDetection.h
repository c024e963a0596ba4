#pragma once
// Folders of settings and data whose names match no installed application:
// Application Support on the Mac; the config and data folders and Flatpak's
// ~/.var/app on Linux. A lead is only a clue: nothing inside the folder is
// measured or touched.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "DeepModel.h"
#include "InstalledNames.h"

namespace dustwane {

class FileServices;
class InfoDictionaryReader;

inline constexpr std::size_t remnantMinimumNameLength = 5;
inline constexpr std::size_t installedNameSubstringLength = 6;

// Lower-cased, then reduced to Unicode letters and numbers (UTF-8 out).
// Names that are not valid UTF-8 are decoded leniently for matching only.
std::string normalizedName(std::string_view name);

// Characters (code points) of a normalized name.
std::size_t normalizedLength(std::string_view normalized);

// Normalized installed names. An application's name also matches a folder
// whose name contains it or lies within it (names of 6 or more characters);
// a program on the PATH only matches a folder of its very name, as generic
// ones ("editor", "install") are contained in the names of many folders.
struct InstalledAppNames {
    std::unordered_set<std::string> applications;
    std::unordered_set<std::string> programs;
};

// Where remnant detection looks, as paths.
struct RemnantSources {
    std::vector<std::string> candidateFolders;    // whose folders may be leftovers, in this order
    std::vector<std::string> applicationFolders;  // searched for .app bundles
    InstalledNameSources programNames;            // Linux: desktop entries, Flatpak, Snap, dpkg, PATH
    std::vector<std::string> protectedNames;      // normalized names never reported
    std::vector<std::string> protectedPrefixes;   // normalized name beginnings never reported
    std::string reason;                           // the stored reason of every lead
};

// Normalized names, identifiers and display names of the .app bundles in the
// application folders (searched recursively on `diskThreads` threads,
// bundles not entered), and the normalized names of the installed Linux
// programs.
InstalledAppNames installedAppNames(const FileServices& files, const RemnantSources& sources,
                                    const InfoDictionaryReader& reader, int diskThreads, const CancellationFlag& flag);

// Phase 3: remnant leads among the folders directly in the candidate
// folders, in listing order, folder after folder. Hidden entries, plain
// files and links are passed over. A folder that cannot be listed adds
// nothing, unless none of them can (then `skipped` gains 1).
std::vector<DeepFinding> findRemnantLeads(const FileServices& files, const RemnantSources& sources,
                                          const InfoDictionaryReader& reader, int diskThreads,
                                          const CancellationFlag& flag, std::int64_t& skipped);

// Sorts remnant leads by folder name: code points after canonical
// composition, case-sensitive; equal names keep their order.
void sortRemnantLeadsByName(std::vector<DeepFinding>& leads);

}  // namespace dustwane
