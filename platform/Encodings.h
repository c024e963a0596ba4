#pragma once
// Text encodings of raw byte paths for formats that carry them as ASCII.
#include <string>
#include <string_view>

namespace dustwane {

// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ and "/", with
// upper-case hex digits. The form of a path both in a .trashinfo "Path="
// line and after "file://", so that names that are not UTF-8 survive.
std::string percentEncodePath(std::string_view path);

}  // namespace dustwane
