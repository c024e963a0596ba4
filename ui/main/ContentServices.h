#pragma once
// What the window needs from the platform. Built once by the application
// (the real desktop) or by a test (fakes) and handed to ContentView, which
// hands each store its part; nothing below the application picks a concrete
// platform class itself.
#include <functional>
#include <memory>
#include <vector>

#include "DeepInspection.h"
#include "LocalDisks.h"
#include "Places.h"
#include "RadazarStore.h"
#include "Revealer.h"
#include "UrlOpener.h"

namespace dustwane {

struct ContentServices {
    // Where both inspections look and what the texts call the platform's
    // things; the deep configuration takes its places from here.
    Places places;
    // The profile's name ("linux", "macos"), as saved reports name it.
    std::string profile = std::string(nativePlacesProfile());
    RadazarServices radazar;
    // Its file services and bundle reader are required; the places are
    // filled in from `places`.
    DeepConfiguration deep;
    std::shared_ptr<Revealer> revealer;
    // Opens the product's web page for the About sheet.
    std::shared_ptr<UrlOpener> urlOpener;
    // The mounted local disks a dive may be taken into; none when empty.
    std::function<std::vector<mounts::LocalDisk>()> localDisks;
};

}  // namespace dustwane
