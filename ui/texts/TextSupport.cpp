#include "TextSupport.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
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

// The catalogues are the application's children (they are installed so).
// An English one (the plural forms of the counts) is English already.
EnglishWhileAlive::EnglishWhileAlive() {
    if (QCoreApplication* app = QCoreApplication::instance())
        for (QTranslator* translator : app->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly))
            if (QLocale(translator->language()).language() != QLocale::English &&
                QCoreApplication::removeTranslator(translator))
                removed_.append(translator);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

EnglishWhileAlive::~EnglishWhileAlive() {
    QLocale::setDefault(locale_);
    // Installed again in their order: the last one installed is asked first.
    for (QTranslator* translator : removed_) QCoreApplication::installTranslator(translator);
}

}  // namespace dustwane::texts
