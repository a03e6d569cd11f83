/*
 * Offers a set of cells on a QMimeData as native XML, HTML, CSV or plain text, and reads the first
 * two back. Each writer adds one form, and adds nothing when the data, the properties or the cells
 * are missing. The readers empty the output lists first, then fill them with loose items that
 * belong to no table. Native XML can bring back rows and columns too, while HTML gives only cells
 * and a few table properties.
 */
#include "tables/model/TableMimeForms.h"

#include "core/Exception.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModelLogging.h"
#include "tables/model/TableProperties.h"
#include "tables/model/TableRowColumn.h"

#include <QDomDocument>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUuid>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

namespace {

using namespace UIUtil::AlignmentEnum;

const QString htmlType = QStringLiteral("text/html");
const QString csvType = QStringLiteral("text/csv");
const QString plainType = QStringLiteral("text/plain");

// The error object a failed parse becomes; code as the program's parse failures carry.
constexpr int ParseErrorCode = int(0x80000001u);

void clearLists(TableMimeForms::CellList &cells, TableMimeForms::RowList &rows, TableMimeForms::ColumnList &columns)
{
    cells.clear();
    rows.clear();
    columns.clear();
}

// Each flag is carried over on its own, so AlignLeft with AlignVCenter gives Left with VCenter. Qt
// flags not tested here are dropped.
Alignment alignmentFromQt(Qt::Alignment flags)
{
    int bits = 0;
    if (flags & Qt::AlignLeft)
        bits |= Left;
    if (flags & Qt::AlignRight)
        bits |= Right;
    if (flags & Qt::AlignHCenter)
        bits |= HCenter;
    if (flags & Qt::AlignJustify)
        bits |= Justify;
    if (flags & Qt::AlignTop)
        bits |= Top;
    if (flags & Qt::AlignBottom)
        bits |= Bottom;
    if (flags & Qt::AlignVCenter)
        bits |= VCenter;
    return Alignment(bits);
}

// Pasted HTML can give any number; a value outside what the table shows is brought within it
// (and a number beyond an int never converted as it stands).
int boundedHtmlValue(double value, int low, int high)
{
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives the low bound.
    if (!(value >= low))
        return low;
    // The upper bound is tested while the value is still a double: with a high of 99, 1e12 gives
    // 99, and 4.7 is cut to 4.
    return value > high ? high : int(value);
}

// The largest cell padding the table properties offer, and the largest font size a pasted cell keeps.
constexpr int MaxPastedCellPadding = 99;
constexpr int MaxPastedPointSize = 999;

// Makes a loose string cell from one HTML cell, at the given position and with a new id. The
// caller takes over the returned object.
TableCell *cellFromHtml(const QTextTableCell &source, int row, int column)
{
    auto *cell = new TableCell(QUuid::createUuid(), row, column);
    cell->applyValueType(TableCell::ValueString);
    QTextCursor cursor = source.firstCursorPosition();
    // Selecting from the first to the last cursor position takes in the whole content of this cell
    // and nothing of its neighbours; toPlainText then drops the formatting.
    cursor.setPosition(source.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cell->applyValue(cursor.selection().toPlainText());

    const QTextCharFormat format = source.format();
    QFont font = cell->font();
    // HTML without font details keeps the cell's defaults rather than an empty family or size 0.
    if (!format.fontFamily().isEmpty())
        font.setFamily(format.fontFamily());
    // Sizes below 1 are left out here, before the bound could raise them to 1. A size of 12.5
    // becomes 12.
    if (format.fontPointSize() >= 1)
        font.setPointSize(boundedHtmlValue(format.fontPointSize(), 1, MaxPastedPointSize));
    // Unlike family and size, a weight the HTML does not give is set to normal instead of keeping
    // the cell's default.
    font.setWeight(format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : QFont::Normal);
    font.setItalic(format.fontItalic());
    font.setUnderline(format.fontUnderline());
    cell->applyFont(font);

    // Only a vertical flag is applied, and any other value leaves the alignment the new cell
    // started with.
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignMiddle:
        cell->applyAlignment(VCenter);
        break;
    case QTextCharFormat::AlignTop:
        cell->applyAlignment(Top);
        break;
    case QTextCharFormat::AlignBottom:
        cell->applyAlignment(Bottom);
        break;
    default:
        break;
    }
    return cell;
}

} // namespace

QString TableMimeForms::nativeMimeType()
{
    return QStringLiteral("application/orvanworks-table");
}

QStringList TableMimeForms::mimeTypes()
{
    return QStringList{nativeMimeType(), htmlType, csvType, plainType};
}

QByteArray TableMimeForms::nativeXml(const TableProperties &properties, const CellList &cells,
                                     const RowList &rows, const ColumnList &columns)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // readNative decodes the bytes as UTF-8, so the encoding has to stay the same on both sides.
    writer.setCodec("UTF-8");
    writer.writeStartDocument(QStringLiteral("1.0"));
    // The reader compares tag names in lower case, so this one is matched there as "nativetable".
    writer.writeStartElement(QStringLiteral("NativeTable"));
    writer.writeStartElement(QStringLiteral("TableProperties"));
    properties.writeXml(writer);
    writer.writeEndElement();
    Table::writeCellList(cells, writer);
    // Rows and columns travel only with whole rows, indexed by their place in the copy.
    if (!rows.isEmpty())
        Table::writeRowList(rows, writer);
    if (!columns.isEmpty())
        Table::writeColumnList(columns, writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

bool TableMimeForms::writeNative(QMimeData *data, const TableProperties *properties, const CellList &cells,
                                 const RowList &rows, const ColumnList &columns)
{
    // A false result means that nothing was set on the data object.
    if (!data || !properties || cells.isEmpty())
        return false;
    data->setData(nativeMimeType(), nativeXml(*properties, cells, rows, columns));
    return true;
}

// The row and column items have no place in this HTML, so those two parameters are left unnamed.
bool TableMimeForms::writeHtml(QMimeData *data, const TableProperties *properties, const CellList &cells,
                               const RowList &, const ColumnList &)
{
    if (!data || !properties || cells.isEmpty())
        return false;
    const QString html = QStringLiteral("<html>") + Table::cellsToHtml(*properties, cells) + QStringLiteral("</html>");
    data->setData(htmlType, html.toUtf8());
    return true;
}

bool TableMimeForms::writeCsv(QMimeData *data, const TableProperties *properties, const CellList &cells,
                              const RowList &rows, const ColumnList &columns)
{
    if (!data || !properties || cells.isEmpty())
        return false;
    data->setData(csvType, Table::cellsToCsv(cells, rows, columns).toUtf8());
    return true;
}

bool TableMimeForms::writePlainText(QMimeData *data, const TableProperties *properties, const CellList &cells,
                                    const RowList &rows, const ColumnList &columns)
{
    if (!data || !properties || cells.isEmpty())
        return false;
    data->setData(plainType, Table::cellsToText(cells, rows, columns).toUtf8());
    return true;
}

bool TableMimeForms::readNative(const QMimeData *data, TableProperties *properties, CellList &cells,
                                RowList &rows, ColumnList &columns)
{
    // Cleared before the checks, so a false result leaves the lists empty rather than holding
    // earlier content. The properties are not touched until the XML has parsed.
    clearLists(cells, rows, columns);
    if (!data || !properties || !data->hasFormat(nativeMimeType()))
        return false;

    QDomDocument document;
    try {
        QString message;
        int line = 0;
        int column = 0;
        // The failure is thrown and caught inside this function, so the caller sees only false
        // while the log gets the message with its line and column.
        if (!document.setContent(QString::fromUtf8(data->data(nativeMimeType())), &message, &line, &column)) {
            throw Util::Exception(QStringLiteral("parsing error %1 at line %2 column %3").arg(message).arg(line).arg(column),
                                  ParseErrorCode);
        }
    } catch (const Util::Exception &error) {
        // Treated as absent; the HTML form beside it is read instead.
        qCDebug(lcTableModel) << "Clipboard table ignored:" << error.message();
        return false;
    }

    for (QDomElement top = document.firstChildElement(); !top.isNull(); top = top.nextSiblingElement()) {
        // Unknown elements are passed over here and among the children below, so extra elements do
        // not stop the reading.
        if (top.tagName().toLower() != QLatin1String("nativetable"))
            continue;
        for (QDomElement child = top.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName().toLower();
            if (tag == QLatin1String("tableproperties")) {
                properties->readXml(child);
            } else if (tag == QLatin1String("cells")) {
                for (QDomElement item = child.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
                    // An element that yields no cell is skipped and the rest are still read.
                    if (TableCell *cell = TableCell::createFromXml(item))
                        cells.append(cell);
                }
            } else if (tag == QLatin1String("rows")) {
                // No table is passed, because the rows are collected in the list and not added to
                // a table.
                Table::readRowList(nullptr, child, rows);
            } else if (tag == QLatin1String("columns")) {
                Table::readColumnList(nullptr, child, columns);
            }
        }
    }
    // True says that the XML parsed, not that it held a table; the cell list can still be empty.
    return true;
}

bool TableMimeForms::readHtml(const QMimeData *data, TableProperties *properties, CellList &cells,
                              RowList &rows, ColumnList &columns)
{
    clearLists(cells, rows, columns);
    if (!data || !properties || !data->hasFormat(htmlType))
        return false;

    QTextDocument document;
    document.setHtml(QString::fromUtf8(data->data(htmlType)));
    // Only direct children of the root frame are listed, so a table nested in another table's cell
    // is not read as a table of its own.
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        const QTextTableFormat format = table->format();
        // Padding is held between 0 and 99: a pasted 250 becomes 99 and a negative number 0.
        properties->setCellPadding(boundedHtmlValue(format.cellPadding(), 0, MaxPastedCellPadding));
        properties->setDefaultBackgroundColor(format.background().color());
        properties->setDefaultAlignment(alignmentFromQt(format.alignment()));
        // Pasted HTML can span a cell over more columns than any table holds: such a table is
        // refused before a cell is made.
        if (table->rows() > MaxTableRows || table->columns() > MaxTableColumns) {
            qCWarning(lcTableModel) << "pasted table refused:" << table->rows() << "rows and" << table->columns()
                                    << "columns are beyond the largest table";
            clearLists(cells, rows, columns);
            return false;
        }
        // Each cell once, where it starts: a span is stepped over, not copied into every place
        // it covers.
        for (int row = 0; row < table->rows(); ++row) {
            // The loop header has no increment; both ways through the body must move the column
            // on.
            for (int column = 0; column < table->columns();) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (!cell.isValid()) {
                    ++column;
                    continue;
                }
                // For a position under a span, cellAt returns the spanning cell with its starting
                // row and column. Comparing both keeps a cell that spans two rows from being added
                // again on the second.
                if (cell.row() == row && cell.column() == column)
                    cells.append(cellFromHtml(cell, row, column));
                // A cell at column 1 spanning 3 columns moves the walk to column 4. The qMax
                // guarantees at least one step forward, so the loop ends whatever span is
                // reported.
                column = qMax(column + 1, cell.column() + cell.columnSpan());
            }
        }
    }
    // HTML without any table also ends here, with true and empty lists.
    return true;
}

bool TableMimeForms::readCsv(const QMimeData *, TableProperties *, CellList &cells, RowList &rows, ColumnList &columns)
{
    // Comma-separated text is offered to other programs but never taken back.
    clearLists(cells, rows, columns);
    return false;
}

} // namespace TableLib
} // namespace Orvan
