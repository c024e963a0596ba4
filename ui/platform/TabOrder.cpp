/*
 * Restacks a ListView's rows by their index so that Tab visits them in that order.
 */
#include "TabOrder.h"

#include <algorithm>
#include <vector>

namespace dustwane {

void TabOrder::keepRowsInOrder(QQuickItem* list) const {
    if (!list) return;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    auto* header = list->property("headerItem").value<QQuickItem*>();
    auto* footer = list->property("footerItem").value<QQuickItem*>();
    if (!content) return;
    std::vector<std::pair<int, QQuickItem*>> rows;
    for (QQuickItem* child : content->childItems()) {
        const QVariant index = child->property("index");
        if (child != header && child != footer && index.isValid()) rows.emplace_back(index.toInt(), child);
    }
    // Stable, so rows sharing an index keep their present order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The header leads only when it is a child of the content item; otherwise the first row stays
    // where it is.
    QQuickItem* previous = header && header->parentItem() == content ? header : nullptr;
    for (const auto& [index, row] : rows) {
        if (previous) row->stackAfter(previous);
        previous = row;
    }
    // The footer goes last, after the last row.
    if (footer && footer->parentItem() == content && previous) footer->stackAfter(previous);
}

}  // namespace dustwane
