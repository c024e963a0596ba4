#pragma once
// Text encodings of raw byte paths: their form in formats that carry them
// as ASCII, and whether they are text at all.
#include <string>
#include <string_view>

namespace dustwane {

// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ and "/", with
// upper-case hex digits. The form of a path both in a .trashinfo "Path="
// line and after "file://", so that names that are not UTF-8 survive.
std::string percentEncodePath(std::string_view path);

// Well-formed UTF-8: no overlong forms, surrogates or code points past
// U+10FFFF.
bool isValidUtf8(std::string_view bytes);

}  // namespace dustwane
