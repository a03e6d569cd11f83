// Times the map's view widget on a map of 10,000 ideas (or the count given as the first
// argument) linked into one tree: the viewport painted into an image after a zoom step and
// after a scroll step, beside a bare QGraphicsView of as many rectangles and lines taking
// the same steps in the same run. Then the cost of one keystroke typed into an idea's title
// editor in that map beside a map of ten ideas, before anything is painted (beside the same
// in a bare scene of as many items) and with the view painting what it shows.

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
#include <QGraphicsLineItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Orvan::Document;
using Orvan::MMView::Canvas;
using Orvan::MMView::CanvasIdeaNode;
using Orvan::MMView::CanvasView;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int SmallIdeaCount = 10;
constexpr int Branching = 4;
constexpr int ViewSteps = 20;
constexpr int Keystrokes = 200;
constexpr int DragBranchIdeas = 1000;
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
        buildBenchGridTree(document->documentNode(), count, Branching);
        document->clearUndoStack();
    }
    std::unique_ptr<DocumentObj> document;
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

// What the screen would show: the viewport painted into an image of its size.
void paintViewport(QGraphicsView &view, QImage &image)
{
    QPainter painter(&image);
    view.viewport()->render(&painter);
}

// One step after another, each followed by a painting of the viewport; the processor time
// of one step and its painting.
double timeSteps(QTextStream &out, const QString &name, QGraphicsView &view, const std::function<void(int)> &step)
{
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The first painting makes what a first painting makes; it is not timed.
    step(0);
    paintViewport(view, image);
    const BenchClock clock;
    for (int i = 1; i <= ViewSteps; ++i) {
        step(i);
        paintViewport(view, image);
    }
    viewBenchReport(out, name, clock, ViewSteps);
    return double(clock.processorNs()) / ViewSteps;
}

void zoomBare(QGraphicsView &view, int i)
{
    const double factor = i % 2 ? 0.8 : 1.25;
    view.scale(factor, factor);
}

void scrollBy(QGraphicsView &view, int i)
{
    QScrollBar *bar = view.horizontalScrollBar();
    bar->setValue(bar->value() + (i % 2 ? -120 : 120));
}

// Swallows the viewport's paint events: what a keystroke costs before anything is painted.
class ViewBenchPaintBlocker : public QObject
{
public:
    using QObject::QObject;
    bool blocking = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return blocking && event->type() == QEvent::Paint ? true : QObject::eventFilter(watched, event);
    }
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

} // namespace

// One mouse-move step of dragging branches of about DragBranchIdeas ideas: the local move of
// the selection with every idea that follows it, and the view painted after it; beside a bare
// view moving as many rectangles by the same step.
void timeDragStep(QTextStream &out, ViewBenchMap &map, Canvas &canvas, CanvasView &view)
{
    const int layer = 0;
    QList<IdeaNode *> branches;
    int moved = 0;
    for (Node *child : map.document->documentNode()->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        // Branches two levels below the central idea: a few hundred ideas each.
        IdeaNode *parent = idea ? idea->upIdea(layer) : nullptr;
        if (!parent || !parent->upIdea(layer) || parent->upIdea(layer)->upIdea(layer) || moved >= DragBranchIdeas)
            continue;
        branches.append(idea);
        moved += idea->subtreeIdeaCount(layer);
    }
    if (branches.isEmpty())
        return;
    for (IdeaNode *idea : qAsConst(branches))
        idea->setSelected(true);
    QGraphicsScene bare;
    QList<QGraphicsItem *> bareItems;
    for (int i = 0; i < moved; ++i)
        bareItems.append(bare.addRect(QRectF(benchGridPoint(i) - QPointF(50, 25), QSizeF(100, 50))));
    QGraphicsView bareView(&bare);
    bareView.resize(ViewSize);
    bareView.show();
    const auto step = [](int i) { return QPointF(i % 2 ? -3 : 3, 2); };
    out << "drag of " << branches.size() << " branches, " << moved << " ideas\n";
    const double bareCost = timeSteps(out, QStringLiteral("baseline: bare scene moving as many items"), bareView,
                                      [&](int i) {
                                          for (QGraphicsItem *item : qAsConst(bareItems))
                                              item->moveBy(step(i).x(), step(i).y());
                                      });
    view.centerOn(canvas.canvasIdeaNodeFor(branches.first())->pos());
    canvas.selectedCanvasIdeasStartLocalMove();
    const double dragCost = timeSteps(out, QStringLiteral("map drag step"), view, [&](int i) {
        canvas.selectedCanvasIdeasLocalMoveBy(Orvan::UIUtil::Vec2D(step(i).x(), step(i).y()), nullptr);
    });
    {
        const BenchClock clock;
        for (int i = 1; i <= ViewSteps; ++i)
            canvas.selectedCanvasIdeasLocalMoveBy(Orvan::UIUtil::Vec2D(step(i).x(), step(i).y()), nullptr);
        viewBenchReport(out, QStringLiteral("map drag step, not painted"), clock, ViewSteps);
    }
    canvas.selectedCanvasIdeasEndLocalMove();
    out << "  drag step: " << QString::number(dragCost / bareCost, 'f', 2)
        << " x the bare scene (target: under one frame, 16.7 ms)\n";
}

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    ViewBenchMap map(ideaCount);
    out << "map of " << ideaCount << " ideas and " << ideaCount - 1 << " links, viewport " << ViewSize.width()
        << " x " << ViewSize.height() << "\n";

    // Baseline: a bare view of as many rectangles and lines, as Qt makes it.
    QGraphicsScene bare;
    for (int i = 0; i < ideaCount; ++i) {
        const QPointF at(ideaX(i), ideaY(i));
        bare.addRect(QRectF(at - QPointF(50, 25), QSizeF(100, 50)), QPen(Qt::black), QBrush(Qt::yellow));
        if (i > 0) {
            const int p = (i - 1) / Branching;
            bare.addLine(QLineF(at, QPointF(ideaX(p), ideaY(p))));
        }
    }
    QGraphicsView bareView(&bare);
    bareView.resize(ViewSize);
    bareView.show();

    Canvas canvas(nullptr, map.document->documentNode(), nullptr, QUuid::createUuid());
    // Each zoom step is timed as set, not as the start of its animation.
    canvas.setZoomAnimationDuration(0);
    canvas.setDocumentNode(map.document->documentNode());
    CanvasView view(&canvas);
    view.resize(ViewSize);
    view.show();
    QApplication::processEvents();

    const QPointF middle(ideaX(ideaCount / 2), ideaY(ideaCount / 2));
    bareView.centerOn(middle);
    view.centerOn(middle);

    const double bareZoom = timeSteps(out, QStringLiteral("baseline: bare view zoom step"), bareView,
                                      [&](int i) { zoomBare(bareView, i); });
    const double mapZoom = timeSteps(out, QStringLiteral("map view zoom step"), view, [&](int i) {
        canvas.setZoom(canvas.zoom() * (i % 2 ? 0.8 : 1.25));
    });
    const double bareScroll = timeSteps(out, QStringLiteral("baseline: bare view scroll step"), bareView,
                                        [&](int i) { scrollBy(bareView, i); });
    const double mapScroll =
        timeSteps(out, QStringLiteral("map view scroll step"), view, [&](int i) { scrollBy(view, i); });
    out << "  zoom step: " << QString::number(mapZoom / bareZoom, 'f', 2) << " x the bare view; scroll step: "
        << QString::number(mapScroll / bareScroll, 'f', 2) << " x the bare view (target: at most 3)\n";

    timeDragStep(out, map, canvas, view);

    const double bareSmall = timeBareTyping(out, SmallIdeaCount);
    const double bareLarge = timeBareTyping(out, ideaCount);
    const TypingCost small = timeTyping(out, SmallIdeaCount);
    const TypingCost large = timeTyping(out, ideaCount);
    out << "  keystroke before painting: " << QString::number((large.handled - small.handled) / 1e6, 'f', 3)
        << " ms more in the larger map; the bare scene: " << QString::number((bareLarge - bareSmall) / 1e6, 'f', 3)
        << " ms more (the scene's own sweep of its items after each change)\n"
        << "  keystroke painted: " << QString::number(large.painted / small.painted, 'f', 2)
        << " x the small map (the larger map shows more ideas and links in the view)\n";
    return 0;
}
