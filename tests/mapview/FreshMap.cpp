#include "tests/mapview/FreshMap.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLineF>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <cmath>

namespace TestSupport {

using Orvan::MMView::Canvas;
using Orvan::MMView::CanvasIdeaNode;
using Orvan::MMView::CanvasItem;
using Orvan::MMView::CanvasLinkNode;
using Orvan::MMView::CanvasView;

namespace {

// What a comparison reads of one item.
struct ItemLook
{
    QPointF pos;
    QRectF bounds;
    bool shown = false;
    double z = 0;
    int rank = -1;
    // A link's end items by their nodes: a link drawn the other way round may span the same
    // box, yet bends, tapers and points its arrows the other way.
    QUuid from;
    QUuid to;
};

QString named(const CanvasItem *item)
{
    const Orvan::Document::DrawableNode *node = item ? item->node() : nullptr;
    if (!node)
        return QStringLiteral("an item without a node");
    if (const auto *link = Orvan::Document::LinkNode::toLinkNode(node)) {
        const auto *from = link->fromIdea();
        const auto *to = link->toIdea();
        return QStringLiteral("link '%1' -> '%2'").arg(from ? from->title() : QString(), to ? to->title() : QString());
    }
    return QStringLiteral("idea '%1'").arg(node->title());
}

bool shownNow(const QGraphicsItem *item)
{
    if (!item->isVisible() || item->effectiveOpacity() <= 0.01)
        return false;
    // A link is drawn only between two shown ideas, whatever its own item says.
    if (const auto *link = qgraphicsitem_cast<const CanvasLinkNode *>(item)) {
        const CanvasIdeaNode *from = link->fromItem();
        const CanvasIdeaNode *to = link->toItem();
        return from && to && shownNow(from) && shownNow(to);
    }
    return true;
}

QHash<QUuid, ItemLook> looksOf(Canvas *canvas, QHash<QUuid, const CanvasItem *> *items)
{
    QHash<QUuid, ItemLook> looks;
    QVector<QGraphicsItem *> painted;
    canvas->itemsToPaint(canvas->sceneRect().united(canvas->itemsBoundingRect()), painted);
    QHash<const QGraphicsItem *, int> ranks;
    for (int i = 0; i < painted.size(); ++i)
        ranks.insert(painted.at(i), i);
    const auto note = [&](const CanvasItem *item) {
        ItemLook look;
        look.pos = item->pos();
        look.shown = shownNow(item);
        // A link works out its line when it is first painted or hit, and stands for a larger
        // area until then: its bounds are compared as a painting finds them.
        if (const CanvasLinkNode *link = qobject_cast<const CanvasLinkNode *>(item)) {
            link->path();
            look.from = link->fromItem() ? link->fromItem()->nodeId() : QUuid();
            look.to = link->toItem() ? link->toItem()->nodeId() : QUuid();
        }
        look.bounds = look.shown ? item->sceneBoundingRect() : QRectF();
        look.z = item->zValue();
        look.rank = ranks.value(item, -1);
        looks.insert(item->nodeId(), look);
        if (items)
            items->insert(item->nodeId(), item);
    };
    for (const CanvasIdeaNode *item : canvas->canvasIdeaNodes())
        note(item);
    for (const CanvasLinkNode *item : canvas->canvasLinkNodes())
        note(item);
    return looks;
}

bool near(const QPointF &a, const QPointF &b, double tolerance)
{
    return QLineF(a, b).length() <= tolerance;
}

bool near(const QRectF &a, const QRectF &b, double tolerance)
{
    return near(a.topLeft(), b.topLeft(), tolerance) && near(a.bottomRight(), b.bottomRight(), tolerance);
}

QString pointText(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1 %2x%3").arg(pointText(r.topLeft())).arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1);
}

} // namespace

FreshMap::FreshMap(Orvan::MMView::MindmapViewImpl *live)
    : m_live(live)
{
    Canvas *shown = live->canvas();
    CanvasView *shownView = live->canvasView();
    // Given the document only afterwards: a canvas taking a document from another one closes
    // that one's editors and leaves nothing selected.
    m_canvas = std::make_unique<Canvas>(nullptr, nullptr, nullptr, QUuid::createUuid());
    m_canvas->setLayer(shown->layer());
    // The window's screen gives its titles their size, as it would a window just opened.
    m_canvas->setItemScale(shown->itemScale());
    m_canvas->setDocumentNode(live->documentNode());
    m_canvas->setMapStyle(live->mapStyle());
    m_canvas->setZoom(shown->zoom());
    // A turned or tilted map is seen at the same angle about the same centre.
    m_canvas->setPerspectiveDistance(shown->perspectiveDistance());
    m_canvas->setCenter(shown->center().x, shown->center().y);
    m_canvas->setTiltAndRotation(shown->tilt(), shown->rotation());
    // Its links and their titles are then worked out whole where the turn put them, as a
    // change of each would, not only moved as a turn moves them.
    if (shown->tilt() != 0 || shown->rotation() != 0) {
        for (CanvasLinkNode *link : m_canvas->canvasLinkNodes())
            link->refresh();
    }
    m_view = std::make_unique<CanvasView>(m_canvas.get());
    // Shown beside the window without taking the keyboard from it.
    m_view->setAttribute(Qt::WA_DontShowOnScreen);
    m_view->setAttribute(Qt::WA_ShowWithoutActivating);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->resize(shownView->size());
    // The live view's scroll range may have grown with what it showed meanwhile: the fresh
    // one scrolls over the same range, so the same scroll values show the same place.
    m_view->setSceneRect(shownView->sceneRect());
    // Fitting the map to the window scales the view alone.
    m_view->setTransform(shownView->transform());
    m_view->show();
    QCoreApplication::processEvents();
    m_view->horizontalScrollBar()->setValue(shownView->horizontalScrollBar()->value());
    m_view->verticalScrollBar()->setValue(shownView->verticalScrollBar()->value());
}

FreshMap::~FreshMap()
{
    m_view.reset();
    m_canvas.reset();
}

Canvas *FreshMap::canvas() const
{
    return m_canvas.get();
}

CanvasView *FreshMap::view() const
{
    return m_view.get();
}

QString FreshMap::itemDifference() const
{
    QHash<QUuid, const CanvasItem *> liveItems;
    QHash<QUuid, const CanvasItem *> freshItems;
    const QHash<QUuid, ItemLook> live = looksOf(m_live->canvas(), &liveItems);
    const QHash<QUuid, ItemLook> fresh = looksOf(m_canvas.get(), &freshItems);
    const auto endName = [&liveItems](const QUuid &id) {
        const CanvasItem *end = liveItems.value(id);
        return end && end->node() ? QStringLiteral("'%1'").arg(end->node()->title()) : QStringLiteral("nothing");
    };
    QStringList wrong;
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        if (!live.contains(it.key()) && it->shown)
            wrong << QStringLiteral("%1 is missing").arg(named(freshItems.value(it.key())));
    }
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        const CanvasItem *item = liveItems.value(it.key());
        if (!fresh.contains(it.key())) {
            if (it->shown)
                wrong << QStringLiteral("%1 is shown, and no such node is on the map").arg(named(item));
            continue;
        }
        const ItemLook &f = fresh.value(it.key());
        if (it->shown != f.shown) {
            wrong << QStringLiteral("%1 is %2").arg(named(item), it->shown ? QStringLiteral("shown, not hidden")
                                                                          : QStringLiteral("hidden, not shown"));
            continue;
        }
        if (!it->shown)
            continue;
        if (!near(it->pos, f.pos, 0.01))
            wrong << QStringLiteral("%1 stands at %2, not %3").arg(named(item), pointText(it->pos), pointText(f.pos));
        if (!near(it->bounds, f.bounds, 1.0))
            wrong << QStringLiteral("%1 spans %2, not %3").arg(named(item), rectText(it->bounds), rectText(f.bounds));
        if (it->from != f.from || it->to != f.to)
            wrong << QStringLiteral("%1 is drawn from %2 to %3, not from %4 to %5")
                         .arg(named(item), endName(it->from), endName(it->to), endName(f.from), endName(f.to));
        if (it->z != f.z)
            wrong << QStringLiteral("%1 lies at depth %2, not %3").arg(named(item)).arg(it->z).arg(f.z);
    }
    // Stacking: of two shown items that overlap, the same one lies on top.
    QVector<QUuid> shownIds;
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        if (it->shown && fresh.value(it.key()).shown)
            shownIds.append(it.key());
    }
    for (int i = 0; i < shownIds.size() && wrong.size() < 40; ++i) {
        const ItemLook &a = live.value(shownIds.at(i));
        for (int j = i + 1; j < shownIds.size(); ++j) {
            const ItemLook &b = live.value(shownIds.at(j));
            if (!a.bounds.intersects(b.bounds) || a.rank < 0 || b.rank < 0)
                continue;
            const ItemLook &fa = fresh.value(shownIds.at(i));
            const ItemLook &fb = fresh.value(shownIds.at(j));
            if (fa.rank < 0 || fb.rank < 0 || (a.rank < b.rank) == (fa.rank < fb.rank))
                continue;
            const CanvasItem *above = liveItems.value(a.rank > b.rank ? shownIds.at(i) : shownIds.at(j));
            const CanvasItem *below = liveItems.value(a.rank > b.rank ? shownIds.at(j) : shownIds.at(i));
            // Two links never hide each other's look in a way the pictures would not show.
            if (above->isLinkItem() && below->isLinkItem())
                continue;
            wrong << QStringLiteral("%1 lies above %2, not below it").arg(named(above), named(below));
        }
    }
    if (wrong.size() > 12)
        wrong = wrong.mid(0, 12) << QStringLiteral("...");
    return wrong.join(QLatin1String("; "));
}

QString FreshMap::difference()
{
    // Painted first: an item reads a change of its node when it is next painted, and its
    // bounds are compared as that painting left them.
    m_livePicture = restingPictureOf(m_live->canvasView());
    m_freshPicture = restingPictureOf(m_view.get());
    const QString items = itemDifference();
    const int pixels = visibleDifference(m_livePicture, m_freshPicture);
    QStringList wrong;
    if (!items.isEmpty())
        wrong << items;
    // A few pixels of smoothing may come out apart where a line ends; a shape, a title or a
    // link in another place differs by many more.
    if (pixels > 24)
        wrong << QStringLiteral("the pictures differ in %1 pixels").arg(pixels);
    return wrong.join(QLatin1String("; "));
}

QImage FreshMap::pictureOf(CanvasView *view)
{
    QCoreApplication::processEvents();
    QWidget *viewport = view->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendering sends the viewport the paint event a window system would: the view paints
    // through its kept pictures as it does on the screen.
    viewport->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage FreshMap::restingPictureOf(CanvasView *view)
{
    QImage picture = pictureOf(view);
    // Right after a zoom the view may stand in the picture it painted at the zoom before,
    // scaled and blurred, and paints afresh only once the zoom rests: a view that paints
    // slowly (a loaded machine, the sanitizers) keeps such pictures where a quick one does
    // not. What is compared is the view at rest.
    if (!view->awaitsRest())
        return picture;
    QElapsedTimer waited;
    waited.start();
    while (view->awaitsRest() && !waited.hasExpired(5000))
        QTest::qWait(10);
    return pictureOf(view);
}

namespace {

bool alike(QRgb p, QRgb q)
{
    return std::abs(qRed(p) - qRed(q)) <= 64 && std::abs(qGreen(p) - qGreen(q)) <= 64
           && std::abs(qBlue(p) - qBlue(q)) <= 64;
}

// Whether the other picture has a pixel like this one at the place or next to it: a line
// smoothed half a pixel apart is the same line.
bool foundNearby(QRgb p, const QImage &other, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        const int row = y + dy;
        if (row < 0 || row >= other.height())
            continue;
        const auto *line = reinterpret_cast<const QRgb *>(other.constScanLine(row));
        for (int dx = -1; dx <= 1; ++dx) {
            const int column = x + dx;
            if (column >= 0 && column < other.width() && alike(p, line[column]))
                return true;
        }
    }
    return false;
}

} // namespace

int FreshMap::visibleDifference(const QImage &a, const QImage &b, QImage *marked)
{
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    const int w = a.width();
    const int h = a.height();
    QVector<bool> apart(w * h, false);
    for (int y = 0; y < h; ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            apart[y * w + x] = !alike(left[x], right[x])
                               && !(foundNearby(left[x], b, x, y) && foundNearby(right[x], a, x, y));
        }
    }
    if (marked)
        *marked = a.convertToFormat(QImage::Format_RGB32);
    // A pixel apart on its own is a thin line smoothed otherwise; what a person sees apart
    // is a patch of them.
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!apart[y * w + x])
                continue;
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h && apart[ny * w + nx])
                        ++around;
                }
            }
            if (around < 2)
                continue;
            ++differing;
            if (marked)
                marked->setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    return differing;
}

QString FreshMap::savePictures(const QString &stem) const
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString base = folder.filePath(stem);
    QImage marked;
    visibleDifference(m_livePicture, m_freshPicture, &marked);
    m_livePicture.save(base + QStringLiteral("-live.png"));
    m_freshPicture.save(base + QStringLiteral("-fresh.png"));
    marked.save(base + QStringLiteral("-differences.png"));
    return base + QStringLiteral("-{live,fresh,differences}.png");
}

// --- the animation clock ---

namespace {

class TurnedAnimationDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_now; }
    void turn(int milliseconds)
    {
        m_now += milliseconds;
        advance();
    }

private:
    qint64 m_now = 0;
};

} // namespace

AnimationClock::AnimationClock()
    : m_driver(std::make_unique<TurnedAnimationDriver>())
{
    m_driver->install();
}

AnimationClock::~AnimationClock()
{
    m_driver->uninstall();
}

void AnimationClock::run(int milliseconds)
{
    auto *driver = static_cast<TurnedAnimationDriver *>(m_driver.get());
    for (int done = 0; done < milliseconds; done += 50) {
        QCoreApplication::processEvents();
        if (driver->isRunning())
            driver->turn(50);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace TestSupport
