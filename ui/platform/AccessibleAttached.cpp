/*
 * Finds Qt Quick's private Accessible attached type by name once, then fetches or makes an item's
 * attached object, returning null when either lookup fails.
 */
#include "AccessibleAttached.h"

#include <QMetaType>
#include <QtQml/qqml.h>

namespace dustwane {

QObject* accessibleAttached(QQuickItem* item, bool create) {
    static const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!type) return nullptr;
    static const QQmlAttachedPropertiesFunc attach = qmlAttachedPropertiesFunction(nullptr, type);
    return attach ? qmlAttachedPropertiesObject(item, attach, create) : nullptr;
}

}  // namespace dustwane
