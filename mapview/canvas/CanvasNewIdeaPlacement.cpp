// Where new ideas stand: clear of every shown idea and of the link titles in view, a new
// child where its link from the parent crosses none of them, and the same keys always giving
// the same map. The search itself is the document's (ClearSpot); the canvas adds what only
// the view knows, the titles as it draws them, and works in map coordinates.

#include "mapview/canvas/Canvas.h"

#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/layout/ClearSpot.h"
#include "framework/app/AppEnv.h"
#include "mapview/canvas/CanvasLinkTitle.h"

#include <QGraphicsItem>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {
// The room kept for a title still to be typed into a new idea: most titles make an idea
// about this large.
constexpr double kReservedWidth = 160;
constexpr double kReservedHeight = 60;
// Between a parent and its new child, edge to edge, and below an idea for the next one typed.
constexpr double kChildGap = 60;
constexpr double kNextGap = 30;
// The side of a new idea's box when the program's options are not at hand.
constexpr double kFallbackIdeaSize = 100;
// How close a new idea whose title made it grow may come to another before it moves.
constexpr double kSettledMargin = 4;

QPointF pointOf(const UIUtil::Vec2D &v)
{
    return QPointF(v.x, v.y);
}

UIUtil::Vec2D vecOf(const QPointF &p)
{
    return UIUtil::Vec2D(p.x(), p.y());
}

// The upright box of the size centred on the point.
QRectF boxAround(const UIUtil::Vec2D &centre, const QSizeF &size)
{
    return QRectF(centre.x - size.width() / 2, centre.y - size.height() / 2, size.width(), size.height());
}

// The extent of an upright box along a unit direction.
double extentAlong(const QSizeF &size, const QPointF &direction)
{
    return std::abs(size.width() * direction.x()) + std::abs(size.height() * direction.y());
}
} // namespace

QRectF Canvas::mapRectOfScene(const QRectF &sceneRect) const
{
    const QPolygonF corners(sceneRect);
    QPolygonF mapped;
    for (const QPointF &corner : corners)
        mapped.append(mapPoint(corner));
    return mapped.boundingRect();
}

void Canvas::takeNewIdeaObstacles(Document::ClearSpot &spot, const Document::IdeaNode *idea,
                                  const Document::IdeaNode *parent) const
{
    spot.takeIdeas(m_documentNode.data(), layer(), idea, parent);
    // The titles of links as they are drawn, where the map shows them.
    for (QGraphicsItem *item : items(visibleSceneArea().boundingRect())) {
        if (item->type() == CanvasLinkTitle::Type && item->isVisible())
            spot.take(mapRectOfScene(item->sceneBoundingRect()));
    }
}

QSizeF Canvas::reservedSize(const QSizeF &size, bool reserve)
{
    if (!reserve)
        return size;
    return QSizeF(std::max(size.width(), kReservedWidth), std::max(size.height(), kReservedHeight));
}

UIUtil::Vec2D Canvas::newIdeaSpot(int kind, const UIUtil::Vec2D &ideal, const Document::IdeaNode *parent) const
{
    if (!m_documentNode)
        return ideal;
    // The size a new idea of the kind came out with last time, before anything was typed;
    // the first one is taken as large as its shape's box can be.
    QSizeF size = m_newIdeaSizes.value(kind);
    if (size.isEmpty()) {
        const OrvanBase::AppEnv *env = OrvanBase::AppEnv::existingInstance();
        const double side = env ? env->defaultIdeaSize() : kFallbackIdeaSize;
        size = QSizeF(side, side);
    }
    Document::ClearSpot spot;
    takeNewIdeaObstacles(spot, nullptr, parent);
    return vecOf(spot.find(pointOf(ideal), reservedSize(size, true)));
}

void Canvas::placeNewIdea(Document::IdeaNode *idea, const UIUtil::Vec2D &ideal, const Document::IdeaNode *parent,
                          bool reserve)
{
    if (!idea || !m_documentNode)
        return;
    if (idea->title().isEmpty())
        m_newIdeaSizes.insert(idea->ideaType(), idea->ideaSize(layer(), true));
    Document::ClearSpot spot;
    takeNewIdeaObstacles(spot, idea, parent);
    const UIUtil::Vec2D now = idea->position(layer());
    const QSizeF size = reservedSize(idea->ideaSize(layer(), true), reserve);
    // Made where it was meant to stand, it mostly stays there: it moves only when it came
    // out larger than expected.
    if (spot.isClear(boxAround(now, size)) && spot.linkIsClear(pointOf(now)))
        return;
    const UIUtil::Vec2D at = vecOf(spot.find(pointOf(ideal), size));
    if (at.x != now.x || at.y != now.y)
        idea->setPosition(layer(), at, true, false);
}

void Canvas::settleNewIdea(Document::IdeaNode *idea)
{
    if (!idea || !idea->isLive() || isAutoArrange())
        return;
    const Document::IdeaNode *parent = idea->upIdea(layer());
    Document::ClearSpot spot(kSettledMargin);
    takeNewIdeaObstacles(spot, idea, parent);
    const UIUtil::Vec2D at = idea->position(layer());
    if (spot.isClear(boxAround(at, idea->ideaSize(layer(), true))))
        return;
    // Its title made it grow onto a neighbour: it moves as little as it must.
    placeNewIdea(idea, at, parent, false);
}

UIUtil::Vec2D Canvas::newChildSpot(const Document::IdeaNode *parent) const
{
    const UIUtil::Vec2D from = parent->position(layer());
    const QPointF centre = pointOf(from);
    const QPointF direction = Document::ClearSpot::freestDirection(
        centre, Document::ClearSpot::linkedNeighbourPositions(parent, layer()), QPointF(1, 0));
    const double distance = extentAlong(parent->ideaSize(layer(), false), direction) / 2 + kChildGap
        + extentAlong(QSizeF(kReservedWidth, kReservedHeight), direction) / 2;
    return vecOf(centre + direction * distance);
}

UIUtil::Vec2D Canvas::nextIdeaSpot(const Document::IdeaNode *previous) const
{
    const UIUtil::Vec2D at = previous->position(layer());
    return UIUtil::Vec2D(at.x, at.y + previous->ideaSize(layer(), false).height() / 2 + kNextGap + kReservedHeight / 2);
}

QPoint Canvas::findFreeSpot(int x, int y, int size, bool &found)
{
    found = false;
    if (size == 0)
        size = 100;
    const QRectF area = visibleSceneArea().boundingRect();
    if (!area.contains(QPointF(x, y))) {
        x = int(area.center().x());
        y = int(area.center().y());
    }
    const double half = size / 2.0;
    // In view if it can be, else anywhere on the canvas, from where it scrolls into view.
    for (const QRectF &within : {area, sceneRect().united(area)}) {
        Document::ClearSpot spot(0);
        for (QGraphicsItem *item : items(within.adjusted(-size, -size, size, size))) {
            if (item->isVisible())
                spot.take(item->sceneBoundingRect());
        }
        spot.keepWithin(within);
        const QPointF at = spot.find(QPointF(x, y), QSizeF(size, size));
        if (within.contains(at) && spot.isClear(QRectF(at.x() - half, at.y() - half, size, size))) {
            found = true;
            return QPoint(int(std::lround(at.x())), int(std::lround(at.y())));
        }
    }
    return QPoint(0, 0);
}

} // namespace MMView
} // namespace Orvan
