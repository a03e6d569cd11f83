#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The whole document as one plain HTML page with the titles as heading elements; its
// pictures written into an "images" folder beside it, or embedded in the page.
class SimpleHTMLDocExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    SimpleHTMLDocExporter(const QString &outputFolder, bool outline, bool metaTags, bool embeddedImages);

    void setIdeaAnchors(bool on) { m_ideaAnchors = on; }
    void setHeadStyleSheet(bool on) { m_headStyleSheet = on; }

    // The page of the exporter's layer; empty for no document or a layer it lacks.
    QString documentHtml(Document::DocumentObj *document);
    void write(QTextStream &stream, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

    // The option bits the page is assembled with.
    int htmlOptions() const;

private:
    bool m_outline;
    bool m_metaTags;
    bool m_embeddedImages;
    bool m_ideaAnchors = true;
    bool m_headStyleSheet = false;
};

} // namespace Persistence
} // namespace Orvan
