/*
 * Reads the palette resource once and builds the theme's colours from it by name. Each Theme takes
 * its fourteen colours in its constructor, through named.
 */
#include "Theme.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace dustwane {

namespace {
const QJsonObject& paletteObject() {
    // A function-local static, so the file is read and parsed once, on first use, and shared by
    // every later call. A file that cannot be opened leaves an empty object, and so does text that
    // does not parse as a JSON object.
    static const QJsonObject object = [] {
        QFile file(QStringLiteral(":/dustwane/assets/palette.json"));
        if (!file.open(QIODevice::ReadOnly)) return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return object;
}
}  // namespace

// A name missing from the palette, or a value that is not a string, yields an empty string, which
// gives an invalid QColor.
QColor Theme::named(const QString& name) { return QColor::fromString(paletteObject().value(name).toString()); }

Theme::Theme(QObject* parent)
    : QObject(parent),
      inkNavy_(named(QStringLiteral("inkNavy"))),
      wine_(named(QStringLiteral("wine"))),
      lightGrey_(named(QStringLiteral("lightGrey"))),
      nearWhite_(named(QStringLiteral("nearWhite"))),
      deepNavy_(named(QStringLiteral("deepNavy"))),
      slate_(named(QStringLiteral("slate"))),
      secondary_(named(QStringLiteral("secondary"))),
      destructive_(named(QStringLiteral("destructive"))),
      buttonPressed_(named(QStringLiteral("buttonPressed"))),
      sheetButtonPressed_(named(QStringLiteral("sheetButtonPressed"))),
      sheetButtonHovered_(named(QStringLiteral("sheetButtonHovered"))),
      rowSeparator_(named(QStringLiteral("rowSeparator"))),
      groupFill_(named(QStringLiteral("groupFill"))),
      groupBorder_(named(QStringLiteral("groupBorder"))) {}

}  // namespace dustwane
