#pragma once
// QML face of the shared formats.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace dustwane {

class Format : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString bytes(qint64 count) const;
    Q_INVOKABLE QString plain(qint64 count) const;
};

}  // namespace dustwane
