#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The whole document as one HTML page, titles as styled paragraphs with an anchor per idea.
// The text views render the same page, so it lives beside the exporter base.
class HTMLDocExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    HTMLDocExporter(const QString &outputFolder, bool outline, bool metaTags);

    // The page of the exporter's layer; empty for no document or a layer it lacks.
    QString documentHtml(Document::DocumentObj *document);
    void write(QTextStream &stream, Document::DocumentObj *document) override;

private:
    bool m_outline;
    bool m_metaTags;
};

} // namespace Persistence
} // namespace Orvan
