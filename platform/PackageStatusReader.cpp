/*
 * Reads dpkg status-style files and compares Debian version strings. Both readers feed each line
 * from readBoundedLines to a callback that gathers fields until a blank line ends the stanza. They
 * report the stanza there and stop once packageStatusMaxPackages have been reported.
 * compareDebianVersions splits each version into epoch, upstream and revision and compares them in
 * that order.
 */
#include "PackageStatusReader.h"

#include "BoundedLines.h"

namespace dustwane {
namespace {

// The value of "Field: value" when the line is that field, matched without
// regard to case as dpkg does.
bool fieldValue(std::string_view line, std::string_view field, std::string_view& value) {
    // The colon must follow the name directly, so "Package-Type:" does not match "Package". A line
    // no longer than the name fails.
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
    // Upper-case letters are refused. An invalid name empties the package, so its stanza is not
    // reported.
    if (name.empty() || name.size() > 255) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
    return true;
}

}  // namespace

bool packageIsInstalled(std::string_view status) {
    // want, error flag, status: the third word decides.
    std::string_view rest = trimmedBlanks(status);
    // Skips two words. For example, "install ok installed" leaves "installed", while "deinstall ok
    // config-files" leaves "config-files". Fewer than three words gives false.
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
    // Package and Status may come in either order, because the decision waits for the end of the
    // stanza.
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

bool readPackageStanzas(const std::string& file, const std::function<void(const PackageStanza&)>& onStanza) {
    static const LineBounds bounds{packageStatusMaxBytes, packageStatusMaxLineBytes, false};
    PackageStanza stanza;
    std::size_t reported = 0;
    const auto endStanza = [&] {
        if (!stanza.package.empty()) {
            onStanza(stanza);
            ++reported;
        }
        // Resetting to defaults keeps a field missing from the next stanza from being carried
        // over.
        stanza = PackageStanza{};
    };
    const bool read = readBoundedLines(file, bounds, [&](std::string_view line) {
        if (trimmedBlanks(line).empty()) {
            endStanza();
            return reported < packageStatusMaxPackages ? LineStep::next : LineStep::stop;
        }
        if (line.front() == ' ' || line.front() == '\t') return LineStep::next;
        std::string_view value;
        if (fieldValue(line, "Package", value)) {
            stanza.package = isPackageName(value) ? std::string(value) : std::string();
        } else if (fieldValue(line, "Status", value)) {
            stanza.status = value;
        } else if (fieldValue(line, "Version", value)) {
            stanza.version = value;
        } else if (fieldValue(line, "Architecture", value)) {
            stanza.architecture = value;
        } else if (fieldValue(line, "Auto-Installed", value)) {
            stanza.autoInstalled = value;
        }
        return LineStep::next;
    });
    if (read) endStanza();
    return read;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// dpkg's weight of a character in the non-digit parts: "~" first, then the
// end of the part, then letters, then everything else.
int orderOf(char c) {
    // Digits weigh 0, like the end of a part, because the non-digit loop may reach one side's
    // digits first. '~' at -1 sorts before the end, letters keep their code, and other characters
    // sort above all letters. For example, '~' < end < 'a' (97) < '+' (299).
    if (isDigit(c)) return 0;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return c;
    if (c == '~') return -1;
    if (c != 0) return c + 256;
    return 0;
}

int comparePart(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        int firstDifference = 0;
        // Compares one run of non-digits. For example, "1.0~rc1" is less than "1.0", because '~'
        // (-1) meets the end (0).
        while ((i < a.size() && !isDigit(a[i])) || (j < b.size() && !isDigit(b[j]))) {
            const int ac = i < a.size() ? orderOf(a[i]) : 0;
            const int bc = j < b.size() ? orderOf(b[j]) : 0;
            if (ac != bc) return ac - bc;
            ++i;
            ++j;
        }
        while (i < a.size() && a[i] == '0') ++i;
        while (j < b.size() && b[j] == '0') ++j;
        // After leading zeros are skipped, a longer digit run is the larger number; with equal
        // lengths, the first differing digit decides. For example, in "10" against "9", one digit
        // each is compared, then "10" still has a digit left, so it is greater.
        while (i < a.size() && isDigit(a[i]) && j < b.size() && isDigit(b[j])) {
            if (firstDifference == 0) firstDifference = a[i] - b[j];
            ++i;
            ++j;
        }
        if (i < a.size() && isDigit(a[i])) return 1;
        if (j < b.size() && isDigit(b[j])) return -1;
        if (firstDifference != 0) return firstDifference;
    }
    return 0;
}

struct DebianVersion {
    long long epoch = 0;
    std::string_view upstream;
    std::string_view revision;
};

DebianVersion splitVersion(std::string_view text) {
    DebianVersion version;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        long long epoch = 0;
        for (const char c : text.substr(0, colon)) {
            // Accumulation stops at the first non-digit, or once the value passes a billion, which
            // keeps it far from overflow. For example, "2:1.0-3" gives epoch 2.
            if (!isDigit(c) || epoch > 1'000'000'000) break;
            epoch = epoch * 10 + (c - '0');
        }
        version.epoch = epoch;
        text.remove_prefix(colon + 1);
    }
    // The last dash splits upstream from revision, so "1.0-beta-3" has revision "3". With no dash,
    // the whole text is upstream and the revision is empty.
    const std::size_t dash = text.rfind('-');
    version.upstream = text.substr(0, dash);
    if (dash != std::string_view::npos) version.revision = text.substr(dash + 1);
    return version;
}

}  // namespace

int compareDebianVersions(std::string_view a, std::string_view b) {
    const DebianVersion left = splitVersion(a);
    const DebianVersion right = splitVersion(b);
    // The epoch decides first, so "1:0.9" is newer than "2.0", whose epoch is 0. Past the epoch,
    // the result can be any negative or positive number, not just -1 or 1.
    if (left.epoch != right.epoch) return left.epoch < right.epoch ? -1 : 1;
    if (const int upstream = comparePart(left.upstream, right.upstream); upstream != 0) return upstream;
    return comparePart(left.revision, right.revision);
}

}  // namespace dustwane
