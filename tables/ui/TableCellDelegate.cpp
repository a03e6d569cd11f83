#include "tables/ui/TableCellDelegate.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>

namespace Orvan {
namespace TableEditUI {

namespace {

// Frame-style bits: a thin and a thick line per side; thick wins.
enum FrameBits {
    LeftThin = 0x002,
    LeftThick = 0x004,
    RightThin = 0x008,
    RightThick = 0x010,
    TopThin = 0x020,
    TopThick = 0x040,
    BottomThin = 0x080,
    BottomThick = 0x100,
};

struct FramePens
{
    QPen thin;
    QPen thick;
    QPen grid;

    FramePens()
    {
        const QPalette palette = QApplication::palette();
        thin = QPen(palette.color(QPalette::WindowText), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
        thick = QPen(palette.color(QPalette::WindowText), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
        grid = QPen(palette.color(QPalette::Window), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    }

    const QPen &forSide(int style, int thinBit, int thickBit) const
    {
        if (style & thickBit)
            return thick;
        if (style & thinBit)
            return thin;
        return grid;
    }
};

int inset(int style, int thickBit)
{
    return (style & thickBit) ? 3 : 1;
}

} // namespace

TableCellDelegate::TableCellDelegate(Orvan::TableLib::Table *table, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_table(table)
{
}

void TableCellDelegate::setTable(Orvan::TableLib::Table *table)
{
    m_table = table;
}

void TableCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TableLib::TableCell *cell = nullptr;
    if (m_table) {
        cell = m_table->cell(index.row(), index.column());
        // A position covered by another cell's span has no cell of its own.
        if (cell && (cell->coords().row != index.row() || cell->coords().column != index.column()))
            cell = nullptr;
    }
    const int style = cell ? cell->frameStyle() : 0;
    const QRect full = option.rect;
    QStyleOptionViewItem content(option);
    content.rect = QRect(QPoint(full.left() + inset(style, LeftThick), full.top() + inset(style, TopThick)),
                         QPoint(full.right() - inset(style, RightThick), full.bottom() - inset(style, BottomThick)));
    QStyledItemDelegate::paint(painter, content, index);

    const FramePens pens;
    painter->save();
    if (cell) {
        painter->setPen(pens.forSide(style, LeftThin, LeftThick));
        painter->drawLine(full.topLeft(), full.bottomLeft());
        painter->setPen(pens.forSide(style, BottomThin, BottomThick));
        painter->drawLine(full.bottomLeft(), full.bottomRight());
        painter->setPen(pens.forSide(style, RightThin, RightThick));
        painter->drawLine(full.bottomRight(), full.topRight());
        painter->setPen(pens.forSide(style, TopThin, TopThick));
        painter->drawLine(full.topRight(), full.topLeft());
    } else {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pens.grid);
        painter->drawRect(full);
    }
    painter->restore();
}

} // namespace TableEditUI
} // namespace Orvan
