// The window's idea-status button as a person uses it: the markers of the map's document in
// its list, picked for the ideas selected on the map.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "editors/status/IdeaStatusManager.h"
#include "editors/status/IdeaStatusToolButtonMenu.h"
#include "framework/icons/MarkerDatabaseImpl.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaNode;
using Orvan::IdeaStatusMan::IdeaStatusManager;
using Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu;
using TestSupport::MapWindowFixture;

namespace {

// A menu-bar window on a map of two ideas with statuses 2 and 5, the map holding the keyboard.
struct StatusSession
{
    // The ribbon is switched off before the window is created, and both ideas get their statuses
    // before it too, so the window opens on a document that already holds 2 and 5. The undo stack
    // is not cleared here, so tests compare step counts with a count taken just before the change.
    StatusSession()
    {
        MapWindowFixture::setShowRibbon(false);
        document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
        first = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                  Orvan::UIUtil::Vec2D(100, 80));
        second = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                   Orvan::UIUtil::Vec2D(400, 80));
        first->setStatus(2);
        second->setStatus(5);
        window = MapWindowFixture::registry()->createDocWindow(document, document->caption(), nullptr);
        window->resize(1000, 600);
        window->show();
        window->activateWindow();
        map = MapWindowFixture::mapOf(window);
    }
    // Gives the canvas the focus and waits until the manager reports a view with focus, which is
    // what a pick from the menu acts on. The result is false if the window never becomes active,
    // if there is no map, or if the wait runs out, so callers wrap it in QVERIFY before they touch
    // the manager.
    bool mapHasTheKeyboard() const
    {
        if (!QTest::qWaitForWindowActive(window) || !map)
            return false;
        map->canvasView()->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([this] { return manager()->focusedIdeaStatusView() != nullptr; });
    }
    IdeaStatusManager *manager() const { return window->container()->ideaStatusManager(); }
    IdeaStatusToolButtonMenu *menu() const { return manager()->widgets()->statusMenu; }
    Orvan::Document::IdeaMapStyle *style() const { return document->documentSettings()->ideaMapStyle(); }
    // Sets the flag of both ideas on each call, so an idea left out of the list is deselected and
    // an empty list clears the selection.
    void select(const QList<IdeaNode *> &ideas) const
    {
        for (IdeaNode *idea : {first, second})
            idea->setSelected(ideas.contains(idea));
    }
    // The drop-down entry a person picks, by its text.
    QAction *entry(const QString &text) const
    {
        // The first entry with exactly this text wins. A null result means the list has no such
        // entry, which the missing-picture test relies on.
        for (QAction *action : menu()->entries()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Plain pointers: the session deletes none of them when it goes out of scope.
    Orvan::Document::DocumentObj *document = nullptr;
    IdeaNode *first = nullptr;
    IdeaNode *second = nullptr;
    DocWindow *window = nullptr;
    Orvan::MMView::MindmapViewImpl *map = nullptr;
};

} // namespace

class tst_IdeaStatusManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buttonSitsInTheToolsBar();
    void mixedStatusesKeepTheButtonAndTakeThePick();
    void missingPictureDropsOnlyItsEntry();
    void disabledWithoutSelectionOrUnderAnothersLock();
    void forgetsTheViewThatLostFocus();

private:
    std::unique_ptr<MapWindowFixture> m_fixture;
};

// The manager kind is registered before a StatusSession exists, because the session's window hands
// out the manager through its container.
void tst_IdeaStatusManager::init()
{
    m_fixture = std::make_unique<MapWindowFixture>();
    IdeaStatusManager::registerKind();
}

// Undoes init() in reverse: the kind is unregistered first, then the fixture goes. The next test
// registers the kind afresh.
void tst_IdeaStatusManager::cleanup()
{
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::IdeaStatus);
    m_fixture.reset();
}

void tst_IdeaStatusManager::buttonSitsInTheToolsBar()
{
    StatusSession session;
    QVERIFY(session.menu());
    // Being created is not enough for the button: its parent widget has to be a tool bar.
    QVERIFY(qobject_cast<QToolBar *>(session.menu()->parentWidget()));
    Orvan::OrvanBase::UIWidgetRegistry *registry = session.window->container()->registry();
    // The string is the key under which the button is registered, so renaming the widget breaks
    // this lookup. The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(registry->kindByName(QStringLiteral("ideastatusmenuideastatusman")),
             int(Orvan::OrvanBase::UIWidgetRegistry::SelectionMenuKind));
}

void tst_IdeaStatusManager::mixedStatusesKeepTheButtonAndTakeThePick()
{
    StatusSession session;
    QVERIFY(session.mapHasTheKeyboard());
    session.manager()->viewChanged(session.map);
    // 17 is the length of the list when the marker pictures load. The missing-picture test expects
    // one less.
    QCOMPARE(session.menu()->entries().size(), 17);

    // One idea selected: the button shows its marker.
    session.select({session.first});
    // Nothing calls updateButtons() here, so the check waits for the button to follow the
    // selection by itself.
    QTRY_COMPARE(session.menu()->defaultAction()->text(), QStringLiteral("done"));
    QVERIFY(session.menu()->isEnabled());

    // Both selected (2 and 5): no common status, the button keeps "done".
    session.select({session.first, session.second});
    // Refreshed by hand so that the next checks see the state after an update. Without it, "done"
    // could simply be left over from the single selection.
    session.manager()->updateButtons();
    QVERIFY(session.menu()->isEnabled());
    QCOMPARE(session.menu()->defaultAction()->text(), QStringLiteral("done"));

    const int stepsBefore = session.document->undoStack()->count();
    QAction *warning = session.entry(QStringLiteral("warning"));
    QVERIFY(warning);
    // One trigger takes the ideas from 2 and 5 to 12 and 12. The single undo below has to give
    // each idea its own old status back, not a shared one.
    warning->trigger();
    QCOMPARE(session.first->status(), 12);
    QCOMPARE(session.second->status(), 12);
    // One undo step for both ideas, named after the marker.
    QCOMPARE(session.document->undoStack()->count(), stepsBefore + 1);
    QCOMPARE(session.document->undoStack()->undoText(), QStringLiteral("set status to warning"));
    session.document->undoStack()->undo();
    QCOMPARE(session.first->status(), 2);
    QCOMPARE(session.second->status(), 5);
}

void tst_IdeaStatusManager::missingPictureDropsOnlyItsEntry()
{
    StatusSession session;
    QVERIFY(session.mapHasTheKeyboard());
    // Makes sure that position 1 of the style's list really is the marker broken below, otherwise
    // the test would prove nothing about "working on it".
    QCOMPARE(session.style()->ideaStatusMarkerFileNameList().at(1), QStringLiteral("Wrench"));
    // The marker's picture failed to load.
    Orvan::IconDB::MarkerDatabaseImpl::Instance()->addPixmap(QStringLiteral("Wrench"),
                                                             QStringLiteral(":/Markers/NoSuchMarker.svg"));
    // The list is filled during this call, so the broken picture has to be in place before it.
    session.manager()->viewChanged(session.map);
    // The marker database is a singleton that outlives this test. The picture is put back before
    // the first check, because a failing QCOMPARE returns at once and would leave it broken for
    // later tests.
    Orvan::IconDB::MarkerDatabaseImpl::Instance()->addMarker(QStringLiteral("Wrench.svg"));

    QCOMPARE(session.menu()->entries().size(), 16);
    QVERIFY(!session.entry(QStringLiteral("working on it")));
    session.select({session.second});
    session.manager()->updateButtons();
    // "done" is the second entry now and still stands for status 2.
    QAction *done = session.entry(QStringLiteral("done"));
    // Position and status part ways here: with the entry before it gone, "done" moves from
    // position 2 to 1, yet picking it must still set 2. Using the position as the status would set
    // 1.
    QCOMPARE(session.menu()->entries().indexOf(done), 1);
    done->trigger();
    QCOMPARE(session.second->status(), 2);
    QCOMPARE(session.first->status(), 2);
}

void tst_IdeaStatusManager::disabledWithoutSelectionOrUnderAnothersLock()
{
    StatusSession session;
    QVERIFY(session.mapHasTheKeyboard());
    session.manager()->viewChanged(session.map);
    session.select({});
    session.manager()->updateButtons();
    QVERIFY(!session.menu()->isEnabled());
    // The entries are disabled along with the button, so a pick cannot get through by triggering
    // an action directly.
    QVERIFY(!session.menu()->entries().first()->isEnabled());

    session.select({session.first});
    session.manager()->updateButtons();
    QVERIFY(session.menu()->isEnabled());

    // Another holder's lock turns it off; its release turns it on again.
    QVERIFY(session.document->lock(QStringLiteral("AnimationManager")));
    // The lock and its release reach the button without a call to updateButtons(), so both checks
    // wait for it.
    QTRY_VERIFY(!session.menu()->isEnabled());
    QVERIFY(session.document->unlock(QStringLiteral("AnimationManager")));
    QTRY_VERIFY(session.menu()->isEnabled());

    // A lock reported under the manager's own name does not refresh the button.
    session.menu()->setEnabled(false);
    // The button was switched off by hand as a marker. An idea is selected and the document is
    // unlocked, so a refresh would switch it on again; staying off shows that none took place.
    session.manager()->docLocked(session.manager()->name());
    QVERIFY(!session.menu()->isEnabled());
}

void tst_IdeaStatusManager::forgetsTheViewThatLostFocus()
{
    StatusSession session;
    QVERIFY(session.mapHasTheKeyboard());
    session.manager()->viewChanged(session.map);
    session.select({session.first});
    session.manager()->onObjectFocusDeactivated(session.map);
    QVERIFY(!session.manager()->focusedIdeaStatusView());
    // The idea is still selected, so only the missing focused view keeps its status at 2 instead
    // of 14.
    session.manager()->setIdeaStatus(14);
    QCOMPARE(session.first->status(), 2);
    session.manager()->updateButtons();
    QVERIFY(!session.menu()->isEnabled());

    // The view going away empties the list.
    session.manager()->onObjectFocusActivated(session.map);
    // The view was activated again just before, so this removes the view the manager is working
    // with, not one it has already forgotten.
    session.manager()->viewRemoved(session.map);
    QVERIFY(session.menu()->entries().isEmpty());
    QVERIFY(!session.menu()->isEnabled());
}

TW_TEST_MAIN(tst_IdeaStatusManager)
#include "tst_ideastatusmanager.moc"
