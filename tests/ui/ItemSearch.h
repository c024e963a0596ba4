#pragma once
// Finding a window's parts by objectName, waiting until the window is at
// rest and clicking them where they are, shared by the tests of every
// screen. Nothing here waits for a time: a busy machine lays a window out
// late, so every step waits for the state it needs.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>

namespace uitest {

// How long a window may take to come to rest before a test gives up: long,
// since it is only ever reached when something is wrong.
inline constexpr int restTimeoutMs = 20000;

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

// The scrolling area that shows `item`, if any.
inline QQuickItem* enclosingFlickable(const QQuickItem* item) {
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickFlickable")) return up;
    return nullptr;
}

// Whether the window is at rest: no item waits for its layout (polish), no
// scrolling area is being flicked or keeps its header's place (the page),
// and no ScrollHandle is on its way to a mark. Positions read now are where
// the next click lands.
inline bool atRest(QQuickWindow* window) {
    if (QQuickTest::qIsPolishScheduled(window)) return false;
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();  // popups too
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        if (item->inherits("QQuickFlickable") &&
            (item->property("moving").toBool() || item->property("keepingHeaderTop").toBool()))
            return false;
        if (item->objectName() == QLatin1String("scrollHandle") && item->property("targetItem").value<QQuickItem*>())
            return false;
        pending << item->childItems();
    }
    return true;
}

inline bool waitForRest(QQuickWindow* window) {
    return QTest::qWaitFor([window] { return atRest(window); }, restTimeoutMs);
}

// Saves the window's picture once it is at rest and two frames in a row
// are the same, so that no animation is caught halfway.
inline bool savePictureWhenStill(QQuickWindow* window, const QString& file) {
    QImage last;
    QImage still;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (!atRest(window)) return false;
            QImage now = window->grabWindow();
            if (!last.isNull() && now == last) still = now;
            last = std::move(now);
            return !still.isNull();
        },
        restTimeoutMs);
    return settled && still.save(file);
}

namespace detail {

// Whether the scrolling area stands at `contentY`, or as near as its ends
// allow; moves it there when asked.
inline bool scrollTo(QQuickItem* flickable, qreal contentY, bool move) {
    const qreal lower = flickable->property("originY").toReal() - flickable->property("topMargin").toReal();
    const qreal upper =
        std::max(lower, flickable->property("originY").toReal() + flickable->property("contentHeight").toReal() +
                            flickable->property("bottomMargin").toReal() - flickable->height());
    const qreal wanted = std::clamp(contentY, lower, upper);
    if (qAbs(flickable->property("contentY").toReal() - wanted) < 0.5) return true;
    if (move) flickable->setProperty("contentY", wanted);
    return false;
}

// Waits until the window is at rest and `placed` says the target stands
// where it should in its scrolling area, letting `place` scroll it there
// (measured again once the window has laid the move out). False when the
// target goes away or never gets there.
template <typename Placed, typename Place>
bool waitUntilPlaced(QQuickWindow* window, QQuickItem* target, Placed placed, Place place) {
    QPointer<QQuickItem> guard(target);
    return QTest::qWaitFor(
        [&] {
            if (!guard || !guard->isVisible() || !atRest(window)) return false;
            QQuickItem* flickable = enclosingFlickable(guard);
            if (!flickable) return true;
            const qreal top = guard->mapToItem(flickable, QPointF()).y();
            if (placed(flickable, top)) return true;
            place(flickable, top);
            return false;
        },
        restTimeoutMs);
}

}  // namespace detail

// Waits until the window is at rest with the top `reach` pixels of `target`
// inside its scrolling area, scrolling (the target `margin` below the
// area's top) only when they are not.
inline bool bringIntoView(QQuickWindow* window, QQuickItem* target, qreal reach = 20, qreal margin = 40) {
    return detail::waitUntilPlaced(
        window, target,
        [&](QQuickItem* flickable, qreal top) {
            return top >= 0 && top + std::min(reach, target->height()) <= flickable->height();
        },
        [&](QQuickItem* flickable, qreal top) {
            detail::scrollTo(flickable, flickable->property("contentY").toReal() + top - margin, true);
        });
}

// Scrolls so that `target`'s top is `margin` below the top of its scrolling
// area, or as near as the area's ends allow, and waits until the window is
// at rest with that top in view. A list places what it has not yet built
// by estimated heights, so once moved the top may come to rest elsewhere in
// view.
inline bool scrollToTop(QQuickWindow* window, QQuickItem* target, qreal margin = 40) {
    bool moved = false;
    return detail::waitUntilPlaced(
        window, target,
        [&](QQuickItem* flickable, qreal top) {
            const qreal wanted = flickable->property("contentY").toReal() + top - margin;
            return detail::scrollTo(flickable, wanted, false) || (moved && top >= 0 && top < flickable->height());
        },
        [&](QQuickItem* flickable, qreal top) {
            detail::scrollTo(flickable, flickable->property("contentY").toReal() + top - margin, true);
            moved = true;
        });
}

// Clicks an item at `point`, given in the item's own coordinates, once the
// window is at rest with that point in view. False, and nothing clicked,
// when that never comes about.
inline bool clickAt(QQuickWindow* window, QQuickItem* target, QPointF point) {
    if (!target || !bringIntoView(window, target, point.y() + 1)) {
        qWarning("uitest: %s never came to rest in view", target ? qPrintable(target->objectName()) : "nothing");
        return false;
    }
    const QPointF inWindow = target->mapToScene(point);
    if (!QRectF(QPointF(0, 0), window->size()).contains(inWindow)) {
        qWarning("uitest: %s rests outside the window", qPrintable(target->objectName()));
        return false;
    }
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow.toPoint());
    return true;
}

inline bool clickCentre(QQuickWindow* window, QQuickItem* target) {
    return target && clickAt(window, target, QPointF(target->width() / 2, target->height() / 2));
}

}  // namespace uitest
