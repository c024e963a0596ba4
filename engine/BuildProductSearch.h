#pragma once
// The bounded search for the build products of the user's projects: one
// directory walk below the home folder that never follows a link, never
// enters a folder left alone, another file system or a hidden folder (but
// the parent of a known product, ".angular" of ".angular/cache", to find
// that product), and offers each folder that its project's marker proves a
// product, without entering it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Places.h"

namespace dustwane {

class DirectoryAccess;

struct FoundProduct {
    std::string path;      // the root as given, then the names below it
    std::string project;   // the folder of its marker: where it lies, or above (".angular/cache")
    std::size_t kind = 0;  // its row in BuildProductSearch::kinds
};

// Why the search ended before it had looked everywhere it may.
enum class ProductSearchCut {
    none,
    depth,   // folders deeper than the maximum depth were not entered
    budget,  // the entry budget ran out
};

struct ProductSearchResult {
    std::vector<FoundProduct> products;  // in the walk's order
    ProductSearchCut cut = ProductSearchCut::none;
    std::int64_t unreadableFolders = 0;  // folders it could not read, so not searched
};

// Searches below `root` (a folder's real path; nothing when it cannot be
// opened). `leftAlone` holds standardized paths, spelled below `root` as the
// walk spells them, that are neither entered nor offered.
ProductSearchResult findBuildProducts(const BuildProductSearch& search, const std::string& root,
                                      const std::vector<std::string>& leftAlone, const DirectoryAccess& access);

}  // namespace dustwane
