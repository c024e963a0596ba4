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

// ASCII lower-cased extension, for rule matching.
std::string lowercasedExtension(std::string_view path);

// Parent folder of the standardized path ("/" for "/x" and for "/", "." for a
// single relative name).
std::string parent(std::string_view path);

// The standardized path, moved from below `from` to below `to` when it is
// `from` or lies below it (both standardized absolute folders); otherwise
// just standardized.
std::string rebased(std::string_view path, std::string_view from, std::string_view to);

// Joins with exactly one separator between the two ("/" + "x" is "/x"); the
// folder is not standardized, so a child keeps the folder's spelling.
std::string append(std::string_view folder, std::string_view component);

}  // namespace dustwane::paths
