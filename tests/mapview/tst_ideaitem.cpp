/*
 * Checks that the items on the map canvas keep up with the ideas and links they draw: place,
 * visibility, text, size, labels, colours, selection pulse and shape. Apart from the word count
 * test, which calls static functions alone, a test fills the new map from init() through m_map,
 * calls attach(), and then asks m_canvas for the items. It changes the document, the canvas or the
 * item itself and reads the result at once, after paintScene(), or by waiting where an animation
 * runs. Several tests also watch isConnectedToNode(), because an item has to follow its idea
 * through the canvas before it makes connections of its own.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/ShapeNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// One object serves all the tests, so whatever a test leaves in the fixture has to be renewed in
// init(). QObject must stay the first base, as moc requires.
class tst_IdeaItem : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPositionJumpsLaterOnesBounce();
    void secondMoveRunsOnWithoutRestarting();
    void movesAreIgnoredWhileMovingLocally();
    void itemsFollowAnArrangementItsUndoAndRedo();
    void collapseNeverHidesACentralIdea();
    void numberLabelsComeAndGoWithTheTitle();
    void shrinkStopsAtTheKindDefault();
    void enlargeGrowsTheShapeWhenTheTitleDoesNotFit();
    void wordCountBadge_data();
    void wordCountBadge();
    void labelsShrinkToAThirdOfASmallShape();
    void cornerLabelsStayOffATitleBeneath_data();
    void cornerLabelsStayOffATitleBeneath();
    void unpaintedItemsStillFollowPlaceAndSelection();
    void unconnectedItemsFollowVisibilityCollapseAndLayers();
    void paintedItemFollowsEveryChange();
    void itemsSelectedTogetherPulseTogether();
    void itemsDrawTheShapeTheirNodeMakesAnew();
};

// The shapes are made once for the whole class, while init() and cleanup() run around each test
// and each data row.
void tst_IdeaItem::initTestCase()
{
    createShapes();
}

void tst_IdeaItem::init()
{
    newMap();
}

// Runs after a failed check too, so an early return from a test doesn't hand its map to the next
// one.
void tst_IdeaItem::cleanup()
{
    dropMap();
}

void tst_IdeaItem::firstPositionJumpsLaterOnesBounce()
{
    // The starting place matters: from the origin the first move lands at once. The next test
    // starts its idea at (50, 50), and there the first move is already animated.
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    QCOMPARE(item->pos(), QPointF(0, 0));

    QSignalSpy moves(item, &CanvasIdeaNode::movedTo);
    idea->setPosition(0, Vec2D(200, 100), false, false);
    QCOMPARE(item->pos(), QPointF(200, 100));
    QVERIFY(!item->isMoveAnimationRunning());
    // A jump reports one movedTo, whose third argument is the new place.
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.first().at(2).toPointF(), QPointF(200, 100));

    moves.clear();
    idea->setPosition(0, Vec2D(-100, 300), false, false);
    QVERIFY(item->isMoveAnimationRunning());
    QVERIFY(item->pos() != QPointF(-100, 300));
    QTRY_COMPARE_WITH_TIMEOUT(item->pos(), QPointF(-100, 300), 3000);
    // An animated move reports several places on the way, and the last report has to be exactly
    // the target.
    QVERIFY(moves.count() > 1);
    QCOMPARE(moves.last().at(2).toPointF(), QPointF(-100, 300));
}

void tst_IdeaItem::secondMoveRunsOnWithoutRestarting()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(50, 50));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    idea->setPosition(0, Vec2D(400, 50), false, false);
    QVERIFY(item->isMoveAnimationRunning());
    // The lookup is by type alone and relies on the move animation being a child of the item.
    auto *animation = item->findChild<QVariantAnimation *>();
    QVERIFY(animation);
    // Some time has to pass first, or a restarted animation could not be told from one that runs
    // on.
    QTRY_VERIFY(animation->currentTime() > 100);
    const int elapsed = animation->currentTime();

    idea->setPosition(0, Vec2D(400, 400), false, false);
    // If 110 ms had passed, a restart would drop the time to about 0. Running on keeps it at 110
    // or more, while the end value alone changes from (400, 50) to (400, 400).
    QVERIFY(animation->currentTime() >= elapsed);
    QCOMPARE(animation->endValue().toPointF(), QPointF(400, 400));
    QTRY_COMPARE_WITH_TIMEOUT(item->pos(), QPointF(400, 400), 3000);
}

void tst_IdeaItem::movesAreIgnoredWhileMovingLocally()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(50, 50));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    item->setLocalMoving(true);
    // While the item is moved locally, the idea takes the new place but the item neither jumps nor
    // animates.
    idea->setPosition(0, Vec2D(500, 500), false, false);
    QVERIFY(!item->isMoveAnimationRunning());
    QCOMPARE(item->pos(), QPointF(50, 50));

    // Ending the local move writes where the item stands into the idea.
    item->setPos(80, 90);
    item->setLocalMoving(false);
    // The item's place wins: (80, 90) replaces the (500, 500) that was set on the idea in the
    // meantime.
    QCOMPARE(idea->position(0).x, 80.0);
    QCOMPARE(idea->position(0).y, 90.0);
}

void tst_IdeaItem::itemsFollowAnArrangementItsUndoAndRedo()
{
    // An arrangement moves its ideas without a notice per idea; the items still follow.
    IdeaNode *root = m_map->idea(QStringLiteral("r"), Vec2D(0, 0));
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(500, 40));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(-300, 90));
    m_map->link(root, a);
    m_map->link(root, b);
    // With the steps from building the map gone, the undo below can only take back what the
    // arrangement recorded.
    m_map->doc()->clearUndoStack();
    attach();
    // Compares each item with its idea's place on layer 0, exactly. It is polled below, since the
    // items may still be on their way when the document has already changed.
    const auto itemsStandOnTheirIdeas = [this, root, a, b] {
        for (IdeaNode *idea : {root, a, b}) {
            const Vec2D at = idea->position(0);
            if (m_canvas->canvasIdeaNodeFor(idea)->pos() != QPointF(at.x, at.y))
                return false;
        }
        return true;
    };
    const Vec2D before = a->position(0);
    root->autoArrange(0, 1, false, 0);
    // Without a real move the items would stand right from the start and the wait below would
    // prove nothing.
    QVERIFY(a->position(0).x != before.x || a->position(0).y != before.y);
    QTRY_VERIFY_WITH_TIMEOUT(itemsStandOnTheirIdeas(), 3000);
    m_map->doc()->undoStack()->undo();
    QCOMPARE(a->position(0).x, before.x);
    QTRY_VERIFY_WITH_TIMEOUT(itemsStandOnTheirIdeas(), 3000);
    m_map->doc()->undoStack()->redo();
    QTRY_VERIFY_WITH_TIMEOUT(itemsStandOnTheirIdeas(), 3000);
}

void tst_IdeaItem::collapseNeverHidesACentralIdea()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(200, 0));
    m_map->link(centre, child);
    attach();
    CanvasIdeaNode *centreItem = m_canvas->canvasIdeaNodeFor(centre);
    CanvasIdeaNode *childItem = m_canvas->canvasIdeaNodeFor(child);
    QVERIFY(centreItem->isCentral());
    QVERIFY(!childItem->isCentral());

    // The handler is called directly and the ideas themselves stay expanded, so this tests the
    // item's own decision. The same call hides the child but leaves the central item visible.
    centreItem->handleCollapsedChanged(centre->id(), 0, true);
    childItem->handleCollapsedChanged(child->id(), 0, true);
    QVERIFY(centreItem->isVisible());
    QVERIFY(!childItem->isVisible());
    QVERIFY(childItem->isCollapsed());
    // Another layer's collapse leaves the item alone.
    childItem->handleCollapsedChanged(child->id(), 1, false);
    // The canvas shows layer 0. If the layer were not compared, expanding on layer 1 would bring
    // the item back.
    QVERIFY(!childItem->isVisible());
}

void tst_IdeaItem::numberLabelsComeAndGoWithTheTitle()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(200, 0));
    m_map->link(centre, child);
    attach();
    CanvasIdeaNode *centreItem = m_canvas->canvasIdeaNodeFor(centre);
    CanvasIdeaNode *childItem = m_canvas->canvasIdeaNodeFor(child);
    const QString number = child->headingTextLastLevel(0);
    QVERIFY(!number.isEmpty());
    // The qualified call reads the text held by the drawing base class, number included, and not a
    // text() declared nearer to the item.
    QCOMPARE(childItem->ShapeDrawData::text(), QStringLiteral("child"));

    m_canvas->setShowNumberLabels(true);
    QCOMPARE(childItem->ShapeDrawData::text(), number + QStringLiteral(" child"));
    // The central idea gets no number, even with number labels on.
    QCOMPARE(centreItem->ShapeDrawData::text(), QStringLiteral("centre"));
    // Options told again as they stand keep the title; a new title, read as the item
    // paints, keeps its number.
    m_canvas->notifyDisplayOptionsChanged(CanvasStateRoot::AllDisplayOptions);
    // The text has to be built from the idea's title each time. Putting a number 1 before the text
    // already shown would give "1 1 child".
    QCOMPARE(childItem->ShapeDrawData::text(), number + QStringLiteral(" child"));
    child->setTitle(QStringLiteral("renamed"));
    paintScene();
    QCOMPARE(childItem->ShapeDrawData::text(), number + QStringLiteral(" renamed"));

    m_canvas->setShowNumberLabels(false);
    QCOMPARE(childItem->ShapeDrawData::text(), QStringLiteral("renamed"));
}

void tst_IdeaItem::shrinkStopsAtTheKindDefault()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    // The default size comes from the item, so the test holds whatever the kind's default is. With
    // a default of 12 the font starts at 14.
    const int floor = item->basePointSize();
    QFont font = idea->font();
    font.setPointSize(floor + 2);
    idea->setFont(font);

    item->shrink();
    // The first step may land anywhere from 12 up to just under 14, but the second has to end at
    // exactly 12: a step that would pass the default stops there.
    QVERIFY(idea->font().pointSizeF() < floor + 2);
    QVERIFY(idea->font().pointSizeF() >= floor);
    item->shrink();
    QCOMPARE(idea->font().pointSizeF(), double(floor));

    // At the default size the shape shrinks instead.
    const QMatrix before = idea->wMatrix();
    item->shrink();
    QCOMPARE(idea->font().pointSizeF(), double(floor));
    // At the default size the scale is divided by 1.1, so 1.1 becomes 1.0. This is the reverse of
    // the factor that enlarge() applies in the next test.
    QVERIFY(qFuzzyCompare(idea->wMatrix().m11(), before.m11() / 1.1));
}

void tst_IdeaItem::enlargeGrowsTheShapeWhenTheTitleDoesNotFit()
{
    // One long word has no space to wrap at, so it can't fit a narrow shape by taking more lines.
    IdeaNode *idea = m_map->idea(QStringLiteral("Supercalifragilisticexpialidocious"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    QMatrix narrow = idea->wMatrix();
    // scale() multiplies into the existing matrix, so the shape ends at three tenths of its former
    // width and height.
    narrow.scale(0.3, 0.3);
    idea->setWMatrix(narrow);
    // The case under test depends on this: only a title that doesn't fit at its present size makes
    // enlarge() leave the font alone.
    QVERIFY(!item->titleFits(1.0));
    const double points = idea->font().pointSizeF();
    QSignalSpy sizes(item, &CanvasIdeaNode::sizeChanged);

    item->enlarge();
    QCOMPARE(idea->font().pointSizeF(), points);
    // The shape grows by a tenth, from 0.3 to 0.33 if the scale was 1 before narrowing.
    QVERIFY(qFuzzyCompare(idea->wMatrix().m11(), narrow.m11() * 1.1));
    QVERIFY(!sizes.isEmpty());
}

void tst_IdeaItem::wordCountBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("required");
    // The badge width counted in label widths: one up to 99 words and two from 100 on, still two
    // at 99,999.
    QTest::addColumn<int>("labelWidths");
    QTest::addColumn<int>("pieSpan");

    QTest::newRow("1 word") << 1 << 0 << 1 << 0;
    QTest::newRow("99 words") << 99 << 0 << 1 << 0;
    QTest::newRow("100 words") << 100 << 0 << 2 << 0;
    QTest::newRow("1,234 words") << 1234 << 0 << 2 << 0;
    QTest::newRow("99,999 words") << 99999 << 0 << 2 << 0;
    // The span is in sixteenths of a degree, as QPainter draws pies: a full circle is 5760, and 50
    // of 200 words give a quarter, 1440. With no requirement, or one that is met, the span is 0.
    QTest::newRow("a quarter of the requirement") << 50 << 200 << 1 << 1440;
    QTest::newRow("requirement met") << 200 << 200 << 2 << 0;
}

void tst_IdeaItem::wordCountBadge()
{
    QFETCH(int, count);
    QFETCH(int, required);
    QFETCH(int, labelWidths);
    QFETCH(int, pieSpan);
    // With labels of 10 by 10, 99 words give a badge 10 wide and 100 words one 20 wide. The top
    // left corner and the height stay, so the badge grows to the right only.
    const QRectF badge = CanvasIdeaNode::wordCountBadgeRect(QPointF(-50, -20), QSizeF(10, 10), count);
    QCOMPARE(badge.topLeft(), QPointF(-50, -20));
    QCOMPARE(badge.width(), 10.0 * labelWidths);
    QCOMPARE(badge.height(), 10.0);
    QCOMPARE(CanvasIdeaNode::wordCountPieSpan(count, required), pieSpan);
}

void tst_IdeaItem::labelsShrinkToAThirdOfASmallShape()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    m_canvas->setLabelSize(10);
    item->layoutActionButtons();
    // The wanted size is used as it stands only while it is within a third of the shorter side, so
    // this needs a shape of at least 30 each way.
    QCOMPARE(item->labelSize(), QSizeF(10, 10));
    const QSizeF size = item->size();
    // Item coordinates start at the centre with y growing downwards. On a shape of 120 by 60 the
    // expand button fills (50, -30) to (60, -20), and the shrink button ends in the corner (-60,
    // 30).
    QCOMPARE(item->expandButtonRect(), QRectF(QPointF(size.width() / 2 - 10, -size.height() / 2), QSizeF(10, 10)));
    QCOMPARE(item->shrinkButtonRect().bottomLeft(), QPointF(-size.width() / 2, size.height() / 2));

    m_canvas->setLabelSize(1000);
    item->layoutActionButtons();
    // The shorter side sets the limit: a shape of 120 by 60 gets labels of 20 by 20, however large
    // the wanted size is.
    const double third = std::min(size.width(), size.height()) / 3;
    QCOMPARE(item->labelSize(), QSizeF(third, third));
}

void tst_IdeaItem::cornerLabelsStayOffATitleBeneath_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("labelSize");
    QTest::newRow("reference idea") << int(Orvan::Document::IdeaNodeTypes::BibRef) << QStringLiteral("Okaf90") << 30;
    QTest::newRow("text idea") << int(Orvan::Document::IdeaNodeTypes::Text) << QStringLiteral("Harvest") << 30;
    QTest::newRow("table idea, small labels") << int(Orvan::Document::IdeaNodeTypes::Table)
                                              << QStringLiteral("Crops and yields") << 8;
}

// A title set beneath the shape fills the bottom of the item: the kind label, the labels of
// the bottom-left corner and the shrink button stand above it, still inside the item.
void tst_IdeaItem::cornerLabelsStayOffATitleBeneath()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(int, labelSize);
    IdeaNode *idea = m_map->idea(title, Vec2D(0, 0), kind);
    // Set before attach(), so the item is made with the title beneath and has no earlier layout to
    // fall back on.
    idea->setTitleLocation(1);
    attach();
    m_canvas->setLabelSize(labelSize);
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    // Laid out before the title was ever drawn, as on the first painting of a new idea.
    item->layoutActionButtons();
    // Kept from before the first painting and compared with the title's place afterwards, so the
    // layout has to leave room for a title that was not drawn yet.
    const QList<QRectF> labels{item->kindLabelRect(), item->cornerLabelRect(), item->shrinkButtonRect()};
    paintScene();
    const QRectF titleRect = item->titleRect();
    // An empty rectangle intersects nothing, and the label checks below would then pass whatever
    // the layout.
    QVERIFY(!titleRect.isEmpty());
    const QSizeF size = item->size();
    const QRectF bounds(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    QVERIFY2(titleRect.top() > bounds.center().y(), "the title stands beneath the shape");
    item->layoutActionButtons();
    // Laying out again once the title is drawn must give the same place, or the label would jump
    // after the first painting.
    QCOMPARE(item->kindLabelRect(), labels.at(0));
    for (const QRectF &label : labels) {
        QCOMPARE(label.size(), item->labelSize());
        // Rectangles that only share an edge don't intersect, so a label may stand directly on top
        // of the title.
        QVERIFY2(!label.intersects(titleRect), qPrintable(QStringLiteral("label %1,%2 %3x%4 meets the title")
                                                               .arg(label.x())
                                                               .arg(label.y())
                                                               .arg(label.width())
                                                               .arg(label.height())));
        QVERIFY(bounds.contains(label));
    }
    QCOMPARE(item->kindLabelRect().right(), bounds.right());
    QCOMPARE(item->cornerLabelRect().left(), bounds.left());

    // With the title inside the shape the labels end in the item's bottom corners.
    idea->setTitleLocation(0);
    paintScene();
    item->layoutActionButtons();
    // The size is read again because moving the title into the shape can change the item's extent.
    const QSizeF inside = item->size();
    QCOMPARE(item->kindLabelRect().bottomRight(), QPointF(inside.width() / 2, inside.height() / 2));
    QCOMPARE(item->cornerLabelRect().bottomLeft(), QPointF(-inside.width() / 2, inside.height() / 2));
}

void tst_IdeaItem::unpaintedItemsStillFollowPlaceAndSelection()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    LinkNode *link = m_map->link(a, b);
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(b);
    CanvasLinkNode *linkItem = m_canvas->canvasLinkNodeFor(link);
    // Nothing has been painted or selected yet, so the changes below have to reach the item
    // without connections of its own.
    QVERIFY(!item->isConnectedToNode());

    QMatrix wide = b->wMatrix();
    // Only the width doubles here; the height keeps its scale.
    wide.scale(2, 1);
    const double width = item->size().width();
    b->setWMatrix(wide);
    QVERIFY(item->size().width() > width);
    b->setSelected(true);
    QVERIFY(item->isSelected());
    // Selecting alone makes no connections: a paste selects thousands of items at once.
    QVERIFY(!item->isConnectedToNode());

    // The link heard the move of its end without any connection to the item.
    a->setPosition(0, Vec2D(0, -200), false, false);
    // The link was made from a to b, so its path starts at a, the end that moved. Waiting allows
    // for a move that is animated.
    QTRY_COMPARE_WITH_TIMEOUT(linkItem->path().first(), QPointF(0, -200), 3000);
}

void tst_IdeaItem::unconnectedItemsFollowVisibilityCollapseAndLayers()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(300, 0));
    LinkNode *link = m_map->link(centre, child);
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(child);
    CanvasLinkNode *linkItem = m_canvas->canvasLinkNodeFor(link);
    QVERIFY(item->isVisible());

    // This goes through the idea itself, so both the collapse and the return have to reach an item
    // that holds no connections.
    child->setCollapsed(0, true);
    QVERIFY(item->isCollapsed());
    QVERIFY(!item->isVisible());
    child->setCollapsed(0, false);
    QVERIFY(!item->isCollapsed());
    QVERIFY(item->isVisible());

    // Another layer's visibility leaves the item alone until the view shows that layer.
    child->setVisible(1, false);
    QVERIFY(item->isVisible());
    QVERIFY(item->targetVisible());
    m_canvas->setLayer(1);
    // targetVisible() tells where the item is heading and changes at once, while isVisible() may
    // follow later and is waited for.
    QVERIFY(!item->targetVisible());
    QTRY_VERIFY(!item->isVisible());
    // Moves on the layer now shown are followed.
    CanvasIdeaNode *centreItem = m_canvas->canvasIdeaNodeFor(centre);
    // The place is set for layer 1 alone and the canvas now shows that layer, so the item has to
    // go there.
    centre->setPosition(1, Vec2D(50, 60), false, false);
    QTRY_COMPARE(centreItem->pos(), QPointF(50, 60));
    m_canvas->setLayer(0);
    QVERIFY(item->targetVisible());
    // The item comes back gradually, so full opacity has to be waited for before it counts as
    // shown.
    QTRY_COMPARE(item->opacity(), 1.0);
    QVERIFY(item->isVisible());

    // Links follow their own node the same way.
    link->setVisible(0, false);
    QVERIFY(!linkItem->targetVisible());
    QTRY_VERIFY(!linkItem->isVisible());
    // None of the changes above, nor the switching of layers, may have made the items connect.
    QVERIFY(!item->isConnectedToNode());
    QVERIFY(!linkItem->isConnectedToNode());
}

void tst_IdeaItem::paintedItemFollowsEveryChange()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    // Automatic colouring is turned off first, so that the colour set next is the one the item has
    // to draw.
    idea->setAutomaticFillColor(false);
    idea->setFillColor(QColor(10, 20, 30));
    paintScene();
    // Painting reads the idea's latest state without making every connection.
    QVERIFY(!item->isConnectedToNode());
    QCOMPARE(item->fillColor(), QColor(10, 20, 30));

    // A shown item is repainted with every change of its idea.
    idea->setFillColor(QColor(200, 100, 0));
    paintScene();
    QCOMPARE(item->fillColor(), QColor(200, 100, 0));
    idea->setStatus(2);
    idea->setTitle(QStringLiteral("renamed"));
    paintScene();
    QCOMPARE(item->text(), QStringLiteral("renamed"));

    // Once selected it follows every change as it happens, unpainted, and stays connected.
    idea->setSelected(true);
    idea->setTitle(QStringLiteral("again"));
    // There is no painting between the change and this check, unlike above: a selected item hears
    // of the new title directly.
    QCOMPARE(item->text(), QStringLiteral("again"));
    QVERIFY(item->isConnectedToNode());
    idea->setAutomaticFillColor(false);
    idea->setFillColor(QColor(0, 90, 0));
    // The colour is waited for, while the title was read at once. rgb() leaves the alpha out of
    // the comparison.
    QTRY_COMPARE(item->fillColor().rgb(), QColor(0, 90, 0).rgb());
}

// Ideas selected at one moment pulse in step, an idea selected later from its own start, and
// a deselected idea shows its steady colours at once.
void tst_IdeaItem::itemsSelectedTogetherPulseTogether()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    IdeaNode *c = m_map->idea(QStringLiteral("c"), Vec2D(600, 0));
    attach();
    CanvasIdeaNode *first = m_canvas->canvasIdeaNodeFor(a);
    CanvasIdeaNode *second = m_canvas->canvasIdeaNodeFor(b);
    CanvasIdeaNode *later = m_canvas->canvasIdeaNodeFor(c);
    // One call selects both ideas, which gives their pulses a common start.
    m_map->docNode()->selectNodes({a->id(), b->id()}, true);
    QVERIFY(first->isPulsing());
    QVERIFY(second->isPulsing());
    // At full opacity two pulses would look alike even out of step, so the comparison waits until
    // the pulse has visibly moved.
    QTRY_VERIFY(first->selectionOpacity() < 0.9);
    QCOMPARE(second->selectionOpacity(), first->selectionOpacity());

    c->setSelected(true);
    QVERIFY(later->isPulsing());
    // The late item starts at full opacity while the first is already below 0.9, so it can't have
    // joined the running pulse. The check after it shows that selecting c did not restart the
    // others.
    QCOMPARE(later->selectionOpacity(), 1.0);
    QVERIFY(first->selectionOpacity() < 0.9);

    a->setSelected(false);
    QVERIFY(!first->isPulsing());
    // Read without waiting: the opacity has to return to 1.0 within the call that deselects, while
    // the other two pulse on.
    QCOMPARE(first->selectionOpacity(), 1.0);
    QVERIFY(second->isPulsing());
    QVERIFY(later->isPulsing());
}

// A shape change, and its undo, give the shared shape node a new object and delete the old
// one: the items of every idea wearing it draw the new one.
void tst_IdeaItem::itemsDrawTheShapeTheirNodeMakesAnew()
{
    auto *factory = Orvan::ShapeLib::ShapesFactory::instance();
    IdeaNode *first = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *second = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    first->setShape(factory->shape(QStringLiteral("star")), true);
    second->setShape(factory->shape(QStringLiteral("star")), true);
    // Looked up through the first idea only. The checks on the second hold because both ideas wear
    // the same shape node.
    Orvan::Document::ShapeNode *node = Orvan::Document::findResourceShapeNode(first, first->shapeNodeId());
    QVERIFY(node);
    // As an opened document's shape nodes are.
    m_map->doc()->setState(2);
    QVERIFY(node->isLive());
    attach();
    // Returns the shape pointer that the item's drawing base class holds, so the comparisons below
    // are by object and not by name.
    const auto drawn = [this](IdeaNode *idea) {
        return m_canvas->canvasIdeaNodeFor(idea)->Orvan::ShapeLib::ShapeClient::shape();
    };
    node->makeShapeFromTypeName(QStringLiteral("diamond"));
    // Deletions are flushed before comparing, so the old shape is really gone and an item still
    // holding it would have a dangling pointer.
    TestSupport::flushDeletions();
    QVERIFY(node->shape());
    QCOMPARE(drawn(first), node->shape());
    QCOMPARE(drawn(second), node->shape());
    m_map->doc()->undoStack()->undo();
    TestSupport::flushDeletions();
    // The star is known by its name, because undo makes a new object too and a pointer kept from
    // before the change would prove nothing.
    QCOMPARE(node->shape()->name(), QStringLiteral("star"));
    QCOMPARE(drawn(first), node->shape());
    QCOMPARE(drawn(second), node->shape());
}

TW_TEST_MAIN(tst_IdeaItem)
#include "tst_ideaitem.moc"
