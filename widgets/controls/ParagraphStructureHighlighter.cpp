/*
 * Marks the opening, middle and closing sentences of each text block as the document is edited. Qt
 * calls highlightBlock() for one block at a time, which splits it at sentence boundaries and takes
 * each part's look from elementFormat(). The setters store a changed value and then rehighlight
 * the whole document; an equal value returns early and saves that work.
 */
#include "widgets/controls/ParagraphStructureHighlighter.h"

#include <QTextBoundaryFinder>
#include <QTextEdit>

namespace Orvan {
namespace UIUtil {

ParagraphStructureHighlighter::ParagraphStructureHighlighter(QTextEdit *edit)
    : QSyntaxHighlighter(edit ? edit->document() : nullptr)
    , m_colors{QColor(0xf3, 0xc2, 0xc2), QColor(0xf1, 0xe9, 0x6d), QColor(0xbd, 0xef, 0xac)}
{
}

QColor ParagraphStructureHighlighter::elementColor(int element) const
{
    return element >= 0 && element < 3 ? m_colors[element] : QColor();
}

void ParagraphStructureHighlighter::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    rehighlight();
}

void ParagraphStructureHighlighter::setStyle(int style)
{
    if (style == m_style)
        return;
    m_style = style;
    rehighlight();
}

void ParagraphStructureHighlighter::setElementColor(int element, const QColor &colour)
{
    if (element < 0 || element > 2 || m_colors[element] == colour)
        return;
    m_colors[element] = colour;
    rehighlight();
}

QTextCharFormat ParagraphStructureHighlighter::elementFormat(int element) const
{
    QTextCharFormat format;
    const QColor colour = elementColor(element);
    switch (m_style) {
    case 0:
        format.setBackground(colour);
        break;
    case 1:
        format.setForeground(colour);
        break;
    case 2:
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setUnderlineColor(colour);
        break;
    case 3:
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(colour);
        break;
    case 4: {
        static const QTextCharFormat::UnderlineStyle lines[3] = {
            QTextCharFormat::DashUnderline, QTextCharFormat::DotLine, QTextCharFormat::DashDotLine};
        if (element >= 0 && element < 3)
            format.setUnderlineStyle(lines[element]);
        break;
    }
    default:
        break;
    }
    return format;
}

void ParagraphStructureHighlighter::highlightBlock(const QString &text)
{
    // Returning without setFormat() leaves the block plain, because QSyntaxHighlighter drops a
    // block's old formats before each call. This is how disabling clears the marks.
    if (!m_enabled || text.isEmpty())
        return;
    const int length = text.length();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    finder.toStart();
    const int first = finder.toNextBoundary();
    if (first < 0) {
        setFormat(0, length, elementFormat(0));
        return;
    }
    finder.toEnd();
    // For "One. Two. Six." the boundaries are 0, 5, 10 and 14, so first is 5, last is 10 and the
    // middle runs from 5 to 10. With two sentences first equals last and no middle is set; with
    // one, last is 0 and the whole block is marked as first.
    const int last = finder.toPreviousBoundary();
    if (first > 0)
        setFormat(0, first, elementFormat(0));
    if (last > 0 && first < last)
        setFormat(first, last - first, elementFormat(1));
    if (last > 0 && last < length)
        setFormat(last, length - last, elementFormat(2));
}

} // namespace UIUtil
} // namespace Orvan
