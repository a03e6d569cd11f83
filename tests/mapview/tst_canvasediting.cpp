/*
 * Drives the map canvas through its editing commands and checks the items on the canvas, the data
 * in the document's nodes and the undo steps left behind. A test builds its ideas through m_map,
 * then puts a canvas on them with attachMap(), or with showMap() when it needs a view for mouse
 * and keys; both empty the undo stack, so steps are counted from zero. Items may leave the canvas
 * later than the command that removes them, so many counts poll or flush deletions first. The last
 * tests compare stacking orders with those of a second canvas built afresh on the same document.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/mapview/ShownMessageBox.h"
#include "tests/support/TestRegistry.h"

#include <QGraphicsRectItem>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
namespace IdeaTypes = Orvan::Document::IdeaNodeTypes;

// The tables below have columns of lists of numbers, and a column's type must be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(QList<int>)

namespace {
// Turns the document's points into Qt's, so that whole lists can be compared in one check.
// QPointF's equality also allows for small rounding differences, which link points worked out
// through a turned and scaled frame can have.
QList<QPointF> editingTestPoints(const Vec2DList &list)
{
    QList<QPointF> out;
    for (int i = 0; i < list.count(); ++i)
        out << QPointF(list.point(i).x, list.point(i).y);
    return out;
}
} // namespace

// Each row starts with an empty map from init(). The helpers that read m_canvas are called after
// attachMap() or showMap() has put a canvas on the map.
class tst_CanvasEditing : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void linkKindCheck_data();
    void linkKindCheck();
    void linkPointsInTheLinkFrame_data();
    void linkPointsInTheLinkFrame();
    void drawnBendPointStaysWhereItWasDrawn();
    void secondLinkBetweenTheSameIdeasIsNotMade();
    void brainstormingThroughTheView();
    void discardingByReturnSetsTheReturnGuard();
    void newDocumentWhileDrawingALink();
    void emptyingATitledIdeaHidesItsTitle();
    void closingAnOldUntitledIdeaUndoesNothing();
    void linkedBrainstorming();
    void linkedIdeaFromAPictureOrdersItsTree_data();
    void linkedIdeaFromAPictureOrdersItsTree();
    void insertIdeas_data();
    void insertIdeas();
    void insertIdeaKeepsLineBreaks();
    void frontAndBack_data();
    void frontAndBack();
    void freeSpot_data();
    void freeSpot();
    void ideaCommands_data();
    void ideaCommands();
    void blockedCommandsChangeNothing();
    void deleteNodeTakesItsLinks();
    void undoneDeletionsStackAsAFreshMap_data();
    void undoneDeletionsStackAsAFreshMap();

private:
    Orvan::Document::DocumentUndoStack *undoStack() const { return m_map->doc()->undoStack(); }
    // The map as built is where the user starts: no step of its making stands to be undone.
    void attachMap()
    {
        // Attaching comes first and clearing second, so steps made by either the building or the
        // attaching are dropped.
        attach();
        m_map->doc()->clearUndoStack();
    }
    bool showMap()
    {
        // The outcome is kept until the stack has been cleared, then handed back for the test to
        // verify.
        const bool shown = showView();
        m_map->doc()->clearUndoStack();
        return shown;
    }
    // Counts items on the canvas, not nodes in the document, so a deleted idea counts until its
    // item has gone.
    int ideaCount() const { return m_canvas->canvasIdeaNodes().size(); }
    CanvasTitleEdit *openEditor() const
    {
        const QList<CanvasItem *> open = m_canvas->itemsWithOpenTitleEdit();
        return open.isEmpty() ? nullptr : open.first()->titleEdit();
    }
};

void tst_CanvasEditing::initTestCase()
{
    createShapes();
}

void tst_CanvasEditing::init()
{
    newMap();
}

void tst_CanvasEditing::cleanup()
{
    // The warnings are top-level windows that outlive a check. Left open, one could be found by
    // its title in the next row, where no box is expected.
    TestSupport::closeMessageBoxes();
    dropView();
}

void tst_CanvasEditing::linkKindCheck_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<QString>("message");

    QTest::newRow("hyperlink to table")
        << int(IdeaTypes::Hyperlink) << QList<int>{IdeaTypes::Table}
        << QStringLiteral("Linking of Hyperlink and Table not permitted.");
    // Text is allowed as a target of a hyperlink, so of three targets two are named. The pairs are
    // joined by a bare comma inside one sentence.
    QTest::newRow("two refused, joined without space")
        << int(IdeaTypes::Hyperlink) << QList<int>{IdeaTypes::Table, IdeaTypes::Text, IdeaTypes::Image}
        << QStringLiteral("Linking of Hyperlink and Table,Hyperlink and Image not permitted.");
    QTest::newRow("text to text") << int(IdeaTypes::Text) << QList<int>{IdeaTypes::Text} << QString();
}

void tst_CanvasEditing::linkKindCheck()
{
    QFETCH(int, start);
    QFETCH(QList<int>, targets);
    QFETCH(QString, message);

    IdeaNode *from = m_map->idea(QStringLiteral("from"), Vec2D(0, 0), start);
    QList<IdeaNode *> ends;
    // The targets stand 150 apart, one below the other, each a separate end for the check.
    for (int i = 0; i < targets.size(); ++i)
        ends << m_map->idea(QStringLiteral("to %1").arg(i), Vec2D(300, 150 * i), targets.at(i));
    attachMap();
    QList<CanvasIdeaNode *> items;
    for (IdeaNode *end : ends)
        items << m_canvas->canvasIdeaNodeFor(end);
    // Made before the check, since a spy records just what is emitted after it exists.
    QSignalSpy log(m_canvas.get(), &Canvas::logMessage);

    // The answer is true exactly when the row expects no message.
    QCOMPARE(m_canvas->checkLinkKinds(m_canvas->canvasIdeaNodeFor(from), items), message.isEmpty());
    QMessageBox *box = TestSupport::shownMessageBox(QStringLiteral("Failed to Link Ideas"));
    if (message.isEmpty()) {
        QVERIFY(!box);
        QCOMPARE(log.count(), 0);
        return;
    }
    // One box and one log entry cover the refusals together: two refused targets still give a
    // single message, the same in both places.
    QVERIFY(box);
    QCOMPARE(box->text(), message);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.at(0).at(0).toInt(), 7);
    QCOMPARE(log.at(0).at(1).toString(), message);

    // Refused, the link is not made.
    TestSupport::closeMessageBoxes();
    // The check above only reports. This part shows that the linking command obeys it: the first
    // target of both refused rows is a table, and neither a link nor an undo step may come of it.
    const int links = m_canvas->canvasLinkNodes().size();
    m_canvas->linkIdeaItemsStraight(m_canvas->canvasIdeaNodeFor(from), items.first(), nullptr);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), links);
    QCOMPARE(undoStack()->count(), 0);
}

void tst_CanvasEditing::linkPointsInTheLinkFrame_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::newRow("straight") << false;
    QTest::newRow("drawn without a bend point") << true;
}

// Makes the same link by the direct command and by drawing, and expects the same stored points and
// a single step from both.
void tst_CanvasEditing::linkPointsInTheLinkFrame()
{
    QFETCH(bool, drawn);

    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 200));
    attachMap();
    CanvasIdeaNode *from = m_canvas->canvasIdeaNodeFor(a);
    CanvasIdeaNode *to = m_canvas->canvasIdeaNodeFor(b);
    if (drawn) {
        m_canvas->setMode(CanvasStateRoot::CreateLinksMode);
        m_canvas->startLinking(from);
        QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::LinkInProgressMode));
        // Moving the loose end does not fix a bend: the rubber band stays one segment, and (120,
        // 40) must not turn up among the stored points.
        m_canvas->moveLastLinkPoint(QPointF(120, 40));
        QCOMPARE(m_canvas->rubberBandSegmentCount(), 1);
        m_canvas->finishLinking(to);
        // The rubber band goes when the link is made, or its lines would stay on the map beside
        // the real link.
        QCOMPARE(m_canvas->rubberBandSegmentCount(), 0);
    } else {
        m_canvas->linkIdeaItemsStraight(from, to, nullptr);
    }
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    LinkNode *link = m_canvas->canvasLinkNodes().first()->link();
    // Stored points are in the link's own frame, where the start is (0, 0) and the end (0, 1)
    // whatever the length. Here the ideas are about 361 units apart, from the offset (300, 200),
    // and the end is still one unit along y.
    QCOMPARE(editingTestPoints(link->points()), (QList<QPointF>{QPointF(0, 0), QPointF(0, 1)}));
    QCOMPARE(undoStack()->count(), 1);
}

void tst_CanvasEditing::drawnBendPointStaysWhereItWasDrawn()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, -160));
    QVERIFY(showMap());
    // Centres on the middle between the two ideas, so the ideas and the bend lie within the
    // visible part, where mouse events can reach them.
    m_view->centerOn(150, -80);
    QSignalSpy log(m_canvas.get(), &Canvas::logMessage);

    // The link mode with one idea selected starts the link there at once.
    a->setSelected(true);
    m_canvas->setMode(CanvasStateRoot::CreateLinksMode);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::LinkInProgressMode));
    // The selected idea became the start without a click; the log then asks for the second idea.
    QCOMPARE(m_canvas->linkStartItem(), itemOf(a));
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.at(0).at(1).toString(), QStringLiteral("Now click on a second idea to create the link."));

    // A click on empty canvas is a bend point.
    // The loose end follows the mouse; a click on empty canvas fixes it as a bend point.
    const QPointF bend = emptySpotNear(QPointF(260, 60));
    QTest::mouseMove(viewport(), viewPointOf(bend));
    // Points of a link being drawn are kept relative to the start idea's position, hence the
    // subtraction.
    QCOMPARE(m_canvas->linkPoints().last(), bend - itemOf(a)->pos());
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(bend));
    // Three points now: the start, the fixed bend and a new loose end. Three points make two
    // segments.
    QCOMPARE(m_canvas->linkPoints().size(), 3);
    QCOMPARE(m_canvas->rubberBandSegmentCount(), 2);
    m_canvas->finishLinking(itemOf(b));

    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    LinkNode *link = m_canvas->canvasLinkNodes().first()->link();
    const QList<QPointF> stored = editingTestPoints(link->points());
    // The loose end became the link's end when the link was finished, so one bend lies between two
    // ends.
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.first(), QPointF(0, 0));
    QCOMPARE(stored.last(), QPointF(0, 1));
    // Read back through the link's own frame, the bend is where it was clicked.
    const QList<QPointF> onMap = editingTestPoints(link->scenePoints());
    // The distance may be up to one unit, as a conversion into the link's frame and back need not
    // be exact to the last digit.
    QVERIFY2(QLineF(onMap.at(1), bend).length() < 1.0, "the bend point moved");
    QCOMPARE(m_canvas->rubberBandSegmentCount(), 0);

    // Escape leaves the drawing: nothing is left of it.
    m_canvas->restartLinking();
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::LinkInProgressMode));
    // Leaving must clear the mode, the start idea and the points together; a start left over would
    // make the canvas think a link is still under way.
    pressKey(Qt::Key_Escape);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    QVERIFY(!m_canvas->hasLinkStart());
    QVERIFY(m_canvas->linkPoints().isEmpty());
}

// One pair of ideas takes one link, whichever end it is drawn from, and an idea takes none to
// itself. The two refused calls leave no undo step either.
void tst_CanvasEditing::secondLinkBetweenTheSameIdeasIsNotMade()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    attachMap();
    CanvasIdeaNode *from = m_canvas->canvasIdeaNodeFor(a);
    CanvasIdeaNode *to = m_canvas->canvasIdeaNodeFor(b);
    m_canvas->linkIdeaItemsWithPoints(from, to, Vec2DList());
    // Asked with the ends swapped, to show that the direction does not matter.
    QVERIFY(m_canvas->hasLinkBetween(to, from));
    m_canvas->linkIdeaItemsWithPoints(to, from, Vec2DList());
    m_canvas->linkIdeaItemsWithPoints(from, from, Vec2DList());
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    QCOMPARE(undoStack()->count(), 1);
}

void tst_CanvasEditing::brainstormingThroughTheView()
{
    QVERIFY(showMap());
    m_view->centerOn(0, 0);
    // Snapping makes the first idea's place exact, although the click lands wherever the map is
    // empty near (130, 40).
    m_canvas->setSnapToGrid(true);
    const QPointF spot = emptySpotNear(QPointF(130, 40));

    // A double-click on empty canvas starts making ideas: the first one stands there, its
    // title editor open.
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(spot));
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::CreateIdeasMode));
    QCOMPARE(ideaCount(), 1);
    CanvasIdeaNode *first = m_canvas->canvasIdeaNodes().first();
    QVERIFY(first->isTitleEditVisible());
    // Snapped to the grid.
    QCOMPARE(first->pos(), QPointF(100, 0));
    // Focus arrives through the event loop. Keys sent before that would not reach the editor, so
    // the test waits here and again for the second idea.
    QTRY_VERIFY(first->titleEdit()->hasFocus());

    typeText(QStringLiteral("Alpha"));
    pressKey(Qt::Key_Return);
    QCOMPARE(first->idea()->title(), QStringLiteral("Alpha"));
    // The idea and its title are one step; the next idea's step stands open.
    QCOMPARE(undoStack()->command(0)->actionText(), QStringLiteral("add text idea"));
    // Children show that the step is a macro: making the idea and setting its title are held in it
    // together.
    QCOMPARE(undoStack()->command(0)->childCount() > 0, true);
    // Return made the next idea, beside the first.
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::CreateIdeasMode));
    QCOMPARE(ideaCount(), 2);
    // The newest idea is the last in the canvas's list, which the tests below rely on as well.
    CanvasIdeaNode *second = m_canvas->canvasIdeaNodes().last();
    QVERIFY(second->isTitleEditVisible());
    // The next idea must find a free place of its own and not cover the one just titled.
    QVERIFY(!second->collidesWithItem(first));
    QTRY_VERIFY(second->titleEdit()->hasFocus());

    // Return on the new idea's empty editor takes it back in one step and ends the run; the
    // same Return starts nothing new.
    pressKey(Qt::Key_Return);
    // The item leaves after the key has been handled, so the count is polled.
    QTRY_COMPARE(ideaCount(), 1);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    // The discarded idea is not merely undone: its step is gone, and redo cannot bring an untitled
    // idea back.
    QVERIFY(!undoStack()->canRedo());
    QVERIFY(m_canvas->itemsWithOpenTitleEdit().isEmpty());

    // One undo takes the first idea with its title.
    undoStack()->undo();
    QTRY_COMPARE(ideaCount(), 0);
    undoStack()->redo();
    QTRY_COMPARE(ideaCount(), 1);
    QCOMPARE(m_canvas->canvasIdeaNodes().first()->idea()->title(), QStringLiteral("Alpha"));

    // The next Return on the map starts again.
    m_map->docNode()->clearSelection();
    // Return was ignored once, as the one that ended the run. That must not last: this one starts
    // a new run, and a second idea joins the first.
    pressKey(Qt::Key_Return);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::CreateIdeasMode));
    QCOMPARE(ideaCount(), 2);
}

// Calls the editor's closing method directly instead of sending a key, so the guard can be read
// right after it is set, before any key handling could use it up.
void tst_CanvasEditing::discardingByReturnSetsTheReturnGuard()
{
    QVERIFY(showMap());
    // Entering the mode makes the first idea, its step open while the title is typed.
    m_canvas->setMode(CanvasStateRoot::CreateIdeasMode);
    QCOMPARE(ideaCount(), 1);
    QVERIFY(m_canvas->isCreationMacroOpen());
    CanvasIdeaNode *made = m_canvas->canvasIdeaNodes().first();
    QVERIFY(made->isTitleEditVisible());
    QVERIFY(!m_canvas->returnGuard());
    made->hideTitleEditByReturn(true);
    QVERIFY(m_canvas->returnGuard());
    // The open step was closed along with the editor. Left open, it would swallow whatever the
    // user did next.
    QVERIFY(!m_canvas->isCreationMacroOpen());
    // Runs the deletions that were put off, so the count below sees the item gone.
    TestSupport::flushDeletions();
    QCOMPARE(ideaCount(), 0);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    // As with a real key, the discarded idea leaves nothing to redo.
    QVERIFY(!undoStack()->canRedo());
}

// Replaces the document in the middle of a drawing, when the canvas still holds lines of the
// rubber band and a start item that are about to be destroyed.
void tst_CanvasEditing::newDocumentWhileDrawingALink()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showMap());
    a->setSelected(true);
    m_canvas->setMode(CanvasStateRoot::CreateLinksMode);
    m_canvas->addLinkPoint(QPointF(100, 100));
    // One fixed point gives two segments: from the idea to (100, 100), and from there to the loose
    // end.
    QCOMPARE(m_canvas->rubberBandSegmentCount(), 2);

    // The scene's items go with the old document, the rubber band among them.
    m_canvas->setDocumentNode(m_map->docNode());
    // A count of zero shows that the canvas forgot the destroyed lines. Pointers to them would
    // dangle and be used by the next call that tidies the band.
    QCOMPARE(m_canvas->rubberBandSegmentCount(), 0);
    QVERIFY(!m_canvas->hasLinkStart());
    // Ending a drawing that the document change has already ended must do nothing, as must the
    // change of mode after it.
    m_canvas->stopLinking();
    m_canvas->setMode(CanvasStateRoot::NormalMode);
    // The same document node was set again, so its one idea has a new item.
    QCOMPARE(ideaCount(), 1);
}

void tst_CanvasEditing::emptyingATitledIdeaHidesItsTitle()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("Old"), Vec2D(0, 0));
    IdeaNode *other = m_map->idea(QStringLiteral("Other"), Vec2D(400, 0));
    QVERIFY(showMap());
    m_view->centerOn(0, 0);
    // Puts a user's step on the stack before the edit. If emptying the title were taken for
    // discarding a new idea, this is the step an undo would take away.
    other->setFillColor(Qt::green);
    const int steps = undoStack()->count();

    idea->setSelected(true);
    CanvasIdeaNode *item = itemOf(idea);
    item->showTitleEdit();
    QTRY_VERIFY(item->titleEdit()->hasFocus());
    // The key goes to the viewport and reaches the editor through the scene's focus, which is why
    // the focus was waited for.
    QTest::keyClick(viewport(), Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Backspace);
    QCOMPARE(item->titleEdit()->text(), QString());
    // Outside the idea-making modes Return ends the edit as any other way would.
    QSignalSpy closed(item, &CanvasItem::titleEditClosed);
    pressKey(Qt::Key_Return);

    QCOMPARE(closed.count(), 1);
    // The old title is kept in the idea; what changes is where it is shown, with 5 as the new
    // location.
    QCOMPARE(idea->title(), QStringLiteral("Old"));
    QCOMPARE(idea->titleLocation(), 5);
    // Nothing was undone: the colour step stands below the new one.
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(ideaCount(), 2);
    QCOMPARE(other->fillColor(), QColor(Qt::green));
}

void tst_CanvasEditing::closingAnOldUntitledIdeaUndoesNothing()
{
    IdeaNode *idea = m_map->idea(QString(), Vec2D(0, 0));
    IdeaNode *other = m_map->idea(QStringLiteral("Other"), Vec2D(400, 0));
    QVERIFY(showMap());
    other->setFillColor(Qt::green);
    const int steps = undoStack()->count();
    // The count alone would not show an undo, since an undone step stays on the stack for redo.
    // The index would drop by one.
    const int index = undoStack()->index();

    // The idea was there before: an editor of it closed empty leaves it, and the user's last
    // step, alone.
    idea->setSelected(true);
    CanvasIdeaNode *item = itemOf(idea);
    item->showTitleEdit();
    // An empty editor on an untitled idea looks just like a new idea being discarded. What differs
    // is that no creation step is open, so nothing may be taken back.
    item->hideTitleEditByReturn(false);
    QCOMPARE(ideaCount(), 2);
    QCOMPARE(undoStack()->count(), steps);
    QCOMPARE(undoStack()->index(), index);
    QCOMPARE(other->fillColor(), QColor(Qt::green));
}

// The counterpart of brainstorming with a link: each new idea comes with a link from the source,
// and discarding an idea takes its link along.
void tst_CanvasEditing::linkedBrainstorming()
{
    IdeaNode *source = m_map->idea(QStringLiteral("Source"), Vec2D(0, 0));
    QVERIFY(showMap());
    m_view->centerOn(0, 0);
    source->setSelected(true);
    m_canvas->setMode(CanvasStateRoot::CreateLinkedIdeasMode);

    QCOMPARE(ideaCount(), 2);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    // With the source made first, the last idea is the one that entering the mode has just made.
    CanvasIdeaNode *made = m_canvas->canvasIdeaNodes().last();
    QTRY_VERIFY(made->isTitleEditVisible());
    QTRY_VERIFY(made->titleEdit()->hasFocus());
    typeText(QStringLiteral("Child"));
    pressKey(Qt::Key_Return);
    // Each Return makes the next idea linked to the source.
    QCOMPARE(made->idea()->title(), QStringLiteral("Child"));
    // Step 0 is the finished first child; the second child's step is still open at this point.
    QCOMPARE(undoStack()->command(0)->actionText(), QStringLiteral("add linked text idea"));
    QTRY_COMPARE(ideaCount(), 3);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 2);
    // The second idea hangs on the source as well and not on the first child, so the ideas fan out
    // and form no chain.
    for (CanvasLinkNode *link : m_canvas->canvasLinkNodes())
        QCOMPARE(link->fromItem(), itemOf(source));
    // Without the focus the Return below would go to the map and not to the empty editor.
    QTRY_VERIFY(m_canvas->canvasIdeaNodes().last()->titleEdit()->hasFocus());

    pressKey(Qt::Key_Return);
    // Back to the source and its titled child, with their one link.
    QTRY_COMPARE(ideaCount(), 2);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
}

void tst_CanvasEditing::linkedIdeaFromAPictureOrdersItsTree_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("picture") << int(IdeaTypes::Image);
    QTest::newRow("table") << int(IdeaTypes::Table);
}

// A picture or table gives the parent's place to a text idea linked to it as the map's
// commands link one (brainstorming, splitting an idea): the tree it hangs in now is ordered at
// once, as ordering it afresh would order it.
void tst_CanvasEditing::linkedIdeaFromAPictureOrdersItsTree()
{
    QFETCH(int, kind);
    IdeaNode *source = m_map->idea(QStringLiteral("Source"), Vec2D(0, 0), kind);
    QVERIFY(showMap());
    // Leaves its creation step open, as for an idea whose title is still to be typed, so the test
    // ends the step itself.
    IdeaNode *text = m_canvas->addLinkedTextIdea(source);
    QVERIFY(text);
    m_canvas->endCreationMacro();
    // The link was made from the source, yet the text idea is the centre. The source hangs below
    // it at level 2, as the first child with priority 1.
    QVERIFY(text->isCentral(0));
    QVERIFY(!source->isCentral(0));
    QCOMPARE(source->upIdea(0), text);
    QCOMPARE(source->level(0), 2);
    QCOMPARE(source->priority(0), 1);
}

void tst_CanvasEditing::insertIdeas_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("bodies");

    // A single leading word with a separator becomes the title, and the rest of the line becomes
    // the body, wrapped in html tags with the space after the colon removed.
    QTest::newRow("word and rest") << QStringList{QStringLiteral("Word: rest of it")} << QStringList{QStringLiteral("Word")}
                                   << QStringList{QStringLiteral("<html>rest of it</html>")};
    // A dash between spaces and a semicolon separate as a colon does. Markup in the rest is
    // escaped, so <b> shows as typed and makes nothing bold.
    QTest::newRow("dash and semicolon")
        << QStringList{QStringLiteral("One - two"), QStringLiteral("Three;four <b>")}
        << QStringList{QStringLiteral("One"), QStringLiteral("Three")}
        << QStringList{QStringLiteral("<html>two</html>"), QStringLiteral("<html>four &lt;b&gt;</html>")};
    // Nothing follows the colon, yet the body is set: an empty html document and not an empty
    // string.
    QTest::newRow("word and colon only") << QStringList{QStringLiteral("Only:")} << QStringList{QStringLiteral("Only")}
                                         << QStringList{QStringLiteral("<html></html>")};
    // More than one word stands before the comma and no separator follows, so the whole line is
    // the title. Spaces and tabs alone count as blank, which leaves two ideas from four lines.
    QTest::newRow("plain lines are titles, blank lines are skipped")
        << QStringList{QStringLiteral("two words, no colon"), QStringLiteral(" \t "), QString(), QStringLiteral("x")}
        << QStringList{QStringLiteral("two words, no colon"), QStringLiteral("x")} << QStringList{QString(), QString()};
}

void tst_CanvasEditing::insertIdeas()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, bodies);

    QVERIFY(showMap());
    m_canvas->insertIdeas(lines);
    const QList<CanvasIdeaNode *> made = m_canvas->canvasIdeaNodes();
    // Blank lines make no idea, so the number is that of the titles, not of the lines. The order
    // on the canvas is that of the lines.
    QCOMPARE(made.size(), titles.size());
    for (int i = 0; i < made.size(); ++i) {
        QCOMPARE(made.at(i)->idea()->title(), titles.at(i));
        // An empty expected body means that the row says nothing about the text, so it is not
        // compared.
        if (!bodies.at(i).isEmpty())
            QCOMPARE(made.at(i)->idea()->text(), bodies.at(i));
    }
    // One step for each idea, and no editor left waiting with a step open.
    QCOMPARE(undoStack()->count(), titles.size());
    QVERIFY(!m_canvas->isCreationMacroOpen());
    // As many undos as ideas must empty the map; a step holding two ideas, or an idea spread over
    // two steps, would fail the count above.
    for (int i = 0; i < titles.size(); ++i)
        undoStack()->undo();
    QTRY_COMPARE(ideaCount(), 0);
}

void tst_CanvasEditing::insertIdeaKeepsLineBreaks()
{
    QVERIFY(showMap());
    m_canvas->insertIdea(QStringLiteral("  a < b\nline two \n"), QPointF(0, 0));
    QCOMPARE(ideaCount(), 1);
    IdeaNode *idea = m_canvas->canvasIdeaNodes().first()->idea();
    // Blanks and line breaks at both ends are trimmed, the < is escaped and the break inside
    // becomes <br />. Unlike a line given to insertIdeas(), the text is not split: title and body
    // have the same content.
    QCOMPARE(idea->title(), QStringLiteral("a &lt; b<br />line two"));
    QCOMPARE(idea->text(), QStringLiteral("<html>a &lt; b<br />line two</html>"));
}

// The depth change is counted from the other idea, not from where the moved one stood. Zero stands
// for no move at all.
void tst_CanvasEditing::frontAndBack_data()
{
    QTest::addColumn<bool>("toFront");
    QTest::addColumn<bool>("overlapping");
    QTest::addColumn<int>("depthChange");

    QTest::newRow("back, overlapping") << false << true << -1;
    QTest::newRow("front, overlapping") << true << true << 1;
    QTest::newRow("back, alone: no step") << false << false << 0;
    QTest::newRow("front, alone: no step") << true << false << 0;
}

void tst_CanvasEditing::frontAndBack()
{
    QFETCH(bool, toFront);
    QFETCH(bool, overlapping);
    QFETCH(int, depthChange);

    IdeaNode *moved = m_map->idea(QStringLiteral("moved"), Vec2D(0, 0));
    // At 30 units to the side the two ideas overlap; at 600 they are clear of each other.
    IdeaNode *other = m_map->idea(QStringLiteral("other"), Vec2D(overlapping ? 30 : 600, 10));
    attachMap();
    // The idea made last lies on top; bringing the lower one up is the change to see.
    if (toFront)
        other->setZ(0, moved->z(0) + 3);
    else
        moved->setZ(0, other->z(0) + 3);
    // Setting the depths may have made steps, and the checks below count from an empty stack.
    m_map->doc()->clearUndoStack();
    // Both commands take the selected idea as the one to move.
    moved->setSelected(true);
    const int otherDepth = int(other->z(0));
    const int ownDepth = int(moved->z(0));

    toFront ? m_canvas->moveToFront() : m_canvas->moveToBack();
    // An idea that overlaps nothing looks the same at any depth, so the command leaves the depth
    // alone and makes no step.
    if (depthChange == 0) {
        QCOMPARE(int(moved->z(0)), ownDepth);
        QVERIFY(!undoStack()->canUndo());
        return;
    }
    // The idea lands right next to the other one. With the moved idea at depth d and the other at
    // d + 3, bringing it to the front gives d + 4; raising it by a single place would give d + 1
    // and fail.
    QCOMPARE(int(moved->z(0)), otherDepth + depthChange);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->undoText(), toFront ? QStringLiteral("move idea to front") : QStringLiteral("move idea to back"));
}

void tst_CanvasEditing::freeSpot_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("covered");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("stays");

    // The scene is the rectangle (-500, -400, 1000, 800); an idea stands at (0, 0).
    QTest::newRow("free point") << QPoint(300, 200) << 0 << false << true << true;
    QTest::newRow("outside the area: from its centre, on the idea") << QPoint(5000, 5000) << 0 << false << true
                                                                    << false;
    // The centre of the square would lie inside the item, so the point asked for cannot be the
    // answer.
    QTest::newRow("on the idea") << QPoint(10, -5) << 0 << false << true << false;
    // The point itself is free, but a square of 300 around it reaches from -90 to 210 in x and so
    // covers the idea, which ends at 40.
    QTest::newRow("a large square beside the idea") << QPoint(60, 0) << 300 << false << true << false;
    QTest::newRow("all covered") << QPoint(0, 0) << 60 << true << false << false;
}

void tst_CanvasEditing::freeSpot()
{
    QFETCH(QPoint, from);
    QFETCH(int, size);
    QFETCH(bool, covered);
    QFETCH(bool, found);
    QFETCH(bool, stays);

    // Plain rectangles stand in for ideas, as their size is known exactly where an idea's depends
    // on its title and font.
    attachMap();
    m_canvas->setSceneRect(-500, -400, 1000, 800);
    if (covered)
        m_canvas->addRect(QRectF(-600, -500, 1200, 1000));
    else
        m_canvas->addRect(QRectF(-40, -40, 80, 80));
    bool ok = true;
    const QPoint result = m_canvas->findFreeSpot(from.x(), from.y(), size, ok);
    QCOMPARE(ok, found);
    if (!found) {
        // Failure gives (0, 0), which is also a valid place in this area. The flag tells them
        // apart, so a caller has to look at it.
        QCOMPARE(result, QPoint(0, 0));
        return;
    }
    if (stays)
        QCOMPARE(result, from);
    // The whole square is clear, in the area, and near where it was asked for.
    const int side = size == 0 ? 100 : size;
    const QRectF square(result.x() - side / 2.0, result.y() - side / 2.0, side, side);
    // Drawn in by half a unit on each side, so that a square which just touches an item's outline
    // counts as clear.
    QVERIFY(m_canvas->items(square.adjusted(0.5, 0.5, -0.5, -0.5)).isEmpty());
    QVERIFY(m_canvas->sceneRect().contains(square));
    // Where the search began: the point asked for, or the centre of the area when that point lies
    // outside, as with (5000, 5000).
    const QPoint start = QRect(-500, -400, 1000, 800).contains(from) ? from : QPoint(0, 0);
    // Near means at most two sides away, across and down added together: 200 units for size 0 and
    // 600 for size 300.
    QVERIFY2((result - start).manhattanLength() <= 2 * side, qPrintable(QStringLiteral("%1, %2").arg(result.x()).arg(result.y())));
    // Asked again, the same spot: no chance in it.
    QCOMPARE(m_canvas->findFreeSpot(from.x(), from.y(), size, ok), result);
}

// The first column picks the command in the switch below and must stay in step with its cases.
void tst_CanvasEditing::ideaCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("editorOpen");

    QTest::newRow("hyperlink") << 0 << int(IdeaTypes::Hyperlink) << QStringLiteral("Add Hyperlink Idea")
                               << QStringLiteral("[Hyperlink]") << false;
    // The one row in which the title editor opens at once.
    QTest::newRow("contents") << 1 << int(IdeaTypes::TOC) << QStringLiteral("Add Table of Contents Idea")
                              << QStringLiteral("Table of Contents") << true;
    QTest::newRow("reference") << 2 << int(IdeaTypes::BibRef) << QStringLiteral("Add Bibliographic Refence Idea")
                               << QStringLiteral("[Bibliographic Reference]") << false;
    QTest::newRow("table") << 3 << int(IdeaTypes::Table) << QStringLiteral("Add Table Idea") << QStringLiteral("[Table]")
                           << false;
    QTest::newRow("list of tables") << 4 << int(IdeaTypes::LOT) << QStringLiteral("Add List of Tables Idea")
                                    << QStringLiteral("List of Tables") << false;
    QTest::newRow("image") << 5 << int(IdeaTypes::Image) << QStringLiteral("Add Image Idea") << QStringLiteral("[Image]")
                           << false;
}

void tst_CanvasEditing::ideaCommands()
{
    QFETCH(int, command);
    QFETCH(int, kind);
    QFETCH(QString, step);
    QFETCH(QString, title);
    QFETCH(bool, editorOpen);

    QVERIFY(showMap());
    const QPointF at(80, 60);
    switch (command) {
    case 0: m_canvas->newHyperlinkIdeaAt(at); break;
    case 1: m_canvas->newTOCIdeaAt(at); break;
    case 2: m_canvas->newBibRefIdeaAt(at); break;
    case 3: m_canvas->newTableIdeaAt(at); break;
    case 4: m_canvas->newLOTIdeaAt(at); break;
    // Command 5, the image.
    default: m_canvas->newImageIdeaAt(at); break;
    }
    QCOMPARE(ideaCount(), 1);
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodes().first();
    QCOMPARE(item->idea()->ideaType(), kind);
    QCOMPARE(item->idea()->title(), title);
    // The new idea is selected, so a following command acts on it.
    QVERIFY(item->idea()->isSelected());
    QCOMPARE(item->isTitleEditVisible(), editorOpen);
    // Making, titling and selecting the idea add up to one step, also where the editor stays open,
    // and one undo below removes it all.
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->undoText(), step);
    undoStack()->undo();
    QTRY_COMPARE(ideaCount(), 0);
}

void tst_CanvasEditing::blockedCommandsChangeNothing()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    QVERIFY(showMap());
    // The map is complete before it is blocked, so a changed count below can come from the blocked
    // calls alone.
    m_canvas->setReadOnly(true);
    m_canvas->addTextIdeaAt(QPointF(0, 200));
    m_canvas->newTableIdeaAt(QPointF(0, 200));
    // The one call here whose result is checked: a null idea tells the caller that nothing was
    // made.
    QVERIFY(!m_canvas->newBrainstormIdeaAt(0, 200, 0));
    m_canvas->linkIdeaItemsStraight(itemOf(a), itemOf(b), nullptr);
    m_canvas->deleteNode(a);
    m_canvas->insertIdeas({QStringLiteral("line")});
    QCOMPARE(ideaCount(), 2);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 0);
    QCOMPARE(undoStack()->count(), 0);
    // A refused command must not leave a step open either, or later edits would be gathered into
    // it once the map is unblocked.
    QVERIFY(!m_canvas->isCreationMacroOpen());
}

// The link to the deleted idea goes in the same step, so one undo brings both back and never an
// idea without its link.
void tst_CanvasEditing::deleteNodeTakesItsLinks()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    m_map->link(a, b);
    attachMap();
    m_map->doc()->clearUndoStack();
    m_canvas->deleteNode(b);
    // The removed items are waited for by running their put-off deletions; the undo below needs no
    // such wait, as its new items are there at once.
    TestSupport::flushDeletions();
    QCOMPARE(ideaCount(), 1);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 0);
    QCOMPARE(undoStack()->count(), 1);
    undoStack()->undo();
    QCOMPARE(ideaCount(), 2);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
}

namespace {

// The titles of a canvas's ideas and the ends of its links, bottom first: as the scene stacks
// them (what a click finds) and as the canvas paints them.
QStringList stackedNodes(const QList<QGraphicsItem *> &items)
{
    // The type number is checked before each static_cast, and items of other types are left out. A
    // link has no title here, so it is named by its two ends, as in "i0-i1".
    QStringList out;
    for (const QGraphicsItem *item : items) {
        if (item->type() == CanvasIdeaNode::Type) {
            out << static_cast<const CanvasIdeaNode *>(item)->idea()->title();
        } else if (item->type() == CanvasLinkNode::Type) {
            const LinkNode *link = static_cast<const CanvasLinkNode *>(item)->link();
            QStringList ends;
            for (const Orvan::Document::DrawableNode *end : link->neighbourView(0))
                ends << end->title();
            out << ends.join(QLatin1Char('-'));
        }
    }
    return out;
}

// Read once painted, as a view shows it: links take their depth below their ideas then.
QStringList sceneStacking(Canvas &canvas)
{
    const QRectF source = canvas.itemsBoundingRect();
    // At least one pixel each way, because a painter cannot work on a null image. The picture
    // itself is thrown away; the rendering is wanted for its effect on the links' depths.
    QImage image(source.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    QPainter painter(&image);
    canvas.render(&painter, QRectF(QPointF(), source.size()), source);
    return stackedNodes(canvas.items(source, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder));
}

// The order in which the canvas itself would paint its items, asked for over a slightly larger
// area so that items at the edge are included.
QStringList paintStacking(Canvas &canvas)
{
    QVector<QGraphicsItem *> painted;
    // The canvas may decline and leave the painting to the scene. The marker line then stands for
    // the list, and it differs from a real list of nodes.
    if (!canvas.itemsToPaint(canvas.itemsBoundingRect().adjusted(-10, -10, 10, 10), painted))
        return {QStringLiteral("painted the scene's way")};
    return stackedNodes(QList<QGraphicsItem *>::fromVector(painted));
}

} // namespace

void tst_CanvasEditing::undoneDeletionsStackAsAFreshMap_data()
{
    // Ideas deleted one step each, then brought back by undoing every step at once.
    QTest::addColumn<QList<int>>("deleted");
    QTest::newRow("one inside") << QList<int>{4};
    QTest::newRow("the first") << QList<int>{0};
    QTest::newRow("the last") << QList<int>{11};
    // Idea 5 hangs on idea 1, as (5 - 1) / 3 = 1, so the link between them is deleted with the
    // first and must come back between both.
    QTest::newRow("a parent and its child") << QList<int>{1, 5};
    // Deleted out of document order, so undo brings them back as 6, 2, 9 and each has to find its
    // place among different neighbours.
    QTest::newRow("apart, later first") << QList<int>{9, 2, 6};
    // Ideas 2 to 10: of the twelve linked ideas 0, 1 and 11 remain, and nine neighbours have to
    // return between them.
    QList<int> aRun;
    for (int i = 2; i < 11; ++i)
        aRun << i;
    QTest::newRow("a run side by side") << aRun;
    // Far more than one gap between two items takes in halves.
    QList<int> forty;
    // Ideas 12 to 51, the whole block made after the links.
    for (int i = 12; i < 52; ++i)
        forty << i;
    QTest::newRow("forty side by side, without links") << forty;
}

void tst_CanvasEditing::undoneDeletionsStackAsAFreshMap()
{
    // Overlapping ideas and the links between them: an item brought back stacked on top
    // would cover what it lay under before.
    QFETCH(QList<int>, deleted);
    QVector<IdeaNode *> ideas;
    for (int i = 0; i < 12; ++i) {
        // Four to a row, 30 apart across and 20 down, close enough to overlap. Each idea after the
        // first hangs on (i - 1) / 3, so idea 7 stands at (90, 20) and is linked to idea 2.
        ideas << m_map->idea(QStringLiteral("i%1").arg(i), Vec2D(30 * (i % 4), 20 * (i / 4)));
        if (i > 0)
            m_map->link(ideas.at((i - 1) / 3), ideas.last());
    }
    // Ideas made later, with no link: places in the document after every link.
    for (int i = 12; i < 52; ++i)
        ideas << m_map->idea(QStringLiteral("i%1").arg(i), Vec2D(10 * (i % 8), 15 * (i / 8)));
    attachMap();
    // The yardstick: a new canvas on the same document, which has seen no deletion or undo. It
    // lives just for the call, and titles are handed back as strings, so nothing points into it
    // afterwards.
    const auto freshStacking = [this](QStringList *painted) {
        Canvas fresh(nullptr, m_map->docNode(), nullptr, QUuid::createUuid());
        fresh.setDocumentNode(m_map->docNode());
        *painted = paintStacking(fresh);
        return sceneStacking(fresh);
    };
    QStringList expectedPainted;
    const QStringList expected = freshStacking(&expectedPainted);
    // Twelve linked ideas, eleven links and forty loose ideas make 63. The check keeps the
    // comparisons below from passing on lists that lack items.
    QCOMPARE(expected.size(), 12 + 11 + 40);
    // The two canvases must agree before anything is deleted, or a later difference would prove
    // nothing about undo.
    QCOMPARE(paintStacking(*m_canvas), expectedPainted);

    for (int i : qAsConst(deleted))
        m_canvas->deleteNode(ideas.at(i));
    // One step for each deleted idea, however many links went with it.
    QCOMPARE(undoStack()->count(), deleted.size());
    // The second round starts from deletions that were redone, so the items are taken away and
    // made again once more, and an order that drifts with each round would show.
    for (int step = 0; step < 2; ++step) {
        while (undoStack()->canUndo())
            undoStack()->undo();
        // Polled, since items deleted or remade may settle only when events run; each try renders
        // and reads the stacking anew.
        QTRY_COMPARE(sceneStacking(*m_canvas), expected);
        QCOMPARE(paintStacking(*m_canvas), expectedPainted);
        // Redone, the deletions leave the others as they were; undone again, all is back.
        while (undoStack()->canRedo())
            undoStack()->redo();
        QStringList painted;
        // The yardstick is taken again, because the document now lacks the deleted ideas and their
        // links.
        const QStringList left = freshStacking(&painted);
        QTRY_COMPARE(sceneStacking(*m_canvas), left);
        QCOMPARE(paintStacking(*m_canvas), painted);
    }
}

TW_TEST_MAIN(tst_CanvasEditing)
#include "tst_canvasediting.moc"
