/*
 * Draws table cells in two steps: the standard delegate paints the content into a rectangle made
 * smaller by the frame, then the four sides are drawn over the full rectangle. The cell's style
 * decides the pen of each side and the inset of the content. Positions without a cell of their own
 * get a plain outline, copied from a cached image where the painter allows it and stroked
 * otherwise.
 */
#include "tables/ui/TableCellDelegate.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTransform>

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

// Colours come from the application palette at construction. paint makes a new set each time, so a
// changed palette shows with the next painting.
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

    // A side with both bits set gets the thick pen; a side with neither gets the grid pen.
    const QPen &forSide(int style, int thinBit, int thickBit) const
    {
        if (style & thickBit)
            return thick;
        if (style & thinBit)
            return thin;
        return grid;
    }
};

// Matches the pen widths in FramePens: 3 for a thick side, 1 for a thin or plain one. Change them
// together.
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

// The cached outlines can stay, since they depend on size and colour and not on the table.
void TableCellDelegate::setTable(Orvan::TableLib::Table *table)
{
    m_table = table;
}

bool TableCellDelegate::drawGridOutline(QPainter *painter, const QRect &rect, const QPen &pen) const
{
    // Copying gives the same picture as stroking only if image pixels land exactly on device
    // pixels. That rules out scaling, rotation and fractional offsets. The size limit makes width
    // and height fit the 16 bits each has in the key.
    const QTransform transform = painter->deviceTransform();
    const QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || transform.type() > QTransform::TxTranslate
        || transform.dx() != qRound(transform.dx()) || transform.dy() != qRound(transform.dy())
        || painter->opacity() < 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || rect.width() > 0xffff || rect.height() > 0xffff || rect.isEmpty())
        return false;
    // The pen's line is centred on the rectangle's edges: half a pixel of it lies outside.
    const quint64 key = (quint64(rect.width()) << 48) | (quint64(rect.height()) << 32) | pen.color().rgba();
    // The key holds no pen width or style, so callers must pass pens that differ in colour alone.
    auto found = m_gridOutlines.constFind(key);
    if (found == m_gridOutlines.constEnd()) {
        // Dropping the whole cache at 64 entries bounds its memory, for example while columns are
        // being resized through many widths.
        if (m_gridOutlines.size() >= 64)
            m_gridOutlines.clear();
        // One pixel of margin on each side takes the outer half of the line. A 100 by 20 rectangle
        // at (10, 20) gets a 102 by 22 image, drawn at (9, 19).
        QImage outline(rect.size() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        outline.fill(Qt::transparent);
        QPainter drawn(&outline);
        drawn.setRenderHint(QPainter::Antialiasing, true);
        drawn.setBrush(Qt::NoBrush);
        drawn.setPen(pen);
        drawn.drawRect(QRect(QPoint(1, 1), rect.size()));
        // The painter has to finish before the image is put into the hash.
        drawn.end();
        found = m_gridOutlines.insert(key, outline);
    }
    painter->drawImage(rect.topLeft() - QPoint(1, 1), found.value());
    return true;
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
    // With only the left side thick, the content starts 3 pixels in from the left and keeps 1
    // pixel on the other sides.
    content.rect = QRect(QPoint(full.left() + inset(style, LeftThick), full.top() + inset(style, TopThick)),
                         QPoint(full.right() - inset(style, RightThick), full.bottom() - inset(style, BottomThick)));
    // Content first, so that the frame lines end up on top.
    QStyledItemDelegate::paint(painter, content, index);

    const FramePens pens;
    painter->save();
    if (cell) {
        // Later sides cover earlier ones where they meet at a corner, so the top line, drawn last,
        // wins at both of its ends.
        painter->setPen(pens.forSide(style, LeftThin, LeftThick));
        painter->drawLine(full.topLeft(), full.bottomLeft());
        painter->setPen(pens.forSide(style, BottomThin, BottomThick));
        painter->drawLine(full.bottomLeft(), full.bottomRight());
        painter->setPen(pens.forSide(style, RightThin, RightThick));
        painter->drawLine(full.bottomRight(), full.topRight());
        painter->setPen(pens.forSide(style, TopThin, TopThick));
        painter->drawLine(full.topRight(), full.topLeft());
    } else if (!drawGridOutline(painter, full, pens.grid)) {
        // Uses the same settings as the cached image, so both ways look alike.
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pens.grid);
        painter->drawRect(full);
    }
    painter->restore();
}

} // namespace TableEditUI
} // namespace Orvan
