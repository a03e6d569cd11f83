// Arranges one tree of ideas (branching four) by each subtree layout, and by layouts mixed so
// that nearly every family is a branch of another layout arranged on its own, for 1,000 and for
// 10,000 ideas, and prints how long one arrangement took (processor time of the thread): the whole "auto arrange" step,
// building the engine's tree, laying it out and recording every moved idea. Beside it, the
// baseline: recording a move of every idea of the same tree in one step, which any
// arrangement that moves every idea has to pay. Last, the time of one free-spot search for a
// new idea, by the canvas's grid and by the plain look at every idea.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/undo/OperationHandle.h"

#include <QFile>
#include <QTextStream>
#include <QVector2D>
#include <QVector>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Under "valgrind --tool=callgrind --collect-atstart=no" only the measured step is counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TW_BENCH_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define TW_BENCH_COLLECT()
#endif

using namespace Orvan::Document;
using Orvan::UIUtil::Vec2D;

namespace {

constexpr int Branching = 4;

struct LayoutCase
{
    int layout;
    const char *name;
};

const LayoutCase LayoutCases[] = {
    {1, "topdown"},       {3, "lefttoright"},     {0, "star"},     {5, "simplelistleft"},
    {7, "simplelistalternating"}, {8, "sideways"}, {9, "sandwich"}, {-2, "mixed, nested blocks"},
};

double ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// A fresh document holding one tree of 'count' ideas, idea i below idea (i - 1) / 4.
struct BenchMap
{
    std::unique_ptr<DocumentObj> document;
    QVector<IdeaNode *> ideas;

    explicit BenchMap(int count)
        : document(std::make_unique<DocumentObj>(nullptr))
    {
        document->createDefaultStructure();
        document->setState(Node::StateLive);
        LayeredNode *layer = document->documentNode();
        for (int i = 0; i < count; ++i) {
            IdeaNode *idea = IdeaNode::addIdea(IdeaNodeTypes::Text, layer, 0,
                                               Vec2D(double((i % 100) * 120), double((i / 100) * 60)));
            ideas.append(idea);
            if (i > 0)
                addLink(layer, 0, ideas.at((i - 1) / Branching)->id(), idea->id(),
                        Orvan::UIUtil::Vec2DList(), QUuid());
        }
        document->clearUndoStack();
        settleHeap();
    }

    // Building the map frees its whole undo history at once. glibc merges such freed
    // pieces only when something next asks for a large block, so without this the first
    // measured step would pay for tidying up after the construction.
    static void settleHeap()
    {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }

    void setLayout(int layout)
    {
        // Below -1: every family draws its layout by its parent's number, so that branches of
        // other layouts nest in each other, each one a block arranged on its own.
        const int mixed[] = {0, 1, 7, 8, 0, 3};
        for (int i = 0; i < ideas.size(); ++i) {
            const QVector<int> layouts{layout >= 0 ? layout : mixed[i % 6]};
            ideas.at(i)->setSubtreeLayoutList(layouts);
        }
    }
};

qint64 timeBaseline(BenchMap &map)
{
    const BenchClock timer;
    TW_BENCH_COLLECT();
    {
        const Orvan::OrvanUtil::OperationHandle step = map.ideas.first()->beginOperation(QStringLiteral("move"));
        for (IdeaNode *idea : qAsConst(map.ideas))
            idea->setPosition(0, idea->position(0) + Vec2D(1, 1), false, false);
    }
    TW_BENCH_COLLECT();
    return timer.processorNs();
}

qint64 timeArrangement(BenchMap &map, int layout)
{
    map.setLayout(layout);
    // Setting the layouts frees a small list per idea: the same tidying as after building.
    BenchMap::settleHeap();
    const BenchClock timer;
    TW_BENCH_COLLECT();
    map.ideas.first()->autoArrange(0, -1, false, 0);
    TW_BENCH_COLLECT();
    return timer.processorNs();
}

// One free-spot search for a new idea beside each of 100 ideas spread over the map, by the
// grid (after one search has made it) or by looking at every idea: the time per search.
qint64 timeFreeSpots(BenchMap &map, bool scan)
{
    CanvasNode *canvas = map.document->canvasNode();
    canvas->seedFreeSpotSearch(1);
    canvas->findFreePosition(0, QVector2D(1, 1), 100, Vec2D(1, 0));
    const int searches = 100;
    const int step = qMax(1, map.ideas.size() / searches);
    const BenchClock timer;
    for (int i = 0; i < searches; ++i) {
        const Vec2D at = map.ideas.at((i * step) % map.ideas.size())->position(0);
        const QVector2D start(float(at.x), float(at.y));
        if (scan)
            canvas->findFreePositionByScan(0, start, 100, Vec2D(0, 1));
        else
            canvas->findFreePosition(0, start, 100, Vec2D(0, 1));
    }
    return timer.processorNs() / searches;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);

    // "layout_bench N L" times one arrangement of N ideas by layout L alone (for a profiler,
    // which counts only that step when started with collection off); L -1 is the baseline,
    // -2 the mixed layouts. "layout_bench N L after" first arranges and drops a map of N ideas
    // (top-down), as the full run does before each row: the new map's ideas then take the
    // freed memory in scattered order, as they do after a person closes one large map and
    // opens another.
    if (argc > 2) {
        const int count = QString::fromLocal8Bit(argv[1]).toInt();
        if (argc > 3 && qstrcmp(argv[3], "after") == 0) {
            BenchMap earlier(count);
            earlier.setLayout(1);
            earlier.ideas.first()->autoArrange(0, -1, false, 0);
        }
        BenchMap map(count);
        const int layout = QString::fromLocal8Bit(argv[2]).toInt();
        const qint64 time = layout == -1 ? timeBaseline(map) : timeArrangement(map, layout);
        out << QString::number(ms(time), 'f', 2) << " ms\n";
        // Every idea's place after it, to compare two builds of the engines.
        const QString places = qEnvironmentVariable("TW_BENCH_POSITIONS");
        if (!places.isEmpty()) {
            QFile file(places);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                return 1;
            QTextStream to(&file);
            for (const IdeaNode *idea : qAsConst(map.ideas)) {
                const Vec2D at = idea->position(0);
                to << QString::number(at.x, 'g', 17) << ' ' << QString::number(at.y, 'g', 17) << '\n';
            }
        }
        return 0;
    }

    const int sizes[] = {1000, 10000};
    out << QStringLiteral("layout").leftJustified(24, QLatin1Char(' '))
        << QStringLiteral("1,000 ideas").rightJustified(14) << QStringLiteral("10,000 ideas").rightJustified(14)
        << QStringLiteral("ratio").rightJustified(8) << "\n";
    QVector<qint64> baseline;
    for (int size : sizes) {
        BenchMap map(size);
        baseline.append(timeBaseline(map));
    }
    const auto row = [&out](const QString &name, qint64 small, qint64 large) {
        out << name.leftJustified(24, QLatin1Char(' '))
            << QString::number(ms(small), 'f', 2).rightJustified(11) << " ms"
            << QString::number(ms(large), 'f', 2).rightJustified(11) << " ms"
            << QString::number(double(large) / double(qMax<qint64>(small, 1)), 'f', 1).rightJustified(8)
            << "\n";
        out.flush();
    };
    row(QStringLiteral("baseline: move every idea"), baseline.at(0), baseline.at(1));
    for (const LayoutCase &c : LayoutCases) {
        QVector<qint64> times;
        for (int size : sizes) {
            BenchMap map(size);
            // The first arrangement moves every idea from the grid; the second, timed
            // apart, finds most ideas in place already.
            times.append(timeArrangement(map, c.layout));
        }
        row(QString::fromLatin1(c.name), times.at(0), times.at(1));
    }
    for (bool scan : {true, false}) {
        QVector<qint64> times;
        for (int size : sizes) {
            BenchMap map(size);
            times.append(timeFreeSpots(map, scan));
        }
        row(scan ? QStringLiteral("free spot, every idea") : QStringLiteral("free spot, grid"),
            times.at(0), times.at(1));
    }
    return 0;
}
