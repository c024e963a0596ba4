#pragma once
// The standard scan of a developer's home (DeveloperHome) as the Linux
// tests run it: at the fixture's own moment, and its candidates by name.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "DeveloperHome.h"
#include "FileServices.h"
#include "Places.h"
#include "RadazarEngine.h"

namespace fixture {

inline const std::chrono::system_clock::time_point scanTime{std::chrono::seconds(DeveloperHome::nowSeconds)};

// The threads a scan here reads the disk on, as the application's default.
inline constexpr int diskThreads = 2;

inline dustwane::ScanReport scan(const dustwane::Places& places,
                                 const dustwane::FileServices& files = dustwane::PosixFileServices()) {
    return dustwane::scanRadazar(std::nullopt, places, files, scanTime, diskThreads);
}

inline std::vector<const dustwane::RadazarItem*> named(const dustwane::ScanReport& report,
                                                       const dustwane::ItemName& name) {
    std::vector<const dustwane::RadazarItem*> found;
    for (const dustwane::RadazarItem& item : report.items)
        if (item.name == name) found.push_back(&item);
    return found;
}

}  // namespace fixture
