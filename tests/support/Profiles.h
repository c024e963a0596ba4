#pragma once
// The two place profiles a test can run every function on, as Qt Test's
// global data: initTestCase_data() calls addProfiles(), and the fixture asks
// currentProfile() which row runs.
#include <QtTest>

#include "Places.h"

namespace fixture {

enum class Profile { linuxDesktop, macos };

}  // namespace fixture

Q_DECLARE_METATYPE(fixture::Profile)

namespace fixture {

inline void addProfiles() {
    QTest::addColumn<Profile>("profile");
    QTest::newRow("linux") << Profile::linuxDesktop;
    QTest::newRow("macos") << Profile::macos;
}

inline Profile currentProfile() {
    QFETCH_GLOBAL(Profile, profile);
    return profile;
}

// The profile's places, the XDG base folders at their defaults below HOME
// whatever the environment running the tests names.
inline dustwane::Places placesOf(Profile profile) {
    return profile == Profile::macos ? dustwane::macosPlaces() : dustwane::linuxPlaces({});
}

}  // namespace fixture
