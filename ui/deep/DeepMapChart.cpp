/*
 * Draws the map's current folder as rings around a middle disk that shows the folder's size, each
 * ring one level deeper. rebuild turns the map's entries into arcs on every map change, paint
 * draws those arcs, and hover and click find the arc under the pointer by its radius and angle.
 * Arc angles are degrees clockwise from twelve o'clock, with spans in proportion to the chosen
 * measure.
 */
#include "DeepMapChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Formats.h"
#include "Theme.h"

namespace dustwane {

DeepMapChart::DeepMapChart(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void DeepMapChart::setMap(DeepMap* map) {
    if (map_ == map) return;
    // Drops the old map's connection so that its changes no longer rebuild this chart.
    if (map_) disconnect(map_, nullptr, this, nullptr);
    map_ = map;
    if (map_) connect(map_, &DeepMap::changed, this, &DeepMapChart::rebuild);
    rebuild();
    emit mapChanged();
}

void DeepMapChart::rebuild() {
    arcs_.clear();
    // The first ring spans the full circle from twelve o'clock.
    if (map_ && map_->available()) addRing(map_->current(), 1, 0, 360, 0.58);
    // The old arcs are gone, so any hover text is cleared.
    setHovered({});
    emit arcsChanged();
    update();
}

// One ring's arcs for the entries of `folder` within [start, start + span),
// and the rings below the folders among them.
void DeepMapChart::addRing(std::uint32_t folder, int ring, double start, double span, double hue) {
    // Recursion ends past the last ring or when the parent arc is too thin to split.
    if (ring > rings || span < thinnestArc) return;
    const SpaceTree* tree = map_->tree();
    std::int64_t total = 0;
    if (folder == SpaceFolder::none)
        total = map_->measure(tree->total());
    else
        total = map_->measure(tree->folder(folder).total);
    // A zero or negative total would divide by zero below, so such a folder draws nothing.
    if (total <= 0) return;
    // The first ring is the list's own rows, sorted already.
    std::vector<MapEntry> below;
    if (ring > 1) {
        below = map_->entriesOf(folder);
        std::sort(below.begin(), below.end(), [this](const MapEntry& a, const MapEntry& b) {
            return map_->measure(a.figures) > map_->measure(b.figures);
        });
    }
    // The first ring uses the model's sorted rows, so its arcs follow the list order; deeper rings
    // sort largest first here.
    const std::vector<MapEntry>& entries = ring > 1 ? below : map_->entries()->sorted();
    double at = start;
    int drawn = 0;
    for (const MapEntry& entry : entries) {
        // Share of the parent span: with a span of 360, a total of 1000 and an entry of 250, the
        // arc is 90 degrees wide.
        const double width = span * double(map_->measure(entry.figures)) / double(total);
        if (width < thinnestArc) break;  // the rest are thinner still
        // Folders take a hue of their own on the first ring; below, they
        // keep their parent's, lighter with depth. Files are grey.
        const double ownHue = ring == 1 ? std::fmod(0.58 + 0.13 * drawn, 1.0) : hue;
        QColor colour;
        if (entry.kind == MapEntry::Kind::folder)
            colour = QColor::fromHslF(float(ownHue), 0.38f, float(0.36 + 0.13 * (ring - 1)));
        else
            colour = QColor::fromHslF(0.6f, 0.08f, float(0.70 + 0.06 * (ring - 1)));
        arcs_.push_back(Arc{ring, at, width, entry, colour});
        // A child ring stays within its parent's arc, so a folder's contents sit directly outside
        // it.
        if (entry.kind == MapEntry::Kind::folder) addRing(entry.index, ring + 1, at, width, ownHue);
        at += width;
        ++drawn;
    }
}

// Half the shorter side is split into the rings plus 1.2 ring widths for the middle disk.
double DeepMapChart::ringWidth() const { return std::min(width(), height()) / 2.0 / (rings + 1.2); }

void DeepMapChart::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2, height() / 2);
    const double ring = ringWidth();
    const double middle = ring * 1.2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::named("inkNavy"));
    painter->drawEllipse(centre, middle, middle);
    if (map_ && map_->available()) {
        // The folder's size in the middle, in the measure the figures are.
        QFont font = painter->font();
        font.setPixelSize(int(std::max(10.0, middle / 4)));
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(Theme::named("nearWhite"));
        const SpaceFigures figures =
            map_->isFolder() ? map_->tree()->folder(map_->current()).total : map_->tree()->total();
        const QRectF box(centre.x() - middle, centre.y() - middle, 2 * middle, 2 * middle);
        painter->drawText(box, Qt::AlignCenter, formats::bytes(map_->measure(figures)));
        painter->setPen(Qt::NoPen);
    }
    const QPen edge(Theme::named("nearWhite"), 1.0);
    for (const Arc& arc : arcs_) {
        const double inner = middle + (arc.ring - 1) * ring;
        const double outer = inner + ring;
        const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
        const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
        // Qt's angles run anticlockwise from three o'clock.
        const double from = 90 - arc.start;
        QPainterPath path;
        path.arcMoveTo(outerBox, from);
        // The outer edge runs clockwise through the span, and the inner edge then runs back,
        // closing the ring segment.
        path.arcTo(outerBox, from, -arc.span);
        path.arcTo(innerBox, from - arc.span, arc.span);
        path.closeSubpath();
        // Arcs of 1.5 degrees or less get no edge.
        painter->setPen(arc.span > 1.5 ? edge : Qt::NoPen);
        painter->setBrush(arc.colour);
        painter->drawPath(path);
    }
}

const DeepMapChart::Arc* DeepMapChart::arcAt(QPointF point, bool& inMiddle) const {
    const QPointF offset = point - QPointF(width() / 2, height() / 2);
    const double distance = std::hypot(offset.x(), offset.y());
    const double ring = ringWidth();
    const double middle = ring * 1.2;
    inMiddle = distance <= middle;
    if (inMiddle) return nullptr;
    // With a ring width of 50, a middle of 60 and a distance of 130, the index is int(70 / 50) + 1
    // = 2; points past the last ring match no arc.
    const int index = int((distance - middle) / ring) + 1;
    // Swapping the arguments and negating y gives an angle clockwise from twelve o'clock, the same
    // frame as arc.start.
    double angle = std::atan2(offset.x(), -offset.y()) * 180.0 / M_PI;
    if (angle < 0) angle += 360;
    for (const Arc& arc : arcs_)
        if (arc.ring == index && angle >= arc.start && angle < arc.start + arc.span) return &arc;
    return nullptr;
}

void DeepMapChart::setHovered(QString text) {
    if (text == hoveredText_) return;
    hoveredText_ = std::move(text);
    emit hoveredChanged();
}

void DeepMapChart::hoverMoveEvent(QHoverEvent* event) {
    bool inMiddle = false;
    const Arc* arc = map_ ? arcAt(event->position(), inMiddle) : nullptr;
    if (arc == nullptr) {
        setHovered(inMiddle && map_ ? map_->title() + QStringLiteral(" · ") + map_->totalText() : QString());
        return;
    }
    setHovered(map_->entryName(arc->entry) + QStringLiteral(" · ") + formats::bytes(map_->measure(arc->entry.figures)));
}

void DeepMapChart::hoverLeaveEvent(QHoverEvent*) { setHovered({}); }

// The press is accepted so that the release event arrives here.
void DeepMapChart::mousePressEvent(QMouseEvent* event) { event->accept(); }

void DeepMapChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!map_) return;
    bool inMiddle = false;
    const Arc* arc = arcAt(event->position(), inMiddle);
    // A click in the middle goes up one level, a folder arc opens that folder, and file arcs do
    // nothing.
    if (inMiddle)
        map_->goUp();
    else if (arc != nullptr && arc->entry.kind == MapEntry::Kind::folder)
        map_->openFolder(int(arc->entry.index));
}

}  // namespace dustwane
