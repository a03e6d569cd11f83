/*
 * Gives one text edit its underlining, its spelling menu entries and a word-by-word walk for the
 * spell check. The walk starts with startJob() and nextChunk(), which hands out the object itself
 * as the single chunk; beginChunk() yields the position before the first word, and each nextWord()
 * takes the position of the word before it. Ordinary steps are read from a cached paragraph, the
 * others are left to a text cursor. The menu entries work through the edit's selection and
 * m_currentWord, both set while the menu is filled, so their slots depend on addSpellMenuActions()
 * having run.
 */
#include "language/spelling/SpellTextEdit.h"

#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellMenuEntries.h"
#include "language/spelling/SpellTextEditHighlighter.h"
#include "widgets/controls/ScreenLayout.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace Orvan {
namespace SpellCheckerLib {

namespace {

// An embedded picture stands in the text as this character.
constexpr ushort ObjectReplacement = 0xFFFC;

// Whether the character at the position carries a hyperlink target: a selection that ends
// just behind a link would otherwise pass the last word of the link.
bool startsInLink(QTextDocument *document, int position)
{
    QTextCursor at(document);
    // charFormat() describes the character before the cursor, so position + 1 asks about the
    // character at the position. The clamp keeps the cursor inside the document.
    at.setPosition(qMin(position + 1, document->characterCount() - 1));
    return !at.charFormat().anchorHref().isEmpty();
}

// The characters at which the cursor's word moves stop besides white space.
bool isWordSeparator(QChar c)
{
    switch (c.unicode()) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';': case '-':
    case '<': case '>': case '[': case ']': case '(': case ')': case '{': case '}': case '=': case '/':
    case '+': case '%': case '&': case '^': case '*': case '\'': case '"': case '`': case '~': case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

// Where a move to the start of the next word from `at` ends inside a paragraph's text: past
// the rest of the word (or the run of separators) and the white space behind it.
int skipWord(const QString &text, int at)
{
    // In "one, two" a move from 3 passes the comma and the space and ends at 5. In "one two" a
    // move from 3 finds no word left to pass, only the space, and ends at 4. At the end of the
    // text the result is the text's length.
    const int length = text.size();
    if (at < length && isWordSeparator(text.at(at))) {
        while (at < length && isWordSeparator(text.at(at)))
            ++at;
    } else {
        while (at < length && !text.at(at).isSpace() && !isWordSeparator(text.at(at)))
            ++at;
    }
    while (at < length && text.at(at).isSpace())
        ++at;
    return at;
}

// Where a move to the end of the word that begins at `at` ends.
int wordEnd(const QString &text, int at)
{
    // An apostrophe is a separator too, so in "don't" the word that begins at 0 ends at 3.
    const int length = text.size();
    while (at < length && !text.at(at).isSpace() && !isWordSeparator(text.at(at)))
        ++at;
    return at;
}

QChar lastSelected(const QTextCursor &cursor)
{
    const QString text = cursor.selectedText();
    return text.isEmpty() ? QChar() : text.at(text.size() - 1);
}

} // namespace

// Either pointer may be null: without an edit no highlighter is made, and without a checker there
// are no verdict changes to follow.
SpellTextEdit::SpellTextEdit(QTextEdit *edit, SpellChecker *checker, QObject *parent)
    : SpellTextEditIF(parent)
    , m_edit(edit)
    , m_checker(checker)
{
    makeHighlighter();
    if (checker)
        connect(checker, &SpellChecker::changed, this, &SpellTextEdit::handleTextDocumentChanged, Qt::UniqueConnection);
    if (edit)
        connect(edit, &QTextEdit::cursorPositionChanged, this, &SpellTextEdit::handleCursorPositionChanged,
                Qt::UniqueConnection);
}

SpellTextEdit::~SpellTextEdit() = default;

void SpellTextEdit::makeHighlighter()
{
    if (!m_edit)
        return;
    // The document becomes the highlighter's parent and owns it; m_highlighter only watches. An
    // earlier highlighter is not removed here, that is up to the caller.
    auto *highlighter = new SpellTextEditHighlighter(m_edit->document(), m_checker.data());
    if (m_checker) {
        connect(m_checker.data(), &SpellChecker::enableSyntaxHighlighter, highlighter,
                &SpellTextEditHighlighter::enable, Qt::UniqueConnection);
        connect(m_checker.data(), &SpellChecker::disableSyntaxHighlighter, highlighter,
                &SpellTextEditHighlighter::disable, Qt::UniqueConnection);
    }
    m_highlighter = highlighter;
}

void SpellTextEdit::handleTextDocumentChanged()
{
    if (!m_edit)
        return;
    // A highlighter that went away together with its document reads as null here, and deleting
    // null does nothing. Making a new one instead of reusing the old also picks up the document
    // the edit has now.
    QPointer<SpellTextEditHighlighter> old = m_highlighter;
    // The old one lets go of its document first, so that the new one alone formats it.
    if (old)
        old->setDocument(nullptr);
    makeHighlighter();
    delete old.data();
    handleCursorPositionChanged();
    // The verdicts changed now: the underlines follow at once, not on the next idle turn.
    if (m_highlighter)
        m_highlighter->rehighlight();
}

bool SpellTextEdit::isMisspelled(const QString &word)
{
    // Without a checker no word counts as misspelled.
    return m_checker && !m_checker->isCorrect(word);
}

void SpellTextEdit::addSpellMenuActions(QMenu *menu, const QPoint &pos)
{
    if (!m_checker || !menu || !m_edit)
        return;
    m_currentWord.clear();
    QTextCursor word = m_edit->cursorForPosition(pos);
    word.select(QTextCursor::WordUnderCursor);
    // The entries appear only when the edit's selection covers exactly the word at the given
    // point. Otherwise the menu stays as it is and m_currentWord stays empty.
    const QTextCursor own = m_edit->textCursor();
    const bool sameWord = own.hasSelection() && own.selectionStart() == word.selectionStart()
                          && own.selectionEnd() == word.selectionEnd();
    if (!sameWord)
        return;
    // The slots insert over the edit's selection, so the word has to be the selected text when an
    // entry is triggered.
    m_edit->setTextCursor(word);
    m_currentWord = word.selectedText();
    if (m_currentWord == QString(QChar(ObjectReplacement)))
        return;
    addSpellMenuEntries(menu, this, m_checker->suggest(m_currentWord), m_currentWord, word.hasSelection(), &SpellTextEdit::replaceWord,
                        &SpellTextEdit::addToDictionary, &SpellTextEdit::ignoreWord);
}

void SpellTextEdit::replaceWord()
{
    // The suggestion is known only by the text of the triggered action; a direct call has no
    // sender and changes nothing.
    auto *action = qobject_cast<QAction *>(sender());
    if (action && m_edit)
        m_edit->insertPlainText(action->text());
}

void SpellTextEdit::addToDictionary()
{
    if (!m_checker)
        return;
    const QString word = m_currentWord;
    m_checker->addWord(word);
    // Writing the word over its own selection leaves the wording as it was but counts as an edit,
    // so the highlighter formats the paragraph again.
    if (m_edit)
        m_edit->insertPlainText(word);
}

void SpellTextEdit::ignoreWord()
{
    if (m_checker)
        m_checker->ignoreWord(m_currentWord);
}

void SpellTextEdit::handleCursorPositionChanged()
{
    if (!m_edit || !m_highlighter)
        return;
    // Without focus nobody is typing here, so a null cursor is passed and the highlighter spares
    // no word.
    m_highlighter->handleCursorPositionChanged(m_edit->hasFocus() ? m_edit->textCursor() : QTextCursor());
}

// --- the job

QVariant SpellTextEdit::startJob()
{
    // The words are counted by their ends: a letter, digit or underscore not followed by one.
    int count = 0;
    if (m_edit) {
        auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
        // Paragraph by paragraph: a paragraph's end ends its last word.
        for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const int length = text.size();
            for (int i = 0; i < length; ++i) {
                // "it's 2" counts as three: "it", "s" and "2". The walk in nextWord() steps over
                // "2", because a word there has to begin with a letter, so the count can exceed
                // the words visited.
                if (isWordCharacter(text.at(i)) && (i + 1 == length || !isWordCharacter(text.at(i + 1))))
                    ++count;
            }
        }
    }
    setWordCount(count);
    return 0;
}

// Position 0, as startJob() returns it, gives this object as the chunk and 1 as the next position;
// position 1 gives a null chunk, which ends the job.
QPair<QVariant, SpellCheckChunk *> SpellTextEdit::nextChunk(const QVariant &position)
{
    if (position.toInt() == 1)
        return qMakePair(QVariant(0), static_cast<SpellCheckChunk *>(nullptr));
    return qMakePair(QVariant(1), static_cast<SpellCheckChunk *>(this));
}

void SpellTextEdit::finishJob(bool stopped)
{
    emit jobFinished(stopped);
}

// --- the chunk

QVariant SpellTextEdit::beginChunk()
{
    if (m_edit)
        m_savedCursor = m_edit->textCursor();
    // A word end of 0 tells nextWord() that no word has been visited yet, so it begins at the
    // start of the text instead of moving on first.
    return QPoint(0, 0);
}

void SpellTextEdit::finishChunk(bool stopped)
{
    if (!m_edit)
        return;
    // A stopped check leaves the selection on the word it reached. A completed one puts the cursor
    // back where it was, without the former selection, and within the bounds of a text that
    // replacements may have shortened.
    if (!stopped) {
        QTextCursor back = m_edit->textCursor();
        back.setPosition(qBound(0, m_savedCursor.position(), m_edit->document()->characterCount() - 1));
        m_edit->setTextCursor(back);
    }
    emit chunkFinished();
}

void SpellTextEdit::forgetParagraph()
{
    // Position -1 marks the cache as empty. The document stays remembered, so loadParagraph() need
    // not connect to it again.
    m_paragraph.position = -1;
}

bool SpellTextEdit::loadParagraph(int position)
{
    QTextDocument *document = m_edit->document();
    // The paragraph's end position belongs to it: one that begins at 10 with seven characters
    // serves 10 to 17, and the next begins at 18. The walk asks for 17 after a word that closes
    // the paragraph.
    if (m_paragraph.document == document && m_paragraph.position >= 0 && position >= m_paragraph.position
        && position <= m_paragraph.position + m_paragraph.text.size())
        return true;
    if (m_paragraph.document != document) {
        // A document the edit no longer shows must not empty the cache of the present one.
        if (m_paragraph.document)
            disconnect(m_paragraph.document.data(), nullptr, this, nullptr);
        m_paragraph.document = document;
        connect(document, &QTextDocument::contentsChanged, this, &SpellTextEdit::forgetParagraph,
                Qt::UniqueConnection);
    }
    // Emptied before the search, so that a failed search does not leave the former paragraph in
    // use.
    m_paragraph.position = -1;
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return false;
    m_paragraph.position = block.position();
    m_paragraph.text = block.text();
    m_paragraph.hasLink = false;
    // One link anywhere is enough: the whole paragraph is then left to the cursor walk, which
    // tests links word by word.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd() && !m_paragraph.hasLink; ++it)
        m_paragraph.hasLink = !it.fragment().charFormat().anchorHref().isEmpty();
    return true;
}

// Takes the end of the previous word and works in paragraph offsets, which differ from document
// positions by m_paragraph.position. Each false sends nextWord() to the cursor walk and leaves the
// word untouched.
bool SpellTextEdit::quickNextWord(const QPoint &at, QPair<QVariant, QString> &word)
{
    const int last = m_edit->document()->characterCount() - 1;
    const int from = at.y();
    // The first step, with no word behind it, a position at the document's end and a reversed or
    // negative one are all left to the cursor walk.
    if (from <= 0 || from >= last || at.x() < 0 || at.x() > from)
        return false;
    if (!loadParagraph(from) || m_paragraph.hasLink)
        return false;
    // With "one two, six" as the whole document, the position (0, 3) leads to start 4 and end 7,
    // which is "two". From 7 the start is 9 and the end 12; that is the document's last position,
    // so the cursor walk takes "six".
    int start = skipWord(m_paragraph.text, from - m_paragraph.position);
    int end = 0;
    if (start < m_paragraph.text.size()) {
        if (!m_paragraph.text.at(start).isLetter())
            return false;
        end = wordEnd(m_paragraph.text, start);
        start += m_paragraph.position;
        end += m_paragraph.position;
        if (end >= last)
            return false;
    } else {
        // At the paragraph's end the walk takes the next paragraph's first word up to the
        // start of the word after it.
        const int next = m_paragraph.position + m_paragraph.text.size() + 1;
        // The next paragraph has to begin right behind the separator and open with a letter.
        if (next >= last || !loadParagraph(next) || m_paragraph.hasLink || m_paragraph.position != next
            || m_paragraph.text.isEmpty() || !m_paragraph.text.at(0).isLetter())
            return false;
        start = next;
        end = next + skipWord(m_paragraph.text, 0);
    }
    QString text = m_paragraph.text.mid(start - m_paragraph.position, end - start);
    // Cuts the white space taken along by skipWord() and closing digits, so "chap2" becomes
    // "chap". The end moves with the text, because the position has to cover exactly the word
    // returned.
    while (!text.isEmpty() && !text.at(text.size() - 1).isLetter()) {
        text.chop(1);
        --end;
    }
    word = qMakePair(QVariant(QPoint(start, end)), text);
    return true;
}

QPair<QVariant, QString> SpellTextEdit::nextWord(const QVariant &position)
{
    const QPair<QVariant, QString> exhausted(QPoint(0, 0), QString());
    if (!m_edit)
        return exhausted;
    QPair<QVariant, QString> quick;
    if (quickNextWord(position.toPoint(), quick))
        return quick;
    QTextDocument *document = m_edit->document();
    const int last = document->characterCount() - 1;
    const QPoint at = position.toPoint();
    QTextCursor cursor(document);
    cursor.setPosition(qBound(0, at.x(), last));
    cursor.setPosition(qBound(0, at.y(), last), QTextCursor::KeepAnchor);
    // After a visited word the cursor first leaves it, which also drops the selection; failing to
    // move means the text is used up.
    if (at.y() > 0) {
        if (!cursor.movePosition(QTextCursor::NextWord))
            return exhausted;
    }
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    for (;;) {
        if (cursor.atEnd())
            break;
        const QString selected = cursor.selectedText();
        if (selected.isEmpty()) {
            if (!cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor))
                break;
            continue;
        }
        // The format at the cursor covers the end of the selection, startsInLink() its beginning;
        // a word is taken only when neither lies in a link.
        if (selected.at(0).isLetter() && cursor.charFormat().anchorHref().isEmpty()
            && !startsInLink(document, qMin(cursor.anchor(), cursor.position())))
            break;
        // A leading non-letter, or a word inside a hyperlink: the anchor moves on.
        const int anchor = cursor.anchor() + 1;
        // The end may not fall behind the anchor. Where they meet, the selection is empty and the
        // next turn stretches it to the following word: in "2 big cats" it goes from "2" over the
        // space to "big ", whose trailing space the loop below cuts.
        const int end = qMax(anchor, cursor.position());
        cursor.setPosition(anchor);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    while (cursor.hasSelection() && !lastSelected(cursor).isLetter()) {
        const int anchor = cursor.anchor();
        const int end = cursor.position() - 1;
        cursor.setPosition(anchor);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    // The position returned is the one the next call expects, and what selectWord() and
    // replaceWordAt() take.
    return qMakePair(QVariant(QPoint(cursor.anchor(), cursor.position())), cursor.selectedText());
}

void SpellTextEdit::selectWord(const QVariant &position)
{
    if (!m_edit)
        return;
    const QPoint at = position.toPoint();
    const int last = m_edit->document()->characterCount() - 1;
    QTextCursor cursor(m_edit->document());
    // Both ends are clamped, since the text may have become shorter since the position was handed
    // out.
    cursor.setPosition(qBound(0, at.x(), last));
    cursor.setPosition(qBound(0, at.y(), last), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

QRect SpellTextEdit::wordScreenRect(const QVariant &position)
{
    if (!m_edit)
        return QRect();
    const QPoint at = position.toPoint();
    const int last = m_edit->document()->characterCount() - 1;
    QTextCursor start(m_edit->document());
    start.setPosition(qBound(0, qMin(at.x(), at.y()), last));
    QTextCursor end(m_edit->document());
    end.setPosition(qBound(0, qMax(at.x(), at.y()), last));
    // The box spans the cursor places before and after the word. These are viewport coordinates,
    // so the viewport and not the edit itself is the base for the screen position.
    return UIUtil::screenRectOf(m_edit->viewport(), m_edit->cursorRect(start).united(m_edit->cursorRect(end)));
}

QVariant SpellTextEdit::replaceWordAt(const QVariant &position, const SpellResult &result)
{
    if (!m_edit)
        return position;
    selectWord(position);
    const int anchor = m_edit->textCursor().anchor();
    m_edit->insertPlainText(result.replacement);
    // Covers the replacement, so the walk goes on behind it: "alot" at (4, 8) replaced by "a lot"
    // gives (4, 9), and neither new word is visited.
    return QPoint(anchor, anchor + result.replacement.size());
}

} // namespace SpellCheckerLib
} // namespace Orvan
