#include "document/ideas/IdeaNode.h"

#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"

#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/LinkNode.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>

namespace Orvan {
namespace Document {

namespace {
// A sibling that takes a number of its own among the headings of the text.
bool countsAsNumberedHeading(const IdeaNode *idea, int layer)
{
    return !IdeaNodeTypes::isHyperlinkReferenceTableOrImage(idea->ideaType())
        && idea->isNumbered(layer) && idea->showInTextView(layer)
        && idea->showTitleInTextView(layer);
}

// The last heading style read, parsed: every heading of a text asks for the same one, and
// parsing it costs more than numbering the heading.
Util::HeadingIdStyle parsedHeadingIdStyle(const QString &text)
{
    thread_local QString lastText;
    thread_local Util::HeadingIdStyle lastStyle;
    thread_local bool parsed = false;
    if (!parsed || text != lastText) {
        lastStyle = Util::HeadingIdStyle(text);
        lastText = text;
        parsed = true;
    }
    return lastStyle;
}

// The numbers kept while a HeadingIdBatch is alive, per idea and layer: only those of ideas
// whose walk upwards reached a root, so a number met through a loop of links is never reused.
struct HeadingNumberMemo
{
    struct Known
    {
        QVector<int> levels;
        bool rooted = false;
        // The numbers as text: the assembled headings and an export's headings both ask.
        QString text;
        bool hasText = false;
    };
    int batches = 0;
    // One entry per idea and layer for both, so that each idea costs one entry.
    QHash<QPair<const IdeaNode *, int>, Known> known;
    // Per parent and layer, its children's priorities and whether each takes a number: every
    // child's number reads them, and walking the children again for each costs more.
    QHash<QPair<const IdeaNode *, int>, QVector<QPair<int, bool>>> siblings;
};

HeadingNumberMemo &headingNumberMemo()
{
    thread_local HeadingNumberMemo memo;
    return memo;
}

// The idea's number among its parent's children: its priority less the siblings before it
// that take no number.
int siblingNumber(const IdeaNode *idea, const IdeaNode *parent, int layer, bool keep)
{
    const int priority = idea->priority(layer);
    int number = priority;
    if (!parent || parent == idea)
        return number;
    if (keep) {
        HeadingNumberMemo &memo = headingNumberMemo();
        const QPair<const IdeaNode *, int> key(parent, layer);
        auto known = memo.siblings.constFind(key);
        if (known == memo.siblings.cend()) {
            QVector<QPair<int, bool>> children;
            for (auto down = IdeaNodeNeighbourConstIterator::downNeighbours(parent, layer); !down.atEnd();
                 down.next()) {
                if (const IdeaNode *sibling = down.current())
                    children.append({sibling->priority(layer), countsAsNumberedHeading(sibling, layer)});
            }
            known = memo.siblings.insert(key, children);
        }
        for (const QPair<int, bool> &sibling : known.value()) {
            if (sibling.first < priority && !sibling.second)
                --number;
        }
        return number;
    }
    for (auto down = IdeaNodeNeighbourConstIterator::downNeighbours(parent, layer); !down.atEnd(); down.next()) {
        const IdeaNode *sibling = down.current();
        if (sibling && sibling->priority(layer) < priority && !countsAsNumberedHeading(sibling, layer))
            --number;
    }
    return number;
}

// From the idea upwards: each level counts the numbered, shown siblings before it.
QVector<int> computedHeadingNumbers(const IdeaNode *start, int layer)
{
    HeadingNumberMemo &memo = headingNumberMemo();
    const bool keep = memo.batches > 0;
    QVarLengthArray<int, 16> numbers;
    QVarLengthArray<const IdeaNode *, 16> walked;
    // A loop of links is told by the ideas walked; a set only once the walk is long.
    QSet<const IdeaNode *> visited;
    QVector<int> above;
    bool rooted = false;
    const IdeaNode *idea = start;
    while (true) {
        if (!idea) {
            rooted = true;
            break;
        }
        if (walked.size() <= 16 ? std::find(walked.cbegin(), walked.cend(), idea) != walked.cend()
                                : visited.contains(idea))
            break;
        if (keep) {
            const auto known = memo.known.constFind(qMakePair(idea, layer));
            if (known != memo.known.constEnd() && known.value().rooted) {
                above = known.value().levels;
                rooted = true;
                break;
            }
        }
        const LinkNode *up = idea->upLink(layer);
        if (!up) {
            rooted = true;
            break;
        }
        if (walked.size() == 16)
            visited = QSet<const IdeaNode *>(walked.cbegin(), walked.cend());
        if (walked.size() >= 16)
            visited.insert(idea);
        const IdeaNode *parent = up->fromIdea();
        numbers.append(siblingNumber(idea, parent, layer, keep));
        walked.append(idea);
        idea = parent;
    }
    QVector<int> levels = above;
    levels.reserve(above.size() + numbers.size());
    for (int i = numbers.size() - 1; i >= 0; --i) {
        levels.append(numbers.at(i));
        if (keep && rooted) {
            HeadingNumberMemo::Known &entry = memo.known[qMakePair(walked.at(i), layer)];
            entry.levels = levels;
            entry.rooted = true;
        }
    }
    return levels;
}
} // namespace

IdeaNode::HeadingIdBatch::HeadingIdBatch()
{
    ++headingNumberMemo().batches;
}

IdeaNode::HeadingIdBatch::~HeadingIdBatch()
{
    HeadingNumberMemo &memo = headingNumberMemo();
    if (--memo.batches == 0) {
        memo.known.clear();
        memo.siblings.clear();
    }
}


bool IdeaNode::isNumbered(int layer) const
{
    if (isCentral(layer))
        return false;
    if (const DocumentSettings *settings = documentSettings()) {
        const TOCStyle *toc = settings->tocStyle();
        if (toc && !toc->ideaTypeUsesLabel(IdeaNodeTypes::IdeaNodeType(m_ideaType)))
            return false;
        if (const TextViewStyle *view = settings->textViewStyle()) {
            if (!view->includeIdeaTitlesInText() || !view->includeLabelNumbersInText())
                return false;
            const int depth = level(layer);
            if (depth > view->ideaTitlesMaxLevel() || depth > view->labelNumbersMaxLevel())
                return false;
        }
    }
    return !IdeaNodeTypes::isHyperlinkReferenceTableOrImage(m_ideaType);
}

Util::HeadingId IdeaNode::headingId(int layer) const
{
    if (layer < 0 || layer >= m_storedHeadingIds.size() || layer >= m_headingIdDirty.size())
        return Util::HeadingId();
    if (!m_headingIdDirty.at(layer))
        return m_storedHeadingIds.at(layer);
    return Util::HeadingId(computedHeadingNumbers(this, layer));
}

Util::HeadingId IdeaNode::storedHeadingId(int layer) const
{
    return layer >= 0 && layer < m_storedHeadingIds.size() ? m_storedHeadingIds.at(layer)
                                                            : Util::HeadingId();
}

void IdeaNode::updateHeadingId(int layer)
{
    if (layer < 0)
        return;
    const Util::HeadingId computed = headingId(layer);
    if (computed == storedHeadingId(layer))
        return;
    ensureLayerCount(layer + 1);
    m_storedHeadingIds[layer] = computed;
    setHeadingIdDirty(layer, false);
    emit headingIdChanged(id(), layer, computed.toString());
}

void IdeaNode::invalidateFollowingHeadingIds(int layer, bool flag)
{
    if (!flag)
        return;
    QSet<const IdeaNode *> seen{this};
    for (IdeaNode *idea = stepInOutlineOrder(layer, this, true); idea && !seen.contains(idea);
         idea = idea->stepInOutlineOrder(layer, this, true)) {
        seen.insert(idea);
        idea->setHeadingIdDirty(layer, true);
        if (idea->ideaType() == IdeaNodeTypes::Bib)
            idea->updateCachedConnectedBibRefIds(layer);
    }
}

Util::HeadingIdStyle IdeaNode::headingIdStyle() const
{
    if (const DocumentSettings *settings = documentSettings()) {
        if (const TextViewStyle *view = settings->textViewStyle())
            return parsedHeadingIdStyle(view->textViewHeadingStyle());
    }
    // Arabic numbers on every level, the whole path shown: what a new text view style has.
    return parsedHeadingIdStyle(QStringLiteral("all,1.1.1.1.1.1.1.1.1"));
}

QString IdeaNode::headingText(int layer) const
{
    if (IdeaNodeTypes::isHyperlinkReferenceTableOrImage(m_ideaType))
        return QString();
    HeadingNumberMemo &memo = headingNumberMemo();
    if (memo.batches == 0)
        return headingIdStyle().format(headingId(layer), false, true);
    const QPair<const IdeaNode *, int> key(this, layer);
    const auto known = memo.known.constFind(key);
    if (known != memo.known.cend() && known.value().hasText)
        return known.value().text;
    const QString text = headingIdStyle().format(headingId(layer), false, true);
    HeadingNumberMemo::Known &entry = memo.known[key];
    entry.text = text;
    entry.hasText = true;
    return text;
}

QString IdeaNode::headingTextLastLevel(int layer) const
{
    if (IdeaNodeTypes::isHyperlinkReferenceTableOrImage(m_ideaType))
        return QString();
    return headingIdStyle().format(headingId(layer), false, false);
}

// The heading level of the idea on the layer: a central idea is a first-level heading.
int IdeaNode::headingLevel(int layer) const
{
    return isCentral(layer) ? 1 : qMax(1, level(layer));
}

QColor IdeaNode::textViewHeadingColor(int layer) const
{
    if (const DocumentSettings *settings = documentSettings()) {
        if (const TextViewStyle *view = settings->textViewStyle())
            return view->textViewHeadingColor(headingLevel(layer) - 1);
    }
    return QColor(Qt::black);
}

QFont IdeaNode::textViewHeadingFont(int layer) const
{
    if (const DocumentSettings *settings = documentSettings()) {
        if (const TextViewStyle *view = settings->textViewStyle())
            return view->textViewHeadingFont(headingLevel(layer) - 1);
    }
    QFont font;
    font.fromString(QStringLiteral("Arial"));
    return font;
}

void IdeaNode::collectOutline(Util::HeadingId &counter, int layer, QVector<IdeaNode *> &ideas,
                              QVector<LinkNode *> &upLinks, QVector<Util::HeadingId> &ids)
{
    // Depth first on an explicit stack, so that a deep tree cannot exhaust the call stack.
    struct Frame
    {
        IdeaNode *idea;
        int level;
        IdeaNodeNeighbourIterator down;
    };
    QVector<int> numbers = counter.levels();
    QVector<Frame> stack;
    QSet<const IdeaNode *> visited;
    const auto enter = [&](IdeaNode *idea) {
        if (visited.contains(idea) || !idea->showInTextView(layer))
            return;
        visited.insert(idea);
        ideas.append(idea);
        upLinks.append(idea->upLink(layer));
        if (idea->isNumbered(layer) && idea->showTitleInTextView(layer)) {
            if (!numbers.isEmpty())
                ++numbers.last();
            ids.append(Util::HeadingId(numbers));
        } else {
            ids.append(Util::HeadingId());
        }
        numbers.append(0);
        stack.append(Frame{idea, idea->level(layer),
                           IdeaNodeNeighbourIterator::downNeighbours(idea, layer)});
    };

    enter(this);
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        if (top.down.atEnd()) {
            stack.removeLast();
            numbers.removeLast();
            continue;
        }
        IdeaNode *child = top.down.current();
        const int level = top.level;
        top.down.next();
        if (child && child->level(layer) > level)
            enter(child);
    }
    counter.setLevels(numbers);
}

QVector<IdeaNode *> IdeaNode::sortedByHeadingId(const QVector<IdeaNode *> &ideas, int layer)
{
    // Bubble passes over neighbouring pairs: stable, and a null entry keeps the entries on
    // either side of it apart. Each idea's number is worked out once.
    QVector<IdeaNode *> sorted = ideas;
    QVector<Util::HeadingId> keys;
    keys.reserve(sorted.size());
    for (const IdeaNode *idea : qAsConst(sorted))
        keys.append(idea ? idea->headingId(layer) : Util::HeadingId());
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 1; i < sorted.size(); ++i) {
            if (sorted.at(i - 1) && sorted.at(i) && keys.at(i - 1) > keys.at(i)) {
                std::swap(sorted[i - 1], sorted[i]);
                std::swap(keys[i - 1], keys[i]);
                swapped = true;
            }
        }
    }
    return sorted;
}

} // namespace Document
} // namespace Orvan
