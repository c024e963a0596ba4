#pragma once
// Lines of a text file that is outside input (a desktop entry, dpkg's status
// file), read through hard bounds: only a regular file, opened without
// following a link and without waiting on a FIFO; at most a set number of
// bytes; a line too long, or not valid UTF-8, is passed over whole and never
// held in memory beyond the line limit.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dustwane {

struct LineBounds {
    std::size_t maxFileBytes = 0;
    std::size_t maxLineBytes = 0;
    // A file larger than maxFileBytes yields no line at all; otherwise its
    // first maxFileBytes are read (a line cut there is passed over).
    bool wholeFileOnly = false;
};

enum class LineStep { next, stop };

// Each line without its end ("\n" or "\r\n"), in file order. False when
// the file cannot be opened, is no regular file, or is refused as too large.
using LineVisitor = std::function<LineStep(std::string_view line)>;
bool readBoundedLines(int folderFd, const char* name, const LineBounds& bounds, const LineVisitor& onLine);
bool readBoundedLines(const std::string& path, const LineBounds& bounds, const LineVisitor& onLine);

// The text without leading and trailing blanks (spaces and tabs).
std::string_view trimmedBlanks(std::string_view text);

}  // namespace dustwane
