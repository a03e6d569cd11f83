/*
 * Exports the document's text as an OpenDocument text package. The ideas are first written into an
 * OdtTextWriter, which gathers the body, the automatic styles it uses and the pictures; only then
 * can the archive be filled, since content.xml and the manifest need all three. The text view's
 * fonts and spacing become named paragraph styles in styles.xml rather than formatting in the
 * body. Export to a file and to a buffer share one routine that builds the archive and differ in
 * where the bytes go and how a failure is reported.
 */
#include "persistence/export/odt/ODTDocExporter.h"

#include "core/CheckedSaveFile.h"
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "persistence/export/odt/OdtTextWriter.h"

#include <KZip>

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QVector>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

namespace {
// The document text's flag that keeps the titles only.
constexpr int kTitlesOnly = 4;

// Used for the mimetype entry and for the manifest's root entry, which have to agree.
const QString MimeType = QStringLiteral("application/vnd.oasis.opendocument.text");

// The namespaces every part declares on its root element.
void writeNamespaces(QXmlStreamWriter &xml)
{
    // Element names are written with their prefix as plain text, so the stream writer declares
    // nothing by itself. A prefix used in any part, the ready-made body included, must be listed
    // here. The attributes join the element started last, so the call belongs directly after the
    // root's start tag.
    static const char *const namespaces[][2] = {
        {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"xlink", "http://www.w3.org/1999/xlink"},
        {"dc", "http://purl.org/dc/elements/1.1/"},
        {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
        {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    };
    for (const auto &name : namespaces)
        xml.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(name[0]), QLatin1String(name[1]));
    xml.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
}

// content.xml written into the package as it is made: the styles the body uses, then the body
// as the writer has it, without a copy of the whole.
bool writeContent(KZip &zip, const OdtTextWriter &text)
{
    // Only the part before the body goes through the XML writer. Its three elements are left open
    // on purpose, without an end of document, and the tail closes them by hand in reverse order.
    QByteArray head;
    QBuffer buffer(&head);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("office:document-content"));
    writeNamespaces(xml);
    text.writeAutomaticStyles(xml);
    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:text"));
    // Closes the start tag, so that the body follows as it stands.
    xml.writeCharacters(QString());
    buffer.close();
    static const char tail[] = "</office:text></office:body></office:document-content>";
    const QByteArray &body = text.body();
    // The archive wants the entry's size before the data, and the same size again at the end.
    // sizeof counts the terminating zero of the tail, which must not reach the file, hence the
    // minus one here and in the write below.
    const qint64 size = head.size() + body.size() + qint64(sizeof tail) - 1;
    // The chain stops at the first failing step. An empty body is passed over, leaving just head
    // and tail.
    return zip.prepareWriting(QStringLiteral("content.xml"), QString(), QString(), size)
        && zip.writeData(head.constData(), head.size()) && (body.isEmpty() || zip.writeData(body.constData(), body.size()))
        && zip.writeData(tail, qint64(sizeof tail) - 1) && zip.finishWriting(size);
}

// The text view's font and colour as the text properties of a style.
void writeFont(QXmlStreamWriter &xml, const QFont &font, const QColor &colour)
{
    // An empty element stays open for attributes until the next element starts, so everything
    // below lands on it. Callers write the paragraph properties first, as the format expects them
    // before the text properties.
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("fo:font-family"), font.family());
    // A font sized in pixels reports -1 points; the size is then left out and comes from the
    // parent style.
    if (font.pointSizeF() > 0)
        xml.writeAttribute(QStringLiteral("fo:font-size"), QString::number(font.pointSizeF()) + QStringLiteral("pt"));
    // Only two weights are written: Medium still counts as normal, DemiBold and above as bold.
    // "normal" is stated outright, because a heading would otherwise inherit bold or italic from
    // the Standard style.
    xml.writeAttribute(QStringLiteral("fo:font-weight"),
                       font.weight() > QFont::Medium ? QStringLiteral("bold") : QStringLiteral("normal"));
    xml.writeAttribute(QStringLiteral("fo:font-style"),
                       font.style() != QFont::StyleNormal ? QStringLiteral("italic") : QStringLiteral("normal"));
    if (font.underline()) {
        xml.writeAttribute(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
        xml.writeAttribute(QStringLiteral("style:text-underline-width"), QStringLiteral("auto"));
        // The line takes the colour of the text it underlines.
        xml.writeAttribute(QStringLiteral("style:text-underline-color"), QStringLiteral("font-color"));
    }
    // Without a valid colour the style inherits its parent's.
    if (colour.isValid())
        xml.writeAttribute(QStringLiteral("fo:color"), colour.name());
}

// The text view's style as the document's paragraph styles: the body text, and a heading
// style per level that gives the outline its levels.
QByteArray stylesXml(const Document::TextViewStyle *view)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("office:document-styles"));
    writeNamespaces(xml);
    xml.writeStartElement(QStringLiteral("office:styles"));
    // "Standard" is the root of the styles here: Heading derives from it, and the six levels
    // derive from Heading. A change to it therefore reaches the headings wherever they do not
    // override it.
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Standard"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
    xml.writeAttribute(QStringLiteral("style:class"), QStringLiteral("text"));
    if (view) {
        xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
        // The factor turns pixels at 96 to the inch into points at 72 to the inch: an indent of 20
        // becomes 15pt.
        xml.writeAttribute(QStringLiteral("fo:text-indent"),
                           QString::number(view->textViewParagraphIndent() * 0.75) + QStringLiteral("pt"));
        // A line height below 100 percent is not written, which leaves the reader's default
        // spacing.
        if (view->textViewLineHeight() >= 100)
            xml.writeAttribute(QStringLiteral("fo:line-height"), QString::number(view->textViewLineHeight()) + QLatin1Char('%'));
        writeFont(xml, view->textViewTextFont(), view->textViewTextColor());
    }
    xml.writeEndElement();
    // Holds what all heading levels share. The indent is set back to zero, since the first-line
    // indent of Standard would be inherited, and a heading is kept on the same page as the
    // paragraph after it.
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Heading"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
    xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Standard"));
    xml.writeAttribute(QStringLiteral("style:class"), QStringLiteral("text"));
    xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
    xml.writeAttribute(QStringLiteral("fo:keep-with-next"), QStringLiteral("always"));
    xml.writeAttribute(QStringLiteral("fo:text-indent"), QStringLiteral("0pt"));
    xml.writeEndElement();
    for (int level = 1; level <= 6; ++level) {
        xml.writeStartElement(QStringLiteral("style:style"));
        // A style name may not contain a space, so it is written as its hexadecimal code between
        // underscores; the display name carries the readable form. The outline level is what makes
        // a paragraph of this style count as a heading of that depth.
        xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Heading_20_%1").arg(level));
        xml.writeAttribute(QStringLiteral("style:display-name"), QStringLiteral("Heading %1").arg(level));
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
        xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Heading"));
        xml.writeAttribute(QStringLiteral("style:default-outline-level"), QString::number(level));
        xml.writeAttribute(QStringLiteral("style:class"), QStringLiteral("text"));
        // The spacing a text document gives its h1 to h6 (in pixels), as points.
        static const int topMargins[] = {18, 16, 14, 12, 12, 12};
        xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
        // Level 1 gets 18 * 0.75 = 13.5pt above, level 2 gets 12pt, and levels 4 to 6 get 9pt. The
        // table has six entries, so raising the loop's limit needs more of them.
        xml.writeAttribute(QStringLiteral("fo:margin-top"), QString::number(topMargins[level - 1] * 0.75) + QStringLiteral("pt"));
        xml.writeAttribute(QStringLiteral("fo:margin-bottom"), QStringLiteral("9pt"));
        // The view counts heading levels from 0, the styles from 1.
        if (view) {
            writeFont(xml, view->textViewHeadingFont(level - 1), view->textViewHeadingColor(level - 1));
        } else {
            // With no text view style the headings are at least bold, to stand out from the body.
            xml.writeEmptyElement(QStringLiteral("style:text-properties"));
            xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // office:styles
    // Also closes the root element, which is still open here.
    xml.writeEndDocument();
    return bytes;
}

// Null when the document has no settings yet; stylesXml then writes its plain styles.
const Document::TextViewStyle *textViewStyleOf(const Document::DocumentObj *document)
{
    const Document::DocumentSettings *settings = document->existingDocumentSettings();
    return settings ? settings->textViewStyle() : nullptr;
}

// Title, author and notes are written only when set, so no empty elements appear. The one author
// the document knows fills both the initial and the current creator. The date is the moment of
// export in UTC, so two exports of an unchanged document can differ in this part.
QByteArray metaXml(const Document::DocumentObj *document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("office:document-meta"));
    writeNamespaces(xml);
    xml.writeStartElement(QStringLiteral("office:meta"));
    xml.writeTextElement(QStringLiteral("meta:generator"), QStringLiteral("Thinkweave"));
    if (!document->title().isEmpty())
        xml.writeTextElement(QStringLiteral("dc:title"), document->title());
    if (!document->author().isEmpty()) {
        xml.writeTextElement(QStringLiteral("meta:initial-creator"), document->author());
        xml.writeTextElement(QStringLiteral("dc:creator"), document->author());
    }
    if (!document->notes().isEmpty())
        xml.writeTextElement(QStringLiteral("dc:description"), document->notes());
    xml.writeTextElement(QStringLiteral("dc:date"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    xml.writeEndDocument();
    return bytes;
}

// Lists the parts a reader may open. A new part added to the archive needs an entry here as well;
// the mimetype entry and the manifest itself are not listed.
QByteArray manifestXml(const QVector<OdtTextWriter::Picture> &pictures)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("manifest:manifest"));
    xml.writeAttribute(QStringLiteral("xmlns:manifest"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    xml.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
    const auto entry = [&xml](const QString &path, const QString &type) {
        xml.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        xml.writeAttribute(QStringLiteral("manifest:full-path"), path);
        // "/" stands for the package as a whole, and only that entry carries the format version.
        if (path == QLatin1String("/"))
            xml.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
        xml.writeAttribute(QStringLiteral("manifest:media-type"), type);
    };
    entry(QStringLiteral("/"), MimeType);
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("meta.xml"), QStringLiteral("text/xml"));
    // The writer hands its pictures over as PNG data, so one type serves for all. The paths are
    // the same ones the archive entries are stored under.
    for (const OdtTextWriter::Picture &picture : pictures)
        entry(picture.path, QStringLiteral("image/png"));
    xml.writeEndDocument();
    return bytes;
}

} // namespace

// With outline set, the export holds the headings without the body texts.
ODTDocExporter::ODTDocExporter(const QString &outputFolder, bool outline)
    : DocExporter(outputFolder)
    , m_outline(outline)
{
    setObjectName(QStringLiteral("ODTDocExporter"));
}

// Feeds the writer idea by idea in the order of the assembled text. Nothing goes to the archive
// yet; the writer must have seen every idea before its styles and pictures are asked for.
void ODTDocExporter::writeText(OdtTextWriter *writer, Document::DocumentObj *document) const
{
    const int flags = m_outline ? kTitlesOnly : 0;
    const int layer = this->layer();
    const QVector<Document::IdeaNode *> ideas = document->assembleText(layer, flags);
    // Each body apart: a single page of them all costs many times more to parse and to write.
    // The text view's fonts and indents are the package's styles.
    for (const Document::IdeaNode *idea : ideas) {
        if (!idea->showInTextView(layer))
            continue;
        // An idea that shows no heading still begins with an empty paragraph, which keeps its text
        // apart from that of the idea before.
        if (!idea->showsAssembledHeading()) {
            writer->writeEmptyParagraph();
        } else {
            // The heading as the assembled text has it, written from the idea itself.
            const Document::IdeaNode::PlainHeading heading = idea->assembledPlainHeading();
            // Level 0 means there is no heading to write; the body below still follows.
            if (heading.level > 0)
                writer->writeHeading(heading.level, heading.text, heading.lineBreaksBefore);
        }
        if (m_outline)
            continue;
        QString html = idea->assembledBodyHtml();
        // Empty paragraphs are dropped. A body made of nothing else becomes empty and is skipped.
        html.remove(QLatin1String("<p></p>"));
        if (html.isEmpty())
            continue;
        writer->writeBodyHtml(html);
    }
}

// Builds the whole archive on the device and returns false if any step failed. The text is written
// first, because the entries depend on what the writer collected.
bool ODTDocExporter::writeTo(QIODevice *device, Document::DocumentObj *document)
{
    OdtTextWriter text(document);
    writeText(&text, document);

    KZip zip(device);
    // An extra field would shift the first entry's data. Without it the type text starts at byte
    // 38: 30 bytes of local header and the 8 letters of "mimetype".
    zip.setExtraField(KZip::NoExtraField);
    if (!zip.open(QIODevice::WriteOnly))
        return false;
    // The type comes first and uncompressed, so that a reader finds it at a fixed place.
    zip.setCompression(KZip::NoCompression);
    // Once a step fails, the flag keeps the later entries from being written, while the code still
    // runs on to the close.
    bool written = zip.writeFile(QStringLiteral("mimetype"), MimeType.toLatin1());
    zip.setCompression(KZip::DeflateCompression);
    written = written && writeContent(zip, text)
        && zip.writeFile(QStringLiteral("styles.xml"), stylesXml(textViewStyleOf(document)))
        && zip.writeFile(QStringLiteral("meta.xml"), metaXml(document));
    // PNG is compressed already.
    zip.setCompression(KZip::NoCompression);
    // Goes by the list the writer filled while the body was written, so each picture is stored
    // under the path in that list.
    for (const OdtTextWriter::Picture &picture : text.pictures())
        written = written && zip.writeFile(picture.path, picture.png);
    // The manifest is text again and worth compressing.
    zip.setCompression(KZip::DeflateCompression);
    written = written && zip.writeFile(QStringLiteral("META-INF/manifest.xml"), manifestXml(text.pictures()));
    // The close stands first so that it runs even after a failed entry; it writes the archive's
    // directory and can fail itself.
    return zip.close() && written;
}

// With no document, or a layer the document does not have, this returns without touching the file.
void ODTDocExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    // Written whole or not at all, so a failed export leaves an existing file as it was.
    // The archive closes the device it writes, which a save file must not be: it gets the bytes.
    QByteArray bytes;
    // Left unopened, as the archive opens the device it is given.
    QBuffer buffer(&bytes);
    Util::CheckedSaveFile file(fileName);
    // The archive is built only once the target could be opened, which spares the work when it
    // could not.
    if (file.open(QIODevice::WriteOnly)) {
        if (writeTo(&buffer, document))
            file.write(bytes);
        else
            file.fail(DocExporter::tr("The archive could not be built."));
    }
    // Success, a failed open and a failed build all end here, so this is the one place where a
    // failure reaches the caller.
    file.finishOrThrow();
}

// Returns quietly for a missing buffer, document or layer, and throws only when the archive cannot
// be built.
void ODTDocExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    if (!buffer || !document || !document->isValidLayer(layer()))
        return;
    // The former content is dropped before the build and not put back if the export throws.
    buffer->clear();
    QBuffer device(buffer);
    if (!writeTo(&device, document))
        throw Util::Exception(DocExporter::tr("Failed to export '%1' to buffer.").arg(fileName));
}

// The pictures lie inside the package, so the export leaves no files beside it.
QStringList ODTDocExporter::extraFiles(const QString &, Document::DocumentObj *)
{
    return {};
}

} // namespace Persistence
} // namespace Orvan
