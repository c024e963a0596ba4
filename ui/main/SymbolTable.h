#pragma once
// System symbol names used by the screens, each mapped to one icon of the
// bundled Lucide set (ISC licence, assets/icons/).
#include <QString>
#include <QByteArray>

namespace dustwane::symbols {

struct SymbolEntry {
    const char* symbol;  // system symbol name, e.g. "water.waves"
    const char* icon;    // Lucide file name without ".svg"
    bool filled;         // ".fill" symbols: the outer shape filled, the mark in white
};

// The entry for a symbol; nullptr when the table does not name it.
const SymbolEntry* find(const QString& symbol);

// Resource path of the symbol's icon (":/dustwane/assets/icons/<icon>.svg"),
// empty when the symbol is unknown.
QString resourcePath(const QString& symbol);

// The icon's SVG text drawn in `color` (a "#rrggbb" name), empty when unknown.
QByteArray coloredSvg(const QString& symbol, const QString& color);

}  // namespace dustwane::symbols
