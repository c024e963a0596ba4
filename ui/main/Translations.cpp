#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace dustwane::translations {

namespace {
// The user's languages in their order of preference; the first with a
// catalogue wins. English is the source and needs none: a language the user
// ranks below English is not used, even when there is a catalogue for it.
bool installOne(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder) {
    for (const QString& language : locale.uiLanguages()) {
        const QLocale preferred(language);
        if (preferred.language() == QLocale::English || preferred.language() == QLocale::C) return false;
        auto* translator = new QTranslator(&app);
        if (translator->load(preferred, name, QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(translator);
        delete translator;
    }
    return false;
}
}  // namespace

bool install(QCoreApplication& app, const QLocale& locale, bool englishPluralForms, const QString& folder) {
    for (QTranslator* installed : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // The last one installed is asked first.
    if (englishPluralForms) {
        auto* plurals = new QTranslator(&app);
        if (plurals->load(QString::fromLatin1(pluralFormsName), folder))
            QCoreApplication::installTranslator(plurals);
        else
            delete plurals;
    }
    installOne(app, locale, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return installOne(app, locale, QStringLiteral("dustwane"), folder);
}

}  // namespace dustwane::translations
