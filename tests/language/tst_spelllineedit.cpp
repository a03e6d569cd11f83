/*
 * Runs a SpellLineEdit over a bare QLineEdit with an en_US checker and reads the outcome back from
 * the field, from the menu it builds or from the input-method events it sends. Walking tests pass
 * the position returned by one adapter call into the next, since a position is an opaque QVariant.
 * Underline tests put an event filter on the field, because the underlines arrive as text formats
 * and not as part of the text. The checker is a singleton shared with the adapters, so it is
 * fetched before each test and torn down after it.
 */
#include "language/spelling/LineEditSelection.h"
#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellLineEdit.h"
#include "tests/language/TestDictionaries.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedPointer>
#include <QTest>

using Orvan::SpellCheckerLib::LineEditSelection;
using Orvan::SpellCheckerLib::SpellChecker;
using Orvan::SpellCheckerLib::SpellLineEdit;
using Orvan::SpellCheckerLib::SpellResult;

namespace {

// Catches the input-method events the highlighter sends: each one replaces the underlines.
class UnderlineCatcher : public QObject
{
public:
    // The start counts from the cursor and not from the beginning of the text, so it is negative
    // for a word left of the cursor.
    struct Range
    {
        int start;
        int length;
    };
    int events = 0;
    QVector<Range> last;

protected:
    // Returns false in both branches, so the field still receives the events it would get without
    // the catcher.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod)
            return false;
        ++events;
        // Cleared even when the event carries no text format, so an event that removes the
        // underlines leaves an empty list.
        last.clear();
        for (const QInputMethodEvent::Attribute &a : static_cast<QInputMethodEvent *>(event)->attributes()) {
            if (a.type == QInputMethodEvent::TextFormat)
                last.append({a.start, a.length});
        }
        return false;
    }
};

// The empty string that ends the chunk is appended before the loop stops, which is why expected
// lists close with "".
QStringList walkLine(SpellLineEdit &adapter)
{
    QStringList segments;
    QVariant position = adapter.beginChunk();
    // The bound turns an adapter that never reports the end into a failed comparison instead of a
    // hang.
    for (int guard = 0; guard < 50; ++guard) {
        const QPair<QVariant, QString> step = adapter.nextWord(position);
        segments.append(step.second);
        if (step.second.isEmpty())
            break;
        position = step.first;
    }
    return segments;
}

} // namespace

class tst_SpellLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walksSegments_data();
    void walksSegments();
    void replacingLastWordEndsChunk();
    void chunkPutsSelectionBack();
    void selectionRecordFitsText_data();
    void selectionRecordFitsText();
    void underlinesRelativeToCursor();
    void typingAtEndKeepsUnderlines();
    void switchingOffClearsUnderlines();
    void contextMenuOnSpace();

private:
    SpellChecker *m_checker = nullptr;
};

void tst_SpellLineEdit::init()
{
    TW_REQUIRE_DICTIONARY("en_US");
    m_checker = SpellChecker::instance();
    m_checker->setDictionary(TestSupport::systemDictionary(QStringLiteral("en_US")));
}

void tst_SpellLineEdit::cleanup()
{
    // Adapters are locals of the test functions and are gone by now, so none outlives the checker
    // it was given.
    TestSupport::SingletonTeardown::destroyAll();
}

void tst_SpellLineEdit::walksSegments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("segments");
    // Separators are segments of their own: "teh cat" gives "teh", " ", "cat" and then the closing
    // "".
    QTest::newRow("misspelled then correct") << "teh cat" << QStringList{"teh", " ", "cat", ""};
    QTest::newRow("correct first") << "cat teh" << QStringList{"cat", " ", "teh", ""};
    QTest::newRow("one word") << "cat" << QStringList{"cat", ""};
    // The comma and the space after it come as two segments, not as one run of separators.
    QTest::newRow("punctuation") << "a, b" << QStringList{"a", ",", " ", "b", ""};
}

void tst_SpellLineEdit::walksSegments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, segments);
    QLineEdit edit(text);
    SpellLineEdit adapter(&edit, m_checker, nullptr);
    QCOMPARE(walkLine(adapter), segments);
    // Asked after the walk has reached the end, the job still starts at 0.
    QCOMPARE(adapter.startJob().toInt(), 0);
    QVERIFY(adapter.wordCount() >= 1);
}

void tst_SpellLineEdit::replacingLastWordEndsChunk()
{
    QLineEdit edit(QStringLiteral("the cta"));
    SpellLineEdit adapter(&edit, m_checker, nullptr);
    QVariant position = adapter.beginChunk();
    QPair<QVariant, QString> step;
    // Three steps pass "the" and " " and stop on "cta", the last word of the line.
    for (int i = 0; i < 3; ++i) {
        step = adapter.nextWord(position);
        position = step.first;
    }
    QCOMPARE(step.second, QStringLiteral("cta"));
    SpellResult result;
    result.replacement = QStringLiteral("cat");
    // The walk must go on from the position returned here, which accounts for the replaced text.
    // The next step then finds the end and does not offer "cat" again.
    position = adapter.replaceWordAt(position, result);
    QCOMPARE(edit.text(), QStringLiteral("the cat"));
    QVERIFY(adapter.nextWord(position).second.isEmpty());
}

void tst_SpellLineEdit::chunkPutsSelectionBack()
{
    QLineEdit edit(QStringLiteral("one two"));
    // Puts the cursor at 7, behind the last character, with nothing selected. This is the state
    // finishChunk has to bring back.
    edit.end(false);
    SpellLineEdit adapter(&edit, m_checker, nullptr);
    const QVariant position = adapter.beginChunk();
    // Selecting "one" moves the field's own cursor and selection, so there is something to undo.
    adapter.selectWord(adapter.nextWord(position).first);
    QCOMPARE(edit.selectedText(), QStringLiteral("one"));
    adapter.finishChunk(false);
    QCOMPARE(edit.cursorPosition(), 7);
    QVERIFY(!edit.hasSelectedText());
}

void tst_SpellLineEdit::selectionRecordFitsText_data()
{
    QTest::addColumn<QVariantList>("record");
    QTest::addColumn<bool>("fits");
    // The values are cursor, selection flag, selection start and selection length. Against the six
    // characters of "abcdef", a cursor at 9 is outside, and a selection from 5 of length 3 would
    // end at 8.
    QTest::newRow("cursor only") << QVariantList{3, false, 0, 0} << true;
    QTest::newRow("selection") << QVariantList{3, true, 0, 3} << true;
    QTest::newRow("cursor past end") << QVariantList{9, false, 0, 0} << false;
    QTest::newRow("selection past end") << QVariantList{3, true, 5, 3} << false;
    QTest::newRow("empty selection") << QVariantList{3, true, 1, 0} << false;
    // A record with only the cursor still applies; the values left out do not make it fail.
    QTest::newRow("short list") << QVariantList{3} << true;
}

void tst_SpellLineEdit::selectionRecordFitsText()
{
    QFETCH(QVariantList, record);
    QFETCH(bool, fits);
    QLineEdit edit(QStringLiteral("abcdef"));
    QCOMPARE(LineEditSelection::fromVariant(record).apply(&edit), fits);
}

void tst_SpellLineEdit::underlinesRelativeToCursor()
{
    QLineEdit edit(QStringLiteral("teh cat wrod"));
    UnderlineCatcher catcher;
    // Installed before the adapter exists, so events sent while it is being constructed are
    // counted as well.
    edit.installEventFilter(&catcher);
    SpellLineEdit adapter(&edit, m_checker, nullptr);
    edit.setCursorPosition(4);
    QVERIFY(catcher.events > 0);
    QCOMPARE(catcher.last.size(), 2);
    // With the cursor at 4, "teh" at 0 is reported as -4 and "wrod" at 8 as 4. The correct "cat"
    // between them gets no range.
    QCOMPARE(catcher.last.at(0).start, 0 - 4);
    QCOMPARE(catcher.last.at(0).length, 3);
    QCOMPARE(catcher.last.at(1).start, 8 - 4);
    QCOMPARE(catcher.last.at(1).length, 4);
}

void tst_SpellLineEdit::typingAtEndKeepsUnderlines()
{
    QLineEdit edit;
    UnderlineCatcher catcher;
    edit.installEventFilter(&catcher);
    SpellLineEdit adapter(&edit, m_checker, nullptr);
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("teh cat"));
    // Every step was typed at the end: no underline was ever sent.
    const int sent = catcher.events;
    // Passes for an empty list too; what it rules out is a range that would draw something.
    for (const auto &range : catcher.last)
        QVERIFY(range.length == 0);
    QTest::keyClick(&edit, Qt::Key_Space);
    QCOMPARE(catcher.events, sent);
    // Leaving the end shows the underline at once.
    QTest::keyClick(&edit, Qt::Key_Home);
    QVERIFY(catcher.events > sent);
    QCOMPARE(catcher.last.size(), 1);
    // Home puts the cursor at 0, so the relative start equals the place in the text.
    QCOMPARE(catcher.last.first().start, 0);
    QCOMPARE(catcher.last.first().length, 3);
}

void tst_SpellLineEdit::switchingOffClearsUnderlines()
{
    QLineEdit edit(QStringLiteral("wrod"));
    UnderlineCatcher catcher;
    edit.installEventFilter(&catcher);
    SpellLineEdit adapter(&edit, m_checker, nullptr);
    edit.setCursorPosition(0);
    QCOMPARE(catcher.last.size(), 1);
    m_checker->setEnableSyntaxHighlighter(false);
    // The list empties only when another event arrives, so this also proves that switching off
    // sends one.
    QVERIFY(catcher.last.isEmpty());
    m_checker->setEnableSyntaxHighlighter(true);
    // The underline returns without any edit or cursor move in between.
    QCOMPARE(catcher.last.size(), 1);
}

void tst_SpellLineEdit::contextMenuOnSpace()
{
    QLineEdit edit(QStringLiteral("teh cat"));
    edit.resize(300, 30);
    SpellLineEdit adapter(&edit, m_checker, nullptr);
    QCOMPARE(edit.contextMenuPolicy(), Qt::CustomContextMenu);
    // Between "teh" and the space: the segment under the pointer is taken.
    edit.setCursorPosition(0);
    // The cursor rectangle at position 0 marks the left edge of the text; two pixels further right
    // is inside "teh".
    const QPoint onWord(edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 2, edit.height() / 2);
    // The caller owns the menu. Building it also selects the word under the point, as checked
    // below.
    QScopedPointer<QMenu> menu(adapter.createContextMenu(onWord));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->text());
    QVERIFY2(texts.contains(QStringLiteral("the")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Ignore \"teh\"")));
    QCOMPARE(edit.selectedText(), QStringLiteral("teh"));

    // A suggestion replaces the word in the field.
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("the")) {
            action->trigger();
            break;
        }
    }
    QCOMPARE(edit.text(), QStringLiteral("the cat"));

    // Over the space, the entries are the space's.
    // A pixel left of where "cat" begins: the segment there is the space.
    edit.setCursorPosition(4);
    // The text is now "the cat", so position 4 is the left edge of "cat".
    const int spaceX = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - 1;
    QScopedPointer<QMenu> space(adapter.createContextMenu(QPoint(spaceX, edit.height() / 2)));
    QStringList spaceTexts;
    for (QAction *action : space->actions())
        spaceTexts.append(action->text());
    QVERIFY2(spaceTexts.contains(QStringLiteral("Ignore \" \"")), qPrintable(spaceTexts.join(QLatin1Char('|'))));
}

TW_TEST_MAIN(tst_SpellLineEdit)
#include "tst_spelllineedit.moc"
