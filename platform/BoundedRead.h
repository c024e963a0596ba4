#pragma once
// The one read loop for files that are outside input: from an open
// descriptor, up to a limit, never more; interrupted reads are retried.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dustwane {

// Hands each piece read, at most `maxBytes` in all, to `onBytes`, which
// returns false to stop. False when a read failed (what came before it was
// handed on).
bool readInPieces(int fd, std::size_t maxBytes, const std::function<bool(std::string_view)>& onBytes);

// At most `maxBytes` bytes, gathered; none when a read failed. Ask for one
// byte more than a file may hold to tell a longer one (also one grown since
// it was measured) by the size.
std::optional<std::string> readAtMost(int fd, std::size_t maxBytes);

}  // namespace dustwane
