#include "app/docwindow/DocWindowManager.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"
#include "textview/manager/TextViewManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTextEdit>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::MindmapViewImpl;
using Orvan::TView::TextEditImpl;
using TextViewTest::TextWindowFixture;

namespace {

MindmapViewImpl *mapOf(DocWindow *window)
{
    return qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
}

QWidget *mapViewport(DocWindow *window)
{
    return mapOf(window)->canvasView()->viewport();
}

// Types a title into the map's open in-place editor and ends it with Return.
void typeMapTitle(DocWindow *window, const QString &title)
{
    MindmapViewImpl *map = mapOf(window);
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    QTRY_VERIFY(map->canvas()->focusItem());
    QTest::keyClicks(mapViewport(window), title);
    QTest::keyClick(mapViewport(window), Qt::Key_Return);
    // Return opens the next idea's title; a second one ends typing without it.
    if (QTest::qWaitFor([map]() { return map->canvas()->itemsWithOpenTitleEdit().size() == 1; }, 1000))
        QTest::keyClick(mapViewport(window), Qt::Key_Return);
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 0);
}

} // namespace

// Both panes of a document window on one document, used as a person uses them.
class tst_TextViewWindow : public QObject
{
    Q_OBJECT

private slots:
    void textViewIsRegisteredOncePerWindow();
    void mapAndTextShowTheSameIdeas();
    void splitCommandGivesTheTextHalfTheWindow();
};

void tst_TextViewWindow::textViewIsRegisteredOncePerWindow()
{
    TextWindowFixture fixture;
    DocWindow *window = fixture.openTextWindow();
    auto *manager = window->container()->textViewManager();
    QVERIFY(manager);
    Orvan::DocWindowMan::DocWindowManager *views = window->container()->docWindowManager();
    QCOMPARE(views->docViewFrameCreator(QStringLiteral("tview")), manager);
    QVERIFY(TextWindowFixture::textOf(window));

    // Later set-up passes leave the registration alone.
    views->registerDocViewFrameCreator(QStringLiteral("tview"), nullptr);
    manager->setup(1, window);
    manager->setup(2, window);
    QVERIFY(!views->docViewFrameCreator(QStringLiteral("tview")));
    manager->setup(0, window);
    QCOMPARE(views->docViewFrameCreator(QStringLiteral("tview")), manager);
}

void tst_TextViewWindow::mapAndTextShowTheSameIdeas()
{
    TextWindowFixture fixture;
    DocWindow *window = fixture.openTextWindow();
    DocumentObj *doc = TextWindowFixture::documentOf(window);
    TextEditImpl *text = TextWindowFixture::textOf(window);
    auto *manager = window->container()->textViewManager();

    // A title typed on the map is in the text at once.
    typeMapTitle(window, QStringLiteral("Plan"));
    QTRY_COMPARE(TextViewTest::columnTitles(text), QStringList{QStringLiteral("Plan")});
    IdeaNode *plan = IdeaNode::findChildIdeaByTitle(doc->documentNode(), QStringLiteral("Plan"),
                                                    Orvan::Document::IdeaNodeTypes::Text);
    QVERIFY(plan);

    // Typed into the body, the words reach the idea as one step, and its word count follows.
    QTextEdit *body = text->editorForIdea(plan->id())->bodyTextEdit();
    const int words = plan->wordCount();
    QVERIFY(TextViewTest::clickInto(body));
    QCOMPARE(manager->currentTextView(), text);
    const int steps = doc->undoStack()->count();
    QTest::keyClicks(body, QStringLiteral("three little words"));
    QTest::mouseClick(mapViewport(window), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(plan->plainText().trimmed(), QStringLiteral("three little words"));
    QCOMPARE(plan->wordCount(), words + 3);
    QCOMPARE(doc->undoStack()->count(), steps + 1);
    QTRY_VERIFY(!manager->currentTextView());

    // Renamed through the idea's setter, as every map command renames, the text follows.
    plan->setTitle(QStringLiteral("Budget"));
    QTRY_COMPARE(TextViewTest::columnTitles(text), QStringList{QStringLiteral("Budget")});

    QTest::qWait(300);
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("textview-window.png"));
    QVERIFY(window->grab().save(shot));
}

void tst_TextViewWindow::splitCommandGivesTheTextHalfTheWindow()
{
    TextWindowFixture fixture;
    // A new window shows the map alone; the text pane waits at no width for a view command.
    DocWindow *window = fixture.openActiveWindow();
    DocumentObj *doc = TextWindowFixture::documentOf(window);
    TextEditImpl *text = TextWindowFixture::textOf(window);
    QTRY_VERIFY(window->isOneViewFullSize());
    QCOMPARE(text->width(), 0);
    typeMapTitle(window, QStringLiteral("Plan"));

    QAction *split = window->container()->docWindowManager()->action(QStringLiteral("splitviewhormt"));
    QVERIFY(split);
    split->trigger();
    double textShare = 0;
    double mapShare = 0;
    window->viewShares(&textShare, &mapShare);
    QVERIFY(qAbs(textShare - 0.5) < 0.01);
    QVERIFY(text->width() > window->width() / 3);
    QTRY_COMPARE(TextViewTest::columnTitles(text), QStringList{QStringLiteral("Plan")});
    QVERIFY(IdeaNode::findChildIdeaByTitle(doc->documentNode(), QStringLiteral("Plan"),
                                           Orvan::Document::IdeaNodeTypes::Text));

    // The window a person sees with both panes.
    QTest::qWait(300);
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("textview-split.png"));
    QVERIFY(window->grab().save(shot));
}

TW_TEST_MAIN(tst_TextViewWindow)
#include "tst_textviewwindow.moc"
