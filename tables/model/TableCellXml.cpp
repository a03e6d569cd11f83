// The "Cell" element.
#include "tables/model/TableCell.h"

#include "richtext/FormatTexts.h"
#include "richtext/TextForms.h"
#include "tables/model/CellFormatTexts.h"
#include "tables/model/Table.h"
#include "tables/model/TableCellReading.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableXmlSource.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

// Saves a cell as a "Cell" element and loads it back. Writing leaves out most attributes that hold
// their default. Reading moves a TableXmlSource forward only: readCellNode finds the element,
// readCellRecord converts its attributes into a CellRecord, applyCellRecord passes those to the
// cell's apply functions, and readCellContent then consumes the children. Attributes must be read
// before the children, because that step moves the source on. Loading uses the apply functions and
// not the setters, so it pushes no undo commands of its own.
void TableCell::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("Cell"));
    writeId(writer);
    writer.writeAttribute(QStringLiteral("coords"), m_coords.toString());
    // Reading leaves a missing span untouched, so leaving out 1 relies on the reading cell having
    // a span of 1 already.
    if (m_rowSpan != 1)
        writer.writeAttribute(QStringLiteral("rowspan"), QString::number(m_rowSpan));
    if (m_colSpan != 1)
        writer.writeAttribute(QStringLiteral("colspan"), QString::number(m_colSpan));
    // An unset value is left out, while an empty string counts as valid and is written as an empty
    // attribute. Only the text is kept: the number 2.5 is read back as the string "2.5", with its
    // type code carried separately by "valuetype".
    if (m_value.isValid())
        writer.writeAttribute(QStringLiteral("value"), m_value.toString());
    if (m_valueType != ValueString)
        writer.writeAttribute(QStringLiteral("valuetype"), valueTypeKey(m_valueType));
    if (!m_formulaText.isEmpty())
        writer.writeAttribute(QStringLiteral("formula"), m_formulaText);
    if (!m_name.isEmpty())
        writer.writeAttribute(QStringLiteral("name"), m_name);
    if (m_isLocked)
        writer.writeAttribute(QStringLiteral("islocked"), QStringLiteral("true"));
    if (m_isHidden)
        writer.writeAttribute(QStringLiteral("ishidden"), QStringLiteral("true"));
    // A left-out attribute reads back as the table's default, so one equal to the plain
    // default but not to the table's must still be written, or a round trip changes it.
    const Table *t = table();
    const auto differs = [t](const auto &value, const auto &plain, const auto &tableDefault) {
        // In a table whose default colour is red, a black cell equals the plain default but not
        // the table's, so it is written. A red cell there is written as well, since it differs
        // from the plain default. Without a table only the plain default counts.
        return value != plain || (t && value != tableDefault);
    };
    // The arguments are evaluated before the lambda can test t, so the null check is needed here
    // too. The substitute colour is never compared, because the lambda looks at tableDefault only
    // when there is a table.
    if (differs(m_color, QColor(Qt::black), t ? t->defaultColor() : QColor()))
        writer.writeAttribute(QStringLiteral("color"), UIUtil::colorToString(m_color));
    if (differs(m_backgroundColor, QColor(Qt::transparent), t ? t->defaultBackgroundColor() : QColor()))
        writer.writeAttribute(QStringLiteral("backgroundcolor"), UIUtil::colorToString(m_backgroundColor));
    if (differs(m_font, defaultCellFont(), t ? t->defaultFont() : QFont()))
        writer.writeAttribute(QStringLiteral("font"), m_font.toString());
    if (!m_formatString.isEmpty())
        writer.writeAttribute(QStringLiteral("formatstring"), m_formatString);
    if (!m_inputMask.isEmpty())
        writer.writeAttribute(QStringLiteral("inputmask"), m_inputMask);
    if (differs(int(m_alignment), UIUtil::AlignmentEnum::Right | UIUtil::AlignmentEnum::HCenter,
                t ? int(t->defaultAlignment()) : 0))
        writer.writeAttribute(QStringLiteral("alignment"), UIUtil::alignmentToString(m_alignment));
    if (m_frameStyle != 1)
        writer.writeAttribute(QStringLiteral("framestyle"), UIUtil::frameStyleToString(m_frameStyle));
    if (m_displayType != DisplayString)
        writer.writeAttribute(QStringLiteral("displaytype"), displayTypeKey(m_displayType));
    // The child element has to come after the last attribute, as the stream writer accepts
    // attributes only directly after the start tag.
    if (!m_bibRef.fieldIds().isEmpty())
        m_bibRef.writeXml(&writer);
    writer.writeEndElement();
}

void TableCell::readXml(const QDomNode &node)
{
    TableXmlNodeSource source(node);
    CellTextCache cache;
    if (node.isElement()) {
        // Steps onto the node itself, since readCellNode expects a source that has just entered an
        // element.
        source.readNextStartElement();
        readCellNode(this, source, cache, 0);
        return;
    }
    // A document or fragment has no element of its own, so its children are visited one by one,
    // starting at depth 1. If several "Cell" elements turn up, all are applied to this one cell
    // and the later ones overwrite the earlier.
    while (source.readNextStartElement())
        readCellNode(this, source, cache, 1);
}

// ---- the reading routine shared by both sources

namespace {

template<typename Entry, typename Convert>
auto cachedValue(Entry &entry, QStringView text, Convert convert) -> decltype(entry.value)
{
    // Remembers only the latest text: the sequence A, A, B, A converts three times. The filled
    // flag matters for the first call, when an empty text would otherwise match the entry's
    // initial empty string and return a value that was never converted.
    if (!entry.filled || text != entry.text) {
        // The view only borrows its characters, so the entry keeps its own copy to compare with
        // later.
        entry.text = text.toString();
        entry.value = convert(entry.text);
        entry.filled = true;
    }
    return entry.value;
}

} // namespace

QFont CellTextCache::font(QStringView text)
{
    return cachedValue(m_font, text, [](const QString &t) {
        QFont font;
        font.fromString(t);
        return font;
    });
}

QColor CellTextCache::color(QStringView text)
{
    return cachedValue(m_color, text, UIUtil::colorFromString);
}

QColor CellTextCache::backgroundColor(QStringView text)
{
    // Has its own entry, so a text colour and a background colour that alternate from cell to cell
    // do not push each other out.
    return cachedValue(m_backgroundColor, text, UIUtil::colorFromString);
}

int CellTextCache::alignment(QStringView text)
{
    return cachedValue(m_alignment, text, UIUtil::alignmentFromString);
}

CellRecord readCellRecord(const TableXmlSource &source, CellTextCache &cache)
{
    // Must stay in the order of CellRecord::Attribute, because the index found here serves as both
    // the enum value and the bit number. A new attribute has to be inserted at the same place in
    // both, and the 32 bits of present limit their number.
    static const QLatin1String names[CellRecord::AttributeCount] = {
        QLatin1String("id"), QLatin1String("coords"), QLatin1String("rowspan"), QLatin1String("colspan"),
        QLatin1String("value"), QLatin1String("valuetype"), QLatin1String("formula"), QLatin1String("name"),
        QLatin1String("islocked"), QLatin1String("ishidden"), QLatin1String("color"),
        QLatin1String("backgroundcolor"), QLatin1String("font"), QLatin1String("formatstring"),
        QLatin1String("inputmask"), QLatin1String("alignment"), QLatin1String("framestyle"),
        QLatin1String("displaytype")};
    CellRecord r;
    // One pass over the element's attributes, each converted where it is read.
    source.forEachAttribute([&r, &cache](QStringView name, QStringView text) {
        int k = 0;
        while (k < CellRecord::AttributeCount && name != names[k])
            ++k;
        // Unknown attributes are ignored, and names are matched with their exact case.
        if (k == CellRecord::AttributeCount)
            return;
        // The bit records that the attribute was there, even if its text could not be converted.
        // An element with only "coords" (index 1) and "rowspan" (index 2) ends with present = 2 +
        // 4 = 6.
        r.present |= 1u << k;
        switch (k) {
        case CellRecord::Id:
            r.id = QUuid::fromString(text);
            break;
        case CellRecord::Coords:
            r.coords = CellCoords::fromString(text);
            break;
        // A span never allocates, but it takes part in position sums; keep it to table sizes.
        case CellRecord::RowSpan:
            // Text that is not a number converts to 0, which the lower bound turns into 1, as it
            // does for "0" and "-3".
            r.rowSpan = qBound(1, text.toInt(), MaxTableRows);
            break;
        case CellRecord::ColSpan:
            r.colSpan = qBound(1, text.toInt(), MaxTableColumns);
            break;
        case CellRecord::Value:
            r.value = text.toString();
            break;
        case CellRecord::ValueType:
            r.valueType = TableCell::valueTypeFromKey(text.toString());
            break;
        case CellRecord::Formula:
            r.formula = text.toString();
            break;
        case CellRecord::Name:
            r.name = text.toString();
            break;
        case CellRecord::IsLocked:
            r.isLocked = UIUtil::boolFromString(text.toString());
            break;
        case CellRecord::IsHidden:
            r.isHidden = UIUtil::boolFromString(text.toString());
            break;
        case CellRecord::Color:
            r.color = cache.color(text);
            break;
        case CellRecord::BackgroundColor:
            r.backgroundColor = cache.backgroundColor(text);
            break;
        case CellRecord::Font:
            r.font = cache.font(text);
            break;
        case CellRecord::FormatString:
            r.formatString = text.toString();
            break;
        case CellRecord::InputMask:
            r.inputMask = text.toString();
            break;
        case CellRecord::Alignment:
            r.alignment = cache.alignment(text);
            break;
        case CellRecord::FrameStyle:
            r.frameStyle = UIUtil::frameStyleFromString(text.toString());
            break;
        case CellRecord::DisplayType:
            r.displayType = TableCell::displayTypeFromKey(text.toString());
            break;
        default:
            break;
        }
    });
    return r;
}

void applyCellRecord(TableCell *cell, const CellRecord &r)
{
    cell->setId(r.id);
    // Uses applyCoords because setCoords would also shift the formula, whose saved text already
    // fits these coordinates.
    cell->applyCoords(r.coords);
    if (r.has(CellRecord::RowSpan))
        cell->applyRowSpan(r.rowSpan);
    if (r.has(CellRecord::ColSpan))
        cell->applyColSpan(r.colSpan);
    // Each apply function notifies for itself, so a live cell's table hears of the new value
    // before the value type below is stored.
    if (r.has(CellRecord::Value))
        cell->applyValue(QVariant(r.value));
    if (r.has(CellRecord::ValueType))
        cell->applyValueType(r.valueType);
    if (r.has(CellRecord::Formula))
        cell->applyFormula(r.formula);
    if (r.has(CellRecord::Name))
        cell->applyName(r.name);
    if (r.has(CellRecord::IsLocked))
        cell->applyIsLocked(r.isLocked);
    if (r.has(CellRecord::IsHidden))
        cell->applyIsHidden(r.isHidden);
    if (r.has(CellRecord::Color))
        cell->applyColor(r.color);
    if (r.has(CellRecord::BackgroundColor))
        cell->applyBackgroundColor(r.backgroundColor);
    if (r.has(CellRecord::Font))
        cell->applyFont(r.font);
    if (r.has(CellRecord::FormatString))
        cell->applyFormatString(r.formatString);
    if (r.has(CellRecord::InputMask))
        cell->applyInputMask(r.inputMask);
    // An alignment naming one axis keeps whatever the cell already has on the other axis.
    if (r.has(CellRecord::Alignment))
        cell->applyAlignment(TableCell::Alignment(r.alignment));
    if (r.has(CellRecord::FrameStyle))
        cell->applyFrameStyle(r.frameStyle);
    if (r.has(CellRecord::DisplayType))
        cell->applyDisplayType(r.displayType);
}

void readCellContent(TableCell *cell, TableXmlSource &source)
{
    // Only the first "BibRef" child is used; later ones are skipped like any other child.
    bool referenceRead = false;
    while (source.readNextStartElement()) {
        if (!referenceRead && source.name() == QLatin1String("BibRef")) {
            referenceRead = true;
            cell->applyBibRef(bibRefFromXml(source.takeElement()));
        } else {
            // Every child must be consumed whole, or the next step of the loop would enter its
            // children and treat them as the cell's own.
            source.skipCurrentElement();
        }
    }
}

void readCellNode(TableCell *cell, TableXmlSource &source, CellTextCache &cache, int depth)
{
    // Tested before the depth limit, so a "Cell" lying exactly at the limit is still read.
    if (source.name() == QLatin1String("Cell")) {
        applyCellRecord(cell, readCellRecord(source, cache));
        readCellContent(cell, source);
        return;
    }
    // Caps the recursion, which otherwise goes as deep as the input is nested. Skipping leaves the
    // source at the end of this element, so the caller's loop goes on with the next sibling.
    if (depth >= MaxXmlSearchDepth) {
        source.skipCurrentElement();
        return;
    }
    while (source.readNextStartElement())
        readCellNode(cell, source, cache, depth + 1);
}

TableCell *TableCell::createFromXml(const QDomNode &node)
{
    const QDomElement e = node.toElement();
    if (e.isNull() || e.tagName().toLower() != QLatin1String("cell"))
        return nullptr;
    const CellCoords coords = CellCoords::fromString(e.attribute(QStringLiteral("coords")));
    // Checked before anything is allocated, because the reader clamps spans but takes coordinates
    // as they come. The last accepted row is MaxTableRows - 1, and likewise for columns.
    if (!coords.valid || coords.row >= MaxTableRows || coords.column >= MaxTableColumns)
        return nullptr;
    // The cell is created without being handed to a table, and the caller becomes responsible for
    // the returned pointer.
    auto *cell = new TableCell(QUuid(e.attribute(QStringLiteral("id"))), coords.row, coords.column);
    // Reads the whole element, so the id and coordinates used for construction are applied a
    // second time along with the rest.
    cell->readXml(node);
    return cell;
}

} // namespace TableLib
} // namespace Orvan
