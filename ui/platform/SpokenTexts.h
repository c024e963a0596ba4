#pragma once
// Qt Quick (6.4) leaves a Text out of what screen readers are told unless
// it has Accessible properties of its own. Placed once in a window, this
// gives every text there (the popups' too, and the rows a list makes later)
// the role of static text, a heading when it is drawn as one, and its text
// as its name, kept as the text changes. A text that has Accessible
// properties already, or the label of a control (which names the control),
// is left as it is. Each text is looked at once, after the frame that shows
// it first.
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace dustwane {

class SpokenTexts : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SpokenTexts(QQuickItem* parent = nullptr);

    // Exposes the texts of the window not yet exposed.
    void exposeTexts();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void watch(QQuickWindow* window);
    void expose(QQuickItem* text);

    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frames_;
    bool pending_ = false;
};

}  // namespace dustwane
