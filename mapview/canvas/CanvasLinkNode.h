#pragma once

#include "core/Vec2DList.h"
#include "mapview/canvas/CanvasItem.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QVector>
#include <QPointer>

namespace Orvan {
namespace Document {
class LinkNode;
}
namespace MMView {

class CanvasIdeaNode;

// The scene item of one link: drawn between the items of its two ideas, just below the
// lower of them, and redrawn whenever either end moves or changes size.
class CanvasLinkNode : public CanvasItem
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 301 };

    CanvasLinkNode(Canvas *canvas, Document::LinkNode *link);
    ~CanvasLinkNode() override;

    Document::DrawableNode *node() const override;
    Document::LinkNode *link() const;
    QRectF rectForSize(const QSizeF &size) const override;
    void refresh() override;
    bool isLinkItem() const override { return true; }
    CanvasLinkNode *asLinkItem() override { return this; }

    void stateChanged(int flags) override;
    void modeChanged() override {}
    void displayOptionsChanged(int) override {}

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Binds the two idea items the link runs between; full also follows their signals.
    void setEndItems(CanvasIdeaNode *from, CanvasIdeaNode *to, bool full);
    CanvasIdeaNode *fromItem() const;
    CanvasIdeaNode *toItem() const;
    // The points of the drawn path, in scene coordinates.
    UIUtil::Vec2DList displayPoints() const { return m_displayPoints; }
    // The drawn centre line, the band it is hit in, and one width per point of the line.
    QPolygonF path() const { return m_path; }
    QPolygonF outline() const { return m_outline; }
    QVector<double> widths() const { return m_widths; }
    void updateGeometry();

public slots:
    void handleLineWidthChanged(const QUuid &id, int width) override;

private:
    void handleEndMoved();
    void handleShapeChanged();
    // The control points in the picture: the two centres, or a reference link's own points.
    QPolygonF controlPoints() const;
    void updateWidths();

    QPointer<Document::LinkNode> m_link;
    QPointer<CanvasIdeaNode> m_from;
    QPointer<CanvasIdeaNode> m_to;
    UIUtil::Vec2DList m_displayPoints;
    QPolygonF m_path;
    QPolygonF m_outline;
    QVector<double> m_widths;
    QRectF m_bounds;
};

} // namespace MMView
} // namespace Orvan
