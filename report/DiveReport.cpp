/*
 * Builds the JSON document of a deep run from a DeepResult. diveDocument splits the candidates
 * into leads and possible remnants, and turns the duplicate groups, the largest storage folders,
 * the system group and the space map into JSON arrays or objects. It then hands the body, with the
 * notices from diveNotices, to document(). Each helper in the anonymous namespace maps one result
 * type to one JSON object, using coded() for code and sentence pairs and putPath() for paths that
 * may not be UTF-8. The system group and the map become JSON null when the result holds none.
 */
#include "DiveReport.h"

#include <QJsonArray>
#include <algorithm>

#include "DeepTexts.h"
#include "ReportCodes.h"
#include "TextSupport.h"

namespace dustwane::report {

namespace {

using texts::display;

// A lead carries its kind's code and sentence, its caution and its group (each as a code with
// English text), its path and its size. finding.kind takes `words`, so the kind code depends on
// the places' words as well as on the finding itself.
QJsonObject lead(const DeepFinding& finding, const PlaceWords& words) {
    QJsonObject object = coded(leadCode(finding.kind(words)), texts::leadReason(finding, words));
    object.insert(QStringLiteral("caution"),
                  QJsonObject{{QStringLiteral("code"), cautionCode(finding.caution())},
                              {QStringLiteral("label"), texts::cautionLabel(finding.caution())}});
    object.insert(QStringLiteral("group"),
                  QJsonObject{{QStringLiteral("code"), leadGroupCode(finding.group())},
                              {QStringLiteral("title"), texts::leadGroupTitle(finding.group(), words)}});
    putPath(object, QStringLiteral("path"), finding.url);
    object.insert(QStringLiteral("bytes"), qint64(finding.bytes));
    return object;
}

// A possible remnant gets only code, sentence and path; unlike a lead it has no caution, group or
// bytes keys.
QJsonObject leftover(const DeepFinding& finding, const PlaceWords& words) {
    QJsonObject object = coded(leadCode(finding.kind(words)), texts::leadReason(finding, words));
    putPath(object, QStringLiteral("path"), finding.url);
    return object;
}

QJsonObject duplicateGroup(const DeepDuplicateGroup& group) {
    // Only the part of the id after its first colon is reported as sha256, so "prefix:abc" yields
    // "abc"; an id without a colon gives an empty string.
    const std::size_t colon = group.id.find(':');
    QJsonObject object;
    object.insert(QStringLiteral("sha256"),
                  colon == std::string::npos ? QString() : display(std::string_view(group.id).substr(colon + 1)));
    object.insert(QStringLiteral("bytesPerFile"), qint64(group.bytesPerFile));
    object.insert(QStringLiteral("files"), locations(group.files));
    return object;
}

// Sizes here are logical bytes. Children keep the order of folder.children, because nothing in
// this function sorts them.
QJsonObject storageFolder(const DeepStorageFolder& folder) {
    QJsonObject object = location(folder.url);
    object.insert(QStringLiteral("bytes"), qint64(folder.logicalBytes));
    object.insert(QStringLiteral("sampledFiles"), qint64(folder.sampledFiles));
    QJsonArray children;
    for (const DeepStorageChild& child : folder.children) {
        QJsonObject entry = location(child.url);
        entry.insert(QStringLiteral("bytes"), qint64(child.logicalBytes));
        children.append(entry);
    }
    object.insert(QStringLiteral("children"), children);
    return object;
}

// Each command is written as its administrator flag plus the full line that shellLine builds from
// its words.
QJsonObject command(const ShellCommand& command) {
    // The shell line keeps every byte of its words (as $'\xHH' where needed).
    return QJsonObject{{QStringLiteral("administrator"), command.administrator},
                       {QStringLiteral("line"), display(shellLine(command))}};
}

// The reason appears twice: as the sentence from the voice and as its own code under "reason",
// while "code" names the finding's kind.
QJsonObject systemFinding(const SystemFinding& finding, const ReportVoice& voice) {
    QJsonObject object = coded(systemKindCode(finding.kind), voice.systemReason(finding));
    object.insert(QStringLiteral("title"), voice.systemTitle(finding.kind));
    object.insert(QStringLiteral("reason"), systemReasonCode(finding.reason));
    putPath(object, QStringLiteral("place"), finding.place);
    object.insert(QStringLiteral("bytes"), qint64(finding.bytes));
    object.insert(QStringLiteral("count"), qint64(finding.count));
    // limitBytes and totalBytes are written only for the journal kind, so readers must treat them
    // as optional keys.
    if (finding.kind == SystemFindingKind::journal) {
        object.insert(QStringLiteral("limitBytes"), qint64(finding.limitBytes));
        object.insert(QStringLiteral("totalBytes"), qint64(finding.totalBytes));
    }
    object.insert(QStringLiteral("partial"), finding.partial);
    QJsonArray items;
    for (const SystemFindingItem& item : finding.items) {
        QJsonObject entry;
        putPath(entry, QStringLiteral("name"), item.name);
        // An item's path is written only when it is not empty, so items without one carry just
        // name and bytes.
        if (!item.path.empty()) putPath(entry, QStringLiteral("path"), item.path);
        entry.insert(QStringLiteral("bytes"), qint64(item.bytes));
        items.append(entry);
    }
    object.insert(QStringLiteral("items"), items);
    QJsonArray commands;
    for (const ShellCommand& each : finding.commands) commands.append(command(each));
    object.insert(QStringLiteral("commands"), commands);
    return object;
}

QJsonValue systemGroup(const std::optional<SystemClutter>& clutter, const ReportVoice& voice) {
    // Absent clutter becomes JSON null rather than an empty object, so readers can tell it apart
    // from clutter with no findings.
    if (!clutter) return QJsonValue(QJsonValue::Null);
    QJsonArray findings;
    for (const SystemFinding& finding : clutter->findings) findings.append(systemFinding(finding, voice));
    QJsonArray unreadable;
    for (const SystemUnreadable& place : clutter->unreadable) {
        QJsonObject entry = location(place.path);
        entry.insert(QStringLiteral("code"), systemKindCode(place.kind));
        unreadable.append(entry);
    }
    // totalBytes comes from totalBytes(*clutter) rather than being summed from the findings
    // written above.
    return QJsonObject{{QStringLiteral("findings"), findings},
                       {QStringLiteral("unreadable"), unreadable},
                       {QStringLiteral("totalBytes"), qint64(totalBytes(*clutter))}};
}

// Each set bit adds its code in this fixed order. Bits other than these four are ignored, and
// marks of 0 give an empty array.
QJsonArray markCodes(std::uint8_t marks) {
    QJsonArray codes;
    if (marks & spaceUnreadable) codes.append(QStringLiteral("unreadable"));
    if (marks & spaceLeftAlone) codes.append(QStringLiteral("leftAlone"));
    if (marks & spaceOtherFileSystem) codes.append(QStringLiteral("otherFileSystem"));
    if (marks & spacePartial) codes.append(QStringLiteral("partial"));
    return codes;
}

// A folder of the map and, while `depth` allows, its subfolders largest first.
QJsonObject mapFolder(const SpaceTree& tree, std::uint32_t index, int depth, bool root) {
    const SpaceFolder& folder = tree.folder(index);
    QJsonObject object;
    // Only a root carries its full path; subfolders carry their name alone, so a full path is
    // rebuilt by joining names down from the root.
    if (root)
        putPath(object, QStringLiteral("path"), tree.pathOf(index));
    else
        putPath(object, QStringLiteral("name"), std::string(tree.name(folder)));
    object.insert(QStringLiteral("bytes"), qint64(folder.total.disk));
    object.insert(QStringLiteral("apparentBytes"), qint64(folder.total.apparent));
    object.insert(QStringLiteral("files"), qint64(folder.filesBelow));
    object.insert(QStringLiteral("folders"), qint64(folder.foldersBelow));
    // newest is left out when it is 0 or below, rather than written as a 1970 time.
    if (folder.newest > 0) object.insert(QStringLiteral("newest"), isoTimeOfSeconds(folder.newest));
    object.insert(QStringLiteral("marks"), markCodes(folder.marks));
    QJsonArray files;
    // The kept files occupy keptFiles consecutive slots of the tree's file table, starting at
    // firstFile. They are listed one by one, while otherFiles below gives only a count and sizes.
    for (std::uint32_t i = 0; i < folder.keptFiles; ++i) {
        const SpaceFile& file = tree.fileAt(folder.firstFile + i);
        QJsonObject entry;
        putPath(entry, QStringLiteral("name"), std::string(tree.name(file)));
        entry.insert(QStringLiteral("bytes"), qint64(file.disk));
        entry.insert(QStringLiteral("apparentBytes"), qint64(file.apparent));
        entry.insert(QStringLiteral("modified"), isoTimeOfSeconds(file.modified));
        files.append(entry);
    }
    object.insert(QStringLiteral("largestFiles"), files);
    object.insert(QStringLiteral("otherFiles"),
                  QJsonObject{{QStringLiteral("count"), qint64(folder.otherFileCount)},
                              {QStringLiteral("bytes"), qint64(folder.otherFiles.disk)},
                              {QStringLiteral("apparentBytes"), qint64(folder.otherFiles.apparent)}});
    // At depth 0 the subfolders key is absent, not an empty array. Each level passes depth - 1, so
    // a root at depth 3 lists subfolders three levels below it, and the folders at the third level
    // have no subfolders key.
    if (depth > 0) {
        std::vector<std::uint32_t> children;
        // Children form a linked list through nextSibling that ends at SpaceFolder::none. They are
        // gathered into a vector first so that they can be sorted.
        for (std::uint32_t child = folder.firstChild; child != SpaceFolder::none;
             child = tree.folder(child).nextSibling)
            children.push_back(child);
        // The sort is by disk bytes, largest first. Being stable, it keeps sibling-list order
        // among equal sizes, so two 4096-byte folders appear in the order the tree links them.
        std::stable_sort(children.begin(), children.end(), [&tree](std::uint32_t a, std::uint32_t b) {
            return tree.folder(a).total.disk > tree.folder(b).total.disk;
        });
        QJsonArray subfolders;
        for (std::uint32_t child : children) subfolders.append(mapFolder(tree, child, depth - 1, false));
        object.insert(QStringLiteral("subfolders"), subfolders);
    }
    return object;
}

QJsonValue map(const std::shared_ptr<const SpaceTree>& tree, int depth) {
    // Without a tree the map is null. Otherwise every root gets the full depth, and the tree's own
    // partial flag is copied beside them.
    if (!tree) return QJsonValue(QJsonValue::Null);
    QJsonArray roots;
    for (std::uint32_t root : tree->roots()) roots.append(mapFolder(*tree, root, depth, true));
    return QJsonObject{{QStringLiteral("depth"), depth},
                       {QStringLiteral("partial"), tree->partial()},
                       {QStringLiteral("roots"), roots}};
}

}  // namespace

// Notices come in the fixed order stopped, skippedEntries, systemUnreadable, each added only when
// its condition holds; a run meeting none of them gives an empty list.
std::vector<ReportNotice> diveNotices(const DeepResult& result, const ReportVoice& voice) {
    std::vector<ReportNotice> notices;
    if (result.cancelled) notices.push_back({QStringLiteral("stopped"), voice.stoppedEarly()});
    if (result.skipped > 0) notices.push_back({QStringLiteral("skippedEntries"), voice.skippedEntries(result.skipped)});
    if (result.system && !result.system->unreadable.empty())
        notices.push_back({QStringLiteral("systemUnreadable"), voice.systemUnreadable(result.system->unreadable)});
    return notices;
}

QJsonObject diveDocument(const ReportHeader& header, const DeepResult& result, const std::vector<std::string>& areas,
                         const PlaceWords& words, const ReportVoice& voice, int mapDepth) {
    QJsonArray leads;
    QJsonArray leftovers;
    // The isPossibleRemnant test is made twice so that the target array and the builder always
    // agree. Each array keeps the candidates' relative order.
    for (const DeepFinding& finding : result.candidates)
        (finding.isPossibleRemnant ? leftovers : leads)
            .append(finding.isPossibleRemnant ? leftover(finding, words) : lead(finding, words));
    QJsonArray duplicates;
    for (const DeepDuplicateGroup& group : result.duplicateGroups) duplicates.append(duplicateGroup(group));
    QJsonArray folders;
    for (const DeepStorageFolder& folder : result.storageFolders) folders.append(storageFolder(folder));

    QJsonObject body;
    body.insert(QStringLiteral("areas"), locations(areas));
    body.insert(QStringLiteral("examined"), qint64(result.examined));
    body.insert(QStringLiteral("skipped"), qint64(result.skipped));
    body.insert(QStringLiteral("duplicatesChecked"), qint64(result.duplicatesChecked));
    body.insert(QStringLiteral("leads"), leads);
    body.insert(QStringLiteral("leftovers"), leftovers);
    body.insert(QStringLiteral("duplicates"), duplicates);
    body.insert(QStringLiteral("largestFolders"), folders);
    body.insert(QStringLiteral("system"), systemGroup(result.system, voice));
    body.insert(QStringLiteral("map"), map(result.spaceTree, mapDepth));
    // The envelope's partial flag comes from header.partial, not result.cancelled; a cancelled
    // result shows here only through the stopped notice.
    return document(header, std::move(body), diveNotices(result, voice));
}

}  // namespace dustwane::report
