#include "mapview/canvas/CanvasIdeaNode.h"

#include "document/ideas/IdeaNode.h"
#include "mapview/canvas/Canvas.h"

#include <QEasingCurve>
#include <QPainter>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

CanvasIdeaNode::CanvasIdeaNode(Canvas *canvas, IdeaNode *idea)
    : CanvasItem(canvas, idea)
    , ShapeLib::ShapeClient(idea ? idea->shape() : nullptr, idea ? idea->wMatrix() : QMatrix(), 1.0,
                            idea ? idea->title() : QString(), idea ? idea->font() : QFont(),
                            idea ? idea->titleLocation() : 0)
    , m_idea(idea)
{
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setCacheMode(QGraphicsItem::NoCache);
    setFadeInCurve(QEasingCurve::InQuad, 500);
    setFadeOutCurve(QEasingCurve::OutQuint, 500);
    if (idea) {
        ShapeClient::setFillColor(idea->fillColor());
        ShapeClient::setColor2(idea->lineColor());
        ShapeDrawData::setColor3(idea->textColor());
        ShapeDrawData::setFillStyle(idea->fillStyle());
        readIdeaState();
    }
    if (root())
        ShapeDrawData::setScale(root()->itemScale());
    connectToNode();
    updatePosition();
}

CanvasIdeaNode::~CanvasIdeaNode() = default;

Document::DrawableNode *CanvasIdeaNode::node() const
{
    return m_idea.data();
}

IdeaNode *CanvasIdeaNode::idea() const
{
    return m_idea.data();
}

void CanvasIdeaNode::readIdeaState()
{
    if (m_idea)
        m_isCentral = m_idea->isCentral(currentLayer());
}

QRectF CanvasIdeaNode::rectForSize(const QSizeF &size) const
{
    const int w = int(size.width());
    const int h = int(size.height());
    return QRectF(w / -2, h / -2, size.width(), size.height());
}

QRectF CanvasIdeaNode::boundingRect() const
{
    // The selection frame and outline pen reach a little beyond the shape's box.
    const double margin = CanvasItem::lineWidth() + 4;
    return rectForSize(ShapeDrawData::size()).adjusted(-margin, -margin, margin, margin);
}

void CanvasIdeaNode::refresh()
{
    beginChange();
    ShapeClient::refresh();
    endChange();
}

void CanvasIdeaNode::connectToNode()
{
    CanvasItem::connectToNode();
    if (!m_idea)
        return;
    connect(m_idea.data(), &IdeaNode::movedTo, this, &CanvasIdeaNode::handleMovedTo,
            Qt::UniqueConnection);
    connect(m_idea.data(), &IdeaNode::wMatrixChanged, this, &CanvasIdeaNode::handleMatrixChanged,
            Qt::UniqueConnection);
    connect(m_idea.data(), &IdeaNode::shapeIdChanged, this, &CanvasIdeaNode::handleShapeChanged,
            Qt::UniqueConnection);
    connect(m_idea.data(), &IdeaNode::isCentralChanged, this,
            [this](const QUuid &, int layer, bool central) {
                if (layer == currentLayer())
                    m_isCentral = central;
            });
}

QPointF CanvasIdeaNode::canvasPosition() const
{
    if (!m_idea)
        return QPointF();
    const UIUtil::Vec2D p = m_idea->position(currentLayer());
    return QPointF(p.x, p.y);
}

void CanvasIdeaNode::placeAt(const QPointF &flat)
{
    double x = flat.x();
    double y = flat.y();
    double d = 1.0;
    if (root())
        root()->project(flat.x(), flat.y(), 0, x, y, d);
    // Most view-state changes leave an item where it was: it is only re-laid out when its
    // depth, and with it its drawn size, changed.
    if (d == m_placedDivisor && QPointF(x, y) == pos())
        return;
    beginChange();
    if (d != m_placedDivisor) {
        ShapeClient::setZoom(1.0 / d);
        ShapeClient::refresh();
        m_placedDivisor = d;
    }
    setPos(x, y);
    if (!isSelected())
        setZValue(-d);
    endChange();
}

void CanvasIdeaNode::updatePosition()
{
    const QPointF flat = canvasPosition();
    placeAt(flat);
    const int layer = currentLayer();
    const bool shown = m_idea && !m_idea->isCollapsed(layer) && m_idea->isVisible(layer);
    emit movedTo(nodeId(), layer, pos(), shown);
}

void CanvasIdeaNode::handleMovedTo(const QUuid &, int layer, const UIUtil::Vec2D &)
{
    if (layer == currentLayer())
        updatePosition();
}

void CanvasIdeaNode::handleMatrixChanged(const QUuid &, const QMatrix &matrix)
{
    beginChange();
    ShapeClient::setMatrix(matrix);
    ShapeClient::refresh();
    endChange();
    emit sizeChanged(nodeId(), currentLayer(), ShapeDrawData::size());
}

void CanvasIdeaNode::handleShapeChanged()
{
    if (!m_idea)
        return;
    beginChange();
    setShapeTarget(m_idea->shape());
    ShapeClient::refresh();
    endChange();
    emit shapeChanged();
    emit sizeChanged(nodeId(), currentLayer(), ShapeDrawData::size());
}

void CanvasIdeaNode::handleNodeStateChanged(int state)
{
    CanvasItem::handleNodeStateChanged(state);
    // A new idea is registered before it is placed and goes live quietly: take everything
    // it was given meanwhile.
    if (state != Document::Node::StateLive || !m_idea)
        return;
    readIdeaState();
    beginChange();
    ShapeClient::setTitle(m_idea->title(), false);
    ShapeClient::setMatrix(m_idea->wMatrix());
    if (m_idea->shape() != ShapeClient::shape())
        setShapeTarget(m_idea->shape());
    endChange();
    updatePosition();
    emit sizeChanged(nodeId(), currentLayer(), ShapeDrawData::size());
}

void CanvasIdeaNode::handleTitleChanged(const QUuid &id, const QString &title)
{
    CanvasItem::handleTitleChanged(id, title);
    beginChange();
    ShapeClient::setTitle(title, false);
    endChange();
}

void CanvasIdeaNode::handleFontChanged(const QUuid &id, const QFont &font)
{
    CanvasItem::handleFontChanged(id, font);
    beginChange();
    ShapeClient::setItemFont(font, false);
    endChange();
}

void CanvasIdeaNode::handleFillColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleFillColorChanged(id, colour);
    ShapeClient::setFillColor(colour);
}

void CanvasIdeaNode::handleTextColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleTextColorChanged(id, colour);
    ShapeDrawData::setColor3(colour);
}

void CanvasIdeaNode::handleLineColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleLineColorChanged(id, colour);
    ShapeClient::setColor2(colour);
}

void CanvasIdeaNode::handleLineWidthChanged(const QUuid &id, int width)
{
    CanvasItem::handleLineWidthChanged(id, width);
}

void CanvasIdeaNode::handleFillStyleChanged(const QUuid &id, int style)
{
    CanvasItem::handleFillStyleChanged(id, style);
    ShapeDrawData::setFillStyle(style);
}

void CanvasIdeaNode::stateChanged(int flags)
{
    CanvasItem::stateChanged(flags);
    if (flags & CanvasStateRoot::ItemScaleChanged && root())
        ShapeDrawData::setScale(root()->itemScale());
    if (flags & CanvasStateRoot::LayerChanged)
        readIdeaState();
    // Every change of the projection moves the item in the picture.
    const int projection = CanvasStateRoot::RectChanged | CanvasStateRoot::TiltChanged
                           | CanvasStateRoot::RotationChanged | CanvasStateRoot::CenterChanged
                           | CanvasStateRoot::LayerChanged | CanvasStateRoot::ItemScaleChanged;
    if (flags & projection)
        placeAt(canvasPosition());
}

void CanvasIdeaNode::displayOptionsChanged(int)
{
    update();
}

void CanvasIdeaNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    ShapeClient::paint(painter, isSelected(), false, 1.0, 1.0);
}

} // namespace MMView
} // namespace Orvan
