#include "document/ideas/IdeaNode.h"

#include "core/Exception.h"
#include "document/DocumentLogging.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaTree.h"
#include "richtext/HtmlWordCount.h"
#include "richtext/SharedTextDocument.h"
#include "richtext/TextDocumentRC.h"
#include "tables/model/Table.h"

#include <limits>

namespace Orvan {
namespace Document {

namespace {
bool hasBodyWords(int type)
{
    return type == IdeaNodeTypes::Text || type == IdeaNodeTypes::Table;
}

bool hasCaptionWords(int type)
{
    return type == IdeaNodeTypes::Image || type == IdeaNodeTypes::Table;
}

bool storeCount(int &field, int value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

// --- the idea's own counts ---

bool IdeaNode::updateTitleWordCount()
{
    return storeCount(m_titleWordCount, UIUtil::SharedTextDocument::countWords(title()));
}

bool IdeaNode::updateBodyWordCount()
{
    if (m_ideaType == IdeaNodeTypes::Text) {
        // Without a text document the stored HTML holds the same text; making a document
        // for every idea only to count its words would be wasted.
        const int count = m_textDocument ? m_textDocument->wordCount() : UIUtil::htmlWordCount(m_text);
        return storeCount(m_bodyWordCount, count);
    }
    if (m_ideaType == IdeaNodeTypes::Table && m_table)
        return storeCount(m_bodyWordCount, m_table->wordCount());
    return false;
}

bool IdeaNode::updateCaptionWordCount()
{
    if (!hasCaptionWords(m_ideaType))
        return false;
    return storeCount(m_captionWordCount, UIUtil::SharedTextDocument::countWords(m_caption));
}

int IdeaNode::shownWordCount(int layer, int title, int body, int caption) const
{
    int shown = showTitleInTextView(layer) ? title : 0;
    if (showInTextView(layer)) {
        if (hasBodyWords(m_ideaType))
            shown += body;
        if (hasCaptionWords(m_ideaType))
            shown += caption;
    }
    return shown;
}

int IdeaNode::shownWordCount(int layer) const
{
    return shownWordCount(layer, m_titleWordCount, m_bodyWordCount, m_captionWordCount);
}

void IdeaNode::updateWordCount(bool propagate)
{
    const int oldTitle = m_titleWordCount;
    const int oldBody = m_bodyWordCount;
    const int oldCaption = m_captionWordCount;
    // All three are refreshed, whichever changed.
    const bool titleChanged = updateTitleWordCount();
    const bool bodyChanged = updateBodyWordCount();
    const bool captionChanged = updateCaptionWordCount();
    if (titleChanged || bodyChanged || captionChanged) {
        m_wordCount = m_captionWordCount + m_bodyWordCount + m_titleWordCount;
        emit wordCountChanged(id(), m_wordCount);
    }
    if (!propagate)
        return;
    // Each layer's subtree count changes by what that layer's text view shows more or
    // less, the same rule by which a recount adds the idea up.
    const int layers = noOfLayers();
    for (int layer = 0; layer < layers; ++layer) {
        const int before = shownWordCount(layer, oldTitle, oldBody, oldCaption);
        setSubtreeWordCount(layer, subtreeWordCount(layer) + shownWordCount(layer) - before);
    }
}

// --- subtree counts ---

bool IdeaNode::storeSubtreeWordCount(int layer, int value)
{
    if (layer < 0 || layer >= m_subtreeWordCount.size() || m_subtreeWordCount.at(layer) == value)
        return false;
    m_subtreeWordCount[layer] = value;
    emit subtreeWordCountChanged(id(), layer, value);
    return true;
}

int IdeaNode::localSubtreeWordCount(int layer) const
{
    // Wide enough that a circle of tree links in a damaged map, counted round until its
    // repair, cannot overflow the sum.
    qint64 total = shownWordCount(layer);
    for (auto down = IdeaNodeNeighbourConstIterator::downNeighbours(this, layer); !down.atEnd();
         down.next()) {
        const IdeaNode *child = down.current();
        if (child && child != this)
            total = qMin<qint64>(total + child->subtreeWordCount(layer), std::numeric_limits<int>::max());
    }
    return int(total);
}

void IdeaNode::refreshSubtreeWordCount(int layer)
{
    setSubtreeWordCount(layer, localSubtreeWordCount(layer));
}

void IdeaNode::subtreeStructureChanged(int layer)
{
    const DocumentObj *owner = document();
    if (owner && owner->defersSubtreeWordCounts())
        return;
    refreshSubtreeWordCount(layer);
}

void IdeaNode::setSubtreeWordCount(int layer, int value)
{
    // Every ancestor adds up its children's stored counts instead of counting its whole
    // subtree again, so an edit costs the depth of the tree, not its size.
    // The visited set guards against a cycle of up links; it is made only on climbing, since
    // most calls (every idea read) store one count and stop.
    if (!storeSubtreeWordCount(layer, value))
        return;
    IdeaNode *parent = upIdea(layer);
    if (!parent)
        return;
    QSet<const IdeaNode *> visited{this};
    IdeaNode *idea = parent;
    int count = parent->localSubtreeWordCount(layer);
    while (idea && !visited.contains(idea)) {
        visited.insert(idea);
        if (!idea->storeSubtreeWordCount(layer, count))
            return;
        parent = idea->upIdea(layer);
        if (!parent)
            return;
        count = parent->localSubtreeWordCount(layer);
        idea = parent;
    }
}

int IdeaNode::countSubtreeWords(int layer, QSet<QUuid> &visited,
                                QVector<QPair<IdeaNode *, int>> *totals) const
{
    // Depth first by down neighbours, kept on an explicit stack: a chain of ten thousand
    // ideas must not exhaust the call stack.
    struct Frame
    {
        const IdeaNode *idea;
        IdeaNodeNeighbourConstIterator down;
        int sum;
    };
    const auto enter = [&](const IdeaNode *idea) {
        if (visited.contains(idea->id()))
            throw Util::Exception(tr("Document structure corrupt, cannot continue."));
        visited.insert(idea->id());
        return Frame{idea, IdeaNodeNeighbourConstIterator::downNeighbours(idea, layer),
                     idea->shownWordCount(layer)};
    };

    QVector<Frame> stack;
    stack.append(enter(this));
    int result = 0;
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        if (!top.down.atEnd()) {
            const IdeaNode *child = top.down.current();
            top.down.next();
            if (child)
                stack.append(enter(child));
            continue;
        }
        const Frame done = stack.takeLast();
        if (totals)
            totals->append(qMakePair(const_cast<IdeaNode *>(done.idea), done.sum));
        if (stack.isEmpty())
            result = done.sum;
        else
            stack.last().sum += done.sum;
    }
    return result;
}

int IdeaNode::computeSubtreeWordCount(int layer, QSet<QUuid> &visited) const
{
    return countSubtreeWords(layer, visited, nullptr);
}

void IdeaNode::recalculateTreeWordCount(int layer)
{
    if (!isCentral(layer)) {
        if (IdeaNode *central = centralIdea(layer))
            central->recalculateTreeWordCount(layer);
        return;
    }
    try {
        for (IdeaNode *idea : subtreeIdeas(layer, false))
            idea->updateWordCount(false);
        // One walk gives every idea's total; storing them bottom up leaves nothing for
        // the ancestors to recount.
        QSet<QUuid> visited;
        QVector<QPair<IdeaNode *, int>> totals;
        countSubtreeWords(layer, visited, &totals);
        for (const QPair<IdeaNode *, int> &total : qAsConst(totals))
            total.first->storeSubtreeWordCount(layer, total.second);
    } catch (...) {
        qCWarning(lcDocument, "recalculateTreeWordCount aborted");
    }
}

// --- required counts ---

void IdeaNode::normalizeRequiredWordCounts(int layer)
{
    if (!isCentral(layer))
        return;
    QVector<IdeaNode *> children;
    int sum = 0;
    for (auto down = IdeaNodeNeighbourIterator::downNeighbours(this, layer); !down.atEnd();
         down.next()) {
        IdeaNode *child = down.current();
        if (child && child != this && child->level(layer) == 2 && !child->isCentral(layer)
            && !children.contains(child)) {
            children.append(child);
            sum += child->requiredWordCount(layer);
        }
    }
    // A sum of 0 (or less) has no shares to scale.
    if (sum == 100 || children.isEmpty() || sum <= 0)
        return;

    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("adjust required number of words"));
    int total = 0;
    IdeaNode *largest = nullptr;
    for (IdeaNode *child : qAsConst(children)) {
        const int share = int(double(child->requiredWordCount(layer)) / sum * 100 + 0.5);
        child->setRequiredWordCount(layer, share);
        const int stored = child->requiredWordCount(layer);
        total += stored;
        if (!largest || stored > largest->requiredWordCount(layer))
            largest = child;
    }
    if (total != 100 && largest)
        largest->setRequiredWordCount(layer, largest->requiredWordCount(layer) - (total - 100));
}

} // namespace Document
} // namespace Orvan
