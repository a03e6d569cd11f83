#include "document/model/LinkNode.h"

#include "core/Enums.h"
#include "core/Vec2DGeometry.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNodeOps.h"
#include "framework/undo/OperationHandle.h"


#include <QSet>

#include <cmath>

namespace Orvan {
namespace Document {

// The link frame: the from-idea F is (0, 0), the to-idea T is (0, 1), lengths are in units
// of |T - F| and the frame turns with the direction from F to T.

namespace {
const double Pi = 3.1415926535;

bool isTreeFamily(int layout)
{
    return (layout >= 1 && layout <= 4) || layout == 8 || layout == 9;
}

// Whether the idea, inside a sideways tree below its root, lies on the side the root folds
// its later families over to: the arrangement turns those families half a turn as one piece,
// so that they run upwards on the left. A branch of the root is on that side when it stands
// left of the root.
bool onFoldedSide(const IdeaNode *idea, int layer)
{
    const IdeaNode *branch = idea;
    const IdeaNode *root = IdeaTree::upIdea(idea, layer);
    if (!root || root->subtreeLayout(layer) != 8)
        return false;
    // A file may hold up links running in a circle: the climb stops where it has been.
    QSet<const IdeaNode *> seen{idea};
    while (!root->isCentral(layer) && !seen.contains(root)) {
        seen.insert(root);
        const IdeaNode *up = IdeaTree::upIdea(root, layer);
        if (!up || up->subtreeLayout(layer) != 8)
            break;
        branch = root;
        root = up;
    }
    return branch->position(layer).x < root->position(layer).x;
}

UIUtil::Vec2DList withInserted(const UIUtil::Vec2DList &points, int index, const UIUtil::Vec2D &q)
{
    UIUtil::Vec2DList result;
    for (int i = 0; i < points.count(); ++i) {
        if (i == index)
            result.append(q);
        result.append(points.point(i));
    }
    if (index >= points.count())
        result.append(q);
    return result;
}

UIUtil::Vec2DList endPointsOnly()
{
    UIUtil::Vec2DList points;
    points.append(UIUtil::Vec2D(0, 0));
    points.append(UIUtil::Vec2D(0, 1));
    return points;
}
} // namespace

UIUtil::Vec2D LinkNode::toLinkLocal(const UIUtil::Vec2D &mapPoint) const
{
    if (!hasTwoIdeas())
        return mapPoint;
    const int layer = linkLayer();
    const UIUtil::Vec2D f = fromIdea()->position(layer);
    const UIUtil::Vec2D t = toIdea()->position(layer);
    const double length = (f - t).length();
    // Both ideas on one spot give no frame; the point stays as it is.
    if (length == 0)
        return mapPoint;
    UIUtil::Vec2D v = mapPoint - f;
    const double h = (f - t).angleTo(UIUtil::Vec2D(0, 1));
    v.rotate(h + Pi);
    return v * (1.0 / length);
}

UIUtil::Vec2DList LinkNode::scenePoints() const
{
    UIUtil::Vec2DList result;
    if (!hasTwoIdeas())
        return result;
    const int layer = linkLayer();
    const UIUtil::Vec2D f = fromIdea()->position(layer);
    const UIUtil::Vec2D t = toIdea()->position(layer);
    const double length = (f - t).length();
    const double h = (f - t).angleTo(UIUtil::Vec2D(0, 1));
    for (int i = 0; i < m_points.count(); ++i) {
        UIUtil::Vec2D s = m_points.point(i) * length;
        s.rotate(-(h + Pi));
        result.append(f + s);
    }
    return result;
}

void LinkNode::insertLocalPoint(const UIUtil::Vec2D &q)
{
    // An empty list has no segment to split: start from the straight line.
    const UIUtil::Vec2DList current = m_points.count() < 2 ? endPointsOnly() : m_points;
    double best = -1;
    int index = 1;
    for (int j = 1; j < current.count(); ++j) {
        const UIUtil::Vec2D a = current.point(j - 1);
        const UIUtil::Vec2D b = current.point(j);
        const double segment = (b - a).length();
        if (segment == 0)
            continue;
        const double r = ((q - a).length() + (q - b).length()) / segment;
        if (best < 0 || r < best) {
            best = r;
            index = j;
        }
    }
    const UIUtil::Vec2DList updated = withInserted(current, index, q);
    if (updated != m_points)
        pushOp(new LinkNodePointsOp(this, updated), true);
}

bool LinkNode::hasFrame() const
{
    if (!hasTwoIdeas())
        return false;
    const int layer = linkLayer();
    return (fromIdea()->position(layer) - toIdea()->position(layer)).length() > 0;
}

void LinkNode::insertControlPoint(const UIUtil::Vec2D &mapPoint)
{
    // Without a frame a map point has no place among the stored points.
    if (!hasFrame())
        return;
    // Leaving the default shape and the new point are one step to undo.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("add link point"));
    setDefaultShape(false);
    insertLocalPoint(toLinkLocal(mapPoint));
}

void LinkNode::addMidpointControlPoint()
{
    const UIUtil::Vec2DList current = m_points.count() < 2 ? endPointsOnly() : m_points;
    UIUtil::Vec2D m = current.point(0).midpoint(current.point(current.count() - 1));
    double longest = -1;
    for (int j = 1; j < current.count(); ++j) {
        const double segment = (current.point(j) - current.point(j - 1)).length();
        if (segment > longest) {
            longest = segment;
            m = current.point(j - 1).midpoint(current.point(j));
        }
    }
    setDefaultShape(false);
    insertLocalPoint(m);
}

void LinkNode::removeInteriorPoint(int index)
{
    // Only points between the two ends may go; the ends anchor the line to its ideas.
    if (index < 1 || index > m_points.count() - 2)
        return;
    if (m_useDefaultShape)
        pushOp(new LinkNodeDefaultShapeOp(this, false), true);
    UIUtil::Vec2DList updated = m_points;
    updated.removeAt(index);
    if (updated != m_points)
        pushOp(new LinkNodePointsOp(this, updated), true);
}

void LinkNode::removeNearestControlPoint(const UIUtil::Vec2D &mapPoint)
{
    if (!hasFrame())
        return;
    const UIUtil::Vec2D q = toLinkLocal(mapPoint);
    int chosen = -1;
    double nearest = 0;
    for (int i = 1; i < m_points.count() - 1; ++i) {
        const double d = (m_points.point(i) - q).length();
        if (chosen < 0 || d < nearest) {
            nearest = d;
            chosen = i;
        }
    }
    removeInteriorPoint(chosen);
}

void LinkNode::removeShortestCornerPoint()
{
    int chosen = -1;
    double shortest = 0;
    for (int i = 1; i < m_points.count() - 1; ++i) {
        const UIUtil::Vec2D p = m_points.point(i);
        const double d = (p - m_points.point(i - 1)).length() + (p - m_points.point(i + 1)).length();
        if (chosen < 0 || d < shortest) {
            shortest = d;
            chosen = i;
        }
    }
    removeInteriorPoint(chosen);
}

UIUtil::Vec2DList LinkNode::listLayoutPath(const UIUtil::Vec2D &from, const UIUtil::Vec2D &to,
                                           const UIUtil::Vec2D &lastChild)
{
    UIUtil::Vec2DList path;
    const auto same = [](const UIUtil::Vec2D &a, const UIUtil::Vec2D &b) {
        return a.x == b.x && a.y == b.y;
    };
    if (same(from, to) || same(from, lastChild) || same(to, lastChild)) {
        path.append(UIUtil::Vec2D(0, 0));
        path.append(UIUtil::Vec2D(0, 0.5));
        path.append(UIUtil::Vec2D(0, 1));
        return path;
    }
    const double length = (to - from).length();
    UIUtil::Vec2D b = (to - from) * (1.0 / length);
    UIUtil::Vec2D k = (lastChild - from) * (1.0 / length);
    const double a = b.angleTo(UIUtil::Vec2D(0, 1));
    b.rotate(a);
    k.rotate(a);
    UIUtil::Vec2D nearest;
    if (!UIUtil::closestPointOnSegment(b, UIUtil::Vec2D(0, 0), k, nearest))
        return path;
    path.append(UIUtil::Vec2D(0, 0));
    path.append(nearest);
    path.append(UIUtil::Vec2D(0, 1));
    return path;
}

void LinkNode::updateListLayoutPoints()
{
    IdeaNode *from = fromIdea();
    IdeaNode *to = toIdea();
    if (!from || !to)
        return;
    const int layer = linkLayer();
    if (IdeaTree::lastDownLink(from, layer) == this) {
        clearLayoutPoints();
        return;
    }
    if (IdeaNode *last = lastChildOfFromIdea())
        setLayoutPoints(listLayoutPath(from->position(layer), to->position(layer),
                                       last->position(layer)));
}

void LinkNode::clearLayoutPoints()
{
    m_layoutPoints = UIUtil::Vec2DList();
    emit pointsChanged(id(), linkLayer());
    // Views that follow all links through the parent hear it too; no content changed.
    if (isLive())
        announceNodeChanged(0);
}

void LinkNode::setLayoutPoints(const UIUtil::Vec2DList &points)
{
    if (points == m_layoutPoints)
        return;
    m_layoutPoints = points;
    emit pointsChanged(id(), linkLayer());
    if (isLive())
        announceNodeChanged(0);
}

void LinkNode::updateLayoutPoints()
{
    refreshLayoutPoints();
}

// Worked out from the tree as it stands, never kept: the saved document does not hold it, so
// a kept value would order children one way in the open map and another once read back or
// redone. Only a tree hanging below a list is turned towards its parent; every other tree
// keeps the unturned axis, but for the families a sideways tree folds over, which it turns
// half a turn (a sideways tree is never turned as a whole, below a list neither).
double LinkNode::layoutAngle() const
{
    const int layout = subtreeLayout();
    if (!isTreeFamily(layout))
        return 0;
    IdeaNode *from = fromIdea();
    const int layer = linkLayer();
    if (layout == 8)
        return !from->isCentral(layer) && onFoldedSide(from, layer) ? Pi : 0;
    if (from->isCentral(layer) || !IdeaTree::hangsBelowList(from, layer))
        return 0;
    IdeaNode *grand = IdeaTree::upIdea(from, layer);
    if (grand && grand->subtreeLayout(layer) == layout)
        return IdeaTree::upLink(from, layer)->layoutAngle();
    UIUtil::Vec2D v = IdeaTree::directionToParent(from, layer, true);
    if (grand) {
        const int grandLayout = grand->subtreeLayout(layer);
        const bool list = Global::Enums::isSimpleListLayout(grandLayout);
        if (grandLayout == 0 || (list && IdeaTree::isLastChild(from, layer))) {
            v = grand->position(layer) - from->position(layer);
        } else if (list) {
            v = grand->position(layer) - from->position(layer);
            LinkNode *last = IdeaTree::lastDownLink(grand, layer);
            if (last && last->toIdea()) {
                const UIUtil::Vec2D w = grand->position(layer) - last->toIdea()->position(layer);
                UIUtil::Vec2D across = UIUtil::Vec2D(w.y, -w.x) * (w.y * v.x - w.x * v.y);
                across.normalize();
                v = across;
            }
        }
    }
    return -std::atan2(-v.x, -v.y);
}

void LinkNode::moveGeometry(const IdeaNode *idea, const UIUtil::Vec2D &delta, double &angle,
                            UIUtil::Vec2D &pivot, UIUtil::Vec2D &offset) const
{
    const int layer = linkLayer();
    if (noOfNeighbours(layer) < 2 || !fromIdea() || !toIdea())
        return;
    const UIUtil::Vec2D f = fromIdea()->position(layer);
    const UIUtil::Vec2D t = toIdea()->position(layer);
    const int layout = m_subtreeLayoutCache;
    if (isTreeFamily(layout)) {
        offset = delta;
        const double turn = layoutAngle();
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        const bool acrossX = layout == 3 || layout == 4 || layout == 8;
        const auto project = [&](const UIUtil::Vec2D &p) {
            return acrossX ? c * p.x + s * p.y : c * p.y - s * p.x;
        };
        const double h = project(t);
        const double l = project(t + delta);
        const double g = project(f);
        if ((h > g && g > l) || (h < g && g < l))
            angle = Pi;
        return;
    }
    if (Global::Enums::isSimpleListLayout(layout)) {
        LinkNode *last = IdeaTree::lastDownLink(fromIdea(), layer);
        if (!last || !last->toIdea())
            return;
        const UIUtil::Vec2D m = t - f;
        const UIUtil::Vec2D n = m + delta;
        const UIUtil::Vec2D w = last->toIdea()->position(layer) - f;
        if ((n.x * w.y - n.y * w.x) * (w.y * m.x - w.x * m.y) < 0)
            angle = Pi;
        return;
    }
    pivot = otherEndPosition(idea);
    UIUtil::Vec2D a = idea->position(layer) - pivot;
    const UIUtil::Vec2D b = idea->position(layer) + delta - pivot;
    angle = a.angleTo(b);
    a.rotate(angle);
    offset = b - a;
}

} // namespace Document
} // namespace Orvan
