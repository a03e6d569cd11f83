/*
 * Exercises the rich text edit with real key, mouse and menu events and checks what it reports to
 * its owner: the formatting of the selection, arrows at the edges, Return, and the height it
 * needs. makeEdit() builds a shown, focused edit with a fixed 11 pt font, on which the expected
 * sizes and families rest. Spelling and speech come from adapters made by creators that are set
 * through static calls; the tests install small fakes there. The spelling creator must be in place
 * before the edit is built, while the speech one is asked on request. cleanup() removes the edit
 * and both creators, so nothing reaches the next test.
 */
#include "editors/richtext/TextEdit.h"
#include "framework/views/SpeechTextEditIF.h"
#include "framework/views/SpellTextEditIF.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>

using EditorTest::menuTexts;
using Orvan::TextEditUI::TextEdit;

namespace {

// A spelling adapter that rejects one word and offers one suggestion for it.
class FakeSpelling : public Orvan::SpellCheckerLib::SpellTextEditIF
{
    Q_OBJECT
public:
    FakeSpelling(QTextEdit *edit, QObject *parent)
        : SpellTextEditIF(parent)
        , m_edit(edit)
    {
    }

    // Counts the calls of handleTextDocumentChanged(), which rebindSpellHighlighter() on the edit
    // is expected to cause.
    int rebinds = 0;

    bool isMisspelled(const QString &word) override { return word == QLatin1String("wrod"); }
    void addSpellMenuActions(QMenu *menu, const QPoint &) override
    {
        // The suggestion depends on the selection, so it appears only if the edit has selected the
        // clicked word before it asks for menu entries.
        if (m_edit->textCursor().selectedText() == QLatin1String("wrod"))
            menu->addAction(QStringLiteral("word"));
    }
    void handleTextDocumentChanged() override { ++rebinds; }
    // Not a job: nothing to walk.
    QPair<QVariant, Orvan::SpellCheckerLib::SpellCheckChunk *> nextChunk(const QVariant &) override { return {}; }
    QVariant startJob() override { return {}; }
    void finishJob(bool) override {}
    QVariant beginChunk() override { return {}; }
    void finishChunk(bool) override {}
    QPair<QVariant, QString> nextWord(const QVariant &) override { return {}; }
    void selectWord(const QVariant &) override {}
    QVariant replaceWordAt(const QVariant &, const Orvan::SpellCheckerLib::SpellResult &) override { return {}; }

private:
    // Not owned: the adapter is a child of this edit and goes with it.
    QTextEdit *m_edit;
};

} // namespace

class tst_TextEdit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void selectionFormatting_data();
    void selectionFormatting();
    void cacheAnnouncesOnlyChanges();
    void arrowAtEdges_data();
    void arrowAtEdges();
    void arrowsInsideTextStayQuiet();
    void returnReportedAfterRelease_data();
    void returnReportedAfterRelease();
    void highlighterPen();
    void listStyles();
    void placeCursorAtEdgeStopsAtLineEnd_data();
    void placeCursorAtEdgeStopsAtLineEnd();
    void contextMenuEntries();
    void misspelledWordChosenByRightClick();
    void speechAdapterMadeOnFirstRequest();
    void autoFitHeightFollowsText();

private:
    // A shown edit with the given HTML, focused.
    TextEdit *makeEdit(const QString &html);

    QScopedPointer<TextEdit> m_edit;
};

// The creators hold references to local variables of the finished test, so they must not be called
// again. Emptying them also lets the next test start with no adapters.
void tst_TextEdit::cleanup()
{
    m_edit.reset();
    Orvan::SpellCheckerLib::SpellTextEditIF::setCreator({});
    Orvan::SpeechLib::SpeechTextEditIF::setCreator({});
}

// m_edit owns the result. A second call deletes the edit from the first, so pointers to that one
// end there.
TextEdit *tst_TextEdit::makeEdit(const QString &html)
{
    m_edit.reset(new TextEdit(nullptr, nullptr));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    m_edit->setFont(font);
    // Text that names no font counts as having this one. That is why the rows below expect 11 for
    // unstyled text, and why naming DejaVu Sans explicitly does not make the families mixed.
    m_edit->setDefaultFont(font);
    m_edit->resize(400, 200);
    m_edit->setHtml(html);
    EditorTest::showFocused(m_edit.data());
    return m_edit.data();
}

// Each row gives what the edit must report with the text selected. In size, bold, list style and
// vertical alignment -1 means mixed; 0 means not bold, no list and normal alignment. The font is
// valid only if the whole selection shares it, so a difference in size, weight or family makes it
// invalid. Colour is judged apart from the font.
void tst_TextEdit::selectionFormatting_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fontValid");
    QTest::addColumn<bool>("colorValid");
    QTest::addColumn<bool>("familyMixed");
    QTest::addColumn<int>("bold");
    QTest::addColumn<int>("listStyle");
    QTest::addColumn<int>("verticalAlignment");
    QTest::addColumn<bool>("fromFirstLineEnd");

    QTest::newRow("10 pt and 12 pt") << QStringLiteral("<span style=\"font-size:10pt\">aa</span>"
                                                       "<span style=\"font-size:12pt\">bb</span>")
                                     << -1 << false << true << false << 0 << 0 << 0 << false;
    QTest::newRow("one font in two colours")
        << QStringLiteral("<span style=\"color:#ff0000\">aa</span><span style=\"color:#0000ff\">bb</span>") << 11
        << true << false << false << 0 << 0 << 0 << false;
    QTest::newRow("bold beside normal") << QStringLiteral("aa<b>bb</b>") << 11 << false << true << false << -1 << 0
                                        << 0 << false;
    QTest::newRow("two families") << QStringLiteral("aa<span style=\"font-family:'Liberation Serif'\">bb</span>") << 11
                                  << false << true << true << 0 << 0 << 0 << false;
    QTest::newRow("default beside its own family named")
        << QStringLiteral("aa<span style=\"font-family:'DejaVu Sans'\">bb</span>") << 11 << true << true << false << 0
        << 0 << 0 << false;
    // The selection leaves the list at its third paragraph, so the list style is mixed while the
    // font stays the same throughout.
    QTest::newRow("numbered list running out") << QStringLiteral("<ol><li>one</li><li>two</li></ol><p>three</p>") << 11
                                               << true << true << false << 0 << -1 << 0 << false;
    QTest::newRow("inside one numbered list") << QStringLiteral("<ol><li>one</li><li>two</li></ol>") << 11 << true
                                              << true << false << 0 << int(QTextListFormat::ListDecimal) << 0 << false;
    QTest::newRow("all superscript") << QStringLiteral("<sup>abc</sup>") << 11 << true << true << false << 0 << 0 << 1
                                     << false;
    // Vertical alignment is not part of the font: it is mixed here, yet the size is still 11 and
    // the font valid.
    QTest::newRow("superscript beside normal") << QStringLiteral("ab<sup>c</sup>") << 11 << true << true << false << 0
                                               << 0 << -1 << false;
    // Selected from the end of "plain": the paragraph break shows no text of its own.
    QTest::newRow("from a paragraph's end into bold") << QStringLiteral("<p>plain</p><p><b>bold</b></p>") << 11 << true
                                                      << true << false << 1 << 0 << 0 << true;
}

void tst_TextEdit::selectionFormatting()
{
    QFETCH(QString, html);
    QFETCH(int, size);
    QFETCH(bool, fontValid);
    QFETCH(bool, colorValid);
    QFETCH(bool, familyMixed);
    QFETCH(int, bold);
    QFETCH(int, listStyle);
    QFETCH(int, verticalAlignment);
    QFETCH(bool, fromFirstLineEnd);

    TextEdit *edit = makeEdit(html);
    // The selection is made with keys: to the start of the text, in one row on to the end of the
    // first line, then extended to the end of the text. For "plain" that means starting at
    // position 5, so only the paragraph break and "bold" are selected.
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    if (fromFirstLineEnd)
        QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(edit->textCursor().hasSelection());

    QCOMPARE(edit->editFontSize(), size);
    QCOMPARE(edit->editFontValid(), fontValid);
    QCOMPARE(edit->editTextColorValid(), colorValid);
    QCOMPARE(edit->editFontFamily().isEmpty(), familyMixed);
    QCOMPARE(edit->editFontBold(), bold);
    QCOMPARE(edit->editTextListFormat(), listStyle);
    QCOMPARE(edit->editVerticalAlignment(), verticalAlignment);
    // A mixed font is returned as a default QFont, and mixed colours as an invalid QColor, so a
    // caller cannot take one part's value for the whole.
    if (!fontValid)
        QCOMPARE(edit->editFont(), QFont());
    if (!colorValid)
        QVERIFY(!edit->editTextColor().isValid());
}

void tst_TextEdit::cacheAnnouncesOnlyChanges()
{
    TextEdit *edit = makeEdit(QStringLiteral("<span style=\"font-size:10pt\">aa</span>"
                                             "<span style=\"font-size:12pt\">bb</span>"));
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    // The spies are made after the cursor has moved to the start, so they count only what the
    // Shift+Right steps cause.
    QSignalSpy sizes(edit, &TextEdit::editFontSizeChanged);
    QSignalSpy fonts(edit, &TextEdit::editFontChanged);
    QSignalSpy colours(edit, &TextEdit::editTextColorChanged);

    // Shift+Right twice stays inside the 10 pt run; the third step reaches 12 pt.
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(sizes.count(), 0);
    QCOMPARE(edit->editFontSize(), 10);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    // The selection is now "aab", 10 pt and 12 pt together. The size is announced once as -1 and
    // the font once with false as its second argument; the colour is the same in both runs and
    // stays silent.
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.last().at(0).toInt(), -1);
    QCOMPARE(fonts.count(), 1);
    QCOMPARE(fonts.last().at(1).toBool(), false);
    QCOMPARE(colours.count(), 0);
}

void tst_TextEdit::arrowAtEdges_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("startBlock");
    QTest::addColumn<bool>("expectUp");

    QTest::newRow("up on the first line") << int(Qt::Key_Up) << 0 << true;
    QTest::newRow("down on the last line") << int(Qt::Key_Down) << 1 << false;
}

void tst_TextEdit::arrowAtEdges()
{
    QFETCH(int, key);
    QFETCH(int, startBlock);
    QFETCH(bool, expectUp);

    TextEdit *edit = makeEdit(QStringLiteral("<p>first line</p><p>second line</p>"));
    edit->setReportArrowAtEdges(true);
    // The first paragraph has 10 characters and a break, so the second starts at 11 and column 3
    // there is position 14. The signal must carry the column, 3, and not the document position.
    const int start = edit->document()->findBlockByNumber(startBlock).position() + 3;
    edit->setCursorPosition(start);
    QSignalSpy up(edit, &TextEdit::arrowUpHitAtTop);
    QSignalSpy down(edit, &TextEdit::arrowDownHitAtBottom);

    QTest::keyClick(edit, Qt::Key(key));

    QSignalSpy &hit = expectUp ? up : down;
    QCOMPARE(hit.count(), 1);
    QCOMPARE(hit.first().at(0).toInt(), 3);
    QCOMPARE((expectUp ? down : up).count(), 0);
    // At an edge the key is reported and the cursor stays where it was.
    QCOMPARE(edit->cursorPosition(), start);
}

void tst_TextEdit::arrowsInsideTextStayQuiet()
{
    TextEdit *edit = makeEdit(QStringLiteral("<p>first line</p><p>second line</p>"));
    edit->setReportArrowAtEdges(true);
    const int second = edit->document()->findBlockByNumber(1).position();
    // Starting in the second paragraph, Up has a line to go to, so it is an ordinary move and not
    // a hit. It leaves the cursor on the first line, where the last check needs it.
    edit->setCursorPosition(second + 2);
    QSignalSpy up(edit, &TextEdit::arrowUpHitAtTop);

    QTest::keyClick(edit, Qt::Key_Up);

    QCOMPARE(up.count(), 0);
    QCOMPARE(edit->textCursor().blockNumber(), 0);

    // Without reporting, Up on the first line is the usual no-op.
    edit->setReportArrowAtEdges(false);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(up.count(), 0);
}

void tst_TextEdit::returnReportedAfterRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_TextEdit::returnReportedAfterRelease()
{
    QFETCH(int, key);

    TextEdit *edit = makeEdit(QString());
    edit->setReportReturn(true);
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QSignalSpy hits(edit, &TextEdit::returnHit);

    // Press and release are sent apart, because the edit treats them differently: the press is
    // swallowed and adds no paragraph, and only the release leads to the signal.
    QTest::keyPress(edit, Qt::Key(key));
    QCOMPARE(edit->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(edit->document()->blockCount(), 1);
    QCOMPARE(hits.count(), 0);

    QTest::keyRelease(edit, Qt::Key(key));
    QCOMPARE(hits.count(), 0); // queued: the owner sees it after the release has been handled
    QVERIFY(hits.wait(1000));
    // One more round of events would bring out a second signal, so the count of 1 after it means
    // exactly one.
    QCoreApplication::processEvents();
    QCOMPARE(hits.count(), 1);
    QCOMPARE(edit->toPlainText(), QStringLiteral("ab"));

    // Without reporting, Return makes a new paragraph and says nothing.
    edit->setReportReturn(false);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->document()->blockCount(), 2);
    QCoreApplication::processEvents();
    // Still the one hit from before: the second Return made a paragraph and was not reported.
    QCOMPARE(hits.count(), 1);
}

void tst_TextEdit::highlighterPen()
{
    TextEdit *edit = makeEdit(QStringLiteral("aabbcc"));
    const QColor yellow(Qt::yellow);

    // Nothing selected: nothing changes.
    edit->setCursorPosition(2);
    edit->applyHighlighterPenColor(yellow);
    // setHtml() in makeEdit() clears the undo history, so any step found here would have come from
    // the pen.
    QVERIFY(!edit->document()->isUndoAvailable());

    QTextCursor selection = edit->textCursor();
    // Selected backwards, from 4 to 2. Afterwards the cursor has to stand at 4, the end of the
    // selection, and not at 2 where the selecting stopped.
    selection.setPosition(4);
    selection.setPosition(2, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
    edit->applyHighlighterPenColor(yellow);

    QTextCursor probe(edit->document());
    // charFormat() describes the character before the position, so 3 asks about the first "b".
    probe.setPosition(3);
    QCOMPARE(probe.charFormat().background().color(), yellow);
    QVERIFY(!edit->textCursor().hasSelection());
    QCOMPARE(edit->cursorPosition(), 4);

    // What is typed next carries no highlight.
    QTest::keyClicks(edit, QStringLiteral("x"));
    // The "x" was typed at 4, so position 5 asks about the "x" itself.
    probe.setPosition(5);
    QCOMPARE(edit->toPlainText(), QStringLiteral("aabbxcc"));
    QCOMPARE(probe.charFormat().background().style(), Qt::NoBrush);

    // The transparent pen removes the highlight of the selection.
    selection.setPosition(2);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
    edit->applyHighlighterPenColor(QColor(Qt::transparent));
    probe.setPosition(3);
    // NoBrush means that the background is gone. A brush with a transparent colour would fail
    // here.
    QCOMPARE(probe.charFormat().background().style(), Qt::NoBrush);
}

void tst_TextEdit::listStyles()
{
    TextEdit *edit = makeEdit(QStringLiteral("<p>one</p>"));
    QSignalSpy lists(edit, &TextEdit::editTextListFormatChanged);

    edit->setListStyle(QTextListFormat::ListDecimal);
    QTextList *list = edit->textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
    // The list format carries the indent and the paragraph has none of its own; with both set the
    // item would be indented twice.
    QCOMPARE(list->format().indent(), 1);
    QCOMPARE(edit->textCursor().blockFormat().indent(), 0);
    QCOMPARE(edit->currentListStyle(), int(QTextListFormat::ListDecimal));
    QCOMPARE(lists.last().at(0).toInt(), int(QTextListFormat::ListDecimal));

    // Three items, cleared from the middle one: three plain paragraphs, no list.
    edit->setHtml(QStringLiteral("<ul><li>one</li><li>two</li><li>three</li></ul>"));
    // The cursor stands in the middle item with nothing selected, yet clearing must free all three
    // items.
    edit->setCursorPosition(edit->document()->findBlockByNumber(1).position());
    edit->clearListStyle();
    QCOMPARE(edit->document()->blockCount(), 3);
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        QVERIFY2(!block.textList(), qPrintable(block.text()));
    QCOMPARE(edit->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    QCOMPARE(edit->currentListStyle(), 0);

    // Outside a list, clearing does nothing.
    const int steps = edit->document()->availableUndoSteps();
    // An unwanted undo step would not show in the text, so the steps are counted as well.
    edit->clearListStyle();
    QCOMPARE(edit->document()->availableUndoSteps(), steps);
    QCOMPARE(edit->toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

void tst_TextEdit::placeCursorAtEdgeStopsAtLineEnd_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<int>("expected");

    // "short" (positions 0-5) and "a longer line" (positions 6-19).
    QTest::newRow("top, inside") << 3 << false << 3;
    // "short" ends at 5, so column 12 stops there instead of running into the next line. In the
    // last line column 4 is 6 + 4 = 10, and column 40 stops at 19.
    QTest::newRow("top, past the end") << 12 << false << 5;
    QTest::newRow("bottom, inside") << 4 << true << 10;
    QTest::newRow("bottom, past the end") << 40 << true << 19;
    // 2 is where the test puts the cursor beforehand. Focus is still expected in this case.
    QTest::newRow("negative column leaves the cursor") << -1 << true << 2;
}

void tst_TextEdit::placeCursorAtEdgeStopsAtLineEnd()
{
    QFETCH(int, column);
    QFETCH(bool, bottom);
    QFETCH(int, expected);

    TextEdit *edit = makeEdit(QStringLiteral("<p>short</p><p>a longer line</p>"));
    edit->setCursorPosition(2);
    // Focus is given up first, so that having it at the end is the work of placeCursorAtEdge().
    edit->clearFocus();
    edit->placeCursorAtEdge(column, bottom);
    QCOMPARE(edit->cursorPosition(), expected);
    QVERIFY(edit->hasFocus());
}

void tst_TextEdit::contextMenuEntries()
{
    // The menus are children of their edit: each edit outlives its menu here.
    TextEdit edit(nullptr, nullptr);
    edit.setPlainText(QStringLiteral("plain text"));
    // This receiver lives on the stack, so its entry is only listed and never triggered:
    // deleteLater() would delete an object that was not made with new.
    QObject kept;
    auto *gone = new QObject;
    edit.addContextMenuAction(QStringLiteral("Gone"), gone, SLOT(deleteLater()));
    edit.addContextMenuAction(QStringLiteral("Kept"), &kept, SLOT(deleteLater()));
    // The receiver dies after it was registered and before the menu is built, so the menu has to
    // leave out its entry.
    delete gone;
    {
        QScopedPointer<QMenu> menu(edit.createContextMenu(QPoint(5, 5)));
        const QStringList texts = menuTexts(menu.data());
        QVERIFY(!texts.contains(QStringLiteral("Gone")));
        QCOMPARE(texts.last(), QStringLiteral("Kept"));
        // menuTexts() shows a separator as "|". It stands directly before the added entries and
        // divides them from the usual ones.
        QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("|"));
    }

    // The entry reaches its receiver.
    TextEdit other(nullptr, nullptr);
    QPointer<QObject> receiver(new QObject);
    other.addContextMenuAction(QStringLiteral("Drop"), receiver, SLOT(deleteLater()));
    {
        QScopedPointer<QMenu> menu(other.createContextMenu(QPoint(5, 5)));
        menu->actions().last()->trigger();
    }
    // deleteLater() only queues the deletion, so events have to run before the pointer turns null.
    QTRY_VERIFY(receiver.isNull());

    // With only a dead receiver registered the separator still comes.
    TextEdit lonely(nullptr, nullptr);
    auto *dead = new QObject;
    lonely.addContextMenuAction(QStringLiteral("Dead"), dead, SLOT(deleteLater()));
    delete dead;
    // Declared after its edit and so destroyed before it, which keeps the menu from being deleted
    // twice.
    QScopedPointer<QMenu> menu(lonely.createContextMenu(QPoint(5, 5)));
    QCOMPARE(menuTexts(menu.data()).last(), QStringLiteral("|"));
}

void tst_TextEdit::misspelledWordChosenByRightClick()
{
    FakeSpelling *adapter = nullptr;
    // Set before makeEdit(), because the edit asks for its spelling adapter while it is being set
    // up; the check right after that call depends on it.
    Orvan::SpellCheckerLib::SpellTextEditIF::setCreator(
        [&adapter](QTextEdit *edit, Orvan::SpellCheckerLib::SpellChecker *, QObject *parent) {
            adapter = new FakeSpelling(edit, parent);
            return adapter;
        });
    TextEdit *edit = makeEdit(QStringLiteral("a wrod here"));
    QVERIFY(adapter);
    QCOMPARE(adapter->parent(), edit);

    QTextCursor probe(edit->document());
    // Position 3 lies between "w" and "r" of "wrod", so the point taken from it falls inside the
    // word. cursorRect() gives viewport coordinates, and the event needs the global point too.
    probe.setPosition(3);
    const QPoint pos = edit->cursorRect(probe).center();
    QStringList seen;
    const auto closeMenu = [&seen](QWidget *popup) {
        seen = menuTexts(qobject_cast<QMenu *>(popup));
        popup->close();
    };
    // The answer has to be arranged before the event is sent: the texts are read straight after
    // sendEvent(), so the menu must open and close within that call.
    EditorTest::answerNextModal(closeMenu);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, edit->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(edit->viewport(), &event);

    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("wrod"));
    QVERIFY2(seen.contains(QStringLiteral("word")), qPrintable(seen.join(QLatin1Char(','))));

    // A correct word under a right click is not selected.
    edit->setCursorPosition(0);
    seen.clear();
    // Position 9 is in the middle of "here". The cursor was first moved to 0 to drop the selection
    // of "wrod", which would otherwise hide whether this click selects anything.
    probe.setPosition(9);
    EditorTest::answerNextModal(closeMenu);
    const QPoint other = edit->cursorRect(probe).center();
    QContextMenuEvent second(QContextMenuEvent::Mouse, other, edit->viewport()->mapToGlobal(other));
    QApplication::sendEvent(edit->viewport(), &second);
    QVERIFY(!edit->textCursor().hasSelection());
    // Shows that the second menu really opened; an empty list would pass the next check without
    // proving anything.
    QVERIFY(!seen.isEmpty());
    QVERIFY(!seen.contains(QStringLiteral("word")));

    edit->rebindSpellHighlighter();
    // Exactly 1 also means that building the edit, loading its text and both right clicks caused
    // no rebind.
    QCOMPARE(adapter->rebinds, 1);
}

void tst_TextEdit::speechAdapterMadeOnFirstRequest()
{
    TextEdit *edit = makeEdit(QStringLiteral("read me"));
    // Without the language tools there is none, and nothing fails.
    QVERIFY(!edit->speechTextEdit());

    // The same edit is asked again below, so the earlier null answer must not be remembered.
    int made = 0;
    // An adapter that reads nothing: the edit only has to make and keep it.
    struct SilentAdapter : Orvan::SpeechLib::SpeechTextEditIF
    {
        using SpeechTextEditIF::SpeechTextEditIF;
        std::pair<QVariant, SpeechChunk *> nextChunk(const QVariant &) override { return {QVariant(), nullptr}; }
        QVariant startJob() override { return QVariant(); }
        void finishJob(bool) override {}
        QVariant beginChunk() override { return QVariant(); }
        void finishChunk() override {}
        std::pair<QVariant, QString> nextTextBlock(const QVariant &) override { return {QVariant(), QString()}; }
        void selectTextBlock(const QVariant &) override {}
        void leaveTextBlock(const QVariant &) override {}
    };
    Orvan::SpeechLib::SpeechTextEditIF::setCreator(
        [&made](QTextEdit *, QObject *parent) -> Orvan::SpeechLib::SpeechTextEditIF * {
            ++made;
            return new SilentAdapter(parent);
        });
    Orvan::SpeechLib::SpeechTextEditIF *adapter = edit->speechTextEdit();
    QVERIFY(adapter);
    QCOMPARE(adapter->parent(), edit);
    // The second request has to return the kept adapter. Equal pointers show this, and the count
    // shows that the creator ran only once.
    QCOMPARE(edit->speechTextEdit(), adapter);
    QCOMPARE(made, 1);
}

void tst_TextEdit::autoFitHeightFollowsText()
{
    TextEdit *edit = makeEdit(QStringLiteral("one line"));
    edit->setAutoFitHeight(true);
    // Fits the height once by hand to have a figure to compare with. After the typing below it is
    // not called again, so the larger minimum height must come from the edit following its text.
    edit->fitHeightToContents();
    const int oneLine = edit->minimumHeight();
    QVERIFY(oneLine > 0);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    // Four new paragraphs turn one line into five.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(edit->minimumHeight() > oneLine);
}

TW_TEST_MAIN(tst_TextEdit)
#include "tst_textedit.moc"
