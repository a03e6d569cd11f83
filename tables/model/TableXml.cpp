// The "SpreadSheet" element: writing a table and reading it back.
#include "tables/model/Table.h"

#include "core/Exception.h"
#include "richtext/TextForms.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModelLogging.h"
#include "tables/model/TableRowColumn.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QXmlStreamWriter>

#include <type_traits>

namespace Orvan {
namespace TableLib {

namespace {

// SpreadSheet elements nested deeper than this are not looked for.

QString xmlText(const char *text)
{
    return QCoreApplication::translate("Orvan::TableLib::Table", text);
}

Util::Exception readError(const QString &message)
{
    return Util::Exception(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "The table cannot be read: %1")).arg(message));
}

// The size attribute as (columns, rows); anything but two parts gives (0, 0).
QSize readSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QSize(0, 0);
    return QSize(parts.at(0).toInt(), parts.at(1).toInt());
}

// Walks the element as the reader will and refuses, before anything changes, what the
// table cannot hold: sizes and positions beyond the limits, and row or column indexes
// past the end of the lists they would go into.
void checkSpreadSheet(const QDomElement &sheet, int rowCount, int columnCount)
{
    if (sheet.hasAttribute(QStringLiteral("size"))) {
        const QSize size = readSize(sheet.attribute(QStringLiteral("size")));
        if (size.width() < 0 || size.height() < 0 || size.width() > MaxTableColumns || size.height() > MaxTableRows)
            throw readError(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "the size %1 lies outside %2 columns and %3 rows"))
                                .arg(sheet.attribute(QStringLiteral("size")))
                                .arg(MaxTableColumns)
                                .arg(MaxTableRows));
        rowCount = size.height();
        columnCount = size.width();
    }
    for (QDomNode child = sheet.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QString name = child.nodeName();
        const bool rows = name == QLatin1String("Rows");
        if (rows || name == QLatin1String("Columns")) {
            int count = rows ? rowCount : columnCount;
            const QString attribute = rows ? QStringLiteral("row") : QStringLiteral("column");
            for (QDomNode item = child.firstChild(); !item.isNull(); item = item.nextSibling()) {
                const int index = item.toElement().attribute(attribute).toInt();
                if (index < 0 || index < count)
                    continue;
                if (index > count)
                    throw readError((rows ? xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "row index %1 lies beyond the table's %2 rows"))
                                          : xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "column index %1 lies beyond the table's %2 columns")))
                                        .arg(index)
                                        .arg(count));
                ++count;
                if (count > (rows ? MaxTableRows : MaxTableColumns))
                    throw readError(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "too many rows or columns")));
            }
            (rows ? rowCount : columnCount) = count;
        } else if (name == QLatin1String("Cells")) {
            for (QDomNode item = child.firstChild(); !item.isNull(); item = item.nextSibling()) {
                const QString text = item.toElement().attribute(QStringLiteral("coords"));
                const CellCoords coords = CellCoords::fromString(text);
                if (coords.valid && (coords.row >= MaxTableRows || coords.column >= MaxTableColumns))
                    throw readError(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "the cell %1 lies outside %2 columns and %3 rows"))
                                        .arg(text)
                                        .arg(MaxTableColumns)
                                        .arg(MaxTableRows));
            }
        }
    }
}

void collectSheets(const QDomNode &node, int depth, QList<QDomElement> &sheets)
{
    if (node.nodeName() == QLatin1String("SpreadSheet")) {
        sheets.append(node.toElement());
        return;
    }
    if (depth >= MaxXmlSearchDepth)
        return;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        collectSheets(child, depth + 1, sheets);
}

} // namespace

// ---- writing

void Table::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("SpreadSheet"));
    writeId(writer);
    writer.writeAttribute(QStringLiteral("size"), UIUtil::sizeToString(tableSize()));
    TableProperties::writeXml(writer);
    writeRowList(m_rows, writer);
    writeColumnList(m_columns, writer);
    writeCellList(cellList(true), writer);
    writer.writeEndElement();
}

QString Table::toXml() const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setCodec("UTF-8");
    writer.writeStartDocument(QStringLiteral("1.0"));
    writeXml(writer);
    writer.writeEndDocument();
    return xml;
}

void Table::writeCellList(const CellList &cells, QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("Cells"));
    for (const TableCell *c : cells) {
        if (c)
            c->writeXml(writer);
    }
    writer.writeEndElement();
}

void Table::writeRowList(const RowList &rows, QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("Rows"));
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i))
            rows.at(i)->writeXml(i, writer);
    }
    writer.writeEndElement();
}

void Table::writeColumnList(const ColumnList &columns, QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("Columns"));
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i))
            columns.at(i)->writeXml(i, writer);
    }
    writer.writeEndElement();
}

// ---- reading

void Table::readXml(const QDomNode &node)
{
    QList<QDomElement> sheets;
    collectSheets(node, 0, sheets);
    if (sheets.isEmpty())
        return;
    // Every sheet is checked against the sizes the ones before it leave.
    int rows = m_rows.size();
    int columns = m_columns.size();
    for (const QDomElement &sheet : qAsConst(sheets)) {
        checkSpreadSheet(sheet, rows, columns);
        if (sheet.hasAttribute(QStringLiteral("size"))) {
            const QSize size = readSize(sheet.attribute(QStringLiteral("size")));
            rows = size.height();
            columns = size.width();
        }
    }

    // Whatever happens inside, the table ends live, with views reset and one report.
    struct LoadScope
    {
        Table *table;
        ~LoadScope()
        {
            if (table->state() != StateLive)
                table->setState(StateLive);
            table->noteTableChange(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "load table")));
            table->endBatch();
            table->endReset();
        }
    };
    beginReset();
    beginBatch(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "load table")));
    LoadScope scope{this};
    for (const QDomElement &sheet : qAsConst(sheets))
        readSheet(sheet);
}

void Table::readSheet(const QDomElement &sheet)
{
    deleteAllTableCells();
    setState(StateLoading);
    readId(sheet);
    if (sheet.hasAttribute(QStringLiteral("size")))
        setSize(readSize(sheet.attribute(QStringLiteral("size"))));
    TableProperties::readXml(sheet);
    for (QDomNode child = sheet.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QString name = child.nodeName();
        if (name == QLatin1String("Cells")) {
            int count = 0;
            for (QDomNode item = child.firstChild(); !item.isNull(); item = item.nextSibling())
                ++count;
            reserveCells(m_cells.size() + count);
            for (QDomNode item = child.firstChild(); !item.isNull(); item = item.nextSibling()) {
                const QDomElement e = item.toElement();
                const CellCoords coords = CellCoords::fromString(e.attribute(QStringLiteral("coords")));
                if (!coords.valid)
                    continue;
                TableCell *c = cell(coords);
                if (!c)
                    c = addCellItem(QUuid(e.attribute(QStringLiteral("id"))), coords.row, coords.column);
                c->readXml(item);
            }
        } else if (name == QLatin1String("Rows") || name == QLatin1String("Columns")) {
            const bool isRows = name == QLatin1String("Rows");
            const QString attribute = isRows ? QStringLiteral("row") : QStringLiteral("column");
            for (QDomNode item = child.firstChild(); !item.isNull(); item = item.nextSibling()) {
                const QDomElement e = item.toElement();
                const int index = e.attribute(attribute).toInt();
                if (index < 0)
                    continue;
                const QUuid id(e.attribute(QStringLiteral("id")));
                TableRowColumn *object = isRows ? static_cast<TableRowColumn *>(tableRow(index))
                                                : static_cast<TableRowColumn *>(tableColumn(index));
                if (!object) {
                    object = isRows ? static_cast<TableRowColumn *>(addRowItem(id, index))
                                    : static_cast<TableRowColumn *>(addColumnItem(id, index));
                }
                object->readXml(item);
            }
        }
    }
    setState(StateLive);
}

void Table::reserveCells(int count)
{
    m_cells.reserve(count);
    m_cellOrder.reserve(count);
    m_cellsById.reserve(count);
    m_positions.reserve(count);
    m_index.reserve(count);
}

QFont Table::cellFontFromText(const QString &text) const
{
    if (text.isEmpty() || text != m_lastCellFontText) {
        QFont font;
        font.fromString(text);
        m_lastCellFont = font;
        m_lastCellFontText = text;
    }
    return m_lastCellFont;
}

void Table::setXml(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml)) {
        qCWarning(lcTableModel) << "Table XML does not parse; the table is left as it was";
        return;
    }
    beginReset();
    struct ResetScope
    {
        Table *table;
        ~ResetScope() { table->endReset(); }
    } scope{this};
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
        readXml(child);
}

void Table::readCellList(const QDomNode &node, CellList &cells)
{
    if (node.nodeName() != QLatin1String("Cells")) {
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            readCellList(child, cells);
        return;
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (TableCell *c = TableCell::createFromXml(child))
            cells.append(c);
    }
}

namespace {

template<typename Object, typename List>
void readObjectList(Table *table, const QDomNode &node, List &list, const QString &listName,
                    const QString &itemName, int depth)
{
    if (node.nodeName() != listName) {
        if (depth >= MaxXmlSearchDepth)
            return;
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            readObjectList<Object>(table, child, list, listName, itemName, depth + 1);
        return;
    }
    qDeleteAll(list);
    list.clear();
    const int limit = std::is_same<Object, TableRow>::value ? MaxTableRows : MaxTableColumns;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() != itemName)
            continue;
        if (list.size() >= limit)
            throw Util::Exception(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "The table cannot be read: %1")).arg(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "too many rows or columns"))));
        auto *object = new Object(QUuid::createUuid(), table);
        list.append(object);
        object->readXml(child);
    }
}

} // namespace

void Table::readRowList(Table *table, const QDomNode &node, RowList &rows)
{
    readObjectList<TableRow>(table, node, rows, QStringLiteral("Rows"), QStringLiteral("Row"), 0);
}

void Table::readColumnList(Table *table, const QDomNode &node, ColumnList &columns)
{
    readObjectList<TableColumn>(table, node, columns, QStringLiteral("Columns"), QStringLiteral("Column"), 0);
}

} // namespace TableLib
} // namespace Orvan
