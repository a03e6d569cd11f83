/*
 * Draws square handles that Qt's own item dragging moves, and keeps them out of exported maps. The
 * base class sets up dragging, geometry and painting; the link variant adds only cursor feedback,
 * calling the base handler before it changes the cursor.
 */
#include "mapview/canvas/CanvasDragPoint.h"

#include "mapview/canvas/CanvasStateRoot.h"

#include <QBrush>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace Orvan {
namespace MMView {

CanvasDragPoint::CanvasDragPoint(QGraphicsItem *parent, double size, const QPointF &position, const QColor &color)
    : QGraphicsObject(parent)
    , m_color(color)
    , m_size(size)
{
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setPos(position);
}

CanvasDragPoint::~CanvasDragPoint()
{
    // Leaving the scene here happens while boundingRect is still this class's own; in the base
    // destructor it no longer would be.
    if (QGraphicsScene *owner = scene())
        owner->removeItem(this);
}

void CanvasDragPoint::setColor(const QColor &color)
{
    m_color = color;
}

QRectF CanvasDragPoint::boundingRect() const
{
    // The square is centred on the item's position: size 8 spans -4 to 4 both ways.
    return QRectF(-m_size / 2, -m_size / 2, m_size, m_size);
}

void CanvasDragPoint::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // A handle serves editing: an exported or printed map has none.
    const auto *state = dynamic_cast<const CanvasStateRoot *>(scene());
    // With no scene, or one that is not a CanvasStateRoot, the handle is painted.
    if (state && state->isOutputMode())
        return;
    painter->save();
    painter->setBrush(QBrush(m_color));
    painter->setPen(Qt::NoPen);
    // Both values are cut to whole numbers: size 8 gives corner -4 and side 8.
    const int corner = int(-0.5 * m_size);
    const int side = int(m_size);
    painter->drawRect(QRect(corner, corner, side, side));
    painter->restore();
}

CanvasLinkPoint::CanvasLinkPoint(QGraphicsItem *parent, double size, const QPointF &position, const QColor &color)
    : CanvasDragPoint(parent, size, position, color)
{
}

void CanvasLinkPoint::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (!isVisible()) {
        event->ignore();
        return;
    }
    CanvasDragPoint::hoverEnterEvent(event);
}

void CanvasLinkPoint::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    CanvasDragPoint::hoverMoveEvent(event);
    setCursor(Qt::OpenHandCursor);
}

void CanvasLinkPoint::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    CanvasDragPoint::hoverLeaveEvent(event);
}

void CanvasLinkPoint::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    CanvasDragPoint::mouseMoveEvent(event);
    // The closed hand lasts until the next hover move, which sets the open hand again.
    setCursor(Qt::ClosedHandCursor);
}

} // namespace MMView
} // namespace Orvan
