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
        ++ticks;
        lastElapsed = elapsedMs;
        if (onTick)
            onTick();
    }

    int m_activationInterval = 1;
    int ticks = 0;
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
    m_manager->m_scheduler = m_scheduler.get();
    m_container->setAnimationManagerTaskIF(m_manager.get());
}

void tst_Scheduler::cleanup()
{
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
    QCOMPARE(m_scheduler->slotCount(), 1);
}

void tst_Scheduler::destroyedSchedulerDetachesItsTasks()
{
    CountingTask task;
    task.start(1, m_container.get());
    m_scheduler.reset();
    QCOMPARE(task.scheduler(), nullptr);
}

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
    QCOMPARE(task.lastElapsed, 0.0);
    m_scheduler->tick();
    QVERIFY(task.lastElapsed >= 0.0);
}

void tst_Scheduler::taskRemovedDuringTickIsSkippedAndItsSlotReused()
{
    CountingTask first;
    auto second = std::make_unique<CountingTask>();
    first.start(1, m_container.get());
    second->start(1, m_container.get());
    first.onTick = [&second] { second.reset(); };

    m_scheduler->tick();
    QCOMPARE(first.ticks, 1);
    QCOMPARE(m_scheduler->slotCount(), 2);

    CountingTask third;
    third.start(1, m_container.get());
    QCOMPARE(m_scheduler->slotCount(), 2);
    first.onTick = nullptr;
    m_scheduler->tick();
    QCOMPARE(third.ticks, 1);
}

TW_TEST_GUILESS_MAIN(tst_Scheduler)
#include "tst_scheduler.moc"
