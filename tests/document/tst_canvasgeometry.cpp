#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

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
    void rotationCentreGoesToTheLargestTree();
    void ideasMoveToFreeSpots();

private:
    // An idea of the given size centred at the point.
    IdeaNode *idea(const QString &title, const Vec2D &at, const QSizeF &size)
    {
        IdeaNode *node = m_map->idea(title, at);
        node->storeShapeGeometry(size, 0);
        return node;
    }
    CanvasNode *canvas() const { return m_map->doc()->canvasNode(); }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_CanvasGeometry::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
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
    canvas()->setRect(0, QRectF(-100, 0, 300, 100));
    canvas()->setRectSize(0, QSizeF(850, 450));
    QCOMPARE(canvas()->rect(0), QRectF(-450, -250, 1000, 600));
    canvas()->setRectSize(0, QSizeF(100000, 10));
    QCOMPARE(canvas()->rect(0), QRectF(-450, -250, 1000, 600));
}

void tst_CanvasGeometry::rectFollowsTheShownIdeas()
{
    canvas()->updateRect(0);
    QCOMPARE(canvas()->rect(0), QRectF(-100, -100, 200, 200));
    idea(QStringLiteral("shown"), Vec2D(50, 25), QSizeF(100, 50));
    IdeaNode *folded = idea(QStringLiteral("folded"), Vec2D(5000, 5000), QSizeF(100, 50));
    folded->setCollapsed(0, true);
    IdeaNode *hidden = idea(QStringLiteral("hidden"), Vec2D(-5000, 0), QSizeF(100, 50));
    hidden->setVisible(0, false);
    canvas()->updateRect(0);
    QCOMPARE(canvas()->rect(0), QRectF(-100, -100, 300, 250));
}

void tst_CanvasGeometry::firstCandidateNeedsNoRandomDraw()
{
    canvas()->setRect(0, QRectF(-400, -400, 1000, 1000));
    idea(QStringLiteral("blocker"), Vec2D(350, 150), QSizeF(100, 100));
    canvas()->seedFreeSpotSearch(7);
    const Vec2D searched = canvas()->findFreePosition(0, QVector2D(0, 0), 100, Vec2D(1, 0));

    canvas()->seedFreeSpotSearch(7);
    // Distance 0 counts as 100; start (0, 0) stands for the centre of the layer's rectangle.
    const Vec2D first = canvas()->findFreePosition(0, QVector2D(0, 0), 0, Vec2D(0, 3));
    QCOMPARE(first.x, 100.0);
    QCOMPARE(first.y, 300.0);
    // That answer drew nothing: the blocked search that follows walks as if freshly seeded.
    const Vec2D after = canvas()->findFreePosition(0, QVector2D(0, 0), 100, Vec2D(1, 0));
    QCOMPARE(after.x, searched.x);
    QCOMPARE(after.y, searched.y);
    QVERIFY(!(searched.x == 300 && searched.y == 100));
}

void tst_CanvasGeometry::searchFindsRoomBesideAnIdea()
{
    canvas()->setRect(0, QRectF(-1000, -1000, 2000, 2000));
    // Ideas fill the first candidate and its neighbourhood along the direction.
    for (int i = 0; i < 4; ++i)
        idea(QStringLiteral("row%1").arg(i), Vec2D(250 + 100 * i, 50), QSizeF(90, 90));
    for (quint32 seed : {1u, 2u, 3u}) {
        canvas()->seedFreeSpotSearch(seed);
        const Vec2D spot = canvas()->findFreePosition(0, QVector2D(0, 0), 100, Vec2D(1, 0));
        QVERIFY(!(spot.x == 0 && spot.y == 0));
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
    canvas()->setRect(0, QRectF(-400, -400, 1000, 1000));
    idea(QStringLiteral("everything"), Vec2D(0, 0), QSizeF(50000, 50000));
    const Vec2D spot = canvas()->findFreePosition(0, start, 100, Vec2D(1, 0));
    QCOMPARE(spot.x, expected.x);
    QCOMPARE(spot.y, expected.y);
}

void tst_CanvasGeometry::rotationCentreGoesToTheLargestTree()
{
    canvas()->chooseRotationCenter(0);
    QVERIFY(canvas()->rotationCenterIdeaId(0).isNull());
    QCOMPARE(canvas()->rotationCenter(0), QVector2D(0, 0));

    IdeaNode *small = idea(QStringLiteral("small"), Vec2D(0, 0), QSizeF(10, 10));
    m_map->link(small, idea(QStringLiteral("s1"), Vec2D(0, 100), QSizeF(10, 10)));
    IdeaNode *large = idea(QStringLiteral("large"), Vec2D(500, 70), QSizeF(10, 10));
    m_map->link(large, idea(QStringLiteral("l1"), Vec2D(500, 100), QSizeF(10, 10)));
    // Equal trees: the first in child order wins.
    canvas()->chooseRotationCenter(0);
    QCOMPARE(canvas()->rotationCenterIdeaId(0), small->id());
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
    QCOMPARE(newcomer->position(0).x, 200.0);
    QCOMPARE(newcomer->position(0).y, 0.0);
    newcomer->moveToFreeSpot(0, -300, -300);
    QCOMPARE(newcomer->position(0).x, -100.0);
    QCOMPARE(newcomer->position(0).y, -300.0);
}

TW_TEST_MAIN(tst_CanvasGeometry)
#include "tst_canvasgeometry.moc"
