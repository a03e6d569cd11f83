/*
 * Follows a title from the editor to the idea and back. Typed text stays in the editor until the
 * focus leaves or a format command needs the title reloaded; it is then stored as one undo step,
 * and undoing it updates the editor again. Format commands do not touch the single title but the
 * heading look of its level in the document's style, which all titles of that level share. Nearly
 * every test works on Goals at level 2, and many count undo steps, so the setup has to leave the
 * undo stack empty.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/styles/TextViewStyle.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/ideaeditor/IdeaTitleEditor.h"
#include "framework/undo/ClipboardMemory.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/ideaeditor/IdeaEditorFixture.h"
#include "tests/support/TestRegistry.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QScrollBar>
#include <QTextEdit>

#include <memory>

using IdeaEditorTest::PartsColumn;
using Orvan::Document::IdeaNode;
using Orvan::TView::IdeaBodyEditor;
using Orvan::TView::IdeaEditorWidget;
using Orvan::TView::IdeaTitleEditor;
using Orvan::UIUtil::Vec2D;

// The title editor: what it shows, when it stores the typed title, its keys, its format
// commands on the heading look of its level and its context menu.
class tst_IdeaTitleEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The slots run in this order, but none relies on an earlier one: init() builds a new map and
    // column for each.
    void showsTheTitleInTheLookOfItsLevel();
    void typedTitleIsStoredWhenTheFocusLeaves();
    void emptiedTitleHidesTheTitleOnTheMap();
    void unchangedTitleRecordsNothing_data();
    void unchangedTitleRecordsNothing();
    void returnMovesToTheBodyWithoutALineBreak();
    void arrowsAtTheEdgesAreReported_data();
    void arrowsAtTheEdgesAreReported();
    void copyTakesTheWholeTitle_data();
    void copyTakesTheWholeTitle();
    void typedTitleSurvivesAFormatCommand();
    void textColourShowsTheChosenColour();
    void includingTitlesSwitchesEveryTitleOneStepEach();
    void addSubSectionIdeaFromTheContextMenu();
    void hideTitleFromTheContextMenu();

private:
    Orvan::Document::DocumentObj *doc() const { return m_map->doc(); }
    Orvan::Document::DocumentUndoStack *stack() const { return doc()->undoStack(); }
    Orvan::Document::TextViewStyle *style() const { return IdeaEditorTest::textViewStyleOf(doc()); }

    // Map before column, so that the editors are destroyed before the document they work on.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<PartsColumn> m_column;
    IdeaNode *m_plan = nullptr;
    IdeaNode *m_goals = nullptr;
};

void tst_IdeaTitleEditor::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_plan = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    m_goals = IdeaEditorTest::addChild(doc(), m_plan, QStringLiteral("Goals"));
    // Level 2 is what ties Goals to heading font and colour 1 in the tests below, since those
    // indexes start at 0.
    QCOMPARE(m_goals->level(0), 2);
    // includingTitlesSwitchesEveryTitleOneStepEach() and typedTitleSurvivesAFormatCommand() count
    // style changes as undo steps, so they rely on this call.
    IdeaEditorTest::recordStyleChanges(doc());
    m_column = std::make_unique<PartsColumn>(nullptr, doc());
}

void tst_IdeaTitleEditor::cleanup()
{
    m_column.reset();
    m_map.reset();
}

void tst_IdeaTitleEditor::showsTheTitleInTheLookOfItsLevel()
{
    // The look is set before the editors exist, which tests what they load at the start. The
    // changes further down test that living editors follow.
    style()->setTextViewHeadingFont(0, QFont(QStringLiteral("DejaVu Sans"), 20));
    style()->setTextViewHeadingFont(1, QFont(QStringLiteral("DejaVu Serif"), 14));
    style()->setTextViewHeadingColor(1, QColor(QStringLiteral("#800000")));
    auto *plan = m_column->add<IdeaTitleEditor>(m_plan);
    auto *goals = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());

    QCOMPARE(goals->textEdit()->toPlainText(), QStringLiteral("Goals"));
    QCOMPARE(goals->textEdit()->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(goals->textEdit()->font().pointSize(), 14);
    QCOMPARE(goals->textEdit()->palette().color(QPalette::Text), QColor(QStringLiteral("#800000")));
    QCOMPARE(plan->textEdit()->font().family(), QStringLiteral("DejaVu Sans"));

    // A change of the level's look reaches the titles of that level only.
    style()->setTextViewHeadingFont(1, QFont(QStringLiteral("DejaVu Serif"), 18));
    QCOMPARE(goals->textEdit()->font().pointSize(), 18);
    QCOMPARE(plan->textEdit()->font().pointSize(), 20);
    // The editor is exactly as high as its one line, and follows the font.
    QTRY_COMPARE(goals->textEdit()->height(), qRound(goals->textEdit()->document()->size().height()));
    // A maximum of 0 means there is nothing to scroll, so the whole line fits.
    QCOMPARE(goals->textEdit()->verticalScrollBar()->maximum(), 0);
    style()->setTextViewHeadingFont(1, QFont(QStringLiteral("DejaVu Serif"), 8));
    QTRY_COMPARE(goals->textEdit()->height(), qRound(goals->textEdit()->document()->size().height()));
    // Goals is now at 8 points and Plan still at 20, so the heights must differ as well.
    QVERIFY(goals->height() < plan->height());
}

void tst_IdeaTitleEditor::typedTitleIsStoredWhenTheFocusLeaves()
{
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());
    QVERIFY(IdeaEditorTest::clickInto(title));
    // Selecting everything first makes the typed word replace "Goals" instead of being inserted
    // where the click landed.
    QTest::keyClick(title->textEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(title->textEdit(), QStringLiteral("Aims"));
    // Typing alone changes nothing in the document.
    QCOMPARE(m_goals->title(), QStringLiteral("Goals"));
    QCOMPARE(stack()->count(), 0);

    m_column->leave();
    // The store happens on losing the focus, which may come with later events, hence the retry.
    // The four typed letters make a single undo step.
    QTRY_COMPARE(m_goals->title(), QStringLiteral("Aims"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change title"));
    QVERIFY(!title->textEdit()->textCursor().hasSelection());

    // A title changed elsewhere shows at once.
    stack()->undo();
    QCOMPARE(title->textEdit()->toPlainText(), QStringLiteral("Goals"));
}

void tst_IdeaTitleEditor::emptiedTitleHidesTheTitleOnTheMap()
{
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());
    QCOMPARE(m_goals->titleLocation(), 0);
    QVERIFY(IdeaEditorTest::clickInto(title));
    QTest::keyClick(title->textEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(title->textEdit(), Qt::Key_Delete);
    QVERIFY(title->textEdit()->toPlainText().isEmpty());

    m_column->leave();
    // Emptying is not stored as an empty title. The idea keeps "Goals", its title location goes
    // from 0 to 5, and the editor shows the old title again. All of it is one step, so a single
    // undo restores the location.
    QTRY_COMPARE(m_goals->titleLocation(), 5);
    QCOMPARE(m_goals->title(), QStringLiteral("Goals"));
    QCOMPARE(title->textEdit()->toPlainText(), QStringLiteral("Goals"));
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QCOMPARE(m_goals->titleLocation(), 0);
}

void tst_IdeaTitleEditor::unchangedTitleRecordsNothing_data()
{
    QTest::addColumn<QString>("title");
    // An idea whose title was already empty must not be mistaken for one whose title has just been
    // emptied: its location has to stay 0.
    QTest::newRow("empty title") << QString();
    QTest::newRow("title") << QStringLiteral("Goals");
}

void tst_IdeaTitleEditor::unchangedTitleRecordsNothing()
{
    QFETCH(QString, title);
    m_goals->setTitle(title);
    // Setting the title above may have recorded a step, and the test expects a count of 0.
    doc()->clearUndoStack();
    auto *editor = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());
    QVERIFY(IdeaEditorTest::clickInto(editor));
    m_column->leave();
    // Waiting for the deactivation matters: before it, a count of 0 would show only that the
    // editor has not tried to store yet.
    QTRY_VERIFY(!editor->isActivated());

    QCOMPARE(m_goals->title(), title);
    QCOMPARE(m_goals->titleLocation(), 0);
    QCOMPARE(stack()->count(), 0);
}

void tst_IdeaTitleEditor::returnMovesToTheBodyWithoutALineBreak()
{
    m_goals->setText(QStringLiteral("Reach the summit"));
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    auto *body = m_column->add<IdeaBodyEditor>(m_goals);
    // As the idea editor joins its parts.
    connect(title, qOverload<>(&IdeaEditorWidget::nextEditor), body, [body]() { body->focusAt(-1, false); });
    QVERIFY(m_column->show());
    // textCursor() returns a copy, so the new position takes effect only through setTextCursor().
    // Position 6 lies inside the text, where neither a jump to the start nor one to the end could
    // be mistaken for it.
    QTextCursor bodyCursor = body->textEdit()->textCursor();
    bodyCursor.setPosition(6);
    body->textEdit()->setTextCursor(bodyCursor);

    QVERIFY(IdeaEditorTest::clickInto(title));
    QTest::keyClick(title->textEdit(), Qt::Key_Return);
    QTRY_VERIFY(body->textEdit()->hasFocus());
    QCOMPARE(body->textEdit()->textCursor().position(), 6);
    QCOMPARE(title->textEdit()->toPlainText(), QStringLiteral("Goals"));
    QCOMPARE(title->textEdit()->document()->blockCount(), 1);

    // Key_Enter is the key on the number pad, a different code from Key_Return, and it must not
    // break the line either. The event goes straight to the title, although the body now has the
    // focus.
    QTest::keyClick(title->textEdit(), Qt::Key_Enter);
    QCOMPARE(title->textEdit()->document()->blockCount(), 1);
}

void tst_IdeaTitleEditor::arrowsAtTheEdgesAreReported_data()
{
    // The key is stored as an int, a type the data table already knows, and is cast back to
    // Qt::Key in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("forward");
    QTest::newRow("up to the previous idea") << int(Qt::Key_Up) << false;
    QTest::newRow("down to the body") << int(Qt::Key_Down) << true;
}

void tst_IdeaTitleEditor::arrowsAtTheEdgesAreReported()
{
    QFETCH(int, key);
    QFETCH(bool, forward);
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());
    QSignalSpy next(title, qOverload<int>(&IdeaEditorWidget::nextEditor));
    QSignalSpy previous(title, &IdeaEditorWidget::previousEditor);
    QVERIFY(IdeaEditorTest::clickInto(title));
    QTextCursor cursor = title->textEdit()->textCursor();
    // The title has one line, so Up and Down both leave it from any position. Position 3, between
    // "Goa" and "ls", has to arrive as the signal's argument, from which the next editor can place
    // its cursor.
    cursor.setPosition(3);
    title->textEdit()->setTextCursor(cursor);

    QTest::keyClick(title->textEdit(), Qt::Key(key));
    QSignalSpy &reported = forward ? next : previous;
    QTRY_COMPARE(reported.size(), 1);
    QCOMPARE(reported.first().first().toInt(), 3);
    // The opposite signal must stay silent, or one key press would move both ways.
    QCOMPARE((forward ? previous : next).size(), 0);
}

void tst_IdeaTitleEditor::copyTakesTheWholeTitle_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("copied");
    // Two selected characters still copy all of "Goals", while an empty selection leaves the
    // clipboard as it was, with "before".
    QTest::newRow("part of the title") << 2 << QStringLiteral("Goals");
    QTest::newRow("nothing") << 0 << QStringLiteral("before");
}

void tst_IdeaTitleEditor::copyTakesTheWholeTitle()
{
    QFETCH(int, selected);
    QFETCH(QString, copied);
    Orvan::UIUtil::forgetClipboardText();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    QTextCursor cursor = title->textEdit()->textCursor();
    // The first call sets the anchor and the second moves only the cursor: with 2 selected it runs
    // from 1 to 3 and covers "oa", with 0 both ends stay at 1 and nothing is selected.
    cursor.setPosition(1);
    cursor.setPosition(1 + selected, QTextCursor::KeepAnchor);
    title->textEdit()->setTextCursor(cursor);

    title->copy();
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void tst_IdeaTitleEditor::typedTitleSurvivesAFormatCommand()
{
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());
    QVERIFY(IdeaEditorTest::clickInto(title));
    // The click may land anywhere in the word, so End makes sure the text is added behind "Goals".
    QTest::keyClick(title->textEdit(), Qt::Key_End);
    QTest::keyClicks(title->textEdit(), QStringLiteral(" ahead"));

    // The new heading look reloads the title: what was typed is stored first.
    title->setItalic(true);
    QVERIFY(style()->textViewHeadingFont(1).italic());
    QCOMPARE(title->textEdit()->toPlainText(), QStringLiteral("Goals ahead"));
    QCOMPARE(m_goals->title(), QStringLiteral("Goals ahead"));
    // One step for the stored title and one for the heading font. Had the reload come first, "
    // ahead" would have been lost.
    QCOMPARE(stack()->count(), 2);
    QVERIFY(title->textEdit()->font().italic());
}

void tst_IdeaTitleEditor::textColourShowsTheChosenColour()
{
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    // The idea's own text colour is set to something other than green, so the green read from the
    // editor cannot come from there.
    m_goals->setTextColor(QColor(Qt::black));
    const QColor green(QStringLiteral("#008000"));
    title->setTextColor(green);

    QCOMPARE(style()->textViewHeadingColor(1), green);
    // Setting the colour is not enough by itself: the style must also say that titles use it, and
    // not the fill colour, for it to be the one shown.
    QVERIFY(style()->ideaTitlesUseColor());
    QVERIFY(!style()->ideaTitlesUseFillColor());
    QCOMPARE(title->textEdit()->palette().color(QPalette::Text), green);
    QCOMPARE(title->currentTextColor(), green);
}

void tst_IdeaTitleEditor::includingTitlesSwitchesEveryTitleOneStepEach()
{
    auto *plan = m_column->add<IdeaTitleEditor>(m_plan);
    auto *goals = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());

    style()->setIncludeIdeaTitlesInText(false);
    QVERIFY(!m_plan->showTitleInTextView(0));
    QVERIFY(!m_goals->showTitleInTextView(0));
    QVERIFY(!plan->isVisible());
    QVERIFY(!goals->isVisible());
    const int steps = stack()->count();
    // One step for the style setting and one for each of the two ideas, Plan and Goals. A further
    // idea in init() would raise this number.
    QCOMPARE(steps, 3);

    // Undoing the style change adds nothing that would cut off the way back.
    for (int i = 0; i < steps; ++i)
        stack()->undo();
    QVERIFY(style()->includeIdeaTitlesInText());
    QVERIFY(m_goals->showTitleInTextView(0));
    // The count includes undone steps, so it stays at 3 as long as undoing records nothing new. A
    // new step would discard the undone ones and leave the redo loop with nothing to do.
    QCOMPARE(stack()->count(), steps);
    for (int i = 0; i < steps; ++i)
        stack()->redo();
    QVERIFY(!style()->includeIdeaTitlesInText());
    QVERIFY(!m_plan->showTitleInTextView(0));
    QVERIFY(!m_goals->showTitleInTextView(0));
}

void tst_IdeaTitleEditor::addSubSectionIdeaFromTheContextMenu()
{
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());
    // Plan is selected beforehand to show that the new idea takes over the selection instead of
    // joining it.
    m_plan->setSelected(true);
    doc()->clearUndoStack();
    // Only the difference between the two lists is tested, so it does not matter whether Goals
    // itself is counted in them.
    const QList<IdeaNode *> before = m_goals->subtreeIdeas(0, true);

    IdeaEditorTest::chooseFromContextMenu(title->textEdit(), QStringLiteral("&Add Sub-Section Idea"));

    const QList<IdeaNode *> children = m_goals->subtreeIdeas(0, true);
    QCOMPARE(children.size(), before.size() + 1);
    // The new idea is expected at the end of the list; its title and parent confirm that it is the
    // right one.
    IdeaNode *created = children.last();
    QCOMPARE(created->title(), QStringLiteral("[Idea Title]"));
    QCOMPARE(created->upIdea(0), m_goals);
    QVERIFY(created->isSelected());
    QVERIFY(!m_plan->isSelected());
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Add Sub-Section Idea"));

    stack()->undo();
    QCOMPARE(m_goals->subtreeIdeas(0, true).size(), before.size());
    // The idea has left the document but its object is still read for the id, so undoing must not
    // destroy it while the step can be redone.
    QVERIFY(!IdeaNode::findIdeaById(m_map->docNode(), created->id()));
}

void tst_IdeaTitleEditor::hideTitleFromTheContextMenu()
{
    auto *title = m_column->add<IdeaTitleEditor>(m_goals);
    QVERIFY(m_column->show());
    IdeaEditorTest::chooseFromContextMenu(title->textEdit(), QStringLiteral("&Hide Title"));
    QVERIFY(!m_goals->showTitleInTextView(0));
    QVERIFY(!title->isVisible());
    // The stack was not cleared in this test, so the 1 also relies on init() leaving it empty.
    QCOMPARE(stack()->count(), 1);
}

// The moc output is included after this line because the class with Q_OBJECT is defined in a
// source file, not in a header.
TW_TEST_MAIN(tst_IdeaTitleEditor)
#include "tst_ideatitleeditor.moc"
