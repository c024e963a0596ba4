#pragma once
// Reads string values of the top-level dictionary of a property list
// (Info.plist, XML or binary). Such files are outside input: the reader is
// bounded in size, depth and work, and a malformed file yields no values.
#include <map>
#include <optional>
#include <string>

namespace dustwane {

using InfoDictionary = std::map<std::string, std::string>;  // string values only

class InfoDictionaryReader {
public:
    virtual ~InfoDictionaryReader() = default;
    // Reads <bundle>/Contents/Info.plist, opened without following links.
    virtual InfoDictionary readBundle(const std::string& bundlePath) const = 0;
    virtual InfoDictionary readFile(const std::string& plistPath) const = 0;
};

class BoundedPlistReader final : public InfoDictionaryReader {
public:
    static constexpr std::size_t maximumFileBytes = 1 << 20;
    InfoDictionary readBundle(const std::string& bundlePath) const override;
    InfoDictionary readFile(const std::string& plistPath) const override;
    // Parses bytes already in memory (no file access).
    static InfoDictionary parse(const char* data, std::size_t length);
};

}  // namespace dustwane
