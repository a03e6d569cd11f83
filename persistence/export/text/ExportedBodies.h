#pragma once

#include <QSet>
#include <QString>

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
} // namespace Document

namespace Persistence {

// The ideas' bodies as the document's text has them, for the exporters that write idea by idea:
// citations written out in the document's bibliography style and reference lists filled, as the
// text view, the HTML page and the office files show them. An idea the text does not hold (a
// hyperlink, or one of a tree the text view leaves out) keeps a body of its own.
class ExportedBodies
{
public:
    // Flag 1 keeps anchors and links, as the flags of the document's text do. With lines, a
    // reference list gives one line per entry, its number in front, as a page shows it; as the
    // table the page lays it out in, a text would put the number on a line of its own.
    explicit ExportedBodies(int flags = 0, bool listsAsLines = false)
        : m_flags(flags)
        , m_listsAsLines(listsAsLines)
    {
    }

    // Assembles the document's text for the layer.
    void assemble(Document::DocumentObj *document, int layer);
    QString html(const Document::IdeaNode *idea) const;

private:
    int m_flags;
    bool m_listsAsLines;
    int m_layer = 0;
    QSet<const Document::IdeaNode *> m_assembled;
};

} // namespace Persistence
} // namespace Orvan
