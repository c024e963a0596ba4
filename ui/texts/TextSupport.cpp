#include "TextSupport.h"

#include <QCoreApplication>
#include <QLocale>
#include <climits>
#include <cstdlib>

namespace dustwane::texts {

QString display(std::string_view raw) { return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())); }

QString counted(const char* context, const char* source, qint64 count) {
    if (count >= 0 && count <= INT_MAX) return QCoreApplication::translate(context, source, nullptr, int(count));
    // Beyond what an int holds: a stand-in with the same last nine digits
    // chooses the form (plural rules look at those), then gives way to the
    // count itself.
    const int standIn = 1'000'000'000 + int(std::llabs(count % 1'000'000'000));
    QString text = QCoreApplication::translate(context, source, nullptr, standIn);
    text.replace(QLocale().toString(standIn), QLocale().toString(count));
    return text.replace(QString::number(standIn), QString::number(count));
}

}  // namespace dustwane::texts
