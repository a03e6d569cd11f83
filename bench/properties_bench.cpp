// Fills the word counts of a document's properties for a map of 10,000 ideas (or the count
// given as the first argument), four children to an idea, and for a chain of 2,000 ideas each
// below the one before. Prints the time of listing the sections by one walk per tree beside the
// ideas' own outline walk and the reference (each section searching its own subtree), and the
// time of building the whole properties page beside filling a bare tree widget with as many
// rows of the same shape.

#include "app/properties/DocumentPropertiesWidget.h"
#include "app/properties/WordCountOutline.h"
#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"

#include <QTextStream>
#include <QTreeWidget>
#include <QVector>

#include <functional>
#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;
constexpr int ShortChain = 2000;

void report(QTextStream &out, const QString &step, const BenchClock &clock)
{
    out << step.leftJustified(60, QLatin1Char(' ')) << QString::number(double(clock.wallNs()) / 1e6, 'f', 2)
        << " ms (processor " << QString::number(double(clock.processorNs()) / 1e6, 'f', 2) << " ms)\n";
    out.flush();
}

// A map of count text ideas, each linked below the idea parentOf names, with a few words each.
std::unique_ptr<DocumentObj> buildMap(int count, const std::function<int(int)> &parentOf)
{
    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    document->setState(Node::StateLive);
    LayeredNode *layer = document->documentNode();
    QVector<IdeaNode *> ideas;
    ideas.reserve(count);
    for (int i = 0; i < count; ++i) {
        IdeaNode *idea = IdeaNode::addIdea(IdeaNodeTypes::Text, layer, 0,
                                           Orvan::UIUtil::Vec2D((i % 100) * 120.0, (i / 100) * 60.0));
        idea->setTitle_p(QStringLiteral("Section %1 of the plan").arg(i));
        ideas.append(idea);
        if (i > 0)
            addLink(layer, 0, ideas.at(parentOf(i))->id(), idea->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    }
    document->clearUndoStack();
    return document;
}

// The rows of the sections in a bare tree widget: the least a list of them can cost.
void fillBareTree(QTreeWidget &tree, const Orvan::DocMan::WordCountSections &sections)
{
    QVector<QTreeWidgetItem *> rows;
    rows.reserve(sections.size());
    QList<QTreeWidgetItem *> tops;
    for (const Orvan::DocMan::WordCountSection &section : sections) {
        auto *row = new QTreeWidgetItem(QStringList(section.idea->title()));
        rows.append(row);
        if (section.parent < 0)
            tops.append(row);
        else
            rows.at(section.parent)->addChild(row);
    }
    tree.addTopLevelItems(tops);
    tree.expandAll();
}

void measure(QTextStream &out, const QString &shape, DocumentObj *document, bool withReference)
{
    out << shape << ":\n";
    BenchClock clock;
    int outlined = 0;
    for (IdeaNode *central : Orvan::DocMan::wordCountTrees(document))
        outlined += central->subtreeIdeas(0, false).size();
    report(out, QStringLiteral("  baseline: the ideas' own outline walk (%1)").arg(outlined), clock);
    clock.restart();
    const Orvan::DocMan::WordCountSections walked = Orvan::DocMan::wordCountSections(document);
    report(out, QStringLiteral("  sections by one walk per tree (%1)").arg(walked.size()), clock);
    if (withReference) {
        clock.restart();
        const Orvan::DocMan::WordCountSections searched = Orvan::DocMan::wordCountSectionsBySubtreeSearch(document);
        report(out, QStringLiteral("  reference: each section searches its subtree (%1)").arg(searched.size()), clock);
    }

    clock.restart();
    {
        QTreeWidget tree;
        tree.setColumnCount(4);
        fillBareTree(tree, walked);
    }
    report(out, QStringLiteral("  baseline: a bare tree widget of the same rows"), clock);
    clock.restart();
    {
        Orvan::DocMan::DocumentPropertiesWidget page(document);
    }
    report(out, QStringLiteral("  the whole properties page"), clock);
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int count = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    std::unique_ptr<DocumentObj> tree = buildMap(count, [](int i) { return (i - 1) / Branching; });
    measure(out, QStringLiteral("%1 ideas, four children to an idea").arg(count), tree.get(), true);
    tree.reset();
    // A chain as deep as it is long: the reference grows with the square of its length, and so
    // do the heading numbers the page shows ("1.1.1. ..."), so it is measured at 2,000 ideas.
    const int chainLength = qMin(count, ShortChain);
    std::unique_ptr<DocumentObj> chain = buildMap(chainLength, [](int i) { return i - 1; });
    measure(out, QStringLiteral("%1 ideas in one chain").arg(chainLength), chain.get(), true);
    return 0;
}
