/*
 * Formats a paragraph by cutting it at word boundaries and asking the checker about the pieces.
 * Switching on or off formats the whole document again, while a new cursor is only stored and
 * counts from the next formatting on.
 */
#include "language/spelling/SpellTextEditHighlighter.h"

#include "language/spelling/SpellChecker.h"

#include <QTextBoundaryFinder>
#include <QTextCharFormat>

namespace Orvan {
namespace SpellCheckerLib {

SpellTextEditHighlighter::SpellTextEditHighlighter(QTextDocument *document, SpellChecker *checker)
    : QSyntaxHighlighter(document)
    , m_checker(checker)
{
}

SpellTextEditHighlighter::~SpellTextEditHighlighter() = default;

void SpellTextEditHighlighter::enable()
{
    m_enabled = true;
    rehighlight();
}

void SpellTextEditHighlighter::disable()
{
    m_enabled = false;
    rehighlight();
}

void SpellTextEditHighlighter::handleCursorPositionChanged(const QTextCursor &cursor)
{
    m_cursor = cursor;
}

void SpellTextEditHighlighter::highlightBlock(const QString &text)
{
    // Returning without setting a format also removes earlier underlines, which is how disable()
    // clears them.
    if (!m_enabled || !m_checker || !m_checker->isStarted() || text.isEmpty())
        return;
    QTextCharFormat misspelled;
    misspelled.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    misspelled.setUnderlineColor(QColor(QStringLiteral("red")));

    const QTextBlock block = currentBlock();
    const bool cursorInBlock = !m_cursor.isNull() && m_cursor.block() == block;
    // -1 matches no boundary, so without a cursor in this paragraph every word is tested.
    const int cursorAt = cursorInBlock ? m_cursor.position() - block.position() : -1;

    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int start = 0;
    while (start < text.size()) {
        int end = finder.toNextBoundary();
        if (end < 0)
            end = text.size();
        // The word being typed at the end of the paragraph is left alone.
        if (cursorAt == end && end == text.size())
            break;
        const int length = end - start;
        // Single spaces and punctuation marks are passed over; a one-letter word and longer runs
        // such as "42" go to the checker.
        if (!(length == 1 && !text.at(start).isLetter())) {
            if (!m_checker->isCorrect(text.mid(start, length)))
                setFormat(start, length, misspelled);
        }
        start = end;
    }
}

} // namespace SpellCheckerLib
} // namespace Orvan
