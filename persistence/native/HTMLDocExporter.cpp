/*
 * Renders one layer of a document as an HTML page and, given an output folder, writes the pictures
 * and points the page's image sources at them. write() sends that page to a stream, while
 * documentHtml() hands it back as text.
 */
#include "persistence/native/HTMLDocExporter.h"

#include "document/model/DocumentObj.h"

#include <QCoreApplication>
#include <QTextStream>

namespace Orvan {
namespace Persistence {

namespace {

// Option bits of the document's page: anchors, paragraph titles, titles only, meta tags.
const int HtmlAnchors = 0x1;
const int HtmlParagraphTitles = 0x2;
const int HtmlOutline = 0x4;
const int HtmlMetaTags = 0x20;

} // namespace

HTMLDocExporter::HTMLDocExporter(const QString &outputFolder, bool outline, bool metaTags)
    : DocStreamExporter(outputFolder)
    , m_outline(outline)
    , m_metaTags(metaTags)
{
    setObjectName(QStringLiteral("HTMLDocExporter"));
}

QString HTMLDocExporter::documentHtml(Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return QString();
    log(3, QCoreApplication::translate("Orvan::Persistence::DocExporter", "Exporting to HTML..."));
    const QString html = publishedHtml(document->toHtml(layer(), htmlOptions()));
    // The text views render without a folder: they must not leave pictures anywhere.
    if (outputFolder().isEmpty())
        return html;
    // A failure here throws, so no page is returned that refers to pictures left unwritten.
    writeImages(document, QStringLiteral("images"));
    return prefixImageSources(html, QStringLiteral("images"));
}

// With both flags set the result is 0x27, with neither 0x3.
int HTMLDocExporter::htmlOptions() const
{
    int flags = HtmlAnchors | HtmlParagraphTitles;
    if (m_outline)
        flags |= HtmlOutline;
    if (m_metaTags)
        flags |= HtmlMetaTags;
    return flags;
}

// The picture names assume the same "images" folder that documentHtml uses.
QStringList HTMLDocExporter::extraFiles(const QString &, Document::DocumentObj *document)
{
    return linkedFiles(document, layer(), true, true);
}

void HTMLDocExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    if (!document)
        return;
    // Set before the first output, which would otherwise be encoded in the stream's default codec.
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << documentHtml(document);
}

} // namespace Persistence
} // namespace Orvan
