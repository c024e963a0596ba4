#pragma once
// Tab follows the order of the items in their parent. A list adds each row
// it makes after everything it made before (its footer first of all), so a
// row made later (scrolled back to, or moved by a new order) would come out
// of turn. keepRowsInOrder puts the rows back in the order of their index,
// after the list's header and before its footer.
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace dustwane {

class TabOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `list` is a ListView; its rows are the children of its content item
    // with an `index` property, other than the header and the footer.
    Q_INVOKABLE void keepRowsInOrder(QQuickItem* list) const;
};

}  // namespace dustwane
