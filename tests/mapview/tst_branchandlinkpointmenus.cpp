// Showing only the neighbour of the selected branch, adding a bend to a reference link where
// the menu was asked for, and choosing a subtree layout: each reached the way a person
// reaches it, through a right click on the map or its pie menu and the keys.

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/view/CanvasView.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/mapview/MenuEntries.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/PieMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QUndoCommand>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::PieMenu;
using Orvan::UIUtil::Vec2D;

class tst_BranchAndLinkPointMenus : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init()
    {
        newFramedMap();
        // The menus draw their entries' pictures from these.
        Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    }
    void cleanup();

    void showNeighbourBranchOnly_data();
    void showNeighbourBranchOnly();
    void linkPointWhereTheMenuWasAsked();
    void layoutChosenInThePieByKeys();
    void layoutChosenInTheMenu();

private:
    QWidget *viewport() { return frame()->canvasView()->viewport(); }
    QPoint viewPointOf(const IdeaNode *idea)
    {
        CanvasIdeaNode *item = frame()->canvas()->canvasIdeaNodeFor(idea);
        return frame()->canvasView()->mapFromScene(item->sceneBoundingRect().center());
    }
    // The press and release of the right button, and the menu request the platform sends.
    QMenu *rightClick(const QPoint &at)
    {
        QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport(), Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
        QApplication::sendEvent(viewport(), &event);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    QString lastStepText() const
    {
        const int count = stack()->count();
        return count > 0 ? stack()->command(count - 1)->actionText() : QString();
    }
    // Moves the pie's highlight by keys to the item and chooses it.
    static bool chooseByKeys(PieMenu *pie, int index)
    {
        for (int i = 0; i <= pie->itemCount() + 1 && pie->currentIndex() != index; ++i)
            QTest::keyClick(pie, Qt::Key_Left);
        if (pie->currentIndex() != index)
            return false;
        QTest::keyClick(pie, Qt::Key_Return);
        return true;
    }
};

void tst_BranchAndLinkPointMenus::cleanup()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    dropFramedMap();
}

void tst_BranchAndLinkPointMenus::showNeighbourBranchOnly_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("stepText");

    QTest::newRow("next") << "Show n&ext Branch only" << 1 << 2 << "collapse everything but next branch";
    QTest::newRow("previous") << "Show p&revious Branch only" << 1 << 0
                              << "collapse everything but previous branch";
    // Past the last branch the selection stays, and so does the branch shown.
    QTest::newRow("next after the last") << "Show n&ext Branch only" << 2 << 2
                                         << "collapse everything but next branch";
}

void tst_BranchAndLinkPointMenus::showNeighbourBranchOnly()
{
    QFETCH(QString, entry);
    QFETCH(int, from);
    QFETCH(int, shown);
    QFETCH(QString, stepText);

    // A centre with three branches placed clockwise from above, each with a leaf; the first
    // branch was folded away before.
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    const QList<Vec2D> places{Vec2D(0, -250), Vec2D(250, 0), Vec2D(0, 250)};
    QList<IdeaNode *> branches;
    QList<IdeaNode *> leaves;
    for (int i = 0; i < places.size(); ++i) {
        branches << m_map->idea(QStringLiteral("branch %1").arg(i), places.at(i));
        leaves << m_map->idea(QStringLiteral("leaf %1").arg(i), places.at(i) * 2);
        m_map->link(centre, branches.last());
        m_map->link(branches.last(), leaves.last());
    }
    branches.first()->setCollapsed(0, true);
    QVERIFY(showFrame());
    select({branches.at(from)});

    QMenu *menu = rightClick(viewPointOf(branches.at(from)));
    QVERIFY(menu);
    QAction *action = TestSupport::menuEntry(menu, entry);
    QVERIFY2(action, qPrintable(TestSupport::menuEntryTexts(menu).join(QLatin1Char('|'))));
    action->trigger();
    menu->close();

    QCOMPARE(docNode()->selectedCount(), 1);
    QVERIFY(branches.at(shown)->isSelected());
    for (int i = 0; i < branches.size(); ++i)
        QCOMPARE(branches.at(i)->isCollapsed(0), i != shown);
    QVERIFY(!centre->isCollapsed(0));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(lastStepText(), stepText);

    // One undo brings back the folds as they were.
    stack()->undo();
    for (int i = 0; i < branches.size(); ++i)
        QCOMPARE(branches.at(i)->isCollapsed(0), i == 0);
}

void tst_BranchAndLinkPointMenus::linkPointWhereTheMenuWasAsked()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(-300, -200));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 200));
    LinkNode *reference = m_map->rawLink(a, b, true);
    QVERIFY(showFrame());
    const int before = reference->points().count();
    select({reference});

    // Halfway between the two ideas lies on the straight reference line.
    const QPoint at = (viewPointOf(a) + viewPointOf(b)) / 2;
    QMenu *menu = rightClick(at);
    QVERIFY(menu);
    QVERIFY(reference->isSelected());
    QAction *add = TestSupport::menuEntry(menu, QStringLiteral("&Add Link Point"));
    QVERIFY2(add, qPrintable(TestSupport::menuEntryTexts(menu).join(QLatin1Char('|'))));
    add->trigger();
    menu->close();

    // A straight reference keeps no points of its own: the bend comes between its two ends.
    QCOMPARE(reference->points().count(), qMax(before, 2) + 1);
    const QPointF mapped = frame()->canvas()->mapPoint(frame()->canvasView()->mapToScene(at));
    const Vec2D expected = reference->toLinkLocal(Vec2D(mapped.x(), mapped.y()));
    bool found = false;
    for (int i = 1; i + 1 < reference->points().count(); ++i)
        found = found || (reference->points().point(i) - expected).length() < 1e-6;
    QVERIFY(found);
    QVERIFY(!reference->useDefaultShape());
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(reference->points().count(), before);

    // A blocked map takes no point, nor offers one.
    frame()->setReadOnly(true);
    frame()->addLinkPoint(mapped.x(), mapped.y());
    QCOMPARE(reference->points().count(), before);
}

void tst_BranchAndLinkPointMenus::layoutChosenInThePieByKeys()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    m_map->link(centre, m_map->idea(QStringLiteral("child"), Vec2D(250, 0)));
    QVERIFY(showFrame());
    select({centre});

    emit frame()->canvasView()->showSelectionContextPieMenu(viewport()->mapToGlobal(viewPointOf(centre)));
    PieMenu *pie = nullptr;
    QTRY_VERIFY((pie = frame()->findChild<PieMenu *>(QString(), Qt::FindDirectChildrenOnly)) && pie->isVisible());
    int layoutsAt = -1;
    for (int i = 0; i < pie->itemCount() && layoutsAt < 0; ++i) {
        if (qobject_cast<PieMenu *>(pie->itemAt(i)))
            layoutsAt = i;
    }
    QVERIFY(layoutsAt >= 0);
    auto *layouts = qobject_cast<PieMenu *>(pie->itemAt(layoutsAt));
    // Every layout, each with its picture.
    QCOMPARE(layouts->itemCount(), 10);
    for (int i = 0; i < layouts->itemCount(); ++i)
        QVERIFY(!layouts->itemAt(i)->icon().isNull());

    QVERIFY(chooseByKeys(pie, layoutsAt));
    QTRY_VERIFY(layouts->isVisible());
    // The fourth entry is the top-down layout.
    QVERIFY(chooseByKeys(layouts, 3));
    QTRY_COMPARE(centre->subtreeLayout(0), 1);
    QCOMPARE(stack()->count(), 1);
}

void tst_BranchAndLinkPointMenus::layoutChosenInTheMenu()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    m_map->link(centre, m_map->idea(QStringLiteral("child"), Vec2D(250, 0)));
    centre->setSubtreeLayout(0, 3, false);
    QVERIFY(showFrame());
    select({centre});

    QMenu *menu = rightClick(viewPointOf(centre));
    QVERIFY(menu);
    QMenu *layouts = TestSupport::subMenuOf(menu, QStringLiteral("&Layout"));
    QVERIFY(layouts);
    QCOMPARE(layouts->actions().size(), 10);
    QStringList checked;
    for (QAction *action : layouts->actions()) {
        QVERIFY(action->isCheckable());
        QVERIFY(!action->icon().isNull());
        if (action->isChecked())
            checked << action->text();
    }
    QCOMPARE(checked, QStringList{Orvan::Global::Enums::subtreeLayoutMenuText(3)});
    TestSupport::menuEntry(layouts, Orvan::Global::Enums::subtreeLayoutMenuText(1))->trigger();
    menu->close();
    QCOMPARE(centre->subtreeLayout(0), 1);
}

TW_TEST_MAIN(tst_BranchAndLinkPointMenus)
#include "tst_branchandlinkpointmenus.moc"
