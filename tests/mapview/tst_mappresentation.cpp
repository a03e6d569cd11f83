// The presenter and the camera through the map frame: stepping through the ideas with
// unfolding, turning and fitting, giving the camera back, and the camera's limits.

#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/styles/PresentationStyle.h"
#include "framework/app/AppEnv.h"
#include "mapview/canvas/Canvas.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/support/TestRegistry.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::PresentationStyle;
using Orvan::UIUtil::Vec2D;

// Runs the presenter and the camera on a small map of four ideas that init() builds anew for each
// test and each data row. The fixture is a private base, so its helpers can be called directly
// here without becoming part of the class's interface. QObject has to stay the first base, because
// moc requires it.
class tst_MapPresentation : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init();
    void cleanup();

    void turnAngle_data();
    void turnAngle();
    void turnDuration_data();
    void turnDuration();

    void nextIdeaUnfoldsWithoutTurningAndMovesOn();
    void previousIdeaNeverUnfolds();
    void stepTurnsTowardsTheNextIdea();
    void noTurnWithoutTilt();
    void zoomButtonsStopTheFitting_data();
    void zoomButtonsStopTheFitting();
    void lastStepKeepsTheSelection();
    void presentationBlocksEditingAndGivesTheCameraBack();
    void nullStyleIsRefused();

    void zoomStaysInsideItsLimits_data();
    void zoomStaysInsideItsLimits();
    void autoRotationStartsOnce();
    void threeDChoosesARotationCentreFirst();
    void leavingStickyModeUnfoldsWhatWasStuck();
    void onlyARealModeChangeIsAnnounced();

private:
    // The presentation style with rotation, tilt and fitting as asked.
    void prepare(bool rotate, bool tilt, bool fit = true)
    {
        // The frame receives the address of m_style. As a member it is still alive during the
        // steps that follow, which a local style in this helper would not be.
        m_style.setPresentationUseRotation(rotate);
        m_style.setPresentationUse3DTilt(tilt);
        m_style.setPresentationFitMapIntoWindow(fit);
        QVERIFY(frame()->preparePresentation(&m_style));
    }
    void select(IdeaNode *idea)
    {
        // setSelected() is called for one idea only, so the old selection is cleared first; a
        // second selected idea would make selectedIdea() return null.
        docNode()->clearSelection();
        idea->setSelected(true);
    }
    IdeaNode *selectedIdea() const
    {
        // Null means that none or several of the four ideas are selected. Comparing the result
        // with one idea therefore also proves that no other is selected.
        IdeaNode *found = nullptr;
        for (IdeaNode *idea : {m_root, m_a, m_a1, m_b}) {
            if (idea->isSelected()) {
                if (found)
                    return nullptr;
                found = idea;
            }
        }
        return found;
    }
    // A zoom no fitting of this small map leaves.
    void zoomAway()
    {
        // Without this, the map might already be fitted before the step, and isFitted() could not
        // tell whether the step did anything.
        frame()->setZoom(1.5);
        QCOMPARE(frame()->zoomFactor(), 1.5);
    }
    // Whether the map shows as fitting it into the window would show it now.
    bool isFitted()
    {
        // The zoom has to be read before zoomToFit() changes it. The call leaves the map fitted,
        // so a test that goes on has to set its own zoom again.
        const double zoom = frame()->zoomFactor();
        frame()->zoomToFit();
        return qFuzzyCompare(zoom, frame()->zoomFactor());
    }

    PresentationStyle m_style;
    // init() sets these four pointers for each test; they must not be used after cleanup() has
    // dropped the map.
    IdeaNode *m_root = nullptr;
    IdeaNode *m_a = nullptr;
    IdeaNode *m_a1 = nullptr;
    IdeaNode *m_b = nullptr;
};

// root → a → a1 and root → b: outline order root, a, a1, b.
void tst_MapPresentation::init()
{
    // newFramedMap() comes first because it provides the map that the ideas are added to. The
    // positions matter as well: a lies straight to the right of root, which gives the 90 degree
    // turn expected in stepTurnsTowardsTheNextIdea.
    newFramedMap();
    m_root = m_map->idea(QStringLiteral("root"), Vec2D(0, 0));
    m_a = m_map->idea(QStringLiteral("a"), Vec2D(200, 0));
    m_a1 = m_map->idea(QStringLiteral("a1"), Vec2D(400, 0));
    m_b = m_map->idea(QStringLiteral("b"), Vec2D(0, 200));
    m_map->link(m_root, m_a);
    m_map->link(m_a, m_a1);
    m_map->link(m_root, m_b);
    QVERIFY(showFrame());
    // Without an animation a new zoom applies at once, so the tests can compare zoomFactor() right
    // after a step.
    frame()->canvas()->setZoomAnimationDuration(0);
}

void tst_MapPresentation::cleanup()
{
    dropFramedMap();
}

void tst_MapPresentation::turnAngle_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("degrees");
    // Zero points down the screen, where y grows, and angles increase towards the right. The rows
    // agree with atan2(dx, dy) in degrees: (50, 0) gives 90 and (0, -50) gives 180. Swapping the
    // two arguments would turn the map the wrong way.
    QTest::newRow("straight below") << 0.0 << 50.0 << 0.0;
    QTest::newRow("to the right") << 50.0 << 0.0 << 90.0;
    QTest::newRow("straight above") << 0.0 << -50.0 << 180.0;
    QTest::newRow("to the left") << -50.0 << 0.0 << -90.0;
}

void tst_MapPresentation::turnAngle()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, degrees);
    QCOMPARE(MindmapViewImpl::turnAngle(dx, dy), degrees);
}

void tst_MapPresentation::turnDuration_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("milliseconds");
    // The rows sit on the upper edges of the bands, and each edge belongs to the shorter time: 10
    // degrees still take 500 ms, 45 take 1000 and 130 take 2000.
    QTest::newRow("exactly 10") << 0.0 << 10.0 << 500;
    QTest::newRow("20") << 0.0 << 20.0 << 1000;
    QTest::newRow("exactly 45") << 0.0 << 45.0 << 1000;
    QTest::newRow("exactly 130") << 0.0 << 130.0 << 2000;
    // The size of the turn counts and not its direction: from 100 to 0 is 100 degrees, above 45
    // and not above 130, hence 2000 ms.
    QTest::newRow("backwards 100") << 100.0 << 0.0 << 2000;
    // No wrapping round: 200 degrees is turned the long way.
    QTest::newRow("200") << 0.0 << 200.0 << 3000;
}

void tst_MapPresentation::turnDuration()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, milliseconds);
    QCOMPARE(MindmapViewImpl::turnDuration(from, to), milliseconds);
}

void tst_MapPresentation::nextIdeaUnfoldsWithoutTurningAndMovesOn()
{
    prepare(true, true);
    m_a->collapseSubtree(0, true);
    QVERIFY(m_a->hasCollapsedNeighbour(0));
    select(m_a);
    zoomAway();

    QVERIFY(frame()->nextIdea());
    QVERIFY(!m_a->hasCollapsedNeighbour(0));
    // Rotation and tilt are both switched on, so an ordinary step would have started a turn. A
    // stopped animation shows that an unfolding step leaves it out.
    QCOMPARE(frame()->rotationAnimation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(selectedIdea(), m_a1);
    QVERIFY(isFitted());
}

void tst_MapPresentation::previousIdeaNeverUnfolds()
{
    prepare(false, false);
    m_a->collapseSubtree(0, true);
    select(m_a);

    // The step back goes from a to root in outline order, and a has to stay folded although
    // nextIdea() would have unfolded it.
    QVERIFY(frame()->previousIdea());
    QVERIFY(m_a->hasCollapsedNeighbour(0));
    QCOMPARE(selectedIdea(), m_root);
}

void tst_MapPresentation::stepTurnsTowardsTheNextIdea()
{
    prepare(true, true);
    select(m_root);
    frame()->setRotation(0.0);

    QVERIFY(frame()->nextIdea());
    QVariantAnimation *turn = frame()->rotationAnimation();
    // nextIdea() returns while the turn is still running, so its end value and duration can be
    // inspected here.
    QCOMPARE(turn->state(), QAbstractAnimation::Running);
    // a stands right of root, its central idea.
    QCOMPARE(turn->endValue().toDouble(), 90.0);
    // From 0 to 90 is a turn of 90 degrees, more than 45 and at most 130, for which turnDuration()
    // gives 2000.
    QCOMPARE(turn->duration(), 2000);
    // The step itself sets the centre: the map turns about root, while the selection has already
    // moved on to a.
    QCOMPARE(m_map->doc()->canvasNode()->rotationCenterIdeaId(0), m_root->id());
    QCOMPARE(selectedIdea(), m_a);
    // The turn reaches the map in hundredths of a degree.
    QTRY_COMPARE(turn->state(), QAbstractAnimation::Stopped);
    // The animation counts in degrees and the frame in hundredths, so an end value of 90 arrives
    // as 9000. The wait above allows five seconds by default, enough for the 2000 ms turn.
    QCOMPARE(frame()->rotation(), 9000.0);
}

void tst_MapPresentation::noTurnWithoutTilt()
{
    // This is the same step from root to a that turns in stepTurnsTowardsTheNextIdea; only the
    // tilt is missing, so the tilt alone decides.
    prepare(true, false);
    select(m_root);

    QVERIFY(frame()->nextIdea());
    QCOMPARE(frame()->rotationAnimation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(selectedIdea(), m_a);
}

void tst_MapPresentation::zoomButtonsStopTheFitting_data()
{
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<bool>("preparedAgain");
    QTest::addColumn<bool>("fits");
    QTest::newRow("zoom in") << true << false << false;
    QTest::newRow("zoom out") << false << false << false;
    // Preparing the presentation again forgets the zoom chosen by hand, so the steps fit the map
    // once more.
    QTest::newRow("prepared again") << true << true << true;
}

void tst_MapPresentation::zoomButtonsStopTheFitting()
{
    QFETCH(bool, zoomIn);
    QFETCH(bool, preparedAgain);
    QFETCH(bool, fits);
    prepare(true, true);
    zoomAway();
    QVERIFY(zoomIn ? frame()->presentationZoomIn() : frame()->presentationZoomOut());
    QVERIFY(frame()->isPresentationZoomedByUser());
    const double chosen = frame()->zoomFactor();
    // One press changes the zoom by a tenth: 1.5 + 0.15 = 1.65 and 1.5 - 0.15 = 1.35.
    QCOMPARE(chosen, zoomIn ? 1.65 : 1.35);
    if (preparedAgain)
        prepare(true, true);

    // Both steps that fit: an unfolding one, then a turning one.
    m_a->collapseSubtree(0, true);
    select(m_a);
    QVERIFY(frame()->nextIdea());
    // The zoom is compared before isFitted() is called, because that helper fits the map itself.
    if (!fits)
        QCOMPARE(frame()->zoomFactor(), chosen);
    QCOMPARE(isFitted(), fits);
    // isFitted() has just fitted the map, so the chosen zoom is put back; otherwise the second
    // step would start out fitted and prove nothing. That step goes from a1 to b.
    frame()->setZoom(chosen);
    QVERIFY(frame()->nextIdea());
    if (!fits)
        QCOMPARE(frame()->zoomFactor(), chosen);
    QCOMPARE(isFitted(), fits);
}

void tst_MapPresentation::lastStepKeepsTheSelection()
{
    prepare(false, false);
    select(m_b);
    // b is the last idea in the outline, so the step reports false and does not wrap round to
    // root.
    QVERIFY(!frame()->nextIdea());
    QCOMPARE(selectedIdea(), m_b);
}

void tst_MapPresentation::presentationBlocksEditingAndGivesTheCameraBack()
{
    prepare(false, true);
    // A rotation other than zero is needed to tell a camera that was given back from one that was
    // merely reset.
    frame()->setRotation(1500.0);
    QVERIFY(!frame()->isThreeDEnabled());
    // With nothing selected there is no idea to step from, so beginPresentation() has to begin at
    // root.
    docNode()->clearSelection();

    QVERIFY(frame()->hasPresentableContent());
    QVERIFY(frame()->beginPresentation());
    QVERIFY(frame()->isPresentationMode());
    QVERIFY(frame()->isEditBlocked());
    // 3D was off before and the style asks for tilt. Being on here and off again after
    // endPresentation() shows that the earlier state is restored.
    QVERIFY(frame()->isThreeDEnabled());
    // The first step selects the first idea.
    QCOMPARE(selectedIdea(), m_root);

    QVERIFY(frame()->endPresentation());
    QVERIFY(!frame()->isPresentationMode());
    QVERIFY(!frame()->isEditBlocked());
    QVERIFY(!frame()->isThreeDEnabled());
    QCOMPARE(frame()->rotation(), 1500.0);
}

void tst_MapPresentation::nullStyleIsRefused()
{
    QVERIFY(!frame()->preparePresentation(nullptr));
}

void tst_MapPresentation::zoomStaysInsideItsLimits_data()
{
    // Zooms as shares of the way from the lowest zoom (0) to the highest (1).
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("zoom");
    // step: 1 zoom in, -1 zoom out, 0 set the start through the camera.
    QTest::newRow("in just below the highest") << 0.98 << 1 << 1.0;
    QTest::newRow("out just above the lowest") << 0.01 << -1 << 0.0;
    QTest::newRow("set far above") << 12.5 << 0 << 1.0;
    QTest::newRow("set far below") << -1.0 << 0 << 0.0;
    QTest::newRow("set inside") << 0.5 << 0 << 0.5;
}

void tst_MapPresentation::zoomStaysInsideItsLimits()
{
    QFETCH(double, start);
    QFETCH(int, step);
    QFETCH(double, zoom);
    // Limits inside what the scene itself takes, so that the camera's own clamp shows.
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    QVERIFY(env);
    const double oldMax = env->maxZoomFactor();
    const double oldMin = env->minZoomFactor();
    env->setMaxZoomFactor(1.8);
    env->setMinZoomFactor(0.2);
    // The options are shared by the whole process. The guard puts the old limits back even when a
    // failed check leaves the test early.
    auto restore = qScopeGuard([&] {
        env->setMaxZoomFactor(oldMax);
        env->setMinZoomFactor(oldMin);
    });
    MindmapViewImpl *map = frame();
    const double lowest = map->minimumZoomFactor();
    const double range = map->maximumZoomFactor() - lowest;
    // With an empty range all the shares would mean the same zoom, and the comparison below would
    // pass without testing anything.
    QVERIFY(range > 0);
    if (step == 0) {
        // Step 0 passes the start straight to setZoomFactor(), whose clamp is tested. The other
        // rows only place the start with setZoom() and test zoomIn() or zoomOut().
        map->setZoomFactor(lowest + start * range);
    } else {
        map->setZoom(lowest + start * range);
        step > 0 ? map->zoomIn() : map->zoomOut();
    }
    QCOMPARE(map->zoomFactor(), lowest + zoom * range);
}

void tst_MapPresentation::autoRotationStartsOnce()
{
    MindmapViewImpl *map = frame();
    QTimer *timer = map->canvas()->rotationTimer();
    map->setAutoRotating(true);
    QVERIFY(map->isAutoRotating());
    QCOMPARE(timer->interval(), 100);
    // Restarting a QTimer ends the running timer and begins another one, so an unchanged id shows
    // that the second call left the first timer alone.
    const int id = timer->timerId();
    map->setAutoRotating(true);
    QCOMPARE(timer->timerId(), id);
    map->setAutoRotating(false);
    QVERIFY(!map->isAutoRotating());
}

void tst_MapPresentation::threeDChoosesARotationCentreFirst()
{
    Orvan::Document::CanvasNode *canvasNode = m_map->doc()->canvasNode();
    // The centre has to be unset at first; only then does finding root there afterwards show that
    // switching 3D on chose it.
    QVERIFY(canvasNode->rotationCenterIdeaId(0).isNull());
    frame()->setThreeDEnabled(true);
    QVERIFY(frame()->isThreeDEnabled());
    QCOMPARE(canvasNode->rotationCenterIdeaId(0), m_root->id());
}

void tst_MapPresentation::leavingStickyModeUnfoldsWhatWasStuck()
{
    MindmapViewImpl *map = frame();
    map->setStickyIdeas(true);
    m_a->collapseSubtree(0, true);
    map->canvas()->addStickyIdea(m_a->id());
    // An idea stuck without anything folded below it is left as it is.
    map->canvas()->addStickyIdea(m_b->id());
    // The count is taken after the folding, so only what leaving the sticky mode adds to the undo
    // stack is measured.
    const int steps = stack()->count();

    map->setStickyIdeas(false);
    QVERIFY(!m_a->hasCollapsedNeighbour(0));
    QVERIFY(map->canvas()->stickyIdeaIds().isEmpty());
    // Two ideas were stuck, but leaving the mode adds a single undo step, so one undo covers the
    // whole unfolding.
    QCOMPARE(stack()->count(), steps + 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("end sticky mode"));

    // Leaving another mode arranges nothing.
    m_a->collapseSubtree(0, true);
    // An idea is stuck in this mode too, so the list is not empty and only the kind of mode can
    // explain why a stays folded.
    map->setPresentationMode(true);
    map->canvas()->addStickyIdea(m_a->id());
    map->setPresentationMode(false);
    QVERIFY(m_a->hasCollapsedNeighbour(0));
}

void tst_MapPresentation::onlyARealModeChangeIsAnnounced()
{
    MindmapViewImpl *map = frame();
    // stateChanged is overloaded, and the empty qOverload picks the variant without arguments. The
    // spy is in place before the first change, so setting the same mode a second time must leave
    // its count at 1.
    QSignalSpy changed(map, qOverload<>(&Orvan::DocWindowMan::DocViewFrame::stateChanged));
    map->setPresentationMode(true);
    QCOMPARE(changed.count(), 1);
    map->setPresentationMode(true);
    QCOMPARE(changed.count(), 1);
}

TW_TEST_MAIN(tst_MapPresentation)
#include "tst_mappresentation.moc"
