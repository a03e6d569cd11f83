/*
 * Checks the body part of an idea's editor by driving a real widget with mouse, keys and direct
 * calls, then reading back the idea, the hosted editor and the undo stack. init() gives each test
 * a new map with one text idea, an empty undo stack and an empty column of parts. A test then adds
 * a body for an idea and mostly shows the column before acting, since clicks and focus need an
 * active window. Results that may come through the event loop are waited for with the QTRY macros,
 * and flushDeletions() carries out deferred deletions before the tests look for what is left.
 */
#include "core/Settings.h"
#include "document/ideas/IdeaListModelBase.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/image/IdeaImageEdit.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "editors/ideatext/IdeaTextEditWidget.h"
#include "editors/lists/IdeaListView.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/Features.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/editors/ideaeditor/IdeaEditorFixture.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

using IdeaEditorTest::PartsColumn;
using Orvan::Document::IdeaNode;
using Orvan::TView::IdeaBodyEditor;
using Orvan::TView::IdeaEditorWidget;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// The body of an idea's editor: the editor of the idea's kind it hosts, rebuilt on
// conversion, and the edit commands it passes on to that editor.
class tst_IdeaBodyEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingEditsTheIdeasText();
    void conversionSwapsTheHostedEditor();
    void sameKindRebuildsNothing();
    void imageIdeaHostsItsEditor();
    void fontSizeSteps_data();
    void fontSizeSteps();
    void formatCommandsNeedText_data();
    void formatCommandsNeedText();
    void arrowsAtTheEdgesLeaveTheBody_data();
    void arrowsAtTheEdgesLeaveTheBody();
    void editBodyTextActionPutsTheCursorAtTheEnd();
    void resettingTheBackgroundIsAnnounced();
    void listIdeasShowTheirViews_data();
    void listIdeasShowTheirViews();
    void listWithoutItsViewIsReadOnlyText();

private:
    Orvan::Document::DocumentObj *doc() const { return m_map->doc(); }

    // Declared before the column, so that even without cleanup() the column would be destroyed
    // first and its parts would not outlive the document they point to.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<PartsColumn> m_column;
    // Belongs to the map's document, not to the test. init() sets it anew, and after cleanup() it
    // must not be used.
    IdeaNode *m_notes = nullptr;
};

// The undo stack is cleared after the idea has its text, so whatever a test finds there comes from
// its own steps. The conversion test relies on this: its single undo() takes back the conversion
// and not the setup. The column gets a null container, so the parts here work without any
// managers.
void tst_IdeaBodyEditor::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_notes = m_map->idea(QStringLiteral("Notes"), Vec2D(0, 0));
    m_notes->setText(QStringLiteral("first line"));
    doc()->clearUndoStack();
    m_column = std::make_unique<PartsColumn>(nullptr, doc());
}

// The parts go first, while the document and the ideas they were built on still exist.
void tst_IdeaBodyEditor::cleanup()
{
    m_column.reset();
    m_map.reset();
}

void tst_IdeaBodyEditor::typingEditsTheIdeasText()
{
    auto *body = m_column->add<IdeaBodyEditor>(m_notes);
    QVERIFY(m_column->show());
    QCOMPARE(body->shownKind(), int(Kinds::Text));
    QVERIFY(body->textEditor());
    QCOMPARE(body->textEdit(), body->textEditor());
    QCOMPARE(body->textEdit()->toPlainText(), QStringLiteral("first line"));

    QVERIFY(IdeaEditorTest::clickInto(body));
    // The click may put the cursor anywhere in the text. Ctrl+End moves it behind "first line", so
    // the typed words are appended and the expected result is "first line and more".
    QTest::keyClick(body->textEdit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(body->textEdit(), QStringLiteral(" and more"));
    // The idea is read only after the part has given up its activation, so the check holds whether
    // the text is stored with each key or on leaving.
    m_column->leave();
    QTRY_VERIFY(!body->isActivated());
    QCOMPARE(m_notes->plainText(), QStringLiteral("first line and more"));
}

void tst_IdeaBodyEditor::conversionSwapsTheHostedEditor()
{
    auto *body = m_column->add<IdeaBodyEditor>(m_notes);
    QVERIFY(m_column->show());
    // A QPointer turns null when its widget is destroyed. That lets the test tell an editor that
    // is merely hidden from one that is gone.
    const QPointer<QWidget> textEditor = body->hostedEditor();
    QVERIFY(textEditor);

    // The body is not told about the conversion by the test; it has to follow the idea by itself,
    // and by the time convertTo() returns the new editor must already be in place.
    m_notes->convertTo(Kinds::Table);
    QCOMPARE(body->shownKind(), int(Kinds::Table));
    QWidget *tableEditor = body->hostedEditor();
    QVERIFY(qobject_cast<Orvan::DocUI::IdeaTableEditWidget *>(tableEditor));
    QVERIFY(tableEditor != textEditor);
    QVERIFY(!body->textEdit());
    QVERIFY(tableEditor->isVisible());
    // In place: the body's layout holds the new editor alone once the old one is gone.
    QVERIFY(!textEditor->isVisible());
    // The old editor is hidden at once but still exists until its deferred deletion runs. Only
    // after that can the pointer be null and the layout be down to one item.
    TestSupport::flushDeletions();
    QVERIFY(!textEditor);
    QCOMPARE(body->layout()->count(), 1);
    QCOMPARE(body->layout()->itemAt(0)->widget(), tableEditor);

    // Back to text: a new rich-text editor.
    doc()->undoStack()->undo();
    QCOMPARE(m_notes->ideaType(), int(Kinds::Text));
    QCOMPARE(body->shownKind(), int(Kinds::Text));
    QVERIFY(body->textEditor());
    QVERIFY(body->textEditor()->isVisible());
    QCOMPARE(body->textEdit()->toPlainText(), QStringLiteral("first line"));
    // The table editor in turn has to be deleted before the layout again counts a single item.
    TestSupport::flushDeletions();
    QCOMPARE(body->layout()->count(), 1);
}

void tst_IdeaBodyEditor::sameKindRebuildsNothing()
{
    auto *body = m_column->add<IdeaBodyEditor>(m_notes);
    QVERIFY(m_column->show());
    QVERIFY(IdeaEditorTest::clickInto(body));
    // End puts the cursor at position 10, behind "first line". An editor built anew would not be
    // expected to keep that position, so comparing it later shows that the same editor was left
    // untouched.
    QTest::keyClick(body->textEdit(), Qt::Key_End);
    const QPointer<QWidget> hosted = body->hostedEditor();
    const int position = body->textEdit()->textCursor().position();

    // The signal is sent by hand while the idea stays a text idea, so the body hears of a
    // conversion that changes nothing.
    emit m_notes->typeConverted();
    TestSupport::flushDeletions();
    QCOMPARE(body->hostedEditor(), hosted.data());
    // Needed beside the comparison above, which would also pass if both pointers were null.
    QVERIFY(hosted);
    QCOMPARE(body->textEdit()->textCursor().position(), position);
    QVERIFY(body->textEdit()->hasFocus());
}

void tst_IdeaBodyEditor::imageIdeaHostsItsEditor()
{
    IdeaNode *photo = m_map->idea(QStringLiteral("Photo"), Vec2D(400, 0), Kinds::Image);
    photo->setImage(EditorTest::filledImage(30, 20, Qt::red));
    // Making the idea and giving it a picture may leave undo steps. They are dropped here, so a
    // step found after the body is shown could only come from showing it.
    doc()->clearUndoStack();
    auto *body = m_column->add<IdeaBodyEditor>(photo);
    QVERIFY(m_column->show());
    auto *editor = qobject_cast<Orvan::DocUI::IdeaImageEdit *>(body->hostedEditor());
    QVERIFY(editor);
    QVERIFY(editor->isEmbedded());
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->editedIdea(), photo);
    QCOMPARE(editor->picture().size(), QSize(30, 20));
    QVERIFY(!body->textEdit());
    // Showing the picture writes nothing.
    QVERIFY(!doc()->undoStack()->canUndo());

    // A new picture in the idea is shown at once.
    photo->setImage(EditorTest::filledImage(12, 8, Qt::blue));
    QCOMPARE(editor->picture().size(), QSize(12, 8));
}

void tst_IdeaBodyEditor::fontSizeSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("expected");
    QTest::newRow("12 pt up") << 12 << true << 13;
    QTest::newRow("12 pt down") << 12 << false << 11;
    QTest::newRow("2 pt down") << 2 << false << 1;
    // One point is the smallest size: shrinking from 1 gives 1 again, not 0, while 2 still goes
    // down to 1.
    QTest::newRow("1 pt down stays") << 1 << false << 1;
}

void tst_IdeaBodyEditor::fontSizeSteps()
{
    QFETCH(int, size);
    QFETCH(bool, increase);
    QFETCH(int, expected);
    auto *body = m_column->add<IdeaBodyEditor>(m_notes);
    QVERIFY(m_column->show());
    QVERIFY(IdeaEditorTest::clickInto(body));
    // With the whole text selected, the size applies to existing characters and not just to what
    // would be typed next. This is why the last check can read the format of character 3.
    QTest::keyClick(body->textEdit(), Qt::Key_A, Qt::ControlModifier);
    body->setFontSize(size);
    QCOMPARE(body->currentFontSize(), size);

    if (increase)
        body->expand();
    else
        body->shrink();
    QCOMPARE(body->currentFontSize(), expected);
    // The size the body reports and the size stored in the text are checked separately, as one
    // could change without the other.
    QCOMPARE(EditorTest::formatOfCharacter(body->textEdit(), 3).font().pointSize(), expected);
}

// The text column is both a condition and the expected answer: the commands tested against it are
// offered exactly when the kind has text to format.
void tst_IdeaBodyEditor::formatCommandsNeedText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("text");
    QTest::newRow("text") << int(Kinds::Text) << true;
    QTest::newRow("table") << int(Kinds::Table) << false;
    QTest::newRow("image") << int(Kinds::Image) << false;
}

void tst_IdeaBodyEditor::formatCommandsNeedText()
{
    QFETCH(int, kind);
    QFETCH(bool, text);
    IdeaNode *idea = m_map->idea(QStringLiteral("Other"), Vec2D(400, 0), kind);
    if (text)
        idea->setText(QStringLiteral("body"));
    auto *body = m_column->add<IdeaBodyEditor>(idea);
    QVERIFY(m_column->show());

    QCOMPARE(body->canFormatText(), text);
    QCOMPARE(body->canCut(), text);
    QCOMPARE(body->canSelectAll(), text);
    QCOMPARE(body->canSetListStyle(), text);
    // The state has three values: 1 for bold, 0 for not bold and -1 when there is no text to ask
    // about.
    QCOMPARE(body->isBold(), text ? 0 : -1);
    // Copy and the size steps are offered for every kind.
    QVERIFY(body->canCopy());
    QVERIFY(body->canExpand());
    // Asked all the same, a body without text does nothing.
    body->selectAll();
    body->setBold(true);
    body->expand();
    // For the text idea, selecting all and setting bold moves the state from 0 to 1. For a table
    // or an image it is still -1 after the same calls.
    QCOMPARE(body->isBold(), text ? 1 : -1);
    QVERIFY(!text || body->hasSelection());
}

void tst_IdeaBodyEditor::arrowsAtTheEdgesLeaveTheBody_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("forward");
    // "first line" takes positions 0 to 9 and the line break position 10, so the second line
    // starts at 11. Position 2 is therefore inside the first line and 14 inside the second.
    QTest::newRow("up on the first line") << int(Qt::Key_Up) << 2 << false;
    QTest::newRow("down on the last line") << int(Qt::Key_Down) << 14 << true;
}

void tst_IdeaBodyEditor::arrowsAtTheEdgesLeaveTheBody()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(bool, forward);
    m_notes->setText(QStringLiteral("first line<br>second line"));
    auto *body = m_column->add<IdeaBodyEditor>(m_notes);
    QVERIFY(m_column->show());
    // nextEditor is overloaded, so the spy has to name the variant that takes an int.
    QSignalSpy next(body, qOverload<int>(&IdeaEditorWidget::nextEditor));
    QSignalSpy previous(body, &IdeaEditorWidget::previousEditor);
    QVERIFY(IdeaEditorTest::clickInto(body));
    QTextCursor cursor = body->textEdit()->textCursor();
    cursor.setPosition(start);
    body->textEdit()->setTextCursor(cursor);

    // Within the text an arrow moves the cursor only.
    QTest::keyClick(body->textEdit(), Qt::Key(forward ? Qt::Key_Up : Qt::Key_Down));
    // The first arrow goes to the other line and this one comes back. Starting at 2, Down leads to
    // the second line and Up returns to the first, so the cursor is again on the edge line for the
    // key under test.
    QTest::keyClick(body->textEdit(), Qt::Key(forward ? Qt::Key_Down : Qt::Key_Up));
    QCOMPARE(next.size() + previous.size(), 0);

    QTest::keyClick(body->textEdit(), Qt::Key(key));
    QSignalSpy &reported = forward ? next : previous;
    QTRY_COMPARE(reported.size(), 1);
    QCOMPARE((forward ? previous : next).size(), 0);
}

void tst_IdeaBodyEditor::editBodyTextActionPutsTheCursorAtTheEnd()
{
    IdeaNode *other = m_map->idea(QStringLiteral("Other"), Vec2D(400, 0));
    auto *otherBody = m_column->add<IdeaBodyEditor>(other);
    auto *body = m_column->add<IdeaBodyEditor>(m_notes);
    QVERIFY(m_column->show());
    // Another body takes the keyboard first. Otherwise the focus found later might have been there
    // from the start and would not show that the action moved it.
    QVERIFY(IdeaEditorTest::clickInto(otherBody));

    emit m_notes->editBodyTextActionSignal(m_notes->id(), 0);
    QTRY_VERIFY(body->textEdit()->hasFocus());
    QCOMPARE(body->textEdit()->textCursor().position(), body->textEdit()->toPlainText().size());
    QTRY_VERIFY(body->isActivated());
}

void tst_IdeaBodyEditor::resettingTheBackgroundIsAnnounced()
{
    auto *body = m_column->add<IdeaBodyEditor>(m_notes);
    QVERIFY(m_column->show());
    QSignalSpy announced(body, &IdeaBodyEditor::resetAllTextBackgroundColor);
    QVERIFY(IdeaEditorTest::clickInto(body));
    QTest::keyClick(body->textEdit(), Qt::Key_A, Qt::ControlModifier);
    body->setTextBackgroundColor(QColor(Qt::yellow));
    QCOMPARE(EditorTest::formatOfCharacter(body->textEdit(), 2).background().color(), QColor(Qt::yellow));

    body->resetTextBackgroundColor();
    QCOMPARE(announced.size(), 1);
    // Resetting takes the brush away altogether. Painting the characters in the page's colour
    // would look the same but leave a brush behind.
    QCOMPARE(EditorTest::formatOfCharacter(body->textEdit(), 2).background().style(), Qt::NoBrush);
}

void tst_IdeaBodyEditor::listIdeasShowTheirViews_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shownLayer");
    // The second value is the layer the list reports after the body is set to layer 1: a list of
    // references stays at 0, the others follow to 1.
    QTest::newRow("references, always of layer 0") << int(Kinds::Bib) << 0;
    QTest::newRow("contents") << int(Kinds::TOC) << 1;
    QTest::newRow("images") << int(Kinds::LOI) << 1;
    QTest::newRow("tables") << int(Kinds::LOT) << 1;
}

void tst_IdeaBodyEditor::listIdeasShowTheirViews()
{
    QFETCH(int, kind);
    QFETCH(int, shownLayer);
    IdeaNode *list = IdeaEditorTest::addChild(doc(), m_notes, QStringLiteral("The list"), kind);
    // Each list needs an idea it will show. References are children of the list itself, while the
    // other lists pick up ideas of the fitting kind elsewhere in the map, here a sibling below
    // Notes.
    IdeaNode *listed = IdeaEditorTest::addChild(doc(), kind == Kinds::Bib ? list : m_notes, QStringLiteral("Listed"),
                                                kind == Kinds::Bib   ? int(Kinds::BibRef)
                                                : kind == Kinds::LOI ? int(Kinds::Image)
                                                : kind == Kinds::LOT ? int(Kinds::Table)
                                                                     : int(Kinds::Text));
    doc()->documentNode()->insertLayer(-1, 0);
    doc()->clearUndoStack();
    auto *body = m_column->add<IdeaBodyEditor>(list);
    QVERIFY(m_column->show());

    auto *view = qobject_cast<Orvan::DocUI::IdeaListView *>(body->hostedEditor());
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(!body->textEdit());
    // The heading above shows the title.
    QVERIFY(!view->findChild<QLineEdit *>(QStringLiteral("titleLE"))->isVisible());
    QVERIFY(view->listModel()->rowCount() > 0);

    // A double click on the listed idea's title leaves through the body.
    QSignalSpy clicks(body, qOverload<const QUuid &>(&IdeaBodyEditor::anchorClicked));
    QSignalSpy doubleClicks(body, &IdeaBodyEditor::anchorDoubleClicked);
    QTableView *table = view->tableView();
    int row = 0;
    // The row is looked up by id because the list can hold other ideas as well. The contents, for
    // instance, may name Notes before the listed idea.
    while (view->listModel()->ideaIdAt(row) != listed->id())
        ++row;
    // The title stands in column 2 of the contents and in column 1 of the other lists.
    EditorTest::doubleClickItem(table, table->model()->index(row, kind == Kinds::TOC ? 2 : 1));
    // The same double click is reported differently: the contents answer with anchorClicked, the
    // other lists with anchorDoubleClicked. Either way it must arrive once and carry the listed
    // idea's id.
    QSignalSpy &named = kind == Kinds::TOC ? clicks : doubleClicks;
    QTRY_COMPARE(named.count(), 1);
    QCOMPARE(named.first().first().toUuid(), listed->id());

    // The text view's layer reaches the list.
    body->setLayer(1);
    QCOMPARE(view->listModel()->layer(), shownLayer);
    QCOMPARE(body->hostedEditor(), view);
}

// Switches the feature off, builds the body and notes what it hosts, then restores the setting and
// the feature manager before checking anything. A failing QVERIFY returns from the function at
// once, so checking earlier would leave the feature off for whatever runs next.
void tst_IdeaBodyEditor::listWithoutItsViewIsReadOnlyText()
{
    using Orvan::FeatureMan::FeatureManager;
    Orvan::Util::Settings::userSettings()->setValue(
        QStringLiteral("DisabledFeatures"), Orvan::FeatureMan::Features::key(Orvan::FeatureMan::TOCTableView));
    // The switches are read once, when the feature manager is made.
    delete FeatureManager::instance();
    // The new manager must exist before the body is made, since the body's choice of editor
    // depends on the switch.
    FeatureManager::create();
    IdeaNode *contents = IdeaEditorTest::addChild(doc(), m_notes, QStringLiteral("Contents"), Kinds::TOC);
    auto *body = m_column->add<IdeaBodyEditor>(contents);
    const bool textShown = body->textEdit() && body->textEdit()->isReadOnly();
    const bool noView = !qobject_cast<Orvan::DocUI::IdeaListView *>(body->hostedEditor());

    Orvan::Util::Settings::userSettings()->remove(QStringLiteral("DisabledFeatures"));
    delete FeatureManager::instance();
    FeatureManager::create();
    QVERIFY(textShown);
    QVERIFY(noView);
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
TW_TEST_MAIN(tst_IdeaBodyEditor)
#include "tst_ideabodyeditor.moc"
