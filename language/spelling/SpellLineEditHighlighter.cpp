/*
 * Checks a line edit's text word by word and sends the edit its wavy underlines in one event. Text
 * changes, enabling and disabling all lead to rehighlight, which builds the set anew from the
 * current text. No ranges are kept between passes, because each event replaces the formats of the
 * one before.
 */
#include "language/spelling/SpellLineEditHighlighter.h"

#include "language/spelling/SpellChecker.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>

namespace Orvan {
namespace SpellCheckerLib {

SpellLineEditHighlighter::SpellLineEditHighlighter(QLineEdit *edit, SpellChecker *checker)
    : QObject(edit)
    , m_edit(edit)
    , m_checker(checker)
{
    if (!edit)
        return;
    m_cursorPosition = edit->cursorPosition();
    connect(edit, &QLineEdit::cursorPositionChanged, this, &SpellLineEditHighlighter::handleCursorPositionChanged);
    connect(edit, &QLineEdit::textChanged, this, &SpellLineEditHighlighter::rehighlight);
    rehighlight();
}

SpellLineEditHighlighter::~SpellLineEditHighlighter() = default;

void SpellLineEditHighlighter::handleCursorPositionChanged(int, int newPosition)
{
    m_cursorPosition = newPosition;
}

void SpellLineEditHighlighter::enable()
{
    m_enabled = true;
    rehighlight();
}

void SpellLineEditHighlighter::disable()
{
    m_enabled = false;
    rehighlight();
}

void SpellLineEditHighlighter::rehighlight()
{
    if (!m_edit)
        return;
    QList<QInputMethodEvent::Attribute> ranges;
    // Tested before the checker, so that underlines can be taken off even when no dictionary is
    // loaded; the empty list does the clearing.
    if (!m_enabled) {
        QInputMethodEvent clear(QString(), ranges);
        QCoreApplication::sendEvent(m_edit.data(), &clear);
        return;
    }
    if (!m_checker || !m_checker->isStarted())
        return;
    QTextCharFormat misspelled;
    misspelled.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    misspelled.setUnderlineColor(QColor(QStringLiteral("red")));

    const QString text = m_edit->text();
    const int cursor = m_edit->cursorPosition();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int start = 0;
    while (start < text.size()) {
        int end = finder.toNextBoundary();
        if (end < 0)
            end = text.size();
        // The field is being typed at its end: what shows stays as it is. The field's own
        // cursor counts, since the text changes before the cursor move is announced.
        if (end == cursor && end == text.size())
            return;
        const int length = end - start;
        // Attribute positions count from the cursor: in "teh cat" with the cursor at 5, a rejected
        // "teh" starts at 0 - 5 = -5. The space is a single character that is no letter, so it is
        // not looked up.
        if (!(length == 1 && !text.at(start).isLetter()) && !m_checker->isCorrect(text.mid(start, length)))
            ranges.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, start - cursor, length, misspelled));
        start = end;
    }
    // Sent even without ranges, or the underline of a word since corrected would stay.
    QInputMethodEvent event(QString(), ranges);
    QCoreApplication::sendEvent(m_edit.data(), &event);
}

} // namespace SpellCheckerLib
} // namespace Orvan
