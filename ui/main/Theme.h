#pragma once
// The application's colours, read once from the palette resource so that the
// palette lives in one place.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace dustwane {

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor inkNavy READ inkNavy CONSTANT)
    Q_PROPERTY(QColor wine READ wine CONSTANT)
    Q_PROPERTY(QColor lightGrey READ lightGrey CONSTANT)
    Q_PROPERTY(QColor nearWhite READ nearWhite CONSTANT)
    Q_PROPERTY(QColor deepNavy READ deepNavy CONSTANT)
    Q_PROPERTY(QColor slate READ slate CONSTANT)
    // Secondary text: captions, paths, footnotes.
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    // A destructive action's button face.
    Q_PROPERTY(QColor destructive READ destructive CONSTANT)
    // A light button held down.
    Q_PROPERTY(QColor buttonPressed READ buttonPressed CONSTANT)
    // A bordered sheet button held down.
    Q_PROPERTY(QColor sheetButtonPressed READ sheetButtonPressed CONSTANT)
    // A bordered sheet button under the pointer.
    Q_PROPERTY(QColor sheetButtonHovered READ sheetButtonHovered CONSTANT)
    // The line between the files of a folder entry.
    Q_PROPERTY(QColor rowSeparator READ rowSeparator CONSTANT)
    // The block of one duplicate group.
    Q_PROPERTY(QColor groupFill READ groupFill CONSTANT)
    // The border of that block.
    Q_PROPERTY(QColor groupBorder READ groupBorder CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);

    QColor inkNavy() const { return inkNavy_; }
    QColor wine() const { return wine_; }
    QColor lightGrey() const { return lightGrey_; }
    QColor nearWhite() const { return nearWhite_; }
    QColor deepNavy() const { return deepNavy_; }
    QColor slate() const { return slate_; }
    QColor secondary() const { return secondary_; }
    QColor destructive() const { return destructive_; }
    QColor buttonPressed() const { return buttonPressed_; }
    QColor sheetButtonPressed() const { return sheetButtonPressed_; }
    QColor sheetButtonHovered() const { return sheetButtonHovered_; }
    QColor rowSeparator() const { return rowSeparator_; }
    QColor groupFill() const { return groupFill_; }
    QColor groupBorder() const { return groupBorder_; }

    // The named colour from the palette resource (invalid when absent).
    static QColor named(const QString& name);

private:
    QColor inkNavy_, wine_, lightGrey_, nearWhite_, deepNavy_, slate_, secondary_;
    QColor destructive_, buttonPressed_, sheetButtonPressed_, sheetButtonHovered_, rowSeparator_, groupFill_,
        groupBorder_;
};

}  // namespace dustwane
