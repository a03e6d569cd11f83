// The animation manager in a document window over a fake map view: the frame timer's re-arm,
// Auto-Rotate and Auto-Arrange excluding each other, the lock rotation takes and gives back,
// the options that show the commands, and another holder's lock.

#include "core/Settings.h"
#include "document/model/DocumentObj.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/Features.h"
#include "framework/tasks/Scheduler.h"
#include "framework/tasks/Task.h"
#include "media/animation/AnimationManager.h"
#include "tests/media/FakeCameraView.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

using Orvan::AnimMan::AnimationManager;
using TestSupport::FakeCameraView;

namespace {

// Counts the frames it is given.
class CountingTask : public Orvan::AnimMan::Task
{
public:
    void activate(QObject *) override {}
    void deactivate() override {}
    // The frame time is ignored; only the number of calls counts. Since the task keeps no other
    // state, a test can read ticks at any moment while the event loop runs.
    void tick(double) override { ++ticks; }
    int ticks = 0;
};

} // namespace

// QtTest calls init() before and cleanup() after each test function, and for data-driven ones
// around each row. So no test sees a rotation, lock or option left over from another, and the
// order of the slots carries no meaning.
class tst_AnimationManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void frameRearm_data();
    void frameRearm();
    void rotationDrivesFramesAndTheLock();
    void animationRunsOnFramesUnderTheLock();
    void rotationAndArrangementExcludeEachOther();
    void losingThreeDStopsTheRotation();
    void removedViewStopsTheRotation();
    void optionsShowTheCommands_data();
    void optionsShowTheCommands();
    void anotherHoldersLockDisablesBoth();
    void menusOfferWhatTheViewCanDo();
    void withoutContinuousArrangementTheCommandArrangesOnce();

private:
    Orvan::Document::DocumentObj *document() const
    {
        return Orvan::Document::DocumentObj::toDocumentObj(m_window->document());
    }

    std::unique_ptr<TestSupport::RibbonWindowFixture> m_fixture;
    // The window and its manager are borrowed, never deleted here. They are set again by each
    // init() and must not be used once cleanup() has reset the fixture.
    Orvan::DocWindowMan::DocWindow *m_window = nullptr;
    AnimationManager *m_manager = nullptr;
    std::unique_ptr<FakeCameraView> m_view;
};

void tst_AnimationManager::init()
{
    m_fixture = std::make_unique<TestSupport::RibbonWindowFixture>(false);
    // The kind has to be registered before openWindow(), because the new window's container is
    // asked for its animation manager right afterwards. The three options are on by then too, so a
    // test that wants one off has to switch it itself.
    AnimationManager::registerKind();
    Orvan::OrvanBase::AppEnv::instance()->setEnableThreeDeeView(true);
    Orvan::OrvanBase::AppEnv::instance()->setEnableAutoRotate(true);
    Orvan::OrvanBase::AppEnv::instance()->setEnableAutoArrange(true);
    m_window = TestSupport::RibbonWindowFixture::openWindow();
    m_manager = m_window->container()->animationManager();
    QVERIFY(m_manager);
    // Both accessors have to give out the same object, since frames, lock and commands share its
    // state.
    QCOMPARE(m_window->container()->animationManagerTaskIF(), m_manager);
    m_view = std::make_unique<FakeCameraView>(m_window->container());
    // The view is in 3-D before it gets the focus, so Auto-Rotate is enabled from the start. The
    // focus is handed over by a direct call, and updateButtons() then brings the commands into
    // line with the view.
    m_view->threeD = true;
    m_manager->onObjectFocusActivated(m_view.get());
    m_manager->updateButtons();
}

void tst_AnimationManager::cleanup()
{
    // The view was made on the window's container, so it goes first, while that container still
    // stands.
    m_view.reset();
    m_fixture.reset();
    // The table of kinds is static and would carry the registration into the next test, whose
    // init() registers the kind again.
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Animation);
}

void tst_AnimationManager::frameRearm_data()
{
    // The rows fit a frame period of 50: a frame that took 20 leaves 30 to wait, and one that took
    // nothing leaves the full 50. A frame of 80 has overrun and gives 1, not a negative delay,
    // while exactly 50 gives 0.
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("delay");
    QTest::newRow("quick frame") << 20 << 30;
    QTest::newRow("slow frame") << 80 << 1;
    QTest::newRow("exactly one frame") << 50 << 0;
    QTest::newRow("nothing to do") << 0 << 50;
}

void tst_AnimationManager::frameRearm()
{
    QFETCH(int, frame);
    QFETCH(int, delay);
    QCOMPARE(Orvan::AnimMan::nextFrameDelay(frame), delay);
}

void tst_AnimationManager::rotationDrivesFramesAndTheLock()
{
    CountingTask task;
    task.start(0, m_window->container());
    // A task started on the container must land on this manager's scheduler, otherwise the frame
    // timer would run without ever ticking it.
    QCOMPARE(task.scheduler(), m_manager->scheduler());
    QAction *rotate = m_manager->autoRotateAction();
    QVERIFY(rotate->isEnabled());
    // trigger() flips the checkable action, so this call starts the rotation and the same call
    // further down ends it.
    rotate->trigger();
    QVERIFY(m_view->rotating);
    QCOMPARE(document()->lockHolder(), m_manager->name());
    QVERIFY(m_manager->frameTimer()->isActive());
    // The timer fires only while events are processed, and QTRY_VERIFY processes them as it waits.
    // Three ticks, not one, show that the timer is armed again after a frame.
    QTRY_VERIFY(task.ticks >= 3);
    rotate->trigger();
    QVERIFY(!m_view->rotating);
    QVERIFY(document()->lockHolder().isEmpty());
    QVERIFY(!m_manager->frameTimer()->isActive());
}

void tst_AnimationManager::animationRunsOnFramesUnderTheLock()
{
    // The animation has no command in this test and is switched by a direct call, but it takes the
    // lock and runs the timer just as rotation does.
    m_manager->toggleAnimation(true);
    QVERIFY(m_view->animating);
    QCOMPARE(document()->lockHolder(), m_manager->name());
    QVERIFY(m_manager->frameTimer()->isActive());
    m_manager->toggleAnimation(false);
    QVERIFY(!m_view->animating);
    QVERIFY(document()->lockHolder().isEmpty());
    QVERIFY(!m_manager->frameTimer()->isActive());
    // With the lock in other hands the animation must not start: the call leaves the view as it
    // was. The unlock at the end succeeds only if the manager has not disturbed the other holder's
    // lock.
    QVERIFY(document()->lock(QStringLiteral("Someone")));
    m_manager->toggleAnimation(true);
    QVERIFY(!m_view->animating);
    QVERIFY(document()->unlock(QStringLiteral("Someone")));
}

void tst_AnimationManager::rotationAndArrangementExcludeEachOther()
{
    QAction *rotate = m_manager->autoRotateAction();
    QAction *arrange = m_manager->autoArrangeAction();
    // The command is checkable because continuous arrangement is available here. The last test of
    // this class covers the other form.
    QVERIFY(arrange->isCheckable());
    rotate->trigger();
    QVERIFY(rotate->isChecked());
    QVERIFY(!arrange->isEnabled());
    // Rotation has to end before the next step, since triggering a disabled action does nothing
    // and the arrangement would never start.
    rotate->trigger();
    QVERIFY(arrange->isEnabled());
    arrange->trigger();
    QVERIFY(m_view->keepArranged);
    QVERIFY(arrange->isChecked());
    QVERIFY(!rotate->isEnabled());
    // Keeping the map arranged takes no lock and runs no frames.
    QVERIFY(document()->lockHolder().isEmpty());
    QVERIFY(!m_manager->frameTimer()->isActive());
    arrange->trigger();
    QVERIFY(!m_view->keepArranged);
    QVERIFY(rotate->isEnabled());
}

void tst_AnimationManager::losingThreeDStopsTheRotation()
{
    QAction *rotate = m_manager->autoRotateAction();
    rotate->trigger();
    QVERIFY(m_view->rotating);
    m_view->threeD = false;
    // Setting the fake's field tells nobody, so the signal is sent by hand. It alone must make the
    // manager stop the rotation, clear the check mark and give the lock back.
    emit m_view->stateChanged();
    QVERIFY(!m_view->rotating);
    QVERIFY(!rotate->isChecked());
    QVERIFY(!rotate->isEnabled());
    QVERIFY(document()->lockHolder().isEmpty());
}

void tst_AnimationManager::removedViewStopsTheRotation()
{
    QAction *rotate = m_manager->autoRotateAction();
    rotate->trigger();
    // The view still exists during this call, so the manager can switch its rotation off. With no
    // view left, both commands end up unchecked and disabled.
    m_manager->viewRemoved(m_view.get());
    QVERIFY(!m_view->rotating);
    QVERIFY(document()->lockHolder().isEmpty());
    QVERIFY(!rotate->isChecked() && !rotate->isEnabled());
    QVERIFY(!m_manager->autoArrangeAction()->isChecked() && !m_manager->autoArrangeAction()->isEnabled());
}

void tst_AnimationManager::optionsShowTheCommands_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<bool>("autoRotate");
    QTest::addColumn<bool>("autoArrange");
    // Both options are on in this row, yet both commands must be hidden: without 3-D neither is
    // shown, Auto-Arrange included.
    QTest::newRow("3-D off") << false << true << true;
    QTest::newRow("3-D on, rotate only") << true << true << false;
    QTest::newRow("3-D on, arrange only") << true << false << true;
}

void tst_AnimationManager::optionsShowTheCommands()
{
    QFETCH(bool, threeD);
    QFETCH(bool, autoRotate);
    QFETCH(bool, autoArrange);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    // No updateButtons() follows these calls, so the commands have to react to the option changes
    // themselves.
    env->setEnableAutoRotate(autoRotate);
    env->setEnableAutoArrange(autoArrange);
    env->setEnableThreeDeeView(threeD);
    QCOMPARE(m_manager->autoRotateAction()->isVisible(), threeD && autoRotate);
    QCOMPARE(m_manager->autoArrangeAction()->isVisible(), threeD && autoArrange);
}

void tst_AnimationManager::anotherHoldersLockDisablesBoth()
{
    QVERIFY(document()->lock(QStringLiteral("Someone")));
    QVERIFY(!m_manager->autoRotateAction()->isEnabled());
    QVERIFY(!m_manager->autoArrangeAction()->isEnabled());
    // Switching on is refused while someone else holds the lock.
    m_manager->toggleContinousAutoArrange(true);
    QVERIFY(!m_view->keepArranged);
    // A direct call gets past the disabled action, so the manager itself has to check the lock.
    // The empty log covers this call and the toggle before it.
    m_manager->autoArrange();
    QVERIFY(m_view->log.isEmpty());
    QVERIFY(document()->unlock(QStringLiteral("Someone")));
    QVERIFY(m_manager->autoRotateAction()->isEnabled());
    QVERIFY(m_manager->autoArrangeAction()->isEnabled());
    m_manager->autoArrange();
    // Exactly one entry: the arrangement refused under the other lock is dropped, not kept and
    // carried out after the unlock.
    QCOMPARE(m_view->log, QStringList(QStringLiteral("arrange")));
}

void tst_AnimationManager::menusOfferWhatTheViewCanDo()
{
    QMenu menu;
    m_manager->addToContextMenu(m_view.get(), &menu, false);
    QCOMPARE(menu.actions().size(), 2);
    m_view->threeD = false;
    QMenu flat;
    m_manager->addToContextMenu(m_view.get(), &flat, false);
    // The menu takes the manager's own actions, not copies, so they can be compared as pointers.
    // Without 3-D only the arrangement is offered, although its ribbon command depends on the 3-D
    // option.
    QCOMPARE(flat.actions(), QList<QAction *>({m_manager->autoArrangeAction()}));
}

void tst_AnimationManager::withoutContinuousArrangementTheCommandArrangesOnce()
{
    // The switches are read once at start-up, so the program's set is made again without it.
    Orvan::Util::Settings::userSettings()->setValue(
        QStringLiteral("DisabledFeatures"), Orvan::FeatureMan::Features::key(Orvan::FeatureMan::ContinousAutoArrange));
    // The old instance has to go before create() builds one that reads the changed setting.
    delete Orvan::FeatureMan::FeatureManager::instance();
    Orvan::FeatureMan::FeatureManager::create();
    // The manager of m_window was set up under the former features, so only a window opened now
    // shows the changed command.
    Orvan::DocWindowMan::DocWindow *window = TestSupport::RibbonWindowFixture::openWindow();
    AnimationManager *manager = window->container()->animationManager();
    FakeCameraView view(window->container());
    manager->onObjectFocusActivated(&view);
    manager->updateButtons();
    QAction *arrange = manager->autoArrangeAction();
    QVERIFY(!arrange->isCheckable());
    QVERIFY(arrange->isEnabled());
    arrange->trigger();
    // An action that is not checkable has no on and off, so the second trigger arranges again.
    // With the checkable form it would have switched the arrangement off, and the log would
    // differ.
    arrange->trigger();
    QCOMPARE(view.log, QStringList({QStringLiteral("arrange"), QStringLiteral("arrange")}));
    QVERIFY(!view.keepArranged);
    // The view is a local that dies at the end of this function while the manager lives on, so the
    // manager has to let go of it first.
    manager->onObjectFocusDeactivated(&view);
}

TW_TEST_MAIN(tst_AnimationManager)
#include "tst_animationmanager.moc"
