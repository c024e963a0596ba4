#pragma once
// The command line: --help, --version, --places and --threads. It is read before any
// window exists, so that its answers need no display.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace dustwane {

class CommandLine {
public:
    enum class Request { run, help, version, mistake };

    // The option texts are translated as the object is made: make it after
    // the translations are installed when they are to be shown.
    CommandLine();

    // Reads `arguments` (the program's name first). Help and the version
    // win over a mistake elsewhere on the line.
    Request read(const QStringList& arguments);

    // The chosen places: linux or macos (the native ones unless chosen).
    QByteArray profile() const;
    // The threads the inspections read the disk on, 1 or 2; 0 when not chosen.
    int threads() const;
    // The count chosen, otherwise the one DUSTWANE_THREADS asks for.
    int diskThreads() const;
    // What --help prints, and what is wrong with the line after a mistake.
    QString helpText() const;
    QString mistakeText() const;
    // Options it does not know were on the line. Before the application has
    // taken its own (-platform, -style, …) they may be Qt's.
    bool hadUnknownOptions() const { return !parser_.unknownOptionNames().isEmpty(); }

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption places_;
    QCommandLineOption threads_;
    QString mistake_;
};

}  // namespace dustwane
