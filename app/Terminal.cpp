/*
 * POSIX terminal helpers for the commands: isatty on a stream, a width taken from the stdout
 * window size, then COLUMNS, else 0, UTF-8 output through fwrite, and cutting text in its middle.
 */
#include "Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace dustwane::terminal {

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

int outputWidth() {
    winsize size{};
    if (isTerminal(stdout) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        const int width = std::atoi(columns);
        if (width > 0) return width;
    }
    return 0;
}

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

QString elided(const QString& text, int width) {
    if (width <= 1 || text.size() <= width) return text;
    // Width 10 keeps 9 characters: 4 from the start, the ellipsis, then 5 from the end.
    const int keep = width - 1;
    return text.left(keep / 2) + QChar(0x2026) + text.right(keep - keep / 2);
}

}  // namespace dustwane::terminal
