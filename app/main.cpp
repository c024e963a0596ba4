// dustwane: the commands without a window, the answers that need none
// (help, the version, mistakes, the lack of a display), and the start of
// the window. Only QtCore is loaded here.
#include <limits.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CommandLine.h"
#include "ProgramSetup.h"
#include "ReportCommands.h"

namespace {

constexpr int usageFailure = 2;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// A display in the environment, or a platform named on the command line.
// Qt's X11 and Wayland platforms need their display named, or they abort.
bool hasDisplay(const QStringList& arguments) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("xcb")) return isSet("DISPLAY");
    if (platform.startsWith("wayland")) return isSet("WAYLAND_DISPLAY");
    if (!platform.isEmpty() || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return true;
    for (const QString& argument : arguments)
        if (argument == QLatin1String("-platform") || argument.startsWith(QLatin1String("-platform=")) ||
            argument == QLatin1String("--platform") || argument.startsWith(QLatin1String("--platform=")))
            return true;
    return false;
}

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

// Help, the version, a mistake on the command line or the lack of a display:
// answered in the terminal, with no window.
int answerWithoutWindow(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    dustwane::setup::prepare(app);
    dustwane::CommandLine commandLine;  // its texts in the user's language
    switch (commandLine.read(QCoreApplication::arguments())) {
        case dustwane::CommandLine::Request::help:
            print(stdout, commandLine.helpText() + dustwane::commands::summary());
            return EXIT_SUCCESS;
        case dustwane::CommandLine::Request::version:
            print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                        QCoreApplication::applicationVersion()));
            return EXIT_SUCCESS;
        case dustwane::CommandLine::Request::mistake:
            return dustwane::setup::reportMistake(commandLine);
        case dustwane::CommandLine::Request::run:
            break;
    }
    print(stderr, dustwane::setup::noDisplayText());
    return usageFailure;
}

// The window program: beside this one in a build folder; once installed,
// in Dustwane's folder of helper programs, found from this program's own
// folder first so that a package installed under another prefix finds it.
std::string windowProgram() {
    std::string self(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length > 0 && std::size_t(length) < self.size()) {
        self.resize(std::size_t(length));
        const std::string folder = self.substr(0, self.rfind('/') + 1);
        for (const char* relative : {"dustwane-window", DUSTWANE_WINDOW_FROM_BINDIR}) {
            const std::string candidate = folder + relative;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return DUSTWANE_WINDOW_PROGRAM;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The inspections without a window need no display and no GUI.
    if (dustwane::commands::isCommand(argc, argv)) return dustwane::commands::run(argc, argv);

    // Read before any window is needed: what only needs an answer gets one
    // without a display. Options unknown here may be Qt's own, which only
    // the application with its display can take.
    {
        const QStringList arguments = argumentsOf(argc, argv);
        dustwane::CommandLine commandLine;
        const auto request = commandLine.read(arguments);
        const bool display = hasDisplay(arguments);
        const bool forTheApplication =
            request == dustwane::CommandLine::Request::mistake && commandLine.hadUnknownOptions() && display;
        if (!forTheApplication && (request != dustwane::CommandLine::Request::run || !display))
            return answerWithoutWindow(argc, argv);
    }

    // The window runs as a program of its own, so that the answers above
    // and the commands without a window never load the GUI libraries.
    const std::string program = windowProgram();
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "Dustwane could not start its window (%s): %s\n", program.c_str(), std::strerror(errno));
    return EXIT_FAILURE;
}
