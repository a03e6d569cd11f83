#pragma once

#include "persistence/native/DocImporter.h"

#include <QList>

namespace Orvan {
namespace Document {
struct ImportedIdea;
}

namespace Persistence {

// HTML cut into sections at its headings: one text idea per section, the heading numbers
// giving the outline levels.
class HTMLImporter : public DocImporter
{
    Q_OBJECT
public:
    HTMLImporter();

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;

    // True when the file holds an html start tag, or opens with an HTML document type or a
    // page element's start tag as fragments do; never throws.
    static bool isHTMLFile(const QString &fileName);
    // The records of the sections of an HTML text, in outline order.
    static QList<Document::ImportedIdea> sectionsOfHtml(const QString &html);
};

} // namespace Persistence
} // namespace Orvan
