// The "SpreadSheet" element: writing a table and reading it back.
#include "tables/model/Table.h"

#include "core/Exception.h"
#include "richtext/TextForms.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableCellReading.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModelLogging.h"
#include "tables/model/TableRowColumn.h"
#include "tables/model/TableXmlSource.h"

#include <QCoreApplication>
#include <QDomNode>
#include <QVector>
#include <QXmlStreamWriter>

#include <type_traits>

namespace Orvan {
namespace TableLib {

namespace {

// The lookup at run time uses the same context string that QT_TRANSLATE_NOOP records for the
// translation tools at each call. The two must stay equal, or the text is shown untranslated.
QString xmlText(const char *text)
{
    return QCoreApplication::translate("Orvan::TableLib::Table", text);
}

// Builds the exception but leaves the throw to the caller, so the point where reading stops stays
// visible there. The reason passed in is already translated and takes the place of %1.
Util::Exception readError(const QString &message)
{
    return Util::Exception(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "The table cannot be read: %1")).arg(message));
}

// The size attribute as (columns, rows); anything but two parts gives (0, 0).
QSize readSize(const QString &text)
{
    // The order is width first: "3,2" becomes 3 columns and 2 rows. A part that is no number
    // counts as 0, since toInt gives 0 on failure.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QSize(0, 0);
    return QSize(parts.at(0).toInt(), parts.at(1).toInt());
}

// Moves to the next "SpreadSheet" element; depth counts the elements the walk stands in.
// Deeper than the cap, elements are not looked into.
bool enterNextSheet(TableXmlSource &source, int &depth)
{
    // For a sheet inside one outer element, the outer element raises depth to 1 and the sheet is
    // returned. The next call meets the outer element's end, lowers depth to 0, and then gets the
    // final false that ends the search. The caller keeps depth between calls and must have read
    // the returned sheet to its end.
    for (;;) {
        if (source.readNextStartElement()) {
            if (source.name() == QLatin1String("SpreadSheet"))
                return true;
            // The name is tested before the cap, so a sheet standing exactly at the cap is still
            // found. Skipping leaves depth alone because the skipped element's end is used up with
            // it.
            if (depth >= MaxXmlSearchDepth)
                source.skipCurrentElement();
            else
                ++depth;
        } else {
            if (depth == 0)
                return false;
            --depth;
        }
    }
}

// Walks the sheet the source has just entered as the reader will and finds, before
// anything changes, what the table cannot hold: sizes and positions beyond the limits,
// and row or column indexes past the end of the lists they would go into. Answers the
// reason, empty when the sheet can be read; counts its cells.
QString checkSpreadSheet(TableXmlSource &source, int &rowCount, int &columnCount, int &cellCount)
{
    QString sizeText;
    // Without a size attribute the counts passed in stay as they are, just as readSheet then
    // leaves the table's size alone.
    if (source.attribute(QLatin1String("size"), &sizeText)) {
        const QSize size = readSize(sizeText);
        if (size.width() < 0 || size.height() < 0 || size.width() > MaxTableColumns || size.height() > MaxTableRows)
            return xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "the size %1 lies outside %2 columns and %3 rows"))
                .arg(sizeText)
                .arg(MaxTableColumns)
                .arg(MaxTableRows);
        rowCount = size.height();
        columnCount = size.width();
    }
    while (source.readNextStartElement()) {
        // Taken before the inner loop, because name() changes with each element entered below.
        const bool rows = source.name() == QLatin1String("Rows");
        if (rows || source.name() == QLatin1String("Columns")) {
            // Follows how the list would grow while reading. With size "3,2" the table has 2 rows:
            // indexes 0 and 1 exist, index 2 adds a row and makes the count 3, and index 4 after
            // that is refused because it would leave a gap.
            int count = rows ? rowCount : columnCount;
            const QLatin1String attribute = rows ? QLatin1String("row") : QLatin1String("column");
            while (source.readNextStartElement()) {
                // The attribute has to be read before the skip, which moves the source to the
                // element's end. A missing index gives an empty string and so 0, the same as in
                // readSheet.
                const int index = source.attribute(attribute).toInt();
                source.skipCurrentElement();
                // A negative index is passed over by readSheet too, and an index below the count
                // names a row or column that is already there. Neither makes the list grow.
                if (index < 0 || index < count)
                    continue;
                if (index > count)
                    return (rows ? xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "row index %1 lies beyond the table's %2 rows"))
                                 : xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "column index %1 lies beyond the table's %2 columns")))
                        .arg(index)
                        .arg(count);
                // Here index equals count, so the item would be appended. The new count is then
                // held against the limit.
                ++count;
                if (count > (rows ? MaxTableRows : MaxTableColumns))
                    return xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "too many rows or columns"));
            }
            (rows ? rowCount : columnCount) = count;
        } else if (source.name() == QLatin1String("Cells")) {
            while (source.readNextStartElement()) {
                // Counts direct children of "Cells", including ones whose coordinates are not
                // valid. The number only serves to reserve space, so it may be higher than the
                // cells really made.
                ++cellCount;
                const QString text = source.attribute(QLatin1String("coords"));
                source.skipCurrentElement();
                const CellCoords coords = CellCoords::fromString(text);
                // Coordinates that are not valid pass, because readCellItem skips such elements.
                // Cells are held against the fixed limits and not against the row and column
                // counts of the sheet.
                if (coords.valid && (coords.row >= MaxTableRows || coords.column >= MaxTableColumns))
                    return xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "the cell %1 lies outside %2 columns and %3 rows"))
                        .arg(text)
                        .arg(MaxTableColumns)
                        .arg(MaxTableRows);
            }
        } else {
            source.skipCurrentElement();
        }
    }
    return QString();
}

// Every sheet, checked against the sizes the ones before it leave. Answers the reason the
// first refused sheet gives; the cell count of each sheet goes into cellCounts.
QString checkSheets(TableXmlSource &source, int rows, int columns, QVector<int> &cellCounts)
{
    int depth = 0;
    while (enterNextSheet(source, depth)) {
        int cells = 0;
        // Rows and columns are this function's own copies, handed on by reference: if the first
        // sheet leaves 5 rows, the second is checked starting from 5. The table's own lists are
        // not touched.
        const QString refusal = checkSpreadSheet(source, rows, columns, cells);
        if (!refusal.isEmpty())
            return refusal;
        cellCounts.append(cells);
    }
    return QString();
}

} // namespace

// ---- writing

void Table::writeXml(QXmlStreamWriter &writer) const
{
    // QXmlStreamWriter takes attributes only directly after the start of an element, so the id and
    // size must be written before the row, column and cell lists open child elements.
    writer.writeStartElement(QStringLiteral("SpreadSheet"));
    writeId(writer);
    writer.writeAttribute(QStringLiteral("size"), UIUtil::sizeToString(tableSize()));
    TableProperties::writeXml(writer);
    writeRowList(m_rows, writer);
    writeColumnList(m_columns, writer);
    writeCellList(cellList(true), writer);
    writer.writeEndElement();
}

// Puts a document frame around writeXml, which writes only the element and so can also be used
// inside a larger document. Since the sheet is then the root, setXml finds it at depth 0.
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

// Null entries are left out. The position of a cell does not depend on its place in this list,
// because the reader goes by the coordinates of each element.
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
    // The list index is passed on as the row's position. A null entry is left out but still
    // counts: entries A, null, C are written with 0 and 2, so C does not move up. Columns work the
    // same way.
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
    // The check runs through the whole node before the table is touched, so a refused document
    // throws with the table unchanged. The starting sizes are those the table has now, since a
    // sheet without a size keeps them.
    QVector<int> cellCounts;
    TableXmlNodeSource check(node);
    const QString refusal = checkSheets(check, m_rows.size(), m_columns.size(), cellCounts);
    if (!refusal.isEmpty())
        throw readError(refusal);
    // A source only walks forward and the check has used up the first one, so reading starts with
    // a new one.
    TableXmlNodeSource source(node);
    readSheets(source, cellCounts);
}

void Table::setXml(const QString &xml)
{
    // The text is walked twice, without a document tree: once to check it (it must parse
    // and fit the limits before anything changes), then to read it.
    QVector<int> cellCounts;
    TableXmlTextSource check(xml);
    const QString refusal = checkSheets(check, m_rows.size(), m_columns.size(), cellCounts);
    // checkSheets stops at the first refusal or at a parse error, so the rest of the text is still
    // unread or the error unreported. Asking here, before the refusal is looked at, means that
    // text which does not parse ends in a warning and never in an exception.
    if (!check.readToEnd()) {
        qCWarning(lcTableModel) << "Table XML does not parse; the table is left as it was";
        return;
    }
    if (!refusal.isEmpty())
        throw readError(refusal);
    // This reset encloses the one in readSheets. It also takes place when the text holds no sheet,
    // where readSheets returns before starting its own.
    beginReset();
    struct ResetScope
    {
        Table *table;
        ~ResetScope() { table->endReset(); }
    } scope{this};
    TableXmlTextSource source(xml);
    readSheets(source, cellCounts);
}

void Table::readSheets(TableXmlSource &source, const QVector<int> &cellCounts)
{
    // Without a sheet there is no batch, no reset and no change report from here.
    if (cellCounts.isEmpty())
        return;
    // Whatever happens inside, the table ends live, with views reset and one report.
    struct LoadScope
    {
        Table *table;
        ~LoadScope()
        {
            // An exception in readSheet skips its closing setState, so the state is put right here
            // first. The change is noted while the batch is still open, and batch and reset are
            // closed in the reverse order of their opening.
            if (table->state() != StateLive)
                table->setState(StateLive);
            table->noteTableChange(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "load table")));
            table->endBatch();
            table->endReset();
        }
    };
    beginReset();
    beginBatch(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "load table")));
    // Created only after both begin calls, so the destructor always has an open reset and an open
    // batch to close.
    LoadScope scope{this};
    CellTextCache cache;
    int depth = 0;
    // Both walks use enterNextSheet on the same XML, so sheet n here is the one that
    // cellCounts.at(n) was counted for. The cache is shared by all sheets of one load.
    for (int sheet = 0; sheet < cellCounts.size() && enterNextSheet(source, depth); ++sheet)
        readSheet(source, cellCounts.at(sheet), cache);
}

void Table::readSheet(TableXmlSource &source, int cellCount, CellTextCache &cache)
{
    // Runs for each sheet, so of several sheets in one document the cells of the last one remain.
    deleteAllTableCells();
    setState(StateLoading);
    bool hasSize = false;
    QSize size;
    QUuid id;
    // Attributes may come in any order. They are collected first, so that the id is always set
    // before the size. An absent or malformed id reaches setId as a null QUuid.
    source.forEachAttribute([&](QStringView name, QStringView value) {
        if (name == QLatin1String("id")) {
            id = QUuid::fromString(value);
        } else if (name == QLatin1String("size")) {
            hasSize = true;
            size = readSize(value.toString());
        }
    });
    setId(id);
    if (hasSize)
        setSize(size);
    // Must be called while the source still stands on the sheet's own element: once the loop below
    // enters a child, the sheet's attributes can no longer be reached.
    TableProperties::readXml(source);
    while (source.readNextStartElement()) {
        if (source.name() == QLatin1String("Cells")) {
            // Done once ahead of the loop, so the containers need not grow step by step. The count
            // is added to the cells already there.
            reserveCells(m_cells.size() + cellCount);
            while (source.readNextStartElement())
                readCellItem(source, cache);
        } else if (source.name() == QLatin1String("Rows") || source.name() == QLatin1String("Columns")) {
            // Kept in a variable because name() gives the inner element's name once the next loop
            // has entered one.
            const bool isRows = source.name() == QLatin1String("Rows");
            const QLatin1String attribute = isRows ? QLatin1String("row") : QLatin1String("column");
            while (source.readNextStartElement()) {
                QString indexText;
                source.attribute(attribute, &indexText);
                const int index = indexText.toInt();
                // Negative indexes are passed over, as in the check. For the others the check has
                // made sure that an index without an object lies no further than the end of the
                // list.
                if (index >= 0) {
                    TableRowColumn *object = isRows ? static_cast<TableRowColumn *>(tableRow(index))
                                                    : static_cast<TableRowColumn *>(tableColumn(index));
                    // A row or column that exists already, for example one made by setSize, is
                    // read into instead of being added a second time.
                    if (!object) {
                        const QUuid objectId(source.attribute(QLatin1String("id")));
                        object = isRows ? static_cast<TableRowColumn *>(addRowItem(objectId, index))
                                        : static_cast<TableRowColumn *>(addColumnItem(objectId, index));
                    }
                    object->readXml(source);
                }
                // Stands outside the condition so that an item passed over is also left. Otherwise
                // the loop would enter its children and take them for rows or columns.
                source.skipCurrentElement();
            }
        } else {
            source.skipCurrentElement();
        }
    }
    setState(StateLive);
}

void Table::readCellItem(TableXmlSource &source, CellTextCache &cache)
{
    if (source.name() == QLatin1String("Cell")) {
        const CellRecord record = readCellRecord(source, cache);
        // The element must be skipped before returning, or the caller's loop would enter its
        // children as further cells.
        if (!record.coords.valid) {
            source.skipCurrentElement();
            return;
        }
        // A position that already has a cell is read into that cell, so repeated coordinates do
        // not add another one.
        TableCell *c = cell(record.coords);
        if (!c)
            c = addCellItem(record.id, record.coords.row, record.coords.column);
        applyCellRecord(c, record);
        // Comes after the record because it moves the source on from the attributes. It has to
        // leave the source at the end of the "Cell", since no skip follows and the caller goes
        // straight on to the next element.
        readCellContent(c, source);
        return;
    }
    // Another element with coordinates of its own: the cells inside it are read into
    // the cell it names.
    const CellCoords coords = CellCoords::fromString(source.attribute(QLatin1String("coords")));
    if (!coords.valid) {
        source.skipCurrentElement();
        return;
    }
    TableCell *c = cell(coords);
    if (!c)
        c = addCellItem(QUuid(source.attribute(QLatin1String("id"))), coords.row, coords.column);
    readCellNode(c, source, cache, 0);
}

// Makes room and changes no content. If the count turns out too low, the containers simply grow as
// usual.
void Table::reserveCells(int count)
{
    m_cells.reserve(count);
    m_cellsById.reserve(count);
    m_positions.reserve(count);
    m_index.reserve(count);
}

// Searches downwards until it meets a "Cells" element and does not look for another one inside it.
// Cells are appended without clearing the list, so several such elements add up. A child for which
// createFromXml gives null is left out.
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
    // The name is tested before the depth, so a list standing exactly at the cap is still read.
    // Below a found list the search does not go on.
    if (node.nodeName() != listName) {
        if (depth >= MaxXmlSearchDepth)
            return;
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            readObjectList<Object>(table, child, list, listName, itemName, depth + 1);
        return;
    }
    // The list owns its objects, so they are deleted before it is cleared. This happens for each
    // matching element: with two of them in the tree, the second replaces what the first gave.
    qDeleteAll(list);
    list.clear();
    const int limit = std::is_same<Object, TableRow>::value ? MaxTableRows : MaxTableColumns;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() != itemName)
            continue;
        // Tested before the object is made, so the list never exceeds the limit. When this throws,
        // the old objects are already gone and the list holds the items read so far.
        if (list.size() >= limit)
            throw Util::Exception(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "The table cannot be read: %1")).arg(xmlText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "too many rows or columns"))));
        auto *object = new Object(QUuid::createUuid(), table);
        // Appended before it is read, so the list already owns the object if readXml throws.
        list.append(object);
        object->readXml(child);
    }
}

} // namespace

// The starting depth is 0 at the given node, so the cap counts levels below it and not from the
// document's root.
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
