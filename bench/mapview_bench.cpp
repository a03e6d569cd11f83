// Times the map's view widget on a map of 10,000 ideas (or the count given as the first
// argument) linked into one tree, beside a bare QGraphicsView of as many rectangles and lines
// taking the same steps in the same run. Each step is followed by the event loop, as in the
// running program, and by a painting of the viewport: zoom steps of the wheel and scroll steps
// at full size and with the whole map in view, dragging branches of about 1,000 ideas and a
// selection of 1,000 ideas with the mouse. Then the cost of one keystroke typed into an idea's
// title editor in that map beside a map of ten ideas, before anything is painted (beside the
// same in a bare scene of as many items) and with the view painting what it shows.
// Then zoom and scroll steps in every link style, beside a bare view of as many cubic paths
// with arrow heads. TW_BENCH_ONLY=drag (or view, styles, typing, several with commas) runs only
// those parts.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/view/CanvasView.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using namespace Orvan::Document;
using Orvan::MMView::Canvas;
using Orvan::MMView::CanvasIdeaNode;
using Orvan::MMView::CanvasView;

// Under "valgrind --tool=callgrind --collect-atstart=no" only the timed steps whose name holds
// TW_BENCH_COLLECT (for example "tapering: painted afresh") are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TW_BENCH_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define TW_BENCH_COLLECT()
#endif

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int SmallIdeaCount = 10;
constexpr int Branching = 4;
// TW_BENCH_STEPS gives fewer (or more) steps, for a run under callgrind.
int viewSteps()
{
    static const int steps = qEnvironmentVariableIntValue("TW_BENCH_STEPS") > 0
                                 ? qEnvironmentVariableIntValue("TW_BENCH_STEPS")
                                 : 20;
    return steps;
}
constexpr int Keystrokes = 200;
constexpr int DragSelectionIdeas = 1000;
const QSize ViewSize(1200, 800);

double ideaX(int i)
{
    return benchGridPoint(i).x();
}

double ideaY(int i)
{
    return benchGridPoint(i).y();
}

// A live document holding the bench's map of ideas, linked into one tree.
struct ViewBenchMap
{
    explicit ViewBenchMap(int count)
        : document(std::make_unique<DocumentObj>(nullptr))
    {
        document->createDefaultStructure();
        document->clearUndoStack();
        document->setState(Node::StateLive);
        ideas = buildBenchGridTree(document->documentNode(), count, Branching);
        document->clearUndoStack();
    }
    std::unique_ptr<DocumentObj> document;
    QVector<IdeaNode *> ideas;
};

// The bench's map in the view widget, shown at the bench's size.
struct MapInView
{
    explicit MapInView(ViewBenchMap &map)
        : canvas(nullptr, map.document->documentNode(), nullptr, QUuid::createUuid())
        , view(withMap(canvas, map))
    {
        view.resize(ViewSize);
        view.show();
        QApplication::processEvents();
    }
    // The canvas holds the map before the view first looks at it.
    static Canvas *withMap(Canvas &canvas, ViewBenchMap &map)
    {
        // Each zoom step is timed as set, not as the start of its animation.
        canvas.setZoomAnimationDuration(0);
        canvas.setDocumentNode(map.document->documentNode());
        return &canvas;
    }
    Canvas canvas;
    CanvasView view;
};

// One keystroke of a letter, and the window's events processed after it as the running
// program would.
void typeLetter(QWidget *view, int i)
{
    const int key = i % 26;
    const QString text(QLatin1Char(char('a' + key)));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + key, Qt::NoModifier, text);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    QApplication::processEvents();
}

void viewBenchReport(QTextStream &out, const QString &step, const BenchClock &clock, int count)
{
    out << step.leftJustified(44, QLatin1Char(' ')) << QString::number(double(clock.wallNs()) / 1e6 / count, 'f', 3)
        << " ms a step (processor " << QString::number(double(clock.processorNs()) / 1e6 / count, 'f', 3) << " ms, "
        << clock.newPages() << " new pages in " << count << ")\n";
    out.flush();
}

// Swallows the viewport's paint events: what a keystroke costs before anything is painted.
// It keeps the area each one asked for: what the window system would have the view paint.
class ViewBenchPaintBlocker : public QObject
{
public:
    using QObject::QObject;
    bool blocking = false;
    QRegion asked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!blocking || event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        asked += static_cast<QPaintEvent *>(event)->region();
        return true;
    }
};

// A view whose steps are timed: after each step the event loop runs as in the running program
// (the scene works out what changed and asks for a repaint), with the viewport's own painting
// held back, and then the area the viewport asked to have painted is painted once into an
// image of its size: what the screen would show. A scroll moves the pixels shown and asks for
// the strip it uncovers.
class SteppedView
{
public:
    explicit SteppedView(QGraphicsView &view)
        : m_view(view)
        , m_image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied)
    {
        view.viewport()->installEventFilter(&m_blocker);
    }
    ~SteppedView() { m_view.viewport()->removeEventFilter(&m_blocker); }

    // Whether the view asked to be painted.
    bool settle(bool paint)
    {
        m_blocker.asked = QRegion();
        m_blocker.blocking = true;
        QApplication::processEvents();
        m_blocker.blocking = false;
        if (paint && !m_blocker.asked.isEmpty())
            render(m_blocker.asked);
        return !m_blocker.asked.isEmpty();
    }

    // The whole viewport painted: the image then shows what the screen does after steps that
    // moved pixels.
    void renderAll() { render(QRegion(m_view.viewport()->rect())); }

    const QImage &image() const { return m_image; }

private:
    void render(const QRegion &area)
    {
        QPainter painter(&m_image);
        m_view.viewport()->render(&painter, area.boundingRect().topLeft(), area);
    }

    QGraphicsView &m_view;
    QImage m_image;
    ViewBenchPaintBlocker m_blocker;
};

// One step after another, each settled and (unless told otherwise) painted; the processor time
// of one step with its painting.
double timeSteps(QTextStream &out, const QString &name, QGraphicsView &view, const std::function<void(int)> &step,
                 bool paint = true)
{
    SteppedView stepped(view);
    // The first painting makes what a first painting makes; it is not timed, and neither is
    // what it sets off: items that read a change of their links as they are first painted
    // (a new link style) have the view painted again, once the scene has passed the news on
    // through a few turns of the event loop.
    step(0);
    for (int quiet = 0, turns = 0; quiet < 4 && turns < 40; ++turns)
        quiet = stepped.settle(true) ? 0 : quiet + 1;
    const QString collected = qEnvironmentVariable("TW_BENCH_COLLECT");
    const bool collect = !collected.isEmpty() && name.contains(collected);
    const BenchClock clock;
    const int steps = viewSteps();
    if (collect)
        TW_BENCH_COLLECT();
    for (int i = 1; i <= steps; ++i) {
        step(i);
        stepped.settle(paint);
    }
    if (collect)
        TW_BENCH_COLLECT();
    viewBenchReport(out, name, clock, steps);
    const double processorNs = double(clock.processorNs()) / steps;
    // What the last step showed, to be looked at, when a folder is named for it.
    const QString shots = qEnvironmentVariable("TW_BENCH_SHOTS");
    static int shot = 0;
    if (!shots.isEmpty() && paint) {
        stepped.renderAll();
        const QString file = QStringLiteral("%1 %2.png").arg(++shot, 2, 10, QLatin1Char('0')).arg(name);
        stepped.image().save(QDir(shots).filePath(QString(file).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
    return processorNs;
}

// One notch of the wheel with Control held zooms in or out by a tenth, as the map's frame does.
double wheelZoomFactor(int i)
{
    return i % 2 ? 1.0 / 1.1 : 1.1;
}

void scrollBy(QGraphicsView &view, int i)
{
    QScrollBar *bar = view.horizontalScrollBar();
    bar->setValue(bar->value() + (i % 2 ? -120 : 120));
}

// A few pixels at a time, back and forth, as a hand moves the mouse.
QPoint dragStep(int i)
{
    return i % 2 ? QPoint(-3, -2) : QPoint(3, 2);
}

// The mouse pressed on a point of the scene, moved with the button held and released, each
// event sent to the view's viewport as the window system would.
class MouseDrag
{
public:
    MouseDrag(QGraphicsView &view, const QPointF &scenePoint)
        : m_view(view)
        , m_at(view.mapFromScene(scenePoint))
    {
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    }
    ~MouseDrag() { release(); }

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }

    void moveBy(const QPoint &step)
    {
        m_at += step;
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }

private:
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, m_at, m_view.viewport()->mapToGlobal(m_at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &event);
    }

    QGraphicsView &m_view;
    QPoint m_at;
    bool m_released = false;
};

// The same picture in a bare view as in the map's view: the same scale about the same scene
// point.
void showAsTheMap(QGraphicsView &bare, const QGraphicsView &mapView)
{
    const double zoom = mapView.transform().m11();
    bare.setTransform(QTransform::fromScale(zoom, zoom));
    bare.centerOn(mapView.mapToScene(mapView.viewport()->rect().center()));
}

// The bare baseline: a plain view of as many rectangles and lines as the map has ideas and
// links, as Qt makes it; the line to idea i belongs to i.
struct BareMap
{
    explicit BareMap(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QPointF at(ideaX(i), ideaY(i));
            rects.append(scene.addRect(QRectF(at - QPointF(50, 25), QSizeF(100, 50)), QPen(Qt::black),
                                       QBrush(Qt::yellow)));
            const int p = (i - 1) / Branching;
            lines.append(i > 0 ? scene.addLine(QLineF(at, QPointF(ideaX(p), ideaY(p)))) : nullptr);
        }
        view.setScene(&scene);
        view.resize(ViewSize);
        view.show();
    }

    void lookLike(const QGraphicsView &mapView) { showAsTheMap(view, mapView); }

    QGraphicsScene scene;
    QGraphicsView view;
    QVector<QGraphicsRectItem *> rects;
    QVector<QGraphicsLineItem *> lines;
};

struct TypingCost
{
    double handled = 0;
    double painted = 0;
};

// Keystrokes typed into the title editor of an idea in the middle of the map, the window's
// events processed after each as the running program would: once with the view's painting
// swallowed, once painting what the keystroke changed. The processor time of one keystroke.
TypingCost timeTyping(QTextStream &out, int ideaCount)
{
    TypingCost cost;
    ViewBenchMap map(ideaCount);
    Canvas canvas(nullptr, map.document->documentNode(), nullptr, QUuid::createUuid());
    // Each zoom step is timed as set, not as the start of its animation.
    canvas.setZoomAnimationDuration(0);
    canvas.setDocumentNode(map.document->documentNode());
    CanvasView view(&canvas);
    ViewBenchPaintBlocker blocker;
    view.viewport()->installEventFilter(&blocker);
    view.resize(ViewSize);
    view.show();
    QApplication::setActiveWindow(&view);
    CanvasIdeaNode *item = canvas.canvasIdeaNodes().value(ideaCount / 2);
    if (!item)
        return cost;
    item->idea()->setSelected(true);
    item->showTitleEdit();
    item->titleEdit()->setTitleEditFocus();
    view.centerOn(item);
    QApplication::processEvents();
    int typed = 0;
    const auto type = [&]() { typeLetter(&view, typed++); };
    const auto run = [&](const QString &name, bool painting) {
        blocker.blocking = !painting;
        type();
        const BenchClock clock;
        for (int i = 0; i < Keystrokes; ++i)
            type();
        viewBenchReport(out, name, clock, Keystrokes);
        return double(clock.processorNs()) / Keystrokes;
    };
    cost.handled = run(QStringLiteral("keystroke, %1 ideas, not painted").arg(ideaCount), false);
    cost.painted = run(QStringLiteral("keystroke, %1 ideas, view painted").arg(ideaCount), true);
    out << "  typed " << item->titleEdit()->text().size() << " characters\n";
    item->hideTitleEdit(false);
    return cost;
}

// The same keystrokes in a text editor embedded in a bare scene of as many rectangles and
// lines, its view told of every change as the map's view is and not painting: what the
// graphics scene itself costs per keystroke.
double timeBareTyping(QTextStream &out, int ideaCount)
{
    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    for (int i = 0; i < ideaCount; ++i) {
        scene.addRect(QRectF(ideaX(i) - 50, ideaY(i) - 25, 100, 50));
        if (i > 0)
            scene.addLine(QLineF(ideaX(i), ideaY(i), ideaX((i - 1) / Branching), ideaY((i - 1) / Branching)));
    }
    auto *editor = new QTextEdit;
    editor->resize(120, 60);
    QGraphicsProxyWidget *proxy = scene.addWidget(editor);
    QGraphicsView view(&scene);
    view.setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    QObject::connect(&scene, &QGraphicsScene::changed, &view, [&view]() { view.viewport()->update(); });
    ViewBenchPaintBlocker blocker;
    blocker.blocking = true;
    view.viewport()->installEventFilter(&blocker);
    view.resize(ViewSize);
    view.show();
    QApplication::setActiveWindow(&view);
    proxy->setFocus();
    QApplication::processEvents();
    typeLetter(&view, 0);
    const BenchClock clock;
    for (int i = 1; i <= Keystrokes; ++i)
        typeLetter(&view, i);
    viewBenchReport(out, QStringLiteral("baseline: keystroke, bare scene of %1").arg(ideaCount), clock, Keystrokes);
    return double(clock.processorNs()) / Keystrokes;
}

// An idea in the middle of the map titled afresh and back, the window's events processed
// after each as in the running program: a change of the map, which repaints what it touches
// (the idea and its links).
double timeChange(QTextStream &out, const QString &name, QGraphicsView &view, IdeaNode *idea)
{
    const QString title = idea->title();
    return timeSteps(out, name, view,
                     [&](int i) { idea->setTitle_p(i % 2 ? title + QStringLiteral(" and more") : title); });
}

// One step's processor time against the bare view's and the target.
void reportAgainstBare(QTextStream &out, const QString &step, double mapNs, double bareNs)
{
    out << "  " << step << ": " << QString::number(mapNs / 1e6, 'f', 2) << " ms of processor time, "
        << QString::number(mapNs / bareNs, 'f', 2) << " x the bare view (target: at most one frame, 16 ms)\n";
    out.flush();
}

// Zoom steps of the wheel and scroll steps at the view's present zoom, beside the bare view
// showing the same part of the scene at the same scale.
void timeViewSteps(QTextStream &out, const QString &where, BareMap &bare, Canvas &canvas, CanvasView &view,
                   IdeaNode *changed)
{
    bare.lookLike(view);
    out << where << " (zoom " << QString::number(canvas.zoom(), 'f', 3) << ")\n";
    const double bareZoom = timeSteps(out, QStringLiteral("baseline: bare view zoom step"), bare.view, [&](int i) {
        const double factor = wheelZoomFactor(i);
        bare.view.scale(factor, factor);
    });
    const double mapZoom = timeSteps(out, QStringLiteral("map view zoom step"), view,
                                     [&](int i) { canvas.setZoom(canvas.zoom() * wheelZoomFactor(i)); });
    const double bareScroll = timeSteps(out, QStringLiteral("baseline: bare view scroll step"), bare.view,
                                        [&](int i) { scrollBy(bare.view, i); });
    const double mapScroll =
        timeSteps(out, QStringLiteral("map view scroll step"), view, [&](int i) { scrollBy(view, i); });
    // A crowded view draws its kept picture at a zoom step and paints the items afresh once
    // the wheel rests or the map changes: that painting's cost, as a change of the map asks.
    const double afresh = timeSteps(out, QStringLiteral("map view painted afresh"), view, [&](int) {
        // The scene tells its views of the change when its queued call comes.
        canvas.update();
        QCoreApplication::sendPostedEvents(&canvas, QEvent::MetaCall);
    });
    const double change = timeChange(out, QStringLiteral("map view changed: an idea retitled"), view, changed);
    reportAgainstBare(out, QStringLiteral("zoom step"), mapZoom, bareZoom);
    reportAgainstBare(out, QStringLiteral("scroll step"), mapScroll, bareScroll);
    out << "  painted afresh (the zoom came to rest, or the whole map changed): "
        << QString::number(afresh / 1e6, 'f', 2) << " ms of processor time (target: at most 100 ms)\n"
        << "  an idea retitled, painted where it changed: " << QString::number(change / 1e6, 'f', 2)
        << " ms of processor time (target: at most one frame, 16 ms)\n";
}

// The selected ideas dragged with the mouse pressed on one of them, at the view's present zoom
// and looking at that idea, beside the bare view moving the rectangles and lines of the ideas
// that move by the same steps.
void timeDrag(QTextStream &out, const QString &what, BareMap &bare, ViewBenchMap &map, Canvas &canvas,
              CanvasView &view, const QVector<int> &moved, int pressed)
{
    CanvasIdeaNode *item = canvas.canvasIdeaNodeFor(map.ideas.at(pressed));
    if (!item)
        return;
    view.centerOn(item->scenePos());
    bare.lookLike(view);
    out << what << ", " << moved.size() << " ideas moving (zoom " << QString::number(canvas.zoom(), 'f', 3)
        << ")\n";
    const double zoom = view.transform().m11();
    // Qt's own advice for a scene whose items move: no index (its tree of areas would be
    // rebuilt around every long line that moves).
    bare.scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    const double bareCost =
        timeSteps(out, QStringLiteral("baseline: bare view moving as many items"), bare.view, [&](int i) {
            const QPointF by = QPointF(dragStep(i)) / zoom;
            for (int k : moved) {
                bare.rects.at(k)->moveBy(by.x(), by.y());
                if (QGraphicsLineItem *line = bare.lines.at(k))
                    line->moveBy(by.x(), by.y());
            }
        });
    double dragCost = 0;
    {
        MouseDrag drag(view, item->scenePos());
        const auto step = [&](int i) { drag.moveBy(dragStep(i)); };
        dragCost = timeSteps(out, QStringLiteral("map drag step"), view, step);
        timeSteps(out, QStringLiteral("map drag step, not painted"), view, step, false);
        // The release makes the move one undo step: not a drag step, but felt as a pause.
        const BenchClock clock;
        drag.release();
        QApplication::processEvents();
        viewBenchReport(out, QStringLiteral("map drag release"), clock, 1);
    }
    bare.scene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    reportAgainstBare(out, QStringLiteral("drag step"), dragCost, bareCost);
}

// Every idea of the map deselected, then the given ones selected.
void selectIdeas(ViewBenchMap &map, const QVector<int> &chosen)
{
    for (IdeaNode *idea : qAsConst(map.ideas))
        idea->setSelected(false);
    for (int k : chosen)
        map.ideas.at(k)->setSelected(true);
    QApplication::processEvents();
}

// The ideas of the subtree that idea k heads, by their place in the map.
QVector<int> subtreeOf(const ViewBenchMap &map, int k)
{
    QHash<IdeaNode *, int> place;
    for (int i = 0; i < map.ideas.size(); ++i)
        place.insert(map.ideas.at(i), i);
    QVector<int> out;
    for (IdeaNode *idea : map.ideas.at(k)->subtreeIdeas(0, false))
        out.append(place.value(idea));
    return out;
}

// The map with its links as a person styles a tree: elbows in the line style given, an arrow
// at the idea each link leads to, the line two units wide, stroked or tapering; organic
// links coloured from idea to idea, as a document stores them by default.
void styleLinks(ViewBenchMap &map, int lineStyle, bool tapering)
{
    map.ideas.first()->setSubtreeLayout(0, 1, true);
    for (IdeaNode *idea : qAsConst(map.ideas)) {
        if (LinkNode *link = idea->upLink(0)) {
            link->setLineStyle(lineStyle);
            link->setDirection(1);
            link->setArrowStyle(2);
            link->setLineWidth(2);
            link->setUseGraduatedLineWidth(tapering);
            link->setLinkLineColorAlgorithm(lineStyle == 3 ? 1 : 0);
        }
    }
    map.document->clearUndoStack();
    QApplication::processEvents();
}

// The bare baseline of the link styles: a plain view of as many cubic paths with an arrow
// head each (and as many rectangles) as the map has links and ideas, as Qt makes them,
// smoothed as the map's links are.
struct BareCurves
{
    explicit BareCurves(int count)
    {
        const QPen line(QBrush(Qt::black), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        for (int i = 0; i < count; ++i) {
            const QPointF at(ideaX(i), ideaY(i));
            scene.addRect(QRectF(at - QPointF(50, 25), QSizeF(100, 50)), QPen(Qt::black), QBrush(Qt::yellow));
            if (i == 0)
                continue;
            const int p = (i - 1) / Branching;
            const QPointF from(ideaX(p), ideaY(p));
            const QPointF to = at - QPointF(0, 25);
            QPainterPath curve(from);
            curve.cubicTo(QPointF(from.x(), (from.y() + to.y()) / 2), QPointF(to.x(), (from.y() + to.y()) / 2), to);
            scene.addPath(curve, line);
            const QPointF along = QLineF(to, curve.pointAtPercent(0.95)).unitVector().p2() - to;
            const QPointF side(-along.y(), along.x());
            scene.addPolygon(QPolygonF(QVector<QPointF>{to, to + along * 10 + side * 5, to + along * 5,
                                                         to + along * 10 - side * 5}),
                             QPen(Qt::black, 1), QBrush(Qt::black));
        }
        view.setScene(&scene);
        view.setRenderHint(QPainter::Antialiasing, true);
        view.resize(ViewSize);
        view.show();
    }

    void lookLike(const QGraphicsView &mapView) { showAsTheMap(view, mapView); }

    QGraphicsScene scene;
    QGraphicsView view;
};

// Zoom and scroll steps over a map of links with arrows in every line style, each stroked at
// an even width and filled tapering, at full size, zoomed in, zoomed out and with the whole
// map in view, as the view takes them (over its kept picture where painting costs), and the
// painting of every item afresh, each beside the bare view of as many cubic paths with arrow
// heads at the same zoom. TW_BENCH_STYLES (for example "spline,organic"), TW_BENCH_PLACES (for
// example "whole map") and TW_BENCH_FORMS ("stroked" or "tapering") run only those.
void timeLinkStyles(QTextStream &out, int ideaCount)
{
    ViewBenchMap map(ideaCount);
    MapInView shown(map);
    Canvas &canvas = shown.canvas;
    CanvasView &view = shown.view;
    BareCurves bare(ideaCount);
    const QPointF middle(ideaX(ideaCount / 2), ideaY(ideaCount / 2));
    const QVector<std::pair<QString, std::function<void()>>> places = {
        {QStringLiteral("full size"), [&]() { canvas.setZoom(1.0); view.centerOn(middle); }},
        {QStringLiteral("zoomed in"), [&]() { canvas.setZoom(2.0); view.centerOn(middle); }},
        {QStringLiteral("zoomed out"), [&]() { canvas.setZoom(0.25); view.centerOn(middle); }},
        {QStringLiteral("whole map"), [&]() { view.fitToWindow(); }},
    };
    const QStringList styleNames = {QStringLiteral("polygon"), QStringLiteral("spline"), QStringLiteral("flowchart"),
                                    QStringLiteral("organic")};
    const QStringList onlyStyles = qEnvironmentVariable("TW_BENCH_STYLES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList onlyPlaces = qEnvironmentVariable("TW_BENCH_PLACES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString onlyForm = qEnvironmentVariable("TW_BENCH_FORMS");
    out << "links with arrows in every line style, stroked and tapering, beside a bare view of as many cubic "
           "paths with arrow heads\n";
    double worst = 0;
    double worstAfresh = 0;
    double worstChange = 0;
    for (const auto &place : places) {
        if (!onlyPlaces.isEmpty() && !onlyPlaces.contains(place.first))
            continue;
        place.second();
        bare.lookLike(view);
        out << place.first << " (zoom " << QString::number(canvas.zoom(), 'f', 3) << ")\n";
        const double bareZoom = timeSteps(out, QStringLiteral("baseline: bare curves zoom step"), bare.view, [&](int i) {
            const double factor = wheelZoomFactor(i);
            bare.view.scale(factor, factor);
        });
        const double bareScroll = timeSteps(out, QStringLiteral("baseline: bare curves scroll step"), bare.view,
                                            [&](int i) { scrollBy(bare.view, i); });
        for (int style = 0; style < styleNames.size(); ++style) {
            if (!onlyStyles.isEmpty() && !onlyStyles.contains(styleNames.at(style)))
                continue;
            for (int tapering = 0; tapering < 2; ++tapering) {
                if (!onlyForm.isEmpty() && onlyForm != (tapering ? QLatin1String("tapering") : QLatin1String("stroked")))
                    continue;
                styleLinks(map, style, tapering);
                // A link reads a change of its own when it is first painted, and the view
                // then paints afresh: the person who styled the map has looked at all of it.
                view.fitToWindow();
                view.viewport()->grab();
                QApplication::processEvents();
                place.second();
                const QString form = QStringLiteral("%1 %2").arg(
                    styleNames.at(style), tapering ? QStringLiteral("tapering") : QStringLiteral("stroked"));
                const double zoom = timeSteps(out, QStringLiteral("%1: zoom step").arg(form), view,
                                              [&](int i) { canvas.setZoom(canvas.zoom() * wheelZoomFactor(i)); });
                const double scroll = timeSteps(out, QStringLiteral("%1: scroll step").arg(form), view,
                                                [&](int i) { scrollBy(view, i); });
                // Every item painted: what the view paints when the map changes or the wheel
                // rests.
                const double afresh = timeSteps(out, QStringLiteral("%1: painted afresh").arg(form), view, [&](int) {
                    canvas.update();
                    QCoreApplication::sendPostedEvents(&canvas, QEvent::MetaCall);
                });
                const double change =
                    timeChange(out, QStringLiteral("%1: an idea retitled").arg(form), view, map.ideas.at(ideaCount / 2));
                out << "  " << form << ": zoom step " << QString::number(zoom / 1e6, 'f', 2) << " ms ("
                    << QString::number(zoom / bareZoom, 'f', 2) << " x the bare curves), scroll step "
                    << QString::number(scroll / 1e6, 'f', 2) << " ms (" << QString::number(scroll / bareScroll, 'f', 2)
                    << " x), painted afresh " << QString::number(afresh / 1e6, 'f', 2) << " ms ("
                    << QString::number(afresh / bareZoom, 'f', 2) << " x the bare zoom step), an idea retitled "
                    << QString::number(change / 1e6, 'f', 2) << " ms\n";
                out.flush();
                worst = std::max({worst, zoom, scroll});
                worstAfresh = std::max(worstAfresh, afresh);
                worstChange = std::max(worstChange, change);
            }
        }
    }
    out << "slowest zoom or scroll step of every link style and place: " << QString::number(worst / 1e6, 'f', 2)
        << " ms of processor time (target: at most one frame, 16 ms); slowest painting afresh: "
        << QString::number(worstAfresh / 1e6, 'f', 2) << " ms (target: at most 100 ms); slowest change: "
        << QString::number(worstChange / 1e6, 'f', 2) << " ms (target: at most 16 ms)\n";
}

// A branch and a selection of ideas dragged with the mouse. TW_BENCH_DRAGS (for example
// "selection" or "branch,whole map") runs only those.
void timeDrags(QTextStream &out, BareMap &bare, ViewBenchMap &map, Canvas &canvas, CanvasView &view)
{
    const int ideaCount = map.ideas.size();
    const QStringList only = qEnvironmentVariable("TW_BENCH_DRAGS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto runs = [&only](const char *drag) { return only.isEmpty() || only.contains(QLatin1String(drag)); };
    // A branch two levels below the central idea: with four children to an idea, 1,365 ideas
    // of the 10,000.
    const int branch = 1 + Branching;
    canvas.setZoom(1.0);
    if (runs("branch")) {
        selectIdeas(map, {branch});
        timeDrag(out, QStringLiteral("a branch dragged"), bare, map, canvas, view, subtreeOf(map, branch), branch);
    }

    // A block of ideas a rubber band would take, none of them inside another's branch.
    QVector<int> block;
    for (int i = 0; i < DragSelectionIdeas && ideaCount * 2 / 5 + i < ideaCount; ++i)
        block.append(ideaCount * 2 / 5 + i);
    selectIdeas(map, block);
    const int pressed = block.value(block.size() / 2);
    if (runs("selection"))
        timeDrag(out, QStringLiteral("a selection dragged"), bare, map, canvas, view, block, pressed);
    view.fitToWindow();
    if (runs("whole map"))
        timeDrag(out, QStringLiteral("a selection dragged, the whole map in view"), bare, map, canvas, view, block,
                 pressed);
    selectIdeas(map, {});
}

// A keystroke in a small and in a large map, each beside a bare scene of as many items.
void timeTypingSteps(QTextStream &out, int ideaCount)
{
    const double bareSmall = timeBareTyping(out, SmallIdeaCount);
    const double bareLarge = timeBareTyping(out, ideaCount);
    const TypingCost small = timeTyping(out, SmallIdeaCount);
    const TypingCost large = timeTyping(out, ideaCount);
    out << "  keystroke before painting: " << QString::number((large.handled - small.handled) / 1e6, 'f', 3)
        << " ms more in the larger map; the bare scene: " << QString::number((bareLarge - bareSmall) / 1e6, 'f', 3)
        << " ms more (the scene's own sweep of its items after each change)\n"
        << "  keystroke painted: " << QString::number(large.painted / small.painted, 'f', 2)
        << " x the small map (the larger map shows more ideas and links in the view)\n";
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    ViewBenchMap map(ideaCount);
    out << "map of " << ideaCount << " ideas and " << ideaCount - 1 << " links, viewport " << ViewSize.width()
        << " x " << ViewSize.height() << "\n";
    BareMap bare(ideaCount);

    MapInView shown(map);
    Canvas &canvas = shown.canvas;
    CanvasView &view = shown.view;

    if (BenchEnvironment::runsPart("view")) {
        view.centerOn(QPointF(ideaX(ideaCount / 2), ideaY(ideaCount / 2)));
        IdeaNode *middle = map.ideas.at(ideaCount / 2);
        timeViewSteps(out, QStringLiteral("full size, the middle of the map in view"), bare, canvas, view, middle);
        view.fitToWindow();
        timeViewSteps(out, QStringLiteral("the whole map in view"), bare, canvas, view, middle);
    }
    if (BenchEnvironment::runsPart("drag"))
        timeDrags(out, bare, map, canvas, view);
    if (BenchEnvironment::runsPart("styles"))
        timeLinkStyles(out, ideaCount);
    if (BenchEnvironment::runsPart("typing"))
        timeTypingSteps(out, ideaCount);
    return 0;
}
