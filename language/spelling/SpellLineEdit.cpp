/*
 * Joins a line edit to the spell checker through its context menu and as a spell-check job. For
 * the menu, the word under the mouse is selected and remembered, and the replace and add slots
 * insert over that selection. For the job, startJob counts the words, nextChunk hands out this
 * same object once, and nextWord selects one word after another. The place in the text travels
 * between these calls as a QVariant record; what is kept here is the user's own selection, from
 * beginChunk on.
 */
#include "language/spelling/SpellLineEdit.h"

#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellLineEditHighlighter.h"
#include "language/spelling/SpellMenuEntries.h"
#include "widgets/controls/ScreenLayout.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRect>
#include <QRegularExpression>

namespace Orvan {
namespace SpellCheckerLib {

SpellLineEdit::SpellLineEdit(QLineEdit *edit, SpellChecker *checker, QObject *parent)
    : SpellLineEditIF(parent)
    , m_edit(edit)
    , m_checker(checker)
{
    m_highlighter = new SpellLineEditHighlighter(edit, checker);
    if (checker) {
        connect(checker, &SpellChecker::changed, m_highlighter.data(), &SpellLineEditHighlighter::rehighlight);
        connect(checker, &SpellChecker::enableSyntaxHighlighter, m_highlighter.data(),
                &SpellLineEditHighlighter::enable);
        connect(checker, &SpellChecker::disableSyntaxHighlighter, m_highlighter.data(),
                &SpellLineEditHighlighter::disable);
    }
    if (edit) {
        connect(edit, &QLineEdit::cursorPositionChanged, this, &SpellLineEdit::handleCursorPositionChanged);
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, &SpellLineEdit::handleCustomContextMenuRequested);
    }
}

SpellLineEdit::~SpellLineEdit() = default;

void SpellLineEdit::addSpellMenuActions(QMenu *menu, const QPoint &pos)
{
    if (!m_checker || !menu || !m_edit)
        return;
    m_currentWord.clear();
    LineEditSelection record = LineEditSelection::capture(m_edit);
    // The clicked point, not the text cursor, decides the word. The selection made here has to
    // last while the menu is open, since replaceWord relies on it.
    record.cursorPosition = m_edit->cursorPositionAt(pos);
    record.selectSegmentAt(m_edit);
    m_currentWord = m_edit->selectedText();
    addSpellMenuEntries(menu, this, m_checker->suggest(m_currentWord), m_currentWord, record.hasSelection,
                        &SpellLineEdit::replaceWord, &SpellLineEdit::addToDictionary, &SpellLineEdit::ignoreWord);
}

QMenu *SpellLineEdit::createContextMenu(const QPoint &pos)
{
    if (!m_edit)
        return nullptr;
    QMenu *menu = m_edit->createStandardContextMenu();
    addSpellMenuActions(menu, pos);
    return menu;
}

void SpellLineEdit::handleCustomContextMenuRequested(const QPoint &pos)
{
    QMenu *menu = createContextMenu(pos);
    if (!menu)
        return;
    // popup() returns at once, so the menu cannot be deleted here and goes when it closes instead.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_edit->mapToGlobal(pos));
}

void SpellLineEdit::replaceWord()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action && m_edit)
        m_edit->insert(action->text());
}

void SpellLineEdit::addToDictionary()
{
    if (!m_checker)
        return;
    const QString word = m_currentWord;
    m_checker->addWord(word);
    if (m_edit)
        m_edit->insert(word);
}

void SpellLineEdit::ignoreWord()
{
    if (m_checker)
        m_checker->ignoreWord(m_currentWord);
}

void SpellLineEdit::handleCursorPositionChanged(int, int)
{
    // The highlighter holds back while the cursor stands at the end of the text; this call
    // underlines the last word once the cursor has moved away from it.
    if (m_edit && m_highlighter)
        m_highlighter->rehighlight();
}

// --- the job

QVariant SpellLineEdit::startJob()
{
    // Matches the last character of each run of word characters: "one two" counts 2, and "don't"
    // also counts 2, because the apostrophe ends a run.
    static const QRegularExpression wordEnd(QStringLiteral("\\w\\b"));
    int count = 0;
    if (m_edit) {
        QRegularExpressionMatchIterator it = wordEnd.globalMatch(m_edit->text());
        while (it.hasNext()) {
            it.next();
            ++count;
        }
    }
    setWordCount(count);
    return 0;
}

QPair<QVariant, SpellCheckChunk *> SpellLineEdit::nextChunk(const QVariant &position)
{
    // Position 0, from startJob, yields this object and position 1; position 1 yields null, as
    // there is no second chunk.
    if (position.toInt() == 1)
        return qMakePair(QVariant(0), static_cast<SpellCheckChunk *>(nullptr));
    return qMakePair(QVariant(1), static_cast<SpellCheckChunk *>(this));
}

void SpellLineEdit::finishJob(bool stopped)
{
    emit jobFinished(stopped);
}

// --- the chunk

QVariant SpellLineEdit::beginChunk()
{
    m_savedSelection = LineEditSelection::capture(m_edit);
    return LineEditSelection().toVariant();
}

void SpellLineEdit::finishChunk(bool stopped)
{
    if (!m_edit)
        return;
    // After a stop the selection is left as the check last set it.
    if (!stopped)
        m_savedSelection.apply(m_edit);
    emit chunkFinished();
}

QPair<QVariant, QString> SpellLineEdit::nextWord(const QVariant &position)
{
    LineEditSelection record = LineEditSelection::fromVariant(position);
    if (!m_edit)
        return qMakePair(record.toVariant(), QString());
    record.apply(m_edit);
    // Position 0 is the start, where the first word is taken without advancing. An empty word
    // tells the caller that none is left.
    if (record.cursorPosition > 0 && !record.advance(m_edit))
        return qMakePair(record.toVariant(), QString());
    if (!record.selectSegmentAt(m_edit))
        return qMakePair(record.toVariant(), QString());
    // Puts the record behind the word for the next call: start 4 and length 3 give 7.
    record.cursorPosition = record.selectionStart + record.selectionLength;
    return qMakePair(record.toVariant(), m_edit->selectedText());
}

void SpellLineEdit::selectWord(const QVariant &position)
{
    if (m_edit)
        LineEditSelection::fromVariant(position).apply(m_edit);
}

QRect SpellLineEdit::wordScreenRect(const QVariant &)
{
    // One line: the dialog keeps clear of all of it.
    return m_edit ? UIUtil::screenRectOf(m_edit, m_edit->rect()) : QRect();
}

QVariant SpellLineEdit::replaceWordAt(const QVariant &position, const SpellResult &result)
{
    LineEditSelection record = LineEditSelection::fromVariant(position);
    if (!m_edit)
        return position;
    record.apply(m_edit);
    m_edit->insert(result.replacement);
    // The walk goes on behind the new text, whatever the length of the old: "there" put in at 4
    // gives 9.
    record.cursorPosition = record.selectionStart + result.replacement.size();
    return record.toVariant();
}

} // namespace SpellCheckerLib
} // namespace Orvan
