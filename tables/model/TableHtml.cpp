/*
 * Turns a list of cells into one HTML table element. The cells are sorted and looked up by
 * position; a walk over their content range then writes a row at a time, and a position gives the
 * cell's own td, a blank td, or nothing where a span covers it. A cell builds its td from its
 * font, colours, frame, spans and alignment. A whole table goes the same way as a loose list,
 * passing itself as the source of padding and border.
 */
#include "tables/model/Table.h"

#include "richtext/TextForms.h"
#include "tables/model/CellSpanCover.h"
#include "tables/model/TableCell.h"

#include <QHash>

namespace Orvan {
namespace TableLib {

namespace {

using namespace UIUtil::AlignmentEnum;

QString horizontalWord(int alignment)
{
    // Flags are tested in a fixed order, so a value holding both Left and HCenter gives "left".
    // Without a horizontal flag the result is empty and the caller writes no align attribute.
    if (alignment & Left)
        return QStringLiteral("left");
    if (alignment & Right)
        return QStringLiteral("right");
    if (alignment & HCenter)
        return QStringLiteral("center");
    if (alignment & Justify)
        return QStringLiteral("justify");
    return QString();
}

QString verticalWord(int alignment)
{
    if (alignment & Top)
        return QStringLiteral("top");
    if (alignment & Bottom)
        return QStringLiteral("bottom");
    // The valign attribute names the vertical centre "middle", unlike "center" for align.
    if (alignment & VCenter)
        return QStringLiteral("middle");
    return QString();
}

// A font family from a document is outside text: it goes into a quoted CSS string, so
// it can neither end the declaration nor, once the attribute is escaped, the attribute.
QString cssString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(QLatin1Char('\''));
    for (const QChar c : text) {
        // A family named A'B comes out as 'A\'B'. Line breaks are dropped, since a bare one would
        // end the CSS string early.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out.append(QLatin1Char('\\'));
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        out.append(c);
    }
    out.append(QLatin1Char('\''));
    return out;
}

using PositionKey = QPair<int, int>;

} // namespace

QString TableCell::toHtml() const
{
    // A hidden cell still holds its place in the row, but shows neither its value nor its style.
    if (m_isHidden)
        return QStringLiteral("<td>&nbsp;</td>");

    QString style;
    style += QStringLiteral("color:%1; ").arg(UIUtil::colorToString(m_color));
    if (m_backgroundColor.isValid())
        style += QStringLiteral("background-color:%1; ").arg(UIUtil::colorToString(m_backgroundColor));
    style += QStringLiteral("font-size:%1pt; ").arg(m_font.pointSize());
    style += QStringLiteral("font-family:%1; ").arg(cssString(m_font.family()));
    if (m_font.style() != QFont::StyleNormal)
        style += QStringLiteral("font-style:italic; ");
    // Weight 57 itself is still written as normal; only heavier fonts become bold.
    if (m_font.weight() > 57)
        style += QStringLiteral("font-weight:bold; ");
    if (m_font.underline())
        style += QStringLiteral("text-decoration:underline; ");
    style += m_frameStyle == 1 ? QStringLiteral("border-style:none") : QStringLiteral("border-style:solid");

    // The finished style is escaped once, here. Escaping a part earlier as well would turn its
    // ampersands into text.
    QString html = QStringLiteral("<td style=\"") + style.toHtmlEscaped() + QLatin1Char('"');
    if (m_rowSpan != 1)
        html += QStringLiteral(" rowspan=%1").arg(m_rowSpan);
    if (m_colSpan != 1)
        html += QStringLiteral(" colspan=%1").arg(m_colSpan);
    const QString horizontal = horizontalWord(m_alignment);
    if (!horizontal.isEmpty())
        html += QStringLiteral(" align=") + horizontal;
    const QString vertical = verticalWord(m_alignment);
    if (!vertical.isEmpty())
        html += QStringLiteral(" valign=") + vertical;
    html += QLatin1Char('>') + valueText().toHtmlEscaped() + QStringLiteral("</td>");
    return html;
}

QString Table::cellsToHtml(const TableProperties &properties, const CellList &cells)
{
    const CellList sorted = sortedByPosition(cells);
    QHash<PositionKey, TableCell *> anchored;
    anchored.reserve(sorted.size());
    for (TableCell *cell : sorted) {
        const PositionKey key(cell->coords().row, cell->coords().column);
        // When two cells claim one position, the first in sorted order is written and the later
        // one is left out.
        if (!anchored.contains(key))
            anchored.insert(key, cell);
    }
    // Positions under another cell's span get no element of their own.
    CellSpanCover cover(sorted);

    const CellRange range = contentRange(sorted);
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"%1\" border=\"%2\" "
                                  "style=\"border-style:solid; border-color:%3;\" width=\"100%\"> \n")
                       .arg(properties.cellPadding())
                       .arg(properties.borderLineWidth())
                       .arg(UIUtil::colorToString(properties.borderColor()));
    // The 64-bit counters can step past a last row or column at the int limit without overflowing.
    for (qint64 row = range.from.row; row <= range.to.row; ++row) {
        html += QStringLiteral("<tr>\n");
        const QVector<CellSpanCover::Run> covered = cover.coveredRuns(row);
        int run = 0;
        for (qint64 column = range.from.column; column <= range.to.column; ++column) {
            // Runs wholly left of this column are passed once and not looked at again, which
            // relies on the runs coming in column order.
            while (run < covered.size() && covered.at(run).last < column)
                ++run;
            if (run < covered.size() && covered.at(run).first <= column) {
                // The loop's own increment does the last step: with a run from 2 to 4, reaching
                // column 2 sets 4 and the next column looked at is 5.
                column = covered.at(run).last;
                continue;
            }
            // The lookup gives null where no cell sits; the blank td keeps the columns after it in
            // line.
            if (const TableCell *cell = anchored.value(PositionKey(int(row), int(column))))
                html += cell->toHtml() + QLatin1Char('\n');
            else
                html += QStringLiteral("<td>&nbsp;</td>\n");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    return html;
}

QString Table::toHtml() const
{
    return cellsToHtml(*this, m_cells);
}

} // namespace TableLib
} // namespace Orvan
