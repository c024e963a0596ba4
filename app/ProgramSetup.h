#pragma once
// What both of Dustwane's programs do first: the application's names,
// version and language, and how a mistake on the command line is told.
#include <QCoreApplication>

namespace dustwane {
class CommandLine;
}

namespace dustwane::setup {

// Names, version and language, the same for the answers and the window;
// counts are worded as the profile the arguments name wants them.
void prepare(QCoreApplication& app);
// The catalogues of the user's language, and the English plural forms of
// the counted texts where the profile named `profile` wants them: how both
// programs install their catalogues.
void installCatalogues(QCoreApplication& app, const QByteArray& profile);
// The mistake and where help is, on standard error; the status to exit with.
int reportMistake(const CommandLine& commandLine);
// That there is no display to show the window on, as one line.
QString noDisplayText();

}  // namespace dustwane::setup
