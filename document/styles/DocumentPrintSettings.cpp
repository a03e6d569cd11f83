/*
 * Keeps a document's page setup, announces each changed value and converts the whole to and from
 * one XML element made of attributes. A setter ignores an equal value; otherwise it stores, emits
 * and then calls setDirty, so receivers of the signal already read the new value. Loading uses the
 * same setters and therefore announces differences too. readXML looks for the element among a
 * node's children, while fromXmlString expects it at the top of the text. Paper sizes travel as
 * names from a table indexed by Qt's page size id.
 */
#include "document/styles/DocumentPrintSettings.h"

#include "document/styles/StyleBase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

// Qt's untranslated page size names, by id 0 to 117: what files hold, so that a document
// saved under one interface language reads back under another.
const char *const PaperSizeNames[] = {
    "A4",
    "B5",
    "Letter / ANSI A",
    "Legal",
    "Executive (7.5 x 10 in)",
    "A0",
    "A1",
    "A2",
    "A3",
    "A5",
    "A6",
    "A7",
    "A8",
    "A9",
    "B0",
    "B1",
    "B10",
    "B2",
    "B3",
    "B4",
    "B6",
    "B7",
    "B8",
    "B9",
    "Envelope C5",
    "Envelope US 10",
    "Envelope DL",
    "Folio (8.27 x 13 in)",
    "Ledger / ANSI B",
    "Tabloid / ANSI B",
    "Custom",
    "A10",
    "A3 Extra",
    "A4 Extra",
    "A4 Plus",
    "A4 Small",
    "A5 Extra",
    "B5 Extra",
    "JIS B0",
    "JIS B1",
    "JIS B2",
    "JIS B3",
    "JIS B4",
    "JIS B5",
    "JIS B6",
    "JIS B7",
    "JIS B8",
    "JIS B9",
    "JIS B10",
    "ANSI C",
    "ANSI D",
    "ANSI E",
    "Legal Extra",
    "Letter Extra",
    "Letter Plus",
    "Letter Small",
    "Tabloid Extra",
    "Architect A",
    "Architect B",
    "Architect C",
    "Architect D",
    "Architect E",
    "7 x 9 in",
    "8 x 10 in",
    "9 x 11 in",
    "9 x 12 in",
    "10 x 11 in",
    "10 x 13 in",
    "10 x 14 in",
    "12 x 11 in",
    "15 x 11 in",
    "Executive (7.25 x 10.5 in)",
    "Note",
    "Quarto",
    "Statement",
    "Super A",
    "Super B",
    "Postcard",
    "Double Postcard",
    "PRC 16K",
    "PRC 32K",
    "PRC 32K Big",
    "Fan-fold US (14.875 x 11 in)",
    "Fan-fold German (8.5 x 12 in)",
    "Fan-fold German Legal (8.5 x 13 in)",
    "Envelope B4",
    "Envelope B5",
    "Envelope B6",
    "Envelope C0",
    "Envelope C1",
    "Envelope C2",
    "Envelope C3",
    "Envelope C4",
    "Envelope C6",
    "Envelope C65",
    "Envelope C7",
    "Envelope US 9",
    "Envelope US 11",
    "Envelope US 12",
    "Envelope US 14",
    "Envelope Monarch",
    "Envelope Personal",
    "Envelope Chou 3",
    "Envelope Chou 4",
    "Envelope Invite",
    "Envelope Italian",
    "Envelope Kaku 2",
    "Envelope Kaku 3",
    "Envelope PRC 1",
    "Envelope PRC 2",
    "Envelope PRC 3",
    "Envelope PRC 4",
    "Envelope PRC 5",
    "Envelope PRC 6",
    "Envelope PRC 7",
    "Envelope PRC 8",
    "Envelope PRC 9",
    "Envelope PRC 10",
};

// Taken from the table so that the bounds checks and loops follow its length. A name's position is
// its id: "A4" is 0 and "Letter / ANSI A" is 2, so inserting or reordering names would change the
// meaning of the ids.
const int PaperSizeNameCount = int(sizeof(PaperSizeNames) / sizeof(PaperSizeNames[0]));
// The first id past the end of the table. It must stay outside the table, or "no match" would turn
// into a real size.
const QPageSize::PageSizeId NoPaperSize = QPageSize::PageSizeId(118);

QString printMarginText(double margin)
{
    return QString::number(margin, 'g', 6);
}

} // namespace

DocumentPrintSettings::DocumentPrintSettings(QObject *parent)
    : UIUtil::PrintSettings(parent)
{
}

DocumentPrintSettings::~DocumentPrintSettings() = default;

void DocumentPrintSettings::synchronize()
{
}

// --- setters ---

bool DocumentPrintSettings::storeMargin(double &member, double margin)
{
    // Compares exactly, without a tolerance: 2.0000001 replaces 2.0 and counts as a change,
    // although both are written as "2". The result tells the calling setter whether to emit its
    // own signal and mark the settings dirty.
    if (member == margin)
        return false;
    member = margin;
    return true;
}

void DocumentPrintSettings::setMarginRight(double margin)
{
    if (!storeMargin(m_marginRight, margin))
        return;
    emit marginRightChanged(margin);
    setDirty();
}

void DocumentPrintSettings::setMarginLeft(double margin)
{
    if (!storeMargin(m_marginLeft, margin))
        return;
    emit marginLeftChanged(margin);
    setDirty();
}

void DocumentPrintSettings::setMarginTop(double margin)
{
    if (!storeMargin(m_marginTop, margin))
        return;
    emit marginTopChanged(margin);
    setDirty();
}

void DocumentPrintSettings::setMarginBottom(double margin)
{
    if (!storeMargin(m_marginBottom, margin))
        return;
    emit marginBottomChanged(margin);
    setDirty();
}

// Changes the unit alone. The four margin numbers are not converted here, so a margin of 2 in
// centimetres is still 2 in the new unit.
void DocumentPrintSettings::setPrintUnitMeasure(UIUtil::UnitsEnums::UnitMeasure unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    emit printUnitMeasureChanged(unit);
    setDirty();
}

// Takes any id without checking it, including 118 from an unknown name, which writeAttributes then
// stores as an empty text.
void DocumentPrintSettings::setPaperSize(QPageSize::PageSizeId id)
{
    if (m_paperSize == id)
        return;
    m_paperSize = id;
    emit paperSizeChanged(id);
    setDirty();
}

// Leaves the margins and the paper size as they are; turning the page does not swap any of them.
void DocumentPrintSettings::setPageOrientation(UIUtil::PrinterEnums::PageOrientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    emit pageOrientationChanged(orientation);
    setDirty();
}

// --- XML ---

QString DocumentPrintSettings::elementName() const
{
    return QStringLiteral("PrintSettings");
}

Util::VersionId DocumentPrintSettings::version() const
{
    // The major number must stay in step with accepts(), which would otherwise refuse elements
    // written by writeXML.
    return Util::VersionId(1, 0, 0);
}

void DocumentPrintSettings::writeXML(QXmlStreamWriter &writer) const
{
    // Formatting stays switched on in the writer after this element, so it also affects what the
    // caller writes next.
    writer.setAutoFormatting(true);
    writer.writeStartElement(elementName());
    writeAttributes(writer);
    writer.writeEndElement();
}

void DocumentPrintSettings::writeAttributes(QXmlStreamWriter &writer) const
{
    writer.writeAttribute(QStringLiteral("version"), version().toString());
    writer.writeAttribute(QStringLiteral("marginright"), printMarginText(m_marginRight));
    writer.writeAttribute(QStringLiteral("marginleft"), printMarginText(m_marginLeft));
    writer.writeAttribute(QStringLiteral("margintop"), printMarginText(m_marginTop));
    writer.writeAttribute(QStringLiteral("marginbottom"), printMarginText(m_marginBottom));
    writer.writeAttribute(QStringLiteral("unit"), unitName(m_unit));
    writer.writeAttribute(QStringLiteral("papersize"), storedPaperSizeName(m_paperSize));
    writer.writeAttribute(QStringLiteral("orientation"), orientationName(m_orientation));
}

void DocumentPrintSettings::readXML(const QDomNode &node)
{
    // Looks at direct children only. With several matching elements each is applied in turn, so
    // the last one decides the final values. Nodes that are not elements have an empty tag name
    // and are skipped.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.toElement().tagName() == elementName())
            readAttributes(child);
    }
}

bool DocumentPrintSettings::readAttributes(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    // An element with another name changes nothing, yet the answer is true as well, so the result
    // does not tell whether values were applied.
    if (element.tagName() != elementName())
        return true;
    auto text = [&element](const char *name) { return element.attribute(QLatin1String(name)); };
    // Each setter announces its own value at once, so a receiver can see new margins together with
    // the old unit, paper size and orientation until the last call is done.
    setMarginRight(text("marginright").toDouble());
    setMarginLeft(text("marginleft").toDouble());
    setMarginTop(text("margintop").toDouble());
    setMarginBottom(text("marginbottom").toDouble());
    setPrintUnitMeasure(unitFromName(text("unit")));
    setPaperSize(paperSizeFromStoredName(text("papersize")));
    setPageOrientation(orientationFromName(text("orientation")));
    return true;
}

bool DocumentPrintSettings::accepts(const QDomNode &node) const
{
    const QDomElement element = node.toElement();
    if (element.isNull() || element.tagName().toLower() != QLatin1String("printsettings"))
        return false;
    // An element without a version is refused before its number is looked at.
    if (!element.hasAttribute(QStringLiteral("version")))
        return false;
    return Util::VersionId(element.attribute(QStringLiteral("version"))).major() == 1;
}

QString DocumentPrintSettings::toXmlString() const
{
    // The helper provides the writer, and writeXML adds the settings as the element inside it.
    return xmlDocumentText([this](QXmlStreamWriter &writer) { writeXML(writer); });
}

void DocumentPrintSettings::fromXmlString(const QString &text)
{
    QDomDocument document;
    // Parsing without namespace processing keeps tag names as written for the comparison in
    // readAttributes. The top element goes there directly, because readXML would search its
    // children instead.
    if (document.setContent(text, false))
        readAttributes(document.documentElement());
}

// --- paper size names ---

QString DocumentPrintSettings::storedPaperSizeName(QPageSize::PageSizeId id)
{
    // Ids outside the table give a null text: 117 is the last with a name, 118 has none.
    if (id < 0 || id >= PaperSizeNameCount)
        return QString();
    return QString::fromLatin1(PaperSizeNames[id]);
}

QPageSize::PageSizeId DocumentPrintSettings::paperSizeFromStoredName(const QString &text)
{
    // The stored names come first, so files written by storedPaperSizeName resolve the same way
    // under any interface language.
    for (int id = 0; id < PaperSizeNameCount; ++id) {
        if (text == QLatin1String(PaperSizeNames[id]))
            return QPageSize::PageSizeId(id);
    }
    // Reached by texts that are not in the table, such as a size name in the interface language.
    const QPageSize::PageSizeId translated = pageSizeIdFromName(text);
    if (translated != NoPaperSize)
        return translated;
    // Last, Qt's own keys: "Letter" is not a table entry, but as the key of id 2 it is found here
    // if the lookup above did not know it. An empty text is kept from matching an empty key.
    for (int id = 0; id < PaperSizeNameCount; ++id) {
        if (!text.isEmpty() && text == QPageSize::key(QPageSize::PageSizeId(id)))
            return QPageSize::PageSizeId(id);
    }
    return NoPaperSize;
}

} // namespace Document
} // namespace Orvan
