// Builds a map of 10,000 ideas (or the count given as the first argument) in one tree with
// links, changes one title, undoes and redoes it, and prints how long each step took.

#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QVector>

#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;

void report(QTextStream &out, const char *step, qint64 nanoseconds)
{
    out << QString::fromLatin1(step).leftJustified(36, QLatin1Char(' '))
        << QString::number(double(nanoseconds) / 1e6, 'f', 3) << " ms\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int requested = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const int ideaCount = requested > 1 ? requested : DefaultIdeaCount;

    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    LayeredNode *layer = document->documentNode();
    if (!layer) {
        out << "no document node\n";
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    QVector<IdeaNode *> ideas;
    ideas.reserve(ideaCount);
    for (int i = 0; i < ideaCount; ++i) {
        const double x = double((i % 100) * 120);
        const double y = double((i / 100) * 60);
        IdeaNode *idea = IdeaNode::addIdea(IdeaNodeTypes::Text, layer, 0,
                                           Orvan::UIUtil::Vec2D(x, y));
        if (!idea) {
            out << "idea " << i << " was not created\n";
            return 1;
        }
        idea->setTitle_p(QStringLiteral("Idea %1").arg(i));
        ideas.append(idea);
    }
    report(out, qPrintable(QStringLiteral("add %1 ideas").arg(ideaCount)), timer.nsecsElapsed());

    timer.restart();
    int links = 0;
    for (int i = 1; i < ideaCount; ++i) {
        IdeaNode *parentIdea = ideas.at((i - 1) / Branching);
        if (addLink(layer, 0, parentIdea->id(), ideas.at(i)->id(), Orvan::UIUtil::Vec2DList(),
                    QUuid()))
            ++links;
    }
    report(out, "link them into one tree", timer.nsecsElapsed());
    out << "links made: " << links << " of " << ideaCount - 1 << "\n";

    DocumentUndoStack *stack = document->undoStack();
    const int stepsBefore = stack ? stack->count() : 0;
    IdeaNode *target = ideas.at(ideaCount / 2);

    timer.restart();
    target->setTitle(QStringLiteral("Changed title"));
    report(out, "change one title", timer.nsecsElapsed());

    if (!stack || stack->count() != stepsBefore + 1) {
        out << "the title change was not one undo step\n";
        return 1;
    }
    timer.restart();
    stack->undo();
    report(out, "undo the title change", timer.nsecsElapsed());
    const bool undone = target->title() == QStringLiteral("Idea %1").arg(ideaCount / 2);

    timer.restart();
    stack->redo();
    report(out, "redo the title change", timer.nsecsElapsed());
    const bool redone = target->title() == QStringLiteral("Changed title");

    out << "title restored by undo: " << (undone ? "yes" : "no")
        << ", changed again by redo: " << (redone ? "yes" : "no") << "\n";
    return undone && redone ? 0 : 1;
}
