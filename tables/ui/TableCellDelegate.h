#pragma once

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>

class QPen;
class QRect;

namespace Orvan {
namespace TableLib {
class Table;
}
namespace TableEditUI {

// Paints a cell's content the standard way inside its frame and then the frame itself from
// the cell's frame style, so every line between cells comes from here (the view's own grid
// is off). Positions without a cell get a faint grid outline.
class TableCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TableCellDelegate(Orvan::TableLib::Table *table, QObject *parent);

    void setTable(Orvan::TableLib::Table *table);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The faint outline of a position without a cell, antialiased as a pen would draw it: made
    // once per size and colour, since stroking it for every cell of a large empty grid costs
    // ten times its copy. False where it must be stroked (a printer, a scaled painter).
    bool drawGridOutline(QPainter *painter, const QRect &rect, const QPen &pen) const;

    // By width, height and colour.
    mutable QHash<quint64, QImage> m_gridOutlines;
    // Not owned: the editor replaces it whenever it attaches another table.
    Orvan::TableLib::Table *m_table;
};

} // namespace TableEditUI
} // namespace Orvan
