/*
 * Each notice is flattened into one line: its kind's name, then its path, detail and count, each
 * only when present. A report's whole notice list becomes a vector of such lines in the same
 * order, so comparing two lists is order-sensitive.
 */
#pragma once
// A notice as one line of its code and its data, so that a report's notices
// compare at once and a failure shows which differ.
#include <string>
#include <vector>

#include "RadazarModel.h"

namespace fixture {

inline std::string noticeKindName(dustwane::Notice::Kind kind) {
    using Kind = dustwane::Notice::Kind;
    switch (kind) {
        case Kind::folderUnreadable:
            return "folderUnreadable";
        case Kind::folderMissing:
            return "folderMissing";
        case Kind::skippedUnsafe:
            return "skippedUnsafe";
        case Kind::incompleteSize:
            return "incompleteSize";
        case Kind::outsideHome:
            return "outsideHome";
        case Kind::homeItself:
            return "homeItself";
        case Kind::notYours:
            return "notYours";
        case Kind::tooBroad:
            return "tooBroad";
        case Kind::productSearchDepth:
            return "productSearchDepth";
        case Kind::productSearchBudget:
            return "productSearchBudget";
        case Kind::productFoldersUnreadable:
            return "productFoldersUnreadable";
        case Kind::scanFailed:
            return "scanFailed";
    }
    // Reached only for a value that no case names, such as an integer cast to Kind.
    return "?";
}

// "folderMissing /home/ann/Downloads", "outsideHome /srv/c XDG_CACHE_HOME",
// "productFoldersUnreadable 2".
inline std::string noticeLine(const dustwane::Notice& notice) {
    std::string line = noticeKindName(notice.kind);
    // Empty parts and a zero count are left out. A productSearchDepth notice with path "/home/ann"
    // and nothing else becomes "productSearchDepth /home/ann". A count of 0 and an absent count
    // therefore read the same.
    if (!notice.path.empty()) line += " " + notice.path;
    if (!notice.detail.empty()) line += " " + notice.detail;
    if (notice.count != 0) line += " " + std::to_string(notice.count);
    return line;
}

inline std::vector<std::string> noticeLines(const std::vector<dustwane::Notice>& notices) {
    std::vector<std::string> lines;
    for (const dustwane::Notice& notice : notices) lines.push_back(noticeLine(notice));
    return lines;
}

}  // namespace fixture
