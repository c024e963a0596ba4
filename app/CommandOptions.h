#pragma once
// The options of `dustwane inspect` and `dustwane dive`, read from the raw
// argument bytes so that a folder named in bytes that are not UTF-8 is
// kept as it is.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dustwane::commands {

enum class Format { text, json };

struct CommandOptions {
    std::string command;             // "inspect" or "dive"
    std::vector<std::string> paths;  // absolute, standardized
    QString places;                  // linux or macos
    Format format = Format::text;
    std::int64_t minimumBytes = 0;
    int mapDepth = 3;  // report::defaultMapDepth
    bool oneFileSystem = false;
    int threads = 0;  // 0: DUSTWANE_THREADS or the default
    bool help = false;
};

// Empty on success; otherwise what is wrong, in one sentence.
QString readOptions(int argc, char* argv[], CommandOptions& options);

// "500M", "2G", "1.5GB", "10KiB", "4096": decimal units as the sizes are
// written, binary ones when asked for; none when it is no size.
std::optional<std::int64_t> parseSize(const QString& text);

QString helpText(const std::string& command);

}  // namespace dustwane::commands
