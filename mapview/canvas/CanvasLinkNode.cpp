#include "mapview/canvas/CanvasLinkNode.h"

#include "document/model/LinkNode.h"
#include "mapview/canvas/CanvasIdeaNode.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {
// A link lies this far below the lower of its two ideas, so ideas always cover link ends.
const double kLinkBelowIdea = 0.0001;
} // namespace

CanvasLinkNode::CanvasLinkNode(Canvas *canvas, Document::LinkNode *link)
    : CanvasItem(canvas, link)
    , m_link(link)
{
    setFadeInCurve(QEasingCurve::InOutQuad, 500);
    setFadeOutCurve(QEasingCurve::InOutQuad, 100);
    connectToNode();
}

CanvasLinkNode::~CanvasLinkNode() = default;

Document::DrawableNode *CanvasLinkNode::node() const
{
    return m_link.data();
}

Document::LinkNode *CanvasLinkNode::link() const
{
    return m_link.data();
}

CanvasIdeaNode *CanvasLinkNode::fromItem() const
{
    return m_from.data();
}

CanvasIdeaNode *CanvasLinkNode::toItem() const
{
    return m_to.data();
}

QRectF CanvasLinkNode::rectForSize(const QSizeF &size) const
{
    return QRectF(QPointF(), size);
}

void CanvasLinkNode::refresh()
{
    updateGeometry();
}

void CanvasLinkNode::setEndItems(CanvasIdeaNode *from, CanvasIdeaNode *to, bool full)
{
    // Only ends that change lose their connections: a re-route with the same ends keeps
    // following them.
    for (CanvasIdeaNode *old : {m_from.data(), m_to.data()}) {
        if (old && old != from && old != to)
            old->disconnect(this);
    }
    m_from = from;
    m_to = to;
    for (CanvasIdeaNode *end : {from, to}) {
        if (!end)
            continue;
        const auto unique = Qt::UniqueConnection;
        connect(end, &CanvasIdeaNode::movedTo, this, &CanvasLinkNode::handleEndMoved, unique);
        connect(end, &CanvasIdeaNode::localMovedTo, this, &CanvasLinkNode::handleEndMoved, unique);
        connect(end, &CanvasIdeaNode::sizeChanged, this, &CanvasLinkNode::handleEndMoved, unique);
        connect(end, &CanvasIdeaNode::shapeChanged, this, &CanvasLinkNode::handleEndMoved, unique);
    }
    Q_UNUSED(full)
    updateGeometry();
}

void CanvasLinkNode::handleEndMoved()
{
    updateGeometry();
}

void CanvasLinkNode::updateGeometry()
{
    beginChange();
    m_displayPoints = UIUtil::Vec2DList();
    m_path = QPainterPath();
    if (m_from && m_to) {
        const QPointF a = m_from->pos();
        const QPointF b = m_to->pos();
        m_displayPoints.append(UIUtil::Vec2D(a.x(), a.y()));
        m_displayPoints.append(UIUtil::Vec2D(b.x(), b.y()));
        m_path.moveTo(a);
        m_path.lineTo(b);
        setZValue(std::min(m_from->zValue(), m_to->zValue()) - kLinkBelowIdea);
    }
    const double margin = lineWidth() / 2.0 + 2;
    m_bounds = m_path.boundingRect().adjusted(-margin, -margin, margin, margin);
    endChange();
}

void CanvasLinkNode::stateChanged(int flags)
{
    CanvasItem::stateChanged(flags);
}

QRectF CanvasLinkNode::boundingRect() const
{
    return m_bounds;
}

QPainterPath CanvasLinkNode::shape() const
{
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(6, lineWidth() + 4));
    return stroker.createStroke(m_path);
}

void CanvasLinkNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_path.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(lineColor(), std::max(1, lineWidth()), Qt::SolidLine, Qt::RoundCap));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
}

} // namespace MMView
} // namespace Orvan
