#pragma once

#include <QColor>
#include <QGraphicsObject>

namespace Orvan {
namespace MMView {

// A small square the user can drag. It knows nothing of what it shapes: its owner listens to
// its position (xChanged, yChanged) and colours it.
class CanvasDragPoint : public QGraphicsObject
{
    Q_OBJECT
public:
    CanvasDragPoint(QGraphicsItem *parent, double size, const QPointF &position, const QColor &color);
    ~CanvasDragPoint() override;

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    double size() const { return m_size; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_color;
    double m_size;
};

// The handle of one point of a link, with the hand cursors that say it can be dragged.
class CanvasLinkPoint : public CanvasDragPoint
{
    Q_OBJECT
public:
    CanvasLinkPoint(QGraphicsItem *parent, double size, const QPointF &position, const QColor &color);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace MMView
} // namespace Orvan
