#pragma once
// An item's Accessible attached object (Qt Quick's QQuickAccessibleAttached,
// whose type is private), made when `create`. An item that has one is part
// of the tree screen readers are given.
#include <QQuickItem>

namespace dustwane {

QObject* accessibleAttached(QQuickItem* item, bool create);

}  // namespace dustwane
