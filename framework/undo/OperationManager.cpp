/*
 * Turns focus changes and stack signals into the state of two shared actions, and runs their
 * steps. Pass 0 of setup creates the actions and pass 1 places them; a focused view then leads
 * through followView to watchStack, which ties the manager to one stack. Stack changes, document
 * locks and the opening Edit menu end in updateButtons, while a triggered action goes through undo
 * or redo into runStep. The current view and stack are weak pointers, so either may be destroyed
 * first; m_widgets is owned and freed here.
 */
#include "framework/undo/OperationManager.h"

#include "core/Enums.h"
#include "framework/managers/Container.h"
#include "framework/settings/FeatureManager.h"
#include "framework/FrameworkLogging.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/undo/OperationManagerUIWidgets.h"
#include "framework/undo/OperationStack.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/views/ToolBarProvider.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/undo/UndoView.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace OpMan {

using OrvanBase::ManagerKind;
using OrvanUtil::OperationStack;

namespace {

const int OperationManagerCode = 4;

// Without an icon database the icon is empty and the action still works by its text.
QIcon databaseIcon(const QString &name)
{
    IconDB::SVGIconDatabase *db = IconDB::SVGIconDatabase::instance();
    return db ? db->icon(name) : QIcon();
}

QIcon databasePixmapIcon(const QString &name)
{
    IconDB::SVGIconDatabase *db = IconDB::SVGIconDatabase::instance();
    return db ? QIcon(db->pixmap(name)) : QIcon();
}

bool undoFeatureOn()
{
    return FeatureMan::FeatureManager::isEnabled(FeatureMan::Undo);
}

// Marks the stack busy for one step; the stack may go while the step runs.
class StepGuard
{
public:
    // The stack must not be null here; runStep has checked it. The destructor takes the mark off
    // again even when the step throws.
    explicit StepGuard(OperationStack *stack)
        : m_stack(stack)
    {
        m_stack->setBusy(true);
    }
    ~StepGuard()
    {
        if (m_stack)
            m_stack->setBusy(false);
    }
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    QPointer<OperationStack> m_stack;
};

} // namespace

// The text given to DocGuard is the same as name() returns, which docLocked and docUnlocked
// compare with the holder of a lock; change both together.
OperationManager::OperationManager(QObject *container)
    : OrvanBase::Manager(OperationManagerCode, container)
    , DocLib::DocGuard(container, tr("OperationManager"))
    , m_widgets(new OperationManagerUIWidgets)
{
    setObjectName(QStringLiteral("OperationManager"));
}

OperationManager::~OperationManager()
{
    // Must come before the delete, because clearUI reaches the actions through m_widgets.
    clearUI();
    delete m_widgets;
    m_widgets = nullptr;
}

void OperationManager::registerKind()
{
    // The factory also hands the manager to the container, so it is set there before the caller
    // gets the returned pointer.
    OrvanBase::ManagerFactoryTable::registerKind(ManagerKind::Operations, [](OrvanBase::Container *container) {
        auto *manager = new OperationManager(container);
        container->setOperationManager(manager);
        return manager;
    });
}

QString OperationManager::name() const
{
    return tr("OperationManager");
}

QAction *OperationManager::undoAction() const
{
    return m_widgets ? m_widgets->undoAction.data() : nullptr;
}

QAction *OperationManager::redoAction() const
{
    return m_widgets ? m_widgets->redoAction.data() : nullptr;
}

// The stack is held as a guarded QObject pointer, so a destroyed stack reads as null and
// updateButtons then disables both actions.
OperationStack *OperationManager::currentStack() const
{
    return qobject_cast<OperationStack *>(m_currentStack.data());
}

void OperationManager::setup(int pass, QObject *window)
{
    // With the feature off no actions are made here, which is why the code that uses them checks
    // for null.
    if (!undoFeatureOn())
        return;
    if (pass == 0)
        createActions(window);
    else if (pass == 1)
        placeActions(window);
}

void OperationManager::createActions(QObject *window)
{
    QWidget *windowWidget = qobject_cast<QWidget *>(window);
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(), ManagerKind::PopupMenus);
    // The unique connection keeps a second setup on the same menu from refreshing the buttons
    // twice at each opening.
    if (QMenu *editMenu = menus ? menus->menu(OrvanBase::PopupMenuProvider::EditMenu, windowWidget) : nullptr)
        connect(editMenu, &QMenu::aboutToShow, this, &OperationManager::editMenuAboutToShow, Qt::UniqueConnection);

    // Kept as members because updateButtons puts these general texts back whenever there is no
    // step to name.
    m_undoWhatsThis = tr("Undo button");
    m_undoToolTip = tr("Click this button to undo the operation.");
    m_redoWhatsThis = tr("Redo button");
    m_redoToolTip = tr("Click this button to redo the operation.");

    // The window is the parent and deletes the action with itself, unless clearUI has done so
    // earlier.
    auto *undo = new QAction(databaseIcon(QStringLiteral("undo")), tr("&Undo"), window);
    undo->setShortcut(QKeySequence::Undo);
    undo->setObjectName(QStringLiteral("undoaction"));
    undo->setWhatsThis(m_undoWhatsThis);
    undo->setToolTip(m_undoToolTip);
    connect(undo, &QAction::triggered, this, &OperationManager::undo);
    m_widgets->undoAction = undo;

    auto *redo = new QAction(databaseIcon(QStringLiteral("redo")), tr("&Redo"), window);
    redo->setShortcut(QKeySequence::Redo);
    redo->setObjectName(QStringLiteral("redoaction"));
    redo->setWhatsThis(m_redoWhatsThis);
    redo->setToolTip(m_redoToolTip);
    connect(redo, &QAction::triggered, this, &OperationManager::redo);
    m_widgets->redoAction = redo;

    if (OrvanBase::Container *owner = container()) {
        owner->registry()->registerAction(undo, QStringLiteral("opman"), QStringLiteral("undoaction"));
        owner->registry()->registerAction(redo, QStringLiteral("opman"), QStringLiteral("redoaction"));
    }
}

// Puts the same two action objects in each place, so one updateButtons call changes them all. A
// bar or menu that the window does not offer is skipped.
void OperationManager::placeActions(QObject *window)
{
    const QList<QAction *> actions = [this] {
        QList<QAction *> list;
        if (QAction *undo = undoAction())
            list.append(undo);
        if (QAction *redo = redoAction())
            list.append(redo);
        return list;
    }();

    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    if (ribbonWindow && ribbonWindow->isRibbonWindow()) {
        if (QWidget *bar = ribbonWindow->quickAccessBar()) {
            bar->addActions(actions);
            bar->setVisible(true);
        }
    }

    // The tool bars are asked of the manager registered for dock widgets, not of a kind of their
    // own.
    auto *toolBars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(), ManagerKind::DockWidgets);
    if (toolBars) {
        if (QToolBar *bar = toolBars->toolBar(Global::Enums::ToolBarOperation, qobject_cast<QMainWindow *>(window)))
            bar->addActions(actions);
    }

    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(), ManagerKind::PopupMenus);
    if (menus) {
        if (QMenu *editMenu = menus->menu(OrvanBase::PopupMenuProvider::EditMenu, qobject_cast<QWidget *>(window)))
            editMenu->addActions(actions);
    }
}

void OperationManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

void OperationManager::newWindow(QObject *window)
{
    // Only document windows announce that their views switched to another stack.
    OrvanBase::connectByName(window, "operationStackReplaced()", this, "handleOperationStackReplaced()",
                             Qt::UniqueConnection);
}

void OperationManager::clearUI()
{
    if (!m_widgets)
        return;
    // Destroying a QAction also takes it off the menus and bars that show it, and deleting null
    // does nothing.
    delete m_widgets->undoAction.data();
    delete m_widgets->redoAction.data();
}

// Changes in other views are ignored, since the buttons mirror the current one.
void OperationManager::viewChanged(QObject *view)
{
    if (view == m_currentView.data())
        updateButtons();
}

void OperationManager::viewRemoved(QObject *view)
{
    if (view == m_currentView.data())
        updateButtons(nullptr, m_widgets);
}

void OperationManager::onObjectFocusActivated(QObject *object)
{
    OrvanBase::Manager::onObjectFocusActivated(object);
    if (dynamic_cast<UndoView *>(object))
        followView(object);
}

void OperationManager::onObjectFocusDeactivated(QObject *object)
{
    OrvanBase::Manager::onObjectFocusDeactivated(object);
    if (dynamic_cast<UndoView *>(object))
        dropView(object);
}

UndoView *OperationManager::currentUndoView() const
{
    return dynamic_cast<UndoView *>(m_currentView.data());
}

// Makes the object the current view and watches its stack. Focus returning to the same view
// changes nothing.
void OperationManager::followView(QObject *object)
{
    auto *view = dynamic_cast<UndoView *>(object);
    if (!view || object == m_currentView.data())
        return;
    // Has to run before the new view is stored, because dropView clears m_currentView.
    if (m_currentView)
        dropView(m_currentView.data());
    m_currentView = object;
    OrvanBase::connectByName(object, "operationStackReplaced()", this, "handleOperationStackReplaced()",
                             Qt::UniqueConnection);
    watchStack(view->operationStack());
}

void OperationManager::dropView(QObject *object)
{
    unwatchStack();
    // Removes all connections from the view to this manager, so a view out of focus can no longer
    // switch the watched stack.
    if (object)
        disconnect(object, nullptr, this, nullptr);
    m_currentView.clear();
}

void OperationManager::watchStack(OperationStack *stack)
{
    if (!stack || stack == m_currentStack.data())
        return;
    // Needed when the former view was destroyed: followView then had no view to drop, yet its
    // stack may still be alive and connected.
    if (m_currentStack)
        unwatchStack();
    // The early return above keeps one stack from being connected twice, so each change signal
    // gives one refresh.
    connect(stack, &OperationStack::changed, this, &OperationManager::handleUndoStackChanged);
    m_currentStack = stack;
    updateButtons();
}

void OperationManager::unwatchStack()
{
    if (!m_currentStack)
        return;
    // Disconnecting needs the pointer, so it comes before the clear; the refresh comes last and
    // finds no stack, which turns both actions off.
    disconnect(m_currentStack.data(), nullptr, this, nullptr);
    m_currentStack.clear();
    updateButtons();
}

void OperationManager::handleOperationStackReplaced()
{
    // Unwatching comes first because watchStack ignores null: a view left without a stack then
    // ends with both actions disabled instead of showing the old stack.
    unwatchStack();
    if (UndoView *view = currentUndoView())
        watchStack(view->operationStack());
}

void OperationManager::docLocked(const QString &holder)
{
    // The manager's own lock needs no refresh, as updateButtons still allows steps under it.
    if (holder != name())
        updateButtons();
}

void OperationManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void OperationManager::editMenuAboutToShow()
{
    // Catches what may have changed without a signal to this class, such as the feature switch.
    updateButtons();
}

void OperationManager::handleUndoStackChanged()
{
    updateButtons();
}

void OperationManager::updateButtons()
{
    updateButtons(currentUndoView(), m_widgets);
}

// Takes the state from the watched stack, not from the view argument; widgets decides which
// actions are set.
void OperationManager::updateButtons(UndoView *, OperationManagerUIWidgets *widgets)
{
    if (!widgets)
        return;
    bool allowed = undoFeatureOn();
    // A lock held by someone else blocks both steps but leaves the texts, so a disabled button
    // still names its step.
    if (isDocLocked() && !isDocLockedByThis())
        allowed = false;

    QAction *undo = widgets->undoAction.data();
    QAction *redo = widgets->redoAction.data();
    OperationStack *stack = currentStack();
    if (!stack) {
        for (QAction *action : {undo, redo}) {
            if (!action)
                continue;
            action->setEnabled(false);
            // With an empty tool tip Qt falls back to the action's own text.
            action->setWhatsThis(QString());
            action->setToolTip(QString());
        }
        return;
    }

    const bool canRedo = stack->canRedo();
    const bool canUndo = stack->canUndo();
    if (redo) {
        const QString text = canRedo ? tr("Redo %1.").arg(stack->redoText()) : QString();
        redo->setWhatsThis(canRedo ? text : m_redoWhatsThis);
        redo->setToolTip(canRedo ? text : m_redoToolTip);
        redo->setEnabled(allowed && canRedo);
    }
    if (undo) {
        // With an undo text of "Move" the tool tip reads "Undo Move."; with nothing to undo it is
        // the general text from createActions.
        const QString text = canUndo ? tr("Undo %1.").arg(stack->undoText()) : QString();
        undo->setWhatsThis(canUndo ? text : m_undoWhatsThis);
        undo->setToolTip(canUndo ? text : m_undoToolTip);
        undo->setEnabled(allowed && canUndo);
    }
}

void OperationManager::undo()
{
    runStep(true);
}

void OperationManager::redo()
{
    runStep(false);
}

// Runs one step on the current view's stack, asking the view for it anew instead of using the
// watched pointer.
void OperationManager::runStep(bool undoStep)
{
    UndoView *view = currentUndoView();
    if (!view)
        return;
    // A view with its own undo takes the step itself, without operationDone. Redo has no such
    // branch and goes to the stack.
    if (undoStep && view->hasOwnUndo()) {
        view->ownUndo();
        return;
    }
    OperationStack *stack = view->operationStack();
    if (!stack)
        return;
    const bool possible = undoStep ? stack->canUndo() : stack->canRedo();
    // A step delivered while another runs (a repeated shortcut during its event
    // processing) must not start on the same stack.
    if (!possible || !stack->isIdle())
        return;

    try {
        // The guard lives inside the try block, so the busy mark is off before either path
        // refreshes the buttons and emits operationDone.
        StepGuard guard(stack);
        if (undoStep)
            stack->undo();
        else
            stack->redo();
        stack->afterIndexChange();
    } catch (...) {
        // Whatever went wrong, the buttons must show the stack as it now is.
        updateButtons();
        emit operationDone();
        // The caller still gets the exception. As operationDone is emitted on this path too,
        // listeners must not read it as success.
        throw;
    }
    updateButtons();
    emit operationDone();
}

// Adds separate entries that copy text and shortcut, so later updateButtons calls do not change
// them. Disabled commands are left out, which makes the actions' current state decide what the
// menu offers.
void OperationManager::addToContextMenu(UndoView *view, QMenu *menu, bool readOnly)
{
    if (readOnly || !view || !menu)
        return;
    bool separatorAdded = false;
    QAction *undo = undoAction();
    if (undo && undo->isEnabled()) {
        if (!menu->actions().isEmpty()) {
            menu->addSeparator();
            // In a menu that already has three entries the separator goes before Undo, and this
            // flag keeps Redo from getting a second one.
            separatorAdded = true;
        }
        QAction *entry = menu->addAction(databaseIcon(QStringLiteral("undo")), undo->text());
        entry->setShortcut(undo->shortcut());
        connect(entry, &QAction::triggered, this, &OperationManager::undo);
    }
    QAction *redo = redoAction();
    if (redo && redo->isEnabled()) {
        if (!separatorAdded && !menu->actions().isEmpty())
            menu->addSeparator();
        QAction *entry = menu->addAction(databaseIcon(QStringLiteral("redo")), redo->text());
        entry->setShortcut(redo->shortcut());
        connect(entry, &QAction::triggered, this, &OperationManager::redo);
    }
}

void OperationManager::addToPieMenu(UndoView *view, UIUtil::PieMenuIF *menu, bool readOnly)
{
    if (readOnly || !view || !menu)
        return;
    QAction *undoCommand = undoAction();
    // Both items call the slots, so a choice from the pie menu passes the same checks in runStep
    // as the actions do.
    if (undoCommand && undoCommand->isEnabled())
        menu->insertItem(databasePixmapIcon(QStringLiteral("undo")), this, [this] { undo(); });
    QAction *redoCommand = redoAction();
    if (redoCommand && redoCommand->isEnabled())
        menu->insertItem(databasePixmapIcon(QStringLiteral("redo")), this, [this] { redo(); });
}

} // namespace OpMan
} // namespace Orvan
