/*
 * Finds room for a new idea among rectangles already taken. Callers first fill the map with take,
 * setParent or takeIdeas; find then tries spots in a fixed order outwards from the ideal one and
 * tests each with isClear and linkIsClear. Both tests go through anyTakenNear, which uses a hash
 * of square cells to pick the few rectangles worth comparing. The parent's rectangle blocks spots
 * like the others but is left out of the link test. Two static helpers work without the map and
 * yield the direction in which a child has most room.
 */
#include "document/model/layout/ClearSpot.h"

#include "core/Vec2DGeometry.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "document/model/Node.h"
#include "document/model/layout/FreeSpotGrid.h"

#include <QLineF>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvan {
namespace Document {

namespace {
constexpr double ClearSpotCell = 200;
// A rectangle over more cells than this is looked at by every question.
constexpr qint64 ClearSpotMostCells = 64;
// How far out the search looks, in steps, before it falls back to beyond everything.
constexpr int ClearSpotRings = 48;
// What a link keeps off the ideas it passes.
constexpr double ClearSpotLinkMargin = 6;
constexpr double ClearSpotPi = 3.14159265358979323846;

quint64 clearSpotKey(qint64 x, qint64 y)
{
    // Each cell number is cut to 32 bits and made unsigned before the halves are joined; otherwise
    // the sign bits of a negative y would spill over x. Taken coordinates stay below 1e8, so their
    // cell numbers stay within about 500000 and fit.
    return (quint64(quint32(qint32(x))) << 32) | quint64(quint32(qint32(y)));
}

// The steps of the search, nearest first and, at one distance, in the order of their
// direction, so that equal maps give equal spots.
const std::vector<std::pair<int, int>> &clearSpotSteps()
{
    // Built once, on first use, as the whole steps inside a circle of radius ClearSpotRings. The
    // first entry is (0, 0), the ideal spot itself.
    static const std::vector<std::pair<int, int>> steps = [] {
        std::vector<std::pair<int, int>> out;
        for (int i = -ClearSpotRings; i <= ClearSpotRings; ++i) {
            for (int j = -ClearSpotRings; j <= ClearSpotRings; ++j) {
                if (i * i + j * j <= ClearSpotRings * ClearSpotRings)
                    out.emplace_back(i, j);
            }
        }
        std::sort(out.begin(), out.end(), [](const std::pair<int, int> &a, const std::pair<int, int> &b) {
            const int da = a.first * a.first + a.second * a.second;
            const int db = b.first * b.first + b.second * b.second;
            if (da != db)
                return da < db;
            // Orders steps of equal distance: the four nearest neighbours come as (-1, 0), (0,
            // -1), (1, 0), (0, 1). Without this the order of ties would be left to std::sort.
            return std::atan2(double(a.first), double(-a.second)) < std::atan2(double(b.first), double(-b.second));
        });
        return out;
    }();
    return steps;
}

// Whether the segment from a to b passes through the rectangle.
bool segmentMeetsRect(const QPointF &a, const QPointF &b, const QRectF &r)
{
    QLineF segment(a, b);
    return UIUtil::clipSegmentToRect(segment, r);
}

// Where the segment from the centre of r towards 'to' leaves r.
QPointF exitPoint(const QRectF &r, const QPointF &to)
{
    const QPointF c = r.center();
    const double dx = to.x() - c.x();
    const double dy = to.y() - c.y();
    // The fraction of the way at which the nearer pair of sides is reached. For a 200 by 100
    // rectangle about the origin and a target of (300, 100), it is min(100/300, 50/100) = 1/3,
    // giving about (100, 33.3). The cap of 1 returns the target itself when it lies inside.
    double t = 1;
    if (dx != 0)
        t = std::min(t, std::abs(r.width() / 2 / dx));
    if (dy != 0)
        t = std::min(t, std::abs(r.height() / 2 / dy));
    return QPointF(c.x() + dx * t, c.y() + dy * t);
}
} // namespace

ClearSpot::ClearSpot(double margin)
    : m_margin(margin)
{
}

void ClearSpot::cellsOf(const QRectF &r, qint64 &left, qint64 &top, qint64 &right, qint64 &bottom) const
{
    // Rounds down rather than towards zero, so -50 falls into cell -1 and not into cell 0. Both
    // ends are inclusive: a right edge at exactly 200 also counts as cell 1.
    left = qint64(std::floor(r.left() / ClearSpotCell));
    top = qint64(std::floor(r.top() / ClearSpotCell));
    right = qint64(std::floor(r.right() / ClearSpotCell));
    bottom = qint64(std::floor(r.bottom() / ClearSpotCell));
}

void ClearSpot::take(const QRectF &rect)
{
    // Normalised so that left and top are the smaller ends, as the cell loops need. The negated
    // test below also turns away NaN, for which each comparison is false.
    const QRectF r = rect.normalized();
    // Nothing far out or undefined can be kept in cells; it cannot meet a new idea either.
    if (!(std::abs(r.left()) < 1e8 && std::abs(r.top()) < 1e8 && std::abs(r.right()) < 1e8
          && std::abs(r.bottom()) < 1e8))
        return;
    const int index = m_taken.size();
    m_taken.append(r);
    m_all = m_all.isNull() ? r : m_all.united(r);
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
    cellsOf(r, left, top, right, bottom);
    // From (0, 0), a square of side 1500 covers 8 by 8 = 64 cells and is still stored by cell; one
    // of side 1600 reaches 9 by 9 = 81 and goes to the wide list.
    if ((right - left + 1) * (bottom - top + 1) > ClearSpotMostCells) {
        m_wide.append(index);
        return;
    }
    for (qint64 x = left; x <= right; ++x) {
        for (qint64 y = top; y <= bottom; ++y)
            m_cells[clearSpotKey(x, y)].append(index);
    }
}

void ClearSpot::setParent(const QRectF &parent)
{
    // This is the index the rectangle will get if take accepts it. If take refuses it, the list
    // hasn't grown, and -1 turns the link test off.
    m_parent = m_taken.size();
    take(parent);
    if (m_parent >= m_taken.size())
        m_parent = -1;
}

void ClearSpot::takeIdeas(const Node *owner, int layer, const IdeaNode *except, const IdeaNode *parent)
{
    if (!owner)
        return;
    if (parent && FreeSpotGrid::counts(parent, layer))
        setParent(parent->rect(layer, false));
    for (const QPointer<Node> &child : owner->childList()) {
        Node *node = child.data();
        if (!node || node->isDeleted())
            continue;
        if (const IdeaNode *idea = IdeaNode::castFromNode(node)) {
            // The parent is skipped because setParent has dealt with it. A second entry would have
            // an index other than m_parent and would block the parent's own link.
            if (idea != except && idea != parent && FreeSpotGrid::counts(idea, layer))
                take(idea->rect(layer, false));
            continue;
        }
        // A link's title stands in the middle of its last stretch.
        const LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || link->title().isEmpty() || link->titleLocation() == 5 || !link->isVisible(layer)
            || link->linkLayer() != layer)
            continue;
        const UIUtil::Vec2DList line = link->scenePoints();
        if (line.count() < 2)
            continue;
        const UIUtil::Vec2D mid = line.point(line.count() - 2).midpoint(line.point(line.count() - 1));
        const QSizeF box = link->titleSize();
        if (box.width() > 0 && box.height() > 0)
            take(QRectF(mid.x - box.width() / 2, mid.y - box.height() / 2, box.width(), box.height()));
    }
}

template <typename Meets>
bool ClearSpot::anyTakenNear(const QRectF &area, Meets meets) const
{
    // A rectangle that spans several cells may be put to meets more than once, which doesn't alter
    // a yes or no answer.
    for (int index : m_wide) {
        if (meets(index))
            return true;
    }
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
    cellsOf(area, left, top, right, bottom);
    for (qint64 x = left; x <= right; ++x) {
        for (qint64 y = top; y <= bottom; ++y) {
            const auto cell = m_cells.constFind(clearSpotKey(x, y));
            if (cell == m_cells.constEnd())
                continue;
            for (int index : cell.value()) {
                if (meets(index))
                    return true;
            }
        }
    }
    return false;
}

bool ClearSpot::isClear(const QRectF &rect) const
{
    // Only the asked rectangle is grown, so the margin counts once between two ideas. Touching
    // edges don't intersect: with a margin of 20 and a taken right edge at 100, a left edge at 120
    // is clear and one at 119 isn't.
    const QRectF area = rect.adjusted(-m_margin, -m_margin, m_margin, m_margin);
    return !anyTakenNear(area, [&](int index) { return m_taken.at(index).intersects(area); });
}

bool ClearSpot::segmentMeetsTaken(const QPointF &a, const QPointF &b) const
{
    // Normalised because the link may run left or up. The growth also gives a level or upright
    // segment a box with area; QRectF::intersects answers false for one without width or height.
    const QRectF box = QRectF(a, b).normalized().adjusted(-ClearSpotLinkMargin, -ClearSpotLinkMargin,
                                                          ClearSpotLinkMargin, ClearSpotLinkMargin);
    const auto meets = [&](int index) {
        if (index == m_parent)
            return false;
        const QRectF r = m_taken.at(index).adjusted(-ClearSpotLinkMargin, -ClearSpotLinkMargin,
                                                    ClearSpotLinkMargin, ClearSpotLinkMargin);
        // The cheap comparison of boxes comes first and spares most clipping; the clip is still
        // needed, since a slanting segment can miss a rectangle that its box overlaps.
        return r.intersects(box) && segmentMeetsRect(a, b, r);
    };
    return anyTakenNear(box, meets);
}

bool ClearSpot::linkIsClear(const QPointF &to) const
{
    if (m_parent < 0)
        return true;
    const QRectF parent = m_taken.at(m_parent);
    return !segmentMeetsTaken(exitPoint(parent, to), to);
}

QPointF ClearSpot::find(const QPointF &ideal, const QSizeF &size) const
{
    const double w = std::max(1.0, size.width());
    const double h = std::max(1.0, size.height());
    // Half the shorter side, held between 10 and 40: an idea of 120 by 40 is moved in steps of 20,
    // so the search reaches 48 * 20 = 960 from the ideal spot.
    const double step = std::clamp(std::min(w, h) / 2, 10.0, 40.0);
    const auto area = [w, h](const QPointF &c) { return QRectF(c.x() - w / 2, c.y() - h / 2, w, h); };
    bool haveFallback = false;
    QPointF fallback;
    for (const std::pair<int, int> &s : clearSpotSteps()) {
        const QPointF c(ideal.x() + s.first * step, ideal.y() + s.second * step);
        const QRectF r = area(c);
        if (!m_within.isNull() && !m_within.contains(r))
            continue;
        if (!isClear(r))
            continue;
        // The link leaves the parent at its edge; the part inside the new idea is clear.
        if (linkIsClear(c))
            return c;
        // The steps run from near to far, so the first clear spot whose link is crossed is also
        // the nearest of its kind. It serves only if no spot has a clear link as well.
        if (!haveFallback) {
            haveFallback = true;
            fallback = c;
        }
    }
    if (haveFallback)
        return fallback;
    // Within a set area there is no going beyond it, so the ideal spot is returned although it
    // failed the tests; callers can't take the result as clear.
    if (!m_within.isNull())
        return ideal;
    // Beyond everything taken, level with the ideal spot.
    return QPointF(m_all.right() + m_margin + w / 2 + 1, ideal.y());
}

QPointF ClearSpot::freestDirection(const QPointF &centre, const QVector<QPointF> &neighbours,
                                   const QPointF &fallback)
{
    std::vector<double> angles;
    for (const QPointF &p : neighbours) {
        const double dx = p.x() - centre.x();
        const double dy = p.y() - centre.y();
        // A neighbour exactly at the centre has no direction and is left out; if that leaves none,
        // the fallback is used, scaled to length 1, or (1, 0) when it is zero.
        if (dx != 0 || dy != 0)
            angles.push_back(std::atan2(dy, dx));
    }
    if (angles.empty()) {
        const double length = std::hypot(fallback.x(), fallback.y());
        return length > 0 ? fallback / length : QPointF(1, 0);
    }
    std::sort(angles.begin(), angles.end());
    double widest = -1;
    double middle = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        const double from = angles.at(i);
        // The last gap wraps round to the first angle plus a full turn. A single neighbour at
        // angle 0 thus leaves a gap from 0 to 2 pi with its middle at pi, pointing straight away
        // from it.
        const double to = i + 1 < angles.size() ? angles.at(i + 1) : angles.front() + 2 * ClearSpotPi;
        // The first widest gap wins: equal maps give equal directions.
        if (to - from > widest + 1e-9) {
            widest = to - from;
            middle = (from + to) / 2;
        }
    }
    return QPointF(std::cos(middle), std::sin(middle));
}

// Gives positions, not directions; freestDirection subtracts the centre itself. Links from the
// idea to itself and hidden neighbours are left out. Two links to the same neighbour list it
// twice, which only adds a gap of zero width there.
QVector<QPointF> ClearSpot::linkedNeighbourPositions(const IdeaNode *idea, int layer)
{
    QVector<QPointF> out;
    if (!idea)
        return out;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        const LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || !link->isVisible(layer))
            continue;
        const IdeaNode *other = link->fromIdea() == idea ? link->toIdea() : link->fromIdea();
        if (other && other != idea && other->isVisible(layer)) {
            const UIUtil::Vec2D p = other->position(layer);
            out.append(QPointF(p.x, p.y));
        }
    }
    return out;
}

} // namespace Document
} // namespace Orvan
