// Builds a map of 10,000 ideas (or the count given as the first argument), linked into one
// tree of four children to an idea, then times the map's scene: making every idea and link
// item from the document, and painting the whole scene once into an image. The baseline is a
// bare scene of as many plain rectangle and line items, made and painted in the same run.
// Then, with every tenth link titled, the steps a user makes on the whole map: selection
// changes, zoom steps and rotation steps, flat and in the tilted 3-D view, each beside the same
// step on the bare scene; then the undo of a deleted idea with its links, whose items are
// stacked back among the others, and the redo that deletes it again, beside the bare scene
// putting as many items back in their places. TW_BENCH_ONLY=turn (or tilted, undo, paint, selection, zoom) runs one part.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "document/model/DocumentUndoStack.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "shapes/factory/ShapesFactory.h"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;

// Wall time, and beside it the processor time and new memory pages, which say what the code
// costs while the machine is shared.
void mapBenchReport(QTextStream &out, const QString &step, const BenchClock &clock)
{
    const qint64 wall = clock.wallNs();
    const qint64 processor = clock.processorNs();
    const long pages = clock.newPages();
    out << step.leftJustified(44, QLatin1Char(' ')) << QString::number(double(wall) / 1e6, 'f', 1)
        << " ms (processor " << QString::number(double(processor) / 1e6, 'f', 1) << " ms, " << pages
        << " new pages)\n";
    out.flush();
}

// Paints the whole scene once into an image of at most 4,000 pixels a side.
void paintOnce(QTextStream &out, const QString &step, QGraphicsScene &scene)
{
    const QRectF source = scene.itemsBoundingRect();
    const double scale = std::min(1.0, 4000.0 / std::max(source.width(), source.height()));
    QImage image((source.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const BenchClock timer;
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(), source.size() * scale), source);
    painter.end();
    mapBenchReport(out, step, timer);
}

constexpr int SelectionRounds = 200;
constexpr int ProjectionSteps = 20;
constexpr int TitledLinkEvery = 10;
constexpr int UndoRounds = 20;

// A step too short to time alone, repeated: the total and the cost of one.
void mapBenchReportSteps(QTextStream &out, const QString &step, const BenchClock &clock, int count)
{
    mapBenchReport(out, step + QStringLiteral(" x%1").arg(count), clock);
    out << "  one step: " << QString::number(double(clock.processorNs()) / 1e3 / count, 'f', 1)
        << " us processor\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    document->clearUndoStack();
    document->setState(Node::StateLive);
    LayeredNode *layer = document->documentNode();
    const QVector<IdeaNode *> ideas = buildBenchGridTree(layer, ideaCount, Branching);
    out << "map of " << ideaCount << " ideas and " << ideaCount - 1 << " links\n";

    // Baseline: a bare scene of as many rectangles and lines.
    QGraphicsScene bare;
    QVector<QGraphicsRectItem *> bareRects;
    QVector<QGraphicsLineItem *> bareLines;
    {
        const BenchClock timer;
        bare.setItemIndexMethod(QGraphicsScene::NoIndex);
        for (int i = 0; i < ideaCount; ++i) {
            const QPointF at((i % 100) * 160, (i / 100) * 90);
            bareRects.append(bare.addRect(QRectF(at - QPointF(50, 25), QSizeF(100, 50)), QPen(Qt::black),
                                          QBrush(Qt::yellow)));
            if (i > 0) {
                const int p = (i - 1) / Branching;
                bareLines.append(bare.addLine(QLineF(at, QPointF((p % 100) * 160, (p / 100) * 90))));
            }
        }
        mapBenchReport(out, QStringLiteral("baseline: bare scene built"), timer);
        if (BenchEnvironment::runsPart("paint"))
            paintOnce(out, QStringLiteral("baseline: bare scene painted"), bare);
    }

    const BenchClock timer;
    Orvan::MMView::Canvas canvas(nullptr, layer, nullptr, QUuid::createUuid());
    // Each zoom step is timed as set, not as the start of its animation.
    canvas.setZoomAnimationDuration(0);
    canvas.setDocumentNode(layer);
    mapBenchReport(out, QStringLiteral("map scene built from the document"), timer);
    out << "  items: " << canvas.canvasIdeaNodes().size() << " ideas, " << canvas.canvasLinkNodes().size()
        << " links\n";
    if (BenchEnvironment::runsPart("paint"))
        paintOnce(out, QStringLiteral("map scene painted"), canvas);

    // Titled links re-place their titles on every projection step.
    for (int i = TitledLinkEvery; i < ideaCount; i += TitledLinkEvery) {
        if (LinkNode *link = ideas.at(i)->upLink(0))
            link->setTitle_p(QStringLiteral("link %1").arg(i));
    }
    int titled = 0;
    for (Orvan::MMView::CanvasLinkNode *item : canvas.canvasLinkNodes()) {
        if (!item->link()->title().isEmpty())
            item->refresh();
        titled += item->titleItem() && item->titleItem()->isVisible() ? 1 : 0;
    }
    out << "  link titles shown: " << titled << "\n";

    // Selection: one idea selected, then deselected, over and over; the first round makes
    // what a first selection makes, so it is not timed.
    for (QGraphicsRectItem *rect : qAsConst(bareRects))
        rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
    const auto selectRounds = [&](const auto &select) {
        for (int i = 0; i < SelectionRounds; ++i) {
            select(i, true);
            select(i, false);
        }
    };
    if (BenchEnvironment::runsPart("selection")) {
        const auto bareSelect = [&](int i, bool on) { bareRects.at(i * 37 % ideaCount)->setSelected(on); };
        const auto mapSelect = [&](int i, bool on) { ideas.at(i * 37 % ideaCount)->setSelected(on); };
        selectRounds(bareSelect);
        selectRounds(mapSelect);
        {
            const BenchClock timer;
            selectRounds(bareSelect);
            mapBenchReportSteps(out, QStringLiteral("baseline: bare selection change"), timer, 2 * SelectionRounds);
        }
        {
            const BenchClock timer;
            selectRounds(mapSelect);
            mapBenchReportSteps(out, QStringLiteral("map selection change"), timer, 2 * SelectionRounds);
        }
    }

    // Projection steps: the bare view scales for a zoom; a turn moves every bare item.
    QGraphicsView bareView(&bare);
    if (BenchEnvironment::runsPart("zoom")) {
        {
            const BenchClock timer;
            for (int i = 0; i < ProjectionSteps; ++i)
                bareView.scale(i % 2 ? 0.8 : 1.25, i % 2 ? 0.8 : 1.25);
            mapBenchReportSteps(out, QStringLiteral("baseline: bare zoom step"), timer, ProjectionSteps);
        }
        {
            const BenchClock timer;
            for (int i = 0; i < ProjectionSteps; ++i)
                canvas.setZoom(canvas.zoom() * (i % 2 ? 0.8 : 1.25));
            mapBenchReportSteps(out, QStringLiteral("map zoom step"), timer, ProjectionSteps);
        }
    }
    {
        const BenchClock timer;
        for (int i = 0; i < ProjectionSteps; ++i) {
            const double turn = (i + 1) * 0.01;
            const double c = std::cos(turn);
            const double s = std::sin(turn);
            const auto turned = [c, s](const QPointF &p) {
                return QPointF(c * p.x() - s * p.y(), s * p.x() + c * p.y());
            };
            for (int k = 0; k < bareRects.size(); ++k)
                bareRects.at(k)->setPos(turned(bareRects.at(k)->rect().center()) - bareRects.at(k)->rect().center());
            for (QGraphicsLineItem *line : qAsConst(bareLines))
                line->setLine(QLineF(turned(line->line().p1()), turned(line->line().p2())));
        }
        mapBenchReportSteps(out, QStringLiteral("baseline: bare rotation step"), timer, ProjectionSteps);
    }
    const auto timeTurns = [&](const QString &view) {
        {
            const BenchClock timer;
            for (int i = 0; i < ProjectionSteps; ++i)
                canvas.rotateTick();
            mapBenchReportSteps(out, QStringLiteral("map rotation step") + view, timer, ProjectionSteps);
        }
        // A turn shown on screen: the view then asks the canvas for what to paint, and items
        // that waited for that moment are worked out; a small area keeps painting itself out
        // of it.
        QVector<QGraphicsItem *> found;
        const BenchClock timer;
        for (int i = 0; i < ProjectionSteps; ++i) {
            canvas.rotateTick();
            canvas.itemsToPaint(QRectF(0, 0, 10, 10), found);
        }
        mapBenchReportSteps(out, QStringLiteral("map turn, then found to paint") + view, timer, ProjectionSteps);
    };
    if (BenchEnvironment::runsPart("turn")) {
        // Seen through a view, as the bare scene is and as the window shows the map: a scene
        // without one works out, for every moved item, a repaint that no view would ask for.
        QGraphicsView mapView(&canvas);
        timeTurns(QString());
    }

    if (BenchEnvironment::runsPart("undo")) {
        // An idea inside the tree comes back with its link up and its four links down: six items
        // stacked back where the document holds them. The bare scene puts six items back in
        // their places, by the scene's own stacking.
        const auto undoneIdea = [ideaCount](int round) { return ideaCount / 8 + round * (ideaCount / 4 / UndoRounds); };
        {
            QHash<QGraphicsItem *, int> bareRounds;
            qint64 bareNs = 0;
            for (int round = 0; round < UndoRounds; ++round) {
                const int i = undoneIdea(round);
                QVector<QGraphicsItem *> back{bareRects.at(i), bareLines.at(i - 1)};
                for (int child = i * Branching + 1; child <= i * Branching + Branching && child < ideaCount; ++child)
                    back.append(bareLines.at(child - 1));
                QVector<QGraphicsItem *> nexts;
                for (QGraphicsItem *item : qAsConst(back)) {
                    const bool rect = item->type() == QGraphicsRectItem::Type;
                    const int at = rect ? bareRects.indexOf(static_cast<QGraphicsRectItem *>(item))
                                        : bareLines.indexOf(static_cast<QGraphicsLineItem *>(item));
                    nexts.append(rect ? static_cast<QGraphicsItem *>(bareRects.value(at + 1))
                                      : static_cast<QGraphicsItem *>(bareLines.value(at + 1)));
                    bare.removeItem(item);
                }
                const BenchClock timer;
                for (int k = back.size() - 1; k >= 0; --k) {
                    bare.addItem(back.at(k));
                    if (nexts.at(k))
                        back.at(k)->stackBefore(nexts.at(k));
                }
                bareNs += timer.processorNs();
            }
            out << QStringLiteral("baseline: bare items put back x%1").arg(UndoRounds).leftJustified(40, QLatin1Char(' '))
                << "one step: " << QString::number(double(bareNs) / 1e3 / UndoRounds, 'f', 1) << " us processor\n";
        }
        {
            auto *stack = document->undoStack();
            qint64 undoNs = 0;
            qint64 restackNs = 0;
            qint64 redoNs = 0;
            int restored = 0;
            // A step replayed as the window replays it, and the processor time it took.
            const auto replayed = [stack](const auto &step) {
                const BenchClock clock;
                stack->setBusy(true);
                step();
                stack->afterIndexChange();
                stack->setBusy(false);
                return clock.processorNs();
            };
            for (int round = 0; round < UndoRounds; ++round) {
                canvas.deleteNode(ideas.at(undoneIdea(round)));
                canvas.restackAsInDocument();
                const int before = canvas.items().size();
                undoNs += replayed([stack] { stack->undo(); });
                restored += canvas.items().size() - before;
                const BenchClock restack;
                canvas.restackAsInDocument();
                restackNs += restack.processorNs();
                // The deletion redone: the items go again and the trees are repaired around them.
                redoNs += replayed([stack] { stack->redo(); });
            }
            out << "  items restored by each undo: " << restored / UndoRounds << "\n";
            out << QStringLiteral("map undo of a deleted idea x%1").arg(UndoRounds).leftJustified(40, QLatin1Char(' '))
                << "one step: " << QString::number(double(undoNs + restackNs) / 1e3 / UndoRounds, 'f', 1)
                << " us processor\n";
            out << QStringLiteral("  of which restacked").leftJustified(40, QLatin1Char(' '))
                << "one step: " << QString::number(double(restackNs) / 1e3 / UndoRounds, 'f', 1) << " us processor\n";
            out << QStringLiteral("map redo of the deletion x%1").arg(UndoRounds).leftJustified(40, QLatin1Char(' '))
                << "one step: " << QString::number(double(redoNs) / 1e3 / UndoRounds, 'f', 1) << " us processor\n";
            out.flush();
        }
    }

    if (!BenchEnvironment::runsPart("tilted"))
        return 0;
    // The same steps in the 3-D view as a person opens it: tilted, with perspective.
    canvas.setThreeD(true);
    while (canvas.isAnimating())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    out << "  3-D view tilted by " << -canvas.tilt() / 100 << " degrees\n";
    timeTurns(QStringLiteral(", tilted"));
    return 0;
}
