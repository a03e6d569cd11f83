// The "Cell" element.
#include "tables/model/TableCell.h"

#include "richtext/FormatTexts.h"
#include "richtext/TextForms.h"
#include "tables/model/CellFormatTexts.h"
#include "tables/model/Table.h"
#include "tables/model/TableLimits.h"

#include <QDomAttr>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

namespace {

void readCellNode(TableCell *cell, const QDomNode &node, int depth);

} // namespace

void TableCell::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("Cell"));
    writeId(writer);
    writer.writeAttribute(QStringLiteral("coords"), m_coords.toString());
    if (m_rowSpan != 1)
        writer.writeAttribute(QStringLiteral("rowspan"), QString::number(m_rowSpan));
    if (m_colSpan != 1)
        writer.writeAttribute(QStringLiteral("colspan"), QString::number(m_colSpan));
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
        return value != plain || (t && value != tableDefault);
    };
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
    if (!m_bibRef.fieldIds().isEmpty())
        m_bibRef.writeXml(&writer);
    writer.writeEndElement();
}

void TableCell::readXml(const QDomNode &node)
{
    readCellNode(this, node, 0);
}

namespace {

void readCellNode(TableCell *cell, const QDomNode &node, int depth)
{
    if (node.nodeName() != QLatin1String("Cell")) {
        if (depth >= MaxXmlSearchDepth)
            return;
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            readCellNode(cell, child, depth + 1);
        return;
    }
    const QDomElement e = node.toElement();
    // One pass over the element's attributes: asking for each known name in turn costs a
    // string and a hash lookup per name and cell, which dominated reading a large sheet.
    enum Attribute {
        Id, Coords, RowSpan, ColSpan, Value, ValueType, Formula, Name, IsLocked, IsHidden,
        Color, BackgroundColor, Font, FormatString, InputMask, AlignmentAttr, FrameStyle,
        DisplayType, AttributeCount
    };
    static const char *const names[AttributeCount] = {
        "id", "coords", "rowspan", "colspan", "value", "valuetype", "formula", "name",
        "islocked", "ishidden", "color", "backgroundcolor", "font", "formatstring",
        "inputmask", "alignment", "framestyle", "displaytype"};
    QString values[AttributeCount];
    bool present[AttributeCount] = {};
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString attributeName = attribute.name();
        for (int k = 0; k < AttributeCount; ++k) {
            if (attributeName == QLatin1String(names[k])) {
                values[k] = attribute.value();
                present[k] = true;
                break;
            }
        }
    }
    const auto has = [&present](Attribute which) { return present[which]; };
    const auto text = [&values](Attribute which) -> const QString & { return values[which]; };

    cell->setId(QUuid(text(Id)));
    cell->applyCoords(CellCoords::fromString(text(Coords)));
    // A span never allocates, but it takes part in position sums; keep it to table sizes.
    if (has(RowSpan))
        cell->applyRowSpan(qBound(1, text(RowSpan).toInt(), MaxTableRows));
    if (has(ColSpan))
        cell->applyColSpan(qBound(1, text(ColSpan).toInt(), MaxTableColumns));
    if (has(Value))
        cell->applyValue(QVariant(text(Value)));
    if (has(ValueType))
        cell->applyValueType(TableCell::valueTypeFromKey(text(ValueType)));
    if (has(Formula))
        cell->applyFormula(text(Formula));
    if (has(Name))
        cell->applyName(text(Name));
    if (has(IsLocked))
        cell->applyIsLocked(UIUtil::boolFromString(text(IsLocked)));
    if (has(IsHidden))
        cell->applyIsHidden(UIUtil::boolFromString(text(IsHidden)));
    if (has(Color))
        cell->applyColor(UIUtil::colorFromString(text(Color)));
    if (has(BackgroundColor))
        cell->applyBackgroundColor(UIUtil::colorFromString(text(BackgroundColor)));
    if (has(Font)) {
        if (const Table *table = cell->table()) {
            cell->applyFont(table->cellFontFromText(text(Font)));
        } else {
            QFont font;
            font.fromString(text(Font));
            cell->applyFont(font);
        }
    }
    if (has(FormatString))
        cell->applyFormatString(text(FormatString));
    if (has(InputMask))
        cell->applyInputMask(text(InputMask));
    if (has(AlignmentAttr))
        cell->applyAlignment(TableCell::Alignment(UIUtil::alignmentFromString(text(AlignmentAttr))));
    if (has(FrameStyle))
        cell->applyFrameStyle(UIUtil::frameStyleFromString(text(FrameStyle)));
    if (has(DisplayType))
        cell->applyDisplayType(TableCell::displayTypeFromKey(text(DisplayType)));
    const QDomElement ref = e.firstChildElement(QStringLiteral("BibRef"));
    if (!ref.isNull())
        cell->applyBibRef(bibRefFromXml(ref));
}

} // namespace

TableCell *TableCell::createFromXml(const QDomNode &node)
{
    const QDomElement e = node.toElement();
    if (e.isNull() || e.tagName().toLower() != QLatin1String("cell"))
        return nullptr;
    const CellCoords coords = CellCoords::fromString(e.attribute(QStringLiteral("coords")));
    if (!coords.valid || coords.row >= MaxTableRows || coords.column >= MaxTableColumns)
        return nullptr;
    auto *cell = new TableCell(QUuid(e.attribute(QStringLiteral("id"))), coords.row, coords.column);
    cell->readXml(node);
    return cell;
}

} // namespace TableLib
} // namespace Orvan
