/*
 * Wraps a QCommandLineParser holding four options and turns its outcome into one of four requests,
 * keeping a sentence for a mistake. The constructor registers the options with texts translated at
 * that moment. read parses a whole argument list and checks, in order: help, version, parse
 * errors, stray positional words, the places profile and the thread count. The first failure's
 * sentence goes into mistake_. The accessors answer from the parser's state, so they reflect the
 * last call to read.
 */
#include "CommandLine.h"

#include <QCoreApplication>

#include "DirectoryWalker.h"
#include "Places.h"

namespace dustwane {

namespace {
// The argument that named the option `name`, without a value it carries.
QString typedOption(const QStringList& arguments, const QString& name) {
    // Skips the program's name. `section` drops any `=value`, and one or two leading dashes are
    // stripped before comparing. For `--places=x` the option kept is `--places` and the name
    // compared is `places`.
    for (const QString& argument : arguments.mid(1)) {
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option.startsWith(QLatin1Char('-')) && option.mid(option.startsWith(QLatin1String("--")) ? 2 : 1) == name)
            return option;
    }
    // Not found as typed: one dash is used for a one-letter name and two otherwise, so `v` gives
    // `-v` and `threads` gives `--threads`.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString nativeProfile() {
    // The size is passed explicitly, so the text does not depend on a terminating null.
    return QString::fromUtf8(nativePlacesProfile().data(), qsizetype(nativePlacesProfile().size()));
}
}  // namespace

CommandLine::CommandLine()
    : help_({QStringLiteral("h"), QStringLiteral("help")},
            QCoreApplication::translate("CommandLine", "Print this summary of the options and exit.")),
      version_({QStringLiteral("v"), QStringLiteral("version")},
               QCoreApplication::translate("CommandLine", "Print the version and exit.")),
      places_(QStringLiteral("places"),
              QCoreApplication::translate("CommandLine",
                                          "Where to look and how to name things: linux or macos (default: %1).")
                  .arg(nativeProfile()),
              QStringLiteral("profile"), nativeProfile()),
      threads_(QStringLiteral("threads"),
               QCoreApplication::translate("CommandLine",
                                           "Threads the inspections read the disk on: 1 or 2 (default: 2, or "
                                           "DUSTWANE_THREADS)."),
               QStringLiteral("count")) {
    parser_.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Find disk clutter and decide, item by item, what goes to the Trash."));
    parser_.addOption(help_);
    parser_.addOption(version_);
    parser_.addOption(places_);
    parser_.addOption(threads_);
}

CommandLine::Request CommandLine::read(const QStringList& arguments) {
    mistake_.clear();
    // The parse result is held rather than acted on at once, so help and version are checked
    // first: `-h --bogus` still gives help.
    const bool understood = parser_.parse(arguments);
    if (parser_.isSet(help_)) return Request::help;
    if (parser_.isSet(version_)) return Request::version;
    if (!understood) {
        // Qt's own sentence, replaced below when an unknown option can be named as it was typed.
        mistake_ = parser_.errorText();
        // Named as it was typed, with its dashes.
        if (!parser_.unknownOptionNames().isEmpty())
            mistake_ = QCoreApplication::translate("CommandLine", "Unknown option \"%1\".")
                           .arg(typedOption(arguments, parser_.unknownOptionNames().constFirst()));
        return Request::mistake;
    }
    // Only options are expected. The first stray word is reported, so `dustwane foo` gives
    // `Unexpected argument "foo".`
    if (!parser_.positionalArguments().isEmpty()) {
        mistake_ = QCoreApplication::translate("CommandLine", "Unexpected argument \"%1\".")
                       .arg(parser_.positionalArguments().constFirst());
        return Request::mistake;
    }
    const QString profile = parser_.value(places_);
    // Only whether the name resolves matters here. The Places it fills is discarded, and an empty
    // PlaceEnvironment is enough for the check.
    Places ignored;
    if (!placesNamed(profile.toStdString(), PlaceEnvironment{}, ignored)) {
        mistake_ =
            QCoreApplication::translate("CommandLine", "Unknown places \"%1\": choose linux or macos.").arg(profile);
        return Request::mistake;
    }
    // threads() yields 0 for anything but "1" or "2", so `--threads=3` is a mistake, while an
    // unset option passes.
    if (parser_.isSet(threads_) && threads() == 0) {
        mistake_ = QCoreApplication::translate("CommandLine", "Unknown thread count \"%1\": choose 1 or 2.")
                       .arg(parser_.value(threads_));
        return Request::mistake;
    }
    return Request::run;
}

QByteArray CommandLine::profile() const { return parser_.value(places_).toUtf8(); }

int CommandLine::threads() const {
    // Exact text comparison: " 2" or "02" give 0, like any other unknown text.
    const QString value = parser_.value(threads_);
    if (value == QLatin1String("1")) return 1;
    if (value == QLatin1String("2")) return 2;
    return 0;
}

int CommandLine::diskThreads() const { return threads() != 0 ? threads() : diskThreadsFromEnvironment(); }

// The usage line names the program as it is typed, not the path it was
// started from.
QString CommandLine::helpText() const {
    QString text = parser_.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    // The program's path is replaced only where it first appears before the first newline, on the
    // usage line; `/usr/bin/dustwane` there becomes `dustwane`. An empty name is skipped, because
    // indexOf of an empty string matches at 0.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype at = program.isEmpty() ? -1 : text.indexOf(program);
    if (at >= 0 && at < lineEnd) text.replace(at, program.size(), QStringLiteral("dustwane"));
    return text;
}

QString CommandLine::mistakeText() const { return mistake_; }

}  // namespace dustwane
