/*
 * Exports a document as a single HTML page in which the pictures are either embedded or linked
 * from a folder. The constructor's switches and two setters become option bits in htmlOptions(),
 * and documentHtml() has the document build the page from them. write() sends that page to a
 * stream as UTF-8.
 */
#include "persistence/export/html/SimpleHTMLDocExporter.h"

#include "document/model/DocumentObj.h"

#include <QTextStream>

namespace Orvan {
namespace Persistence {

namespace {
// Option bits of the document's page.
constexpr int kAnchors = 0x1;
constexpr int kOutline = 0x4;
constexpr int kHeadStyleSheet = 0x10;
constexpr int kMetaTags = 0x20;
constexpr int kEmbeddedImages = 0x80;
} // namespace

SimpleHTMLDocExporter::SimpleHTMLDocExporter(const QString &outputFolder, bool outline, bool metaTags,
                                             bool embeddedImages)
    : DocStreamExporter(outputFolder)
    , m_outline(outline)
    , m_metaTags(metaTags)
    , m_embeddedImages(embeddedImages)
{
    setObjectName(QStringLiteral("SimpleHTMLDocExporter"));
}

// With the default anchors, an exporter made for an outline gives 0x1 | 0x4 = 0x5, and one with
// embedded pictures 0x1 | 0x80 = 0x81.
int SimpleHTMLDocExporter::htmlOptions() const
{
    int flags = 0;
    if (m_ideaAnchors)
        flags |= kAnchors;
    if (m_outline)
        flags |= kOutline;
    if (m_headStyleSheet)
        flags |= kHeadStyleSheet;
    if (m_metaTags)
        flags |= kMetaTags;
    if (m_embeddedImages)
        flags |= kEmbeddedImages;
    return flags;
}

QString SimpleHTMLDocExporter::documentHtml(Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return QString();
    log(3, DocExporter::tr("Exporting to HTML..."));
    const QString html = publishedHtml(document->toHtml(layer(), htmlOptions()));
    if (m_embeddedImages)
        return html;
    // The folder name must be the same in both calls, or the page would point to pictures that lie
    // elsewhere.
    writeImages(document, QStringLiteral("images"));
    return prefixImageSources(html, QStringLiteral("images"));
}

void SimpleHTMLDocExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << documentHtml(document);
}

QStringList SimpleHTMLDocExporter::extraFiles(const QString &, Document::DocumentObj *document)
{
    // Embedded pictures make no files of their own, so they are not asked for here.
    return linkedFiles(document, layer(), true, !m_embeddedImages);
}

} // namespace Persistence
} // namespace Orvan
