/*
 * Drives the title and body editors inside a window fixture rather than on their own. The first
 * test presses Ctrl+B in one title and follows the effect through the heading style, the undo
 * stack and the fonts of the titles on screen. The second picks a context menu entry in a body and
 * checks which page and tab of the settings dialog come up. Each test builds its own
 * WindowFixture, so the tests share no state and can run in either order.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/TextViewStyle.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/ideaeditor/IdeaTitleEditor.h"
#include "ribbon/settings/SettingsDialog.h"
#include "tests/editors/ideaeditor/IdeaEditorFixture.h"
#include "tests/support/TestRegistry.h"

#include <QFont>
#include <QTest>
#include <QTextEdit>

using IdeaEditorTest::WindowFixture;
using Orvan::Document::IdeaNode;
using Orvan::TView::IdeaBodyEditor;
using Orvan::TView::IdeaTitleEditor;
using Orvan::UIUtil::Vec2D;

// The parts of an idea's editor in a document window, where the window's commands, its
// ribbon and its settings reach them.
class tst_IdeaEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void boldOnATitleMakesItsLevelBold();
    void backgroundColourEntryOpensTheTextViewColours();
};

void tst_IdeaEditorWindow::boldOnATitleMakesItsLevelBold()
{
    WindowFixture fixture;
    Orvan::Document::DocumentObj *doc = fixture.doc();
    IdeaNode *plan = IdeaEditorTest::addIdea(doc, QStringLiteral("Plan"), Vec2D(0, 0));
    IdeaNode *goals = IdeaEditorTest::addChild(doc, plan, QStringLiteral("Goals"));
    IdeaNode *risks = IdeaEditorTest::addChild(doc, plan, QStringLiteral("Risks"));
    QCOMPARE(risks->level(0), 2);
    Orvan::Document::TextViewStyle *style = IdeaEditorTest::textViewStyleOf(doc);
    // Levels count from 1 but heading fonts from 0, so Goals and Risks at level 2 use font 1,
    // while Plan above them uses font 0. Both fonts start without bold.
    style->setTextViewHeadingFont(0, QFont(QStringLiteral("DejaVu Sans"), 20));
    style->setTextViewHeadingFont(1, QFont(QStringLiteral("DejaVu Sans"), 14));
    // Whatever the setup recorded is dropped here, so the counts below belong to the key presses
    // alone: 1 after the first, 2 after the second.
    doc->clearUndoStack();
    auto *planTitle = fixture.column().add<IdeaTitleEditor>(plan);
    auto *goalsTitle = fixture.column().add<IdeaTitleEditor>(goals);
    auto *risksTitle = fixture.column().add<IdeaTitleEditor>(risks);
    QVERIFY(fixture.column().show());

    QVERIFY(IdeaEditorTest::clickInto(goalsTitle));
    QCOMPARE(goalsTitle->isBold(), 0);
    QTest::keyClick(goalsTitle->textEdit(), Qt::Key_B, Qt::ControlModifier);

    // The level's heading font, in one style step; every title of the level follows.
    QVERIFY(style->textViewHeadingFont(1).bold());
    QVERIFY(!style->textViewHeadingFont(0).bold());
    QCOMPARE(doc->undoStack()->count(), 1);
    QCOMPARE(doc->undoStack()->undoText(), QStringLiteral("TextView Style setting: textViewHeadingFontChanged"));
    QVERIFY(goalsTitle->textEdit()->font().bold());
    // Risks was never clicked: it turns bold only because it shares level 2 with Goals. Plan, one
    // level up, must stay plain.
    QVERIFY(risksTitle->textEdit()->font().bold());
    QVERIFY(!planTitle->textEdit()->font().bold());
    QCOMPARE(goalsTitle->isBold(), 1);
    // The titles' text itself is untouched.
    QCOMPARE(goals->title(), QStringLiteral("Goals"));

    doc->undoStack()->undo();
    QVERIFY(!style->textViewHeadingFont(1).bold());
    QVERIFY(!risksTitle->textEdit()->font().bold());

    // Pressed on a bold level, it takes the bold away.
    doc->undoStack()->redo();
    // The redo has to come first: on a level that is still plain, this key would switch bold on
    // instead of off.
    QTest::keyClick(goalsTitle->textEdit(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!style->textViewHeadingFont(1).bold());
    QCOMPARE(doc->undoStack()->count(), 2);
}

void tst_IdeaEditorWindow::backgroundColourEntryOpensTheTextViewColours()
{
    WindowFixture fixture;
    IdeaNode *idea = IdeaEditorTest::addIdea(fixture.doc(), QStringLiteral("Notes"), Vec2D(0, 0));
    auto *body = fixture.column().add<IdeaBodyEditor>(idea);
    QVERIFY(fixture.column().show());
    QVERIFY(IdeaEditorTest::clickInto(body));

    IdeaEditorTest::chooseFromContextMenu(body->textEdit(), QStringLiteral("Background C&olor..."));
    Orvan::SettingsUI::SettingsDialog *dialog = WindowFixture::settingsOf(fixture.window())->dialog();
    QVERIFY(dialog);
    // The page is identified by its title, not by a fixed index. An index out of range makes
    // value() return an empty string, so the comparison fails without a crash.
    const int current = dialog->currentPageIndex();
    QCOMPARE(dialog->pageTitles().value(current), QStringLiteral("Text View"));
    // The cast gives null for a page of another type, which the next check catches before the tab
    // is read.
    auto *colours = dynamic_cast<TestSupport::FakeSettingsPage *>(dialog->pageWidget(current));
    QVERIFY(colours);
    QCOMPARE(colours->currentTab(), 3);
    dialog->close();
}

TW_TEST_MAIN(tst_IdeaEditorWindow)
#include "tst_ideaeditorwindow.moc"
