#pragma once
// What the standard inspection says of a build product: its size with the
// time of the newest change in it, its name with its project, its
// explanation, and the one notice of a search that stopped early.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "BuildProductSearch.h"
#include "Places.h"
#include "SizeAssessment.h"
#include "RadazarModel.h"

namespace dustwane {

class DirectoryAccess;

struct ProductMeasure {
    SizeAssessment size;  // by the profile's rule; incomplete when any part could not be read
    // The newest modification time of the folder and of everything in it.
    std::int64_t newestSeconds = 0;
    std::int64_t newestNanoseconds = 0;
};

// Walks the product (never through a link) once for both.
ProductMeasure measureProduct(const std::string& path, const DirectoryAccess& access, int diskThreads, SizeRule rule);

// The folder below its project (the folder of its marker), "node_modules",
// and the project spelled from the home folder, "~/code/shop".
ItemName productName(const FoundProduct& product, std::string_view home);

// The kind's reason, then whether anything in it changed in the recency
// window.
Explanation productExplanation(const BuildProductKind& kind, bool recent);

namespace notices {
// The one notice of a search that stopped early; none when it did not.
std::optional<Notice> productSearchStopped(ProductSearchCut cut, const BuildProductSearch& search);
// The one notice of the folders the search could not read; none for none.
std::optional<Notice> productFoldersUnreadable(std::int64_t folders);
}  // namespace notices

}  // namespace dustwane
