/*
 * Writes a document's settings as one DocumentSettings element and reads them back from a DOM
 * tree. The mask chooses styles by their kind bits; title, description and preview are handled
 * whatever the mask is. readXML takes title and description first, since readStyle fills them from
 * a style only while they are empty, then the preview, the styles and the print settings. It ends
 * in connectStyles, so that the loaded values become the starting point of later undo steps.
 */
#include "document/styles/DocumentSettings.h"

#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/StyleBase.h"
#include "richtext/TextForms.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

// The order in which styles are read and written: not the order of their bits.
const int SettingsFileOrder[] = {
    DocumentSettings::IdeaMap,  DocumentSettings::Bib,       DocumentSettings::Image,
    DocumentSettings::TextView, DocumentSettings::TOC,       DocumentSettings::Presentation,
    DocumentSettings::WebExport, DocumentSettings::Quizdrill, DocumentSettings::Table,
};

// The first element at or below the node, depth first, whose tag in lower case is the tag.
QDomElement firstSettingsElement(const QDomNode &node, const QString &lowerTag)
{
    // The caller passes the tag in lower case already: "documentsettings" finds DocumentSettings
    // in whatever case the file has it. A null element means that nothing matched.
    const QDomElement element = node.toElement();
    if (!element.isNull() && element.tagName().toLower() == lowerTag)
        return element;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement found = firstSettingsElement(child, lowerTag);
        if (!found.isNull())
            return found;
    }
    return QDomElement();
}

} // namespace

void DocumentSettings::writeXML(QXmlStreamWriter &writer, int mask) const
{
    writer.writeStartElement(QStringLiteral("DocumentSettings"));
    writer.writeAttribute(QStringLiteral("title"), m_title);
    writer.writeAttribute(QStringLiteral("description"), m_description);
    if (!m_preview.isNull()) {
        writer.writeStartElement(QStringLiteral("Preview"));
        writer.writeAttribute(QStringLiteral("encoding"), QStringLiteral("z64"));
        writer.writeAttribute(QStringLiteral("format"), QStringLiteral("png"));
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("image"));
        writer.writeCDATA(UIUtil::imageToBase64Compressed(m_preview, "PNG"));
        writer.writeEndElement();
    }
    for (int kind : SettingsFileOrder) {
        if (mask & kind) {
            if (StyleBase *settingsStyle = style(kind))
                settingsStyle->writeXML(writer);
        }
    }
    // The mask has no say here: changed print settings are written even with a few chosen styles,
    // and unchanged ones are left out.
    if (m_printSettings && m_printSettings->isDirty())
        m_printSettings->writeXML(writer);
    writer.writeEndElement();
}

// Returns the bits of the kinds that were read, which may be fewer than asked for: a mask of
// IdeaMap and Bib on a tree with just a Bib element gives Bib.
int DocumentSettings::readXML(const QDomNode &node, int mask)
{
    const QDomElement settings = firstSettingsElement(node, QStringLiteral("documentsettings"));
    if (!settings.isNull()) {
        // An absent attribute leaves the present title alone. An empty one is passed on, and a
        // style's name can then take its place.
        if (settings.hasAttribute(QStringLiteral("title")))
            setTitle(settings.attribute(QStringLiteral("title")));
        if (settings.hasAttribute(QStringLiteral("description")))
            setDescription(settings.attribute(QStringLiteral("description")));
    }
    readPreview(node);
    int found = 0;
    readStyles(node, mask, found);
    // The print settings come with the whole settings, never with a chosen few styles.
    if (m_printSettings && (mask & All) == All)
        m_printSettings->readXML(node);
    connectStyles();
    return found;
}

void DocumentSettings::readPreview(const QDomNode &node)
{
    const QDomElement preview = firstSettingsElement(node, QStringLiteral("preview"));
    if (preview.isNull())
        return;
    // The type is compared without regard to case, but the encoding must be exactly "z64". On a
    // mismatch m_preview stays as it was.
    if (preview.attribute(QStringLiteral("type")).toLower() != QLatin1String("image")
        || preview.attribute(QStringLiteral("encoding")) != QLatin1String("z64"))
        return;
    QString text = UIUtil::domNodeText(preview);
    if (text.isEmpty())
        text = preview.text();
    // Stored without an announcement: a loaded preview is no change.
    m_preview = UIUtil::imageFromCompressedBase64(text, preview.attribute(QStringLiteral("format")).toLatin1());
}

// Walks the whole tree below the node, so styles are found at any depth, also outside a
// DocumentSettings element. The node itself is not offered to the styles, only what lies below it.
// The bits in found add up across the recursion, so the caller starts it at 0.
void DocumentSettings::readStyles(const QDomNode &node, int mask, int &found)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement()) {
            for (int kind : SettingsFileOrder) {
                StyleBase *settingsStyle = (mask & kind) ? style(kind) : nullptr;
                // The loop goes on after a match, so each chosen style gets to test the element. A
                // later element that the same style accepts is read into it again.
                if (settingsStyle && settingsStyle->accepts(child)) {
                    readStyle(settingsStyle, child);
                    found |= kind;
                }
            }
            if (m_printSettings && (mask & All) == All)
                m_printSettings->readXML(child);
        }
        readStyles(child, mask, found);
    }
}

// With an empty title and styles named A and then B, the title becomes A and B finds it taken. The
// description is filled on its own, so it may come from another style.
void DocumentSettings::readStyle(StyleBase *settingsStyle, const QDomNode &element)
{
    settingsStyle->readXML(element);
    // A settings element without a title of its own takes the first style name read.
    if (m_title.isEmpty() && !settingsStyle->name().isEmpty())
        setTitle(settingsStyle->name());
    if (m_description.isEmpty() && !settingsStyle->description().isEmpty())
        setDescription(settingsStyle->description());
}

} // namespace Document
} // namespace Orvan
