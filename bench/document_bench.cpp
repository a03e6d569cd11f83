// Builds a map of 10,000 ideas (or the count given as the first argument) and links them into
// one tree, one undoable step per idea and per link: a central idea with branches of 1,000
// ideas, each branch four children to an idea. Then changes one title, undoes and redoes it,
// deletes one branch in one undo step and undoes that, and links 2,000 children round one
// idea out of order. Undo and redo run the structure repair that the program's undo command
// runs after them. Prints how long each step took.

#include "bench/BenchEnvironment.h"
#include "bench/BenchClock.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/undo/OperationHandle.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QVector>

#include <cmath>
#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int BranchSize = 1000;
constexpr int Branching = 4;
// Links timed on either side of a mark, to give the time of one link at that size.
constexpr int LinkWindow = 100;

void report(QTextStream &out, const QString &step, const BenchClock &clock)
{
    out << step.leftJustified(52, QLatin1Char(' '))
        << QString::number(double(clock.wallNs()) / 1e6, 'f', 3) << " ms (processor "
        << QString::number(double(clock.processorNs()) / 1e6, 'f', 3) << " ms, "
        << clock.newPages() << " new pages)\n";
    out.flush();
}

// The parent of idea i (i >= 1): branch heads hang from idea 0, the rest of a branch fills
// it level by level.
int parentIndex(int i)
{
    const int branchStart = 1 + ((i - 1) / BranchSize) * BranchSize;
    const int local = i - branchStart;
    return local == 0 ? 0 : branchStart + (local - 1) / Branching;
}

// One undo or redo step as the program's undo command runs it: the stack is busy meanwhile,
// so the structure repair after the step applies its changes without recording a new step.
void runStep(DocumentUndoStack *stack, bool undo)
{
    stack->setBusy(true);
    if (undo)
        stack->undo();
    else
        stack->redo();
    stack->afterIndexChange();
    stack->setBusy(false);
}

// Mean time of one link over the window of links that ends at 'end' (exclusive).
double perLinkMs(const QVector<qint64> &stamps, int end)
{
    const int to = qMin(end, stamps.size() - 1);
    const int from = qMax(0, to - LinkWindow);
    if (to <= from)
        return 0;
    return double(stamps.at(to) - stamps.at(from)) / double(to - from) / 1e6;
}

// Runs what the program runs when control returns to the event loop (the canvas walks the
// ideas of a layer whose rectangle an edit asked for), so that a step's time includes it.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

int ideasIn(const LayeredNode *layer)
{
    int count = 0;
    for (const QPointer<Node> &child : layer->childList()) {
        if (child && !child->isDeleted() && IdeaNode::castFromNode(child.data()))
            ++count;
    }
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    document->clearUndoStack();
    document->setState(Node::StateLive);
    LayeredNode *layer = document->documentNode();
    DocumentUndoStack *stack = document->undoStack();
    if (!layer || !stack) {
        out << "no document node\n";
        return 1;
    }

    // The baseline: bare objects with a name and a parent, the least an idea can cost.
    BenchClock timer;
    {
        QObject owner;
        for (int i = 0; i < ideaCount; ++i) {
            auto *object = new QObject(&owner);
            object->setObjectName(QStringLiteral("Idea %1").arg(i));
        }
        report(out, QStringLiteral("baseline: %1 bare named objects").arg(ideaCount), timer);
    }

    timer.restart();
    QVector<IdeaNode *> ideas;
    ideas.reserve(ideaCount);
    for (int i = 0; i < ideaCount; ++i) {
        const double x = double((i % 100) * 120);
        const double y = double((i / 100) * 60);
        // One undoable step per idea, as every command of the program makes.
        const Orvan::OrvanUtil::OperationHandle operation = layer->beginOperation(QStringLiteral("add idea"));
        IdeaNode *idea = IdeaNode::addIdea(IdeaNodeTypes::Text, layer, 0,
                                           Orvan::UIUtil::Vec2D(x, y));
        if (!idea) {
            out << "idea " << i << " was not created\n";
            return 1;
        }
        idea->setTitle_p(QStringLiteral("Idea %1").arg(i));
        ideas.append(idea);
    }
    settle();
    report(out, QStringLiteral("add %1 ideas").arg(ideaCount), timer);

    // stamps[k]: time when k links were made.
    QVector<qint64> stamps;
    stamps.reserve(ideaCount);
    int links = 0;
    timer.restart();
    stamps.append(0);
    for (int i = 1; i < ideaCount; ++i) {
        IdeaNode *parentIdea = ideas.at(parentIndex(i));
        if (addLink(layer, 0, parentIdea->id(), ideas.at(i)->id(), Orvan::UIUtil::Vec2DList(),
                    QUuid()))
            ++links;
        stamps.append(timer.wallNs());
    }
    report(out, QStringLiteral("link them into one tree"), timer);
    out << "  links made: " << links << " of " << ideaCount - 1 << "\n";
    const int smallMark = qMin(1000, ideaCount - 1);
    out << "  one link with " << smallMark << " ideas linked: "
        << QString::number(perLinkMs(stamps, smallMark), 'f', 4) << " ms; with "
        << ideaCount - 1 << ": " << QString::number(perLinkMs(stamps, ideaCount - 1), 'f', 4)
        << " ms (mean of " << LinkWindow << " links)\n";

    const int stepsBefore = stack->count();
    IdeaNode *target = ideas.at(ideaCount / 2);
    timer.restart();
    target->setTitle(QStringLiteral("Changed title"));
    report(out, QStringLiteral("change one title"), timer);
    if (stack->count() != stepsBefore + 1) {
        out << "the title change was not one undo step\n";
        return 1;
    }
    timer.restart();
    runStep(stack, true);
    report(out, QStringLiteral("undo the title change"), timer);
    const bool undone = target->title() == QStringLiteral("Idea %1").arg(ideaCount / 2);
    timer.restart();
    runStep(stack, false);
    report(out, QStringLiteral("redo the title change"), timer);
    const bool redone = target->title() == QStringLiteral("Changed title");
    out << "  title restored by undo: " << (undone ? "yes" : "no")
        << ", changed again by redo: " << (redone ? "yes" : "no") << "\n";

    // The whole tree in outline order, and the central idea's children alone: each costs
    // what it lists.
    timer.restart();
    const int listed = IdeaTree::subtreeIdeas(ideas.at(0), 0, false).size();
    report(out, QStringLiteral("list the tree of %1 ideas in outline order").arg(listed), timer);
    timer.restart();
    const int heads = IdeaTree::subtreeIdeas(ideas.at(0), 0, true).size();
    report(out, QStringLiteral("list the central idea's %1 children").arg(heads), timer);

    // A branch in the middle of the map, deleted idea by idea in outline order.
    const int branches = qMax(1, (ideaCount - 1) / BranchSize);
    IdeaNode *head = ideas.at(qMin(ideaCount - 1, 1 + (branches / 2) * BranchSize));
    const QList<IdeaNode *> branch = IdeaTree::subtreeIdeas(head, 0, false);
    timer.restart();
    {
        Orvan::OrvanUtil::OperationHandle operation = layer->beginOperation(QStringLiteral("delete branch"));
        for (IdeaNode *idea : branch)
            IdeaNode::deleteIdea(idea);
    }
    settle();
    report(out, QStringLiteral("delete a branch of %1 ideas").arg(branch.size()), timer);
    const bool deleted = ideasIn(layer) == ideaCount - branch.size();
    timer.restart();
    runStep(stack, true);
    settle();
    report(out, QStringLiteral("undo the deletion"), timer);
    const bool restored = ideasIn(layer) == ideaCount
                          && IdeaTree::subtreeIdeaCount(ideas.at(0), 0) == ideaCount;
    // The repair after the undo must not have recorded a step of its own over the deletion.
    const bool redoable = stack->canRedo();
    out << "  branch deleted: " << (deleted ? "yes" : "no")
        << ", whole tree back after undo: " << (restored ? "yes" : "no")
        << ", deletion can be redone: " << (redoable ? "yes" : "no") << "\n";

    // An idea with many children, linked round it out of order: each new link takes its
    // place among them, and should cost about what it costs among a few.
    constexpr int HubChildren = 2000;
    IdeaNode *hub = nullptr;
    {
        const Orvan::OrvanUtil::OperationHandle operation = layer->beginOperation(QStringLiteral("add idea"));
        hub = IdeaNode::addIdea(IdeaNodeTypes::Text, layer, 0, Orvan::UIUtil::Vec2D(0, -100000));
    }
    QVector<qint64> hubStamps;
    hubStamps.reserve(HubChildren + 1);
    int hubLinks = 0;
    timer.restart();
    hubStamps.append(0);
    for (int i = 0; i < HubChildren && hub; ++i) {
        const double angle = 2 * M_PI * double((i * 37) % HubChildren) / HubChildren;
        IdeaNode *child = nullptr;
        {
            const Orvan::OrvanUtil::OperationHandle operation = layer->beginOperation(QStringLiteral("add idea"));
            child = IdeaNode::addIdea(IdeaNodeTypes::Text, layer, 0,
                                      Orvan::UIUtil::Vec2D(5000 * std::cos(angle), -100000 + 5000 * std::sin(angle)));
        }
        if (child && addLink(layer, 0, hub->id(), child->id(), Orvan::UIUtil::Vec2DList(), hub->id()))
            ++hubLinks;
        hubStamps.append(timer.wallNs());
    }
    report(out, QStringLiteral("add and link %1 children round one idea").arg(HubChildren), timer);
    out << "  links made: " << hubLinks << " of " << HubChildren << "; one link with "
        << LinkWindow << " children: " << QString::number(perLinkMs(hubStamps, LinkWindow), 'f', 4)
        << " ms; with " << HubChildren << ": "
        << QString::number(perLinkMs(hubStamps, HubChildren), 'f', 4) << " ms (mean of "
        << LinkWindow << " links)\n";
    return undone && redone && deleted && restored && redoable && hubLinks == HubChildren ? 0 : 1;
}
