/*
 * Checks how a canvas view state reports changes, projects points and keeps its list of listening
 * states. Two recording classes stand in for the real ones: one subclasses the root and stores the
 * flags passed to its own hooks, the other registers with a root and stores what it is told. Each
 * test builds its own root, changes it through setters, then compares the recorded flag masks or
 * names with the expected ones, so a missing, repeated or misordered notification fails. Angles
 * are in hundredths of a degree, so 4500 is 45 degrees.
 */
#include "core/Vec2DList.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace Orvan::MMView;
using Orvan::UIUtil::Vec2D;

namespace {

// A root that records what its own hooks were told.
class RecordingRoot : public CanvasStateRoot
{
public:
    RecordingRoot() : CanvasStateRoot(nullptr, QUuid::createUuid()) {}
    void stateChanged(int flags) override { stateFlags.append(flags); }
    void modeChanged() override { ++modeChanges; }
    void displayOptionsChanged(int flags) override { displayFlags.append(flags); }

    // One entry is added per call, so a test can check how many notifications came as well as
    // which bits they carried.
    QList<int> stateFlags;
    QList<int> displayFlags;
    int modeChanges = 0;
};

// A registered state that records its notifications, and may destroy another state from
// inside one.
class RecordingState : public CanvasState
{
public:
    // The log is borrowed and may be null. It is written on every notification, so it has to
    // outlive the state's registration; the tests declare it before the states.
    explicit RecordingState(CanvasStateRoot *root, QList<QString> *log = nullptr, QString name = QString(),
                            bool hearsViewChanges = true)
        : CanvasState(root, hearsViewChanges), m_log(log), m_name(std::move(name)) {}
    void stateChanged(int flags) override
    {
        told.append(flags);
        if (m_log)
            m_log->append(m_name);
        // Destroys the owned state while the root is still going through its list, after this
        // state has recorded its own call. On later notifications the pointer is already empty and
        // the reset does nothing.
        victim.reset();
    }
    void modeChanged() override {}
    void displayOptionsChanged(int) override {}

    QList<int> told;
    std::unique_ptr<RecordingState> victim;

private:
    QList<QString> *m_log;
    QString m_name;
};

} // namespace

class tst_CanvasState : public QObject
{
    Q_OBJECT

private slots:
    void angleSettersNotifyBothAngleFlags();
    void layerSwitchSavesAndRestoresViews();
    void projectionRoundTrips_data();
    void projectionRoundTrips();
    void divisorNeverBelowFloor();
    void edgeOnTiltSkipsInverseTilt();
    void offsetShiftsTheMapBack();
    void snapping_data();
    void snapping();
    void rectComparedFuzzily();
    void statesToldInRegistrationOrder();
    void stateDestroyedDuringNotificationIsNotCalled();
    void rootGoneLeavesStatesWithoutRoot();
    void viewChangesAloneReachOnlyThoseThatHearThem();
    void ideaTypeLabelsNotifyOnlyOnChange();
};

void tst_CanvasState::angleSettersNotifyBothAngleFlags()
{
    RecordingRoot root;
    // A new root already stands at 0, 0, so setting the same angles must stay silent.
    root.setTiltAndRotation(0, 0);
    QVERIFY(root.stateFlags.isEmpty());

    root.setTilt(4500);
    QCOMPARE(root.stateFlags, QList<int>{0x6});
    QVERIFY(root.isTilted());

    root.setRotation(9000);
    // The angles repeat what is already set and only the zoom differs, yet both angle bits are
    // expected again: 0x6 | 0x10 = 0x16. The call also records the rotation it found, 9000, as the
    // previous one.
    root.setTiltRotationAndZoom(4500, 9000, 2.0);
    QCOMPARE(root.stateFlags, (QList<int>{0x6, 0x6, 0x16}));
    // The previous angles are only visible to the root's own hook.
    QCOMPARE(root.previousRotation(), 9000.0);
}

void tst_CanvasState::layerSwitchSavesAndRestoresViews()
{
    RecordingRoot root;
    root.setLayer(3);
    QCOMPARE(root.stateFlags.last(), 0xC00);
    // Going straight from layer 0 to layer 3 fills in the layers between, so states 0 to 3 exist.
    QCOMPARE(root.layerStateCount(), 4);

    // Layer 1 was stored fresh on the way and is shown now for the first time.
    root.setLayer(1);
    QCOMPARE(root.stateFlags.last(), 0xC00);

    // Changes made on layer 1 are remembered for it and undone on the way back to 0.
    root.setZoom(2.0);
    root.setRotation(4500);
    root.setLayer(0);
    // Bit 0x800 is gone because layer 0 has been shown before. The other bits come from comparing
    // the two views: zoom 2.0 against 1.0 gives 0x10 and rotation 4500 against 0 gives 0x4. Tilt
    // is 0 on both layers, so 0x2 stays out, although setRotation itself reports 0x6.
    QCOMPARE(root.stateFlags.last(), 0x400 | 0x10 | 0x4);
    QCOMPARE(root.zoom(), 1.0);

    root.setLayer(1);
    QCOMPARE(root.stateFlags.last(), 0x400 | 0x10 | 0x4);
    QCOMPARE(root.zoom(), 2.0);
    QCOMPARE(root.rotation(), 4500.0);
    QCOMPARE(root.previousLayer(), 0);
}

void tst_CanvasState::projectionRoundTrips_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("point");

    QTest::newRow("flat") << 0.0 << 0.0 << QPointF(123, -45);
    QTest::newRow("rotated") << 0.0 << 3000.0 << QPointF(-300, 200);
    QTest::newRow("tilted") << -6000.0 << 0.0 << QPointF(50, 400);
    QTest::newRow("tilted and rotated") << 4500.0 << -12000.0 << QPointF(250, 250);
    // At 89 degrees the cosine is about 0.017, small but still inverted; at 89.5 degrees the
    // inverse leaves the tilt out, as edgeOnTiltSkipsInverseTilt checks.
    QTest::newRow("nearly edge-on") << 8900.0 << 1000.0 << QPointF(-20, 10);
    QTest::newRow("nearly edge-on backwards") << -8900.0 << 0.0 << QPointF(10, -30);
}

void tst_CanvasState::projectionRoundTrips()
{
    QFETCH(double, tilt);
    QFETCH(double, rotation);
    QFETCH(QPointF, point);

    RecordingRoot root;
    // A centre away from the origin exposes a projection and an inverse that do not turn about the
    // same point.
    root.setCenter(40, -20);
    root.setPerspectiveDistance(2000);
    root.setTiltAndRotation(tilt, rotation);

    double x = 0;
    double y = 0;
    double d = 0;
    root.project(point.x(), point.y(), 0, x, y, d);
    // At the floor of 0.05 the divisor no longer follows the point's depth, so the inverse could
    // not find the point again. Each row has to stay above it.
    QVERIFY(d > 0.05);
    const QPointF back = root.mapPoint(QPointF(x, y));
    // The inverse uses single-precision angles, as stored views expect.
    QVERIFY2(std::abs(back.x() - point.x()) < 0.05 && std::abs(back.y() - point.y()) < 0.05,
             qPrintable(QStringLiteral("%1,%2").arg(back.x()).arg(back.y())));
}

void tst_CanvasState::divisorNeverBelowFloor()
{
    RecordingRoot root;
    root.setPerspectiveDistance(100);
    // At 80 degrees a point 5000 units out lies about 4924 units deep, far more than the
    // perspective distance of 100.
    root.setTilt(-8000);
    // Far up the tilted plane the plain divisor would be negative.
    QCOMPARE(root.perspectiveScale(QPointF(0, 5000)), 0.05);
    double x = 0;
    double y = 0;
    double d = 0;
    root.project(0, 5000, 0, x, y, d);
    QCOMPARE(d, 0.05);
    QVERIFY(std::isfinite(x) && std::isfinite(y));

    // Without a perspective distance nothing is divided.
    root.setPerspectiveDistance(0);
    QCOMPARE(root.perspectiveScale(QPointF(0, 5000)), 1.0);
}

void tst_CanvasState::edgeOnTiltSkipsInverseTilt()
{
    RecordingRoot root;
    root.setPerspectiveDistance(1000);
    root.setTilt(8950);
    // The tilt step would divide by almost nothing: it is left out, the point stays.
    QCOMPARE(root.mapPoint(QPointF(30, 70)), QPointF(30, 70));
}

void tst_CanvasState::offsetShiftsTheMapBack()
{
    RecordingRoot root;
    root.setOffset(QPoint(10, -5));
    QCOMPARE(root.stateFlags.last(), 0x1);
    // The offset is subtracted: 100 - 10 = 90 and 100 - (-5) = 105. The inverse adds it back.
    QCOMPARE(root.project(QPointF(100, 100)), QPointF(90, 105));
    QCOMPARE(root.mapPoint(QPointF(90, 105)), QPointF(100, 100));
}

void tst_CanvasState::snapping_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("snapped");

    // 149 / 100 = 1.49 rounds to 1, giving 100; -150 / 100 = -1.5 is a half and rounds away from
    // zero to -2, giving -200.
    QTest::newRow("grid 100") << 100 << QPointF(149, -150) << QPointF(100, -200);
    QTest::newRow("half rounds away from zero") << 100 << QPointF(50, -50) << QPointF(100, -100);
    QTest::newRow("grid 0 leaves it") << 0 << QPointF(149, -150) << QPointF(149, -150);
    QTest::newRow("negative grid leaves it") << -5 << QPointF(3, 4) << QPointF(3, 4);
}

void tst_CanvasState::snapping()
{
    QFETCH(int, distance);
    QFETCH(QPointF, point);
    QFETCH(QPointF, snapped);

    RecordingRoot root;
    root.setGridLineDistance(distance);
    const Vec2D out = root.snapPoint(Vec2D(point.x(), point.y()));
    QCOMPARE(QPointF(out.x, out.y), snapped);

    // A state asks its root; without a root the point stays as it is.
    RecordingState state(&root);
    const Vec2D viaState = state.snapPoint(Vec2D(point.x(), point.y()));
    QCOMPARE(QPointF(viaState.x, viaState.y), snapped);
    state.setRoot(nullptr);
    const Vec2D alone = state.snapPoint(Vec2D(point.x(), point.y()));
    QCOMPARE(QPointF(alone.x, alone.y), point);
}

void tst_CanvasState::rectComparedFuzzily()
{
    RecordingRoot root;
    root.setRect(QRectF(-100, -100, 200, 200));
    QCOMPARE(root.stateFlags.size(), 1);
    // The first rectangle ever is its own previous one.
    QCOMPARE(root.previousRect(), QRectF(-100, -100, 200, 200));

    // The width differs by about 2e-13, which a double can hold, so an exact comparison would
    // notify here.
    root.setRect(QRectF(-100, -100, 200.0000000000002, 200));
    QCOMPARE(root.stateFlags.size(), 1);

    root.setRect(QRectF(-200, -200, 400, 400));
    QCOMPARE(root.stateFlags.size(), 2);
    QCOMPARE(root.previousRect(), QRectF(-100, -100, 200, 200));
}

void tst_CanvasState::statesToldInRegistrationOrder()
{
    RecordingRoot root;
    QList<QString> log;
    RecordingState a(&root, &log, QStringLiteral("a"));
    auto b = std::make_unique<RecordingState>(&root, &log, QStringLiteral("b"));
    RecordingState c(&root, &log, QStringLiteral("c"));
    // Removing a state from the middle must not reorder the rest, and d, registered afterwards,
    // must go to the end and not into the freed place.
    b.reset();
    RecordingState d(&root, &log, QStringLiteral("d"));

    root.setZoom(3);
    QCOMPARE(log, (QList<QString>{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
    QCOMPARE(root.stateFlags, QList<int>{0x10});
}

void tst_CanvasState::stateDestroyedDuringNotificationIsNotCalled()
{
    RecordingRoot root;
    RecordingState first(&root);
    // The victim registers between first and last, so it is still waiting for its turn when first
    // destroys it.
    first.victim = std::make_unique<RecordingState>(&root);
    RecordingState last(&root);

    root.setZoom(2);
    QCOMPARE(first.told, QList<int>{0x10});
    QVERIFY(!first.victim);
    // The removal must not make the root skip the state that follows the destroyed one.
    QCOMPARE(last.told, QList<int>{0x10});
}

void tst_CanvasState::viewChangesAloneReachOnlyThoseThatHearThem()
{
    RecordingRoot root;
    QList<QString> log;
    RecordingState view(&root, &log, QStringLiteral("view"));
    RecordingState item(&root, &log, QStringLiteral("item"), false);
    RecordingState late(&root, &log, QStringLiteral("late"), false);
    // Returns the names logged since the previous call and empties the log, so each check covers
    // only the change just before it.
    const auto told = [&]() {
        const QList<QString> names = log;
        log.clear();
        return names;
    };
    const QList<QString> viewOnly{QStringLiteral("view")};
    const QList<QString> all{QStringLiteral("view"), QStringLiteral("item"), QStringLiteral("late")};

    root.setZoom(2);
    QCOMPARE(told(), viewOnly);
    root.setOffset(QPoint(10, 20));
    QCOMPARE(told(), viewOnly);
    // In a flat view the centre moves nothing; turned, it moves every item.
    root.setCenter(5, 5);
    QCOMPARE(told(), viewOnly);
    root.setTilt(1000);
    QCOMPARE(told(), all);
    root.setCenter(6, 6);
    QCOMPARE(told(), all);
    root.setTilt(0);
    // Discards what the return to a flat view logged, so that it does not count towards the next
    // check.
    told();
    // A change of more than the view reaches everyone, the view's part with it.
    root.setCenterAndZoom(1, 1, 3);
    // With the tilt back at 0, centre and zoom together are still a change of the view alone; the
    // item scale set next is what goes beyond it.
    QCOMPARE(told(), viewOnly);
    root.setItemScale(2);
    QCOMPARE(told(), all);

    // A state may start and stop hearing them; the others keep their order.
    late.setHearsViewChanges(true);
    root.setZoom(4);
    // Once it hears view changes, late takes its place by registration order, after view.
    QCOMPARE(told(), (QList<QString>{QStringLiteral("view"), QStringLiteral("late")}));
    late.setHearsViewChanges(false);
    view.setHearsViewChanges(false);
    root.setZoom(5);
    QCOMPARE(told(), QList<QString>());
    // The root's own hook is told even when no registered state hears the change.
    QCOMPARE(root.stateFlags.last(), 0x10);
}

void tst_CanvasState::rootGoneLeavesStatesWithoutRoot()
{
    auto root = std::make_unique<RecordingRoot>();
    RecordingState state(root.get());
    QCOMPARE(state.root(), root.get());
    // Here the root goes first, the reverse of the other tests, so the surviving state has to be
    // left with a null root and not a dangling pointer.
    root.reset();
    QVERIFY(!state.root());
}

void tst_CanvasState::ideaTypeLabelsNotifyOnlyOnChange()
{
    using Orvan::Document::IdeaNodeTypes::Table;
    RecordingRoot root;
    root.setShowIdeaTypeLabels(Table, true);
    root.setShowIdeaTypeLabels(Table, true);
    // The second identical call adds nothing. Switching the labels off later reports the same bit,
    // 0x2, so the flag says that the labels changed, not which way.
    QCOMPARE(root.displayFlags, QList<int>{0x2});
    root.setShowIdeaTypeLabels(Table, false);
    root.setShowIdeaTypeLabels(Table, false);
    QCOMPARE(root.displayFlags, (QList<int>{0x2, 0x2}));
    // Switching off removes the type from the collection, leaving no entry behind.
    QVERIFY(root.ideaTypesWithLabels().isEmpty());
}

TW_TEST_GUILESS_MAIN(tst_CanvasState)
#include "tst_canvasstate.moc"
