#include "PackageStatusReader.h"

#include "BoundedLines.h"

namespace dustwane {
namespace {

// The value of "Field: value" when the line is that field, matched without
// regard to case as dpkg does.
bool fieldValue(std::string_view line, std::string_view field, std::string_view& value) {
    if (line.size() <= field.size() || line[field.size()] != ':') return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        char f = field[i];
        if (f >= 'A' && f <= 'Z') f = static_cast<char>(f - 'A' + 'a');
        if (c != f) return false;
    }
    value = trimmedBlanks(line.substr(field.size() + 1));
    return true;
}

// Package names are lower-case letters, digits and + - . (dpkg's rule).
bool isPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

bool packageIsInstalled(std::string_view status) {
    // want, error flag, status: the third word decides.
    std::string_view rest = trimmedBlanks(status);
    for (int word = 0; word < 2; ++word) {
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) return false;
        rest = trimmedBlanks(rest.substr(blank + 1));
    }
    return rest == "installed" || rest == "unpacked" || rest == "half-configured" || rest == "triggers-awaited" ||
           rest == "triggers-pending";
}

bool readInstalledPackages(const std::string& statusFile, const std::function<void(std::string_view)>& onPackage) {
    static const LineBounds bounds{packageStatusMaxBytes, packageStatusMaxLineBytes, false};
    std::string package;
    bool installed = false;
    std::size_t reported = 0;
    const auto endStanza = [&] {
        if (installed && !package.empty()) {
            onPackage(package);
            ++reported;
        }
        package.clear();
        installed = false;
    };
    const bool read = readBoundedLines(statusFile, bounds, [&](std::string_view line) {
        if (trimmedBlanks(line).empty()) {
            endStanza();
            return reported < packageStatusMaxPackages ? LineStep::next : LineStep::stop;
        }
        if (line.front() == ' ' || line.front() == '\t') return LineStep::next;  // a continuation line
        std::string_view value;
        if (fieldValue(line, "Package", value)) {
            package = isPackageName(value) ? std::string(value) : std::string();
        } else if (fieldValue(line, "Status", value)) {
            installed = packageIsInstalled(value);
        }
        return LineStep::next;
    });
    if (read) endStanza();  // the last stanza may lack its blank line
    return read;
}

}  // namespace dustwane
