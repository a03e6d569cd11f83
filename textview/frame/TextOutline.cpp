#include "textview/frame/TextOutline.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaNodeNeighbourIterator.h"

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
    // connectedIdeaCount counts the idea itself.
    for (Document::IdeaNode *central : centrals) {
        if (central->connectedIdeaCount(OutlineLayer, nullptr) > 1)
            walk.collectOutline(central, OutlineLayer);
    }
    QVector<Entry> singles;
    for (Document::IdeaNode *central : centrals) {
        if (!central->isHyperlinkOrReference() && central->connectedIdeaCount(OutlineLayer, nullptr) <= 1)
            singles.append({central->title(), central->id()});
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
