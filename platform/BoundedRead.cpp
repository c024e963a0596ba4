/*
 * Reads a descriptor through one 64 KiB heap buffer, capping each request at the bytes still
 * allowed under the limit. readAtMost gathers into one string the pieces that readInPieces hands
 * on.
 */
#include "BoundedRead.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

namespace dustwane {

namespace {
constexpr std::size_t pieceBytes = 64 * 1024;
}

bool readInPieces(int fd, std::size_t maxBytes, const std::function<bool(std::string_view)>& onBytes) {
    const auto buffer = std::make_unique<char[]>(pieceBytes);
    std::size_t total = 0;
    while (total < maxBytes) {
        const std::size_t room = maxBytes - total;
        // With maxBytes 100000, the first read asks for 65536 bytes and the second for at most
        // 34464. A short read simply loops for more.
        const ssize_t got = ::read(fd, buffer.get(), room < pieceBytes ? room : pieceBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
        if (!onBytes(std::string_view(buffer.get(), static_cast<std::size_t>(got)))) break;
    }
    return true;
}

std::optional<std::string> readAtMost(int fd, std::size_t maxBytes) {
    std::string bytes;
    const bool read = readInPieces(fd, maxBytes, [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    if (!read) return std::nullopt;
    return bytes;
}

}  // namespace dustwane
