// What a view of the map paints: the items in the part of the scene it shows, found through
// the canvas's own index instead of a look at every item of the map.

#include "mapview/canvas/Canvas.h"

#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/FaintInk.h"

#include <QGraphicsLineItem>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <algorithm>
#include <cmath>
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

void Canvas::noteItemRepaint(QGraphicsItem *item)
{
    if (m_itemIndex.isHoldingChangingItems())
        m_itemIndex.markDirty(item);
}

bool Canvas::mayPaintStillApart() const
{
    // A projected view is not a flat picture.
    if (!m_itemIndex.isHoldingChangingItems() || isThreeD())
        return false;
    if (const CanvasGrid *grid = m_grid.data()) {
        for (const CanvasGridLine *line : grid->lines()) {
            if (line->isVisible())
                return false;
        }
        if (grid->centreMarker() && grid->centreMarker()->isVisible())
            return false;
    }
    return true;
}

bool Canvas::itemsToPaint(const QRectF &sceneRect, QVector<QGraphicsItem *> &out, CanvasItemIndex::Which which)
{
    out.clear();
    // Without a spatial index of its own the scene counts its items at once.
    const int itemCount = items().size();
    if (itemCount != m_knownItemCount)
        findLooseItems(itemCount);
    if (m_foreignItems)
        return false;
    // Each item with its depth and insertion order, sorted once by them: the order a scene
    // stacks items of equal depth in.
    QVector<quint64> orders;
    out = m_itemIndex.itemsIn(sceneRect, &orders, which);
    const quint64 unknown = std::numeric_limits<quint64>::max();
    const auto add = [&](QGraphicsItem *item, quint64 order) {
        out.append(item);
        orders.append(order);
    };
    // Loose items and the rubber band are not followed: they count as changing. The grid
    // lies under everything and goes with the still items.
    const bool changing = which != CanvasItemIndex::StillItems;
    const bool still = which != CanvasItemIndex::HeldItems;
    for (const LooseItem &loose : qAsConst(m_looseItems)) {
        if (!changing)
            break;
        QGraphicsObject *item = loose.item.data();
        if (item && item->scene() == this && !item->parentItem()
            && CanvasItemIndex::areaOf(item).intersects(sceneRect))
            add(item, loose.order);
    }
    if (CanvasGrid *grid = still ? m_grid.data() : nullptr) {
        for (CanvasGridLine *line : grid->lines()) {
            if (line->isVisible() && line->sceneBoundingRect().intersects(sceneRect))
                add(line, unknown);
        }
        QGraphicsItem *marker = grid->centreMarker();
        if (marker && marker->isVisible() && marker->sceneBoundingRect().intersects(sceneRect))
            add(marker, unknown);
    }
    for (QGraphicsLineItem *segment : qAsConst(m_rubberBandSegments)) {
        if (changing && segment->scene() == this && segment->sceneBoundingRect().intersects(sceneRect))
            add(segment, unknown);
    }
    struct Stacked
    {
        qreal z;
        quint64 order;
        QGraphicsItem *item;
    };
    QVector<Stacked> stacked;
    stacked.reserve(out.size());
    for (int i = 0; i < out.size(); ++i) {
        QGraphicsItem *item = out.at(i);
        // A long link is found by bounds that span the view while its line may pass by.
        if (item->type() == CanvasLinkNode::Type && !static_cast<CanvasLinkNode *>(item)->mayShowIn(sceneRect))
            continue;
        stacked.append({item->zValue(), orders.at(i), item});
    }
    std::stable_sort(stacked.begin(), stacked.end(), [](const Stacked &a, const Stacked &b) {
        return a.z != b.z ? a.z < b.z : a.order < b.order;
    });
    out.resize(stacked.size());
    for (int i = 0; i < stacked.size(); ++i)
        out[i] = stacked.at(i).item;
    return true;
}

double Canvas::screenDetail(const QPainter *painter) const
{
    if (!m_paintingScreen || !m_sketchingFarOut || !painter)
        return 0;
    return QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
}

namespace {

// An idea's fill that hides less than this many pixels across, either way, is not worth a part
// of the clip: the raster painter clips every span against each hole, and zoomed out to a
// quarter, where a view holds a thousand ideas a score of pixels across, painting through
// their holes took three to five times as long as painting the links whole.
constexpr int MinHiddenPixels = 32;
// The bars beside an idea's middle join its part of the clip and add no hole of their own,
// but a bar this narrow hides no stretch of a link wider than a few pixels.
constexpr int MinHiddenBarPixels = 8;

// Sets a flag for the length of a scope.
class CanvasPaintingFlag
{
public:
    explicit CanvasPaintingFlag(bool &flag)
        : m_flag(flag)
        , m_was(flag)
    {
        m_flag = true;
    }
    ~CanvasPaintingFlag() { m_flag = m_was; }
    CanvasPaintingFlag(const CanvasPaintingFlag &) = delete;
    CanvasPaintingFlag &operator=(const CanvasPaintingFlag &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

// An idea or link item the canvas may draw itself: on its own, unfaded and untransformed.
bool mayBeSketched(QGraphicsItem *item)
{
    const int kind = item->type();
    return (kind == CanvasIdeaNode::Type || kind == CanvasLinkNode::Type) && item->isVisible()
           && item->opacity() >= 1.0 && item->childItems().isEmpty() && item->transform().isIdentity();
}

} // namespace

int Canvas::countHiddenUnderIdeas(const QTransform &view, const QTransform &toDevice,
                                  const QVector<QGraphicsItem *> &items, QRegion &uncovered,
                                  QVector<QRect> &hiddenPixels, QVector<QRect> &covered)
{
    int lastLink = items.size() - 1;
    while (lastLink >= 0 && items.at(lastLink)->type() != CanvasLinkNode::Type)
        --lastLink;
    if (lastLink < 0)
        return 0;
    // The whole pixels inside each fill, a pixel clear of its smoothed edge: a long link under
    // a crowded view crosses dozens of ideas, and smoothing it where they hide it costs more
    // than all the rest of the painting.
    const auto inside = [](const QRectF &device) {
        return QRect(QPoint(int(std::ceil(device.left())) + 1, int(std::ceil(device.top())) + 1),
                     QPoint(int(std::floor(device.right())) - 2, int(std::floor(device.bottom())) - 2));
    };
    for (int i = lastLink + 1; i < items.size(); ++i) {
        if (items.at(i)->type() != CanvasIdeaNode::Type)
            continue;
        const QVector<QRectF> fills = static_cast<CanvasIdeaNode *>(items.at(i))->hidingRects();
        bool clipped = true;
        for (int f = 0; f < fills.size(); ++f) {
            const QRect whole = inside(toDevice.mapRect(fills.at(f)));
            if (!whole.isEmpty())
                covered.append(whole);
            // The middle decides whether the idea is worth a part of the clip at all.
            const QRect hides = inside(view.mapRect(fills.at(f)));
            const int least = f == 0 ? MinHiddenPixels : MinHiddenBarPixels;
            if (f == 0)
                clipped = hides.width() >= least && hides.height() >= least;
            if (clipped && hides.width() >= least && hides.height() >= least)
                hiddenPixels.append(hides);
        }
    }
    if (hiddenPixels.isEmpty())
        return 0;
    QVector<QRegion> hidden;
    hidden.reserve(hiddenPixels.size());
    for (const QRect &inside : qAsConst(hiddenPixels))
        hidden.append(QRegion(inside));
    // Joined in pairs, then pairs of pairs: one at a time, each join would cost as much as
    // all that was joined before.
    while (hidden.size() > 1) {
        QVector<QRegion> joined;
        joined.reserve(hidden.size() / 2 + 1);
        for (int i = 0; i + 1 < hidden.size(); i += 2)
            joined.append(hidden.at(i).united(hidden.at(i + 1)));
        if (hidden.size() % 2)
            joined.append(hidden.last());
        hidden.swap(joined);
    }
    const int far = 1 << 24;
    uncovered = QRegion(QRect(QPoint(-far, -far), QPoint(far, far))).subtracted(hidden.first());
    return lastLink + 1;
}

void Canvas::paintItems(QPainter *painter, const QVector<QGraphicsItem *> &items)
{
    if (!painter || items.isEmpty())
        return;
    const CanvasPaintingFlag screen(m_paintingScreen);
    QVector<QGraphicsItem *> list = items;
    // The items come sorted and culled: the scene paints each with its children, its
    // opacity and its transform, and looks at no other item. In a flat view, what lies under
    // the opaque middles of the ideas above it is painted only where they leave it to show.
    const QTransform view = painter->worldTransform();
    QRegion uncovered;
    QVector<QRect> hiddenPixels;
    QVector<QRect> covered;
    const int hidden = m_sketchingFarOut && !isThreeD() && view.type() <= QTransform::TxScale
        ? countHiddenUnderIdeas(view, painter->deviceTransform(), list, uncovered, hiddenPixels, covered)
        : 0;
    if (hidden > 0) {
        painter->save();
        painter->resetTransform();
        painter->setClipRegion(uncovered, Qt::IntersectClip);
        painter->setWorldTransform(view);
        m_hiddenPixels.assign(hiddenPixels);
        paintRun(painter, list.data(), hidden);
        m_hiddenPixels.clear();
        painter->restore();
    } else if (!covered.isEmpty()) {
        // Every link lies below every idea counted: none of them shows through one.
        m_hiddenPixels.assignCovered(covered);
        paintRun(painter, list.data(), list.size());
        m_hiddenPixels.clear();
        return;
    }
    paintRun(painter, list.data() + hidden, list.size() - hidden);
}

void Canvas::paintRun(QPainter *painter, QGraphicsItem **items, int count)
{
    if (count <= 0)
        return;
    const QTransform view = painter->worldTransform();
    const double detail = view.m11();
    if (!m_sketchingFarOut || isThreeD() || view.type() > QTransform::TxScale || detail != view.m22() || !(detail > 0)
        || detail >= 1.0) {
        QGraphicsScene::drawItems(painter, count, items, nullptr, nullptr);
        return;
    }
    // Zoomed out, most items show less than their detail: each one the canvas can draw as
    // its pixels show it is drawn here in the scene's order, between runs of the others
    // that the scene paints, without the state the scene sets up and takes down for each.
    bool sketching = false;
    int run = 0;
    // What is too faint to show item by item is summed, and laid down before anything drawn
    // over it.
    FaintInk faint(painter);
    const auto paintScene = [&](int end) {
        if (run < end) {
            faint.settle();
            if (sketching) {
                painter->restore();
                sketching = false;
            }
            QGraphicsScene::drawItems(painter, end - run, items + run, nullptr, nullptr);
        }
        run = end;
    };
    for (int i = 0; i < count; ++i) {
        QGraphicsItem *item = items[i];
        if (!mayBeSketched(item))
            continue;
        auto *idea = item->type() == CanvasIdeaNode::Type ? static_cast<CanvasIdeaNode *>(item) : nullptr;
        auto *link = idea ? nullptr : static_cast<CanvasLinkNode *>(item);
        if (idea ? !idea->isSketched(detail) : !link->isSketched(detail))
            continue;
        paintScene(i);
        if (!sketching) {
            painter->save();
            // Shapes and links are drawn smoothed.
            painter->setRenderHint(QPainter::Antialiasing, true);
            sketching = true;
        }
        if (idea)
            idea->paintSketch(painter, detail, &faint);
        else
            link->paintSketch(painter, detail, &faint);
        run = i + 1;
    }
    paintScene(count);
    faint.settle();
    if (sketching)
        painter->restore();
}

} // namespace MMView
} // namespace Orvan
