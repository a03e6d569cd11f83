#include "mapview/canvas/Canvas.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NeighbourOrder.h"
#include "mapview/canvas/CanvasIdeaNode.h"

#include <QPair>
#include <QPointer>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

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

void Canvas::selectedCanvasIdeasLocalMoveBy(const UIUtil::Vec2D &move, CanvasIdeaNode *except)
{
    const int current = layer();
    QList<CanvasIdeaNode *> items;
    for (CanvasIdeaNode *item : selectedCanvasIdeaNodes()) {
        if (item != except && item->idea())
            items.append(item);
    }
    // Parents before their children, so that a child that moves with its parent is seen
    // to do so.
    for (int k = 0; k < items.size(); ++k) {
        for (int j = k + 1; j < items.size(); ++j) {
            if (moveOrder(items.at(j)->idea(), current) < moveOrder(items.at(k)->idea(), current))
                items.swapItemsAt(k, j);
        }
    }
    QVector<bool> dropped(items.size(), false);
    for (int a = 0; a < items.size(); ++a) {
        if (dropped.at(a))
            continue;
        IdeaNode *first = items.at(a)->idea();
        IdeaNode *parent = first->upIdea(current);
        const bool list = parent && Global::Enums::isSimpleListLayout(parent->subtreeLayout(current));
        for (int b = a + 1; b < items.size(); ++b) {
            if (dropped.at(b))
                continue;
            IdeaNode *second = items.at(b)->idea();
            if (second == first || second->isInSubtreeOf(current, first)) {
                dropped[b] = true;
                continue;
            }
            // Of two siblings in a simple list, the last child swings the list and the
            // other with it.
            if (list && second->upIdea(current) == parent) {
                if (first->isLastChild(current)) {
                    dropped[b] = true;
                } else if (second->isLastChild(current)) {
                    dropped[a] = true;
                    break;
                }
            }
        }
    }
    m_populated = false;
    for (int k = 0; k < items.size(); ++k) {
        if (!dropped.at(k))
            items.at(k)->localMoveBy(move, true);
    }
    m_populated = true;
    updateCanvasRect(true);
}

void Canvas::selectedCanvasIdeasEndLocalMove()
{
    if (m_documentNode)
        m_documentNode->beginUndoMacro(tr("Move Ideas"));
    QList<QPointer<CanvasIdeaNode>> moved;
    const QList<CanvasIdeaNode *> items = canvasIdeaNodes();
    for (CanvasIdeaNode *item : items) {
        if (!item->isLocalMoving())
            continue;
        if (item->isSelected())
            moved.append(item);
        item->setLocalMoving(false);
        item->localMoveBy(UIUtil::Vec2D(0, 0), false);
    }
    for (CanvasIdeaNode *item : items) {
        if (item->isLocalMoving())
            item->setLocalMoving(false);
    }
    const int current = layer();
    for (const QPointer<CanvasIdeaNode> &item : qAsConst(moved)) {
        if (item && item->idea())
            Document::NeighbourOrder::updateNeighbourSequenceRecursive(item->idea(), current, false);
    }
    updateCanvasRect(false);
    if (m_documentNode)
        m_documentNode->endUndoMacro();
    if (!isAutoArrange() || !m_documentNode)
        return;
    for (Document::Node *child : m_documentNode->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        if (idea && idea->isCentral(current) && idea->isVisible(current))
            idea->autoArrangeSubtree(current, true, 0);
    }
}

} // namespace MMView
} // namespace Orvan
