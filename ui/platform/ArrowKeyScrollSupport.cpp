/*
 * Makes the keyboard scroll the Flickable around an ArrowKeyScrollSupport item without moving
 * focus into it. While the item sits in a window, its coordinator keeps one application event
 * filter installed, and every key press that filter sees goes to handleKey. handleKey keeps only
 * presses delivered to the item's own active window, and leaves out those that a text field, popup
 * or key-navigated list should get. Any press it keeps moves the Flickable's contentY within its
 * scrollable range.
 */
#include "ArrowKeyScrollSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <algorithm>

namespace dustwane {

// The application-wide filter. It holds its coordinator weakly, so neither
// keeps the other alive.
class ArrowKeyFilter final : public QObject {
public:
    explicit ArrowKeyFilter(ArrowKeyScrollCoordinator* coordinator) : coordinator_(coordinator) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Releases and other events pass through untouched; once the coordinator is destroyed the
        // QPointer reads null and every event passes.
        if (event->type() != QEvent::KeyPress || !coordinator_) return false;
        // Returning true stops the event, so a key used for scrolling never reaches the focused
        // item.
        return coordinator_->handleKey(watched, *static_cast<QKeyEvent*>(event));
    }

private:
    QPointer<ArrowKeyScrollCoordinator> coordinator_;
};

ArrowKeyScrollCoordinator::ArrowKeyScrollCoordinator() = default;

// The filter is taken out of the application before this object goes, so the application never
// calls into a destroyed filter.
ArrowKeyScrollCoordinator::~ArrowKeyScrollCoordinator() { removeMonitor(); }

void ArrowKeyScrollCoordinator::attach(QQuickItem* marker) {
    marker_ = marker;
    // The marker is updated even when a filter already exists, so attaching again after a scene
    // change keeps one filter. Without an application object there is nothing to install on.
    if (monitor_ || !QCoreApplication::instance()) return;
    monitor_ = std::make_unique<ArrowKeyFilter>(this);
    QCoreApplication::instance()->installEventFilter(monitor_.get());
}

void ArrowKeyScrollCoordinator::detach() {
    removeMonitor();
    marker_.clear();
}

void ArrowKeyScrollCoordinator::removeMonitor() {
    if (!monitor_) return;
    // Checked because the application may already be gone when the coordinator is destroyed late.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(monitor_.get());
    monitor_.reset();
}

QQuickItem* ArrowKeyScrollCoordinator::enclosingFlickable(QQuickItem* item) {
    // The walk starts at the parent, and the nearest ancestor that is a Flickable is the one that
    // gets scrolled.
    for (auto* parent = item ? item->parentItem() : nullptr; parent; parent = parent->parentItem()) {
        if (parent->inherits("QQuickFlickable")) return parent;
    }
    return nullptr;
}

bool ArrowKeyScrollCoordinator::isTextInput(QQuickItem* focusItem) {
    if (!focusItem) return false;
    // TextField and TextArea derive from these two.
    if (focusItem->inherits("QQuickTextInput") || focusItem->inherits("QQuickTextEdit")) return true;
    for (auto* item = focusItem; item; item = item->parentItem()) {
        // A combo box counts as text input only while it is editable; the walk stops at the first
        // combo box it finds.
        if (item->inherits("QQuickComboBox")) return item->property("editable").toBool();
    }
    return false;
}

bool ArrowKeyScrollCoordinator::isInSheet(QQuickItem* focusItem) {
    // Popups (the notebook, the About panel) are drawn in the window's
    // overlay; while one holds the focus the content behind it stays put,
    // as it would behind a sheet.
    for (auto* item = focusItem; item; item = item->parentItem()) {
        if (item->inherits("QQuickOverlay") || item->inherits("QQuickPopupItem")) return true;
    }
    return false;
}

bool ArrowKeyScrollCoordinator::isKeyNavigatedList(QQuickItem* focusItem, const QQuickItem* scrolled) {
    // The focus is on the list's current row, or on the list itself; the
    // content that is scrolled is not such a list.
    for (auto* item = focusItem; item && item != scrolled; item = item->parentItem()) {
        // The nearest item view decides the answer. The walk stops before the scrolled Flickable
        // itself, so a scrolled content that is itself a view does not block scrolling.
        if (item->inherits("QQuickItemView")) return item->property("keyNavigationEnabled").toBool();
    }
    return false;
}

qreal ArrowKeyScrollCoordinator::clampedPosition(qreal position, qreal lower, qreal upper) {
    // For example, with lower 0 and upper 620, a position of -30 becomes 0 and 700 becomes 620.
    // Content shorter than the view gives an upper of -200, which is raised to 0, so every
    // position becomes 0.
    return std::min(std::max(position, lower), std::max(lower, upper));
}

// For example, a height of 400 moves 310, and a height of 100 moves 90 rather than 10.
qreal ArrowKeyScrollCoordinator::pageStep(qreal visibleHeight) { return std::max(visibleHeight - step, step); }

bool ArrowKeyScrollCoordinator::handleKey(QObject* receiver, const QKeyEvent& event) {
    // Once the marker is gone, no key is taken.
    if (!marker_) return false;
    QQuickItem* flickable = enclosingFlickable(marker_);
    if (!flickable) return false;
    QQuickWindow* window = marker_->window();
    // Key presses reach the window before its items; only that first delivery
    // is ours to take, and only for our own window.
    if (!window || receiver != window) return false;
    // An inactive window gets no scrolling even if a press reaches it.
    if (!window->isActive()) return false;
    if (isTextInput(window->activeFocusItem()) || isInSheet(window->activeFocusItem()) ||
        isKeyNavigatedList(window->activeFocusItem(), flickable))
        return false;
    // Presses with Ctrl, Alt or Meta are left for shortcuts; Shift alone does not stop scrolling.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const qreal originY = flickable->property("originY").toReal();
    // The range runs from the top margin above the origin to the point where the bottom margin
    // meets the view's bottom edge. For example, originY 0, topMargin 0, contentHeight 1000,
    // bottomMargin 20 and height 400 give lower 0 and upper 620.
    const qreal lower = originY - flickable->property("topMargin").toReal();
    const qreal upper = originY + flickable->property("contentHeight").toReal() +
                        flickable->property("bottomMargin").toReal() - flickable->height();
    const qreal current = flickable->property("contentY").toReal();
    qreal wanted = current;
    switch (event.key()) {
        case Qt::Key_Down:
            wanted = current + step;
            break;
        case Qt::Key_Up:
            wanted = current - step;
            break;
        case Qt::Key_PageDown:
            wanted = current + pageStep(flickable->height());
            break;
        case Qt::Key_PageUp:
            wanted = current - pageStep(flickable->height());
            break;
        case Qt::Key_Home:
            wanted = lower;
            break;
        case Qt::Key_End:
            // max keeps End at the beginning when the content is shorter than the view.
            wanted = std::max(lower, upper);
            break;
        default:
            // Every other key passes on to the window unchanged.
            return false;
    }
    const qreal next = clampedPosition(wanted, lower, upper);
    // Written only on a real move, but the key is taken anyway: Down at the bottom is still
    // stopped and goes no further.
    if (next != current) flickable->setProperty("contentY", next);
    return true;
}

ArrowKeyScrollSupport::ArrowKeyScrollSupport(QQuickItem* parent)
    : QQuickItem(parent), coordinator_(std::make_unique<Coordinator>()) {
    // Zero size, so the marker takes no room and catches no pointer input.
    setSize({0, 0});
}

// Detaching here removes the filter before the coordinator is destroyed along with the item.
ArrowKeyScrollSupport::~ArrowKeyScrollSupport() { coordinator_->detach(); }

void ArrowKeyScrollSupport::componentComplete() {
    QQuickItem::componentComplete();
    // Only attaches if the item already has a window when it is complete; an item that gets one
    // later is attached from itemChange.
    if (window()) coordinator_->attach(this);
}

void ArrowKeyScrollSupport::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // Scene changes during construction are left to componentComplete, so attaching happens only
    // once the item is complete.
    if (change != ItemSceneChange || !isComponentComplete()) return;
    if (data.window)
        coordinator_->attach(this);
    else
        coordinator_->detach();
}

}  // namespace dustwane
