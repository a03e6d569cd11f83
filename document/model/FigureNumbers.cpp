#include "document/model/FigureNumbers.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/AddressMap.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"

#include <QMetaObject>
#include <QVarLengthArray>

#include <algorithm>
#include <functional>

namespace Orvan {
namespace Document {

namespace {

bool isImage(const IdeaNode *idea)
{
    return idea->ideaType() == IdeaNodeTypes::Image;
}

// A figure that starts its tree counts once it has a caption to show its number in; below
// it, every figure counts.
bool counts(const IdeaNode *figure, const IdeaNode *central)
{
    return figure != central || !figure->caption().isEmpty() || !figure->refFieldIds().isEmpty();
}

// The counters of one tree, one per set of each kind, counting from 1.
struct Counters
{
    QVector<int> images;
    QVector<int> tables;

    int next(const IdeaNode *figure)
    {
        QVector<int> &counters = isImage(figure) ? images : tables;
        const int set = qMax(0, isImage(figure) ? figure->imageSet() : figure->tableSet());
        if (counters.size() <= set)
            counters.resize(set + 1);
        return ++counters[set];
    }
};

void setNumber(IdeaNode *figure, int layer, int number)
{
    if (isImage(figure))
        figure->setImageNo(layer, number);
    else
        figure->setTableNo(layer, number);
}

// Where links stand in the lists of the ideas they lead down from, each list read once
// however many figures part at it. A link stands in both its ends' lists; only its from
// idea's place counts.
class LinkPlaces
{
public:
    explicit LinkPlaces(int layer) : m_layer(layer) {}

    int place(IdeaNode *parent, const LinkNode *link)
    {
        if (m_read.insert(parent)) {
            int at = 0;
            for (DrawableNode *node : parent->neighbourView(m_layer)) {
                const LinkNode *down = LinkNode::toLinkNode(node);
                if (down && down->fromIdea() == parent)
                    m_places.insert(down, at);
                ++at;
            }
        }
        return m_places.value(link);
    }

private:
    int m_layer;
    AddressMap m_read;
    AddressMap m_places;
};

} // namespace

namespace FigureNumbers {

QVector<QPair<IdeaNode *, int>> numbersByWalk(IdeaNode *central, int layer)
{
    QVector<QPair<IdeaNode *, int>> numbers;
    if (!central || layer < 0)
        return numbers;
    Counters counters;
    AddressMap seen;
    // Depth first, children in their order: the order of the text.
    QVector<QPair<IdeaNode *, LinkNode *>> pending{qMakePair(central, static_cast<LinkNode *>(nullptr))};
    while (!pending.isEmpty()) {
        const QPair<IdeaNode *, LinkNode *> next = pending.takeLast();
        IdeaNode *current = next.first;
        // Links that run in a circle would walk for ever.
        if (!seen.insert(current))
            continue;
        if (current->isFigure())
            numbers.append(qMakePair(current, counts(current, central) ? counters.next(current) : 0));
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
    return numbers;
}

} // namespace FigureNumbers

// The ideas from the central one to the figure, and the link from each idea's parent (none
// for the central idea).
struct FigureNumbering::Path
{
    IdeaNode *figure = nullptr;
    QVarLengthArray<IdeaNode *, 16> ideas;
    QVarLengthArray<LinkNode *, 16> links;
};

FigureNumbering::FigureNumbering(DocumentObj *document)
    : m_document(document)
{
}

FigureNumbering::~FigureNumbering() = default;

// False when the figure hangs in no tree on the layer, or its parents run in a loop: a way
// up longer than there are ideas. Allocates nothing, as it runs for every figure after
// every change.
bool FigureNumbering::climb(IdeaNode *figure, int layer, int ideaBound, Path &path)
{
    path.figure = figure;
    path.ideas.clear();
    path.links.clear();
    IdeaNode *at = figure;
    while (!at->isCentral(layer)) {
        if (path.ideas.size() > ideaBound)
            return false;
        LinkNode *up = IdeaTree::upLink(at, layer);
        IdeaNode *parent = up ? up->fromIdea() : nullptr;
        if (!parent || parent == at)
            return false;
        path.ideas.append(at);
        path.links.append(up);
        at = parent;
    }
    path.ideas.append(at);
    path.links.append(nullptr);
    std::reverse(path.ideas.begin(), path.ideas.end());
    std::reverse(path.links.begin(), path.links.end());
    return true;
}

void FigureNumbering::noteFigure(IdeaNode *idea)
{
    if (!idea)
        return;
    QPointer<IdeaNode> &entry = m_figures[idea];
    if (entry.data() != idea)
        entry = idea;
    m_everyLayerPending = true;
    schedule();
}

void FigureNumbering::noteReordered(int layer)
{
    if (m_figures.isEmpty() || layer < 0)
        return;
    if (!m_everyLayerPending && !m_pendingLayers.contains(layer))
        m_pendingLayers.append(layer);
    schedule();
}

void FigureNumbering::noteTreeChanged(const Node *node, int layer)
{
    if (DocumentObj *document = node ? node->document() : nullptr)
        document->figureNumbering()->noteReordered(layer);
}

void FigureNumbering::noteLayersChanged(const Node *node)
{
    DocumentObj *document = node ? node->document() : nullptr;
    FigureNumbering *numbering = document ? document->figureNumbering() : nullptr;
    if (numbering && numbering->holdsFigures()) {
        numbering->m_everyLayerPending = true;
        numbering->schedule();
    }
}

void FigureNumbering::schedule()
{
    if (m_scheduled || !m_document)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        m_document,
        [this] {
            m_scheduled = false;
            update();
        },
        Qt::QueuedConnection);
}

void FigureNumbering::update()
{
    if (m_numbering || (!m_everyLayerPending && m_pendingLayers.isEmpty()))
        return;
    LayeredNode *node = m_document ? m_document->documentNode() : nullptr;
    const int layerCount = node ? node->noOfLayers() : 0;
    QVector<int> layers;
    if (m_everyLayerPending) {
        for (int layer = 0; layer < layerCount; ++layer)
            layers.append(layer);
    } else {
        layers = m_pendingLayers;
    }
    m_everyLayerPending = false;
    m_pendingLayers.clear();
    // The numbers announce themselves; what listens may read others, which are being set.
    m_numbering = true;
    for (int layer : qAsConst(layers)) {
        if (layer < layerCount)
            numberLayer(layer);
    }
    m_numbering = false;
}

void FigureNumbering::numberLayer(int layer)
{
    const LayeredNode *node = m_document->documentNode();
    const int ideaBound = node ? node->childList().size() : 0;
    m_paths.resize(m_figures.size());
    int count = 0;
    for (auto it = m_figures.begin(); it != m_figures.end();) {
        IdeaNode *figure = it.value().data();
        // Gone for good, or no longer a figure: it comes back by noteFigure if ever.
        if (!figure || !figure->isFigure()) {
            it = m_figures.erase(it);
            continue;
        }
        ++it;
        if (figure->isDeleted())
            continue;
        if (climb(figure, layer, ideaBound, m_paths[count]))
            ++count;
    }
    // Text order: trees apart, and within a tree the pre-order of the walk, read from where
    // two paths part.
    m_order.clear();
    for (int i = 0; i < count; ++i)
        m_order.append(&m_paths.at(i));
    LinkPlaces places(layer);
    std::sort(m_order.begin(), m_order.end(), [&places](const Path *a, const Path *b) {
        if (a->ideas.first() != b->ideas.first())
            return std::less<const IdeaNode *>()(a->ideas.first(), b->ideas.first());
        const int common = qMin(a->ideas.size(), b->ideas.size());
        int k = 1;
        while (k < common && a->ideas.at(k) == b->ideas.at(k))
            ++k;
        if (k == common)
            return a->ideas.size() < b->ideas.size();
        IdeaNode *parent = a->ideas.at(k - 1);
        return places.place(parent, a->links.at(k)) < places.place(parent, b->links.at(k));
    });
    const IdeaNode *tree = nullptr;
    Counters counters;
    for (const Path *path : qAsConst(m_order)) {
        const IdeaNode *central = path->ideas.first();
        if (central != tree) {
            tree = central;
            counters = Counters();
        }
        setNumber(path->figure, layer, counts(path->figure, central) ? counters.next(path->figure) : 0);
    }
}

} // namespace Document
} // namespace Orvan
