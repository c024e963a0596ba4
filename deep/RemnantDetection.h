#pragma once
// Application Support folders whose names match no installed application.
// A lead is only a clue: nothing inside the folder is measured or touched.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "DeepModel.h"

namespace dustwane {

class FileServices;
class InfoDictionaryReader;

extern const char* const remnantLeadReason;

inline constexpr std::size_t remnantMinimumNameLength = 5;
inline constexpr std::size_t installedNameSubstringLength = 6;

// Lower-cased, then reduced to Unicode letters and numbers (UTF-8 out).
// Names that are not valid UTF-8 are decoded leniently for matching only.
std::string normalizedName(std::string_view name);

// Characters (code points) of a normalized name.
std::size_t normalizedLength(std::string_view normalized);

using InstalledAppNames = std::unordered_set<std::string>;

// Normalized names, identifiers and display names of the .app bundles in the
// application folders (searched recursively, bundles not entered).
InstalledAppNames installedAppNames(const FileServices& files, const std::vector<std::string>& applicationFolders,
                                    const InfoDictionaryReader& reader, const CancellationFlag& flag);

// Whether a folder whose normalized name is `normalized` is reported.
bool isUnmatchedSupportName(const std::string& normalized, const InstalledAppNames& installed);

// Phase 3: remnant leads among the folders directly in `supportFolder`, in
// listing order. A failed listing of it adds 1 to `skipped`.
std::vector<DeepFinding> findRemnantLeads(const FileServices& files, const std::string& supportFolder,
                                          const std::vector<std::string>& applicationFolders,
                                          const InfoDictionaryReader& reader, const CancellationFlag& flag,
                                          std::int64_t& skipped);

// Sorts remnant leads by folder name: code points after canonical
// composition, case-sensitive; equal names keep their order.
void sortRemnantLeadsByName(std::vector<DeepFinding>& leads);

}  // namespace dustwane
