/*
 * Finds folders that look left behind by removed applications. installedAppNames walks the
 * application folders, taking each .app bundle's name and three Info dictionary keys, and adds
 * names from gatherInstalledNames; findRemnantLeads then lists the direct child directories of the
 * candidate folders and keeps those whose name matches none of them. normalizedName is the key
 * both sides go through: lower case, letters and digits only, composed to NFC for non-ASCII text.
 * Leads carry no size, and sortRemnantLeadsByName orders them by last path component. The
 * cancellation flag is checked throughout; once it is set, remaining work is skipped and what was
 * gathered so far is returned.
 */
#include "RemnantDetection.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <string_view>

#include "DirectoryWalker.h"
#include "FileServices.h"
#include "InfoDictionaryReader.h"
#include "Paths.h"

namespace dustwane {

namespace {

bool isAscii(std::string_view text) {
    for (const unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

void addName(std::unordered_set<std::string>& names, std::string_view text) {
    std::string normalized = normalizedName(text);
    // Names that normalize to nothing, such as punctuation only, are not added, so they can never
    // match a folder.
    if (!normalized.empty()) names.insert(std::move(normalized));
}

class ApplicationFolderVisitor final : public DirectoryWalker::Visitor {
public:
    using Action = DirectoryWalker::Action;

    ApplicationFolderVisitor(const DirectoryWalker& walker, std::unordered_set<std::string>& names,
                             const InfoDictionaryReader& reader, const CancellationFlag& flag)
        : walker_(walker), names_(names), reader_(reader), flag_(flag) {}

    Action visit(const DirectoryWalker::Entry& entry, std::uint32_t*) override {
        if (paths::hasExtension(entry.name, "app")) {
            // "Foo Bar.app" adds "foobar"; the bundle's identifier, display name and name are
            // added beside it when present.
            addName(names_, paths::withoutExtension(entry.name));
            const InfoDictionary values = reader_.readBundle(std::string(entry.path));
            for (const char* key : {"CFBundleIdentifier", "CFBundleDisplayName", "CFBundleName"}) {
                const auto found = values.find(key);
                if (found != values.end()) addName(names_, found->second);
            }
            // Bundles are not entered, so applications nested inside a bundle are not collected.
            return after();  // a bundle is not entered
        }
        bool isFolder = entry.type == EntryType::directory;
        // When the walk cannot tell an entry's type, a status call decides whether it is a folder;
        // a failed call treats it as not one.
        if (entry.type == EntryType::unknown) {
            FileStatus status;
            isFolder = walker_.status(entry, status) == 0 && status.isDirectory();
        }
        if (isFolder && !flag_.isStopped()) return Action::descend;
        return after();
    }

    // A missing or unreadable folder only contributes no names.
    void unreadable(std::string_view, int) override {}

    bool mayReadAhead(const DirectoryWalker::Entry& entry, std::uint32_t*) const override {
        // Returns false only for .app entries, the ones visit never descends into.
        return !paths::hasExtension(entry.name, "app");
    }

private:
    // Every non-descending answer turns into stop once the flag is set, ending the walk.
    Action after() const { return flag_.isStopped() ? Action::stop : Action::next; }

    const DirectoryWalker& walker_;
    std::unordered_set<std::string>& names_;
    const InfoDictionaryReader& reader_;
    const CancellationFlag& flag_;
};

QString leniently(std::string_view bytes) {
    // Invalid sequences become U+FFFD, which is neither letter nor number.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::string normalizedName(std::string_view name) {
    if (isAscii(name)) {
        std::string result;
        result.reserve(name.size());
        // ASCII fast path: "My-App 2" becomes "myapp2".
        for (char c : name) {
            if (c >= 'A' && c <= 'Z')
                result += static_cast<char>(c - 'A' + 'a');
            else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                result += c;
        }
        return result;
    }
    // Composed first so that a decomposed accent stays with its letter, as
    // names from other file systems often arrive decomposed.
    const QString lowered = leniently(name).normalized(QString::NormalizationForm_C).toLower();
    QString kept;
    kept.reserve(lowered.size());
    for (qsizetype i = 0; i < lowered.size(); ++i) {
        char32_t codePoint = lowered.at(i).unicode();
        // A UTF-16 surrogate pair is classified as one code point, so a letter beyond the basic
        // plane is kept or dropped whole; a lone surrogate is no letter and is dropped.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < lowered.size() && lowered.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(lowered.at(i), lowered.at(i + 1));
            if (QChar::isLetterOrNumber(codePoint)) {
                kept.append(lowered.at(i));
                kept.append(lowered.at(i + 1));
            }
            ++i;
            continue;
        }
        if (QChar::isLetterOrNumber(codePoint)) kept.append(lowered.at(i));
    }
    // Dropping characters can change how what is left composes, so the result is composed again
    // before it becomes UTF-8.
    const QByteArray utf8 = kept.normalized(QString::NormalizationForm_C).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::size_t normalizedLength(std::string_view normalized) {
    std::size_t characters = 0;
    // Counts every byte that is not a UTF-8 continuation byte: "café" is five bytes and four
    // characters.
    for (const unsigned char c : normalized)
        if ((c & 0xC0) != 0x80) ++characters;
    return characters;
}

InstalledAppNames installedAppNames(const FileServices& files, const RemnantSources& sources,
                                    const InfoDictionaryReader& reader, int diskThreads, const CancellationFlag& flag) {
    InstalledAppNames names;
    const DirectoryAccess& access = files.directories();
    DirectoryWalker walker(access, diskThreads);
    for (const auto& folder : sources.applicationFolders) {
        if (flag.isStopped()) continue;
        const std::string root = paths::standardizeFolder(folder);
        int fd = -1;
        // A folder that cannot be opened is skipped.
        if (access.openFolder(root, true, fd) != 0) continue;  // a missing folder only contributes no names
        if (flag.isStopped()) {
            // The descriptor is closed here because it never reaches the walk.
            access.closeFolder(fd);
            continue;
        }
        ApplicationFolderVisitor visitor(walker, names.applications, reader, flag);
        walker.walk(fd, root, 0, visitor);
    }
    // Application names go to one set and program names to another; only application names are
    // later matched by containment, program names only exactly.
    gatherInstalledNames(
        sources.programNames, [&names](std::string_view name) { addName(names.applications, name); },
        [&names](std::string_view name) { addName(names.programs, name); }, [&flag] { return flag.isStopped(); });
    return names;
}

namespace {

// The installed names long enough to match by containment, found once for
// all the folders.
std::vector<std::string_view> containableNames(const InstalledAppNames& installed) {
    std::vector<std::string_view> names;
    for (const auto& name : installed.applications)
        if (normalizedLength(name) >= installedNameSubstringLength) names.emplace_back(name);
    return names;
}

bool isUnmatched(const std::string& normalized, const InstalledAppNames& installed,
                 const std::vector<std::string_view>& containable, const RemnantSources& sources) {
    // Folder names shorter than the minimum never become leads.
    if (normalizedLength(normalized) < remnantMinimumNameLength) return false;
    const auto& names = sources.protectedNames;
    if (std::find(names.begin(), names.end(), normalized) != names.end()) return false;
    for (const std::string& prefix : sources.protectedPrefixes)
        if (normalized.starts_with(prefix)) return false;
    if (installed.applications.contains(normalized) || installed.programs.contains(normalized)) return false;
    const std::string_view folder = normalized;
    for (const std::string_view name : containable) {
        // Containment runs both ways: installed "photoeditor" matches folder "photoeditorpro", and
        // folder "photoeditor" matches installed "photoeditorpro".
        if (folder.find(name) != std::string_view::npos || name.find(folder) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

std::vector<DeepFinding> findRemnantLeads(const FileServices& files, const RemnantSources& sources,
                                          const InfoDictionaryReader& reader, int diskThreads,
                                          const CancellationFlag& flag, std::int64_t& skipped) {
    const InstalledAppNames installed = installedAppNames(files, sources, reader, diskThreads, flag);
    const std::vector<std::string_view> containable = containableNames(installed);

    std::vector<DeepFinding> leads;
    std::vector<std::string> listed;
    bool anyListed = false;
    for (const std::string& folder : sources.candidateFolders) {
        const std::string candidates = paths::standardizeFolder(folder);
        // Candidate folders that standardize to the same path are listed only once.
        if (std::find(listed.begin(), listed.end(), candidates) != listed.end()) continue;
        listed.push_back(candidates);
        // Hidden entries are not listed; links are entries, never folders.
        std::vector<ChildEntry> children;
        if (!files.listChildren(candidates, children)) continue;
        anyListed = true;
        for (const ChildEntry& child : children) {
            if (flag.isStopped()) continue;
            // Only real sub-folders can be leads.
            if (!child.isDirectory || child.isSymlink) continue;  // plain files and links are passed over
            if (!isUnmatched(normalizedName(child.name), installed, containable, sources)) continue;
            // The id is the path behind "remnant:", and the size is zero.
            leads.push_back(DeepFinding{"remnant:" + child.path, child.path, 0, sources.reason, true, true});
        }
    }
    // Skipped rises by one only when there were candidate folders and none of them could be
    // listed.
    if (!anyListed && !listed.empty()) ++skipped;
    return leads;
}

void sortRemnantLeadsByName(std::vector<DeepFinding>& leads) {
    std::vector<std::pair<QByteArray, std::size_t>> keys;
    keys.reserve(leads.size());
    for (std::size_t i = 0; i < leads.size(); ++i) {
        // The key is the folder's last component composed to NFC, not its normalized name, so case
        // and punctuation still affect the order.
        const std::string name = paths::lastComponent(leads[i].url);
        // UTF-8 byte order is code-point order.
        keys.emplace_back(leniently(name).normalized(QString::NormalizationForm_C).toUtf8(), i);
    }
    // Stable, so leads with equal keys keep the order findRemnantLeads gave them.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DeepFinding> sorted;
    sorted.reserve(leads.size());
    for (const auto& key : keys) sorted.push_back(std::move(leads[key.second]));
    leads = std::move(sorted);
}

}  // namespace dustwane
