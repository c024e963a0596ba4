#pragma once
// The header of a section that opens and closes. Qt Quick (6.4) can tell a
// screen reader that a button is checked but not that it is expanded, so
// this header is an item of its own with its own accessible interface: a
// button, focusable, expandable, and expanded or collapsed (never checked),
// whose press action toggles it. Its name and description are those of its
// Accessible attached properties. Space, Enter, Return and a click emit
// clicked(); the section decides what opens.
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace dustwane {

class DisclosureHeader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    // As a control's: the keyboard brought the focus here (a ring shows).
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(Qt::FocusReason focusReason READ focusReason NOTIFY visualFocusChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)

public:
    explicit DisclosureHeader(QQuickItem* parent = nullptr);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);
    bool visualFocus() const { return hasActiveFocus() && isKeyboardReason(reason_); }
    Qt::FocusReason focusReason() const { return reason_; }
    bool hovered() const { return hovered_; }

    // What a click, the keys and a screen reader's press action do.
    Q_INVOKABLE void activate();

signals:
    void clicked();
    void expandedChanged();
    void visualFocusChanged();
    void hoveredChanged();

protected:
    void componentComplete() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    static bool isKeyboardReason(Qt::FocusReason reason) {
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    }
    void setHovered(bool hovered);

    bool expanded_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
    Qt::FocusReason reason_ = Qt::OtherFocusReason;
};

}  // namespace dustwane
