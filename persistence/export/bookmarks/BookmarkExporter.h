#pragma once

#include "persistence/native/DocExporter.h"

class QDateTime;

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace Persistence {

// The largest idea tree as a browser bookmark file: text ideas become folders, hyperlink
// ideas bookmarks, nested as in the map.
class BookmarkExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    explicit BookmarkExporter(const QString &outputFolder = QString());

    // Empty for no document or a layer it lacks.
    QString documentBookmarks(Document::DocumentObj *document);
    void write(QTextStream &stream, Document::DocumentObj *document) override;

    // Seconds since 1970 as bookmark files keep them; an invalid date, or one outside what
    // 32 bits without sign hold, gives 4294967295.
    static quint32 bookmarkSeconds(const QDateTime &date);

private:
    void appendLine(const QString &line);
    void appendIdea(const Document::IdeaNode *idea);

    QString m_text;
    int m_indent = 0;
};

} // namespace Persistence
} // namespace Orvan
