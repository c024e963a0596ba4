/*
 * Implements a focusable header item with an expanded flag that screen readers see as an
 * expandable button. Mouse clicks, Return or Enter, and a released Space all end in activate,
 * which emits clicked only while the item is enabled. The expanded flag is set from outside and,
 * while accessibility is active, announced as a state change. A private accessible interface,
 * installed once through a factory, gives the item its place in the accessibility tree, its name
 * and description from the Accessible attached properties, its state, and one press action that
 * calls activate.
 */
#include "DisclosureHeader.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

#include "AccessibleAttached.h"

namespace dustwane {
namespace {

// The header as a screen reader finds it: placed in the tree where Qt
// Quick would place it, below the nearest item around it that has
// Accessible properties; a button, so without children of its own (its
// label names it), as Qt Quick's buttons are.
class DisclosureHeaderAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit DisclosureHeaderAccessible(DisclosureHeader* header) : QAccessibleObject(header) {}

    QWindow* window() const override { return header()->window(); }

    // Walks up from the parent item, stopping at the window's content item. The first ancestor
    // that already has an attached object becomes the parent; without one, the window itself does.
    QAccessibleInterface* parent() const override {
        QQuickWindow* window = header()->window();
        for (QQuickItem* up = header()->parentItem(); up; up = up->parentItem()) {
            if (window && up == window->contentItem()) break;
            if (accessibleAttached(up, false)) return QAccessible::queryAccessibleInterface(up);
        }
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }
    // No children, so the label inside is not read out separately.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        // Passing false only reads the attached object; without one, name and description are
        // empty.
        const QObject* attached = accessibleAttached(header(), false);
        if (!attached) return QString();
        if (kind == QAccessible::Name) return attached->property("name").toString();
        if (kind == QAccessible::Description) return attached->property("description").toString();
        return QString();
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override {
        const DisclosureHeader* item = header();
        QAccessible::State state;
        const QQuickWindow* window = item->window();
        // Invisible when there is no window, when the item is hidden, or when it is fully
        // transparent. Otherwise offscreen when its scene rectangle lies wholly outside the
        // window.
        if (!window || !item->isVisible() || qFuzzyIsNull(item->opacity()))
            state.invisible = true;
        else if (!sceneRect().intersects(QRectF(QPointF(0, 0), window->size())))
            state.offscreen = true;
        // Focusable only while the item both takes Tab focus and is enabled.
        state.focusable = item->activeFocusOnTab() && item->isEnabled();
        state.focused = item->hasActiveFocus();
        state.disabled = !item->isEnabled();
        state.expandable = true;
        // Expanded and collapsed are always opposite.
        state.expanded = item->expanded();
        state.collapsed = !item->expanded();
        return state;
    }

    QRect rect() const override {
        const QQuickWindow* window = header()->window();
        if (!window) return QRect();
        const QRectF scene = sceneRect();
        // The scene origin is mapped to screen coordinates while the size stays unchanged; without
        // a window the rectangle is empty.
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Offers the action interface; every other interface type is left to the base class.
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Goes through activate, so a press from a screen reader does nothing while the item is
        // disabled.
        if (name == pressAction()) header()->activate();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    DisclosureHeader* header() const { return static_cast<DisclosureHeader*>(object()); }

    QRectF sceneRect() const {
        const DisclosureHeader* item = header();
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
};

QAccessibleInterface* disclosureHeaderFactory(const QString&, QObject* object) {
    // Other objects get null, so the other installed factories and Qt Quick's own can answer for
    // them.
    if (auto* header = qobject_cast<DisclosureHeader*>(object)) return new DisclosureHeaderAccessible(header);
    return nullptr;
}

}  // namespace

DisclosureHeader::DisclosureHeader(QQuickItem* parent) : QQuickItem(parent) {
    // Asked before Qt Quick's own, which knows only its items' base class.
    static const bool installed = (QAccessible::installFactory(disclosureHeaderFactory), true);
    Q_UNUSED(installed);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void DisclosureHeader::componentComplete() {
    QQuickItem::componentComplete();
    // Accessible properties make an item part of the tree screen readers get.
    accessibleAttached(this, true);
}

void DisclosureHeader::setExpanded(bool expanded) {
    // Setting the current value again emits nothing and announces nothing.
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    emit expandedChanged();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // Both flags are marked, since one turns on and the other off.
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void DisclosureHeader::activate() {
    // The one place clicked is emitted, so keys, mouse and screen readers all obey the enabled
    // check.
    if (isEnabled()) emit clicked();
}

void DisclosureHeader::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    // Records why focus arrived, then tells listeners that visual focus may have changed.
    reason_ = event->reason();
    emit visualFocusChanged();
}

void DisclosureHeader::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    // Losing focus drops a pending Space press, so a later release does not activate the item.
    pressed_ = false;
    emit visualFocusChanged();
}

void DisclosureHeader::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
            // Acts when let go, as a button does.
            if (!event->isAutoRepeat()) pressed_ = true;
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!event->isAutoRepeat()) activate();
            event->accept();
            return;
        default:
            // Ignored keys propagate to the items around the header.
            event->ignore();
    }
}

void DisclosureHeader::keyReleaseEvent(QKeyEvent* event) {
    // Acts only on a release that follows a press this item saw.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && pressed_) {
        pressed_ = false;
        event->accept();
        activate();
        return;
    }
    event->ignore();
}

void DisclosureHeader::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    // Clicking focuses the header only when it would also take Tab focus.
    if (activeFocusOnTab()) forceActiveFocus(Qt::MouseFocusReason);
    event->accept();
}

void DisclosureHeader::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    // Releasing outside the item after dragging off cancels the click.
    if (wasPressed && contains(event->position())) activate();
}

// Losing the mouse grab to another item also cancels the click.
void DisclosureHeader::mouseUngrabEvent() { pressed_ = false; }

void DisclosureHeader::hoverEnterEvent(QHoverEvent* event) {
    setHovered(true);
    // The hover event is ignored after recording it, so items beneath still receive hover.
    event->ignore();
}

void DisclosureHeader::hoverLeaveEvent(QHoverEvent* event) {
    setHovered(false);
    event->ignore();
}

void DisclosureHeader::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    emit hoveredChanged();
}

}  // namespace dustwane
