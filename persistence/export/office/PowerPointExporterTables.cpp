// The tables of table-of-contents and table slides, and their cell helpers.
#include "persistence/export/office/PowerPointExporter.h"

#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "persistence/export/office/OfficeFontStyle.h"
#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "richtext/AlignmentEnum.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QRect>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
namespace Align = UIUtil::AlignmentEnum;

namespace {


// Turns alignment bits into PowerPoint's paragraph values. The first match wins, so Left beats any
// other bit set with it; 0 means no horizontal bit was set and the caller leaves the paragraph as
// it is.
int paragraphAlignment(int bits)
{
    if (bits & Align::Left)
        return 1;
    if (bits & Align::Right)
        return 3;
    if (bits & Align::HCenter)
        return 2;
    if (bits & Align::Justify)
        return 4;
    return 0;
}

// Works like paragraphAlignment, for the vertical bits. The results are 1, 3 and 4, not a plain
// count, because they are Office's own anchor values.
int verticalAnchor(int bits)
{
    if (bits & Align::Top)
        return 1;
    if (bits & Align::VCenter)
        return 3;
    if (bits & Align::Bottom)
        return 4;
    return 0;
}

} // namespace

// Lays a new table over the frame of shape n. The table shape stays a child of shapes, and the
// returned table a child of that shape, so the caller must release the table before shapes.
PowerPointExporter::Object *PowerPointExporter::addTableAt(Object *shapes, int n, int rows, int columns)
{
    QRectF rect;
    {
        const std::unique_ptr<Object> placeholder(shapeItem(shapes, n));
        // shapeItem gives null just for null shapes, so this also guards the call on shapes below.
        if (!placeholder)
            throw Util::Exception(tr("Failed to access shape %1.").arg(n));
        rect = shapeRect(placeholder.get());
    }
    Object *shape = shapes->querySubObject(Sig::AddTable,
                                           {rows, columns, rect.left(), rect.top(), rect.width(), rect.height()});
    if (!shape)
        throw Util::Exception(tr("Failed to add table shape."));
    // May be null; both callers check it.
    return shape->querySubObject(Sig::Table);
}

// Row and column count from 1. A null table throws like a missing cell, so callers can use the
// result unchecked.
PowerPointExporter::Object *PowerPointExporter::tableCell(Object *table, int row, int column)
{
    Object *cell = table ? table->querySubObject(Sig::CellSpaced, {row, column}) : nullptr;
    if (!cell)
        throw Util::Exception(tr("Failed to access cell (%1,%2) of table.").arg(row).arg(column));
    return cell;
}

// Walks from cell to shape to frame to range and hands back only the last, plus the frame if asked
// for. Cell and shape are released on return.
std::unique_ptr<PowerPointExporter::Object> PowerPointExporter::cellRange(Object *table, int row, int column,
                                                                          std::unique_ptr<Object> *frame)
{
    // The range and frame are children of the cell: the cell is released with them.
    std::unique_ptr<Object> cell(tableCell(table, row, column));
    Object *shape = cell->querySubObject(Sig::Shape);
    if (!shape)
        return nullptr;
    // Taken from the cell, so that shapeOwner is its single owner.
    shape->setParent(nullptr);
    const std::unique_ptr<Object> shapeOwner(shape);
    std::unique_ptr<Object> ownFrame(textFrame(shape));
    std::unique_ptr<Object> range(textRange(ownFrame.get()));
    // Deleting a parent deletes its children, and the shape goes when this method returns. Frame
    // and range are cut loose to outlive it, and the range also to outlive a frame nobody asked
    // for.
    if (ownFrame)
        ownFrame->setParent(nullptr);
    if (range)
        range->setParent(nullptr);
    if (frame)
        *frame = std::move(ownFrame);
    return range;
}

void PowerPointExporter::setCellText(Object *table, int row, int column, const QString &text)
{
    std::unique_ptr<Object> frame;
    const std::unique_ptr<Object> range = cellRange(table, row, column, &frame);
    if (range)
        range->dynamicCall(Sig::SetText, {text});
}

// Horizontal alignment belongs to the text range and vertical to the frame, so both are needed
// here.
void PowerPointExporter::setCellAlignment(Object *table, int row, int column, int alignment)
{
    std::unique_ptr<Object> frame;
    const std::unique_ptr<Object> range = cellRange(table, row, column, &frame);
    if (!range || !frame)
        return;
    setParagraphAlignment(range.get(), alignment);
    setVerticalAnchor(frame.get(), alignment);
}

void PowerPointExporter::setParagraphAlignment(Object *range, int alignment)
{
    if (!range)
        return;
    const std::unique_ptr<Object> format(range->querySubObject(Sig::ParagraphFormat));
    const int value = paragraphAlignment(alignment);
    // With 0 the paragraph keeps the alignment it has, as for contents entries, which ask for
    // vertical centring only.
    if (format && value != 0)
        format->setProperty(Sig::Alignment, value);
}

void PowerPointExporter::setVerticalAnchor(Object *frame, int alignment)
{
    const int value = verticalAnchor(alignment);
    if (frame && value != 0)
        frame->dynamicCall(Sig::SetVerticalAnchor, {value});
}

void PowerPointExporter::setCellFont(Object *table, int row, int column, const QFont &font)
{
    std::unique_ptr<Object> frame;
    const std::unique_ptr<Object> range = cellRange(table, row, column, &frame);
    if (range)
        applyFontStyle(range.get(), font);
}

// Takes two opposite corners, both included and counted from 1.
void PowerPointExporter::mergeCells(Object *table, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    const std::unique_ptr<Object> first(tableCell(table, firstRow, firstColumn));
    const std::unique_ptr<Object> last(tableCell(table, lastRow, lastColumn));
    // The variant refers to the last cell's object, which must live until the call is over.
    first->dynamicCall(Sig::Merge, {last->asVariant()});
}

// Writes one row for each listed idea. The entries are gathered first because the table is added
// with its final row count.
void PowerPointExporter::writeContentsTable(Object *shapes, Document::IdeaNode *idea)
{
    const int ideaLayer = layer();
    QList<Document::IdeaNode *> listed;
    for (const QUuid &id : idea->tocIdeaIds(ideaLayer)) {
        Document::IdeaNode *entry = Document::IdeaNode::dynamicCastFromNode(idea->siblingById(id));
        // Ids that lead to no idea, and central ideas, are dropped before the rows are counted:
        // five ids with one of each make a table of three rows, with no blank ones.
        if (entry && !entry->isCentral(ideaLayer))
            listed.append(entry);
    }
    // A list with nothing in it has no table; the slide keeps its title.
    if (listed.isEmpty())
        return;
    const std::unique_ptr<Object> table(addTableAt(shapes, 2, listed.size(), 1));
    if (!table)
        throw Util::Exception(tr("Failed to access table after having added it??"));
    // Raised before use, as table rows start at 1.
    int row = 0;
    for (Document::IdeaNode *entry : qAsConst(listed)) {
        ++row;
        setCellText(table.get(), row, 1, entry->title());
        setCellAlignment(table.get(), row, 1, Align::VCenter);
    }
}

// Starts with every position writable and clears what the spans cover. In a table three columns
// wide, a cell at row 1, column 0 spanning two columns clears row 1, column 1, which is index 1 *
// 3 + 1 = 4.
QVector<bool> PowerPointExporter::writablePositions(int rows, int columns, const QVector<QRect> &spans)
{
    // Negative sizes count as 0 and give an empty list.
    QVector<bool> writable(std::max(0, rows) * std::max(0, columns), true);
    for (const QRect &span : spans) {
        // QRect's bottom and right are the last row and column inside the span, hence the "<=".
        // The other bounds cut off what lies outside the table, so the index below stays in range.
        for (int row = std::max(0, span.top()); row <= span.bottom() && row < rows; ++row) {
            for (int column = std::max(0, span.left()); column <= span.right() && column < columns; ++column) {
                // The cell carrying the span is written; the rest of its area joins it.
                if (row != span.top() || column != span.left())
                    writable[row * columns + column] = false;
            }
        }
    }
    return writable;
}

// Copies the used part of the idea's table: sizes the new table, works out which cells spans
// cover, then writes and merges cell by cell. The model counts rows and columns from 0, PowerPoint
// from 1.
void PowerPointExporter::writeIdeaTable(Object *shapes, Document::IdeaNode *idea)
{
    TableLib::Table *model = idea->tableIfCreated();
    // A table read from a file is made from its stored form on first use; without this the
    // tables of a document just opened would be left off their slides.
    if (!model && !idea->tableXML().isEmpty())
        model = idea->table();
    if (!model)
        return;
    const TableLib::Table::CellList cells = model->cellList();
    const TableLib::CellCoords last = model->lastUsedCell();
    const bool empty = cells.isEmpty() || !last.valid;
    // The last used cell is an index, so row 3 and column 2 make four rows and three columns.
    const int rows = empty ? EmptyTableSize : last.row + 1;
    const int columns = empty ? EmptyTableSize : last.column + 1;
    const std::unique_ptr<Object> table(addTableAt(shapes, 2, rows, columns));
    if (!table)
        throw Util::Exception(tr("Failed to access table after having added it??"));
    // An empty model still gets its table, just without any cell content.
    if (empty)
        return;
    QVector<QRect> spans;
    for (const TableLib::TableCell *cell : cells) {
        // QRect takes x before y, so column and column span go first in each pair. Cells without a
        // span cover nothing else and are left out.
        if (cell->rowSpan() > 1 || cell->colSpan() > 1)
            spans.append(QRect(cell->coords().column, cell->coords().row, cell->colSpan(), cell->rowSpan()));
    }
    const QVector<bool> writable = writablePositions(rows, columns, spans);
    for (const TableLib::TableCell *cell : cells) {
        const int row = cell->coords().row;
        const int column = cell->coords().column;
        // The bounds are tested before the lookup, which needs a valid index. Covered cells are
        // skipped so that their values do not end up in the merged area.
        if (row < 0 || column < 0 || row >= rows || column >= columns || !writable.at(row * columns + column))
            continue;
        setCellText(table.get(), row + 1, column + 1, cell->valueText());
        setCellAlignment(table.get(), row + 1, column + 1, int(cell->alignment()));
        setCellFont(table.get(), row + 1, column + 1, cell->font());
        if (cell->rowSpan() > 1 || cell->colSpan() > 1) {
            // Start from 0 plus span equals the last row counted from 1: row 1 with a span of 2
            // merges rows 2 to 3. The minimum cuts spans that reach past the table, where
            // tableCell would ask for a cell that is not there.
            mergeCells(table.get(), row + 1, column + 1, std::min(rows, row + cell->rowSpan()),
                       std::min(columns, column + cell->colSpan()));
        }
    }
}

} // namespace Persistence
} // namespace Orvan
