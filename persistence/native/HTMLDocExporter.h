#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The whole document as one HTML page, titles as styled paragraphs with an anchor per idea,
// its pictures written into an "images" folder beside it. The text views render the same
// page, so it lives beside the exporter base.
class HTMLDocExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    HTMLDocExporter(const QString &outputFolder, bool outline, bool metaTags);

    // The page of the exporter's layer; empty for no document or a layer it lacks. With an
    // output folder the pictures are written into its "images" folder and the page points
    // there; without one (the text views) nothing is written.
    QString documentHtml(Document::DocumentObj *document);
    void write(QTextStream &stream, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

    // The option bits the page is assembled with.
    int htmlOptions() const;

private:
    bool m_outline;
    bool m_metaTags;
};

} // namespace Persistence
} // namespace Orvan
