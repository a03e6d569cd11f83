// What the map's scene answers about itself: the item of a node, the items and the
// selection, whether it may be edited or is moving, and its canvas's place and colour.

#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/ThreeDTransitionAnimation.h"
#include "widgets/controls/VariantAnimation.h"

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

// An id missing from the index gives a null item, and an item whose node is gone counts as missing
// too, so a non-null result has a node() that can be used without a check.
CanvasIdeaNode *Canvas::canvasIdeaNodeWithId(const QUuid &id) const
{
    CanvasIdeaNode *item = m_ideaIndex.value(id).data();
    return item && item->node() ? item : nullptr;
}

CanvasLinkNode *Canvas::canvasLinkNodeWithId(const QUuid &id) const
{
    CanvasLinkNode *item = m_linkIndex.value(id).data();
    return item && item->node() ? item : nullptr;
}

// An idea's item wins over a link's, and null comes back only when both lookups fail.
CanvasItem *Canvas::canvasItemWithId(const QUuid &id) const
{
    if (CanvasIdeaNode *idea = canvasIdeaNodeWithId(id))
        return idea;
    return canvasLinkNodeWithId(id);
}

// The item must stand for this very node object: another object that merely carries the same id
// gives null here, while findCanvasIdeaNode() matches by id alone and would return the item.
CanvasIdeaNode *Canvas::canvasIdeaNodeFor(const Document::Node *idea) const
{
    if (!idea)
        return nullptr;
    CanvasIdeaNode *item = canvasIdeaNodeWithId(idea->id());
    return item && item->node() == idea ? item : nullptr;
}

CanvasLinkNode *Canvas::canvasLinkNodeFor(const Document::Node *link) const
{
    if (!link)
        return nullptr;
    CanvasLinkNode *item = canvasLinkNodeWithId(link->id());
    return item && item->node() == link ? item : nullptr;
}

CanvasIdeaNode *Canvas::findCanvasIdeaNode(const Document::Node *node) const
{
    return node ? canvasIdeaNodeWithId(node->id()) : nullptr;
}

CanvasLinkNode *Canvas::findCanvasLinkNode(const Document::Node *node) const
{
    return node ? canvasLinkNodeWithId(node->id()) : nullptr;
}

QList<CanvasIdeaNode *> Canvas::canvasIdeaNodesIn(const QList<QGraphicsItem *> &items) const
{
    QList<CanvasIdeaNode *> out;
    for (QGraphicsItem *g : items) {
        if (g && g->type() == CanvasIdeaNode::Type) {
            // The cast is unchecked and holds only because type() was compared with
            // CanvasIdeaNode::Type just before.
            auto *item = static_cast<CanvasIdeaNode *>(g);
            if (item->isVisible() && !item->isCollapsed())
                out.append(item);
        }
    }
    return out;
}

QList<CanvasLinkNode *> Canvas::canvasLinkNodesIn(const QList<QGraphicsItem *> &items) const
{
    QList<CanvasLinkNode *> out;
    for (QGraphicsItem *g : items) {
        if (g && g->type() == CanvasLinkNode::Type) {
            auto *item = static_cast<CanvasLinkNode *>(g);
            if (item->isVisible() && !item->isCollapsed())
                out.append(item);
        }
    }
    return out;
}

// Hidden and collapsed items are included here, unlike in canvasIdeaNodesIn(). The result is a
// separate list, so m_ideaItems may change while a caller loops over it, but its plain pointers do
// not turn null when an item is destroyed.
QList<CanvasIdeaNode *> Canvas::canvasIdeaNodes() const
{
    QList<CanvasIdeaNode *> out;
    for (const QPointer<CanvasIdeaNode> &item : m_ideaItems) {
        if (item)
            out.append(item);
    }
    return out;
}

QList<CanvasLinkNode *> Canvas::canvasLinkNodes() const
{
    QList<CanvasLinkNode *> out;
    for (const QPointer<CanvasLinkNode> &item : m_linkItems) {
        if (item)
            out.append(item);
    }
    return out;
}

// Asks the scene's items for their selected flag, whereas selectionCount() asks the document's
// nodes.
QList<CanvasIdeaNode *> Canvas::selectedCanvasIdeaNodes() const
{
    QList<CanvasIdeaNode *> out;
    for (CanvasIdeaNode *item : canvasIdeaNodes()) {
        if (item->isSelected())
            out.append(item);
    }
    return out;
}

QList<CanvasLinkNode *> Canvas::selectedCanvasLinkNodes() const
{
    QList<CanvasLinkNode *> out;
    for (CanvasLinkNode *item : canvasLinkNodes()) {
        if (item->isSelected())
            out.append(item);
    }
    return out;
}

// Ideas come before links, each group in the order of its item list, not in the order of
// selection.
QList<CanvasItem *> Canvas::selectedCanvasItems() const
{
    QList<CanvasItem *> out;
    for (CanvasIdeaNode *item : selectedCanvasIdeaNodes())
        out.append(item);
    for (CanvasLinkNode *item : selectedCanvasLinkNodes())
        out.append(item);
    return out;
}

int Canvas::selectionCount() const
{
    if (!m_documentNode)
        return 0;
    int count = 0;
    for (const QPointer<Document::Node> &node : m_documentNode->selectionList()) {
        // The list may hold nodes that are gone or no longer selected, so its size cannot serve as
        // the count.
        if (node && node->isSelected())
            ++count;
    }
    return count;
}

// Gives an item only when exactly one node of any kind is selected and that node is an idea. An
// idea selected together with a link makes the count 2 and gives null, as does a single selected
// link.
CanvasIdeaNode *Canvas::singleSelectedIdeaItem() const
{
    if (!m_documentNode || selectionCount() != 1)
        return nullptr;
    for (const QPointer<Document::Node> &node : m_documentNode->selectionList()) {
        if (node && node->isSelected())
            return qobject_cast<IdeaNode *>(node.data()) ? canvasIdeaNodeFor(node.data()) : nullptr;
    }
    return nullptr;
}

// Centrality is judged on the current layer. With no central idea there, nothing can fail the test
// and the answer is true.
bool Canvas::allCentralIdeasSelected() const
{
    for (CanvasIdeaNode *item : canvasIdeaNodes()) {
        if (item->idea() && item->idea()->isCentral(layer()) && !item->isSelected())
            return false;
    }
    return true;
}

bool Canvas::isEditBlocked() const
{
    if (isReadOnly() || mode() == PresentationMode)
        return true;
    const Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    // Either a lock holder or the document's own lock is enough to block editing; without a
    // document, only the two checks above count.
    return doc && (!doc->lockHolder().isNull() || doc->isLocked());
}

bool Canvas::isAnimating() const
{
    // The 3-D animation must exist before this is called, while the zoom animation is created on
    // first use by zoomAnimation() and may still be null.
    return m_threeDAnimation->state() == QAbstractAnimation::Running
           || (m_zoomAnimation && m_zoomAnimation->state() == QAbstractAnimation::Running);
}

QGraphicsView *Canvas::firstView() const
{
    const QList<QGraphicsView *> all = views();
    return all.isEmpty() ? nullptr : all.first();
}

QPointF Canvas::canvasOrigin() const
{
    return m_canvasNode ? m_canvasNode->rect(layer()).topLeft() : QPointF();
}

QColor Canvas::canvasColor() const
{
    return m_canvasNode ? m_canvasNode->color(layer()) : QColor(Qt::white);
}

} // namespace MMView
} // namespace Orvan
