// The link item's input: clicks and menus on the line, its in-place title editor, and the
// ends it waits for until the link is linked.

#include "mapview/canvas/CanvasLinkNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/editors/CanvasLinkTitleEdit.h"
#include "mapview/editors/CanvasLinkTitleTextEdit.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

// --- mouse input ---

bool CanvasLinkNode::isInside(const QPointF &point) const
{
    // The band may still wait to be worked out after a move or a turn; testing the old outline
    // would hit the link where it no longer lies.
    ensureDrawn();
    return m_outline.containsPoint(point, Qt::OddEvenFill);
}

bool CanvasLinkNode::inPlainMode() const
{
    // A link without a root counts as plain, so its clicks are handled here as in the normal mode.
    if (!root())
        return true;
    const int mode = root()->mode();
    return mode == CanvasStateRoot::NormalMode || mode == CanvasStateRoot::CreateIdeasMode
           || mode == CanvasStateRoot::CreateLinkedIdeasMode;
}

void CanvasLinkNode::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // An ignored event goes on to the item beneath, so a menu asked for beside the line, yet
    // within the item's bounds, is not taken by the link.
    if (!isVisible() || isCollapsed() || !isInside(event->pos())) {
        event->ignore();
        return;
    }
    CanvasItem::contextMenuEvent(event);
}

void CanvasLinkNode::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Ignoring the press also keeps the link from grabbing the mouse, so the moves and release
    // that follow are not sent to it.
    if (!isInside(event->pos())) {
        event->ignore();
        return;
    }
    CanvasItem::mousePressEvent(event);
}

void CanvasLinkNode::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isInside(event->pos())) {
        event->ignore();
        return;
    }
    // A plain left click that hardly moved ends here and skips the base handling. Pressed at (10,
    // 10) and last at (13, 13), the length is about 4.2 and it is swallowed; at (13, 14) it is
    // exactly 5 and goes to the base.
    if (inPlainMode() && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && QLineF(event->buttonDownScenePos(Qt::LeftButton), event->lastScenePos()).length() < 5) {
        event->accept();
        return;
    }
    CanvasItem::mouseReleaseEvent(event);
}

void CanvasLinkNode::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isInside(event->pos())) {
        event->ignore();
        return;
    }
    if (inPlainMode() && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        handleOpenTitleEdit();
        event->accept();
        return;
    }
    CanvasItem::mouseDoubleClickEvent(event);
}

// --- the in-place title editor ---

CanvasTitleEdit *CanvasLinkNode::titleEdit() const
{
    return m_titleEdit;
}

void CanvasLinkNode::createTitleEdit()
{
    if (m_titleEdit)
        return;
    m_titleEdit = new CanvasLinkTitleEdit(this);
    m_titleEdit->hide();
    // The title item may still be null here; handleOpenTitleEdit hands it over again on opening.
    m_titleEdit->linkTextWidget()->setLinkTitle(m_titleItem.data());
}

void CanvasLinkNode::updateTitleEdit()
{
    CanvasItem::updateTitleEdit();
    if (!m_titleEdit)
        return;
    m_titleEdit->setFont(font());
    m_titleEdit->setTextColor(textColor());
    QRectF r = rectForSize(m_titleEdit->effectiveSizeHint(Qt::PreferredSize));
    // Growing the size keeps the top left corner, so the centring must come after it: 100 by 20
    // becomes 104 by 24, then sits evenly about the anchor.
    r.setSize(r.size() + QSizeF(4, 4));
    r.moveCenter(titleAnchor());
    // The editor is a child of the link item: its place is in the item's coordinates.
    m_titleEdit->placeAround(QRectF(mapFromScene(r.topLeft()), r.size()));
}

void CanvasLinkNode::handleOpenTitleEdit()
{
    if (LinkNode *link = m_link.data())
        link->setSelected(true);
    showTitleEdit();
    // Hidden so that the drawn title does not show along with its editor.
    if (m_titleItem)
        m_titleItem->hide();
    if (m_titleEdit)
        m_titleEdit->linkTextWidget()->setLinkTitle(m_titleItem.data());
}

// --- ends bound once the link is linked ---

void CanvasLinkNode::waitForEnds()
{
    // The unique connection lets this be called repeatedly while handleLinkedToNode still runs
    // once per signal.
    if (LinkNode *link = m_link.data())
        connect(link, &Document::DrawableNode::linkedToNode, this, &CanvasLinkNode::handleLinkedToNode,
                Qt::UniqueConnection);
}

void CanvasLinkNode::handleLinkedToNode(const QUuid &, int)
{
    LinkNode *link = m_link.data();
    if (!link || !canvas() || (m_from && m_to))
        return;
    CanvasIdeaNode *from = nullptr;
    CanvasIdeaNode *to = nullptr;
    // The connection stays when the ends are not found, so the next signal tries again; it is cut
    // only once both can be set.
    if (!canvas()->findLinkEnds(link, from, to))
        return;
    disconnect(link, &Document::DrawableNode::linkedToNode, this, &CanvasLinkNode::handleLinkedToNode);
    setEndItems(from, to, true);
}

} // namespace MMView
} // namespace Orvan
