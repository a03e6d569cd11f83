#include "mapview/canvas/CanvasLinkNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/LinkPathGeometry.h"
#include "mapview/canvas/CanvasIdeaNode.h"

#include <QEasingCurve>
#include <QPainter>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {
// A link lies this far below the lower of its two ideas, so ideas always cover link ends.
const double kLinkBelowIdea = 0.0001;
// The arrow heads' size, which widens the band a directed link is hit in.
const int kArrowSize = 10;
} // namespace

CanvasLinkNode::CanvasLinkNode(Canvas *canvas, Document::LinkNode *link)
    : CanvasItem(canvas, link)
    , m_link(link)
{
    setFadeInCurve(QEasingCurve::InOutQuad, 500);
    setFadeOutCurve(QEasingCurve::InOutQuad, 100);
    connectToNode();
    if (link) {
        for (auto signal : {&Document::LinkNode::lineStyleChanged, &Document::LinkNode::directionChanged,
                            &Document::LinkNode::arrowStyleChanged})
            connect(link, signal, this, &CanvasLinkNode::handleShapeChanged);
        connect(link, &Document::LinkNode::pointsChanged, this, &CanvasLinkNode::handleEndMoved);
        connect(link, &Document::LinkNode::isReferenceChanged, this, &CanvasLinkNode::handleShapeChanged);
        connect(link, &Document::LinkNode::useGraduatedLineWidthChanged, this,
                &CanvasLinkNode::handleShapeChanged);
    }
}

CanvasLinkNode::~CanvasLinkNode() = default;

void CanvasLinkNode::handleShapeChanged()
{
    updateGeometry();
}

void CanvasLinkNode::handleLineWidthChanged(const QUuid &id, int width)
{
    CanvasItem::handleLineWidthChanged(id, width);
    updateGeometry();
}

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

QPolygonF CanvasLinkNode::controlPoints() const
{
    const QPointF fromCentre = m_from->pos();
    const QPointF toCentre = m_to->pos();
    const QPolygonF straight(QVector<QPointF>{fromCentre, toCentre});
    Document::LinkNode *link = m_link.data();
    if (!link || !link->isReference())
        return straight;
    const UIUtil::Vec2DList stored = link->points();
    if (stored.count() < 2)
        return straight;
    QPolygonF frame;
    for (int i = 0; i < stored.count(); ++i)
        frame << QPointF(stored.point(i).x, stored.point(i).y);
    // The stored points live in the flat map between the two centres; the picture shows
    // them projected.
    const CanvasStateRoot *state = root();
    const QPointF from = state ? state->mapPoint(fromCentre) : fromCentre;
    const QPointF to = state ? state->mapPoint(toCentre) : toCentre;
    QPolygonF display = LinkPath::framePointsToMap(frame, from, to);
    if (state) {
        for (QPointF &p : display)
            p = state->project(p);
    }
    return display;
}

void CanvasLinkNode::updateGeometry()
{
    beginChange();
    m_displayPoints = UIUtil::Vec2DList();
    m_path = QPolygonF();
    if (m_from && m_to) {
        const QPolygonF points = controlPoints();
        for (const QPointF &p : points)
            m_displayPoints.append(UIUtil::Vec2D(p.x(), p.y()));
        m_path = LinkPath::centreLine(points, m_link ? m_link->lineStyle() : 0);
        setZValue(std::min(m_from->zValue(), m_to->zValue()) - kLinkBelowIdea);
    }
    const bool withDirection = m_link && m_link->direction() != 0;
    m_outline = LinkPath::bandOutline(m_path, LinkPath::outlineHalfWidth(lineWidth(), kArrowSize, withDirection));
    updateWidths();
    m_bounds = m_outline.boundingRect().adjusted(-1, -1, 1, 1);
    endChange();
}

void CanvasLinkNode::updateWidths()
{
    double start = lineWidth();
    double end = start;
    Document::LinkNode *link = m_link.data();
    Document::IdeaNode *from = link ? link->fromIdea() : nullptr;
    if (link && link->useGraduatedLineWidth() && from) {
        const int level = from->level(root() ? root()->layer() : 0);
        start = LinkPath::graduatedFactor(level) * lineWidth();
        end = LinkPath::graduatedFactor(level + 1) * lineWidth();
    }
    m_widths = LinkPath::graduatedWidths(m_path, start, end);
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
    QPainterPath band;
    band.addPolygon(m_outline);
    band.closeSubpath();
    return band;
}

void CanvasLinkNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_path.size() < 2)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    for (int i = 0; i + 1 < m_path.size(); ++i) {
        const double width = m_widths.value(i, lineWidth());
        painter->setPen(QPen(lineColor(), std::max(1.0, width), Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(m_path.at(i), m_path.at(i + 1));
    }
}

} // namespace MMView
} // namespace Orvan
