#include "mapview/canvas/Canvas.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QVector>

#include <QPointer>

#include <algorithm>
#include <utility>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

// Far deeper than any map: a walk up the tree stops here even if a cycle crept in.
constexpr int kMaxDepth = 100000;

// The model answers level 1 and priority 1 for a central idea or a layer out of range.
QPair<int, int> moveOrder(const IdeaNode *idea, int layer)
{
    return qMakePair(idea->level(layer), idea->priority(layer));
}

} // namespace

void Canvas::selectedCanvasIdeasStartLocalMove()
{
    for (CanvasIdeaNode *item : canvasIdeaNodes()) {
        if (item->isSelected())
            item->setLocalMoving(true);
    }
}

QVector<QPointer<CanvasIdeaNode>> Canvas::planDragMovers(CanvasIdeaNode *except) const
{
    const int current = layer();
    QList<CanvasIdeaNode *> items;
    for (CanvasIdeaNode *item : selectedCanvasIdeaNodes()) {
        if (item != except && item->idea())
            items.append(item);
    }
    // Parents before their children, so that a child that moves with its parent is seen
    // to do so. Keys are read once: a rubber band takes a thousand ideas at a time.
    QVector<QPair<QPair<int, int>, CanvasIdeaNode *>> keyed;
    keyed.reserve(items.size());
    for (CanvasIdeaNode *item : qAsConst(items))
        keyed.append(qMakePair(moveOrder(item->idea(), current), item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (int k = 0; k < keyed.size(); ++k)
        items[k] = keyed.at(k).second;
    QSet<const IdeaNode *> chosen;
    for (CanvasIdeaNode *item : qAsConst(items))
        chosen.insert(item->idea());
    // An idea inside a chosen idea's branch moves with that branch, not again by itself.
    QVector<bool> dropped(items.size(), false);
    for (int k = 0; k < items.size(); ++k) {
        int steps = 0;
        for (const IdeaNode *up = items.at(k)->idea()->upIdea(current); up && steps <= chosen.size() + kMaxDepth;
             up = up->upIdea(current), ++steps) {
            if (chosen.contains(up)) {
                dropped[k] = true;
                break;
            }
        }
    }
    // Of siblings in a simple list, the last child swings the list and the others with it.
    QHash<const IdeaNode *, int> swingingLast;
    const auto listParentOf = [current](const IdeaNode *idea) -> const IdeaNode * {
        const IdeaNode *parent = idea->upIdea(current);
        return parent && Global::Enums::isSimpleListLayout(parent->subtreeLayout(current)) ? parent : nullptr;
    };
    for (int k = 0; k < items.size(); ++k) {
        const IdeaNode *idea = items.at(k)->idea();
        const IdeaNode *parent = dropped.at(k) ? nullptr : listParentOf(idea);
        if (parent && idea->isLastChild(current))
            swingingLast.insert(parent, k);
    }
    for (int k = 0; k < items.size() && !swingingLast.isEmpty(); ++k) {
        const IdeaNode *parent = dropped.at(k) ? nullptr : listParentOf(items.at(k)->idea());
        const auto last = parent ? swingingLast.constFind(parent) : swingingLast.constEnd();
        if (last != swingingLast.constEnd() && last.value() != k)
            dropped[k] = true;
    }
    QVector<QPointer<CanvasIdeaNode>> movers;
    for (int k = 0; k < items.size(); ++k) {
        if (!dropped.at(k))
            movers.append(items.at(k));
    }
    return movers;
}

QVector<QPointer<CanvasIdeaNode>> Canvas::dragFollowers(const CanvasIdeaNode *head)
{
    if (m_dragPlanned) {
        const auto known = m_dragFollowers.constFind(head);
        if (known != m_dragFollowers.cend())
            return known.value();
    }
    QVector<QPointer<CanvasIdeaNode>> followers;
    if (IdeaNode *idea = head->idea()) {
        for (IdeaNode *below : idea->subtreeIdeas(layer(), false)) {
            if (below == idea)
                continue;
            if (CanvasIdeaNode *item = canvasIdeaNodeFor(below))
                followers.append(item);
        }
    }
    // Outside a drag nothing is kept: the tree may change before the next question.
    if (m_dragPlanned)
        m_dragFollowers.insert(head, followers);
    return followers;
}

void Canvas::selectedCanvasIdeasLocalMoveBy(const UIUtil::Vec2D &move, CanvasIdeaNode *except)
{
    // The selection and the tree stay as they are while the mouse is held: the plan of
    // who moves whom is made once per drag.
    if (!m_dragPlanned) {
        m_dragMovers = planDragMovers(except);
        m_dragPlanned = true;
    }
    // The whole viewport is repainted after every change anyway: told so first, the scene
    // keeps no account of each moved item's old and new area.
    update();
    m_itemIndex.holdChangingItems(true);
    m_populated = false;
    m_gatheringMoved = true;
    m_movedBounds = QRectF();
    for (const QPointer<CanvasIdeaNode> &item : qAsConst(m_dragMovers)) {
        if (item && item != except && item->idea())
            item->localMoveBy(move, true);
    }
    m_gatheringMoved = false;
    finishLinkEndMoves();
    m_populated = true;
    // The old places stay inside the bounds, so the canvas only grows while the drag lasts.
    if (m_contentBounds.isNull() || m_suspendCount > 0) {
        updateCanvasRect(true);
    } else if (!m_movedBounds.isNull()) {
        m_contentBounds |= m_movedBounds;
        applyCanvasRect(m_contentBounds, true);
    }
}

void Canvas::noteLinkEndMoved(CanvasLinkNode *link, CanvasIdeaNode *end)
{
    auto it = m_movedLinkEnds.find(link);
    if (it == m_movedLinkEnds.end())
        m_movedLinkEnds.insert(link, end);
    else if (end == link->toItem())
        // The end side redoes everything the start side does, and a list's path too.
        it.value() = end;
}

void Canvas::finishLinkEndMoves()
{
    const QHash<CanvasLinkNode *, QPointer<CanvasIdeaNode>> moved = std::exchange(m_movedLinkEnds, {});
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        if (it.value())
            it.key()->handleEndMoved(it.value());
    }
}

QList<QGraphicsItem *> Canvas::collidingCanvasItems(const QGraphicsItem *item, int onlyType)
{
    QList<QGraphicsItem *> out;
    if (!item)
        return out;
    QVector<QGraphicsItem *> near = m_itemIndex.itemsIn(item->sceneBoundingRect());
    if (onlyType != 0) {
        const auto otherType = [onlyType](const QGraphicsItem *other) { return other->type() != onlyType; };
        near.erase(std::remove_if(near.begin(), near.end(), otherType), near.end());
    }
    // Topmost first, as the scene answers: the higher depth, then the later made.
    std::stable_sort(near.begin(), near.end(), [this](QGraphicsItem *a, QGraphicsItem *b) {
        if (a->zValue() != b->zValue())
            return a->zValue() > b->zValue();
        return m_itemIndex.insertionOrder(a) > m_itemIndex.insertionOrder(b);
    });
    for (QGraphicsItem *other : qAsConst(near)) {
        if (other != item && item->collidesWithItem(other, Qt::IntersectsItemShape))
            out.append(other);
    }
    return out;
}

void Canvas::selectedCanvasIdeasEndLocalMove()
{
    m_dragPlanned = false;
    m_dragMovers.clear();
    m_dragFollowers.clear();
    if (m_documentNode)
        m_documentNode->beginUndoMacro(tr("Move Ideas"));
    // Every moved idea tells the canvas it moved: its bounds are measured once, after all.
    // Each idea written back is ordered among its neighbours by the document itself, so the
    // release orders no whole tree again.
    suspendUpdates();
    const QList<CanvasIdeaNode *> items = canvasIdeaNodes();
    for (CanvasIdeaNode *item : items) {
        if (!item->isLocalMoving())
            continue;
        item->setLocalMoving(false);
        item->localMoveBy(UIUtil::Vec2D(0, 0), false);
    }
    for (CanvasIdeaNode *item : items) {
        if (item->isLocalMoving())
            item->setLocalMoving(false);
    }
    // The moved items are filed in the index again where they now stand.
    m_itemIndex.holdChangingItems(false);
    m_canvasRectPending = false;
    resumeUpdates();
    updateCanvasRect(false);
    if (m_documentNode)
        m_documentNode->endUndoMacro();
    if (!isAutoArrange() || !m_documentNode)
        return;
    const int current = layer();
    for (Document::Node *child : m_documentNode->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        if (idea && idea->isCentral(current) && idea->isVisible(current))
            idea->autoArrangeSubtree(current, true, 0);
    }
}

} // namespace MMView
} // namespace Orvan
