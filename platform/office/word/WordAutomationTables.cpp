// The tables of the Word stand-in.
#include "platform/office/word/WordAutomation.h"

#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/word/WordState.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace Orvan {
namespace Office {

namespace {

bool isSignature(const char *name, const char *signature)
{
    return std::strcmp(name, signature) == 0;
}

} // namespace

// Answers requests for members of the table objects: m_kind tells which object is asked, the whole
// signature text which member. A branch that finds nothing breaks out to the check after the
// switch, which raises the error for an unknown member.
AutomationObject *WordObject::queryTableParts(const char *name, const QVariantList &arguments)
{
    switch (m_kind) {
    case Tables:
        if (isSignature(name, Sig::TablesAdd))
            return addTable(arguments);
        if (isSignature(name, Sig::ItemInt))
            return tableItem(argumentAt(arguments, 0).toInt());
        break;
    case Table:
        if (isSignature(name, Sig::CellCompact) || isSignature(name, Sig::CellSpaced)) {
            const int row = argumentAt(arguments, 0).toInt();
            const int column = argumentAt(arguments, 1).toInt();
            // Callers count rows and columns from 1, while the table's cells are counted from 0,
            // hence the - 1 further down.
            if (row < 1 || column < 1 || row > m_table->rows || column > m_table->columns) {
                raise(BadArguments, QStringLiteral("The requested member of the collection does not exist."));
                break;
            }
            // As in Word, a cell merged into another is gone.
            if (m_table->cell(row - 1, column - 1).covered) {
                raise(BadArguments, QStringLiteral("The requested member of the collection does not exist."));
                break;
            }
            // A cell object keeps its place in the span fields: m_start is the row and m_end the
            // column, both from 0. Row 2, column 3 is stored as 1 and 2, and mergeCells reads them
            // the same way.
            WordObject *cell = cellChild(Cell);
            cell->m_start = row - 1;
            cell->m_end = column - 1;
            return cell;
        }
        break;
    case Cell:
        if (isSignature(name, Sig::Range))
            return cellChild(CellRange);
        break;
    case CellRange:
        if (isSignature(name, Sig::ParagraphFormat))
            return cellChild(CellParagraphFormat);
        if (isSignature(name, Sig::Font))
            return cellChild(CellFont);
        break;
    default:
        break;
    }
    // A cell request with a bad row or column has raised its own error above, so no second one is
    // raised for it.
    if (!(m_kind == Table && (isSignature(name, Sig::CellCompact) || isSignature(name, Sig::CellSpaced))))
        raiseUnknown(QString::fromLatin1(name));
    return nullptr;
}

// Hands on m_start, m_end and the table, so that a cell's range, font and paragraph format still
// know the row and column they belong to.
WordObject *WordObject::cellChild(Kind kind)
{
    WordObject *object = spanChild(kind, m_start, m_end);
    object->m_table = m_table;
    return object;
}

// Places the table at the range's start as a single unit and returns an object that shares the
// table's data with the run in the document, so that changes made through the object show up
// there.
AutomationObject *WordObject::addTable(const QVariantList &arguments)
{
    auto *range = qobject_cast<WordObject *>(AutomationObject::fromVariant(argumentAt(arguments, 0)));
    const int rows = argumentAt(arguments, 1).toInt();
    const int columns = argumentAt(arguments, 2).toInt();
    // Word's own limits.
    if (!range || range->m_kind != Range || rows < 1 || columns < 1 || rows > 32767 || columns > 63) {
        raise(BadArguments, QStringLiteral("A table needs a range of the document and 1-32767 rows of 1-63 columns."));
        return nullptr;
    }
    WordDocumentModel &model = m_document->model;
    int at = std::min(model.snap(range->m_start), model.storyEnd());
    // The growth is measured rather than assumed, as the number of marks varies: in the middle of
    // a paragraph it is 3 (mark, table, mark), at a paragraph's start 2.
    const int before = model.length();
    // The table stands in a paragraph of its own.
    if (at > model.paragraphStart(model.paragraphAt(at))) {
        model.insertParagraphMark(at);
        ++at;
    }
    auto table = std::make_shared<WordDocumentModel::Table>();
    table->rows = rows;
    table->columns = columns;
    // The limits above keep this product at 2064321 or below, which fits an int.
    table->cells.resize(rows * columns);
    WordDocumentModel::Run unit;
    unit.kind = WordDocumentModel::Run::Table;
    unit.table = table;
    model.insertUnit(at, at, unit);
    // This mark moves whatever followed in the paragraph into the next one, so the table is left
    // alone in its own.
    model.insertParagraphMark(at + 1);
    const int delta = model.length() - before;
    if (selectionStart() >= range->m_start)
        selectionStart() += delta;
    if (selectionEnd() >= range->m_start)
        selectionEnd() += delta;
    WordObject *object = child(Table);
    object->m_table = table;
    return object;
}

// Cell.Merge(MergeTo): the rectangle from this cell to the other becomes one cell holding the
// texts of all of them, a paragraph each.
QVariant WordObject::mergeCells(const QVariantList &arguments)
{
    auto *other = qobject_cast<WordObject *>(AutomationObject::fromVariant(argumentAt(arguments, 0)));
    if (!other || other->m_kind != Cell || other->m_table != m_table) {
        raise(BadArguments, QStringLiteral("Cells can only be merged with a cell of the same table."));
        return QVariant();
    }
    // Either cell may be the upper or the left one: merging row 2, column 0 with row 0, column 1
    // covers rows 0 to 2 and columns 0 to 1.
    const int top = std::min(m_start, other->m_start);
    const int bottom = std::max(m_start, other->m_start);
    const int left = std::min(m_end, other->m_end);
    const int right = std::max(m_end, other->m_end);
    // The whole rectangle is checked before any cell is written, so a refused merge leaves the
    // table as it was.
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const WordDocumentModel::TableCell &cell = m_table->cell(row, column);
            if (cell.covered || cell.rowSpan > 1 || cell.columnSpan > 1) {
                raise(CallFailed, QStringLiteral("Cells that are already merged cannot be merged again."));
                return QVariant();
            }
        }
    }
    WordDocumentModel::TableCell &first = m_table->cell(top, left);
    QStringList texts;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            WordDocumentModel::TableCell &cell = m_table->cell(row, column);
            if (!cell.text.isEmpty())
                texts << cell.text;
            // The text has been collected by now, so the cell can be reset. Once marked as covered
            // it is refused by queryTableParts and by any later merge.
            if (&cell != &first) {
                cell = WordDocumentModel::TableCell();
                cell.covered = true;
            }
        }
    }
    // Empty cells added nothing to the list, so "a", an empty cell and "b" become two paragraphs,
    // not three.
    first.text = texts.join(QLatin1Char('\r'));
    first.rowSpan = bottom - top + 1;
    first.columnSpan = right - left + 1;
    return QVariant();
}

// Counts the tables from 1 in document order by walking the runs, so a table's number changes when
// another is added above it. Zero and negative numbers never match and end in the error.
AutomationObject *WordObject::tableItem(int number)
{
    int found = 0;
    for (const auto &paragraph : m_document->model.paragraphs()) {
        for (const auto &run : paragraph.runs) {
            if (run.kind == WordDocumentModel::Run::Table && ++found == number) {
                WordObject *object = child(Table);
                object->m_table = run.table;
                return object;
            }
        }
    }
    raise(BadArguments, QStringLiteral("The requested member of the collection does not exist."));
    return nullptr;
}

} // namespace Office
} // namespace Orvan
