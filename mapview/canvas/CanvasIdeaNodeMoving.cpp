/*
 * Moves idea items on the canvas during a drag and carries the ideas that hang on them along.
 * localMoveTo places the dragged item, then either translates its subtree, reflecting it when the
 * idea has crossed its parent, or turns it about the parent; the last idea of a simple list also
 * swings its earlier siblings. The positions stored in the document serve as the shape to compare
 * with, so each step works from stored and shown positions together. setLocalMoving(false) finally
 * stores the shown position.
 */
#include "mapview/canvas/CanvasIdeaNode.h"

#include "core/Enums.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasStateRoot.h"

#include <QPointer>
#include <QVector>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

namespace {

QPointF toPoint(const UIUtil::Vec2D &v)
{
    return QPointF(v.x, v.y);
}

double angleOf(const QPointF &v)
{
    return std::atan2(v.y(), v.x());
}

QPointF polar(double radius, double angle)
{
    return QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

double lengthOf(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

} // namespace

void CanvasIdeaNode::standAt(const QPointF &point, bool turned)
{
    setPos(point);
    Canvas *scene = canvas();
    if (scene && turned)
        scene->noteItemTurned(this);
    else if (scene)
        scene->noteItemGeometryChange(this);
}

QPointF CanvasIdeaNode::itemCanvasPosition() const
{
    return root() ? root()->mapPoint(pos()) : pos();
}

// Switching off is what writes the drag's result to the document; a call that changes nothing
// returns early and stores nothing. A central idea on a snapping grid is stored where it was
// dropped and then at the snapped point.
void CanvasIdeaNode::setLocalMoving(bool on)
{
    if (on == m_localMoving)
        return;
    m_localMoving = on;
    if (on || !m_idea)
        return;
    const int layer = currentLayer();
    const QPointF flat = itemCanvasPosition();
    m_idea->setPosition(layer, UIUtil::Vec2D(flat.x(), flat.y()), false, false);
    if (m_isCentral && root() && root()->snapToGrid()) {
        const UIUtil::Vec2D snapped = root()->snapPoint(UIUtil::Vec2D(flat.x(), flat.y()));
        if (m_idea)
            m_idea->setPosition(layer, snapped, true, false);
    }
}

void CanvasIdeaNode::localMoveBy(const UIUtil::Vec2D &move, bool follow)
{
    localMoveTo(itemCanvasPosition() + toPoint(move), follow);
}

// The step is measured before placeAt, since afterwards the item already stands at the new
// position and the step would be zero. Followers are moved with follow off, or each would carry
// its own subtree along a second time.
void CanvasIdeaNode::localMoveTo(const QPointF &position, bool follow)
{
    if (!m_idea || !canvas())
        return;
    const QPointF move = position - itemCanvasPosition();
    m_localMoving = true;
    placeAt(position, false);
    canvas()->noteLocalMoved(this);
    emitLocalMovedTo();
    if (!follow || !m_idea)
        return;

    const int layer = currentLayer();
    IdeaNode *parent = m_idea->upIdea(layer);
    const int parentLayout = parent ? parent->subtreeLayout(layer) : -1;
    const bool lastOfList = parent && Global::Enums::isSimpleListLayout(parentLayout)
                            && m_idea->isLastChild(layer);
    const bool hasChildren = m_idea->lastDownLink(layer) != nullptr;
    // Central ideas, and children in a layout other than 0, take their subtree along by
    // translation. Under a parent with layout 0, or as the last idea of a simple list, the subtree
    // turns about the parent instead.
    if (m_idea->isCentral(layer) || (parent && parentLayout != 0 && !lastOfList)) {
        if (hasChildren)
            translateSubtree(move);
    } else if (parent && hasChildren) {
        turnSubtreeAboutParent();
    }
    if (lastOfList)
        swingList();
}

// The subtree follows its idea; dragged across its parent along the layout's direction it is
// reflected to the other side.
void CanvasIdeaNode::translateSubtree(const QPointF &move)
{
    const int layer = currentLayer();
    Canvas *scene = canvas();
    const UIUtil::Vec2D direction = m_idea->directionToParent(layer, true);
    const QPointF d = toPoint(direction);
    const QPointF here = itemCanvasPosition();
    IdeaNode *parent = m_idea->upIdea(layer);
    const bool sameLayout = parent && parent->subtreeLayout(layer) == m_idea->subtreeLayout(layer);

    bool mirror = false;
    if (parent && !m_isCentral) {
        if (const CanvasIdeaNode *parentItem = scene->canvasIdeaNodeFor(parent))
            mirror = QPointF::dotProduct(d, here - parentItem->itemCanvasPosition()) > 0;
    }
    const LinkNode *first = m_idea->firstDownLink(layer);
    IdeaNode *child = first ? first->toIdea() : nullptr;
    const CanvasIdeaNode *childItem = child ? scene->canvasIdeaNodeFor(child) : nullptr;
    if (childItem && !m_isCentral) {
        const QPointF stored = toPoint(m_idea->position(layer) - child->position(layer));
        const QPointF shown = here - childItem->itemCanvasPosition();
        const double q = sameLayout
                             ? QPointF::dotProduct(d, stored) * QPointF::dotProduct(d, shown)
                             : QPointF::dotProduct(stored, shown);
        // A negative product means the first child is shown on the other side from where it is
        // stored: the subtree is reflected already. Flipping mirror keeps it so while the idea
        // stays across its parent, and reflects it back once the idea returns.
        if (q < 0)
            mirror = !mirror;
    }

    const QVector<QPointer<CanvasIdeaNode>> followers = scene->dragFollowers(this);
    for (const QPointer<CanvasIdeaNode> &item : followers) {
        if (!item)
            continue;
        // The follower's offset from the idea before this move. With d = (1, 0), an idea going
        // from (0, 0) to (10, 0) and a follower at (50, 20), w becomes (50, 0) and the mirrored
        // step (-90, 0): the follower lands at (-40, 20), as far left of the idea as it was right.
        QPointF w = move + (item->itemCanvasPosition() - here);
        if (sameLayout)
            w = d * QPointF::dotProduct(w, d);
        const QPointF step = mirror ? move - 2 * w : move;
        item->localMoveBy(UIUtil::Vec2D(step.x(), step.y()), false);
    }
}

// The subtree keeps its stored shape and turns by the angle the idea turned about its parent.
void CanvasIdeaNode::turnSubtreeAboutParent()
{
    const int layer = currentLayer();
    Canvas *scene = canvas();
    const CanvasIdeaNode *parentItem = scene->canvasIdeaNodeFor(m_idea->upIdea(layer));
    if (!parentItem)
        return;
    const QPointF p = parentItem->itemCanvasPosition();
    const QPointF here = itemCanvasPosition();
    const QPointF stored = toPoint(m_idea->position(layer));
    // With the parent at (0, 0), an idea stored at (100, 0) and shown at (0, 100) has turned by 90
    // degrees. A follower stored at (150, 0) has the offset (50, 0), which turns into (0, 50), so
    // it goes to (0, 150).
    const double turn = angleOf(here - p) - angleOf(stored - p);
    const QVector<QPointer<CanvasIdeaNode>> followers = scene->dragFollowers(this);
    for (const QPointer<CanvasIdeaNode> &item : followers) {
        if (!item || !item->idea())
            continue;
        const QPointF e = toPoint(item->idea()->position(layer)) - stored;
        const QPointF offset = polar(lengthOf(e), angleOf(e) + turn);
        const QPointF step = offset - (item->itemCanvasPosition() - here);
        item->localMoveBy(UIUtil::Vec2D(step.x(), step.y()), false);
    }
}

// The last idea of a simple list swings the whole list about the parent, staying beyond every
// earlier child.
void CanvasIdeaNode::swingList()
{
    const int layer = currentLayer();
    Canvas *scene = canvas();
    IdeaNode *parent = m_idea->upIdea(layer);
    const CanvasIdeaNode *parentItem = scene->canvasIdeaNodeFor(parent);
    if (!parentItem)
        return;
    const QPointF p = parentItem->itemCanvasPosition();
    const QPointF u = itemCanvasPosition() - p;
    const double dist = lengthOf(u);
    const double turn = angleOf(u) - angleOf(toPoint(m_idea->position(layer)) - p);
    // The direction from the parent to the dragged idea. On top of the parent it is zero, which
    // makes the reach below zero too, so nothing is pushed outwards.
    const QPointF g = dist > 0 ? u / dist : QPointF();

    QList<IdeaNode *> earlier;
    const LinkNode *own = m_idea->upLink(layer);
    for (LinkNode *link = parent->firstDownLink(layer); link && link != own;
         link = parent->nextLink(layer, link, true)) {
        IdeaNode *child = link->toIdea();
        if (child && child != m_idea && scene->canvasIdeaNodeFor(child))
            earlier.append(child);
    }

    double reach = 0;
    for (IdeaNode *child : qAsConst(earlier)) {
        const QPointF o = scene->canvasIdeaNodeFor(child)->itemCanvasPosition() - p;
        const QRectF r = child->rect(layer);
        // The extent is the radius, along g, of the ellipse that fits the child's rectangle: 100 x
        // 40 with g = (1, 0) gives across = 40 and 4000 / 80 = 50. A child centred 120 along g
        // then reaches 170, and an idea at 150 is pushed out by 20.
        const double across = std::sqrt(std::pow(r.width() * g.y(), 2) + std::pow(r.height() * g.x(), 2));
        const double extent = across > 0 ? r.width() * r.height() / (2 * across) : 0;
        reach = std::max(reach, QPointF::dotProduct(g, o) + extent);
    }
    if (dist < reach) {
        const QPointF out = g * (reach - dist);
        localMoveBy(UIUtil::Vec2D(out.x(), out.y()), false);
    }

    for (IdeaNode *child : qAsConst(earlier)) {
        CanvasIdeaNode *childItem = scene->canvasIdeaNodeFor(child);
        if (!childItem)
            continue;
        const QPointF o = childItem->itemCanvasPosition() - p;
        const QPointF e = toPoint(child->position(layer)) - p;
        const QPointF target = p + polar(lengthOf(e), angleOf(e) + turn);
        const QPointF step = target - childItem->itemCanvasPosition();
        childItem->localMoveBy(UIUtil::Vec2D(step.x(), step.y()), false);
        const QPointF childHere = childItem->itemCanvasPosition();
        const QVector<QPointer<CanvasIdeaNode>> followers = scene->dragFollowers(childItem);
        for (const QPointer<CanvasIdeaNode> &item : followers) {
            if (!item || !item->idea())
                continue;
            const QPointF f = toPoint(item->idea()->position(layer) - child->position(layer));
            const QPointF offset = polar(lengthOf(f), angleOf(f) - angleOf(e) + angleOf(o));
            const QPointF move = offset - (item->itemCanvasPosition() - childHere);
            item->localMoveBy(UIUtil::Vec2D(move.x(), move.y()), false);
        }
    }
}

} // namespace MMView
} // namespace Orvan
