#pragma once

#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {
class IdeaNode;
class Node;
}
namespace TView {

// The text view's reading order of a document's ideas on layer 0: each central idea that
// has connected ideas with its subtree depth first, then the unconnected central ideas
// by title. Hyperlink and reference ideas, with everything below them, have no place.
class TextOutline
{
public:
    struct Entry
    {
        QString title;
        QUuid id;
    };

    static QVector<Entry> outline(Document::Node *documentNode);
    // Stable, ascending, case-sensitive by UTF-16 code units.
    static void sortByTitle(QVector<Entry> &entries);

private:
    // Appends the idea unless it has a place already or has none at all.
    bool take(Document::IdeaNode *idea);
    void collectOutline(Document::IdeaNode *idea, int layer);

    QVector<Entry> m_entries;
    // Beside the list, so that a map of thousands of ideas is walked in linear time.
    QSet<QUuid> m_seen;
};

} // namespace TView
} // namespace Orvan
