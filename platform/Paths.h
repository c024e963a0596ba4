#pragma once
// Textual path arithmetic over raw byte paths. No call here touches the disk.
#include <string>
#include <string_view>
#include <vector>

namespace dustwane::paths {

// Resolves "." and ".." textually, collapses repeated separators and drops a
// trailing separator ("/" stays "/"). Relative paths stay relative; one that
// cancels out entirely becomes ".", and "" stays "".
std::string standardize(std::string_view path);

// The non-empty components of a path, split at "/".
std::vector<std::string_view> components(std::string_view path);

// Last path component, a trailing separator ignored; the root is "/".
std::string lastComponent(std::string_view path);

// Whether a name ends in "." + `lowercaseExtension` with something before the
// dot, letter case aside. The extension may hold dots itself ("tar.gz");
// ".zip" alone has no extension. The name's tail is compared by its full
// Unicode case folding: extensions are lower-case ASCII, so besides A-Z only
// the code points that fold into ASCII can match (U+212A KELVIN SIGN as "k",
// U+017F LONG S as "s", the sharp s U+00DF and U+1E9E as "ss", the ligatures
// U+FB00 to U+FB06). Every other character outside ASCII folds to something
// outside ASCII (U+0130 to "i" and U+0307) and bytes that are not UTF-8 fold
// to nothing, so neither ever matches; nor does an extension outside ASCII.
bool hasExtension(std::string_view name, std::string_view lowercaseExtension);

// Whether a name has one of the (lower-case) extensions, as `hasExtension`
// decides.
template <typename Extensions>
bool hasAnyExtension(std::string_view name, const Extensions& extensions) {
    for (const auto& extension : extensions)
        if (hasExtension(name, extension)) return true;
    return false;
}

// A name without its extension and the dot before it ("Tool.app" is "Tool";
// ".app" has no extension to drop).
std::string withoutExtension(std::string_view name);

// Parent folder of the standardized path ("/" for "/x" and for "/", "." for a
// single relative name).
std::string parent(std::string_view path);

// The standardized path, moved from below `from` to below `to` when it is
// `from` or lies below it (both standardized absolute folders); otherwise
// just standardized.
std::string rebased(std::string_view path, std::string_view from, std::string_view to);

// Whether a standardized path is `folder` or lies below it; "/" holds every
// absolute path.
bool isAtOrUnder(std::string_view path, std::string_view folder);

// As standardize, except that "" stands for the current folder and becomes ".".
std::string standardizeFolder(std::string_view path);

// Joins with exactly one separator between the two ("/" + "x" is "/x"); the
// folder is not standardized, so a child keeps the folder's spelling.
std::string append(std::string_view folder, std::string_view component);

}  // namespace dustwane::paths
