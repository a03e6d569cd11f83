#pragma once

#include "mapview/canvas/CanvasStateRoot.h"

#include <QColor>
#include <QGraphicsLineItem>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <QVector>

class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsScene;

namespace Orvan {
namespace Document {
class CanvasNode;
}
namespace MMView {

// One dotted line of the grid; it keeps its flat ends so that every projection starts from
// them again instead of from the last projected picture.
class CanvasGridLine : public QGraphicsLineItem
{
public:
    enum { Type = QGraphicsItem::UserType + 401 };

    CanvasGridLine(int x1, int y1, int x2, int y2);
    ~CanvasGridLine() override;
    int type() const override { return Type; }

    int x1 = 0;
    int x2 = 0;
    int y1 = 0;
    int y2 = 0;
    int px1 = 0;
    int px2 = 0;
    int py1 = 0;
    int py2 = 0;
    bool valid = true;
};

// Where the lines of a grid run: from (x0, y0) to (x1, y1) in whole distances.
struct CanvasGridSpan
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int cols = 0;
    int rows = 0;
};

// The grid of one layer behind the map. Its values live in the canvas node, per layer, so
// every change comes back here through the node's signals; it tilts and turns with the map.
class CanvasGrid : public QObject, public CanvasState
{
    Q_OBJECT
public:
    static constexpr double Depth = -10000000;

    CanvasGrid(QGraphicsScene *canvas, CanvasStateRoot *state, Document::CanvasNode *canvasNode);
    ~CanvasGrid() override;

    // The lines covering the rectangle; false when the distance allows none.
    static bool span(const QRectF &rect, int distance, CanvasGridSpan &out);
    // A small canvas gets a grid that reaches well beyond it.
    static QRectF widened(const QRectF &rect);

    void setCanvasNode(Document::CanvasNode *canvasNode);
    Document::CanvasNode *canvasNode() const;
    void clearLines();
    // Whether the lines show now: always, or in 3-D (and on the way there) only.
    bool isShown() const;
    // Whether the item is one of the grid's own, which the scene may leave to the grid.
    bool owns(const QGraphicsItem *item) const;

    const QVector<CanvasGridLine *> &lines() const { return m_lines; }
    QGraphicsEllipseItem *centreMarker() const { return m_centreMarker; }
    int lineDistance() const { return m_lineDistance; }
    int lineWidth() const { return m_lineWidth; }
    QColor lineColor() const { return m_lineColor; }
    int visibility() const { return m_visibility; }
    QRectF rect() const { return m_rect; }
    bool isAnimating3D() const { return m_animating3D; }

    void stateChanged(int flags) override;
    void modeChanged() override {}
    void displayOptionsChanged(int) override {}

public slots:
    void setLineColor(const QColor &colour);
    void set3DAnimation(bool running);
    void handleGridVisibilityChanged(const QUuid &id, int layer, int visibility);
    void handleGridColorChanged(const QUuid &id, int layer, const QColor &colour);
    void handleGridLineDistanceChanged(const QUuid &id, int layer, int distance);
    void handleGridLineWidthChanged(const QUuid &id, int layer, int width);
    void handleRectChanged(const QUuid &id, int layer, const QRectF &rect);

private:
    int currentLayer() const;
    void rebuild();
    // Where the projection puts a line, in the grid's pen, shown or hidden.
    void placeLine(CanvasGridLine *line, const QPen &pen, bool shown) const;
    void applyShown();
    void applyPen();

    QPointer<QGraphicsScene> m_canvas;
    QGraphicsEllipseItem *m_centreMarker = nullptr;
    QVector<CanvasGridLine *> m_lines;
    int m_lineDistance = 100;
    int m_lineWidth = 2;
    QColor m_lineColor = Qt::gray;
    int m_visibility = 2;
    QRectF m_rect;
    bool m_animating3D = false;
    QPointer<Document::CanvasNode> m_canvasNode;
};

} // namespace MMView
} // namespace Orvan
