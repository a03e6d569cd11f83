/*
 * Ties a window's find tool bar to the searchable view that was last activated. Setup makes the
 * command and the bar in pass 0 and places them in pass 1, so the passes must run in that order.
 * Focus changes set m_currentView, the target of find and clear requests, and that view's signals
 * lead to updateButtons, which enables or disables the controls. The command and the bar take
 * turns: showing the bar hides the command, and closing the bar brings it back.
 */
#include "language/find/FindManager.h"

#include "core/Enums.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/FindView.h"
#include "framework/views/PopupMenuProvider.h"
#include "language/find/FinderToolBar.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace FindMan {

namespace {

constexpr int FindManagerCode = 8;
constexpr int StatusLevel = 7;
const char CommandGroup[] = "findman";

// Gives null both for a null object and for one without the FindView interface, so callers need a
// single test.
FindView *findViewOf(QObject *object)
{
    return dynamic_cast<FindView *>(object);
}

} // namespace

FindManager::FindManager(QObject *container)
    : Manager(FindManagerCode, container)
{
    setObjectName(QStringLiteral("FindManager"));
}

FindManager::~FindManager()
{
    // In a destructor this runs the clearUI of this class, even if a subclass overrides it. It
    // also frees a bar that was never placed in a window and so has no parent.
    clearUI();
}

void FindManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Find, [](OrvanBase::Container *container) {
        auto *manager = new FindManager(container);
        container->setFindManager(manager);
        return manager;
    });
}

QString FindManager::name() const
{
    return tr("FindManager");
}

void FindManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    // Pass 1 does nothing if the command was not made in pass 0 or has been deleted since. Other
    // passes are ignored.
    if (pass == 0)
        createCommands(window);
    else if (pass == 1 && m_widgets.showFinder)
        placeCommands(window);
}

void FindManager::createCommands(QObject *window)
{
    OrvanBase::Container *owner = container();
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *show = new QAction(icons ? icons->icon(QStringLiteral("search")) : QIcon(), tr("F&ind"), window);
    show->setObjectName(QStringLiteral("showfindtoolbar"));
    show->setShortcut(QKeySequence(tr("Ctrl+F", "Edit|Find")));
    show->setWhatsThis(tr("Shows the find toolbar."));
    connect(show, &QAction::triggered, this, &FindManager::showFinder);
    // On the window itself too, so that the keys work whichever page or bar shows it.
    if (auto *widget = qobject_cast<QWidget *>(window))
        widget->addAction(show);
    m_widgets.showFinder = show;
    if (owner)
        owner->registry()->registerAction(show, QLatin1String(CommandGroup), QStringLiteral("showfindtoolbar"));

    // The bar has no parent until placeCommands hands it to the main window. If the window is no
    // QMainWindow it stays that way, and clearUI has to delete it.
    auto *finder = new FindLib::FinderToolBar(nullptr, tr("Find", "Finder tool bar"), true,
                                              icons ? icons->iconSize() : 16);
    finder->setOrientation(Qt::Horizontal);
    connect(finder, &QToolBar::visibilityChanged, this, &FindManager::handleFinderVisibilityChanged);
    connect(finder, &FindLib::FinderToolBar::findClicked, this, &FindManager::handleFindClicked);
    connect(finder, &FindLib::FinderToolBar::clearClicked, this, &FindManager::handleClearClicked);
    // m_widgets.finder is not set yet, so handleFinderVisibilityChanged ignores any signal this
    // hiding causes.
    finder->hide();
    m_widgets.finder = finder;
    if (owner)
        owner->registry()->registerToolBar(finder, QLatin1String(CommandGroup), QStringLiteral("findtoolbar"),
                                           tr("Find Tool Bar"));
}

void FindManager::placeCommands(QObject *window)
{
    if (QMenu *edit = OrvanBase::windowMenu(container(), OrvanBase::PopupMenuProvider::EditMenu, window)) {
        OrvanBase::addMenuGroup(edit, {m_widgets.showFinder});
        edit->addSeparator();
    }
    if (QToolBar *editBar = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarEdit, window))
        editBar->addAction(m_widgets.showFinder);
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!main || !m_widgets.finder)
        return;
    QToolBar *operation = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarOperation, window);
    // With an operation bar in the window the find bar goes just before it; otherwise it is added
    // to the top area.
    if (operation)
        main->insertToolBar(operation, m_widgets.finder);
    else
        main->addToolBar(Qt::TopToolBarArea, m_widgets.finder);
    // Placing it in the window shows it; it starts hidden.
    m_widgets.finder->hide();
}

void FindManager::connectDocumentLocks()
{
}

void FindManager::clearUI()
{
    // Both fields are guarded pointers. Whatever the window has already deleted is null here, and
    // deleting null does nothing, so calling this twice, as clearUI and then the destructor may,
    // does no harm.
    delete m_widgets.showFinder.data();
    delete m_widgets.finder.data();
}

void FindManager::showFinder()
{
    FindLib::FinderToolBar *finder = m_widgets.finder.data();
    // isHidden tells whether the bar itself was closed. An open bar in a window that is not
    // showing counts as shown, and the command stays hidden.
    if (!finder || !finder->isHidden())
        return;
    finder->show();
    finder->setFocus();
    // While the bar shows, "Ctrl+F" belongs to its own search.
    if (m_widgets.showFinder)
        m_widgets.showFinder->setVisible(false);
}

void FindManager::handleFinderVisibilityChanged(bool)
{
    // Only a bar that was closed counts, not one hidden with its window.
    if (!m_widgets.finder || !m_widgets.finder->isHidden())
        return;
    // Undoes the hiding in showFinder, which also gives "Ctrl+F" back to the command.
    if (m_widgets.showFinder)
        m_widgets.showFinder->setVisible(true);
    if (FindView *view = findViewOf(m_currentView.data()))
        view->clearFind();
}

void FindManager::handleFindClicked(const QString &text, int flags)
{
    FindView *view = findViewOf(m_currentView.data());
    if (!view)
        return;
    const int count = view->find(text, flags);
    // Any count but 0 is reported as the number found. The two-argument arg() fills both markers
    // in one pass, so a searched text that itself contains "%1" is shown as typed.
    if (count != 0)
        emitLogMessage(StatusLevel, tr("Found %1 matches for '%2'").arg(QString::number(count), text));
    else
        emitLogMessage(StatusLevel, tr("No match for '%1' found").arg(text));
}

void FindManager::handleClearClicked()
{
    if (FindView *view = findViewOf(m_currentView.data()))
        view->clearFind();
}

void FindManager::setFindEnabled(bool enabled)
{
    if (m_widgets.showFinder)
        m_widgets.showFinder->setEnabled(enabled);
    if (m_widgets.finder)
        m_widgets.finder->setFindEnabled(enabled);
}

void FindManager::updateButtons()
{
    // canFind is asked again on each call, because the answer may change with the view's content
    // or state. Without a current view the controls are disabled.
    FindView *view = findViewOf(m_currentView.data());
    setFindEnabled(view && view->canFind());
}

void FindManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // An object that cannot search leaves the current view as it is. The current view activated
    // again is skipped too, which keeps its signals from being connected twice.
    if (!object || object == m_currentView || !findViewOf(object))
        return;
    // Drops the connections from the old view to this manager, so that its later changes no longer
    // run updateButtons.
    if (m_currentView)
        disconnect(m_currentView.data(), nullptr, this, nullptr);
    // Not every view announces all four; the ones it has are connected.
    for (const char *signal : {"selectionChanged()", "textChanged()", "cursorPositionChanged()", "stateChanged()"})
        OrvanBase::connectByName(object, signal, this, "updateButtons()");
    m_currentView = object;
    updateButtons();
}

void FindManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!findViewOf(object))
        return;
    disconnect(object, nullptr, this, nullptr);
    // From here until a searchable view is activated, find and clear requests have no target and
    // do nothing.
    m_currentView.clear();
}

void FindManager::viewChanged(QObject *view)
{
    Manager::viewChanged(view);
    if (view && view == m_currentView)
        updateButtons();
}

void FindManager::viewRemoved(QObject *view)
{
    Manager::viewRemoved(view);
    // The pointer is not cleared here; it turns null by itself when the view is destroyed.
    if (view && view == m_currentView)
        setFindEnabled(false);
}

} // namespace FindMan
} // namespace Orvan
