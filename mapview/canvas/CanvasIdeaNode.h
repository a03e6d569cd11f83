#pragma once

#include "mapview/canvas/CanvasItem.h"
#include "shapes/client/ShapeClient.h"

#include <QPointer>

namespace Orvan {
namespace Document {
class IdeaNode;
}
namespace MMView {

// The scene item of one idea: its shape drawing state follows the idea's title, font,
// colours and matrix, and it stands at the idea's position on the current layer as the
// view state projects it.
class CanvasIdeaNode : public CanvasItem, public ShapeLib::ShapeClient
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 201 };

    CanvasIdeaNode(Canvas *canvas, Document::IdeaNode *idea);
    ~CanvasIdeaNode() override;

    Document::DrawableNode *node() const override;
    Document::IdeaNode *idea() const;
    QRectF rectForSize(const QSizeF &size) const override;
    void refresh() override;
    bool isIdeaItem() const override { return true; }
    CanvasIdeaNode *asIdeaItem() override { return this; }
    void connectToNode() override;
    int width() const override { return int(ShapeDrawData::size().width()); }
    int height() const override { return int(ShapeDrawData::size().height()); }
    QSizeF size() const override { return ShapeDrawData::size(); }

    void stateChanged(int flags) override;
    void modeChanged() override {}
    void displayOptionsChanged(int flags) override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Takes the idea's current position on the current layer again.
    void updatePosition();
    // The idea's flat map position on the current layer.
    QPointF canvasPosition() const;
    bool isCentral() const { return m_isCentral; }

public slots:
    void handleNodeStateChanged(int state) override;
    void handleTitleChanged(const QUuid &id, const QString &title) override;
    void handleFontChanged(const QUuid &id, const QFont &font) override;
    void handleFillColorChanged(const QUuid &id, const QColor &colour) override;
    void handleTextColorChanged(const QUuid &id, const QColor &colour) override;
    void handleLineColorChanged(const QUuid &id, const QColor &colour) override;
    void handleLineWidthChanged(const QUuid &id, int width) override;
    void handleFillStyleChanged(const QUuid &id, int style) override;

signals:
    void movedTo(const QUuid &id, int layer, const QPointF &pos, bool shown);
    void localMovedTo(const QUuid &id, int layer, const QPointF &pos, bool shown);
    void sizeChanged(const QUuid &id, int layer, const QSizeF &size);
    void shapeChanged();

private:
    void handleMovedTo(const QUuid &id, int layer, const UIUtil::Vec2D &position);
    void handleMatrixChanged(const QUuid &id, const QMatrix &matrix);
    void handleShapeChanged();
    void placeAt(const QPointF &flat);
    void readIdeaState();

    QPointer<Document::IdeaNode> m_idea;
    bool m_isCentral = true;
    // The perspective divisor the item was last laid out for; none yet.
    double m_placedDivisor = -1;
};

} // namespace MMView
} // namespace Orvan
