#include "app/properties/WordCountOutline.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"

#include <QHash>
#include <QList>

namespace Orvan {
namespace DocMan {

namespace {
const int WordCountLayer = 0;

bool isSectionIdea(const Document::IdeaNode *idea)
{
    return idea->ideaType() == Document::IdeaNodeTypes::Text;
}

// The ideas on the way from the central idea down to the idea the walk is at, each with the
// sections made for it (an idea listed under several sections has several), and per level
// the places on the way that hold an idea of that level.
class SectionPath
{
public:
    void push(const Document::IdeaNode *idea, const QVector<int> &sections)
    {
        const int level = idea->level(WordCountLayer);
        m_byLevel[level].append(m_entries.size());
        m_entries.append({idea, level, sections});
    }

    // Climbs back to the parent; the central idea always stays.
    void climbTo(const Document::IdeaNode *parent)
    {
        while (m_entries.size() > 1 && m_entries.last().idea != parent) {
            m_byLevel[m_entries.last().level].removeLast();
            m_entries.removeLast();
        }
    }

    // The sections on the way whose idea is on the level.
    QVector<int> sectionsOnLevel(int level) const
    {
        QVector<int> sections;
        for (int place : m_byLevel.value(level))
            sections += m_entries.at(place).sections;
        return sections;
    }

private:
    struct Entry
    {
        const Document::IdeaNode *idea;
        int level;
        QVector<int> sections;
    };
    QVector<Entry> m_entries;
    QHash<int, QVector<int>> m_byLevel;
};

void appendTreeSections(Document::IdeaNode *central, WordCountSections &sections)
{
    const int top = sections.size();
    sections.append({central, -1});
    const QList<Document::IdeaNode *> outline = central->subtreeIdeas(WordCountLayer, false);
    SectionPath path;
    path.push(central, {top});
    // The outline lists the central idea first, then its subtree depth first.
    for (int i = 1; i < outline.size(); ++i) {
        Document::IdeaNode *idea = outline.at(i);
        path.climbTo(idea->upIdea(WordCountLayer));
        QVector<int> made;
        if (isSectionIdea(idea)) {
            for (int parent : path.sectionsOnLevel(idea->level(WordCountLayer) - 1)) {
                made.append(sections.size());
                sections.append({idea, parent});
            }
        }
        path.push(idea, made);
    }
}

void appendSectionsBelow(int section, WordCountSections &sections)
{
    Document::IdeaNode *idea = sections.at(section).idea;
    for (Document::IdeaNode *next : idea->subtreeIdeas(WordCountLayer, true)) {
        if (!isSectionIdea(next))
            continue;
        sections.append({next, section});
        appendSectionsBelow(sections.size() - 1, sections);
    }
}
} // namespace

QVector<Document::IdeaNode *> wordCountTrees(const Document::DocumentObj *document)
{
    QVector<Document::IdeaNode *> centrals;
    Document::LayeredNode *top = document ? document->documentNode() : nullptr;
    if (!top)
        return centrals;
    for (Document::Node *child : top->childrenOfType(Document::Node::IdeaNodeType)) {
        Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child);
        if (idea && idea->isCentral(WordCountLayer))
            centrals.append(idea);
    }
    return centrals;
}

WordCountSections wordCountSections(const Document::DocumentObj *document)
{
    WordCountSections sections;
    for (Document::IdeaNode *central : wordCountTrees(document))
        appendTreeSections(central, sections);
    return sections;
}

WordCountSections wordCountSectionsBySubtreeSearch(const Document::DocumentObj *document)
{
    WordCountSections sections;
    for (Document::IdeaNode *central : wordCountTrees(document)) {
        sections.append({central, -1});
        appendSectionsBelow(sections.size() - 1, sections);
    }
    return sections;
}

} // namespace DocMan
} // namespace Orvan
