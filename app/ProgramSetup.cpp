/*
 * Start-up steps shared by both programs: naming the application, choosing the locale that groups
 * counts, and installing the translation catalogues. Which catalogues are installed follows the
 * places profile named on the command line. Two texts for failures are also built here. prepare
 * reads the arguments with a throwaway CommandLine only to learn the profile; its request and any
 * mistake are ignored.
 */
#include "ProgramSetup.h"

#include <cstdio>

#include "CommandLine.h"
#include "Formats.h"
#include "Places.h"
#include "Translations.h"

namespace dustwane::setup {

void prepare(QCoreApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("Dustwane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DUSTWANE_VERSION));
    // Counts written by the translations ("%Ln") group as the screens do,
    // also where the system's locale is C.
    QLocale::setDefault(formats::displayLocale());
    // Made before the catalogues are installed, so its option texts stay untranslated; it serves
    // only to learn the profile.
    CommandLine commandLine;
    commandLine.read(QCoreApplication::arguments());
    installCatalogues(app, commandLine.profile());
}

void installCatalogues(QCoreApplication& app, const QByteArray& profile) {
    Places places;
    const bool named = placesNamed(profile.toStdString(), PlaceEnvironment{}, places);
    // English plural forms are asked for only when the profile name resolves and its words want
    // them; an unknown profile gives false.
    translations::install(app, QLocale(), named && places.words.englishPluralForms);
}

int reportMistake(const CommandLine& commandLine) {
    const QString text = commandLine.mistakeText() + QLatin1Char('\n') +
                         QCoreApplication::translate("main", "Run “dustwane --help” to see the options.") +
                         QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stderr);
    // 2 is the status for a mistake on the command line.
    return 2;
}

QString noDisplayText() {
    return QCoreApplication::translate("main",
                                       "Dustwane needs a graphical display and none was found; without "
                                       "one, try “dustwane inspect” or “dustwane dive”.") +
           QLatin1Char('\n');
}

}  // namespace dustwane::setup
