#include "document/model/FigureNumbers.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/AddressMap.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"

#include <QPair>
#include <QVarLengthArray>
#include <QVector>

namespace Orvan {
namespace Document {
namespace FigureNumbers {

namespace {

// The next number of the set, counting from 1.
int countUp(QVector<int> &counters, int set)
{
    if (set < 0)
        set = 0;
    if (counters.size() <= set)
        counters.resize(set + 1);
    return ++counters[set];
}

} // namespace

void numberTree(IdeaNode *idea, int layer)
{
    DocumentObj *document = idea ? idea->document() : nullptr;
    if (!document || !document->mayHoldFigures() || layer < 0)
        return;
    IdeaNode *central = IdeaTree::centralIdea(idea, layer);
    if (!central)
        return;
    QVector<int> images;
    QVector<int> tables;
    AddressMap seen;
    // Depth first, children in their order: the order of the text.
    QVector<QPair<IdeaNode *, LinkNode *>> pending{qMakePair(central, static_cast<LinkNode *>(nullptr))};
    while (!pending.isEmpty()) {
        const QPair<IdeaNode *, LinkNode *> next = pending.takeLast();
        IdeaNode *current = next.first;
        // Links that run in a circle would walk for ever.
        if (!seen.insert(current))
            continue;
        // A figure that starts its tree counts once it has a caption to show its number in;
        // below it, every figure counts.
        const bool counted = current != central || !current->caption().isEmpty()
                             || !current->refFieldIds().isEmpty();
        if (current->ideaType() == IdeaNodeTypes::Image)
            current->setImageNo(layer, counted ? countUp(images, current->imageSet()) : 0);
        else if (current->ideaType() == IdeaNodeTypes::Table)
            current->setTableNo(layer, counted ? countUp(tables, current->tableSet()) : 0);
        QVarLengthArray<QPair<IdeaNode *, LinkNode *>, 16> children;
        for (DrawableNode *node : current->neighbourView(layer)) {
            LinkNode *link = LinkNode::toLinkNode(node);
            if (!link || link->isReference() || link == next.second)
                continue;
            IdeaNode *child = link->toIdea();
            if (child && child != current)
                children.append(qMakePair(child, link));
        }
        for (int i = children.size() - 1; i >= 0; --i)
            pending.append(children.at(i));
    }
}

void numberTrees(IdeaNode *idea)
{
    if (!idea)
        return;
    for (int layer = 0; layer < idea->layerValueCount(); ++layer)
        numberTree(idea, layer);
}

} // namespace FigureNumbers
} // namespace Document
} // namespace Orvan
