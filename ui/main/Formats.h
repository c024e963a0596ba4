#pragma once
// The shared display formats: byte sizes, counts and the name order. One
// place for each so that every screen writes them the same way.
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <string_view>

namespace dustwane::formats {

// Decimal units in the style of a file browser: "Zero KB", "512 bytes",
// "12 KB", "1.2 MB", "1.23 GB". The number is written in the display
// locale ("1,2 MB" in German); the unit names are English unless a
// translation names them otherwise.
QString bytes(qint64 count);
QString bytes(qint64 count, const QLocale& locale);

// A count with the user's locale grouping ("1,234"; "1.234" in German).
QString grouped(qint64 count);
QString grouped(qint64 count, const QLocale& locale);

// A count of decimal digits only ("1234").
QString plain(qint64 count);

// A text that counts, translated in `context`: `count` chooses the plural
// form, and "%n" in the text is the count in plain digits, "%Ln" the count
// grouped as the default locale groups.
QString counted(const char* context, const char* source, qint64 count);

// Raw path bytes as display text; bytes that are not UTF-8 show as
// replacement characters. Only for the screen: keep the bytes for actions.
QString text(std::string_view raw);

// The last component of a path, trailing slashes ignored ("/" stays "/").
QString lastComponent(std::string_view path);

// The locale used for grouping and collation: the default (system) locale,
// or en_US when it is C/POSIX (which groups nothing and whose collator
// ignores numeric mode).
QLocale displayLocale();

// File-browser order of two names: case-insensitive, digits by value,
// locale-aware. Negative, zero or positive like strcmp.
int compareNames(const QString& a, const QString& b);

}  // namespace dustwane::formats

namespace dustwane {

// The formats the screens write in QML: Formats.bytes(n), Formats.plain(n).
class QmlFormats : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Formats)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString bytes(qint64 count) const { return formats::bytes(count); }
    Q_INVOKABLE QString plain(qint64 count) const { return formats::plain(count); }
};

}  // namespace dustwane
