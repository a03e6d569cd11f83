#include "textview/frame/TextOutline.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaTree.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvan {
namespace TView {

namespace {

const int OutlineLayer = 0;

} // namespace

QVector<TextOutline::Entry> TextOutline::outline(Document::Node *documentNode)
{
    TextOutline walk;
    const QVector<Document::IdeaNode *> centrals = Document::IdeaNode::centralIdeas(OutlineLayer, documentNode);
    // Asked once per central idea: the column reads the outline after every change.
    QVector<bool> linked;
    linked.reserve(centrals.size());
    for (Document::IdeaNode *central : centrals) {
        linked.append(Document::IdeaTree::reachesOtherIdeas(central, OutlineLayer, nullptr));
        if (linked.last())
            walk.collectOutline(central, OutlineLayer);
    }
    QVector<Entry> singles;
    for (int i = 0; i < centrals.size(); ++i) {
        if (!linked.at(i) && !centrals.at(i)->isHyperlinkOrReference())
            singles.append({centrals.at(i)->title(), centrals.at(i)->id()});
    }
    sortByTitle(singles);
    walk.m_entries += singles;
    return std::move(walk.m_entries);
}

void TextOutline::sortByTitle(QVector<Entry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.title < b.title; });
}

bool TextOutline::take(Document::IdeaNode *idea)
{
    // A child reached twice, or a cycle, keeps its first place.
    if (!idea || m_seen.contains(idea->id()) || idea->isHyperlinkOrReference())
        return false;
    m_seen.insert(idea->id());
    m_entries.append({idea->title(), idea->id()});
    return true;
}

void TextOutline::collectOutline(Document::IdeaNode *idea, int layer)
{
    // Depth first on a stack of its own: a chain of thousands of ideas must not exhaust the
    // call stack.
    if (!take(idea))
        return;
    using Neighbours = Document::IdeaNodeNeighbourIterator;
    std::vector<Neighbours> open;
    open.push_back(Neighbours::downNeighbours(idea, layer));
    while (!open.empty()) {
        Neighbours &top = open.back();
        if (top.atEnd()) {
            open.pop_back();
            continue;
        }
        Document::IdeaNode *next = top.current();
        top.next();
        if (take(next))
            open.push_back(Neighbours::downNeighbours(next, layer));
    }
}

} // namespace TView
} // namespace Orvan
