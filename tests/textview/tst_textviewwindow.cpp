/*
 * Drives a document window with simulated mouse and key events and checks that its map pane and
 * its text pane agree on one document. Input goes to the map through the helpers below; results
 * are read back from the text pane, the ideas and the undo stack. A fixture has to be constructed
 * before a window is opened. Much of the work finishes in the event loop, so checks that depend on
 * it poll with the QTRY macros instead of reading once.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindowManager.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "ribbon/edit/EditManager.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"
#include "textview/frame/TextOutline.h"
#include "textview/manager/TextViewManager.h"
#include "widgets/controls/LazyWidgetColumn.h"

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

// The cast gives null for a frame of another class, and the callers use the result unchecked, so
// the window must have a map frame.
MindmapViewImpl *mapOf(DocWindow *window)
{
    return qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
}

// A scrolling view takes its mouse input on the viewport, and the click positions used here are in
// that widget's coordinates.
QWidget *mapViewport(DocWindow *window)
{
    return mapOf(window)->canvasView()->viewport();
}

// Types a title into the map's open in-place editor and ends it with Return.
void typeMapTitle(DocWindow *window, const QString &title)
{
    MindmapViewImpl *map = mapOf(window);
    // The editor must be open already or about to open; nothing here opens it. A failed check
    // returns from this helper alone, with the test already marked as failed.
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    // The view passes key presses on to the scene's focus item, so without one the typed title
    // would be lost.
    QTRY_VERIFY(map->canvas()->focusItem());
    QTest::keyClicks(mapViewport(window), title);
    QTest::keyClick(mapViewport(window), Qt::Key_Return);
    // Return opens the next idea's title; a second one ends typing without it.
    if (QTest::qWaitFor([map]() { return map->canvas()->itemsWithOpenTitleEdit().size() == 1; }, 1000))
        QTest::keyClick(mapViewport(window), Qt::Key_Return);
    // With or without a follow-up title, the helper ends with no editor open, so later keys are
    // not taken as title text.
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 0);
}

// Aims at the middle of the idea's item, converted from scene to viewport coordinates. The item
// has to lie in the visible part of the map, and the view must be at rest, or the click misses.
void clickIdea(DocWindow *window, const IdeaNode *idea)
{
    MindmapViewImpl *map = mapOf(window);
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    QVERIFY(item);
    QTest::mouseClick(mapViewport(window), Qt::LeftButton, Qt::NoModifier,
                      map->canvasView()->mapFromScene(item->sceneBoundingRect().center()));
}

// Builds directly in the document, without the map's editor. The link is made from the two ids, so
// it can only follow once the child exists.
IdeaNode *addChild(Orvan::Document::LayeredNode *node, IdeaNode *parent, const QString &title, double x, double y)
{
    IdeaNode *child = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, node, 0, Orvan::UIUtil::Vec2D(x, y));
    child->setTitle(title);
    // A null parent gives an idea with no link, which is how the first idea of a tree is made.
    if (parent)
        Orvan::Document::addLink(node, 0, parent->id(), child->id(), Orvan::UIUtil::Vec2DList(), parent->id());
    return child;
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
    void hiddenPaneShowsTheMapsEditsWhenShown();
};

// Looks the creator up by its key after each set-up pass. Only pass 0 may register it.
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
    // The null stored above acts as a marker: had pass 1 or 2 registered again, the lookup would
    // return the manager and not null.
    manager->setup(1, window);
    manager->setup(2, window);
    QVERIFY(!views->docViewFrameCreator(QStringLiteral("tview")));
    manager->setup(0, window);
    QCOMPARE(views->docViewFrameCreator(QStringLiteral("tview")), manager);
}

// Follows edits in both directions: map title to text, text body to idea, and the idea's setter to
// text.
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
    // The starting count is read, not assumed to be zero, so the later check concerns just the
    // three added words.
    const int words = plan->wordCount();
    QVERIFY(TextViewTest::clickInto(body));
    QCOMPARE(manager->currentTextView(), text);
    // Taken after the title was typed, so the steps that made the idea are left out.
    const int steps = doc->undoStack()->count();
    QTest::keyClicks(body, QStringLiteral("three little words"));
    // Clicking near the map's corner takes the focus from the body. The 18 key presses must then
    // add one undo step, not 18, and the text view stops being the current one.
    QTest::mouseClick(mapViewport(window), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(plan->plainText().trimmed(), QStringLiteral("three little words"));
    QCOMPARE(plan->wordCount(), words + 3);
    QCOMPARE(doc->undoStack()->count(), steps + 1);
    QTRY_VERIFY(!manager->currentTextView());

    // Renamed through the idea's setter, as every map command renames, the text follows.
    plan->setTitle(QStringLiteral("Budget"));
    QTRY_COMPARE(TextViewTest::columnTitles(text), QStringList{QStringLiteral("Budget")});

    // Lets pending layout and painting run before the picture is taken. The test requires that the
    // file can be written, but compares no pixels.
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
    // The single-pane layout may settle after the window becomes active, so it is awaited before
    // the width is read.
    QTRY_VERIFY(window->isOneViewFullSize());
    QCOMPARE(text->width(), 0);
    typeMapTitle(window, QStringLiteral("Plan"));

    QAction *split = window->container()->docWindowManager()->action(QStringLiteral("splitviewhormt"));
    QVERIFY(split);
    split->trigger();
    double textShare = 0;
    double mapShare = 0;
    window->viewShares(&textShare, &mapShare);
    // Accepts shares strictly between 0.49 and 0.51.
    QVERIFY(qAbs(textShare - 0.5) < 0.01);
    // The share is a ratio, so the pixels are checked too: in a window 900 wide the text must be
    // wider than 300.
    QVERIFY(text->width() > window->width() / 3);
    QTRY_COMPARE(TextViewTest::columnTitles(text), QStringList{QStringLiteral("Plan")});
    QVERIFY(IdeaNode::findChildIdeaByTitle(doc->documentNode(), QStringLiteral("Plan"),
                                           Orvan::Document::IdeaNodeTypes::Text));

    // The window a person sees with both panes.
    QTest::qWait(300);
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("textview-split.png"));
    QVERIFY(window->grab().save(shot));
}

// Starts with five ideas, changes them while the text pane has no width, then opens the pane and
// compares its titles with the document's outline.
void tst_TextViewWindow::hiddenPaneShowsTheMapsEditsWhenShown()
{
    // With the edit commands, so that Delete on the map deletes.
    struct EditFixture : TextWindowFixture
    {
        // Runs after the base fixture is constructed and before the window is created, so the edit
        // manager is available to the window's container.
        EditFixture() { Orvan::EditMan::EditManager::registerKind(); }
        // Runs before the base fixture's destructor, so the kind is withdrawn while that fixture
        // still stands.
        ~EditFixture() { Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Edit); }
    } fixture;
    DocumentObj *doc = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    Orvan::Document::LayeredNode *node = doc->documentNode();
    IdeaNode *plan = addChild(node, nullptr, QStringLiteral("Plan"), 0, 0);
    IdeaNode *costs = addChild(node, plan, QStringLiteral("Costs"), 300, -150);
    IdeaNode *staff = addChild(node, plan, QStringLiteral("Staff"), 300, 0);
    IdeaNode *rooms = addChild(node, plan, QStringLiteral("Rooms"), 300, 150);
    addChild(node, staff, QStringLiteral("Hiring"), 600, 0);
    DocWindow *window = TextWindowFixture::registry()->createDocWindow(doc, doc->caption(), nullptr);
    window->resize(1000, 700);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    TextEditImpl *text = TextWindowFixture::textOf(window);
    QVERIFY(text);
    QTRY_VERIFY(window->isOneViewFullSize());
    QCOMPARE(text->width(), 0);
    // Hidden, the pane has not laid out the document's outline.
    auto *column = text->findChild<Orvan::UIUtil::LazyWidgetColumn *>();
    QVERIFY(column);
    QCOMPARE(column->rowCount(), 0);

    // Edits on the map while the text is out of sight: an idea deleted, one renamed, one added.
    MindmapViewImpl *map = mapOf(window);
    // Brings the ideas into view; the click position is worked out only after the animation ends,
    // since movement would make it stale.
    map->zoomToFit();
    QTRY_VERIFY(!map->canvas()->isAnimating());
    clickIdea(window, rooms);
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    // The click opened the title editor. It has to be closed first, or Delete would edit the title
    // instead of removing the idea.
    QTest::keyClick(mapViewport(window), Qt::Key_Escape);
    QTRY_VERIFY(map->canvas()->itemsWithOpenTitleEdit().isEmpty());
    // Leaves Rooms as the sole selected idea, so Delete takes nothing else.
    node->clearSelection();
    rooms->setSelected(true);
    auto *edit = window->container()->editManager();
    QVERIFY(edit);
    // The key works only once the edit manager has taken the map as its focused view and enabled
    // the action.
    QTRY_VERIFY(edit->focusedEditView() == map && edit->widgets()->deleteAction->isEnabled());
    QTest::keyClick(mapViewport(window), Qt::Key_Delete);
    // The pointer is still read after the deletion, which shows as a state of the idea.
    QTRY_VERIFY(!rooms->isLive());
    costs->setTitle(QStringLiteral("Budget"));
    addChild(node, costs, QStringLiteral("Quotes"), 600, -150);

    QAction *split = window->container()->docWindowManager()->action(QStringLiteral("splitviewhormt"));
    QVERIFY(split);
    split->trigger();
    QVERIFY(text->width() > 0);
    QStringList outline;
    for (const Orvan::TView::TextOutline::Entry &entry : Orvan::TView::TextOutline::outline(node))
        outline.append(entry.title);
    // Five ideas less Rooms plus Quotes is five again, so the size alone proves little and the
    // names are checked as well.
    QCOMPARE(outline.size(), 5);
    QVERIFY(outline.contains(QStringLiteral("Budget")) && outline.contains(QStringLiteral("Quotes")));
    QVERIFY(!outline.contains(QStringLiteral("Rooms")) && !outline.contains(QStringLiteral("Costs")));
    // List comparison includes order, so the pane must follow the outline's sequence too.
    QTRY_COMPARE(TextViewTest::columnTitles(text), outline);
}

TW_TEST_MAIN(tst_TextViewWindow)
#include "tst_textviewwindow.moc"
