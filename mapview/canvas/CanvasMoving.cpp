#include "mapview/canvas/Canvas.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NeighbourOrder.h"
#include "mapview/canvas/CanvasIdeaNode.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <QPointer>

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

void Canvas::selectedCanvasIdeasLocalMoveBy(const UIUtil::Vec2D &move, CanvasIdeaNode *except)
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
    m_populated = false;
    m_gatheringMoved = true;
    m_movedBounds = QRectF();
    for (int k = 0; k < items.size(); ++k) {
        if (!dropped.at(k))
            items.at(k)->localMoveBy(move, true);
    }
    m_gatheringMoved = false;
    m_populated = true;
    // The old places stay inside the bounds, so the canvas only grows while the drag lasts.
    if (m_contentBounds.isNull() || m_suspendCount > 0) {
        updateCanvasRect(true);
    } else if (!m_movedBounds.isNull()) {
        m_contentBounds |= m_movedBounds;
        applyCanvasRect(m_contentBounds, true);
    }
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
