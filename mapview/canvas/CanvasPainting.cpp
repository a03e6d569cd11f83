// What a view of the map paints: the items in the part of the scene it shows, found through
// the canvas's own index instead of a look at every item of the map.

#include "mapview/canvas/Canvas.h"

#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"

#include <QGraphicsLineItem>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace Orvan {
namespace MMView {

void Canvas::findLooseItems(int itemCount)
{
    m_looseItems.clear();
    m_foreignItems = false;
    // Loose items stack after the indexed ones of equal depth, in the scene's own order.
    quint64 order = std::numeric_limits<quint64>::max() / 2;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->parentItem())
            continue;
        const int kind = item->type();
        if (kind == CanvasIdeaNode::Type || kind == CanvasLinkNode::Type) {
            m_itemIndex.insert(item);
            continue;
        }
        // Only a line item may be cast to one, even just to be compared.
        if (kind == QGraphicsLineItem::Type
            && m_rubberBandSegments.contains(qgraphicsitem_cast<QGraphicsLineItem *>(item)))
            continue;
        // The grid keeps its own lines: they are painted from its list.
        if (m_grid && m_grid->owns(item))
            continue;
        if (QGraphicsObject *object = item->toGraphicsObject()) {
            m_looseItems.append({object, order++});
            continue;
        }
        // An item the canvas knows nothing of may be deleted behind its back: the view
        // then paints the usual way.
        m_foreignItems = true;
    }
    m_knownItemCount = itemCount;
}

bool Canvas::itemsToPaint(const QRectF &sceneRect, QVector<QGraphicsItem *> &out)
{
    out.clear();
    // Without a spatial index of its own the scene counts its items at once.
    const int itemCount = items().size();
    if (itemCount != m_knownItemCount)
        findLooseItems(itemCount);
    if (m_foreignItems)
        return false;
    out = m_itemIndex.itemsIn(sceneRect);
    QHash<QGraphicsItem *, quint64> looseOrder;
    for (const LooseItem &loose : qAsConst(m_looseItems)) {
        QGraphicsObject *item = loose.item.data();
        if (item && item->scene() == this && !item->parentItem()
            && CanvasItemIndex::areaOf(item).intersects(sceneRect)) {
            out.append(item);
            looseOrder.insert(item, loose.order);
        }
    }
    if (CanvasGrid *grid = m_grid.data()) {
        for (CanvasGridLine *line : grid->lines()) {
            if (line->isVisible() && line->sceneBoundingRect().intersects(sceneRect))
                out.append(line);
        }
        QGraphicsItem *marker = grid->centreMarker();
        if (marker && marker->isVisible() && marker->sceneBoundingRect().intersects(sceneRect))
            out.append(marker);
    }
    for (QGraphicsLineItem *segment : qAsConst(m_rubberBandSegments)) {
        if (segment->scene() == this && segment->sceneBoundingRect().intersects(sceneRect))
            out.append(segment);
    }
    const auto orderOf = [&](QGraphicsItem *item) {
        const auto loose = looseOrder.constFind(item);
        return loose != looseOrder.cend() ? loose.value() : m_itemIndex.insertionOrder(item);
    };
    std::stable_sort(out.begin(), out.end(), [&](QGraphicsItem *a, QGraphicsItem *b) {
        if (a->zValue() != b->zValue())
            return a->zValue() < b->zValue();
        return orderOf(a) < orderOf(b);
    });
    return true;
}

void Canvas::paintItems(QPainter *painter, const QVector<QGraphicsItem *> &items)
{
    if (!painter || items.isEmpty())
        return;
    QVector<QGraphicsItem *> list = items;
    // The items come sorted and culled: the scene paints each with its children, its
    // opacity and its transform, and looks at no other item.
    QGraphicsScene::drawItems(painter, list.size(), list.data(), nullptr, nullptr);
}

} // namespace MMView
} // namespace Orvan
