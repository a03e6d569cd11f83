/*
 * Checks how a scheduler keeps its tasks and calls them back, one call of its tick() being one
 * frame. A task finds its scheduler through its owner: the container leads to an animation
 * manager, and that to the scheduler. init() builds this chain anew for each test, and some tests
 * break or redirect a link of it. The scheduler's list consists of slots that are emptied on
 * removal and filled again later, so tasks can come and go while a frame is walking the list.
 * Tests of elapsed time replace the clock with a variable they advance themselves.
 */
#include "framework/managers/Container.h"
#include "framework/tasks/Scheduler.h"
#include "framework/tasks/Task.h"
#include "framework/views/AnimationManagerTaskIF.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace Orvan;
using Orvan::AnimMan::Scheduler;
using Orvan::AnimMan::Task;

namespace {

// The window container: only its animation-manager pointer matters here.
class TestContainer : public OrvanBase::Container
{
public:
    QObject *docWindow() const override { return nullptr; }
    QMainWindow *mainWindow() const override { return nullptr; }
    QObject *logTarget() const override { return nullptr; }
    void connectWindow(QObject *) override {}
    void newWindow(QObject *) override {}
    void setLogTarget(QObject *) override {}
    void setWindow(QObject *) override {}
};

// Hands out whatever pointer the test has put in, without owning it. Null, the initial value,
// plays a manager that has no scheduler yet.
class FakeAnimationManager : public AnimMan::AnimationManagerTaskIF
{
public:
    Scheduler *scheduler() override { return m_scheduler; }
    Scheduler *m_scheduler = nullptr;
};

// A task that counts its callbacks and can run a hook from inside one.
class CountingTask : public Task
{
public:
    explicit CountingTask(QObject *owner = nullptr)
        : Task(owner)
    {
    }
    void activate(QObject *owner) override { start(m_activationInterval, owner); }
    void deactivate() override { stop(); }
    void tick(double elapsedMs) override
    {
        // The count and the elapsed time are stored before the hook runs, since a hook may read
        // them, as the one in elapsedTimeIsTheLastFramesLength() does.
        ++ticks;
        lastElapsed = elapsedMs;
        if (onTick)
            onTick();
    }

    int m_activationInterval = 1;
    int ticks = 0;
    // Starts at a value no test expects from a callback, so a task that was never called is not
    // mistaken for one that was told 0.
    double lastElapsed = -1;
    std::function<void()> onTick;
};

} // namespace

class tst_Scheduler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startAttachesThroughTheOwnersManager();
    void startKeepsTheFirstOwner();
    void ownerWithoutManagerLeavesTaskDetached();
    void stopAndDestructionDetach();
    void destroyedSchedulerDetachesItsTasks();
    void intervalCountsSchedulerTicks_data();
    void intervalCountsSchedulerTicks();
    void firstTickAfterStartReportsNoElapsedTime();
    void taskRemovedDuringTickIsSkippedAndItsSlotReused();
    void taskAddedTwiceFillsOneSlot();
    void newTaskTakesTheFirstFreeSlotOnly();
    void taskRemovedDuringTheWalkIsNeverCalled_data();
    void taskRemovedDuringTheWalkIsNeverCalled();
    void taskAddedDuringTheWalk_data();
    void taskAddedDuringTheWalk();
    void startWithoutSchedulerLeavesTaskDetached_data();
    void startWithoutSchedulerLeavesTaskDetached();
    void startMovesTaskToTheOwnersScheduler();
    void elapsedTimeIsTheLastFramesLength();
    void restartKeepsTheCountdown();
    void clockRunningBackwardsGivesNoElapsedTime();

private:
    std::unique_ptr<TestContainer> m_container;
    std::unique_ptr<FakeAnimationManager> m_manager;
    std::unique_ptr<Scheduler> m_scheduler;
};

void tst_Scheduler::init()
{
    m_container = std::make_unique<TestContainer>();
    m_manager = std::make_unique<FakeAnimationManager>();
    m_scheduler = std::make_unique<Scheduler>();
    // The manager and the container hold plain pointers. A test may change this one to send the
    // next start() to another scheduler.
    m_manager->m_scheduler = m_scheduler.get();
    m_container->setAnimationManagerTaskIF(m_manager.get());
}

void tst_Scheduler::cleanup()
{
    // The container goes before the manager it points to. The tasks are locals of the tests and
    // already gone by now. Resetting the scheduler is harmless where a test has already done so.
    m_scheduler.reset();
    m_container.reset();
    m_manager.reset();
}

void tst_Scheduler::startAttachesThroughTheOwnersManager()
{
    CountingTask task;
    task.start(2, m_container.get());
    QCOMPARE(task.scheduler(), m_scheduler.get());
    QVERIFY(m_scheduler->contains(&task));
    QCOMPARE(task.interval(), 2);

    // Restarting leaves the old schedule: the task is listed once.
    task.start(3, m_container.get());
    QCOMPARE(m_scheduler->slotCount(), 1);
}

void tst_Scheduler::startKeepsTheFirstOwner()
{
    // This owner has no animation manager. That the task is still attached shows that the lookup
    // went through the owner given at construction.
    QObject other;
    CountingTask task(m_container.get());
    task.start(1, &other);
    QCOMPARE(task.owner(), m_container.get());
    QCOMPARE(task.scheduler(), m_scheduler.get());
}

void tst_Scheduler::ownerWithoutManagerLeavesTaskDetached()
{
    QObject plainOwner;
    CountingTask task;
    task.start(1, &plainOwner);
    QCOMPARE(task.owner(), &plainOwner);
    QCOMPARE(task.scheduler(), nullptr);
    // The task has taken the owner but is in no list, so a frame must pass it by.
    m_scheduler->tick();
    QCOMPARE(task.ticks, 0);
}

void tst_Scheduler::stopAndDestructionDetach()
{
    CountingTask stopped;
    stopped.start(1, m_container.get());
    stopped.stop();
    QCOMPARE(stopped.scheduler(), nullptr);
    QVERIFY(!m_scheduler->contains(&stopped));

    {
        CountingTask shortLived;
        shortLived.start(1, m_container.get());
        QVERIFY(m_scheduler->contains(&shortLived));
    }
    // The destroyed task left a free slot, never a dangling pointer.
    m_scheduler->tick();
    // Two tasks have used the list, yet it has one slot: the first left slot 0 empty, the second
    // took it over and emptied it again when destroyed.
    QCOMPARE(m_scheduler->slotCount(), 1);
}

void tst_Scheduler::destroyedSchedulerDetachesItsTasks()
{
    CountingTask task;
    task.start(1, m_container.get());
    // The task outlives its scheduler here. The scheduler has to clear the task's pointer as it
    // goes, or the task's own end could reach for an object that no longer exists.
    m_scheduler.reset();
    QCOMPARE(task.scheduler(), nullptr);
}

// A task is called in its first frame and then once per interval. Interval 2 over four frames
// gives calls in frames 1 and 3, and interval 0 behaves like 1.
void tst_Scheduler::intervalCountsSchedulerTicks_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("expectedTicks");
    QTest::newRow("0 means every frame") << 0 << 5 << 5;
    QTest::newRow("1 means every frame") << 1 << 5 << 5;
    // Frames 1, 4 and 7 of seven.
    QTest::newRow("every third frame") << 3 << 7 << 3;
    QTest::newRow("two of four at interval 2") << 2 << 4 << 2;
}

void tst_Scheduler::intervalCountsSchedulerTicks()
{
    QFETCH(int, interval);
    QFETCH(int, frames);
    QFETCH(int, expectedTicks);
    CountingTask task;
    task.start(interval, m_container.get());
    for (int i = 0; i < frames; ++i)
        m_scheduler->tick();
    QCOMPARE(task.ticks, expectedTicks);
}

void tst_Scheduler::firstTickAfterStartReportsNoElapsedTime()
{
    CountingTask task;
    task.start(1, m_container.get());
    m_scheduler->tick();
    // There is no earlier frame to measure from, so the first call reports exactly 0.
    QCOMPARE(task.lastElapsed, 0.0);
    m_scheduler->tick();
    // The clock is not replaced in this test, so the real length is unknown and just a negative
    // one can be ruled out.
    QVERIFY(task.lastElapsed >= 0.0);
}

void tst_Scheduler::taskRemovedDuringTickIsSkippedAndItsSlotReused()
{
    CountingTask first;
    auto second = std::make_unique<CountingTask>();
    first.start(1, m_container.get());
    second->start(1, m_container.get());
    // Destroys the second task while the frame is still walking the list and has not reached it
    // yet.
    first.onTick = [&second] { second.reset(); };

    m_scheduler->tick();
    QCOMPARE(first.ticks, 1);
    // The slot is emptied but not taken out, as shortening the list would shift entries under the
    // running walk. The third task then fills that slot, so the count stays at 2.
    QCOMPARE(m_scheduler->slotCount(), 2);

    CountingTask third;
    third.start(1, m_container.get());
    QCOMPARE(m_scheduler->slotCount(), 2);
    first.onTick = nullptr;
    m_scheduler->tick();
    QCOMPARE(third.ticks, 1);
}

void tst_Scheduler::taskAddedTwiceFillsOneSlot()
{
    CountingTask task;
    // Added directly, without an owner, so the list is tested apart from the lookup done by
    // start().
    m_scheduler->addTask(&task);
    m_scheduler->addTask(&task);
    QCOMPARE(m_scheduler->slotCount(), 1);
    m_scheduler->tick();
    QCOMPARE(task.ticks, 1);

    m_scheduler->removeTask(&task);
    // Removal empties the slot and keeps it. The count is of slots, not of tasks, which is why it
    // is still 1 while contains() says no.
    QCOMPARE(m_scheduler->slotCount(), 1);
    QVERIFY(!m_scheduler->contains(&task));
    QCOMPARE(task.scheduler(), nullptr);
}

void tst_Scheduler::newTaskTakesTheFirstFreeSlotOnly()
{
    CountingTask first;
    CountingTask second;
    CountingTask third;
    for (CountingTask *task : {&first, &second, &third})
        m_scheduler->addTask(task);
    // Leaves slots 0 and 1 free in front of the third task.
    m_scheduler->removeTask(&first);
    m_scheduler->removeTask(&second);

    CountingTask added;
    m_scheduler->addTask(&added);
    QCOMPARE(m_scheduler->slotCount(), 3);
    m_scheduler->tick();
    m_scheduler->tick();
    // Two frames, two calls. Had the task been written into both free slots, it would have been
    // called four times.
    QCOMPARE(added.ticks, 2);
    QCOMPARE(third.ticks, 2);

    // The second free slot is still free for the next one.
    CountingTask next;
    m_scheduler->addTask(&next);
    QCOMPARE(m_scheduler->slotCount(), 3);
}

// The second column is the number of calls the later task gets over two frames. A task that
// removes itself has been called once by then; the others are removed before their turn.
void tst_Scheduler::taskRemovedDuringTheWalkIsNeverCalled_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("laterCalls");
    QTest::newRow("deactivated by an earlier task") << QStringLiteral("deactivate") << 0;
    QTest::newRow("removed by an earlier task") << QStringLiteral("remove") << 0;
    QTest::newRow("deleted by an earlier task") << QStringLiteral("delete") << 0;
    QTest::newRow("deactivating itself") << QStringLiteral("itself") << 1;
}

void tst_Scheduler::taskRemovedDuringTheWalkIsNeverCalled()
{
    QFETCH(QString, how);
    QFETCH(int, laterCalls);
    // Counted outside the task, because in the "delete" case the task and its own counter are gone
    // when the result is checked.
    int laterTicks = 0;
    CountingTask earlier;
    auto later = std::make_unique<CountingTask>();
    CountingTask *laterTask = later.get();
    later->onTick = [&laterTicks, &how, laterTask] {
        ++laterTicks;
        if (how == QLatin1String("itself"))
            laterTask->deactivate();
    };
    CountingTask last;
    earlier.start(1, m_container.get());
    later->start(1, m_container.get());
    last.start(1, m_container.get());
    bool removed = false;
    // Acts in the first frame only; the second one shows that the task stays away. For "itself" no
    // branch applies and the later task takes itself out from its own hook.
    earlier.onTick = [&] {
        if (removed)
            return;
        removed = true;
        if (how == QLatin1String("deactivate"))
            later->deactivate();
        else if (how == QLatin1String("remove"))
            m_scheduler->removeTask(later.get());
        else if (how == QLatin1String("delete"))
            later.reset();
    };

    m_scheduler->tick();
    m_scheduler->tick();
    QCOMPARE(laterTicks, laterCalls);
    // The walk went on past the cleared slot.
    QCOMPARE(last.ticks, 2);
    QCOMPARE(earlier.ticks, 2);
}

void tst_Scheduler::taskAddedDuringTheWalk_data()
{
    // The slot to free before the frame, or -1 to leave the list full so that the new task is
    // appended.
    QTest::addColumn<int>("freeSlot");
    QTest::addColumn<int>("ticksInFirstFrame");
    // Slots: 0 free or taken, 1 the adding task, 2 free or taken, then the end.
    QTest::newRow("into an earlier free slot: next frame") << 0 << 0;
    QTest::newRow("into a later free slot: this frame") << 2 << 1;
    QTest::newRow("appended: this frame") << -1 << 1;
}

void tst_Scheduler::taskAddedDuringTheWalk()
{
    QFETCH(int, freeSlot);
    QFETCH(int, ticksInFirstFrame);
    CountingTask before;
    CountingTask adder;
    CountingTask after;
    for (CountingTask *task : {&before, &adder, &after})
        m_scheduler->addTask(task);
    if (freeSlot == 0)
        m_scheduler->removeTask(&before);
    else if (freeSlot == 2)
        m_scheduler->removeTask(&after);

    CountingTask added;
    // Starts the new task once: after that it has a scheduler, and the hook does nothing in the
    // second frame.
    adder.onTick = [&] {
        if (!added.scheduler())
            added.start(1, m_container.get());
    };
    m_scheduler->tick();
    // Slot 0 lies behind the walk, so a task put there waits for the next frame. An appended task
    // is reached at once, which requires the walk to look at the current length of the list and
    // not at one taken at the start.
    QCOMPARE(added.ticks, ticksInFirstFrame);
    QCOMPARE(m_scheduler->slotCount(), freeSlot < 0 ? 4 : 3);
    m_scheduler->tick();
    // Wherever it was placed, the next frame calls the task exactly once.
    QCOMPARE(added.ticks, ticksInFirstFrame + 1);
}

// The chain is cut at two places: the container has no manager, or the manager answers with a null
// scheduler. Both must end the same way.
void tst_Scheduler::startWithoutSchedulerLeavesTaskDetached_data()
{
    QTest::addColumn<QString>("owner");
    QTest::newRow("container without animation manager") << QStringLiteral("no manager");
    QTest::newRow("manager before its set-up") << QStringLiteral("no scheduler");
}

void tst_Scheduler::startWithoutSchedulerLeavesTaskDetached()
{
    QFETCH(QString, owner);
    TestContainer container;
    FakeAnimationManager manager;
    if (owner == QLatin1String("no scheduler"))
        container.setAnimationManagerTaskIF(&manager);

    CountingTask task;
    task.start(2, &container);
    QCOMPARE(task.owner(), &container);
    QCOMPARE(task.scheduler(), nullptr);
    // The interval and the owner are kept although nothing was attached, and stopping such a task
    // must be harmless.
    QCOMPARE(task.interval(), 2);
    task.stop();
    QCOMPARE(task.scheduler(), nullptr);
}

void tst_Scheduler::startMovesTaskToTheOwnersScheduler()
{
    CountingTask task;
    task.start(1, m_container.get());
    Scheduler other;
    // The owner stays the same but now leads to another scheduler. Starting again has to leave the
    // old list before joining the new one.
    m_manager->m_scheduler = &other;
    task.start(1, m_container.get());
    QCOMPARE(task.scheduler(), &other);
    QVERIFY(!m_scheduler->contains(&task));
    QVERIFY(other.contains(&task));

    // Added to a third one directly, it leaves the second too, so no list keeps a task that
    // is gone.
    m_scheduler->addTask(&task);
    QVERIFY(!other.contains(&task));
    QCOMPARE(task.scheduler(), m_scheduler.get());
}

void tst_Scheduler::elapsedTimeIsTheLastFramesLength()
{
    // Frames at 1000, 1050, 1120, 1200, 1290, 1390, 1500: interval 3 calls back at the first,
    // the fourth and the seventh, each time with the length of the frame before.
    const QVector<qint64> frames = {1000, 1050, 1120, 1200, 1290, 1390, 1500};
    int frame = 0;
    // The clock reads the variable that the loop below advances. The loop must not declare a frame
    // of its own, or the time would stand still at 1000, and no tick may follow it, as the index
    // is then past the end.
    m_scheduler->setClock([&frames, &frame] { return frames.at(frame); });
    CountingTask task;
    task.start(3, m_container.get());
    QVector<double> seen;
    task.onTick = [&] { seen.append(task.lastElapsed); };
    for (frame = 0; frame < frames.size(); ++frame)
        m_scheduler->tick();
    // 80 is 1200 - 1120 and 110 is 1500 - 1390. The time since the previous callback, 200 and 300,
    // is not what a task is told.
    QCOMPARE(seen, QVector<double>({0.0, 80.0, 110.0}));
}

void tst_Scheduler::restartKeepsTheCountdown()
{
    qint64 time = 0;
    m_scheduler->setClock([&time] { return time; });
    CountingTask task;
    task.start(3, m_container.get());
    m_scheduler->tick(); // called, the count starts at 3
    time += 40;
    m_scheduler->tick(); // 2 left
    QCOMPARE(task.ticks, 1);
    task.stop();
    time += 40;
    // A frame without the task: it must not count towards the task's interval.
    m_scheduler->tick();
    task.start(3, m_container.get());
    // A fresh task would be called in its first frame. This one goes on with the 2 frames left
    // when it was stopped, so stopping and starting cannot bring a call forward.
    QCOMPARE(task.countdown(), 2);

    time += 40;
    m_scheduler->tick(); // 1 left, first frame after the restart
    QCOMPARE(task.ticks, 1);
    time += 40;
    m_scheduler->tick(); // the count has run out: called with the last frame's length
    QCOMPARE(task.ticks, 2);
    QCOMPARE(task.lastElapsed, 40.0);
}

void tst_Scheduler::clockRunningBackwardsGivesNoElapsedTime()
{
    qint64 time = 5000;
    m_scheduler->setClock([&time] { return time; });
    CountingTask task;
    task.start(1, m_container.get());
    m_scheduler->tick();
    time = 100;
    // The difference is 100 - 5000, or -4900. The task is still called, but it is told 0 instead
    // of a negative length.
    m_scheduler->tick();
    QCOMPARE(task.ticks, 2);
    QCOMPARE(task.lastElapsed, 0.0);
}

TW_TEST_GUILESS_MAIN(tst_Scheduler)
#include "tst_scheduler.moc"
