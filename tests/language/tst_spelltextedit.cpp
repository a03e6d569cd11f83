/*
 * Drives the adapter that joins a QTextEdit to the spell checker, in its two roles. As a job it
 * hands out one chunk whose words are walked by passing each returned position into the next call;
 * as a live helper it underlines rejected words through its highlighter and fills the context
 * menu. The tests share the checker singleton, started with the en_US dictionary before each test
 * and destroyed after it. Rejected words are recognised by their red wave underline, read from the
 * layout of each text block.
 */
#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellTextEdit.h"
#include "language/spelling/SpellTextEditHighlighter.h"
#include "tests/language/TestDictionaries.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using Orvan::SpellCheckerLib::SpellChecker;
using Orvan::SpellCheckerLib::SpellCheckChunk;
using Orvan::SpellCheckerLib::SpellResult;
using Orvan::SpellCheckerLib::SpellTextEdit;

namespace {

// The texts of the block's red wave underlines.
QStringList underlined(const QTextBlock &block)
{
    QStringList words;
    // A syntax highlighter puts its formats into the block's layout and leaves the document's own
    // character formats alone, so the underlines can be found only here.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline
            && range.format.underlineColor() == QColor(Qt::red))
            words.append(block.text().mid(range.start, range.length));
    }
    return words;
}

QStringList underlinedIn(const QTextEdit &edit)
{
    // Gathers block by block in text order and keeps repeats, so a word underlined twice is listed
    // twice.
    QStringList words;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        words += underlined(block);
    return words;
}

QStringList walkText(SpellTextEdit &adapter)
{
    QStringList words;
    QVariant position = adapter.beginChunk();
    // An empty word ends the walk. The limit of 100 steps stops an adapter that fails to move
    // forward from hanging the test; it would return a far too long list instead.
    for (int guard = 0; guard < 100; ++guard) {
        const QPair<QVariant, QString> step = adapter.nextWord(position);
        if (step.second.isEmpty())
            break;
        words.append(step.second);
        position = step.first;
    }
    return words;
}

} // namespace

class tst_SpellTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walksWords_data();
    void walksWords();
    void oneChunkJob();
    void replaceGoesOnBehindReplacement();
    void finishedChunkPutsCursorBack();
    void underlinesRejectedWords();
    void wordTypedAtParagraphEndWaits();
    void contextMenuOffersSuggestionsAddAndIgnore();
    void continuousCheckingSwitch();
    void followsNewDocument();

private:
    // Not owned. cleanup() destroys the singleton, so the pointer is stale between tests until
    // init() fetches the new one.
    SpellChecker *m_checker = nullptr;
};

void tst_SpellTextEdit::init()
{
    TW_REQUIRE_DICTIONARY("en_US");
    m_checker = SpellChecker::instance();
    m_checker->setDictionary(TestSupport::systemDictionary(QStringLiteral("en_US")));
    QVERIFY(m_checker->isStarted());
}

// Destroying the checker drops the words ignored or added by a test, such as "teh" and "zzyzx",
// before the next one runs.
void tst_SpellTextEdit::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
}

void tst_SpellTextEdit::walksWords_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("number and full stop") << "In 1999 was fine." << QStringList{"In", "was", "fine"};
    QTest::newRow("leading punctuation") << "\"Quoted\" (words), end" << QStringList{"Quoted", "words", "end"};
    // Link text is left out as a whole, however wrong its words are; the walk goes on behind it.
    QTest::newRow("hyperlink skipped") << "See <a href=\"http://example.org\">teh lnk</a> here"
                                       << QStringList{"See", "here"};
    QTest::newRow("two paragraphs") << "<p>first para</p><p>second</p>" << QStringList{"first", "para", "second"};
    QTest::newRow("digits only") << "42 17" << QStringList{};
    QTest::newRow("stop before next paragraph") << "<p>One two.</p><p>Three four</p>"
                                                << QStringList{"One", "two", "Three", "four"};
    // The walk has to pass leading blanks, including a non-breaking one, and an empty paragraph
    // without taking either for the end of the text.
    QTest::newRow("paragraph opening with blanks") << "<p>One</p><p>&nbsp; two</p><p></p><p>three</p>"
                                                   << QStringList{"One", "two", "three"};
    // Hyphens and apostrophes separate words, so "it's" comes out as "it" and "s".
    QTest::newRow("hyphens and apostrophes") << "well-known it's" << QStringList{"well", "known", "it", "s"};
    // Digits separate too: "co2" gives "co" and "3D" gives "D".
    QTest::newRow("letters and digits") << "co2 and 3D now" << QStringList{"co", "and", "D", "now"};
    QTest::newRow("link in a later paragraph") << "<p>plain words</p><p>a <a href=\"x\">lnk</a> end</p>"
                                               << QStringList{"plain", "words", "a", "end"};
}

void tst_SpellTextEdit::walksWords()
{
    QFETCH(QString, html);
    QFETCH(QStringList, words);
    QTextEdit edit;
    edit.setHtml(html);
    // Declared after the edit, so it is destroyed first, while the edit it works on still exists.
    SpellTextEdit adapter(&edit, m_checker, &edit);
    QCOMPARE(walkText(adapter), words);
}

void tst_SpellTextEdit::oneChunkJob()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("one two, three"));
    SpellTextEdit adapter(&edit, m_checker, nullptr);
    const QVariant first = adapter.startJob();
    QCOMPARE(adapter.wordCount(), 3);
    // The number of chunks is answered with -1, although the job yields exactly one, as the next
    // calls show.
    QCOMPARE(adapter.chunkCount(), -1);
    // The adapter is its own single chunk: the first call returns the adapter with position 1, and
    // a call from position 1 returns null, which ends the job.
    const QPair<QVariant, SpellCheckChunk *> chunk = adapter.nextChunk(first);
    QCOMPARE(chunk.first.toInt(), 1);
    QCOMPARE(chunk.second, static_cast<SpellCheckChunk *>(&adapter));
    QVERIFY(!adapter.nextChunk(chunk.first).second);
    QSignalSpy finished(&adapter, &SpellTextEdit::jobFinished);
    // The flag given here is passed on unchanged as the signal's argument.
    adapter.finishJob(true);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
}

void tst_SpellTextEdit::replaceGoesOnBehindReplacement()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("teh cat sat"));
    SpellTextEdit adapter(&edit, m_checker, nullptr);
    QVariant position = adapter.beginChunk();
    const QPair<QVariant, QString> first = adapter.nextWord(position);
    QCOMPARE(first.second, QStringLiteral("teh"));
    SpellResult result;
    result.replacement = QStringLiteral("these");
    // The walk must go on from the position returned here, as the text has shifted. "teh" ended at
    // 3 but "these" ends at 5, so y is 5; x stays 0. Going on from there finds "cat" and does not
    // check the replacement again.
    position = adapter.replaceWordAt(first.first, result);
    QCOMPARE(position.toPoint(), QPoint(0, 5));
    QCOMPARE(edit.toPlainText(), QStringLiteral("these cat sat"));
    QCOMPARE(adapter.nextWord(position).second, QStringLiteral("cat"));
}

void tst_SpellTextEdit::finishedChunkPutsCursorBack()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("alpha beta gamma"));
    QTextCursor cursor = edit.textCursor();
    // Position 8 lies within "beta", away from the word the run selects, so a cursor that was not
    // put back would be noticed.
    cursor.setPosition(8);
    edit.setTextCursor(cursor);
    SpellTextEdit adapter(&edit, m_checker, nullptr);
    QSignalSpy finished(&adapter, &SpellTextEdit::chunkFinished);
    // beginChunk() has to come before selectWord(), since the cursor to be restored is the one
    // found at the start.
    QVariant position = adapter.beginChunk();
    position = adapter.nextWord(position).first;
    adapter.selectWord(position);
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("alpha"));
    adapter.finishChunk(false);
    QCOMPARE(edit.textCursor().position(), 8);
    QVERIFY(!edit.textCursor().hasSelection());
    // Stopped, the selection the run left stays.
    adapter.beginChunk();
    adapter.selectWord(position);
    adapter.finishChunk(true);
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("alpha"));
    // chunkFinished is sent whether the chunk ran to its end or was stopped.
    QCOMPARE(finished.count(), 2);
}

void tst_SpellTextEdit::underlinesRejectedWords()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("The qick brown fox, 1999.\nJumps ovr the dog"));
    SpellTextEdit adapter(&edit, m_checker, &edit);
    // A new highlighter puts off its first pass until the event loop runs; this call does it at
    // once, so the underlines can be read on the next line.
    adapter.highlighter()->rehighlight();
    QCOMPARE(underlinedIn(edit), (QStringList{"qick", "ovr"}));
}

void tst_SpellTextEdit::wordTypedAtParagraphEndWaits()
{
    QTextEdit edit;
    SpellTextEdit adapter(&edit, m_checker, &edit);
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    // Key events need a focused edit in an active window for the cursor to behave as it does for a
    // user.
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    QTest::keyClicks(&edit, QStringLiteral("good wrold"));
    // The cursor still touches "wrold", so the word may be unfinished and is not marked yet. The
    // blank typed next completes it.
    QCOMPARE(underlinedIn(edit), QStringList());
    QTest::keyClick(&edit, Qt::Key_Space);
    QCOMPARE(underlinedIn(edit), QStringList{QStringLiteral("wrold")});
    // At the end of a paragraph that is not the last, the same.
    QTest::keyClick(&edit, Qt::Key_Home);
    // Home and Return push the text down and leave an empty first paragraph, which Up then enters.
    // Only that block is checked below, because "wrold" in the second one stays underlined.
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClicks(&edit, QStringLiteral("frist"));
    QCOMPARE(underlined(edit.document()->firstBlock()), QStringList());
    QTest::keyClick(&edit, Qt::Key_Space);
    QCOMPARE(underlined(edit.document()->firstBlock()), QStringList{QStringLiteral("frist")});
}

void tst_SpellTextEdit::contextMenuOffersSuggestionsAddAndIgnore()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("teh end, teh start"));
    SpellTextEdit adapter(&edit, m_checker, &edit);
    adapter.highlighter()->rehighlight();
    QCOMPARE(underlinedIn(edit), (QStringList{"teh", "teh"}));
    // The size is fixed before cursorRect() is asked, as the menu position depends on the layout.
    edit.resize(400, 100);

    QTextCursor word(edit.document());
    word.setPosition(1);
    // Both menus are asked for at this same point inside the first "teh", so the selection is the
    // only difference between them.
    const QPoint pos = edit.cursorRect(word).center();
    // Nothing selected: no entries.
    QScopedPointer<QMenu> empty(new QMenu);
    adapter.addSpellMenuActions(empty.data(), pos);
    QVERIFY(empty->actions().isEmpty());

    word.select(QTextCursor::WordUnderCursor);
    edit.setTextCursor(word);
    QScopedPointer<QMenu> menu(new QMenu);
    adapter.addSpellMenuActions(menu.data(), pos);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->text());
    QVERIFY(texts.contains(QStringLiteral("the")));
    QVERIFY(texts.contains(QStringLiteral("Add \"teh\" to Personal Word List")));
    QCOMPARE(texts.last(), QStringLiteral("Ignore \"teh\""));

    // Ignoring takes the underline away everywhere in the edit.
    menu->actions().last()->trigger();
    QCOMPARE(underlinedIn(edit), QStringList());
    // Ignoring must not turn into adding: the word stays out of the personal list.
    QVERIFY(!m_checker->personalWords().contains(QStringLiteral("teh")));

    // A suggestion replaces the word.
    edit.setPlainText(QStringLiteral("wrold"));
    QTextCursor again(edit.document());
    again.select(QTextCursor::WordUnderCursor);
    edit.setTextCursor(again);
    QScopedPointer<QMenu> second(new QMenu);
    adapter.addSpellMenuActions(second.data(), edit.cursorRect(again).center());
    QAction *world = nullptr;
    // Searched by its exact text, since the order of the suggestions is up to the dictionary.
    for (QAction *action : second->actions()) {
        if (action->text() == QLatin1String("world"))
            world = action;
    }
    QVERIFY(world);
    world->trigger();
    QCOMPARE(edit.toPlainText(), QStringLiteral("world"));
}

void tst_SpellTextEdit::continuousCheckingSwitch()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("a wrod here"));
    SpellTextEdit adapter(&edit, m_checker, &edit);
    adapter.highlighter()->rehighlight();
    QCOMPARE(underlinedIn(edit), QStringList{QStringLiteral("wrod")});
    m_checker->addWord(QStringLiteral("zzyzx"));
    // Nothing calls rehighlight() from here on, so the switch by itself has to clear the
    // underlines and bring them back. The word just added does not occur in the text and leaves
    // "wrod" rejected.
    m_checker->setEnableSyntaxHighlighter(false);
    QCOMPARE(underlinedIn(edit), QStringList());
    m_checker->setEnableSyntaxHighlighter(true);
    QCOMPARE(underlinedIn(edit), QStringList{QStringLiteral("wrod")});
}

void tst_SpellTextEdit::followsNewDocument()
{
    QTextEdit edit;
    SpellTextEdit adapter(&edit, m_checker, &edit);
    // Owned by the edit, which deletes it.
    auto *document = new QTextDocument(QStringLiteral("nwe text"), &edit);
    edit.setDocument(document);
    // QTextEdit sends no signal when its document is replaced, so the adapter is told by hand. It
    // moves its highlighter over and marks the new text within this call.
    adapter.handleTextDocumentChanged();
    QCOMPARE(adapter.highlighter()->document(), document);
    QCOMPARE(underlinedIn(edit), QStringList{QStringLiteral("nwe")});
}

TW_TEST_MAIN(tst_SpellTextEdit)
#include "tst_spelltextedit.moc"
