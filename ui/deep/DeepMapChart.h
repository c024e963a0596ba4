#pragma once
// The rings of the map: the folder shown in the middle, its entries on the
// first ring, theirs on the next, a few levels deep, each arc as wide as its
// share. Arcs too thin to see are not drawn one by one, so a folder of a
// hundred thousand entries paints as fast as one of ten. Hover names an arc;
// a click on a folder's arc opens it, a click in the middle goes up.
#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "DeepMap.h"

namespace dustwane {

class DeepMapChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(dustwane::DeepMap* map READ map WRITE setMap NOTIFY mapChanged)
    // What the pointer is over: "name · size", empty when nothing.
    Q_PROPERTY(QString hoveredText READ hoveredText NOTIFY hoveredChanged)
    Q_PROPERTY(int arcCount READ arcCount NOTIFY arcsChanged)

public:
    static constexpr int rings = 3;
    // Arcs narrower than this many degrees join their ring's remainder.
    static constexpr double thinnestArc = 0.6;

    explicit DeepMapChart(QQuickItem* parent = nullptr);

    DeepMap* map() const { return map_; }
    void setMap(DeepMap* map);
    QString hoveredText() const { return hoveredText_; }
    int arcCount() const { return int(arcs_.size()); }

    void paint(QPainter* painter) override;

signals:
    void mapChanged();
    void hoveredChanged();
    void arcsChanged();

protected:
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Arc {
        int ring = 0;      // 1 is the innermost
        double start = 0;  // degrees, clockwise from the top
        double span = 0;
        MapEntry entry;
        QColor colour;
    };

    void rebuild();
    void addRing(std::uint32_t folder, int ring, double start, double span, double hue);
    const Arc* arcAt(QPointF point, bool& inMiddle) const;
    double ringWidth() const;
    void setHovered(QString text);

    QPointer<DeepMap> map_;
    std::vector<Arc> arcs_;
    QString hoveredText_;
};

}  // namespace dustwane
