#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/layout/ClearSpot.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QLineF>
#include <QMatrix>
#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::ClearSpot;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

namespace ClearSpotTest {
QRectF box(const QPointF &centre, const QSizeF &size)
{
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

bool lineCrosses(const QPointF &a, const QPointF &b, const QRectF &r)
{
    const QLineF line(a, b);
    const QLineF sides[] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
    for (const QLineF &side : sides) {
        if (line.intersects(side, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return r.contains(a) || r.contains(b);
}
} // namespace ClearSpotTest

using namespace ClearSpotTest;

// Where new ideas stand: the search itself, and the idea moves that use it.
class tst_ClearSpot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Orvan::ShapeLib::ShapesFactory::createInstance(QString()); }
    void init() { m_map = std::make_unique<IdeaMapFixture>(); }
    void cleanup() { m_map.reset(); }

    void nearestClearSpot_data();
    void nearestClearSpot();
    void linkFromTheParentPassesNoOneElse();
    void spotsKeptWithinAnArea();
    void freestDirection_data();
    void freestDirection();
    void ideaMovesBesideAWideNeighbour_data();
    void ideaMovesBesideAWideNeighbour();

private:
    IdeaNode *shaped(const QString &title, const Vec2D &at, double width, double height)
    {
        IdeaNode *node = m_map->idea(title, at);
        node->RestoreShapePtr();
        QMatrix size;
        size.scale(width, height);
        node->setWMatrix(size);
        return node;
    }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_ClearSpot::nearestClearSpot_data()
{
    QTest::addColumn<QPointF>("ideal");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("stays");

    // Taken: a wide box at (0, 0), 400 x 60, and a tall one at (300, 200), 60 x 300.
    QTest::newRow("free where asked") << QPointF(0, 300) << QSizeF(100, 50) << true;
    QTest::newRow("on the wide box") << QPointF(0, 0) << QSizeF(100, 50) << false;
    QTest::newRow("half on the wide box") << QPointF(150, 40) << QSizeF(160, 60) << false;
    QTest::newRow("between the two, too narrow") << QPointF(300, 20) << QSizeF(200, 100) << false;
}

// Clear of everything taken by the margin, never further than it must be, and the same spot
// every time.
void tst_ClearSpot::nearestClearSpot()
{
    QFETCH(QPointF, ideal);
    QFETCH(QSizeF, size);
    QFETCH(bool, stays);
    ClearSpot spot;
    const QVector<QRectF> taken{QRectF(-200, -30, 400, 60), QRectF(270, 50, 60, 300)};
    for (const QRectF &r : taken)
        spot.take(r);
    const QPointF at = spot.find(ideal, size);
    if (stays)
        QCOMPARE(at, ideal);
    const QRectF placed = box(at, size);
    for (const QRectF &r : taken)
        QVERIFY2(!placed.intersects(r.adjusted(-ClearSpot::Margin, -ClearSpot::Margin, ClearSpot::Margin,
                                               ClearSpot::Margin)),
                 qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
    // Moving out by the margin and the sizes is always enough.
    QVERIFY(QLineF(at, ideal).length() <= size.width() + size.height() + 400 + 2 * ClearSpot::Margin);
    QCOMPARE(spot.find(ideal, size), at);
}

// A parent with a sibling of the new child straight beyond it: the spot first tried lies
// behind the sibling, so the child goes where its link passes the sibling by.
void tst_ClearSpot::linkFromTheParentPassesNoOneElse()
{
    ClearSpot spot;
    const QRectF parent(-50, -25, 100, 50);
    const QRectF sibling(150, -40, 200, 80);
    spot.setParent(parent);
    spot.take(sibling);
    const QPointF ideal(500, 0);
    QVERIFY(!spot.linkIsClear(ideal));
    const QPointF at = spot.find(ideal, QSizeF(120, 50));
    QVERIFY(spot.linkIsClear(at));
    QVERIFY(!lineCrosses(parent.center(), at, sibling));
    QVERIFY(!box(at, QSizeF(120, 50)).intersects(sibling));
}

void tst_ClearSpot::spotsKeptWithinAnArea()
{
    ClearSpot spot;
    spot.take(QRectF(-100, -100, 200, 200));
    spot.keepWithin(QRectF(-300, -150, 600, 300));
    const QPointF at = spot.find(QPointF(0, 0), QSizeF(100, 100));
    QVERIFY(QRectF(-300, -150, 600, 300).contains(box(at, QSizeF(100, 100))));
    QVERIFY(spot.isClear(box(at, QSizeF(100, 100))));
    // No room at all in a small area: the spot asked for, which the caller refuses.
    ClearSpot full;
    full.take(QRectF(-100, -100, 200, 200));
    full.keepWithin(QRectF(-90, -90, 180, 180));
    QCOMPARE(full.find(QPointF(10, 10), QSizeF(50, 50)), QPointF(10, 10));
}

void tst_ClearSpot::freestDirection_data()
{
    QTest::addColumn<QVector<QPointF>>("neighbours");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("none: the fallback") << QVector<QPointF>() << QPointF(1, 0);
    QTest::newRow("a parent above: straight down") << QVector<QPointF>{QPointF(0, -100)} << QPointF(0, 1);
    QTest::newRow("left and right: down, the first of two equal gaps turning from the right")
        << QVector<QPointF>{QPointF(-100, 0), QPointF(100, 0)} << QPointF(0, 1);
    QTest::newRow("three sides taken: the fourth")
        << QVector<QPointF>{QPointF(100, 0), QPointF(0, 100), QPointF(-100, 0)} << QPointF(0, -1);
}

void tst_ClearSpot::freestDirection()
{
    QFETCH(QVector<QPointF>, neighbours);
    QFETCH(QPointF, expected);
    const QPointF d = ClearSpot::freestDirection(QPointF(0, 0), neighbours, QPointF(1, 0));
    QVERIFY2(QLineF(d, expected).length() < 1e-9, qPrintable(QStringLiteral("%1, %2").arg(d.x()).arg(d.y())));
}

void tst_ClearSpot::ideaMovesBesideAWideNeighbour_data()
{
    QTest::addColumn<int>("move");
    QTest::newRow("next to another idea") << 0;
    QTest::newRow("to a free spot near a point") << 1;
    QTest::newRow("near an idea it hangs from") << 2;
}

// A wide idea lies where the move looks first: the idea that moves ends clear of it, by its
// own outline, and the same move gives the same spot.
void tst_ClearSpot::ideaMovesBesideAWideNeighbour()
{
    QFETCH(int, move);
    m_map->doc()->canvasNode()->setRect(0, QRectF(-1000, -1000, 2000, 2000));
    IdeaNode *anchor = shaped(QStringLiteral("anchor"), Vec2D(0, 0), 100, 100);
    // The anchor hangs from a hub on its left, so that a move away from the hub looks right.
    IdeaNode *hub = shaped(QStringLiteral("hub"), Vec2D(-300, 0), 100, 100);
    m_map->link(hub, anchor);
    // Where the first try for each move lands: 200 to the right of its start.
    IdeaNode *wide = shaped(QStringLiteral("wide"), Vec2D(230, 10), 420, 120);
    IdeaNode *mover = shaped(QStringLiteral("mover"), Vec2D(0, 0), 160, 80);
    const auto run = [&] {
        mover->setPosition(0, Vec2D(0, 0), false, true);
        if (move == 0)
            mover->placeNextTo(anchor, 0);
        else if (move == 1)
            mover->moveToFreeSpot(0, 0, 0);
        else
            mover->moveToFreeSpotNear(0, anchor);
        return mover->position(0);
    };
    const Vec2D at = run();
    for (const IdeaNode *other : {anchor, hub, wide})
        QVERIFY2(!mover->rect(0, true).intersects(other->rect(0, true)), qPrintable(other->title()));
    const Vec2D again = run();
    QCOMPARE(again.x, at.x);
    QCOMPARE(again.y, at.y);
}

TW_TEST_MAIN(tst_ClearSpot)
#include "tst_clearspot.moc"
