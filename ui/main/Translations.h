#pragma once
// The user's language: the application's catalogue for the locale and Qt's
// own (the folder chooser's buttons, the command line's headings), each when
// there is one. English needs none: it is the source; but a profile may ask
// for the English plural forms of the counted texts ("1 finding"), which
// come from a catalogue of their own.
#include <QLocale>
#include <QString>

class QCoreApplication;

namespace dustwane::translations {

// Where the application's catalogues are built in: dustwane_<language>.qm,
// and the English plural forms, plurals_en.qm.
inline constexpr const char* builtInFolder = ":/i18n";
inline constexpr const char* pluralFormsName = "plurals_en";

// Installs the catalogues for `locale` on `app` (which owns them), in place
// of those installed before: first the English plural forms when
// `englishPluralForms`, then Qt's and the application's catalogue of the
// user's language, which are asked first and so win over the English forms.
// Returns whether the application's own catalogue was found in `folder`.
bool install(QCoreApplication& app, const QLocale& locale, bool englishPluralForms,
             const QString& folder = QString::fromLatin1(builtInFolder));

}  // namespace dustwane::translations
