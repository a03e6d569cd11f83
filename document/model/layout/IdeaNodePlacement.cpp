/*
 * Places one idea of a map at a time, in two ways. An idea that needs a free place goes through
 * clearSpotFor, which searches outward from an ideal point chosen by the caller. A new child goes
 * from placeAmongSiblings to its parent, whose subtree layout picks an arranger in
 * placeNewChildAfter. The arrangers share three steps: placementChildren gives the child a
 * provisional place and settles the outline order, the new places are computed from outline radii,
 * and moveChildrenTo applies them to the whole family. The icon scaling and shape storage here
 * maintain the sizes and radii these steps read.
 */
#include "document/ideas/IdeaNode.h"

#include "core/Enums.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/model/layout/ClearSpot.h"
#include "document/model/layout/LayoutSteps.h"
#include "framework/app/AppEnv.h"

#include <QPointF>
#include <QVector>

#include <cmath>
#include <utility>

namespace Orvan {
namespace Document {

namespace {
// The arc of a non-central star idea: the 144 degrees facing away from its parent.
const double PlacementArcStart = 1.8849555920999999;
// In degrees the arc runs from 108 to 252, so its middle, 180, points straight away from the
// parent when measured from the direction to it.
const double PlacementArcEnd = 4.398229714899999;
// A central idea gets the full turn less 0.01 radians at either end, which keeps the two ends of
// the arc from falling on the same angle.
const double PlacementFullArcStart = 0.01;
const double PlacementFullArcEnd = 6.273185307;

// An idea without an up link counts as angle 0, so its row or list is simply not turned.
double upLinkAngle(const IdeaNode *idea, int layer)
{
    const LinkNode *up = idea->upLink(layer);
    return up ? up->layoutAngle() : 0;
}

// The vector comes in by value because rotate works in place; the caller's own vector stays as it
// was.
UIUtil::Vec2D turnedBy(UIUtil::Vec2D v, double angle)
{
    v.rotate(angle);
    return v;
}

// Null for an idea without a parent node. The free-spot moves take that as a sign to leave the
// idea where it is.
CanvasNode *siblingCanvas(const IdeaNode *idea)
{
    Node *parent = idea->parentNode();
    return parent ? toCanvasNode(parent->childByTitle(QStringLiteral("canvas"),
                                                      Node::CanvasNodeType, true))
                  : nullptr;
}

// Where the free-spot search looks first: twice its distance from the start, in the
// direction given.
const double PlacementFirstTry = 200;

// The spot nearest 'ideal' where the idea stands clear of every shown idea and link title of
// its layer, and, with a parent, where the link from the parent crosses none of them. Unlike
// a search that tries squares of one size at random, it looks at the idea's own outline and
// gives the same spot for the same map.
UIUtil::Vec2D clearSpotFor(const IdeaNode *idea, int layer, const UIUtil::Vec2D &ideal,
                           const IdeaNode *parent)
{
    ClearSpot spot;
    spot.takeIdeas(idea->parentNode(), layer, idea, parent);
    const QPointF at = spot.find(QPointF(ideal.x, ideal.y), idea->ideaSize(layer, true));
    return UIUtil::Vec2D(at.x(), at.y());
}
} // namespace

// The search starts 200 to the right of the other idea: with the other at (50, 30) the ideal point
// is (250, 30). The other idea is also handed on as the parent, so the link between the two counts
// in the search.
void IdeaNode::placeNextTo(const IdeaNode *other, int layer)
{
    DocumentObj *doc = document();
    if (!other || !doc || !other->document() || !doc->canvasNode())
        return;
    setPosition(layer,
                clearSpotFor(this, layer, other->position(layer) + UIUtil::Vec2D(PlacementFirstTry, 0), other),
                true, false);
}

// An idea without a parent node, or an id that is not found under it, leaves the position
// unchanged.
void IdeaNode::placeNextToSibling(const QUuid &id, int layer)
{
    Node *parent = parentNode();
    if (const IdeaNode *sibling = parent ? IdeaNode::findIdeaById(parent, id) : nullptr)
        placeNextTo(sibling, layer);
}

// The null parent means that no link is considered, only the outline of the idea itself.
void IdeaNode::moveToFreeSpot(int layer, double x, double y)
{
    if (siblingCanvas(this))
        setPosition(layer, clearSpotFor(this, layer, UIUtil::Vec2D(x + PlacementFirstTry, y), nullptr), true,
                    false);
}

// Without a node the idea's own position is the starting point, so the search begins 200 to the
// right of where it stands now.
void IdeaNode::moveToFreeSpotNear(int layer, IdeaNode *node)
{
    if (!node) {
        const UIUtil::Vec2D at = position(layer);
        moveToFreeSpot(layer, at.x, at.y);
        return;
    }
    // Away from the node's own parent; the new idea is linked to the node.
    if (siblingCanvas(this))
        setPosition(layer,
                    clearSpotFor(this, layer,
                                 node->position(layer) - node->directionToParent(layer, true) * PlacementFirstTry,
                                 node),
                    true, false);
}

void IdeaNode::restrictIconSize()
{
    // Without a program environment the options keep their defaults.
    const OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance();
    // Only an existing environment with the option off ends here; with no environment the scaling
    // goes on with a limit of 100.
    if (environment && !environment->restrictIdeaIconSize())
        return;
    const int largest = environment ? environment->maxIdeaIconSize() : 100;
    const QSizeF size = ideaSize(0, false);
    // Written as a negated comparison so that a NaN height is turned away too; the height is a
    // divisor just below.
    if (!(size.height() > 0))
        return;
    const double shorter = size.width() / size.height() > 1 ? size.height() : size.width();
    // A width of 0 passes the height test, gives a ratio of 0 and so a shorter side of 0, which
    // must not reach the division below.
    if (!(shorter > 0))
        return;
    scaleWMatrix(largest / shorter);
    // The layouts read the cached size: it follows the new matrix.
    ideaSize(0, true);
    outlineRadius(true);
}

// Both values are stored before the canvas is told, so whatever it reads back in response is
// already the new geometry. Without a canvas the values are still kept.
void IdeaNode::storeShapeGeometry(const QSizeF &size, double radius)
{
    m_ideaSize = size;
    m_outlineRadius = radius;
    if (CanvasNode *canvas = siblingCanvas(this))
        canvas->noteIdeaGeometryChanged(this);
}

UIUtil::Vec2D IdeaNode::directionToParent(int layer, bool axisFromAngle) const
{
    return IdeaTree::directionToParent(this, layer, axisFromAngle);
}

// A central idea has no parent to arrange it, and an idea whose up link is missing or has no
// source idea stays put as well.
void IdeaNode::placeAmongSiblings(int layer)
{
    if (isCentral(layer))
        return;
    const LinkNode *up = upLink(layer);
    if (IdeaNode *parent = up ? up->fromIdea() : nullptr)
        parent->placeNewChild(this, layer);
}

void IdeaNode::placeNewChild(IdeaNode *child, int layer)
{
    // The children keep outline order, so the last other child is the one with the
    // greatest heading number.
    IdeaNode *last = nullptr;
    for (IdeaNode *sibling : LayoutSteps::children(this, layer, false)) {
        if (sibling != child)
            last = sibling;
    }
    // If the child is the only one, last is still null here, and the child is placed alone instead
    // of through an arranger.
    placeNewChildAfter(child, last, layer);
}

void IdeaNode::placeNewChildAfter(IdeaNode *child, IdeaNode *lastSibling, int layer)
{
    if (!child)
        return;
    const int layout = subtreeLayout(layer);
    // This comes before the check for a sibling, so the first child of a simple list has its link
    // recorded too.
    if (Global::Enums::isSimpleListLayout(layout))
        IdeaTree::setLastItemLink(this, layer, child->upLink(layer));
    if (!lastSibling) {
        UIUtil::Vec2D d = directionToParent(layer, true);
        if ((layout == 8 || layout == 9) && isCentral(layer))
            std::swap(d.x, d.y);
        // The child goes opposite the parent at the sum of both radii, so the outlines just touch.
        // With this idea at (0, 0), d at (-1, 0) and radii 40 and 20, the child lands at (60, 0).
        child->setPosition(layer, position(layer) - d * (outlineRadius(false) + child->outlineRadius(false)),
                           true, false);
        return;
    }
    switch (layout) {
    case 1: arrangeChildrenInRow(child, lastSibling, layer, false, false); return;
    case 2: arrangeChildrenInRow(child, lastSibling, layer, false, true); return;
    case 3: arrangeChildrenInRow(child, lastSibling, layer, true, false); return;
    case 4: arrangeChildrenInRow(child, lastSibling, layer, true, true); return;
    case 5: arrangeListChildren(child, lastSibling, layer, false, false); return;
    case 6: arrangeListChildren(child, lastSibling, layer, false, true); return;
    case 7: arrangeListChildren(child, lastSibling, layer, true, false); return;
    case 8:
    case 9: {
        // Below a parent of the same two-sided layout the children form a plain row on
        // the side this idea stands.
        const IdeaNode *grand = upIdea(layer);
        if (grand && grand->subtreeLayout(layer) == layout) {
            // The tests below take the part of g that lies across the row, in axes turned by the
            // link angle, and its sign picks the side. With angle 0 and g at (-150, 20), layout 8
            // gets -150, so the row is reversed and goes further left, away from the grandparent.
            const double a = upLinkAngle(this, layer);
            const UIUtil::Vec2D g = position(layer) - grand->position(layer);
            if (layout == 8)
                arrangeChildrenInRow(child, lastSibling, layer, true,
                                     std::cos(a) * g.x + std::sin(a) * g.y < 0);
            else
                arrangeChildrenInRow(child, lastSibling, layer, false,
                                     std::cos(a) * g.y - std::sin(a) * g.x < 0);
        } else {
            arrangeTwoSidedChildren(child, lastSibling, layer, layout == 8);
        }
        return;
    }
    default: arrangeChildrenOnArc(child, lastSibling, layer); return;
    }
}

namespace {
// Puts the new child just after its last sibling, re-sequences, and gives back the
// children in outline order; empty when either is not among them.
QVector<IdeaNode *> placementChildren(IdeaNode *parent, IdeaNode *child, IdeaNode *lastSibling,
                                      int layer, const UIUtil::Vec2D &d)
{
    // The provisional place must be set before the sequence is updated, and the children read only
    // after that, since the order follows from where the ideas stand. On an empty result the
    // arrangers move nothing, and the child keeps this provisional place.
    child->setPosition(layer, parent->position(layer) + d, false, true);
    // Only the parent's family changes order: the rest of the map is left alone.
    NeighbourOrder::updateNeighbourSequenceAround({parent, child}, layer);
    const QVector<IdeaNode *> kids = LayoutSteps::children(parent, layer, false);
    if (!kids.contains(child) || !kids.contains(lastSibling))
        return QVector<IdeaNode *>();
    return kids;
}

// The places must match the children one for one, in the same order.
void moveChildrenTo(const QVector<IdeaNode *> &kids, const QVector<UIUtil::Vec2D> &places,
                    int layer)
{
    for (int i = 0; i < kids.size(); ++i)
        kids.at(i)->setPosition(layer, places.at(i), true, false);
}
} // namespace

void IdeaNode::arrangeListChildren(IdeaNode *child, IdeaNode *lastSibling, int layer,
                                   bool alternating, bool right)
{
    if (!child || !lastSibling)
        return;
    const UIUtil::Vec2D p = position(layer);
    // A tenth further out than the last sibling on the same line, so the list keeps its direction.
    const UIUtil::Vec2D d = (lastSibling->position(layer) - p) * 1.1;
    const QVector<IdeaNode *> kids = placementChildren(this, child, lastSibling, layer, d);
    UIUtil::Vec2D u = d;
    u.normalize();
    const UIUtil::Vec2D w(u.y, -u.x);
    double t = outlineRadius(false);
    QVector<UIUtil::Vec2D> places;
    for (int i = 0; i < kids.size(); ++i) {
        IdeaNode *c = kids.at(i);
        const double r = c->outlineRadius(false);
        // The children are strung outline to outline from the edge of this idea. With its radius
        // 40 and children of 10 and 20, the centres lie at 50 and 80.
        const double along = t + r;
        t = along + r;
        // The last child sits on the line itself; the others stand beside it by their own radius.
        const double offset = c->isLastChild(layer) ? 0 : r;
        double factor = right ? -1 : 1;
        // Alternating lists ignore the side asked for and switch sides with each child, starting
        // on the positive one.
        if (alternating)
            factor = i % 2 == 0 ? 1 : -1;
        places.append(p + u * along + w * (factor * offset));
    }
    moveChildrenTo(kids, places, layer);
}

void IdeaNode::arrangeTwoSidedChildren(IdeaNode *child, IdeaNode *lastSibling, int layer,
                                       bool sideways)
{
    if (!child || !lastSibling)
        return;
    const UIUtil::Vec2D p = position(layer);
    const double a = upLinkAngle(lastSibling, layer);
    UIUtil::Vec2D d = lastSibling->position(layer) - p;
    // A tiny turn or a step of one unit is enough to set the child apart from the last sibling;
    // the real place is computed later.
    if (sideways)
        d.rotate(0.001);
    else
        d += UIUtil::Vec2D(std::cos(a), std::sin(a));
    const QVector<IdeaNode *> kids = placementChildren(this, child, lastSibling, layer, d);
    const int n = kids.size();
    const double rp = outlineRadius(false);
    QVector<double> alongs;
    QVector<double> laterals;
    QVector<bool> secondSide;
    double t = 0;
    bool second = false;
    for (int i = 0; i < n; ++i) {
        const double r = kids.at(i)->outlineRadius(false);
        const double along = t + r;
        t = along + r;
        alongs.append(along);
        laterals.append(second ? -(r + rp) : r + rp);
        secondSide.append(second);
        // The first half goes to one side, the rest to the other.
        if (!second && i + 1 >= n / 2) {
            // The second side starts again from 0, level with the first. The halving rounds down:
            // of 5 children, 2 go to the first side and 3 to the second.
            second = true;
            t = 0;
        }
    }
    // Half the last centre on the second side is taken off both sides. Three children of radius 10
    // there have centres 10, 30 and 50, which become -15, 5 and 25.
    const double shift = n > 0 ? alongs.last() / 2 : 0;
    QVector<UIUtil::Vec2D> places;
    for (int i = 0; i < n; ++i) {
        const double along = alongs.at(i) - shift;
        // Sideways, the second side runs backwards, so the outline order goes round the parent;
        // otherwise both sides run the same way.
        UIUtil::Vec2D v = sideways ? UIUtil::Vec2D(laterals.at(i), secondSide.at(i) ? -along : along)
                                   : UIUtil::Vec2D(along, -laterals.at(i));
        places.append(p + turnedBy(v, a));
    }
    moveChildrenTo(kids, places, layer);
}

void IdeaNode::arrangeChildrenOnArc(IdeaNode *child, IdeaNode *lastSibling, int layer)
{
    if (!child || !lastSibling)
        return;
    const UIUtil::Vec2D p = position(layer);
    const QVector<IdeaNode *> kids = placementChildren(
        this, child, lastSibling, layer, turnedBy(lastSibling->position(layer) - p, 0.001));
    const int n = kids.size();
    if (n == 0)
        return;
    const UIUtil::Vec2D reference = directionToParent(layer, true);
    const bool central = isCentral(layer);
    const double start = central ? PlacementFullArcStart : PlacementArcStart;
    const double span = (central ? PlacementFullArcEnd : PlacementArcEnd) - start;
    double total = 0;
    for (IdeaNode *c : kids)
        total += 2 * c->outlineRadius(false);
    // The arc must be long enough for the sum of the diameters, yet no closer than where the new
    // child touches this idea. Four children of radius 50 need 400 / 2.513, about 159, on the 144
    // degree arc, which outweighs 110 for an idea of radius 60.
    const double radius = std::max(outlineRadius(false) + child->outlineRadius(false), total / span);
    QVector<UIUtil::Vec2D> places;
    double angle = start;
    // The first child stands at the start of the arc, and each later one moves on by its
    // predecessor's share of the diameters. With radii 30 and 10 the second child lies 60 / 80 of
    // the way along, at 108 + 108 = 216 degrees.
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            // Children without a measured outline share the arc equally.
            angle += total > 0 ? span * 2 * kids.at(i - 1)->outlineRadius(false) / total
                               : span / n;
        }
        places.append(p + turnedBy(reference * radius, angle));
    }
    moveChildrenTo(kids, places, layer);
}

void IdeaNode::arrangeChildrenInRow(IdeaNode *child, IdeaNode *lastSibling, int layer,
                                    bool horizontal, bool reversed)
{
    if (!child || !lastSibling)
        return;
    const UIUtil::Vec2D p = position(layer);
    const double a = upLinkAngle(lastSibling, layer);
    // In the unturned frame a horizontal row has its children spaced along y and set off from this
    // idea along x; the other kind is the reverse.
    const UIUtil::Vec2D u = horizontal ? UIUtil::Vec2D(0, 1) : UIUtil::Vec2D(1, 0);
    const QVector<IdeaNode *> kids = placementChildren(
        this, child, lastSibling, layer, lastSibling->position(layer) - p + turnedBy(u, a));
    const double rp = outlineRadius(false);
    QVector<double> alongs;
    double t = 0;
    for (IdeaNode *c : kids) {
        const double r = c->outlineRadius(false);
        alongs.append(t + r);
        t = alongs.last() + r;
    }
    // Radii 10, 20 and 10 give centres 10, 40 and 70; less the shift of 35 they become -25, 5 and
    // 35.
    const double shift = alongs.isEmpty() ? 0 : alongs.last() / 2;
    QVector<UIUtil::Vec2D> places;
    for (int i = 0; i < kids.size(); ++i) {
        const double along = alongs.at(i) - shift;
        // The offset uses each child's own radius, so the near edges of the children line up with
        // the edge of this idea, whatever their sizes.
        double lateral = kids.at(i)->outlineRadius(false) + rp;
        if (reversed)
            lateral = -lateral;
        const UIUtil::Vec2D v = horizontal ? UIUtil::Vec2D(lateral, along) : UIUtil::Vec2D(along, lateral);
        places.append(p + turnedBy(v, a));
    }
    moveChildrenTo(kids, places, layer);
}

} // namespace Document
} // namespace Orvan
