#pragma once
// Finding a window's parts by objectName and clicking them, shared by the
// tests of every screen.
#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace uitest {

// Items of that objectName at or below `item`, in document order (depth
// first); an empty name collects every item.
inline void collectNamed(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (name.isEmpty() || item->objectName() == name) found.append(item);
    for (auto* child : item->childItems()) collectNamed(child, name, found);
}

inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    if (root) collectNamed(root, name, found);
    return found;
}

// The first visible item of the list, else its first, else none.
inline QQuickItem* preferVisible(const QList<QQuickItem*>& items) {
    for (auto* candidate : items)
        if (candidate->isVisible()) return candidate;
    return items.isEmpty() ? nullptr : items.first();
}

// Clicks an item at `point`, given in the item's own coordinates.
inline void clickAt(QQuickWindow* window, QQuickItem* target, QPointF point) {
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, target->mapToScene(point).toPoint());
}

inline void clickCentre(QQuickWindow* window, QQuickItem* target) {
    clickAt(window, target, QPointF(target->width() / 2, target->height() / 2));
}

}  // namespace uitest
