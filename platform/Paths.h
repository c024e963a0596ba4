#pragma once
// Textual path arithmetic over raw byte paths. No call here touches the disk.
#include <string>
#include <string_view>

namespace dustwane::paths {

// Resolves "." and ".." textually, collapses repeated separators and drops a
// trailing separator ("/" stays "/"). Relative paths stay relative; one that
// cancels out entirely becomes ".", and "" stays "".
std::string standardize(std::string_view path);

// Last path component, a trailing separator ignored; the root is "/".
std::string lastComponent(std::string_view path);

// Extension of the last component without the dot ("" when none, and for
// names like ".zshrc" whose only dot is the first character).
std::string extension(std::string_view path);


// Whether a name ends in "." + `lowercaseExtension` with something before the
// dot, ASCII letters compared in lower case. The extension may hold dots
// itself ("tar.gz"); ".zip" alone has no extension.
bool hasExtension(std::string_view name, std::string_view lowercaseExtension);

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
