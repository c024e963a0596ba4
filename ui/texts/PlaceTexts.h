#pragma once
// The places' own words (the platform's names of things, what a developer
// cache holds, why a build product can go): descriptive data of the places
// tables, marked there for the translators' template and translated here by
// their English text.
#include <QString>
#include <string_view>

namespace dustwane::texts {

// The context the places tables mark their words in.
inline constexpr const char* placeTextContext = "PlaceTexts";

QString placeText(std::string_view english);

}  // namespace dustwane::texts
