#pragma once
// The screen-state enumerations of the standard screens and the values the
// screens derive from the store. Plain functions over plain inputs so that
// each can be checked as a table; nothing is cached.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "Places.h"
#include "RadazarStore.h"

namespace dustwane {

enum class MinimumSize : std::int64_t {
    all = 0,
    oneMB = 1'000'000,
    tenMB = 10'000'000,
    hundredMB = 100'000'000,
    oneGB = 1'000'000'000,
};

inline constexpr std::array<MinimumSize, 5> allMinimumSizes{MinimumSize::all, MinimumSize::oneMB, MinimumSize::tenMB,
                                                            MinimumSize::hundredMB, MinimumSize::oneGB};

// The size's label on the menu, in the user's language.
QString menuLabel(MinimumSize size);
std::optional<MinimumSize> minimumSizeFromRaw(std::int64_t raw);

enum class ResultOrder { largestFirst, name, reviewFirst };

inline constexpr std::array<ResultOrder, 3> allResultOrders{ResultOrder::largestFirst, ResultOrder::name,
                                                            ResultOrder::reviewFirst};

QString rawValue(ResultOrder order);
// The order's label on the menu, in the user's language.
QString menuLabel(ResultOrder order);
std::optional<ResultOrder> resultOrderFromRaw(const QString& raw);

// Everything the derived values read, gathered from the store and the window.
struct ScreenInputs {
    RadazarItemList items;
    IdSet selected;
    bool hasNotices = false;
    OptionalCategory filter;
    bool isFolderInspection = false;
    bool choiceRefused = false;  // the chosen folder was too broad to inspect
    bool inspectionCleared = false;
    MinimumSize minimumSize = MinimumSize::oneMB;
    ResultOrder resultOrder = ResultOrder::largestFirst;
};

RadazarItemList filteredCandidates(const ScreenInputs& in);
RadazarItemList candidatesMeetingThreshold(const ScreenInputs& in);
qint64 spaceToReviewBytes(const ScreenInputs& in);
RadazarItemList sortedCandidates(const ScreenInputs& in);
bool hasHiddenSelections(const ScreenInputs& in);
QString emptyStateMessage(const ScreenInputs& in, const PlaceWords& words);
QString emptyStateTitle(const ScreenInputs& in);
QString emptyStateSymbol(const ScreenInputs& in);

// The text of the cleanup confirmation dialog.
QString confirmationMessage(qint64 count, qint64 bytes, const PlaceWords& words);

// The candidate's name, for display.
QString displayName(const RadazarItem& item);

// The category's icon on the tabs and rows.
QString categorySymbol(RadazarCategory category);
QString categoryTitle(RadazarCategory category);

// Name order of two candidates: true when a's name is strictly before b's.
bool nameOrderedBefore(const RadazarItem& a, const RadazarItem& b);

}  // namespace dustwane
