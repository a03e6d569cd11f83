// "Explode": every link goes and every idea flies to a random point on a border drawn
// around the map.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"

#include <QRectF>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::Node;

namespace {

constexpr double kBorderMargin = 200;

} // namespace

// The whole part of h picks the side (top, right, bottom, left) and the fraction the place along
// it, so each side spans one unit whatever its length. On a border from (0, 0), 800 wide and 400
// high, 1.5 gives (800, 200).
QPointF MindmapViewImpl::explosionPoint(const QRectF &border, double h)
{
    if (h < 1)
        return QPointF(border.left() + border.width() * h, border.top());
    if (h < 2)
        return QPointF(border.right(), border.top() + border.height() * (h - 1));
    if (h < 3)
        return QPointF(border.left() + border.width() * (h - 2), border.bottom());
    return QPointF(border.left(), border.top() + border.height() * (h - 3));
}

void MindmapViewImpl::explode()
{
    if (isEditBlocked() || !m_documentNode)
        return;
    emit logMessage(3, tr("Boom"));
    suspendCanvasUpdates();
    {
        // The handle lives to the end of this block, so the deletion and the moves both happen
        // under it, before canvas updates resume.
        OrvanUtil::OperationStack *stack = undoStack();
        const OrvanUtil::OperationHandle step = stack ? stack->operation(tr("explode"), false)
                                                      : OrvanUtil::OperationHandle();
        // Only the links are deleted: ideas that happened to be selected fly with the others.
        m_documentNode->clearSelection();
        for (Node *child : m_documentNode->children()) {
            if (child && Node::hasType(child->nodeType(), Node::LinkNodeType))
                child->setSelected(true);
        }
        deleteSelection();
        const int layer = currentLayer();
        const QRectF area = m_canvasNode ? m_canvasNode->rect(layer) : QRectF();
        // Measured once, after the links are gone and before the first move, so all ideas share
        // one border. Without a canvas node it is the square from -200 to 200.
        const QRectF border = area.adjusted(-kBorderMargin, -kBorderMargin, kBorderMargin, kBorderMargin);
        // The children are asked for again because the deletion above may have changed them.
        for (Node *child : m_documentNode->children()) {
            IdeaNode *idea = IdeaNode::dynamicCastFromNode(child);
            if (!idea || !idea->isVisible(layer) || !idea->showInTextView(layer))
                continue;
            // generateDouble() stays below 1, so h stays below 4.
            const QPointF to = explosionPoint(border, m_explosionRandom.generateDouble() * 4);
            idea->setPosition(layer, UIUtil::Vec2D(to.x(), to.y()), false, false);
        }
    }
    resumeCanvasUpdates();
}

} // namespace MMView
} // namespace Orvan
