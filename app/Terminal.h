#pragma once
// What the commands need of the terminal: whether a stream is one, its
// width, and writing text to it.
#include <QString>
#include <cstdio>

namespace dustwane::terminal {

bool isTerminal(std::FILE* stream);
// Columns of the terminal standard output is, else of COLUMNS; 0 when
// neither says (the text is then not cut to any width).
int outputWidth();
void print(std::FILE* stream, const QString& text);
// The text cut in its middle with "…" to at most `width` characters; whole
// when `width` is 0.
QString elided(const QString& text, int width);

}  // namespace dustwane::terminal
