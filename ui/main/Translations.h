#pragma once
// The user's language: the application's catalogue for the locale and Qt's
// own (the folder chooser's buttons, the command line's headings), each when
// there is one. English needs none: it is the source.
#include <QLocale>
#include <QString>

class QCoreApplication;

namespace dustwane::translations {

// Where the application's catalogues are built in: dustwane_<language>.qm.
inline constexpr const char* builtInFolder = ":/i18n";

// Installs the catalogues for `locale` on `app` (which owns them). Returns
// whether the application's own catalogue was found in `folder`.
bool install(QCoreApplication& app, const QLocale& locale, const QString& folder = QString::fromLatin1(builtInFolder));

}  // namespace dustwane::translations
