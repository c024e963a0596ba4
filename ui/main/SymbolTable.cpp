/*
 * Maps system symbol names to bundled icon files and serves each icon's SVG recoloured. find scans
 * the fixed table in order and returns the first entry with that name. resourcePath and coloredSvg
 * both go through find and return empty for a name the table lacks. coloredSvg also returns empty
 * when the resource cannot be opened.
 */
#include "SymbolTable.h"

#include <QFile>
#include <array>

namespace dustwane::symbols {

namespace {
// Several symbols may share one icon file; the two checkmark.circle entries differ only by filled,
// which makes coloredSvg draw the filled variant.
constexpr std::array<SymbolEntry, 33> table{{
    {"magnifyingglass", "search", false},
    {"folder.badge.magnifyingglass", "folder-search", false},
    {"hammer", "hammer", false},
    {"archivebox", "archive", false},
    {"arrow.down.doc", "file-down", false},
    {"square.grid.2x2", "layout-grid", false},
    {"doc.text.magnifyingglass", "file-search", false},
    {"internaldrive", "hard-drive", false},
    {"checkmark.circle", "circle-check", false},
    {"checkmark.circle.fill", "circle-check", true},
    {"checkmark.seal", "badge-check", false},
    {"checkmark.shield", "shield-check", false},
    {"tray", "inbox", false},
    {"line.3.horizontal.decrease", "list-filter", false},
    {"line.3.horizontal.decrease.circle", "funnel", false},
    {"slider.horizontal.3", "sliders-horizontal", false},
    {"arrow.up.arrow.down", "arrow-up-down", false},
    {"arrow.up.to.line", "arrow-up-to-line", false},
    {"xmark", "x", false},
    {"xmark.circle", "circle-x", false},
    {"info.circle", "info", false},
    {"lock.shield", "shield-lock", false},
    {"folder", "folder", false},
    {"folder.badge.plus", "folder-plus", false},
    {"exclamationmark.circle", "circle-alert", false},
    {"water.waves", "waves", false},
    {"figure.walk.motion", "person-walking", false},
    {"hand.raised", "hand", false},
    {"book.closed", "book", false},
    {"arrow.up.right.square", "square-arrow-out-up-right", false},
    {"person.crop.circle.badge.checkmark", "user-round-check", false},
    {"arrow.uturn.backward", "undo-2", false},
    {"doc.on.doc", "copy", false},
}};
}  // namespace

const SymbolEntry* find(const QString& symbol) {
    for (const auto& entry : table)
        if (symbol == QLatin1String(entry.symbol)) return &entry;
    return nullptr;
}

QString resourcePath(const QString& symbol) {
    const SymbolEntry* entry = find(symbol);
    if (!entry) return {};
    return QStringLiteral(":/dustwane/assets/icons/%1.svg").arg(QLatin1String(entry->icon));
}

QByteArray coloredSvg(const QString& symbol, const QString& color) {
    const SymbolEntry* entry = find(symbol);
    if (!entry) return {};
    QFile file(resourcePath(symbol));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    // This runs before the currentColor replacement below, so the circle's inserted fill takes the
    // requested colour too; in the other order the inserted currentColor would stay in the text
    // unreplaced.
    if (entry->filled) {
        // Fill the enclosing circle and draw the mark over it in white.
        svg.replace("<circle ", "<circle fill=\"currentColor\" ");
        svg.replace("<path ", "<path stroke=\"#FFFFFF\" ");
    }
    // Plain text replacement: every occurrence of currentColor in the file becomes the given name,
    // such as "#1a2b3c".
    svg.replace("currentColor", color.toLatin1());
    return svg;
}

}  // namespace dustwane::symbols
