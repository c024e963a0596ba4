/*
 * Paints a named symbol as a square SVG in one colour. Each change of symbol or colour reloads the
 * recoloured SVG into the renderer and asks for a repaint. Paint draws only what the last reload
 * managed to load.
 */
#include "SymbolIcon.h"

#include <QPainter>

#include "SymbolTable.h"

namespace dustwane {

SymbolIcon::SymbolIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(16, 16);
}

void SymbolIcon::setSymbol(const QString& symbol) {
    if (symbol == symbol_) return;
    symbol_ = symbol;
    reload();
    emit symbolChanged();
}

void SymbolIcon::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    reload();
    emit colorChanged();
}

void SymbolIcon::reload() {
    const QByteArray svg = symbols::coloredSvg(symbol_, color_.name(QColor::HexRgb));
    loaded_ = !svg.isEmpty() && renderer_.load(svg);
    update();
}

void SymbolIcon::paint(QPainter* painter) {
    if (!loaded_) return;
    // Square icons, centred and scaled to fit.
    const qreal side = qMin(width(), height());
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    // The SVG is given only the colour's RGB name, so the colour's alpha is applied here as
    // opacity.
    painter->setOpacity(color_.alphaF());
    renderer_.render(painter, target);
}

}  // namespace dustwane
