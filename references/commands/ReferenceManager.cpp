/*
 * Creates the two reference actions, enables them to suit the focused view and passes their
 * triggers on to it. setup works in passes: pass 0 creates the actions, and pass 1 places the add
 * action in the tool bar and the Edit menu, so it relies on pass 0 having run. Focus changes set
 * m_currentView; the view's selection, text and cursor signals, the clipboard and the document
 * lock then lead to updateButtons, which asks the view what it can do. m_currentView and the
 * actions are held by QPointer, so each use checks that they still exist.
 */
#include "references/commands/ReferenceManager.h"

#include "core/Enums.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/RefView.h"
#include "references/dialogs/RefSelectionDialogOpener.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace RefMan {

namespace {

constexpr int ReferenceManagerCode = 8;
constexpr int EditMenuId = 1;
const char CommandGroup[] = "refman";

// Casts across from QObject to the RefView interface at run time; null comes back for a null
// object and for one that is no RefView.
RefView *refViewOf(QObject *object)
{
    return dynamic_cast<RefView *>(object);
}

} // namespace

ReferenceManager::ReferenceManager(QObject *container)
    : Manager(ReferenceManagerCode, container)
    , DocGuard(container, tr("Reference Manager"))
    , m_widgets(std::make_unique<ReferenceManagerUIWidgets>())
{
    setObjectName(QStringLiteral("ReferenceManager"));
}

ReferenceManager::~ReferenceManager()
{
    // The actions are children of the window, not of this manager, so they are deleted here and do
    // not stay behind. Called from a destructor, this runs the clearUI of this class, not an
    // override.
    clearUI();
}

void ReferenceManager::registerKind()
{
    RefSelectionDialogOpener::install();
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::References,
                                                 [](OrvanBase::Container *container) {
                                                     auto *manager = new ReferenceManager(container);
                                                     container->setReferenceManager(manager);
                                                     return manager;
                                                 });
}

QString ReferenceManager::name() const
{
    return tr("Reference Manager");
}

// --- set-up

void ReferenceManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    // Passes other than 0 and 1 do nothing here.
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

// The action starts disabled and stays so until updateButtons finds a view that can use it. The
// registered name and the icon name may differ, as for editbibref, which shows the editreference
// icon. Without an icon database the action has an empty icon, and without a container it is not
// registered.
QAction *ReferenceManager::makeCommand(QObject *window, const QString &name, const QString &icon, const QString &text,
                                       const QString &whatsThis, const QString &toolTip,
                                       void (ReferenceManager::*slot)())
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *action = new QAction(icons ? icons->icon(icon) : QIcon(), text, window);
    action->setWhatsThis(whatsThis);
    action->setToolTip(toolTip);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, slot);
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(action, QLatin1String(CommandGroup), name);
    return action;
}

void ReferenceManager::createCommands(QObject *window)
{
    ReferenceManagerUIWidgets &w = *m_widgets;
    w.addReference = makeCommand(
        window, QStringLiteral("addreference"), QStringLiteral("addreference"), tr("Add &Ref..."),
        tr("Add a reference to another section of text, bibliographic reference, image or table."),
        tr("Click to add a reference to another section of text, bibliographic reference, image or table."),
        &ReferenceManager::addReference);
    w.editBibRef = makeCommand(window, QStringLiteral("editbibref"), QStringLiteral("editreference"),
                               tr("Edit &Ref..."),
                               tr("Edit a bibliographic reference data for the currently selected item."),
                               tr("Click to edit the bibliographic reference data for the currently selected item."),
                               &ReferenceManager::editBibRef);
}

void ReferenceManager::placeCommands(QObject *window)
{
    // Null when pass 0 has not run or clearUI has already deleted the action.
    QAction *add = m_widgets->addReference;
    if (!add)
        return;
    // Tool bar and menu are looked up separately, so a missing one does not keep the action out of
    // the other.
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTextEdit, window))
        tools->addAction(add);
    if (QMenu *editMenu = OrvanBase::windowMenu(container(), EditMenuId, window))
        editMenu->addAction(add);
}

void ReferenceManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
    // The unique connection keeps a repeated call from adding a second update for each clipboard
    // change.
    if (QClipboard *clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, qOverload<>(&ReferenceManager::updateButtons),
                Qt::UniqueConnection);
}

void ReferenceManager::clearUI()
{
    // Deleting an action clears its QPointer, so a second clearUI deletes null and a later
    // updateButtons skips the action.
    delete m_widgets->addReference.data();
    delete m_widgets->editBibRef.data();
}

void ReferenceManager::docLocked(const QString &holder)
{
    // A lock held by this manager does not disable its commands, so its own locking needs no
    // refresh. name() returns the same text that the constructor gives to DocGuard.
    if (holder != name())
        updateButtons();
}

void ReferenceManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

// --- the commands

void ReferenceManager::addReference()
{
    // Blocking this object's signals does not stop a slot called by an action, so the block is
    // tested by hand.
    if (signalsBlocked())
        return;
    if (RefView *view = liveView())
        view->addReference();
}

void ReferenceManager::editBibRef()
{
    if (signalsBlocked())
        return;
    RefView *view = liveView();
    // Asked again here, because the enabled state dates from the last updateButtons and the view
    // may have changed since.
    if (view && view->canEditBibRef())
        view->editBibRef();
}

// --- following the focused view

RefView *ReferenceManager::liveView() const
{
    return m_currentView ? refViewOf(m_currentView.data()) : nullptr;
}

void ReferenceManager::updateButtons()
{
    updateButtons(liveView(), m_widgets.get());
}

void ReferenceManager::updateButtons(RefView *view, ReferenceManagerUIWidgets *widgets)
{
    if (!widgets)
        return;
    // One ability is enough: a view that can only refer to images still enables the add command.
    bool canAdd = view && (view->canRefIdea() || view->canRefBibRef() || view->canRefImage() || view->canRefTable());
    bool canEdit = view && view->canEditBibRef();
    // A lock held by anyone else overrides the view's answers; this manager's own lock leaves them
    // as they are.
    if (isDocLocked() && !isDocLockedByThis()) {
        canAdd = false;
        canEdit = false;
    }
    if (widgets->addReference)
        widgets->addReference->setEnabled(canAdd);
    if (widgets->editBibRef)
        widgets->editBibRef->setEnabled(canEdit);
}

void ReferenceManager::releaseCurrentView()
{
    if (m_currentView)
        disconnect(m_currentView.data(), nullptr, this, nullptr);
    m_currentView = nullptr;
}

void ReferenceManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // Focus returning to the current view ends here, as its signals are already connected.
    if (!object || !refViewOf(object) || object == m_currentView)
        return;
    // The old view is disconnected first, or its signals would go on refreshing the buttons for a
    // view that has lost focus.
    releaseCurrentView();
    for (const char *signal : {"selectionChanged()", "textChanged()", "cursorPositionChanged()"})
        OrvanBase::connectByName(object, signal, this, "updateButtons()", Qt::UniqueConnection);
    m_currentView = object;
    updateButtons();
}

void ReferenceManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!object || !refViewOf(object))
        return;
    disconnect(object, nullptr, this, nullptr);
    if (object == m_currentView)
        m_currentView = nullptr;
    // If the current view lost focus, liveView is now null and both commands go off; otherwise the
    // buttons still follow the current view.
    updateButtons();
}

void ReferenceManager::viewChanged(QObject *view)
{
    if (view && view == m_currentView.data())
        updateButtons();
}

void ReferenceManager::viewRemoved(QObject *view)
{
    // The view may still exist at this point, so liveView could return it; passing null switches
    // both commands off regardless.
    if (view && view == m_currentView.data())
        updateButtons(nullptr, m_widgets.get());
}

} // namespace RefMan
} // namespace Orvan
