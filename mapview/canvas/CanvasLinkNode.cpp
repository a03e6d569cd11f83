#include "mapview/canvas/CanvasLinkNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasDragPoint.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/editors/CanvasLinkTitleEdit.h"
#include "mapview/editors/CanvasLinkTitleTextEdit.h"
#include "mapview/canvas/LinkPathGeometry.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

namespace {
// A link lies this far below the lower of its two ideas, so ideas always cover link ends.
const double kLinkBelowIdea = 0.0001;
const double kLinkQuarterTurn = 1.57079632675;
const double kLinkDegreesPerRadian = 57.29577951471995;
// A tree link's first leg reaches at most this far beyond its from idea's outline.
const double kLinkElbowReach = 25;

using LinkPath::isListLayout;

double linkDot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double linkLength(const QPointF &a)
{
    return std::sqrt(linkDot(a, a));
}

QPolygonF linkPolygonOf(const UIUtil::Vec2DList &points)
{
    QPolygonF out;
    out.reserve(points.count());
    for (int i = 0; i < points.count(); ++i)
        out << QPointF(points.point(i).x, points.point(i).y);
    return out;
}

UIUtil::Vec2DList linkPointsOf(const QPolygonF &polygon)
{
    UIUtil::Vec2DList out;
    for (const QPointF &p : polygon)
        out.append(UIUtil::Vec2D(p.x(), p.y()));
    return out;
}
} // namespace

CanvasLinkNode::CanvasLinkNode(Canvas *canvas, LinkNode *link)
    // Painting asks which part of the link shows.
    : CanvasItem(canvas, link, QGraphicsItem::ItemUsesExtendedStyleOption)
    , m_link(link)
{
    setFadeInCurve(QEasingCurve::InOutQuad, 500);
    setFadeOutCurve(QEasingCurve::InOutQuad, 100);
    if (!link)
        return;
    readLinkValues();
    m_handleSize = 10.0;
    connectEssentials();
}

CanvasLinkNode::~CanvasLinkNode()
{
    if (m_titleEdit) {
        m_titleEdit->disconnect(this);
        delete m_titleEdit;
        m_titleEdit = nullptr;
    }
    endPointDrag();
    deleteLinkPointHandles();
    // The title is a scene item of its own: it goes with the link.
    delete m_titleItem.data();
    for (CanvasIdeaNode *end : {m_from.data(), m_to.data()}) {
        if (end)
            end->removeLinkEnd(this);
    }
    disconnectFromNode();
}

void CanvasLinkNode::readLinkValues()
{
    LinkNode *link = m_link.data();
    if (!link)
        return;
    m_direction = link->direction();
    m_arrowStyle = link->arrowStyle();
    m_lineStyle = link->lineStyle();
    m_points = link->points();
    m_isReference = link->isReference();
    m_useGraduatedLineWidth = link->useGraduatedLineWidth();
    m_subtreeLayout = link->subtreeLayout();
    m_linkLineColorAlgorithm = link->linkLineColorAlgorithm();
    Document::DocumentSettings *settings = link->documentSettings();
    if (Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr) {
        m_arrowSize = style->defaultLinkArrowSize();
        m_selectionColor = style->selectedItemColor();
        m_dottedReferenceLink = style->dottedReferenceLink();
    }
}

void CanvasLinkNode::readNode()
{
    CanvasItem::readNode();
    beginChange();
    readLinkValues();
    updateGeometry(true);
    endChange();
}

bool CanvasLinkNode::layerMatches(int layer) const
{
    return m_link && layer == m_link->linkLayer();
}

void CanvasLinkNode::connectEssentials()
{
    CanvasItem::connectEssentials();
    LinkNode *link = m_link.data();
    if (!link)
        return;
    if (followsThroughCanvas())
        return;
    const auto unique = Qt::UniqueConnection;
    connect(link, &LinkNode::pointsChanged, this, [this](const QUuid &, int layer) {
        if (!layerMatches(layer))
            return;
        m_points = m_link->points();
        updateGeometry(true);
    }, unique);
    connect(link, &LinkNode::lineStyleChanged, this, [this](const QUuid &, int layer, int style) {
        if (!layerMatches(layer))
            return;
        m_lineStyle = style;
        updateGeometry(true);
    }, unique);
}

void CanvasLinkNode::followNodeChange()
{
    CanvasItem::followNodeChange();
    LinkNode *link = m_link.data();
    if (!link || !followsThroughCanvas())
        return;
    // Every announced change of the link may have moved its points (layout points and the
    // subtree layout are announced without a value of their own), so the points are read
    // again with the line style.
    m_lineStyle = link->lineStyle();
    m_points = link->points();
    updateGeometry(true);
}

void CanvasLinkNode::connectToNode()
{
    CanvasItem::connectToNode();
    LinkNode *link = m_link.data();
    if (!link)
        return;
    const auto unique = Qt::UniqueConnection;
    connect(link, &LinkNode::directionChanged, this, [this](const QUuid &, int layer, int value) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_direction = value;
        invalidateDrawn();
        placeTitle();
        endChange();
    }, unique);
    connect(link, &LinkNode::arrowStyleChanged, this, [this](const QUuid &, int layer, int value) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_arrowStyle = value;
        invalidateDrawn();
        endChange();
    }, unique);
    connect(link, &LinkNode::useGraduatedLineWidthChanged, this, [this](const QUuid &, int layer, bool on) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_useGraduatedLineWidth = on;
        invalidateDrawn();
        endChange();
    }, unique);
    connect(link, &LinkNode::isReferenceChanged, this, [this](const QUuid &, int layer, bool on) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_isReference = on;
        endChange();
    }, unique);
    connect(link, &LinkNode::linkLineColorAlgorithmChanged, this, [this](const QUuid &, int layer, int value) {
        if (!layerMatches(layer))
            return;
        m_linkLineColorAlgorithm = value;
        repaintItem();
    }, unique);
    connect(link, &LinkNode::subtreeLayoutChanged, this, [this](const QUuid &, int layer, int layout) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_subtreeLayout = layout;
        updateLinkPoints();
        invalidateDrawn();
        endChange();
    }, unique);
    connect(link, &LinkNode::neighbourOrderChanged, this, [this](const QUuid &, int layer) {
        if (layerMatches(layer))
            setEndItems(m_to.data(), m_from.data(), true);
    }, unique);
    const auto moved = [this](const QUuid &, int layer) {
        if (layerMatches(layer))
            updateGeometry(true);
    };
    connect(link, &LinkNode::moved, this, moved, unique);
    connect(link, &LinkNode::neighbourMoved, this, moved, unique);
    connect(link, &LinkNode::defaultShapeChanged, this, [this](const QUuid &, bool) {
        handleUseDefaultShapeChanged();
    }, unique);
    Document::DocumentSettings *settings = link->documentSettings();
    if (Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr) {
        connect(style, &Document::IdeaMapStyle::dottedReferenceLinkChanged, this, [this](bool on) {
            if (on == m_dottedReferenceLink)
                return;
            // A dotted link is hit and drawn along its plain line, a tapering one along its band.
            beginChange();
            m_dottedReferenceLink = on;
            invalidateDrawn();
            endChange();
        });
    }
}

void CanvasLinkNode::disconnectFromNode()
{
    CanvasItem::disconnectFromNode();
}

void CanvasLinkNode::handleNodeStateChanged(int state)
{
    CanvasItem::handleNodeStateChanged(state);
    if (state != Document::Node::StateLive || !m_link)
        return;
    beginChange();
    readLinkValues();
    updateGeometry(true);
    endChange();
}

void CanvasLinkNode::handleTitleChanged(const QUuid &id, const QString &title)
{
    CanvasItem::handleTitleChanged(id, title);
    updateTitle();
}

void CanvasLinkNode::handleFontChanged(const QUuid &id, const QFont &font)
{
    CanvasItem::handleFontChanged(id, font);
    updateTitle();
}

void CanvasLinkNode::handleFillColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleFillColorChanged(id, colour);
    updateTitle();
}

void CanvasLinkNode::handleTextColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleTextColorChanged(id, colour);
    updateTitle();
}

void CanvasLinkNode::handleSelectedChanged(bool selected)
{
    setSelected(selected);
}

void CanvasLinkNode::handleLineWidthChanged(const QUuid &id, int width)
{
    CanvasItem::handleLineWidthChanged(id, width);
    beginChange();
    invalidateDrawn();
    endChange();
}

Document::DrawableNode *CanvasLinkNode::node() const
{
    return m_link.data();
}

LinkNode *CanvasLinkNode::link() const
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

QRectF CanvasLinkNode::rectForSize(const QSizeF &) const
{
    if (m_titleItem) {
        QRectF r = m_titleItem->bounds();
        r.moveTopLeft(m_titleItem->position());
        return r;
    }
    const QPoint anchor = titleAnchor();
    return QRectF(anchor.x() - 50, anchor.y() - 12.5, 100, 25);
}

void CanvasLinkNode::refresh()
{
    ensureConnected();
    beginChange();
    updateTitle();
    updateGeometry(true);
    endChange();
}

void CanvasLinkNode::setEndItems(CanvasIdeaNode *from, CanvasIdeaNode *to, bool full)
{
    beginChange();
    for (CanvasIdeaNode *old : {m_from.data(), m_to.data()}) {
        if (old && old != from && old != to)
            old->removeLinkEnd(this);
    }
    m_from = from;
    m_to = to;
    for (CanvasIdeaNode *end : {from, to}) {
        if (end)
            end->addLinkEnd(this);
    }
    updateGeometry(full);
    endChange();
}

void CanvasLinkNode::forgetEndItem(CanvasIdeaNode *end)
{
    if (m_from == end)
        m_from = nullptr;
    if (m_to == end)
        m_to = nullptr;
}

void CanvasLinkNode::handleEndMoved(CanvasIdeaNode *end)
{
    if (end == m_to.data())
        handleToMovedTo();
    else if (end == m_from.data())
        handleFromMovedTo();
}

void CanvasLinkNode::handleEndResized(CanvasIdeaNode *)
{
    updateTitle();
    if (!m_link)
        return;
    beginChange();
    updateGeometry(false);
    placeTitle();
    endChange();
}

void CanvasLinkNode::handleFromMovedTo()
{
    updateGeometry(true);
}

void CanvasLinkNode::handleToMovedTo()
{
    LinkNode *link = m_link.data();
    if (!link || !m_from || !m_to) {
        updateGeometry(true);
        return;
    }
    m_subtreeLayout = link->subtreeLayout();
    beginChange();
    IdeaNode *lastChild = link->lastChildOfFromIdea();
    CanvasIdeaNode *lastItem = lastChild && canvas() ? canvas()->canvasIdeaNodeFor(lastChild) : nullptr;
    if (!m_isReference && isListLayout(m_subtreeLayout) && lastChild && lastChild != link->toIdea() && lastItem) {
        const QPointF from = mapPoint(m_from->pos());
        const QPointF to = mapPoint(m_to->pos());
        const QPointF last = mapPoint(lastItem->pos());
        m_points = LinkNode::listLayoutPath(UIUtil::Vec2D(from.x(), from.y()), UIUtil::Vec2D(to.x(), to.y()),
                                            UIUtil::Vec2D(last.x(), last.y()));
        link->setLayoutPoints(m_points);
    }
    updateGeometry(true);
    endChange();
}

QPointF CanvasLinkNode::mapPoint(const QPointF &display) const
{
    return root() ? root()->mapPoint(display) : display;
}

QPointF CanvasLinkNode::projectPoint(const QPointF &map) const
{
    return root() ? root()->project(map) : map;
}

void CanvasLinkNode::updateGeometry(bool full)
{
    beginChange();
    if (m_from && m_to) {
        m_fromCentre = m_from->pos();
        m_toCentre = m_to->pos();
        // An open title editor keeps the link above everything until it closes.
        if (!isTitleEditVisible()) {
            if (zValue() >= m_from->zValue())
                setZValue(m_from->zValue() - kLinkBelowIdea);
            if (zValue() >= m_to->zValue())
                setZValue(m_to->zValue() - kLinkBelowIdea);
        }
    } else {
        m_fromCentre = m_toCentre = QPointF();
    }
    if (full) {
        LinkNode *link = m_link.data();
        if (link && !m_isReference && isListLayout(m_subtreeLayout)) {
            IdeaNode *lastChild = link->lastChildOfFromIdea();
            if (lastChild && lastChild == link->toIdea()) {
                ensureDrawn();
                if (m_path.size() != 2)
                    resetToStraightPoints();
            } else {
                m_points = link->points();
            }
        }
        if (link)
            m_subtreeLayout = link->subtreeLayout();
        updateLinkPoints();
    }
    invalidateDrawn();
    if (full) {
        // The title follows the new path; updateTitle hides a title there is none to show.
        updateTitle();
        if (m_titleItem && titleWanted())
            m_titleItem->show();
    }
    endChange();
}

void CanvasLinkNode::beginChange()
{
    if (m_drawing)
        return;
    // The scene reads the bounds before a change to repaint them. A stale geometry has not
    // been painted since it went stale, so its last bounds are the ones painted.
    m_preparingChange = true;
    CanvasItem::beginChange();
    m_preparingChange = false;
}

void CanvasLinkNode::endChange()
{
    // Working out a stale geometry changes nothing the scene has not been told of.
    if (!m_drawing)
        CanvasItem::endChange();
}

void CanvasLinkNode::invalidateDrawn()
{
    // A title is placed along the path, so a titled link keeps its geometry current.
    if (m_titleItem) {
        m_drawnStale = false;
        updateDrawn();
        return;
    }
    m_drawnStale = true;
}

void CanvasLinkNode::ensureDrawn() const
{
    if (m_drawnStale && !m_drawing && !m_preparingChange)
        const_cast<CanvasLinkNode *>(this)->updateDrawn();
}

bool CanvasLinkNode::catchUpDrawn()
{
    if (!m_drawnStale || m_drawing)
        return false;
    updateDrawn();
    return true;
}

void CanvasLinkNode::updateDrawn()
{
    m_drawnStale = false;
    const bool wasDrawing = m_drawing;
    m_drawing = true;
    m_fromCrossing = m_fromCentre;
    m_toCrossing = m_toCentre;
    if (m_from && m_to) {
        m_from->outlineIntersection(m_toCentre, m_fromCentre, m_fromCrossing);
        m_to->outlineIntersection(m_fromCentre, m_toCentre, m_toCrossing);
    }
    updatePath();
    m_drawing = wasDrawing;
}

QPolygonF CanvasLinkNode::path() const
{
    ensureDrawn();
    return m_path;
}

QPolygonF CanvasLinkNode::outline() const
{
    ensureDrawn();
    return m_outline;
}

QVector<double> CanvasLinkNode::widths() const
{
    ensureDrawn();
    return m_widths;
}

QPointF CanvasLinkNode::fromCrossing() const
{
    ensureDrawn();
    return m_fromCrossing;
}

QPointF CanvasLinkNode::toCrossing() const
{
    ensureDrawn();
    return m_toCrossing;
}

void CanvasLinkNode::resetToStraightPoints()
{
    // Written in place: every link of a straight map comes here on every turn of the view.
    if (m_displayPoints.count() != 2)
        m_displayPoints = UIUtil::Vec2DList(2);
    m_displayPoints.setPoint(0, UIUtil::Vec2D(m_fromCentre.x(), m_fromCentre.y()));
    m_displayPoints.setPoint(1, UIUtil::Vec2D(m_toCentre.x(), m_toCentre.y()));
    if (m_path.size() != 2)
        m_path.resize(2);
    m_path[0] = m_fromCentre;
    m_path[1] = m_toCentre;
}

void CanvasLinkNode::updateLinkPoints()
{
    const bool bothEnds = m_from && m_to;
    // The stored points are in the link frame; placed between the two centres on the map,
    // then projected.
    const auto mapStored = [this]() {
        const QPointF from = mapPoint(m_fromCentre);
        const QPointF to = mapPoint(m_toCentre);
        QPolygonF display = LinkPath::framePointsToMap(linkPolygonOf(m_points), from, to);
        for (QPointF &p : display)
            p = projectPoint(p);
        m_displayPoints = linkPointsOf(display);
    };
    if (m_isReference && bothEnds) {
        if (m_points.count() < 2) {
            resetToStraightPoints();
            if (m_link && !m_link->useDefaultShape())
                m_link->setDefaultShape(true);
        } else {
            mapStored();
        }
    } else if (isListLayout(m_subtreeLayout)) {
        if (m_points.count() < 3)
            resetToStraightPoints();
        else if (bothEnds)
            mapStored();
    } else if (m_subtreeLayout >= 1 && m_subtreeLayout <= 9 && m_subtreeLayout != 5 && m_subtreeLayout != 6
               && m_subtreeLayout != 7) {
        if (m_link && bothEnds)
            computeTreePoints(m_subtreeLayout != 3 && m_subtreeLayout != 4 && m_subtreeLayout != 8);
        else
            resetToStraightPoints();
    } else {
        resetToStraightPoints();
    }
    updateLinkPointHandles();
}

void CanvasLinkNode::computeTreePoints(bool vertical)
{
    LinkNode *link = m_link.data();
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    if (!fromIdea || !m_from || !m_to)
        return;
    const int layer = currentLayer();
    const QPointF e = mapPoint(m_fromCentre);
    const QPointF d = mapPoint(m_toCentre);

    double angle = 0;
    if (!fromIdea->isCentral(layer)) {
        IdeaNode *parent = fromIdea->upIdea(layer);
        const int parentLayout = parent ? parent->subtreeLayout(layer) : -1;
        CanvasLinkNode *upItem = nullptr;
        if (parent && canvas())
            upItem = canvas()->canvasLinkNodeFor(fromIdea->upLink(layer));
        if (parent && parentLayout == fromIdea->subtreeLayout(layer) && upItem) {
            angle = upItem->startAngle();
        } else {
            const UIUtil::Vec2D direction = fromIdea->directionToParent(layer, true);
            QPointF w(direction.x, direction.y);
            CanvasIdeaNode *parentItem = parent && canvas() ? canvas()->canvasIdeaNodeFor(parent) : nullptr;
            if (parent && parentItem) {
                const QPointF p = mapPoint(parentItem->pos());
                const QPointF f = mapPoint(m_from->pos());
                if (parentLayout == 0 || (fromIdea->isLastChild(layer) && isListLayout(parentLayout))) {
                    w = p - f;
                } else if (isListLayout(parentLayout)) {
                    LinkNode *lastDown = parent->lastDownLink(layer);
                    IdeaNode *lastIdea = lastDown ? lastDown->toIdea() : nullptr;
                    CanvasIdeaNode *lastItem = lastIdea ? canvas()->canvasIdeaNodeFor(lastIdea) : nullptr;
                    if (lastItem) {
                        const QPointF r = p - mapPoint(lastItem->pos());
                        const QPointF q(r.y(), -r.x());
                        const QPointF scaled = q * linkDot(p - f, q);
                        const double length = linkLength(scaled);
                        w = length > 0 ? scaled / length : QPointF();
                    }
                }
            }
            if (linkLength(w) == 0)
                w = QPointF(0, -1);
            angle = -std::atan2(-w.x(), -w.y());
        }
    }
    m_startAngle = angle;

    const double a = angle + (vertical ? kLinkQuarterTurn : 0);
    const QPointF u(std::cos(a), std::sin(a));
    const double reach = m_to->width() + m_from->height() + m_from->width() + m_to->height();
    QPointF b = u * reach;
    if (linkDot(e - d, b) < 0)
        b = -b;
    QPointF r = projectPoint(d);
    m_to->outlineIntersection(projectPoint(d), projectPoint(d + b), r);
    QPointF g = projectPoint(e);
    m_from->outlineIntersection(projectPoint(e), projectPoint(e - b), g);
    const QPointF rMap = mapPoint(r);
    const QPointF gMap = mapPoint(g);
    QPointF h = (rMap - gMap) * 0.5;
    const double k = std::fabs(linkDot(h, u));
    if (k > kLinkElbowReach)
        h *= kLinkElbowReach / k;
    const double along = linkDot(h, u);
    const QPointF p1 = gMap + u * along;
    const QPointF p2 = rMap + u * linkDot(gMap + h - rMap, u);
    m_displayPoints = linkPointsOf(QPolygonF(QVector<QPointF>{projectPoint(e), projectPoint(p1), projectPoint(p2),
                                                              projectPoint(d)}));
}

void CanvasLinkNode::updatePath()
{
    if (!m_link || catchUpDrawn())
        return;
    beginChange();
    m_path = LinkPath::centreLine(linkPolygonOf(m_displayPoints), m_lineStyle);
    updateOutline();
    updateEnds();
    updateBounds();
    if (m_titleItem) {
        m_titleItem->setPath(m_path);
        placeTitle();
    }
    endChange();
}

void CanvasLinkNode::updateEnds()
{
    if (catchUpDrawn())
        return;
    const int n = m_path.size();
    double start = lineWidth();
    double end = start;
    LinkNode *link = m_link.data();
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    if (m_useGraduatedLineWidth && fromIdea) {
        const int level = fromIdea->level(currentLayer());
        start = LinkPath::graduatedFactor(level);
        end = LinkPath::graduatedFactor(level + 1);
    }
    const QVector<double> widths = LinkPath::graduatedWidths(m_path, start, end);
    const bool dotted = m_dottedReferenceLink && m_isReference;
    // A tapering link's arrow grows with the width where it meets the idea; the to end of a
    // dotted one keeps the plain size.
    const auto arrowSizeAt = [&](const QPointF &x, int t, bool toEnd) {
        if (!m_useGraduatedLineWidth || (toEnd && dotted))
            return m_arrowSize;
        const bool known = widths.size() >= t + 2;
        const double wk = known ? widths.at(t) : 1.0;
        const double ws = known ? widths.at(t + 1) : 1.0;
        const QPointF p = m_path.at(t);
        const QPointF q = m_path.at(t + 1);
        const double span = (p - q).manhattanLength();
        const double wx = span > 0 ? ((p - x).manhattanLength() * ws + (q - x).manhattanLength() * wk) / span : wk;
        return int(m_arrowSize * (lineWidth() * 0.125 * wx + 1));
    };
    const auto reachOf = [](const CanvasIdeaNode *item) {
        return 0.5 * std::sqrt(double(item->width()) * item->width() + double(item->height()) * item->height());
    };
    bool fromFound = false;
    bool toFound = false;
    bool fromOutline = false;
    bool toOutline = false;
    m_fromEnd = QPolygonF();
    m_toEnd = QPolygonF();
    for (int t = 0; t + 1 < n && (!fromFound || !toFound); ++t) {
        QPointF x;
        if (!fromFound && m_from && m_from->outlineIntersection(m_path.at(t + 1), m_path.at(t), x)) {
            fromFound = true;
            m_fromArrowTip = x;
            if (m_direction == 2 || m_direction == 3)
                m_fromEnd = endPolygon(x, m_path.at(t + 1), arrowSizeAt(x, t, false), m_arrowStyle, reachOf(m_from));
            else
                fromOutline = true;
        }
        if (!toFound && m_to && m_to->outlineIntersection(m_path.at(t), m_path.at(t + 1), x)) {
            toFound = true;
            m_toArrowTip = x;
            if (m_direction == 1 || m_direction == 3)
                m_toEnd = endPolygon(x, m_path.at(t), arrowSizeAt(x, t, true), m_arrowStyle, reachOf(m_to));
            else
                toOutline = true;
        }
    }
    m_fromCrossed = fromFound;
    m_toCrossed = toFound;
    // An end without an arrow is the idea's own outline, asked of the idea when wanted.
    m_fromEndIsOutline = (fromOutline || !fromFound) && m_from;
    m_toEndIsOutline = (toOutline || !toFound) && m_to;
    m_widths = widths;
    m_taper.clear();
}

QPolygonF CanvasLinkNode::endPolygon(const QPointF &crossing, const QPointF &neighbour, int size, int style,
                                     double reach) const
{
    if (style <= 0 || style > 3 || crossing == neighbour)
        return QPolygonF();
    const QPointF h = mapPoint(crossing);
    const QPointF m = mapPoint(neighbour);
    const double length = linkLength(h - m);
    if (length == 0)
        return QPolygonF();
    const QPointF o = (h - m) / length;
    const QPointF side(o.y(), -o.x());
    const int half = size / 2;
    const QPointF left = h - o * size + side * half;
    const QPointF right = h - o * size - side * half;
    const QPointF across(-o.y(), o.x());
    const QPointF k1 = h + across * reach + o * reach;
    const QPointF k2 = h - across * reach + o * reach;
    QPolygonF out;
    if (style == 1)
        out << projectPoint(left) << crossing << projectPoint(right);
    else if (style == 2)
        out << projectPoint(left) << projectPoint(h - o * half) << projectPoint(right);
    else
        out << projectPoint(left) << projectPoint(right);
    out << projectPoint(k1) << projectPoint(k2);
    return out;
}

QPolygonF CanvasLinkNode::fromEnd() const
{
    ensureDrawn();
    return m_fromEndIsOutline && m_from ? m_from->outlinePolygon() : m_fromEnd;
}

QPolygonF CanvasLinkNode::toEnd() const
{
    ensureDrawn();
    return m_toEndIsOutline && m_to ? m_to->outlinePolygon() : m_toEnd;
}

void CanvasLinkNode::updateOutline()
{
    if (catchUpDrawn() || m_path.isEmpty())
        return;
    LinkNode *link = m_link.data();
    const bool dotted = m_dottedReferenceLink && link && link->isReference();
    if (isSelected() && (!m_useGraduatedLineWidth || dotted)) {
        QRectF r = m_path.boundingRect();
        const int side = int(m_handleSize);
        const int q = int((m_handleSize + 0.5) * 0.5);
        // The handles at the ends lie under the ideas, unless the link was raised for its editor.
        const bool raised = isTitleEditVisible();
        for (int i = 0; i < m_displayPoints.count(); ++i) {
            if (raised && (i == 0 || i == m_displayPoints.count() - 1))
                continue;
            const UIUtil::Vec2D p = m_displayPoints.point(i);
            r |= QRectF(int(p.x - q), int(p.y - q), side, side);
        }
        r.setWidth(r.width() + 2);
        r.setHeight(r.height() + 2);
        m_outline = QPolygonF(QVector<QPointF>{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
        return;
    }
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    IdeaNode *toIdea = link ? link->toIdea() : nullptr;
    if (m_useGraduatedLineWidth && !dotted && fromIdea && toIdea) {
        const int layer = currentLayer();
        const double start = LinkPath::graduatedFactor(fromIdea->level(layer));
        const double end = LinkPath::graduatedFactor(toIdea->level(layer));
        const int n = m_path.size();
        QPolygonF band;
        for (int t = 0; t < n; ++t) {
            const double w = n > 1 ? start * std::pow(end / start, double(t) / (n - 1)) : start;
            const QPointF before = m_path.at(std::max(t - 1, 0));
            const QPointF after = m_path.at(std::min(t + 1, n - 1));
            const double dx = after.x() - before.x();
            const double dy = before.y() - after.y();
            const double length = std::sqrt(dx * dx + dy * dy);
            const QPointF offset = length > 0 ? QPointF(dy, dx) * (lineWidth() * w / length) : QPointF();
            const QPointF p = mapPoint(m_path.at(t));
            band.append(projectPoint(p - offset));
            band.prepend(projectPoint(p + offset));
        }
        m_outline = band;
        return;
    }
    const int half = LinkPath::outlineHalfWidth(lineWidth(), m_arrowSize, m_direction != 0);
    m_outline = LinkPath::bandOutline(m_path, half);
}

double CanvasLinkNode::widthAt(double distance)
{
    ensureDrawn();
    if (m_widths.isEmpty() || m_widths.size() != m_path.size()) {
        updateEnds();
        return 0;
    }
    double walked = 0;
    double segment = 0;
    int j = 0;
    for (j = 1; j < m_path.size(); ++j) {
        segment = (m_path.at(j) - m_path.at(j - 1)).manhattanLength();
        walked += segment;
        if (walked >= distance)
            break;
    }
    j = std::min(j, int(m_path.size()) - 1);
    const double f = segment > 0 ? (walked - distance) / segment : 0.0;
    if (f < 0)
        return 0;
    return m_widths.at(std::max(j - 1, 0)) * f + (1 - f) * m_widths.at(j);
}

void CanvasLinkNode::storePointsOnNode()
{
    LinkNode *link = m_link.data();
    if (!link || m_displayPoints.count() < 2)
        return;
    UIUtil::Vec2DList points;
    const int n = m_displayPoints.count();
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            points.append(UIUtil::Vec2D(0, 0));
        } else if (i == n - 1) {
            points.append(UIUtil::Vec2D(0, 1));
        } else {
            const QPointF p = mapPoint(QPointF(m_displayPoints.point(i).x, m_displayPoints.point(i).y));
            points.append(link->toLinkLocal(UIUtil::Vec2D(p.x(), p.y())));
        }
    }
    m_points = points;
    link->setPoints(points);
}

void CanvasLinkNode::updateBounds()
{
    m_bounds = (m_outline.boundingRect() | paintedExtent()).adjusted(-1, -1, 1, 1);
}

CanvasLinkTitle *CanvasLinkNode::titleItem() const
{
    return m_titleItem.data();
}

bool CanvasLinkNode::titleWanted() const
{
    return !title().isEmpty() && isVisible() && !isCollapsed();
}

void CanvasLinkNode::updateTitle()
{
    if (!titleWanted()) {
        if (m_titleItem)
            m_titleItem->hide();
        return;
    }
    LinkNode *link = m_link.data();
    if (!m_titleItem) {
        ensureDrawn();
        m_titleItem = new CanvasLinkTitle(canvas(), link, currentLayer(), m_path);
        connect(m_titleItem.data(), &CanvasLinkTitle::selectedChanged, this, &CanvasLinkNode::handleSelectedChanged);
        connect(m_titleItem.data(), &CanvasLinkTitle::showLinkTitleEdit, this, &CanvasLinkNode::handleOpenTitleEdit);
        connect(m_titleItem.data(), &CanvasLinkTitle::showSelectionContextMenu, this,
                &CanvasItem::showSelectionContextMenu);
        if (canvas())
            canvas()->addItem(m_titleItem.data());
        // A titled link follows every change of its node: the title shows them.
        if (!isConnectedToNode())
            connectToNode();
    }
    CanvasLinkTitle *item = m_titleItem.data();
    item->setLinkFont(font());
    item->setTextColor(textColor());
    // The title is text, not markup.
    item->setTextHtml(QStringLiteral("<center>") + title().toHtmlEscaped() + QStringLiteral("</center>"));
    // Measured only when text or font changed; wrapTitle decides the width from that.
    item->measure();
    item->setDepth(zValue() + 0.1);
    item->setLinkItem(this);
    item->setFromItem(m_from.data());
    item->setToItem(m_to.data());
    if (!m_path.isEmpty())
        placeTitle();
    wrapTitle();
}

void CanvasLinkNode::wrapTitle()
{
    CanvasLinkTitle *item = m_titleItem.data();
    LinkNode *link = m_link.data();
    if (!item || !m_from || !m_to || !link || link->titleLocation() == 3)
        return;
    // Decided on the unwrapped title where it would stand, so that a title whose width
    // stays is not laid out again.
    const QRectF bounds = item->naturalBounds();
    const QRect whole = bounds.toRect();
    const QPoint anchor = m_path.isEmpty() ? QPoint() : titleAnchor();
    const QPointF at = m_path.isEmpty() ? item->scenePos()
                                        : QPointF(anchor.x() - whole.width() / 2, anchor.y() - whole.height() / 2);
    const QPointF m = at + QPointF(bounds.width() / 2, bounds.height() / 2);
    double width = 0;
    double height = 0;
    const auto avoid = [&](const QPointF &o, double w, double h) {
        const double candidateWidth = std::fabs(2 * (m.x() - o.x())) - w;
        const double candidateHeight = std::fabs(2 * (m.y() - o.y())) - h;
        width = width <= 0 ? candidateWidth : std::min(width, candidateWidth);
        height = height <= 0 ? candidateHeight : std::min(height, candidateHeight);
    };
    const auto avoidIdea = [&](CanvasIdeaNode *idea) {
        if (idea && item->unwrappedCollidesWith(idea, at))
            avoid(idea->pos(), idea->width(), idea->height());
    };
    avoidIdea(m_from.data());
    avoidIdea(m_to.data());
    // The neighbouring links of the from idea, with their titles.
    if (IdeaNode *fromIdea = link->fromIdea()) {
        const int layer = currentLayer();
        for (LinkNode *other : {fromIdea->nextLink(layer, link, false), fromIdea->previousLink(layer, link, false)}) {
            CanvasLinkNode *otherItem = other && canvas() ? canvas()->canvasLinkNodeFor(other) : nullptr;
            if (!otherItem)
                continue;
            avoidIdea(otherItem->toItem());
            CanvasLinkTitle *otherTitle = otherItem->titleItem();
            if (otherTitle && !otherItem->title().isEmpty() && item->unwrappedCollidesWith(otherTitle, at)) {
                const QRectF r = otherTitle->bounds();
                avoid(otherTitle->scenePos() + QPointF(r.width() / 2, r.height() / 2), r.width(), r.height());
            }
        }
    }
    const QFontMetricsF metrics(item->font());
    double limit = 0;
    if (width > metrics.maxWidth() && width > height)
        limit = width;
    else if (height > metrics.height())
        limit = bounds.width() * bounds.height() / height;
    const bool wrap = limit > 0 && metrics.horizontalAdvance(item->toPlainText()) > limit;
    if (item->setWrapWidth(wrap ? limit : -1) && !m_path.isEmpty())
        placeTitle();
}

void CanvasLinkNode::placeTitle()
{
    CanvasLinkTitle *item = m_titleItem.data();
    if (!item)
        return;
    const QRect r = item->bounds().toRect();
    const QPoint anchor = titleAnchor();
    item->setPosition(QPoint(anchor.x() - r.width() / 2, anchor.y() - r.height() / 2));
}

QPoint CanvasLinkNode::titleAnchor() const
{
    ensureDrawn();
    const auto whole = [](const QPointF &p) { return QPoint(int(p.x()), int(p.y())); };
    const int n = m_path.size();
    if (n == 0)
        return QPoint();
    if (m_subtreeLayout == 0 || m_isReference) {
        if (n == 2)
            return whole((m_fromCrossing + m_toCrossing) / 2);
        return LinkPath::pointAlong(m_path, 0.5).toPoint();
    }
    LinkNode *link = m_link.data();
    IdeaNode *fromIdea = link ? link->fromIdea() : nullptr;
    IdeaNode *toIdea = link ? link->toIdea() : nullptr;
    const int layer = currentLayer();
    const bool list = isListLayout(m_subtreeLayout);
    // The middle of a leg from point a to where it enters the to idea.
    const auto legMiddle = [&](const QPointF &a, const QPointF &b) {
        QPointF y = b;
        if (!m_to || !m_to->outlineIntersection(a, b, y))
            y = b;
        return whole((a + y) / 2);
    };
    if (n == 2 && list && fromIdea && toIdea) {
        const UIUtil::Vec2D fromAt = fromIdea->position(layer);
        const UIUtil::Vec2D toAt = toIdea->position(layer);
        const QPointF f(fromAt.x, fromAt.y);
        const QPointF v = QPointF(toAt.x, toAt.y) - f;
        double t = 1;
        const double squared = linkDot(v, v);
        if (squared > 0) {
            const QList<IdeaNode *> subtree = fromIdea->subtreeIdeas(layer, false);
            for (int i = 0; i + 1 < subtree.size(); ++i) {
                const UIUtil::Vec2D at = subtree.at(i)->position(layer);
                const double d = linkDot(QPointF(at.x, at.y) - f, v) / squared;
                if (d < 1)
                    t = std::min(t, 1 - d);
            }
        }
        const double a = t / 2;
        return whole(m_toCrossing * (1 - a) + m_fromCrossing * a);
    }
    if (n == 3)
        return legMiddle(m_path.at(1), m_path.at(2));
    if (n == 4)
        return legMiddle(m_path.at(2), m_path.at(3));
    LinkNode *lastDown = list && fromIdea ? fromIdea->lastDownLink(layer) : nullptr;
    IdeaNode *lastChild = lastDown ? lastDown->toIdea() : nullptr;
    if (list && lastChild) {
        if (link->titleLocation() == 2 && m_displayPoints.count() == 3) {
            const UIUtil::Vec2D a = m_displayPoints.point(1);
            const UIUtil::Vec2D b = m_displayPoints.point(2);
            return legMiddle(QPointF(a.x, a.y), QPointF(b.x, b.y));
        }
        CanvasIdeaNode *lastItem = canvas() ? canvas()->canvasIdeaNodeFor(lastChild) : nullptr;
        const QPointF across = m_from && lastItem ? m_from->pos() - lastItem->pos() : QPointF();
        const double acrossLength = linkLength(across);
        if (acrossLength > 0) {
            // Walk the curve until half of its reach across the list is covered.
            const QPointF d = across / acrossLength;
            const QPointF first = m_path.first();
            const auto reach = [&](const QPointF &q) {
                return std::fabs((q.x() - first.x()) * d.y() - (q.y() - first.y()) * d.x());
            };
            double j = reach(m_path.last());
            for (int i = 0; i + 1 < n && m_to; ++i) {
                QPointF crossing;
                if (m_to->outlineIntersection(m_path.at(i), m_path.at(i + 1), crossing))
                    j = reach(crossing);
            }
            int k = 0;
            double s = 0;
            while (j / 2 > s && k < n - 1) {
                s = reach(m_path.at(k));
                ++k;
            }
            const double g = s - j / 2;
            const QPointF e = m_path.at(std::max(k - 1, 0)) - m_path.at(k);
            const double eLength = linkLength(e);
            return whole(eLength > 0 ? m_path.at(k) + e * (2 * g / eLength) : m_path.at(k));
        }
        return LinkPath::pointAlong(m_path, 0.5).toPoint();
    }
    const int location = link ? link->titleLocation() : 0;
    QPoint anchor = LinkPath::pointAlong(m_path, location == 1 ? 0.7 : 0.5).toPoint();
    if (location == 2 && fromIdea && toIdea && m_to) {
        // Off the link: turned onto the line through the to idea at the link's start angle.
        const int layout = fromIdea->subtreeLayout(layer);
        double a = m_startAngle;
        if (layout == 3 || layout == 4 || layout == 8)
            a += kLinkQuarterTurn;
        if (layout == 1 || layout == 2 || layout == 9 || layout == 3 || layout == 4 || layout == 8) {
            const QPointF t = m_to->pos();
            const int dx = int(anchor.x() - t.x());
            const int dy = int(anchor.y() - t.y());
            const double u = dx * std::sin(a) + dy * std::cos(a);
            anchor = QPoint(int(int(u * std::sin(a)) + t.x()), int(int(u * std::cos(a)) + t.y()));
        }
    }
    return anchor;
}

void CanvasLinkNode::updateLinkPointHandles()
{
    // Handles are made when a link is first selected: most links of a large map never are.
    if (m_linkPoints.isEmpty() && !isSelected())
        return;
    m_pointsReady = false;
    const int n = m_displayPoints.count();
    if (m_linkPoints.size() == n) {
        for (int i = 0; i < n; ++i)
            m_linkPoints.at(i)->setPos(m_displayPoints.point(i).x, m_displayPoints.point(i).y);
    } else {
        deleteLinkPointHandles();
        for (int i = 0; i < n; ++i) {
            const QPointF at(m_displayPoints.point(i).x, m_displayPoints.point(i).y);
            auto *handle = new CanvasLinkPoint(this, m_handleSize, at, m_selectionColor);
            connect(handle, &QGraphicsObject::xChanged, this, &CanvasLinkNode::handlePointsMoved);
            connect(handle, &QGraphicsObject::yChanged, this, &CanvasLinkNode::handlePointsMoved);
            handle->setVisible(false);
            if (scene())
                handle->installSceneEventFilter(this);
            m_linkPoints.append(handle);
        }
    }
    m_pointsReady = true;
    showLinkPointHandles();
}

void CanvasLinkNode::deleteLinkPointHandles()
{
    const QList<CanvasLinkPoint *> handles = m_linkPoints;
    m_linkPoints.clear();
    for (CanvasLinkPoint *handle : handles) {
        handle->disconnect(this);
        if (handle->scene())
            handle->scene()->removeItem(handle);
        handle->setParentItem(nullptr);
        handle->deleteLater();
    }
}

void CanvasLinkNode::showLinkPointHandles()
{
    // A selected reference link is reshaped by its handles; other links show squares.
    const bool shown = isSelected() && m_isReference;
    for (CanvasLinkPoint *handle : qAsConst(m_linkPoints)) {
        if (shown) {
            handle->setColor(m_selectionColor);
            if (scene())
                handle->installSceneEventFilter(this);
        }
        handle->setVisible(shown);
    }
}

void CanvasLinkNode::handlePointsMoved()
{
    LinkNode *link = m_link.data();
    if (!m_pointsReady || !link)
        return;
    // A drag by the mouse opens one undo step that its release closes.
    QGraphicsItem *grabber = scene() ? scene()->mouseGrabberItem() : nullptr;
    if (!m_pointDragOpen && grabber && grabber->parentItem() == this) {
        link->beginUndoMacro(tr("change points"));
        m_pointDragOpen = true;
    }
    beginChange();
    link->setDefaultShape(false);
    handleUseDefaultShapeChanged();
    invalidateDrawn();
    endChange();
}

void CanvasLinkNode::handleUseDefaultShapeChanged()
{
    for (int i = 0; i < m_linkPoints.size() && i < m_displayPoints.count(); ++i) {
        const QPointF at = m_linkPoints.at(i)->pos();
        m_displayPoints.setPoint(i, UIUtil::Vec2D(at.x(), at.y()));
    }
    // The points follow the drawn control points from now on.
    storePointsOnNode();
}

void CanvasLinkNode::endPointDrag()
{
    if (!m_pointDragOpen)
        return;
    m_pointDragOpen = false;
    if (LinkNode *link = m_link.data())
        link->endUndoMacro();
}

bool CanvasLinkNode::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    if (watched->parentItem() == this
        && (event->type() == QEvent::GraphicsSceneMouseRelease || event->type() == QEvent::UngrabMouse)) {
        // A release moves nothing more: the drag's undo step is complete.
        endPointDrag();
    }
    return CanvasItem::sceneEventFilter(watched, event);
}

QVariant CanvasLinkNode::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = CanvasItem::itemChange(change, value);
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        updateLinkPointHandles();
        showLinkPointHandles();
        // A tapering link is hit along its band alone, so its bounds take its squares in.
        if (m_useGraduatedLineWidth && !m_drawnStale && !m_path.isEmpty()) {
            beginChange();
            updateBounds();
            endChange();
        }
    }
    return result;
}

void CanvasLinkNode::stateChanged(int flags)
{
    CanvasItem::stateChanged(flags);
    if (!projectionChanged(flags))
        return;
    beginChange();
    updateGeometry(true);
    if (m_titleItem)
        m_titleItem->setDepth(zValue() + 0.1);
    endChange();
}

} // namespace MMView
} // namespace Orvan
