#pragma once

#include "tables/model/TableCursorConst.h"

namespace Orvan {
namespace TableLib {

// A selection that edits its table: one change applied to every selected cell as one
// named step, and whole rows and columns inserted, removed and moved.
class TableCursor : public TableCursorConst
{
public:
    explicit TableCursor(Table *table);
    TableCursor(Table *table, const TableSelection &selection);
    TableCursor(const TableCursor &other) = default;
    TableCursor &operator=(const TableCursor &other) = default;

    Table *editTable() const;
    // Sets only the table edits go to; queries keep reading the old one.
    void setTable(Table *table);
    bool isInsideTable() const;
    void createMissingCells();

    void deleteCells();
    void setAlignment(UIUtil::AlignmentEnum::Alignment alignment);
    void setBackgroundColor(const QColor &colour);
    void setColSpan(int span);
    void setColor(const QColor &colour);
    void setDisplayType(int type);
    void setFont(const QFont &font);
    void setFontFamily(const QString &family);
    void setFontItalic(bool italic);
    void setFontPointSize(int size);
    void setFontUnderline(bool underline);
    void setFontWeight(int weight);
    void setIsHidden(bool hidden);
    void setIsLocked(bool locked);
    void setRowSpan(int span);
    void setFrameStyle(int position, int lineStyle);

    TableCursor insertColumns(int count = 1);
    TableCursor insertRows(int count = 1);
    TableCursor removeColumns();
    TableCursor removeRows();
    TableCursor moveColumnLeft();
    TableCursor moveColumnRight();
    TableCursor moveRowUp();
    TableCursor moveRowDown();

private:
    template<typename Change>
    void applyToCells(const char *macroText, bool fillSelection, Change change);

    QPointer<Table> m_editTable;
};

} // namespace TableLib
} // namespace Orvan
