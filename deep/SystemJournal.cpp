// The persistent journal beyond its size limit. Its files' sizes can be read
// without privileges (their contents cannot); the limit is journald's:
// SystemMaxUse= from its settings, or the default of 10 % of the file
// system, capped at 4 GiB.
#include <sys/statvfs.h>

#include <algorithm>
#include <limits>
#include <map>

#include "ByteSums.h"
#include "KeyFileReader.h"
#include "SystemFinders.h"

namespace dustwane {
namespace {

// Both active journal files and files ending in "~" count toward usage.
bool isJournalFile(std::string_view name) { return name.ends_with(".journal") || name.ends_with(".journal~"); }

// The SystemMaxUse= that counts: the main file's, then each drop-in's in
// the order of their names (a name in a higher-ranked folder replaces the
// same name in a lower one). An empty value returns to the default.
std::optional<std::int64_t> configuredLimit(const JournalPlaces& places) {
    // limit stays empty unless some file sets SystemMaxUse=. A later setting overwrites an earlier
    // one, and an empty value or one parseJournalSize rejects resets it to empty, which means the
    // default.
    std::optional<std::int64_t> limit;
    const auto apply = [&limit](const std::optional<KeyFile>& file) {
        if (!file) return;
        const std::optional<std::string> value = file->value("Journal", "SystemMaxUse");
        if (!value) return;
        limit = value->empty() ? std::nullopt : parseJournalSize(*value);
    };
    // Only the first main settings file that can be read counts; later entries are alternatives,
    // not layers.
    for (const std::string& main : places.settings) {
        const std::optional<KeyFile> file = readKeyFile(main);
        if (!file) continue;
        apply(file);
        break;
    }
    // Keyed by file name alone, so a later folder in dropIns replaces an earlier folder's file of
    // the same name. std::map then applies them in name order: 10-a.conf before 20-b.conf,
    // whichever folder each came from.
    std::map<std::string, std::string> dropIns;  // name, path
    for (const std::string& folderPath : places.dropIns) {
        UniqueFd folder;
        if (openPlace(folderPath, folder) != PlaceOpening::opened) continue;
        listEntries(folder.get(), [&](std::string_view name, const struct stat& status) {
            // The length check keeps a file named just ".conf" out.
            if (S_ISREG(status.st_mode) && name.size() > 5 && name.ends_with(".conf"))
                dropIns[std::string(name)] = folderPath + "/" + std::string(name);
            return true;
        });
    }
    for (const auto& [name, path] : dropIns) apply(readKeyFile(path));
    return limit;
}

std::int64_t defaultLimit(int folder) {
    struct statvfs system {};
    // If the file system cannot be queried, the 4 GiB cap itself becomes the limit.
    if (::fstatvfs(folder, &system) != 0) return journalDefaultCap;
    // long double keeps blocks × fragment size from overflowing. A 200 GiB file system gives a 20
    // GiB tenth, capped to 4 GiB; a 20 GiB one gives 2 GiB.
    const long double tenth = static_cast<long double>(system.f_blocks) * system.f_frsize / 10;
    return tenth >= journalDefaultCap ? journalDefaultCap : static_cast<std::int64_t>(tenth);
}

// The size as journalctl reads it: whole gibibytes as "G", else whole mebibytes.
std::string vacuumSize(std::int64_t bytes) {
    constexpr std::int64_t mebibyte = std::int64_t{1} << 20;
    constexpr std::int64_t gibibyte = std::int64_t{1} << 30;
    // 4 GiB gives "4G"; 1.5 GiB is not whole gibibytes and gives "1536M". The division drops any
    // remainder, so the target never exceeds the limit. Under 1 MiB it falls to kibibytes, at
    // least "1K".
    if (bytes >= gibibyte && bytes % gibibyte == 0) return std::to_string(bytes / gibibyte) + "G";
    if (bytes >= mebibyte) return std::to_string(bytes / mebibyte) + "M";
    return std::to_string(std::max<std::int64_t>(bytes / 1024, 1)) + "K";
}

}  // namespace

std::optional<std::int64_t> parseJournalSize(std::string_view value) {
    if (value.empty()) return std::nullopt;
    std::int64_t number = 0;
    std::size_t i = 0;
    // Leading digits are read with overflow checks. For "500M", number becomes 500 and the unit is
    // "M".
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        if (__builtin_mul_overflow(number, 10, &number) || __builtin_add_overflow(number, value[i] - '0', &number))
            return std::nullopt;
    if (i == 0) return std::nullopt;
    const std::string_view unit = value.substr(i);
    int shift = 0;
    if (!unit.empty() && unit != "B") {
        constexpr std::string_view units = "KMGTPE";  // powers of 1024
        // A unit is "B" or exactly one letter of units; its index plus one, times ten, is the
        // shift: K→10, M→20, G→30. Lowercase letters and "MB" are rejected.
        const std::size_t at = unit.size() == 1 ? units.find(unit.front()) : std::string_view::npos;
        if (at == std::string_view::npos) return std::nullopt;
        shift = 10 * static_cast<int>(at + 1);
    }
    // Rejects values whose shift would exceed int64: max >> 60 is 7, so "8E" fails while "7E"
    // fits.
    if (shift > 0 && number > (std::numeric_limits<std::int64_t>::max() >> shift)) return std::nullopt;
    return number << shift;
}

std::optional<SystemFinding> findJournalBeyondLimit(SystemReading& reading, const JournalPlaces& places) {
    UniqueFd folder;
    const PlaceOpening opening = openPlace(places.folder, folder);
    // A refused folder is recorded; an absent one quietly yields nothing.
    if (opening == PlaceOpening::refused) reading.refused(SystemFindingKind::journal, places.folder);
    if (opening != PlaceOpening::opened) return std::nullopt;

    std::int64_t usage = 0;
    std::int64_t files = 0;
    // addJournals binds the folder's descriptor, so each subfolder is opened relative to it. Only
    // one level below is read, and anything deeper is ignored.
    const auto addJournals = [&](int in) {
        return [&, in](std::string_view name, const struct stat& status) {
            if (S_ISREG(status.st_mode) && isJournalFile(name)) {
                // tally.claim counts allocated bytes, and a hard-linked inode only once.
                usage = saturatingAdd(usage, reading.tally.claim(status));
                ++files;
            } else if (S_ISDIR(status.st_mode)) {
                UniqueFd machine;
                const PlaceOpening inner = openChild(in, name, machine);
                // A refused subfolder is recorded under the journal folder's path, which refused
                // stores only once.
                if (inner == PlaceOpening::refused) reading.refused(SystemFindingKind::journal, places.folder);
                if (inner == PlaceOpening::opened)
                    listEntries(machine.get(), [&](std::string_view file, const struct stat& fileStatus) {
                        if (S_ISREG(fileStatus.st_mode) && isJournalFile(file)) {
                            usage = saturatingAdd(usage, reading.tally.claim(fileStatus));
                            ++files;
                        }
                        return true;
                    });
            }
            return true;
        };
    };
    listEntries(folder.get(), addJournals(folder.get()));

    const std::optional<std::int64_t> configured = configuredLimit(places);
    const std::int64_t limit = configured.value_or(defaultLimit(folder.get()));
    // Usage equal to the limit is not a finding.
    if (usage <= limit) return std::nullopt;

    SystemFinding finding;
    finding.kind = SystemFindingKind::journal;
    finding.reason = configured ? SystemReason::beyondConfiguredLimit : SystemReason::beyondDefaultLimit;
    finding.place = places.folder;
    // bytes is the excess: usage of 5 GiB against a 4 GiB limit leaves 1 GiB to reclaim, and the
    // totals are kept for the report.
    finding.bytes = usage - limit;
    finding.totalBytes = usage;
    finding.limitBytes = limit;
    finding.count = files;
    // The command rotates first and then vacuums down to the limit, in the unit vacuumSize chose.
    finding.commands = {ShellCommand{true, {"journalctl", "--rotate", "--vacuum-size=" + vacuumSize(limit)}}};
    return finding;
}

}  // namespace dustwane
