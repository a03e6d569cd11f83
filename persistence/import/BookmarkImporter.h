#pragma once

#include "persistence/native/DocImporter.h"

#include <QList>

namespace Orvan {
namespace Document {
struct ImportedIdea;
}

namespace Persistence {

// Browser bookmark files (the Netscape bookmark HTML): folders become text ideas, bookmarks
// hyperlink ideas with their dates, the nested lists the idea tree.
class BookmarkImporter : public DocImporter
{
    Q_OBJECT
public:
    BookmarkImporter();

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;

    // True when the first line, lower-cased, holds the bookmark document type; never throws.
    static bool isBookmarkFile(const QString &fileName);
    // One record per folder heading and bookmark, in the order of their closing tags; false,
    // with nothing added, for a text that does not start with the exact document type.
    static bool parseBookmarkHtml(const QString &text, QList<Document::ImportedIdea> *records);
};

} // namespace Persistence
} // namespace Orvan
