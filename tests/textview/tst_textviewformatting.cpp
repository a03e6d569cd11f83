// Formatting typed text in the text view with the window's commands: the keys and the ribbon's
// font controls act on the idea editor that has the keyboard, the first one clicked included.

#include "app/docwindow/DocWindowManager.h"
#include "document/ideas/IdeaNode.h"
#include "framework/managers/Container.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "ribbon/edit/EditManager.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontComboBox>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::TView::IdeaEditor;
using Orvan::TView::TextEditImpl;
using TextViewTest::TextWindowFixture;

namespace {

// The status bar's button that shows the map with the text beside it.
QAbstractButton *mapBesideTextButton(DocWindow *window)
{
    QAction *split = window->container()->docWindowManager()->action(QStringLiteral("splitviewhormt"));
    auto *group = window->statusBar()->findChild<Orvan::RibbonKit::RibbonStatusBarSwitchGroup *>();
    return split && group ? group->buttonForAction(split) : nullptr;
}

// The editor of the idea the column shows first.
IdeaEditor *firstEditor(TextEditImpl *text)
{
    const QList<IdeaEditor *> order = text->displayOrder();
    return order.isEmpty() ? nullptr : order.first();
}

// Whether every letter of the word in the edit's text is bold.
bool isBold(QTextEdit *edit, const QString &word)
{
    const int at = edit->toPlainText().indexOf(word);
    if (at < 0)
        return false;
    for (int i = at; i < at + word.size(); ++i) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(i + 1);
        if (cursor.charFormat().fontWeight() < QFont::Bold)
            return false;
    }
    return true;
}

} // namespace

class tst_TextViewFormatting : public QObject
{
    Q_OBJECT
private slots:
    void firstEditorClickedTakesTheFormatCommands();
};

void tst_TextViewFormatting::firstEditorClickedTakesTheFormatCommands()
{
    TextWindowFixture fixture;
    Orvan::EditMan::EditManager::registerKind();
    const QString plan = QDir(fixture.path()).filePath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));

    // A window with a map of its own, then the saved map in a second window; the first is
    // closed before the text is shown. What the first window's views leave behind is taken up
    // by the editors the text view makes.
    DocWindow *scratch = TextWindowFixture::openActiveWindow();
    IdeaEditorTest::addIdea(TextWindowFixture::documentOf(scratch), QStringLiteral("Scratch"), Orvan::UIUtil::Vec2D(0, 0));
    QVERIFY(Orvan::DocMan::DocumentManagerSingleton::instance()->openDocumentInWindow(scratch, scratch, plan, false));
    DocWindow *window = TextWindowFixture::registry()->docWindows().constLast();
    QVERIFY(window != scratch);
    QCOMPARE(TextWindowFixture::documentOf(window)->fileName(), plan);
    scratch->forceClose();
    TestSupport::flushDeletions();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QAbstractButton *split = mapBesideTextButton(window);
    QVERIFY(split);
    QTest::mouseClick(split, Qt::LeftButton);
    TextEditImpl *text = TextWindowFixture::textOf(window);
    QVERIFY(text);
    QTRY_VERIFY(text->isVisible() && firstEditor(text));
    IdeaEditor *first = firstEditor(text);
    QCOMPARE(first->titleTextEdit()->toPlainText(), QStringLiteral("Plan"));

    QTextEdit *body = first->bodyTextEdit();
    QVERIFY(TextViewTest::clickInto(body));
    QTest::keyClicks(body, QStringLiteral("Beds come last"));
    QTest::keyClick(body, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(body->textCursor().selectedText(), QStringLiteral("last"));

    // The ribbon's font controls follow the editor: a person sees the selection's font.
    auto *fontBox = qobject_cast<QFontComboBox *>(TextWindowFixture::command(window, QStringLiteral("fontselectionedit")));
    QVERIFY(fontBox);
    QTRY_VERIFY(fontBox->isEnabled());

    QTest::keyClick(body, Qt::Key_B, Qt::ControlModifier);
    QTRY_VERIFY2(isBold(body, QStringLiteral("last")), qPrintable(body->toHtml()));
    QVERIFY(!isBold(body, QStringLiteral("Beds")));
}

TW_TEST_MAIN(tst_TextViewFormatting)
#include "tst_textviewformatting.moc"
