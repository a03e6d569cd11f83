// The cost of numbering images and tables while a map of 500 and one of 10,000 ideas (or of the
// count given as the first argument) is edited. One tree: a central idea with ten branches,
// each branch four children to an idea. The same steps run on that map with eleven captioned
// images and tables standing among the leaves of nine branches, and on the same map without
// them, in the same run: two leaves without figures swapped, a new leaf added, two images
// swapped, a branch without figures dragged (a step of the mouse, and the release that writes
// the move), the same with a branch that holds figures, the whole map arranged, a branch
// deleted and the deletion undone, the file saved and opened, and a branch holding figures
// copied and pasted (TW_BENCH_ONLY picks among "edits", "drag", "arrange", "delete", "open" and
// "paste"). Each step prints its processor time on both maps: the map without figures is the
// baseline, so the ratio is what the numbering costs, and it should not grow from the small
// map to the large one.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchNative.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/docs/DocContainer.h"
#include "framework/undo/OperationHandle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTextStream>
#include <QVector>

#include <memory>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Orvan::Document;
using Orvan::MMView::MindmapViewImpl;
using Orvan::UIUtil::Vec2D;

namespace {

constexpr int DefaultIdeaCounts[] = {500, 10000};
constexpr int Branches = 10;
constexpr int Branching = 4;
constexpr int Repeats = 20;
constexpr int DragSteps = 10;

// Where the figures stand: branch and place within a branch of 1,000 ideas, all of them leaves,
// scaled to the branch's size. Branch 3 holds none; branch 9 holds two images side by side,
// branch 8 two tables.
struct FigureSpot
{
    int branch;
    int local;
    bool image;
};
const FigureSpot FigureSpots[] = {
    {0, 301, true}, {1, 305, false}, {2, 501, true}, {4, 601, true}, {5, 905, false},
    {6, 701, true}, {7, 805, false}, {8, 405, false}, {8, 406, false}, {9, 401, true}, {9, 402, true},
};
constexpr int PlainBranch = 3;
constexpr int FigureBranch = 9;

int parentIndex(int i, int branchSize)
{
    const int branchStart = 1 + ((i - 1) / branchSize) * branchSize;
    const int local = i - branchStart;
    return local == 0 ? 0 : branchStart + (local - 1) / Branching;
}

int indexOf(int branch, int local, int branchSize)
{
    return 1 + branch * branchSize + local;
}

// A place in a branch of 1,000 ideas at the same depth of a branch of the size: the same
// parent's children stay siblings, leaves stay leaves.
int scaled(int local, int branchSize)
{
    const int family = (local - 1) / Branching * branchSize / 1000;
    return 1 + family * Branching + (local - 1) % Branching;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The bench's map, held as a window holds it, with a map frame over it.
class FigureMap
{
public:
    FigureMap(int count, bool figures)
        : m_document(std::make_unique<DocumentObj>(nullptr))
        , m_branchSize(count / Branches)
    {
        count = 1 + Branches * m_branchSize;
        m_document->createDefaultStructure();
        m_document->setState(Node::StateLive);
        m_document->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
        LayeredNode *layer = m_document->documentNode();
        QVector<int> kinds(count, IdeaNodeTypes::Text);
        if (figures) {
            for (const FigureSpot &spot : FigureSpots) {
                const int at = indexOf(spot.branch, scaled(spot.local, m_branchSize), m_branchSize);
                if (at < count)
                    kinds[at] = spot.image ? IdeaNodeTypes::Image : IdeaNodeTypes::Table;
            }
        }
        QImage picture(64, 48, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        for (int i = 0; i < count; ++i) {
            // In rows, siblings a step apart in height: siblings that trade places trade
            // their order round their parent, on a small map too.
            const Vec2D at(double((i % 100) * 120), double((i / 100) * 60 + (i % Branching) * 12));
            IdeaNode *idea = IdeaNode::addIdea(kinds.at(i), layer, 0, at);
            idea->setTitle_p(QStringLiteral("Idea %1").arg(i));
            if (kinds.at(i) == IdeaNodeTypes::Image)
                idea->setImage(picture);
            if (kinds.at(i) != IdeaNodeTypes::Text)
                idea->setCaption(QStringLiteral("Caption of idea %1").arg(i));
            m_ideas.append(idea);
            if (i > 0)
                addLink(layer, 0, m_ideas.at(parentIndex(i, m_branchSize))->id(), idea->id(), Orvan::UIUtil::Vec2DList(), QUuid());
        }
        m_document->clearUndoStack();
        settle();
        // Building frees its whole undo history at once, which glibc tidies up only when
        // something next asks for memory: the first measured step would pay for it.
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    ~FigureMap()
    {
        m_frame.reset();
        m_document->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    }
    FigureMap(const FigureMap &) = delete;
    FigureMap &operator=(const FigureMap &) = delete;

    DocumentObj *document() const { return m_document.get(); }
    LayeredNode *layer() const { return m_document->documentNode(); }
    // The map frame over the document, made when a step needs it: the steps of the model alone
    // run without one, as the document's own costs.
    MindmapViewImpl *frame()
    {
        if (!m_frame) {
            m_frame = std::make_unique<MindmapViewImpl>(nullptr, "figures", Qt::WindowFlags(), nullptr, m_document.get());
            settle();
        }
        return m_frame.get();
    }
    void dropFrame()
    {
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The idea at the place of a branch of 1,000 ideas, scaled to the map's branches.
    IdeaNode *idea(int branch, int local) const
    {
        return m_ideas.at(indexOf(branch, local == 0 ? 0 : scaled(local, m_branchSize), m_branchSize));
    }
    IdeaNode *central() const { return m_ideas.first(); }
    int size() const { return m_ideas.size(); }
    int branchSize() const { return m_branchSize; }

private:
    std::unique_ptr<DocumentObj> m_document;
    int m_branchSize;
    QVector<IdeaNode *> m_ideas;
    std::unique_ptr<MindmapViewImpl> m_frame;
};

// One undo as the program's undo command runs it.
void undo(DocumentUndoStack *stack)
{
    stack->setBusy(true);
    stack->undo();
    stack->afterIndexChange();
    stack->setBusy(false);
}

// Two ideas trade places in one step, which trades their places among their siblings.
void swapPlaces(FigureMap &map, IdeaNode *a, IdeaNode *b)
{
    const Vec2D at = a->position(0);
    {
        const Orvan::OrvanUtil::OperationHandle step = map.layer()->beginOperation(QStringLiteral("swap"));
        a->setPosition(0, b->position(0), true, false);
        b->setPosition(0, at, true, false);
    }
    settle();
}

qint64 timeSwaps(FigureMap &map, IdeaNode *a, IdeaNode *b)
{
    const BenchClock clock;
    for (int i = 0; i < Repeats; ++i)
        swapPlaces(map, a, b);
    return clock.processorNs() / Repeats;
}

qint64 timeNewLeaves(FigureMap &map, IdeaNode *parent)
{
    const BenchClock clock;
    for (int i = 0; i < Repeats; ++i) {
        {
            const Orvan::OrvanUtil::OperationHandle step = map.layer()->beginOperation(QStringLiteral("add idea"));
            IdeaNode *leaf = IdeaNode::addIdea(IdeaNodeTypes::Text, map.layer(), 0,
                                               parent->position(0) + Vec2D(40.0 * i, 80));
            leaf->setTitle_p(QStringLiteral("New %1").arg(i));
            addLink(map.layer(), 0, parent->id(), leaf->id(), Orvan::UIUtil::Vec2DList(), QUuid());
        }
        settle();
    }
    return clock.processorNs() / Repeats;
}

// A branch dragged by its head with the mouse: the mean of a step, and the release.
std::pair<qint64, qint64> timeDrag(FigureMap &map, IdeaNode *head)
{
    Orvan::MMView::Canvas *canvas = map.frame()->canvas();
    map.layer()->clearSelection();
    head->setSelected(true);
    canvas->selectedCanvasIdeasStartLocalMove();
    BenchClock clock;
    for (int i = 0; i < DragSteps; ++i) {
        canvas->selectedCanvasIdeasLocalMoveBy(Vec2D(i % 2 ? -7 : 9, 5), nullptr);
        settle();
    }
    const qint64 step = clock.processorNs() / DragSteps;
    clock.restart();
    canvas->selectedCanvasIdeasEndLocalMove();
    settle();
    const qint64 release = clock.processorNs();
    map.layer()->clearSelection();
    map.dropFrame();
    return {step, release};
}

qint64 timeArrangement(FigureMap &map)
{
    const BenchClock clock;
    map.central()->autoArrange(0, -1, false, 0);
    settle();
    return clock.processorNs();
}

std::pair<qint64, qint64> timeDeleteAndUndo(FigureMap &map, IdeaNode *head)
{
    const QList<IdeaNode *> branch = head->subtreeIdeas(0, false);
    BenchClock clock;
    {
        const Orvan::OrvanUtil::OperationHandle step = map.layer()->beginOperation(QStringLiteral("delete branch"));
        for (IdeaNode *idea : branch)
            IdeaNode::deleteIdea(idea);
    }
    settle();
    const qint64 deletion = clock.processorNs();
    clock.restart();
    undo(map.document()->undoStack());
    settle();
    return {deletion, clock.processorNs()};
}

qint64 timeOpen(FigureMap &map)
{
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray saved;
    exporter->exportToBuffer(&saved, QStringLiteral("bench.ovk"), map.document());
    const BenchClock clock;
    const auto reloaded = readBenchNative(saved);
    settle();
    return clock.processorNs();
}

qint64 timePaste(FigureMap &map, IdeaNode *head)
{
    MindmapViewImpl *frame = map.frame();
    map.layer()->clearSelection();
    head->setSelected(true);
    frame->editCopy();
    map.layer()->clearSelection();
    const BenchClock clock;
    map.frame()->editPasteAtPos(QPoint(-4000, -4000));
    settle();
    const qint64 paste = clock.processorNs();
    int ideas = 0;
    for (Node *child : map.layer()->children())
        ideas += child->isLive() && child->isOfType(Node::IdeaNodeType) ? 1 : 0;
    if (ideas < map.size() + map.branchSize())
        qWarning("the paste left %d ideas", ideas);
    map.dropFrame();
    return paste;
}

struct Row
{
    QString step;
    qint64 plain = 0;
    qint64 figures = 0;
};

// Every step on one map, in the order that leaves each later step the map it expects.
void runSteps(FigureMap &map, QVector<Row> &rows, bool figures)
{
    int row = 0;
    const auto note = [&rows, &row, figures](const QString &step, qint64 ns) {
        if (rows.size() <= row)
            rows.append(Row{step});
        (figures ? rows[row].figures : rows[row].plain) = ns;
        ++row;
    };
    if (BenchEnvironment::runsPart("edits")) {
        note(QStringLiteral("two leaves without figures swapped"),
             timeSwaps(map, map.idea(PlainBranch, 801), map.idea(PlainBranch, 802)));
        note(QStringLiteral("a new leaf without figures"), timeNewLeaves(map, map.idea(PlainBranch, 802)));
        note(QStringLiteral("two images swapped"), timeSwaps(map, map.idea(FigureBranch, 401), map.idea(FigureBranch, 402)));
    }
    if (figures) {
        // The swap must reach the numbers, or the row measures nothing.
        IdeaNode *first = map.idea(FigureBranch, 401);
        const int before = first->imageNo(0);
        swapPlaces(map, first, map.idea(FigureBranch, 402));
        const int after = first->imageNo(0);
        swapPlaces(map, first, map.idea(FigureBranch, 402));
        if (before == after || before == 0 || after == 0)
            qWarning("the swapped images kept their numbers (%d, %d)", before, after);
    }
    if (BenchEnvironment::runsPart("drag")) {
        const auto plainDrag = timeDrag(map, map.idea(PlainBranch, 0));
        note(QStringLiteral("drag step, branch without figures"), plainDrag.first);
        note(QStringLiteral("drag release, branch without figures"), plainDrag.second);
        const auto figureDrag = timeDrag(map, map.idea(FigureBranch, 0));
        note(QStringLiteral("drag step, branch with figures"), figureDrag.first);
        note(QStringLiteral("drag release, branch with figures"), figureDrag.second);
    }
    if (BenchEnvironment::runsPart("arrange"))
        note(QStringLiteral("arrange the whole map"), timeArrangement(map));
    if (BenchEnvironment::runsPart("delete")) {
        const auto deletion = timeDeleteAndUndo(map, map.idea(PlainBranch, 0));
        note(QStringLiteral("delete a branch"), deletion.first);
        note(QStringLiteral("undo that deletion"), deletion.second);
    }
    if (BenchEnvironment::runsPart("open"))
        note(QStringLiteral("open the saved map"), timeOpen(map));
    if (BenchEnvironment::runsPart("paste"))
        note(QStringLiteral("paste a branch"), timePaste(map, map.idea(FigureBranch, 0)));
}

QString ms(qint64 ns)
{
    return QString::number(double(ns) / 1e6, 'f', 2);
}

void report(QTextStream &out, int ideaCount, const QVector<Row> &rows)
{
    out << QStringLiteral("processor time, %1 ideas").arg(ideaCount).leftJustified(40, QLatin1Char(' '))
        << QStringLiteral("no figures").rightJustified(14) << QStringLiteral("figures").rightJustified(14)
        << QStringLiteral("ratio").rightJustified(8) << "\n";
    for (const Row &row : rows) {
        out << row.step.leftJustified(40, QLatin1Char(' ')) << QString(ms(row.plain) + QStringLiteral(" ms")).rightJustified(14)
            << QString(ms(row.figures) + QStringLiteral(" ms")).rightJustified(14)
            << QString::number(double(row.figures) / double(qMax<qint64>(row.plain, 1)), 'f', 2).rightJustified(8)
            << "\n";
    }
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    QVector<int> counts;
    const int asked = BenchEnvironment::ideaCountArgument(argc, argv, 0);
    if (asked > 0)
        counts.append(asked);
    else
        counts = QVector<int>(std::begin(DefaultIdeaCounts), std::end(DefaultIdeaCounts));
    for (const int count : qAsConst(counts)) {
        // Each branch needs room for its figures, at the least a parent with two leaves below.
        const int ideaCount = qMax(1 + Branches * 40, count);
        QVector<Row> rows;
        int built = 0;
        for (const bool figures : {false, true}) {
            FigureMap map(ideaCount, figures);
            built = map.size();
            runSteps(map, rows, figures);
            QApplication::clipboard()->clear();
        }
        report(out, built, rows);
    }
    return 0;
}
