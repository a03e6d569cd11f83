/*
 * Checks how a canvas sizes its rectangle, finds free spots for ideas and chooses its rotation
 * centre. The tests build ideas of known position and size through IdeaMapFixture, then compare
 * the canvas with figures worked out by hand or, for the free spot search, with a plain scan.
 * Searches draw random numbers, so a test that compares two of them seeds the canvas before each.
 * Rectangle updates caused by changes to ideas are deferred: tests call updateRect() or
 * flushRectUpdates() to have them at once, or let the event loop run until the result appears.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "framework/app/AppEnv.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::CanvasNode;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

class tst_CanvasGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sizesRoundUpTo200_data();
    void sizesRoundUpTo200();
    void newSizeKeepsTheCentre();
    void rectFollowsTheShownIdeas();
    void firstCandidateNeedsNoRandomDraw();
    void searchFindsRoomBesideAnIdea();
    void fullCanvasGivesTheStart_data();
    void fullCanvasGivesTheStart();
    void gridSearchAgreesWithTheScan_data();
    void gridSearchAgreesWithTheScan();
    void rotationCentreGoesToTheLargestTree();
    void ideasMoveToFreeSpots();
    void newCanvasTakesTheInitialSize_data();
    void newCanvasTakesTheInitialSize();
    void rectFollowsFoldingHidingAndDeletion();
    void foldingABranchWalksTheIdeasOnce();
    void changesThatShowNothingNewAskForNoUpdate();
    void rotationCentreFollowsItsIdea();

private:
    // An idea of the given size centred at the point.
    IdeaNode *idea(const QString &title, const Vec2D &at, const QSizeF &size)
    {
        IdeaNode *node = m_map->idea(title, at);
        // The rectangle and the free spot search work from the stored size, so each test sets it
        // explicitly to get predictable edges.
        node->storeShapeGeometry(size, 0);
        return node;
    }
    CanvasNode *canvas() const { return m_map->doc()->canvasNode(); }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_CanvasGeometry::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    // A failed check in init() makes Qt Test skip the test function, so the tests use canvas()
    // without a null check.
    QVERIFY(canvas());
}

void tst_CanvasGeometry::cleanup()
{
    m_map.reset();
}

void tst_CanvasGeometry::sizesRoundUpTo200_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("multiples stay") << QSizeF(800, 600) << QSizeF(800, 600);
    QTest::newRow("just over") << QSizeF(801, 1) << QSizeF(1000, 200);
    QTest::newRow("zero") << QSizeF(0, 0) << QSizeF(0, 0);
    QTest::newRow("fractions") << QSizeF(850, 0.5) << QSizeF(1000, 200);
    // The negative side is not a mirror of the positive one: 800 stays as it is, but -800 moves a
    // full step on to -1000.
    QTest::newRow("negative, away from zero") << QSizeF(-850, -800) << QSizeF(-1000, -1000);
}

void tst_CanvasGeometry::sizesRoundUpTo200()
{
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, expected);
    QCOMPARE(Orvan::Document::roundSizeUpTo200(size), expected);
}

void tst_CanvasGeometry::newSizeKeepsTheCentre()
{
    // The centre is (50, 50). The request for 850 x 450 rounds up to 1000 x 600, so the left edge
    // lands at 50 - 500 = -450 and the top at 50 - 300 = -250.
    canvas()->setRect(0, QRectF(-100, 0, 300, 100));
    canvas()->setRectSize(0, QSizeF(850, 450));
    QCOMPARE(canvas()->rect(0), QRectF(-450, -250, 1000, 600));
    // A width this large rejects the whole request: the acceptable height is not applied either,
    // and the rectangle stays as it was.
    canvas()->setRectSize(0, QSizeF(100000, 10));
    QCOMPARE(canvas()->rect(0), QRectF(-450, -250, 1000, 600));
}

void tst_CanvasGeometry::rectFollowsTheShownIdeas()
{
    canvas()->updateRect(0);
    // With no ideas the rectangle is the origin with a margin of 100 on each side.
    QCOMPARE(canvas()->rect(0), QRectF(-100, -100, 200, 200));
    IdeaNode *shown = idea(QStringLiteral("shown"), Vec2D(50, 25), QSizeF(100, 50));
    // Only a branch folds: a central idea never does.
    IdeaNode *folded = idea(QStringLiteral("folded"), Vec2D(5000, 5000), QSizeF(100, 50));
    QVERIFY(m_map->link(shown, folded));
    folded->setCollapsed(0, true);
    IdeaNode *hidden = idea(QStringLiteral("hidden"), Vec2D(-5000, 0), QSizeF(100, 50));
    hidden->setVisible(0, false);
    canvas()->updateRect(0);
    // Only the shown idea counts. It covers 0 to 100 across and 0 to 50 down; the margin of 100
    // makes that -100 to 200 and -100 to 150, or 300 x 250. A folded idea is itself left out, not
    // just what hangs below it.
    QCOMPARE(canvas()->rect(0), QRectF(-100, -100, 300, 250));
}

void tst_CanvasGeometry::firstCandidateNeedsNoRandomDraw()
{
    // Covers 300 to 400 across and 100 to 200 down, which blocks the first candidate. The
    // rectangle's centre is (100, 100), and the first candidate lies twice the distance from it
    // along the direction, at (300, 100).
    idea(QStringLiteral("blocker"), Vec2D(350, 150), QSizeF(100, 100));
    canvas()->setRect(0, QRectF(-400, -400, 1000, 1000));
    canvas()->seedFreeSpotSearch(7);
    const Vec2D searched = canvas()->findFreePosition(0, QVector2D(0, 0), 100, Vec2D(1, 0));

    canvas()->seedFreeSpotSearch(7);
    // Distance 0 counts as 100; start (0, 0) stands for the centre of the layer's rectangle.
    const Vec2D first = canvas()->findFreePosition(0, QVector2D(0, 0), 0, Vec2D(0, 3));
    // From the centre (100, 100), twice the default distance of 100 downwards gives (100, 300).
    // The direction's length does not matter: (0, 3) steps as far as (0, 1) would.
    QCOMPARE(first.x, 100.0);
    QCOMPARE(first.y, 300.0);
    // That answer drew nothing: the blocked search that follows walks as if freshly seeded.
    const Vec2D after = canvas()->findFreePosition(0, QVector2D(0, 0), 100, Vec2D(1, 0));
    QCOMPARE(after.x, searched.x);
    QCOMPARE(after.y, searched.y);
    // Shows that the blocker did its work. Had the first candidate been free, neither search would
    // have drawn a number and the comparison above would prove nothing.
    QVERIFY(!(searched.x == 300 && searched.y == 100));
}

void tst_CanvasGeometry::searchFindsRoomBesideAnIdea()
{
    canvas()->setRect(0, QRectF(-1000, -1000, 2000, 2000));
    // Ideas fill the first candidate and its neighbourhood along the direction.
    for (int i = 0; i < 4; ++i)
        idea(QStringLiteral("row%1").arg(i), Vec2D(250 + 100 * i, 50), QSizeF(90, 90));
    // Several seeds, because a single random walk could find room by luck.
    for (quint32 seed : {1u, 2u, 3u}) {
        canvas()->seedFreeSpotSearch(seed);
        const Vec2D spot = canvas()->findFreePosition(0, QVector2D(0, 0), 100, Vec2D(1, 0));
        // The rectangle is centred on (0, 0), so this answer would mean that the search gave up
        // and returned its start.
        QVERIFY(!(spot.x == 0 && spot.y == 0));
        // Asks the canvas independently of the search whether any idea reaches into the square at
        // the spot found.
        QVERIFY(!canvas()->firstIdeaInSquare(0, QVector2D(float(spot.x), float(spot.y)), 100,
                                             0x309));
        // The same seed finds the same spot.
        canvas()->seedFreeSpotSearch(seed);
        const Vec2D again = canvas()->findFreePosition(0, QVector2D(0, 0), 100, Vec2D(1, 0));
        QCOMPARE(again.x, spot.x);
        QCOMPARE(again.y, spot.y);
    }
}

void tst_CanvasGeometry::fullCanvasGivesTheStart_data()
{
    QTest::addColumn<QVector2D>("start");
    QTest::addColumn<Vec2D>("expected");
    QTest::newRow("a point") << QVector2D(30, 40) << Vec2D(30, 40);
    QTest::newRow("(0, 0): the centre") << QVector2D(0, 0) << Vec2D(100, 100);
}

void tst_CanvasGeometry::fullCanvasGivesTheStart()
{
    QFETCH(QVector2D, start);
    QFETCH(Vec2D, expected);
    // Reaches 25000 from the origin in each direction, far beyond the rectangle set below, so
    // every candidate is blocked.
    idea(QStringLiteral("everything"), Vec2D(0, 0), QSizeF(50000, 50000));
    canvas()->setRect(0, QRectF(-400, -400, 1000, 1000));
    // A search without success returns its start. For (0, 0) that is the centre the point stands
    // for, here -400 + 500 = 100 on both axes.
    const Vec2D spot = canvas()->findFreePosition(0, start, 100, Vec2D(1, 0));
    QCOMPARE(spot.x, expected.x);
    QCOMPARE(spot.y, expected.y);
}

void tst_CanvasGeometry::gridSearchAgreesWithTheScan_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("spread");
    QTest::addColumn<Vec2D>("origin");
    QTest::newRow("sparse") << 11u << 40 << 4000.0 << Vec2D(0, 0);
    // 160 ideas averaging about 135 x 85 overlap heavily on a field of 1000 x 1000, so searches
    // often meet blocked candidates.
    QTest::newRow("crowded") << 12u << 160 << 1000.0 << Vec2D(0, 0);
    // Large negative and fractional coordinates exercise the mapping from positions to cells away
    // from zero.
    QTest::newRow("far from the origin") << 13u << 90 << 1500.0 << Vec2D(-250000, 73000.5);
}

void tst_CanvasGeometry::gridSearchAgreesWithTheScan()
{
    QFETCH(quint32, seed);
    QFETCH(int, count);
    QFETCH(double, spread);
    QFETCH(Vec2D, origin);
    // Seeded from the data row, so a reported failure can be run again with the same draws.
    QRandomGenerator random(seed);
    const auto anywhere = [&] {
        return origin + Vec2D(random.bounded(spread) - spread / 2, random.bounded(spread) - spread / 2);
    };
    // Mostly idea-sized; now and then one wider than many cells, or one of no size.
    const auto anySize = [&random] {
        // Of twenty kinds, one is 5000 to 10000 wide, one has no size, and the other eighteen fall
        // within 10 to 260 by 10 to 160.
        const int kind = random.bounded(20);
        if (kind == 0)
            return QSizeF(5000 + random.bounded(5000.0), 40);
        if (kind == 1)
            return QSizeF(0, 0);
        return QSizeF(10 + random.bounded(250.0), 10 + random.bounded(150.0));
    };
    QVector<IdeaNode *> ideas;
    for (int i = 0; i < count; ++i)
        ideas.append(idea(QStringLiteral("i%1").arg(i), anywhere(), anySize()));
    const QPointF centre(origin.x, origin.y);
    // The ideas' centres lie within half the spread of the origin, while the rectangle reaches a
    // full spread each way, which leaves a sparser border around the crowd.
    canvas()->setRect(0, QRectF(centre - QPointF(spread, spread), QSizeF(2 * spread, 2 * spread)));

    // Runs 25 searches both ways on the current layout. The stage text only serves to name the
    // failing point in the message.
    const auto agree = [&](const QString &stage) {
        for (int k = 0; k < 25; ++k) {
            // Every fifth search starts at (0, 0) and so covers the case where that point stands
            // for the rectangle's centre, even when the ideas lie far away.
            const Vec2D from = k % 5 == 0 ? Vec2D(0, 0) : anywhere();
            // The vertical part alternates between 1 and -1, so the direction is never (0, 0).
            const Vec2D direction(random.bounded(3) - 1, k % 2 ? 1 : -1);
            const double side = k % 3 == 0 ? 100 : 20 + random.bounded(300.0);
            const quint32 walk = random.generate();
            const QVector2D start(float(from.x), float(from.y));
            // Both searches must walk from the same seed. Without the second seeding the scan
            // would continue where the grid search left the generator, and the answers could
            // differ with both being right.
            canvas()->seedFreeSpotSearch(walk);
            const Vec2D grid = canvas()->findFreePosition(0, start, side, direction);
            canvas()->seedFreeSpotSearch(walk);
            const Vec2D scan = canvas()->findFreePositionByScan(0, start, side, direction);
            // Compared exactly, without a tolerance: the grid may only be a faster way to the same
            // answer.
            if (grid.x != scan.x || grid.y != scan.y) {
                // QFAIL returns from this lambda only, not from the test. The loop below therefore
                // asks currentTestFailed() before each round; the rest of a round that has failed
                // still runs.
                QFAIL(qPrintable(QStringLiteral("%1, search %2: grid (%3, %4), scan (%5, %6)")
                                     .arg(stage).arg(k).arg(grid.x).arg(grid.y).arg(scan.x)
                                     .arg(scan.y)));
            }
        }
    };
    agree(QStringLiteral("as built"));
    for (int round = 0; round < 8 && !QTest::currentTestFailed(); ++round) {
        // Moves and new sizes come in a batch before the next comparison, so the grid has to keep
        // up with several changes at once.
        for (int m = 0; m < 10; ++m)
            ideas.at(random.bounded(ideas.size()))->setPosition(0, anywhere(), false, false);
        for (int m = 0; m < 4; ++m)
            ideas.at(random.bounded(ideas.size()))->storeShapeGeometry(anySize(), 0);
        IdeaNode *folded = ideas.at(random.bounded(ideas.size()));
        folded->setCollapsed(0, !folded->isCollapsed(0));
        IdeaNode *hidden = ideas.at(random.bounded(ideas.size()));
        hidden->setVisible(0, !hidden->isVisible(0));
        agree(QStringLiteral("round %1 after moves").arg(round));
        // A deletion, then every other time its undo, which brings a new idea object back.
        IdeaNode *gone = ideas.takeAt(random.bounded(ideas.size()));
        // The pointer has already left the list, so later rounds cannot touch the deleted idea. At
        // most eight are taken from at least 40, so the list never runs empty.
        IdeaNode::deleteIdea(gone);
        agree(QStringLiteral("round %1 after a deletion").arg(round));
        if (round % 2 == 0) {
            // The idea that comes back is not put into the list again: it takes part in the
            // searches but is no longer moved or resized.
            m_map->doc()->undoStack()->undo();
            agree(QStringLiteral("round %1 after an undone deletion").arg(round));
        }
    }
}

void tst_CanvasGeometry::rotationCentreGoesToTheLargestTree()
{
    canvas()->chooseRotationCenter(0);
    // Without ideas there is nothing to choose, which gives a null id and the origin.
    QVERIFY(canvas()->rotationCenterIdeaId(0).isNull());
    QCOMPARE(canvas()->rotationCenter(0), QVector2D(0, 0));

    IdeaNode *small = idea(QStringLiteral("small"), Vec2D(0, 0), QSizeF(10, 10));
    m_map->link(small, idea(QStringLiteral("s1"), Vec2D(0, 100), QSizeF(10, 10)));
    IdeaNode *large = idea(QStringLiteral("large"), Vec2D(500, 70), QSizeF(10, 10));
    m_map->link(large, idea(QStringLiteral("l1"), Vec2D(500, 100), QSizeF(10, 10)));
    // Equal trees: the first in child order wins.
    canvas()->chooseRotationCenter(0);
    QCOMPARE(canvas()->rotationCenterIdeaId(0), small->id());
    // Now three ideas against two, so the choice moves to the second tree, and the centre is the
    // position of its root.
    m_map->link(large, idea(QStringLiteral("l2"), Vec2D(600, 100), QSizeF(10, 10)));
    canvas()->chooseRotationCenter(0);
    QCOMPARE(canvas()->rotationCenterIdeaId(0), large->id());
    QCOMPARE(canvas()->rotationCenter(0), QVector2D(500, 70));
}

void tst_CanvasGeometry::ideasMoveToFreeSpots()
{
    canvas()->setRect(0, QRectF(-1000, -1000, 2000, 2000));
    IdeaNode *anchor = idea(QStringLiteral("anchor"), Vec2D(0, 0), QSizeF(50, 50));
    IdeaNode *newcomer = idea(QStringLiteral("new"), Vec2D(0, 0), QSizeF(50, 50));
    newcomer->placeNextTo(anchor, 0);
    // Both ideas start at the origin. The first candidate lies 200 to the right and is free, so it
    // is taken without a random walk.
    QCOMPARE(newcomer->position(0).x, 200.0);
    QCOMPARE(newcomer->position(0).y, 0.0);
    newcomer->moveToFreeSpot(0, -300, -300);
    // The same step of 200 to the right, this time from the given point: -300 + 200 = -100.
    QCOMPARE(newcomer->position(0).x, -100.0);
    QCOMPARE(newcomer->position(0).y, -300.0);
}

void tst_CanvasGeometry::newCanvasTakesTheInitialSize_data()
{
    QTest::addColumn<QSize>("options");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("no program: 800 x 600") << QSize() << QRectF(-400, -300, 800, 600);
    // 850 x 450 rounds up to 1000 x 600, centred on the origin.
    QTest::newRow("options rounded up") << QSize(850, 450) << QRectF(-500, -300, 1000, 600);
}

void tst_CanvasGeometry::newCanvasTakesTheInitialSize()
{
    QFETCH(QSize, options);
    QFETCH(QRectF, expected);
    // An invalid size marks the row that leaves the program object alone and checks the rectangle
    // the fixture's canvas already has.
    if (options.isValid()) {
        auto *program = Orvan::OrvanBase::AppEnv::instance();
        program->setInitialCanvasWidth(options.width());
        program->setInitialCanvasHeight(options.height());
        canvas()->fetchSettings(m_map->docNode());
        // Done before the comparison, because a failing QCOMPARE returns at once and would leave
        // the program object to later tests. The rectangle was set by fetchSettings() and does not
        // need it any more.
        TestSupport::SingletonTeardown::destroyAll();
    }
    QCOMPARE(canvas()->rect(0), expected);
    // Without document settings there is nothing to size from.
    CanvasNode loose;
    loose.fetchSettings(&loose);
    QVERIFY(loose.rect(0).isNull());
}

void tst_CanvasGeometry::rectFollowsFoldingHidingAndDeletion()
{
    IdeaNode *shown = idea(QStringLiteral("shown"), Vec2D(50, 50), QSizeF(100, 100));
    IdeaNode *far = idea(QStringLiteral("far"), Vec2D(1050, 50), QSizeF(100, 100));
    IdeaNode *low = idea(QStringLiteral("low"), Vec2D(50, 2050), QSizeF(100, 100));
    // Branches, as only they fold.
    QVERIFY(m_map->link(shown, far));
    QVERIFY(m_map->link(shown, low));
    // The three ideas cover 0 to 1100 across and 0 to 2100 down; the margin of 100 on each side
    // gives 1300 x 2300. The other two rectangles follow in the same way.
    const QRectF all(-100, -100, 1300, 2300);
    const QRectF withoutFar(-100, -100, 300, 2300);
    const QRectF shownOnly(-100, -100, 300, 300);

    far->setCollapsed(0, true);
    // The update is deferred, so QTRY_COMPARE runs the event loop until the rectangle matches or
    // its timeout passes.
    QTRY_COMPARE(canvas()->rect(0), withoutFar);
    far->setCollapsed(0, false);
    QTRY_COMPARE(canvas()->rect(0), all);
    low->setVisible(0, false);
    QTRY_COMPARE(canvas()->rect(0), QRectF(-100, -100, 1300, 300));
    low->setVisible(0, true);
    QTRY_COMPARE(canvas()->rect(0), all);
    IdeaNode::deleteIdea(far);
    IdeaNode::deleteIdea(low);
    QTRY_COMPARE(canvas()->rect(0), shownOnly);
    // The undone deletion brings the re-created ideas under the canvas's eye again.
    m_map->doc()->undoStack()->undo();
    // One undo takes back only the last deletion, so "low" returns and "far" stays away.
    QTRY_COMPARE(canvas()->rect(0), withoutFar);
    // The old pointers are of no use after the deletion, as the undo creates a new object; it has
    // to be found by its title.
    IdeaNode *back = IdeaNode::castFromNode(m_map->docNode()->findByTitle(
        QStringLiteral("low"), Orvan::Document::Node::IdeaNodeType, false));
    QVERIFY(back);
    // Shows that the canvas listens to the new object too. It can fold only because the undo also
    // brought back its link to "shown".
    back->setCollapsed(0, true);
    QTRY_COMPARE(canvas()->rect(0), shownOnly);
}

void tst_CanvasGeometry::foldingABranchWalksTheIdeasOnce()
{
    IdeaNode *root = idea(QStringLiteral("root"), Vec2D(0, 0), QSizeF(100, 100));
    QVector<IdeaNode *> branch;
    for (int i = 1; i <= 40; ++i) {
        branch.append(idea(QStringLiteral("c%1").arg(i), Vec2D(0, 200 * i), QSizeF(100, 100)));
        QVERIFY(m_map->link(root, branch.last()));
    }
    // Settles what building the branch left pending, so the spy counts only what the folding
    // causes.
    canvas()->flushRectUpdates();
    QSignalSpy changes(canvas(), &CanvasNode::rectChanged);
    for (IdeaNode *folded : qAsConst(branch))
        folded->setCollapsed(0, true);
    // Still pending after forty folds: none of them updated the rectangle on the spot. A single
    // update then covers them all, hence the one rectChanged.
    QVERIFY(canvas()->hasPendingRectUpdates());
    QTRY_VERIFY(!canvas()->hasPendingRectUpdates());
    QCOMPARE(changes.count(), 1);
    // Only the root is left, covering -50 to 50, plus the margin of 100.
    QCOMPARE(canvas()->rect(0), QRectF(-150, -150, 300, 300));
}

void tst_CanvasGeometry::changesThatShowNothingNewAskForNoUpdate()
{
    IdeaNode *a = idea(QStringLiteral("a"), Vec2D(0, 0), QSizeF(100, 100));
    IdeaNode *b = idea(QStringLiteral("b"), Vec2D(500, 0), QSizeF(100, 100));
    IdeaNode *c = idea(QStringLiteral("c"), Vec2D(900, 0), QSizeF(100, 100));
    // The link leads to the idea that gets hidden, so deleting it later cannot bring anything into
    // view.
    Orvan::Document::LinkNode *link = m_map->link(a, b);
    QVERIFY(m_map->link(a, c));
    b->setVisible(0, false);
    c->setCollapsed(0, true);
    canvas()->flushRectUpdates();
    // A hidden idea folded, a folded idea hidden, a link deleted: none changes what counts.
    b->setCollapsed(0, true);
    c->setVisible(0, false);
    Orvan::Document::deleteLinkNode(link);
    // Checked without running the event loop, as a request that had been made would otherwise be
    // carried out and go unnoticed.
    QVERIFY(!canvas()->hasPendingRectUpdates());
}

void tst_CanvasGeometry::rotationCentreFollowsItsIdea()
{
    IdeaNode *first = idea(QStringLiteral("first"), Vec2D(0, 0), QSizeF(10, 10));
    IdeaNode *second = idea(QStringLiteral("second"), Vec2D(300, 0), QSizeF(10, 10));
    m_map->link(second, idea(QStringLiteral("child"), Vec2D(300, 100), QSizeF(10, 10)));
    // An explicit choice wins over size: "first" stands alone, while the tree of "second" has two
    // ideas.
    first->emitSetAsRotationCenter(0);
    QCOMPARE(canvas()->rotationCenterIdeaId(0), first->id());
    IdeaNode::deleteIdea(first);
    // Deleting the centre makes the canvas choose again at once, without waiting for the event
    // loop.
    QCOMPARE(canvas()->rotationCenterIdeaId(0), second->id());
    // Deleting another idea leaves the centre where it is.
    IdeaNode::deleteIdea(idea(QStringLiteral("other"), Vec2D(600, 0), QSizeF(10, 10)));
    QCOMPARE(canvas()->rotationCenterIdeaId(0), second->id());
}

TW_TEST_MAIN(tst_CanvasGeometry)
#include "tst_canvasgeometry.moc"
