/*
 * Works out the standard screen's values from a ScreenInputs snapshot: it filters by category and
 * minimum size, sorts, totals, and picks the empty state's title, message and symbol by fixed
 * priorities. Menu enumerations are converted to and from their raw stored values and their
 * translated labels. Every function recomputes from its arguments, and none keeps state between
 * calls, so the callers have to supply a fresh snapshot each time.
 */
#include "ScreenValues.h"

#include <QCoreApplication>
#include <algorithm>

#include "ByteSums.h"
#include "PlaceTexts.h"
#include "StandardTexts.h"
#include "Formats.h"

namespace dustwane {

// The switch has a case for each of the five enumerators; the empty string after it is reached
// only for a value that is none of them.
QString menuLabel(MinimumSize size) {
    switch (size) {
        case MinimumSize::all:
            return QCoreApplication::translate("ScreenValues", "All sizes");
        case MinimumSize::oneMB:
            return QCoreApplication::translate("ScreenValues", "1 MB and larger");
        case MinimumSize::tenMB:
            return QCoreApplication::translate("ScreenValues", "10 MB and larger");
        case MinimumSize::hundredMB:
            return QCoreApplication::translate("ScreenValues", "100 MB and larger");
        case MinimumSize::oneGB:
            return QCoreApplication::translate("ScreenValues", "1 GB and larger");
    }
    return {};
}

// The raw value is matched against each enumerator's byte count. For example, 10000000 gives
// tenMB, while 5 matches none and gives nullopt, so a stored number that is not one of the five is
// never used as a threshold.
std::optional<MinimumSize> minimumSizeFromRaw(std::int64_t raw) {
    for (MinimumSize size : allMinimumSizes)
        if (static_cast<std::int64_t>(size) == raw) return size;
    return std::nullopt;
}

// The untranslated English text is both the raw value that gets stored and the translation key;
// QT_TRANSLATE_NOOP only marks it for extraction. It has to stay untranslated here, or
// resultOrderFromRaw could not match what was stored.
QString rawValue(ResultOrder order) {
    switch (order) {
        case ResultOrder::largestFirst:
            return QString::fromUtf8(QT_TRANSLATE_NOOP("ScreenValues", "Largest first"));
        case ResultOrder::name:
            return QString::fromUtf8(QT_TRANSLATE_NOOP("ScreenValues", "Name"));
        case ResultOrder::reviewFirst:
            return QString::fromUtf8(QT_TRANSLATE_NOOP("ScreenValues", "Review first"));
    }
    return {};
}

// This uses the same "ScreenValues" context as the NOOP marks above, so the raw English text finds
// its translation.
QString menuLabel(ResultOrder order) {
    return QCoreApplication::translate("ScreenValues", rawValue(order).toUtf8().constData());
}

// The match is exact and against the untranslated text; any other string gives nullopt.
std::optional<ResultOrder> resultOrderFromRaw(const QString& raw) {
    for (ResultOrder order : allResultOrders)
        if (rawValue(order) == raw) return order;
    return std::nullopt;
}

namespace {
// The threshold is the enumerator's byte count. Because all is 0, every item passes that setting.
qint64 threshold(const ScreenInputs& in) { return static_cast<qint64>(in.minimumSize); }
}  // namespace

// Starts from visibleItems for the category filter, then drops items below the threshold. With
// oneMB, an item of 999,999 bytes is dropped and one of 1,000,000 is kept.
RadazarItemList filteredCandidates(const ScreenInputs& in) {
    RadazarItemList result = visibleItems(in.items, in.filter);
    result.removeIf([&in](const RadazarItem& item) { return item.bytes < threshold(in); });
    return result;
}

// Ignores the category filter on purpose: the found count and the space total cover every
// category.
RadazarItemList candidatesMeetingThreshold(const ScreenInputs& in) {
    RadazarItemList result;
    for (const RadazarItem& item : in.items)
        if (item.bytes >= threshold(in)) result.append(item);
    return result;
}

// Each item's bytes are added through SizeTotal together with its sharedFiles, rather than being
// summed directly.
qint64 spaceToReviewBytes(const ScreenInputs& in) {
    SizeTotal total;
    for (const RadazarItem& item : candidatesMeetingThreshold(in)) total.add(item.bytes, item.sharedFiles);
    return total.bytes();
}

QString displayName(const RadazarItem& item) { return texts::itemName(item.name); }

// compareNames is negative only when a comes strictly first, so equal names give false, as a sort
// comparator needs.
bool nameOrderedBefore(const RadazarItem& a, const RadazarItem& b) {
    return formats::compareNames(displayName(a), displayName(b)) < 0;
}

// Every case uses stable_sort, so items that tie keep the order filteredCandidates gave them.
// Under reviewFirst, a 2 MB item marked review comes before a 5 MB item that is not; within each
// group the order is size, then name.
RadazarItemList sortedCandidates(const ScreenInputs& in) {
    RadazarItemList list = filteredCandidates(in);
    const auto bySizeThenName = [](const RadazarItem& a, const RadazarItem& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return nameOrderedBefore(a, b);
    };
    switch (in.resultOrder) {
        case ResultOrder::largestFirst:
            std::stable_sort(list.begin(), list.end(), bySizeThenName);
            break;
        case ResultOrder::name:
            std::stable_sort(list.begin(), list.end(), nameOrderedBefore);
            break;
        case ResultOrder::reviewFirst:
            std::stable_sort(list.begin(), list.end(), [&](const RadazarItem& a, const RadazarItem& b) {
                if (a.risk != b.risk) return a.risk == Risk::review;
                return bySizeThenName(a, b);
            });
            break;
    }
    return list;
}

// True when an item the user selected is kept out of view by the size or the category. Selected
// ids that match no item are ignored.
bool hasHiddenSelections(const ScreenInputs& in) {
    if (in.selected.empty()) return false;
    for (const RadazarItem& item : in.items) {
        if (!in.selected.count(item.id)) continue;
        if (item.bytes < threshold(in) || !passesFilter(item, in.filter)) return true;
    }
    return false;
}

namespace {
// Whether the view is empty only because of the minimum size: a smaller one
// would show something.
bool emptiedBySize(const ScreenInputs& in) {
    // With all, the size cannot hide anything.
    if (in.minimumSize == MinimumSize::all) return false;
    // Size is ignored here. When this finds an item in the category and the filtered list is
    // empty, the minimum size alone must be hiding it.
    return std::any_of(in.items.begin(), in.items.end(),
                       [&in](const RadazarItem& item) { return passesFilter(item, in.filter); });
}
}  // namespace

// The checks run in priority order: a refused folder, a cleared inspection, the size, the
// category, a folder inspection, notices, and then the default. For example, a refused choice wins
// even when a category is selected.
QString emptyStateMessage(const ScreenInputs& in, const PlaceWords& words) {
    if (in.choiceRefused)
        return QCoreApplication::translate(
            "ScreenValues",
            "Nothing in it was read: it is too broad to review safely. Choose a specific folder with "
            "Inspect Another Folder; nothing has been touched.");
    if (in.inspectionCleared)
        return QCoreApplication::translate(
                   "ScreenValues",
                   "The inspection has been cleared. Choose %1 or Inspect Another Folder to begin again. "
                   "No files were changed.")
            .arg(texts::placeText(words.inspectComputer));
    if (filteredCandidates(in).isEmpty() && emptiedBySize(in))
        return QCoreApplication::translate(
            "ScreenValues",
            "No candidates meet the chosen minimum size in this view. Choose a smaller minimum or "
            "All sizes to see the other findings.");
    // Items exist but none is in this category; the size case above has already been ruled out.
    if (in.filter && !in.items.isEmpty())
        return QCoreApplication::translate(
            "ScreenValues",
            "The current category has no candidates. Other inspection results are still available "
            "under The Whole Estate.");
    if (in.isFolderInspection)
        return QCoreApplication::translate(
            "ScreenValues",
            "No review candidates were found in the chosen folder during this inspection. This is "
            "not a guarantee that the folder is empty or free of clutter.");
    if (in.hasNotices)
        return QCoreApplication::translate(
            "ScreenValues",
            "No candidates are listed, but parts of the inspection could not be completed. Please "
            "read the staff notes below.");
    return QCoreApplication::translate(
        "ScreenValues",
        "No candidates appeared in the standard inspection locations. This is not a full-disk "
        "scan, and your files have been left alone.");
}

// In the title, unlike the message, a cleared inspection takes precedence over a refused choice.
QString emptyStateTitle(const ScreenInputs& in) {
    if (in.inspectionCleared) return QCoreApplication::translate("ScreenValues", "Inspection cleared.");
    if (in.choiceRefused) return QCoreApplication::translate("ScreenValues", "That folder was not inspected.");
    if (in.items.isEmpty()) return QCoreApplication::translate("ScreenValues", "A tidy cupboard, indeed.");
    // Reached only when there are items, so this names size as the cause when a smaller minimum
    // would show something.
    if (emptiedBySize(in)) return QCoreApplication::translate("ScreenValues", "Nothing above this size.");
    return QCoreApplication::translate("ScreenValues", "Nothing in this particular wing.");
}

// Returns a symbol name string; the final one covers every case where items exist but none is
// shown.
QString emptyStateSymbol(const ScreenInputs& in) {
    if (in.inspectionCleared) return QStringLiteral("tray");
    if (in.choiceRefused) return QStringLiteral("hand.raised");
    if (in.items.isEmpty()) return QStringLiteral("checkmark.seal");
    return QStringLiteral("line.3.horizontal.decrease.circle");
}

// formats::counted puts count into %n to pick the plural form; %1 then receives the formatted
// bytes and %2 the platform's word for the Trash.
QString confirmationMessage(qint64 count, qint64 bytes, const PlaceWords& words) {
    return formats::counted("ScreenValues",
                            QT_TRANSLATE_N_NOOP("ScreenValues",
                                                "Mr. Quimbles will move %n specifically selected items "
                                                "(approximately %1) to the %2. Personal or active data may be "
                                                "included in items marked 'Review carefully'. This action is not "
                                                "a permanent deletion, but recovery is not guaranteed once the "
                                                "Trash is emptied."),
                            count)
        .arg(formats::bytes(bytes), texts::placeText(words.trash));
}

// The switch has a case for each of the four categories; the empty string after it is reached only
// for any other value.
QString categorySymbol(RadazarCategory category) {
    switch (category) {
        case RadazarCategory::xcode:
            return QStringLiteral("hammer");
        case RadazarCategory::caches:
            return QStringLiteral("archivebox");
        case RadazarCategory::downloads:
            return QStringLiteral("arrow.down.doc");
        case RadazarCategory::remnants:
            return QStringLiteral("magnifyingglass");
    }
    return {};
}

QString categoryTitle(RadazarCategory category) { return texts::categoryTitle(category); }

}  // namespace dustwane
