#include "Paths.h"

#include <vector>

namespace dustwane::paths {

std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/') ++i;
        std::size_t start = i;
        while (i < path.size() && path[i] != '/') ++i;
        if (i > start) parts.push_back(path.substr(start, i - start));
    }
    return parts;
}

namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The code points outside ASCII whose full case folding (CaseFolding.txt,
// statuses C and F) is all ASCII, by their UTF-8 bytes. A name that ends in
// one of these runs ends in that code point whatever bytes come before: each
// run starts with a lead byte, which no other sequence holds.
struct AsciiFolding {
    std::string_view utf8;
    std::string_view folded;
};
constexpr AsciiFolding asciiFoldings[] = {
    {"\xC3\x9F", "ss"},       // U+00DF LATIN SMALL LETTER SHARP S
    {"\xC5\xBF", "s"},        // U+017F LATIN SMALL LETTER LONG S
    {"\xE1\xBA\x9E", "ss"},   // U+1E9E LATIN CAPITAL LETTER SHARP S
    {"\xE2\x84\xAA", "k"},    // U+212A KELVIN SIGN
    {"\xEF\xAC\x80", "ff"},   // U+FB00 LATIN SMALL LIGATURE FF
    {"\xEF\xAC\x81", "fi"},   // U+FB01 LATIN SMALL LIGATURE FI
    {"\xEF\xAC\x82", "fl"},   // U+FB02 LATIN SMALL LIGATURE FL
    {"\xEF\xAC\x83", "ffi"},  // U+FB03 LATIN SMALL LIGATURE FFI
    {"\xEF\xAC\x84", "ffl"},  // U+FB04 LATIN SMALL LIGATURE FFL
    {"\xEF\xAC\x85", "st"},   // U+FB05 LATIN SMALL LIGATURE LONG S T
    {"\xEF\xAC\x86", "st"},   // U+FB06 LATIN SMALL LIGATURE ST
};

// The folding of the code point that ends `text`, when it folds into ASCII.
// Their lead bytes are few, so most text outside ASCII (all of CJK, say) is
// passed over at once.
const AsciiFolding* asciiFoldingEnding(std::string_view text) {
    const std::size_t n = text.size();
    const bool twoBytes = n >= 2 && (text[n - 2] == '\xC3' || text[n - 2] == '\xC5');
    const bool threeBytes = n >= 3 && (text[n - 3] == '\xE1' || text[n - 3] == '\xE2' || text[n - 3] == '\xEF');
    if (!twoBytes && !threeBytes) return nullptr;
    for (const AsciiFolding& folding : asciiFoldings)
        if (text.ends_with(folding.utf8)) return &folding;
    return nullptr;
}

// The extension of one name: after its last dot, unless that dot comes first.
std::string_view extensionOfName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

}  // namespace

std::string standardize(std::string_view path) {
    if (path.empty()) return {};
    const bool absolute = path.front() == '/';
    std::vector<std::string_view> kept;
    for (std::string_view part : components(path)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
            } else if (!absolute) {
                kept.push_back(part);  // a relative path may climb above its start
            }                          // above "/" there is only "/"
            continue;
        }
        kept.push_back(part);
    }
    std::string result;
    result.reserve(path.size());
    if (absolute) result.push_back('/');
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) result.push_back('/');
        result.append(kept[i]);
    }
    if (result.empty()) result = ".";
    return result;
}

std::string lastComponent(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && path[end - 1] == '/') --end;
    if (end == 0) return path.empty() ? std::string() : std::string("/");  // the root names itself
    std::size_t start = path.rfind('/', end - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    return std::string(path.substr(start, end - start));
}

bool hasExtension(std::string_view name, std::string_view lowercaseExtension) {
    // Room for the extension, the dot and something before it, matched from
    // the end: an ASCII byte keeps that room, a folding may use it up.
    if (name.size() < lowercaseExtension.size() + 2) return false;
    std::size_t unmatchedName = name.size();
    std::size_t unmatchedExtension = lowercaseExtension.size();
    while (unmatchedExtension > 0) {
        const char last = name[unmatchedName - 1];
        if (isAscii(last)) [[likely]] {
            if (asciiLower(last) != lowercaseExtension[unmatchedExtension - 1]) return false;
            --unmatchedName;
            --unmatchedExtension;
            continue;
        }
        const AsciiFolding* folding = asciiFoldingEnding(name.substr(0, unmatchedName));
        if (folding == nullptr || !lowercaseExtension.substr(0, unmatchedExtension).ends_with(folding->folded))
            return false;
        unmatchedName -= folding->utf8.size();
        unmatchedExtension -= folding->folded.size();
        if (unmatchedName < unmatchedExtension + 2) return false;
    }
    return name[unmatchedName - 1] == '.';
}

std::string withoutExtension(std::string_view name) {
    const std::string_view extension = extensionOfName(name);
    if (extension.empty() && (name.empty() || name.back() != '.')) return std::string(name);
    return std::string(name.substr(0, name.size() - extension.size() - 1));
}

std::string parent(std::string_view path) {
    const std::string standard = standardize(path);
    if (standard == "/" || standard.empty()) return standard;
    if (lastComponent(standard) == "..") return standard + "/..";
    const std::size_t slash = standard.rfind('/');
    if (slash == std::string::npos) {
        return standard == "." ? std::string("..") : std::string(".");
    }
    if (slash == 0) return "/";
    return standard.substr(0, slash);
}

bool isAtOrUnder(std::string_view path, std::string_view folder) {
    if (folder == "/") return !path.empty() && path.front() == '/';
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string standardizeFolder(std::string_view path) { return path.empty() ? std::string(".") : standardize(path); }

std::string append(std::string_view folder, std::string_view component) {
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    std::size_t end = folder.size();
    while (end > 0 && folder[end - 1] == '/') --end;
    std::string result;
    if (end == 0 && !folder.empty()) {
        result = "/";  // the root folder
        result.append(component);
        return result;
    }
    if (folder.empty()) return std::string(component);
    result.reserve(end + 1 + component.size());
    result.append(folder.substr(0, end));
    if (!component.empty()) {
        result.push_back('/');
        result.append(component);
    }
    return result;
}

std::string rebased(std::string_view path, std::string_view from, std::string_view to) {
    std::string standard = standardize(path);
    if (from.empty() || from == "/" || from == to) return standard;
    if (standard == from) return std::string(to);
    if (standard.starts_with(from) && standard.size() > from.size() && standard[from.size()] == '/')
        return std::string(to) + standard.substr(from.size());
    return standard;
}

}  // namespace dustwane::paths
