// Arranging the map through its frame: Arrange Map, the switch that keeps the map arranged,
// and the continuous run that gathers everything moved into one step.

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "framework/log/LogEntry.h"
#include "framework/log/LogWindowImpl.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/document/MapOverlaps.h"
#include "tests/mapview/MapCommandFixture.h"
#include "tests/support/Deadline.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

namespace {

// A tree whose children all stand on their central idea, as no arrangement leaves them.
struct Heap
{
    IdeaNode *central;
    QList<IdeaNode *> children;

    Heap(TestSupport::MapCommandFixture &f, const QString &name, const Vec2D &at)
        : central(f.map->idea(name, at))
    {
        for (int i = 0; i < 3; ++i)
            children << f.child(central, name + QString::number(i), at);
    }
    QList<QPointF> positions() const
    {
        QList<QPointF> out;
        for (IdeaNode *child : children)
            out << pointOf(child->position(0));
        return out;
    }
    // How many places the children stand on: 1 while heaped, 3 once spread.
    int places() const
    {
        QList<QPointF> seen;
        for (const QPointF &at : positions()) {
            if (!seen.contains(at))
                seen << at;
        }
        return seen.size();
    }
};

} // namespace

class tst_MapArrange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::MapCommandFixture::createShapes(); }
    void init() { m_f = std::make_unique<TestSupport::MapCommandFixture>(); }
    void cleanup() { m_f.reset(); }

    void arrangeMapIsOneStepOverTheShownTrees();
    void arrangeMapReportsToItsWindow();
    // Tree links that run in a circle (a damaged tree not yet repaired): the run ends.
    void arrangeMapFinishesOnACircle();
    void arrangingAgainChangesNothing_data();
    void arrangingAgainChangesNothing();
    void arrangeMapIsRefusedWhileBlocked_data();
    void arrangeMapIsRefusedWhileBlocked();
    void switchingAnimationOnArrangesOnce();
    void continuousRunIsOneStepOfWhatMoved_data();
    void continuousRunIsOneStepOfWhatMoved();
    void continuousRunKeepsCommandsOut();
    void continuousRunEndsWithItsView();

private:
    std::unique_ptr<TestSupport::MapCommandFixture> m_f;
};

void tst_MapArrange::arrangeMapIsOneStepOverTheShownTrees()
{
    const Heap a(*m_f, QStringLiteral("a"), Vec2D(0, 0));
    const Heap b(*m_f, QStringLiteral("b"), Vec2D(3000, 0));
    const Heap c(*m_f, QStringLiteral("c"), Vec2D(0, 3000));
    const Heap hidden(*m_f, QStringLiteral("h"), Vec2D(3000, 3000));
    hidden.central->setVisible(0, false);
    MindmapViewImpl *map = m_f->frame();
    const QList<QPointF> hiddenBefore = hidden.positions();

    map->arrangeMap();
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Arrange Map"));
    for (const Heap *tree : {&a, &b, &c})
        QVERIFY2(tree->places() == 3, qPrintable(tree->central->title()));
    QCOMPARE(hidden.positions(), hiddenBefore);

    // One undo takes every tree back.
    m_f->stack()->undo();
    for (const Heap *tree : {&a, &b, &c})
        QCOMPARE(tree->places(), 1);
}

void tst_MapArrange::arrangingAgainChangesNothing_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("listBranch");
    QTest::newRow("star, wide neighbours on the ring") << 0 << -1;
    QTest::newRow("star with a list branch among them") << 0 << 2;
    QTest::newRow("top-down tree") << 1 << -1;
    QTest::newRow("left to right with a list branch") << 3 << 1;
}

// A plan with titles short and long, its ideas piled on the centre as a person leaves them
// after typing: Arrange Map in the shown window spreads them so that none lies on another,
// and run again, it moves nothing.
void tst_MapArrange::arrangingAgainChangesNothing()
{
    QFETCH(int, layout);
    QFETCH(int, listBranch);
    // Rounded boxes, which grow as their titles need.
    m_f->map->doc()->documentSettings()->ideaMapStyle()->setDefaultIdeaShapeName(
        Orvan::Document::IdeaNodeTypes::Text, QStringLiteral("roundedrectangle"));
    IdeaNode *centre = m_f->map->idea(QStringLiteral("Trip planner"), Vec2D(0, 0));
    const QStringList branches{QStringLiteral("Things to do once we have arrived at the coast"),
                               QStringLiteral("Pack"), QStringLiteral("Back on Sunday, before the traffic starts"),
                               QStringLiteral("Money"), QStringLiteral("Who comes along, and who drives which part")};
    for (int i = 0; i < branches.size(); ++i) {
        IdeaNode *branch = m_f->child(centre, branches.at(i), Vec2D(0, 0));
        for (int j = 0; j < 3 + i % 3; ++j)
            m_f->child(branch, QStringLiteral("Item %1.%2 ").arg(i).arg(j).repeated(1 + (i + j) % 3).trimmed(),
                       Vec2D(10 * j, 0));
        if (i == listBranch)
            branch->setSubtreeLayout(0, 7, false);
    }
    centre->setSubtreeLayout(0, layout, false);
    QVERIFY(m_f->showFrame());
    MindmapViewImpl *map = m_f->frame();

    map->autoArrange();
    const QVector<Vec2D> once = MapOverlaps::positions(m_f->node(), 0);
    map->autoArrange();
    const QStringList moved = MapOverlaps::moved(m_f->node(), once, MapOverlaps::positions(m_f->node(), 0));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));
    const QStringList lying = MapOverlaps::overlaps(m_f->node(), 0);
    QVERIFY2(lying.isEmpty(), qPrintable(lying.join(QStringLiteral(", "))));
}

namespace {
Orvan::UIUtil::LogWindowImpl *arrangeWindow()
{
    Orvan::UIUtil::LogWindowImpl *found = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *window = qobject_cast<Orvan::UIUtil::LogWindowImpl *>(widget)) {
            if (window->windowTitle() == QStringLiteral("Autoarrange Messages"))
                found = window;
        }
    }
    return found;
}

QStringList entryTexts(const Orvan::UIUtil::LogWindowImpl *window)
{
    QStringList texts;
    for (const Orvan::UIUtil::LogEntry &entry : window->entries())
        texts << QString::number(entry.level) + QLatin1Char(' ') + entry.text;
    return texts;
}
} // namespace

// The animation manager's arrange command: each shown tree reports what moved to the
// "Autoarrange Messages" window, which a quick arrangement never shows and which goes with it.
void tst_MapArrange::arrangeMapReportsToItsWindow()
{
    const Heap a(*m_f, QStringLiteral("a"), Vec2D(0, 0));
    const Heap b(*m_f, QStringLiteral("b"), Vec2D(3000, 0));
    const Heap hidden(*m_f, QStringLiteral("h"), Vec2D(3000, 3000));
    hidden.central->setVisible(0, false);
    MindmapViewImpl *map = m_f->frame();

    map->autoArrange();
    QPointer<Orvan::UIUtil::LogWindowImpl> window = arrangeWindow();
    QVERIFY(window);
    QVERIFY(window->isDone());
    QVERIFY(!window->isVisible());
    QCOMPARE(window->logTextLabel->text(), QStringLiteral("Arranging \"b\"..."));
    QCOMPARE(entryTexts(window), QStringList({QStringLiteral("3 \"a\": 3 of 4 ideas moved"),
                                              QStringLiteral("3 \"b\": 3 of 4 ideas moved")}));
    QCOMPARE(window->entries().constFirst().source, QStringLiteral("Arrange Map"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);

    // A second run reports in a window of its own, not after the first run's lines.
    map->autoArrange();
    window = arrangeWindow();
    QVERIFY(window);
    QCOMPARE(window->entries().size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void tst_MapArrange::arrangeMapFinishesOnACircle()
{
    IdeaNode *top = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->map->idea(QStringLiteral("b"), Vec2D(0, 0));
    IdeaNode *c = m_f->map->idea(QStringLiteral("c"), Vec2D(0, 0));
    for (IdeaNode *below : {b, c})
        below->setIsCentral(0, false);
    m_f->map->rawLink(top, b, false);
    m_f->map->rawLink(b, c, false);
    m_f->map->rawLink(c, b, false);

    {
        const TestSupport::Deadline deadline(std::chrono::seconds(10), "Arrange Map");
        m_f->frame()->arrangeMap();
    }
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Arrange Map"));
    // The two ideas below no longer stand on the one above them.
    QVERIFY(pointOf(b->position(0)) != pointOf(top->position(0)));
    QVERIFY(pointOf(c->position(0)) != pointOf(b->position(0)));
}

void tst_MapArrange::arrangeMapIsRefusedWhileBlocked_data()
{
    QTest::addColumn<int>("blockedBy");
    QTest::newRow("locked document") << 0;
    QTest::newRow("continuous run") << 1;
}

void tst_MapArrange::arrangeMapIsRefusedWhileBlocked()
{
    QFETCH(int, blockedBy);
    const Heap a(*m_f, QStringLiteral("a"), Vec2D(0, 0));
    MindmapViewImpl *map = m_f->frame();
    if (blockedBy == 0)
        m_f->map->doc()->setLocked(true);
    else
        map->startContinuousAutoArrange();
    const QList<QPointF> before = a.positions();

    map->arrangeMap();
    QCOMPARE(a.positions(), before);
    if (blockedBy == 1)
        map->stopContinuousAutoArrange();
    QCOMPARE(m_f->stack()->index(), 0);
}

void tst_MapArrange::switchingAnimationOnArrangesOnce()
{
    const Heap a(*m_f, QStringLiteral("a"), Vec2D(0, 0));
    const Heap b(*m_f, QStringLiteral("b"), Vec2D(3000, 0));
    MindmapViewImpl *map = m_f->frame();
    QVERIFY(!map->isAnimated());

    // The animation manager's switch is the same one.
    map->setContinuousAutoArrange(true);
    QVERIFY(map->isAnimated());
    QVERIFY(map->canvas()->isAutoArrange());
    QCOMPARE(a.places(), 3);
    QCOMPARE(b.places(), 3);
    const int steps = m_f->stack()->index();
    QVERIFY(steps >= 1);

    // On again: nothing to do.
    a.children.first()->setPosition(0, Vec2D(0, 0), false, false);
    const int moved = m_f->stack()->index();
    map->setAnimated(true);
    QCOMPARE(m_f->stack()->index(), moved);
    QCOMPARE(pointOf(a.children.first()->position(0)), QPointF(0, 0));

    // Off changes the flag only.
    map->setAnimated(false);
    QVERIFY(!map->isAnimated());
    QCOMPARE(m_f->stack()->index(), moved);
}

void tst_MapArrange::continuousRunIsOneStepOfWhatMoved_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("managerNames");
    QTest::newRow("moved") << true << false;
    QTest::newRow("still") << false << false;
    QTest::newRow("moved, animation manager's names") << true << true;
}

void tst_MapArrange::continuousRunIsOneStepOfWhatMoved()
{
    QFETCH(bool, move);
    QFETCH(bool, managerNames);
    const Heap a(*m_f, QStringLiteral("a"), Vec2D(0, 0));
    MindmapViewImpl *map = m_f->frame();

    if (managerNames)
        map->startAnimation();
    else
        map->startContinuousAutoArrange();
    QVERIFY(map->isContinuousAutoArranging());
    QVERIFY(map->isAnimating());
    QVERIFY(map->isEditBlocked());
    if (move) {
        // What the nodes do on their ticks: each move an undoable step of its own.
        a.children.at(0)->setPosition(0, Vec2D(100, 0), false, false);
        a.children.at(1)->setPosition(0, Vec2D(0, 100), false, false);
    }
    if (managerNames)
        map->stopAnimation();
    else
        map->stopContinuousAutoArrange();

    QVERIFY(!map->isContinuousAutoArranging());
    QVERIFY(!map->isEditBlocked());
    QCOMPARE(m_f->stack()->index(), move ? 1 : 0);
    if (!move)
        return;
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("auto arrange"));
    m_f->stack()->undo();
    QCOMPARE(a.places(), 1);
}

void tst_MapArrange::continuousRunKeepsCommandsOut()
{
    IdeaNode *idea = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    MindmapViewImpl *map = m_f->frame();
    idea->setSelected(true);
    // A view that was read-only before the run stays so after it.
    map->setReadOnly(true);
    map->startContinuousAutoArrange();
    map->editDelete();
    map->setItemsFontBold(true);
    map->stopContinuousAutoArrange();
    QVERIFY(map->isEditBlocked());
    QCOMPARE(m_f->ideaCount(), 1);
    QCOMPARE(idea->font().weight() > QFont::Medium, false);
    QCOMPARE(m_f->stack()->index(), 0);
}

void tst_MapArrange::continuousRunEndsWithItsView()
{
    const Heap a(*m_f, QStringLiteral("a"), Vec2D(0, 0));
    MindmapViewImpl *map = m_f->frame();
    map->startContinuousAutoArrange();
    a.children.at(0)->setPosition(0, Vec2D(100, 0), false, false);
    m_f->dropFrame();

    // The step is closed: what follows is a step of its own.
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("auto arrange"));
    a.central->setTitle(QStringLiteral("renamed"));
    QCOMPARE(m_f->stack()->index(), 2);
    m_f->stack()->undo();
    QCOMPARE(a.central->title(), QStringLiteral("a"));
    QCOMPARE(pointOf(a.children.at(0)->position(0)), QPointF(100, 0));
}

TW_TEST_MAIN(tst_MapArrange)
#include "tst_maparrange.moc"
