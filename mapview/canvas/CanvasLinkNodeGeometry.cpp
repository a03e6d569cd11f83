// The link item's geometry: its control points by layout, the drawn centre line, the band it
// is hit in, its end regions and bounds, worked out when first read after a change.

#include "mapview/canvas/CanvasLinkNode.h"

#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNodeMath.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/LinkPathGeometry.h"

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

namespace {
// A link lies this far below the lower of its two ideas, so ideas always cover link ends.
const double kLinkBelowIdea = 0.0001;
// Branches deeper than this take the angle the link above last drew with.
const int kMostTreeDepth = 1000;
const double kLinkDegreesPerRadian = 57.29577951471995;
// A tree link's first leg reaches at most this far beyond its from idea's outline.
const double kLinkElbowReach = 25;

using LinkPath::isListLayout;

QPolygonF linkPolygonOf(const UIUtil::Vec2DList &points)
{
    QPolygonF out;
    out.reserve(points.count());
    for (int i = 0; i < points.count(); ++i)
        out << QPointF(points.point(i).x, points.point(i).y);
    return out;
}

// The picture read back onto the flat map as the view's own inverse reads it, with the sines
// of its turn and tilt that the view works out once a turn instead of at every point.
class FlatReading
{
public:
    explicit FlatReading(const CanvasStateRoot &view)
        : m_centre(view.center().x, view.center().y)
        , m_offset(view.offset())
        , m_distance(view.perspectiveDistance())
        // The inverse turns the other way: the same cosine, the sine's sign changed.
        , m_cosRotation(view.cosRotation())
        , m_sinRotation(-view.sinRotation())
        , m_cosTilt(view.cosTilt())
        , m_sinTilt(view.sinTilt())
        , m_tilted(view.tilt() != 0)
    {
        // Nearly edge-on the picture cannot be read back.
        m_valid = std::fabs(view.tilt()) < kMostReadableTilt && (!m_tilted || m_distance > 0);
    }

    bool isValid() const { return m_valid; }

    // False for a point beyond the horizon.
    bool flatPoint(const QPointF &display, QPointF &flat) const
    {
        double a = display.x() - m_centre.x();
        double b = display.y() - m_centre.y();
        if (m_tilted) {
            const double k = m_cosTilt * m_distance;
            const double h = k - m_sinTilt * b;
            if (h <= 0)
                return false;
            a = k * a / h;
            b = m_distance * b / h;
        }
        const double na = m_cosRotation * a - m_sinRotation * b;
        const double nb = m_sinRotation * a + m_cosRotation * b;
        flat = m_centre + QPointF(na, nb) + m_offset;
        return true;
    }

private:
    // Hundredths of a degree.
    static constexpr double kMostReadableTilt = 8900;
    QPointF m_centre;
    QPointF m_offset;
    double m_distance;
    double m_cosRotation;
    double m_sinRotation;
    double m_cosTilt;
    double m_sinTilt;
    bool m_tilted;
    bool m_valid = false;
};

UIUtil::Vec2DList linkPointsOf(const QPolygonF &polygon)
{
    UIUtil::Vec2DList out;
    for (const QPointF &p : polygon)
        out.append(UIUtil::Vec2D(p.x(), p.y()));
    return out;
}
} // namespace

void CanvasLinkNode::updateGeometry(bool full, bool keepLayout, bool turnedFlat)
{
    m_turnPending = false;
    beginChange();
    if (m_from && m_to) {
        m_fromCentre = m_from->pos();
        m_toCentre = m_to->pos();
        // Just below the lower of its ideas as they lie unselected: a selected idea rises
        // above everything for a while only. An open title editor keeps the link above
        // everything until it closes.
        // Asked only when it changes: the scene asks the item about every new depth, even
        // the one it has, and a turn of a projected view comes here for every link.
        const double depth = std::min(m_from->restingDepth(), m_to->restingDepth()) - kLinkBelowIdea;
        if (!isTitleEditVisible() && depth != zValue())
            setZValue(depth);
    } else {
        m_fromCentre = m_toCentre = QPointF();
    }
    if (full) {
        LinkNode *link = m_link.data();
        if (link && !m_isReference && isListLayout(m_subtreeLayout)) {
            IdeaNode *lastChild = link->lastChildOfFromIdea();
            if (lastChild && lastChild == link->toIdea()) {
                ensureDrawn();
                if (m_path.size() != 2)
                    resetToStraightPoints();
            } else {
                m_points = link->points();
            }
        }
        if (link && !keepLayout)
            m_subtreeLayout = link->subtreeLayout();
        updateLinkPoints();
    }
    // A full update places the title in updateTitle, once, after the line. Turned flat, a
    // shown title keeps its font, colour, text and depth: the line places it, and it is only
    // wrapped again clear of the upright ideas that now stand by it.
    const bool titled = full && m_titleItem && titleWanted();
    const bool titleOnlyMoves = titled && turnedFlat && m_titleItem->isVisible();
    invalidateDrawn(!titled || titleOnlyMoves);
    // The title follows the new path; updateTitle hides a title there is none to show. Most
    // links of a map have neither title nor title item, and a turn comes here for each.
    if (titleOnlyMoves) {
        wrapTitle();
    } else if (full && (m_titleItem || !title().isEmpty())) {
        updateTitle();
        if (m_titleItem && titleWanted())
            m_titleItem->show();
    }
    endChange();
}

void CanvasLinkNode::beginChange()
{
    if (m_drawing)
        return;
    // The scene reads the bounds before a change to repaint them. A stale geometry has not
    // been painted since it went stale, so its last bounds are the ones painted.
    m_preparingChange = true;
    CanvasItem::beginChange();
    m_preparingChange = false;
}

void CanvasLinkNode::endChange()
{
    // Working out a stale geometry changes nothing the scene has not been told of.
    if (!m_drawing)
        CanvasItem::endChange();
}

void CanvasLinkNode::invalidateDrawn(bool placesTitle)
{
    // A title is placed along the line and is an item of its own, so a titled link keeps its
    // line current; what only painting and hits read (band, ends, bounds) waits like any other.
    if (m_titleItem) {
        m_drawnStale = false;
        updateLine(placesTitle);
        return;
    }
    m_drawnStale = true;
}

void CanvasLinkNode::catchUpTurn() const
{
    // While the scene takes the bounds before a change, the last painted ones are wanted.
    if (!m_turnPending || m_drawing || m_preparingChange)
        return;
    auto *self = const_cast<CanvasLinkNode *>(this);
    // The turn repainted the whole scene and told the index of every item.
    self->changeWithEveryItem([self] { self->updateGeometry(true, true); });
}

void CanvasLinkNode::ensureDrawn() const
{
    if (m_drawing || m_preparingChange)
        return;
    catchUpTurn();
    if (m_drawnStale)
        const_cast<CanvasLinkNode *>(this)->updateDrawn();
    else if (m_bandStale)
        const_cast<CanvasLinkNode *>(this)->updateBand();
}

void CanvasLinkNode::ensureLineDrawn() const
{
    catchUpTurn();
    if (m_drawnStale && !m_drawing && !m_preparingChange)
        const_cast<CanvasLinkNode *>(this)->updateDrawn();
}

bool CanvasLinkNode::catchUpDrawn()
{
    catchUpTurn();
    if (m_drawing || !(m_drawnStale || m_bandStale))
        return false;
    if (m_drawnStale)
        updateDrawn();
    else
        updateBand();
    return true;
}

void CanvasLinkNode::updateCrossings()
{
    m_fromCrossing = m_fromCentre;
    m_toCrossing = m_toCentre;
    if (m_from && m_to) {
        m_from->outlineIntersection(m_toCentre, m_fromCentre, m_fromCrossing);
        m_to->outlineIntersection(m_fromCentre, m_toCentre, m_toCrossing);
    }
}

void CanvasLinkNode::updateDrawn()
{
    m_drawnStale = false;
    m_bandStale = false;
    const bool wasDrawing = m_drawing;
    m_drawing = true;
    updateCrossings();
    updatePath();
    m_drawing = wasDrawing;
}

void CanvasLinkNode::updateLine(bool placesTitle)
{
    if (!m_link) {
        updateDrawn();
        return;
    }
    const bool wasDrawing = m_drawing;
    m_drawing = true;
    updateCrossings();
    m_drawing = wasDrawing;
    beginChange();
    m_path = LinkPath::centreLine(linkPolygonOf(m_displayPoints), m_lineStyle);
    m_bandStale = true;
    if (m_titleItem) {
        m_titleItem->setPath(m_path);
        if (placesTitle)
            placeTitle();
    }
    endChange();
}

void CanvasLinkNode::updateBand()
{
    m_bandStale = false;
    const bool wasDrawing = m_drawing;
    m_drawing = true;
    updateOutline();
    updateEnds();
    updateBounds();
    m_drawing = wasDrawing;
}

QPolygonF CanvasLinkNode::path() const
{
    ensureDrawn();
    return m_path;
}

QPolygonF CanvasLinkNode::outline() const
{
    ensureDrawn();
    return m_outline;
}

QVector<double> CanvasLinkNode::widths() const
{
    ensureDrawn();
    return m_widths;
}

QPointF CanvasLinkNode::fromCrossing() const
{
    ensureDrawn();
    return m_fromCrossing;
}

QPointF CanvasLinkNode::toCrossing() const
{
    ensureDrawn();
    return m_toCrossing;
}

void CanvasLinkNode::resetToStraightPoints()
{
    // Written in place: every link of a straight map comes here on every turn of the view.
    if (m_displayPoints.count() != 2)
        m_displayPoints = UIUtil::Vec2DList(2);
    m_displayPoints.setPoint(0, UIUtil::Vec2D(m_fromCentre.x(), m_fromCentre.y()));
    m_displayPoints.setPoint(1, UIUtil::Vec2D(m_toCentre.x(), m_toCentre.y()));
    if (m_path.size() != 2)
        m_path.resize(2);
    m_path[0] = m_fromCentre;
    m_path[1] = m_toCentre;
}

void CanvasLinkNode::updateLinkPoints()
{
    const bool bothEnds = m_from && m_to;
    // The stored points are in the link frame; placed between the two centres on the map,
    // then projected.
    const auto mapStored = [this]() {
        const QPointF from = mapPoint(m_fromCentre);
        const QPointF to = mapPoint(m_toCentre);
        QPolygonF display = LinkPath::framePointsToMap(linkPolygonOf(m_points), from, to);
        for (QPointF &p : display)
            p = projectPoint(p);
        m_displayPoints = linkPointsOf(display);
    };
    if (m_isReference && bothEnds) {
        if (m_points.count() < 2) {
            resetToStraightPoints();
            if (m_link && !m_link->useDefaultShape())
                m_link->setDefaultShape(true);
        } else {
            mapStored();
        }
    } else if (isListLayout(m_subtreeLayout)) {
        if (m_points.count() < 3)
            resetToStraightPoints();
        else if (bothEnds)
            mapStored();
    } else if (m_subtreeLayout >= 1 && m_subtreeLayout <= 9 && m_subtreeLayout != 5 && m_subtreeLayout != 6
               && m_subtreeLayout != 7) {
        if (m_link && bothEnds)
            computeTreePoints(m_subtreeLayout != 3 && m_subtreeLayout != 4 && m_subtreeLayout != 8);
        else
            resetToStraightPoints();
    } else {
        resetToStraightPoints();
    }
    updateLinkPointHandles();
}

double CanvasLinkNode::treeStartAngle(const IdeaNode *fromIdea, int layer, int depth)
{
    // Worked out from where the document puts the branch, not from the items as they were
    // last drawn: the links of a map being built or of a layer shown again are drawn in no
    // particular order, and a fresh map must show what a live one does.
    if (!fromIdea || fromIdea->isCentral(layer))
        return 0;
    const auto at = [layer](const IdeaNode *idea) {
        const UIUtil::Vec2D p = idea->position(layer);
        return QPointF(p.x, p.y);
    };
    IdeaNode *parent = fromIdea->upIdea(layer);
    const int parentLayout = parent ? parent->subtreeLayout(layer) : -1;
    if (parent && parentLayout == fromIdea->subtreeLayout(layer) && depth < kMostTreeDepth)
        return treeStartAngle(parent, layer, depth + 1);
    const UIUtil::Vec2D direction = fromIdea->directionToParent(layer, true);
    QPointF w(direction.x, direction.y);
    if (parent) {
        const QPointF p = at(parent);
        const QPointF f = at(fromIdea);
        if (parentLayout == 0 || (fromIdea->isLastChild(layer) && isListLayout(parentLayout))) {
            w = p - f;
        } else if (isListLayout(parentLayout)) {
            LinkNode *lastDown = parent->lastDownLink(layer);
            IdeaNode *lastIdea = lastDown ? lastDown->toIdea() : nullptr;
            if (lastIdea) {
                const QPointF r = p - at(lastIdea);
                const QPointF q(r.y(), -r.x());
                const QPointF scaled = q * QPointF::dotProduct(p - f, q);
                const double length = linkLength(scaled);
                w = length > 0 ? scaled / length : QPointF();
            }
        }
    }
    if (linkLength(w) == 0)
        w = QPointF(0, -1);
    return -std::atan2(-w.x(), -w.y());
}

void CanvasLinkNode::computeTreePoints(bool vertical)
{
    LinkNode *link = m_link.data();
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    if (!fromIdea || !m_from || !m_to)
        return;
    const int layer = currentLayer();
    const QPointF e = mapPoint(m_fromCentre);
    const QPointF d = mapPoint(m_toCentre);

    const double angle = treeStartAngle(fromIdea, layer, 0);
    m_startAngle = angle;

    const double a = angle + (vertical ? UIUtil::Vec2D::QuarterTurn : 0);
    const QPointF u(std::cos(a), std::sin(a));
    const double reach = m_to->width() + m_from->height() + m_from->width() + m_to->height();
    QPointF b = u * reach;
    if (QPointF::dotProduct(e - d, b) < 0)
        b = -b;
    QPointF r = projectPoint(d);
    m_to->outlineIntersection(projectPoint(d), projectPoint(d + b), r);
    QPointF g = projectPoint(e);
    m_from->outlineIntersection(projectPoint(e), projectPoint(e - b), g);
    const QPointF rMap = mapPoint(r);
    const QPointF gMap = mapPoint(g);
    QPointF h = (rMap - gMap) * 0.5;
    const double k = std::fabs(QPointF::dotProduct(h, u));
    if (k > kLinkElbowReach)
        h *= kLinkElbowReach / k;
    const double along = QPointF::dotProduct(h, u);
    const QPointF p1 = gMap + u * along;
    const QPointF p2 = rMap + u * QPointF::dotProduct(gMap + h - rMap, u);
    m_displayPoints = linkPointsOf(QPolygonF(QVector<QPointF>{projectPoint(e), projectPoint(p1), projectPoint(p2),
                                                              projectPoint(d)}));
}

void CanvasLinkNode::updatePath()
{
    if (!m_link || catchUpDrawn())
        return;
    beginChange();
    m_path = LinkPath::centreLine(linkPolygonOf(m_displayPoints), m_lineStyle);
    updateOutline();
    updateEnds();
    updateBounds();
    if (m_titleItem) {
        m_titleItem->setPath(m_path);
        placeTitle();
    }
    endChange();
}

void CanvasLinkNode::updateEnds()
{
    if (catchUpDrawn())
        return;
    const int n = m_path.size();
    double start = lineWidth();
    double end = start;
    LinkNode *link = m_link.data();
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    if (m_useGraduatedLineWidth && fromIdea) {
        const int level = fromIdea->level(currentLayer());
        start = LinkPath::graduatedFactor(level);
        end = LinkPath::graduatedFactor(level + 1);
    }
    const QVector<double> widths = LinkPath::graduatedWidths(m_path, start, end);
    const bool dotted = m_dottedReferenceLink && m_isReference;
    // A tapering link's arrow grows with the width where it meets the idea; the to end of a
    // dotted one keeps the plain size.
    const auto arrowSizeAt = [&](const QPointF &x, int t, bool toEnd) {
        if (!m_useGraduatedLineWidth || (toEnd && dotted))
            return m_arrowSize;
        const bool known = widths.size() >= t + 2;
        const double wk = known ? widths.at(t) : 1.0;
        const double ws = known ? widths.at(t + 1) : 1.0;
        const QPointF p = m_path.at(t);
        const QPointF q = m_path.at(t + 1);
        const double span = (p - q).manhattanLength();
        const double wx = span > 0 ? ((p - x).manhattanLength() * ws + (q - x).manhattanLength() * wk) / span : wk;
        return int(m_arrowSize * (lineWidth() * 0.125 * wx + 1));
    };
    const auto reachOf = [](const CanvasIdeaNode *item) {
        return 0.5 * std::sqrt(double(item->width()) * item->width() + double(item->height()) * item->height());
    };
    bool fromFound = false;
    bool toFound = false;
    bool fromOutline = false;
    bool toOutline = false;
    m_fromEnd = QPolygonF();
    m_toEnd = QPolygonF();
    for (int t = 0; t + 1 < n && (!fromFound || !toFound); ++t) {
        QPointF x;
        if (!fromFound && m_from && m_from->outlineIntersection(m_path.at(t + 1), m_path.at(t), x)) {
            fromFound = true;
            m_fromArrowTip = x;
            if (m_direction == 2 || m_direction == 3)
                m_fromEnd = endPolygon(x, m_path.at(t + 1), arrowSizeAt(x, t, false), m_arrowStyle, reachOf(m_from));
            else
                fromOutline = true;
        }
        if (!toFound && m_to && m_to->outlineIntersection(m_path.at(t), m_path.at(t + 1), x)) {
            toFound = true;
            m_toArrowTip = x;
            if (m_direction == 1 || m_direction == 3)
                m_toEnd = endPolygon(x, m_path.at(t), arrowSizeAt(x, t, true), m_arrowStyle, reachOf(m_to));
            else
                toOutline = true;
        }
    }
    m_fromCrossed = fromFound;
    m_toCrossed = toFound;
    // An end without an arrow is the idea's own outline, asked of the idea when wanted.
    m_fromEndIsOutline = (fromOutline || !fromFound) && m_from;
    m_toEndIsOutline = (toOutline || !toFound) && m_to;
    m_widths = widths;
    m_taper.clear();
    ++m_drawnStamp;
}

QPolygonF CanvasLinkNode::endPolygon(const QPointF &crossing, const QPointF &neighbour, int size, int style,
                                     double reach) const
{
    if (style <= 0 || style > 3 || crossing == neighbour)
        return QPolygonF();
    const QPointF h = mapPoint(crossing);
    const QPointF m = mapPoint(neighbour);
    const double length = linkLength(h - m);
    if (length == 0)
        return QPolygonF();
    const QPointF o = (h - m) / length;
    const QPointF side(o.y(), -o.x());
    const int half = size / 2;
    const QPointF left = h - o * size + side * half;
    const QPointF right = h - o * size - side * half;
    const QPointF across(-o.y(), o.x());
    const QPointF k1 = h + across * reach + o * reach;
    const QPointF k2 = h - across * reach + o * reach;
    QPolygonF out;
    if (style == 1)
        out << projectPoint(left) << crossing << projectPoint(right);
    else if (style == 2)
        out << projectPoint(left) << projectPoint(h - o * half) << projectPoint(right);
    else
        out << projectPoint(left) << projectPoint(right);
    out << projectPoint(k1) << projectPoint(k2);
    return out;
}

QPolygonF CanvasLinkNode::fromEnd() const
{
    ensureDrawn();
    return m_fromEndIsOutline && m_from ? m_from->outlinePolygon() : m_fromEnd;
}

QPolygonF CanvasLinkNode::toEnd() const
{
    ensureDrawn();
    return m_toEndIsOutline && m_to ? m_to->outlinePolygon() : m_toEnd;
}

void CanvasLinkNode::updateOutline()
{
    if (catchUpDrawn() || m_path.isEmpty())
        return;
    LinkNode *link = m_link.data();
    const bool dotted = m_dottedReferenceLink && link && link->isReference();
    if (isSelected() && (!m_useGraduatedLineWidth || dotted)) {
        QRectF r = m_path.boundingRect();
        const int side = int(m_handleSize);
        const int q = int((m_handleSize + 0.5) * 0.5);
        // The handles at the ends lie under the ideas, unless the link was raised for its editor.
        const bool raised = isTitleEditVisible();
        for (int i = 0; i < m_displayPoints.count(); ++i) {
            if (raised && (i == 0 || i == m_displayPoints.count() - 1))
                continue;
            const UIUtil::Vec2D p = m_displayPoints.point(i);
            r |= QRectF(int(p.x - q), int(p.y - q), side, side);
        }
        r.setWidth(r.width() + 2);
        r.setHeight(r.height() + 2);
        m_outline = QPolygonF(QVector<QPointF>{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
        return;
    }
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    IdeaNode *toIdea = link ? link->toIdea() : nullptr;
    if (m_useGraduatedLineWidth && !dotted && fromIdea && toIdea) {
        const int layer = currentLayer();
        const double start = LinkPath::graduatedFactor(fromIdea->level(layer));
        const double end = LinkPath::graduatedFactor(toIdea->level(layer));
        const int n = m_path.size();
        QPolygonF band;
        for (int t = 0; t < n; ++t) {
            const double w = n > 1 ? start * std::pow(end / start, double(t) / (n - 1)) : start;
            const QPointF before = m_path.at(std::max(t - 1, 0));
            const QPointF after = m_path.at(std::min(t + 1, n - 1));
            const double dx = after.x() - before.x();
            const double dy = before.y() - after.y();
            const double length = std::sqrt(dx * dx + dy * dy);
            const QPointF offset = length > 0 ? QPointF(dy, dx) * (lineWidth() * w / length) : QPointF();
            const QPointF p = mapPoint(m_path.at(t));
            band.append(projectPoint(p - offset));
            band.prepend(projectPoint(p + offset));
        }
        m_outline = band;
        return;
    }
    const int half = LinkPath::outlineHalfWidth(lineWidth(), m_arrowSize, m_direction != 0);
    m_outline = LinkPath::bandOutline(m_path, half);
}

double CanvasLinkNode::widthAt(double distance)
{
    ensureDrawn();
    if (m_widths.isEmpty() || m_widths.size() != m_path.size()) {
        updateEnds();
        return 0;
    }
    double walked = 0;
    double segment = 0;
    int j = 0;
    for (j = 1; j < m_path.size(); ++j) {
        segment = (m_path.at(j) - m_path.at(j - 1)).manhattanLength();
        walked += segment;
        if (walked >= distance)
            break;
    }
    j = std::min(j, int(m_path.size()) - 1);
    const double f = segment > 0 ? (walked - distance) / segment : 0.0;
    if (f < 0)
        return 0;
    return m_widths.at(std::max(j - 1, 0)) * f + (1 - f) * m_widths.at(j);
}

void CanvasLinkNode::storePointsOnNode()
{
    catchUpTurn();
    LinkNode *link = m_link.data();
    if (!link || m_displayPoints.count() < 2)
        return;
    UIUtil::Vec2DList points;
    const int n = m_displayPoints.count();
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            points.append(UIUtil::Vec2D(0, 0));
        } else if (i == n - 1) {
            points.append(UIUtil::Vec2D(0, 1));
        } else {
            const QPointF p = mapPoint(QPointF(m_displayPoints.point(i).x, m_displayPoints.point(i).y));
            points.append(link->toLinkLocal(UIUtil::Vec2D(p.x(), p.y())));
        }
    }
    m_points = points;
    link->setPoints(points);
}

QRectF CanvasLinkNode::staleBounds() const
{
    catchUpTurn();
    // The drawn line runs through its control points or within their hull (the curves are
    // cubic segments), and its band, arrows, taper and handles stay within the margin.
    double left = std::min(m_fromCentre.x(), m_toCentre.x());
    double right = std::max(m_fromCentre.x(), m_toCentre.x());
    double top = std::min(m_fromCentre.y(), m_toCentre.y());
    double bottom = std::max(m_fromCentre.y(), m_toCentre.y());
    for (int i = 0; i < m_displayPoints.count(); ++i) {
        const UIUtil::Vec2D p = m_displayPoints.point(i);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double margin = paintMargin();
    const QRectF shown = QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-margin, -margin, margin, margin);
    const CanvasStateRoot *view = root();
    if (!view || view->tilt() == 0)
        return shown;
    // Tilted, the taper and the arrow heads are laid out on the flat map and projected, where
    // perspective widens them: the hull of the points on the flat map, grown by the margin
    // there, holds them. Its corners' projections hold its picture while the projection
    // divides by a depth well above its floor everywhere on it (the depth is linear on the
    // map, so its corners tell); nearly edge-on, the geometry is worked out instead.
    const FlatReading reading(*view);
    QRectF flat;
    bool read = reading.isValid();
    const auto addFlat = [&](const QPointF &display) {
        QPointF p;
        read = read && reading.flatPoint(display, p);
        flat = flat.isNull() ? QRectF(p, QSizeF(0, 0)) : flat.united(QRectF(p, QSizeF(0, 0)));
    };
    addFlat(m_fromCentre);
    addFlat(m_toCentre);
    for (int i = 0; i < m_displayPoints.count(); ++i)
        addFlat(QPointF(m_displayPoints.point(i).x, m_displayPoints.point(i).y));
    if (!read)
        return QRectF();
    // One more unit for the rounding between the projection and its inverse.
    flat.adjust(-margin - 1, -margin - 1, margin + 1, margin + 1);
    QRectF sure = shown;
    for (const QPointF &corner : {flat.topLeft(), flat.topRight(), flat.bottomRight(), flat.bottomLeft()}) {
        double x = 0;
        double y = 0;
        double depth = 1;
        view->project(corner.x(), corner.y(), 0, x, y, depth);
        if (depth < 0.1)
            return QRectF();
        sure |= QRectF(x - margin - 1, y - margin - 1, 2 * margin + 2, 2 * margin + 2);
    }
    return sure;
}

void CanvasLinkNode::updateBounds()
{
    m_bounds = (m_outline.boundingRect() | paintedExtent()).adjusted(-1, -1, 1, 1);
}

} // namespace MMView
} // namespace Orvan
