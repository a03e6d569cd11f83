// The table ideas of the .docx export: a Word table per table idea, with its caption, cell
// texts, alignment, font style and merged spans.
#include "persistence/export/office/MSDocxExporter.h"

#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/CaptionSet.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TableStyle.h"
#include "persistence/export/office/OfficeFontStyle.h"
#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "richtext/AlignmentEnum.h"
#include "tables/model/CellCoords.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QFont>
#include <QVector>

#include <algorithm>
#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;
namespace Align = UIUtil::AlignmentEnum;

namespace {


// Where the table's cells go in the Word table. Cells are taken by position (row, then
// column); a cell whose own position is already taken is not written, and a span is merged
// only when every position under it is free and inside the table, so that two spans never
// fight over a position.
struct CellPlan
{
    QVector<bool> writable;               // per cell of the list
    QVector<QPair<TableLib::CellCoords, TableLib::CellCoords>> merges; // top-left, bottom-right
};

CellPlan planCells(const TableLib::Table::CellList &cells, int rows, int columns)
{
    CellPlan plan;
    plan.writable.fill(false, cells.size());
    QVector<bool> taken(rows * columns, false);
    QVector<int> order(cells.size());
    for (int i = 0; i < cells.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&cells](int a, int b) { return cells.at(a)->coords() < cells.at(b)->coords(); });
    for (int index : qAsConst(order)) {
        const TableLib::TableCell *cell = cells.at(index);
        const int row = cell->coords().row;
        const int column = cell->coords().column;
        if (row < 0 || column < 0 || row >= rows || column >= columns || taken.at(row * columns + column))
            continue;
        plan.writable[index] = true;
        taken[row * columns + column] = true;
        const int lastRow = std::min(rows - 1, row + std::max(1, cell->rowSpan()) - 1);
        const int lastColumn = std::min(columns - 1, column + std::max(1, cell->colSpan()) - 1);
        if (lastRow == row && lastColumn == column)
            continue;
        bool free = true;
        for (int r = row; r <= lastRow && free; ++r) {
            for (int c = column; c <= lastColumn && free; ++c)
                free = (r == row && c == column) || !taken.at(r * columns + c);
        }
        if (!free)
            continue;
        for (int r = row; r <= lastRow; ++r) {
            for (int c = column; c <= lastColumn; ++c)
                taken[r * columns + c] = true;
        }
        plan.merges.append({TableLib::CellCoords(row, column), TableLib::CellCoords(lastRow, lastColumn)});
    }
    return plan;
}

} // namespace

void MSDocxExporter::writeTable(Document::DocumentObj *document, Document::IdeaNode *idea, AutomationObject *selection)
{
    TableLib::Table *table = idea->tableIfCreated();
    // A table read from a file is made from its stored form on first use; without this every
    // document just opened that holds a table would fail to export.
    if (!table && !idea->tableXML().isEmpty())
        table = idea->table();
    if (!table)
        throw Util::Exception(tr("Failed to get the Tables from draft smith."));
    std::unique_ptr<AutomationObject> tables(m_document->querySubObject(Sig::Tables));
    if (!tables)
        throw Util::Exception(tr("Failed to access Tables Object."));
    const TableLib::CellCoords last = table->lastUsedCell();

    QString label;
    if (Document::DocumentSettings *settings = document->existingDocumentSettings()) {
        if (Document::TableStyle *style = settings->tableStyle())
            label = style->tableSet(idea->tableSet()).string(0);
    }
    if (!label.isEmpty()) {
        // The caption goes above the table.
        insertCaption(label, idea->caption(), selection);
        const QString tag = citationTag(idea->id());
        if (!tag.isEmpty())
            insertCitationField(tag, selection);
        selection->dynamicCall(Sig::InsertParagraphAfter);
    }

    // The end of the document once the caption is in, so that the table comes below it.
    std::unique_ptr<AutomationObject> range(endRange(selection));
    const TableLib::Table::CellList cells = table->cellList(false);
    const bool empty = cells.isEmpty() || !last.isValid();
    const int rows = empty ? EmptyTableSize : last.row + 1;
    const int columns = empty ? EmptyTableSize : last.column + 1;
    // The cells go into the table just added: the idea's table number need not be its place
    // among Word's tables (unnumbered tables, other layers).
    // Watched, so that a refused table is reported with Word's own reason.
    watchComErrors(tables.get());
    std::unique_ptr<AutomationObject> wordTable(tables->querySubObject(Sig::TablesAdd, {range->asVariant(), rows, columns}));
    if (!wordTable) {
        const QString prefix = m_comErrorCode != 0
            ? tr("Failed to add table <br>Error source: '%1'<br>Description '%2'").arg(m_comErrorSource, m_comErrorDescription)
            : tr("Failed to add table.");
        throw Util::Exception(Util::Exception(QString(), m_comErrorCode), prefix);
    }
    wordTable->dynamicCall("Style", {QStringLiteral("Table Grid")});
    if (empty)
        return;

    const CellPlan plan = planCells(cells, rows, columns);
    for (int i = 0; i < cells.size(); ++i) {
        if (!plan.writable.at(i))
            continue;
        const TableLib::TableCell *cell = cells.at(i);
        const int row = cell->coords().row + 1;
        const int column = cell->coords().column + 1;
        setCellText(wordTable.get(), row, column, cell->valueText());
        setCellAlignment(wordTable.get(), row, column, cell->alignment());
        setCellFont(wordTable.get(), row, column, cell->font());
    }
    // A span stays one cell in Word. Merged last, bottom-right first, so that every merge
    // addresses cells that no earlier merge has touched.
    for (int i = plan.merges.size() - 1; i >= 0; --i) {
        const auto &merge = plan.merges.at(i);
        std::unique_ptr<AutomationObject> first(tableCell(wordTable.get(), merge.first.row + 1, merge.first.column + 1));
        std::unique_ptr<AutomationObject> second(tableCell(wordTable.get(), merge.second.row + 1, merge.second.column + 1));
        watchComErrors(first.get());
        first->dynamicCall(Sig::Merge, {second->asVariant()});
        if (m_comErrorCode != 0)
            throw Util::Exception(comErrorText(tr("Failed to merge cells (%1,%2) to (%3,%4) of table.")
                                                   .arg(merge.first.row + 1)
                                                   .arg(merge.first.column + 1)
                                                   .arg(merge.second.row + 1)
                                                   .arg(merge.second.column + 1)),
                                  m_comErrorCode);
    }
}

void MSDocxExporter::setCellText(AutomationObject *table, int row, int column, const QString &text)
{
    std::unique_ptr<AutomationObject> cell(table->querySubObject(Sig::CellCompact, {row, column}));
    if (!cell)
        throw Util::Exception(tr("Failed to access cell (%1,%2) of table.").arg(row).arg(column));
    std::unique_ptr<AutomationObject> range(cell->querySubObject(Sig::Range));
    if (range)
        range->dynamicCall(Sig::SetText, {text});
}

AutomationObject *MSDocxExporter::tableCell(AutomationObject *table, int row, int column)
{
    AutomationObject *cell = table->querySubObject(Sig::CellSpaced, {row, column});
    if (!cell)
        throw Util::Exception(tr("Failed to access cell (%1,%2) of table.").arg(row).arg(column));
    return cell;
}

void MSDocxExporter::setCellAlignment(AutomationObject *table, int row, int column, int alignment)
{
    std::unique_ptr<AutomationObject> cell(tableCell(table, row, column));
    std::unique_ptr<AutomationObject> range(cell->querySubObject(Sig::Range));
    if (range)
        setParagraphAlignment(range.get(), alignment);
}

void MSDocxExporter::setCellFont(AutomationObject *table, int row, int column, const QFont &font)
{
    std::unique_ptr<AutomationObject> cell(tableCell(table, row, column));
    std::unique_ptr<AutomationObject> range(cell->querySubObject(Sig::Range));
    if (range)
        applyFontStyle(range.get(), font);
}

void MSDocxExporter::setParagraphAlignment(AutomationObject *range, int alignment)
{
    std::unique_ptr<AutomationObject> format(range->querySubObject(Sig::ParagraphFormat));
    // Left is Word's own default, and wins over any other bit.
    if (!format || (alignment & Align::Left))
        return;
    if (alignment & Align::Right)
        format->setProperty(Sig::Alignment, 2);
    else if (alignment & Align::HCenter)
        format->setProperty(Sig::Alignment, 1);
    else if (alignment & Align::Justify)
        format->setProperty(Sig::Alignment, 3);
}

} // namespace Persistence
} // namespace Orvan
