/*
 * Keeps one toolbar button in step with the focused IdeaStatusView and applies the status picked
 * there to that view. setup builds the button in pass 0 and places it in pass 1, so the passes
 * must run in that order. Gaining focus stores the view in m_followed, which viewChanged,
 * viewRemoved and updateButtons all work from. A click runs the other way: the entry's position
 * becomes a status number, and setIdeaStatus hands it to the view inside one undo step.
 */
#include "editors/status/IdeaStatusManager.h"

#include "core/Enums.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/IdeaMapStyle.h"
#include "editors/status/IdeaStatusToolButtonMenu.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "framework/views/IdeaStatusView.h"

#include <QStringList>
#include <QToolBar>

namespace Orvan {
namespace IdeaStatusMan {

namespace {

constexpr int kIdeaStatusManagerCode = 8;
const char kGroup[] = "ideastatusman";
const char kMenuName[] = "ideastatusmenu";

// Null both for a null object and for one that does not implement IdeaStatusView, so callers test
// just the result.
IdeaStatusView *statusViewOf(QObject *object)
{
    return dynamic_cast<IdeaStatusView *>(object);
}

} // namespace

IdeaStatusManager::IdeaStatusManager(QObject *container)
    : OrvanBase::Manager(kIdeaStatusManagerCode, container)
    , DocLib::DocGuard(container, tr("IdeaStatusManager"))
    , m_widgets(new IdeaStatusManagerUIWidgets)
{
    setObjectName(QStringLiteral("IdeaStatusManager"));
}

IdeaStatusManager::~IdeaStatusManager()
{
    // The menu is created without a parent, so one that never reached a toolbar has no other owner
    // to delete it.
    clearUI();
}

void IdeaStatusManager::registerKind()
{
    // This only stores the lambda; a manager is built when the lambda is called with a container.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::IdeaStatus,
                                                 [](OrvanBase::Container *container) {
                                                     auto *manager = new IdeaStatusManager(container);
                                                     container->setIdeaStatusManager(manager);
                                                     return manager;
                                                 });
}

// Must stay the same text the constructor gives DocGuard, because docLocked and docUnlocked
// compare lock holders with it.
QString IdeaStatusManager::name() const
{
    return tr("IdeaStatusManager");
}

void IdeaStatusManager::setup(int pass, QObject *window)
{
    // Passes other than 0 and 1 do nothing.
    if (!window || !m_widgets)
        return;
    if (pass == 0)
        createMenu();
    else if (pass == 1)
        placeMenu(window);
}

void IdeaStatusManager::createMenu()
{
    auto *menu = new IdeaStatusToolButtonMenu(nullptr, nullptr);
    menu->setObjectName(QLatin1String(kMenuName));
    menu->hide();
    menu->setToolTip(tr("Idea Status Selection"));
    menu->setWhatsThis(tr("Set the status of the selected ideas."));
    menu->setEnabled(false);
    connect(menu, &IdeaStatusToolButtonMenu::clicked, this, &IdeaStatusManager::handleEntryClicked);
    // Held by QPointer because the toolbar may destroy the menu first; the pointer then turns
    // null, and users of it check for that.
    m_widgets->statusMenu = menu;
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerSelectionMenu(menu, QLatin1String(kGroup), QLatin1String(kMenuName),
                                                 tr("Idea Status Selection"));
}

void IdeaStatusManager::placeMenu(QObject *window)
{
    QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window);
    // addWidget hands the menu over to the toolbar. Without a Tools toolbar the menu stays hidden
    // and parentless until clearUI deletes it.
    if (tools && m_widgets->statusMenu)
        tools->addWidget(m_widgets->statusMenu);
}

void IdeaStatusManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

void IdeaStatusManager::clearUI()
{
    if (!m_widgets)
        return;
    // Deleting null is harmless, so a second call, such as the destructor's after an earlier
    // clearUI, does nothing.
    delete m_widgets->statusMenu.data();
    m_widgets->statusMenu.clear();
}

IdeaStatusView *IdeaStatusManager::focusedIdeaStatusView() const
{
    return statusViewOf(m_followed.data());
}

void IdeaStatusManager::updateButtons()
{
    updateButtons(focusedIdeaStatusView(), m_widgets.get());
}

void IdeaStatusManager::updateButtons(IdeaStatusView *view, IdeaStatusManagerUIWidgets *widgets)
{
    if (!widgets)
        return;
    // A lock held by this manager itself must not switch off its own button.
    const bool lockedByOther = isDocLocked() && !isDocLockedByThis();
    const bool enabled = view && view->canSetStatus() && !lockedByOther;
    const int current = view ? view->currentStatus() : -1;
    if (IdeaStatusToolButtonMenu *menu = widgets->statusMenu.data()) {
        menu->setEnabled(enabled);
        // No common status, or one without an entry: the button keeps the entry it showed.
        const int entry = menu->entryOfStatus(current);
        // If status 1 has no picture, the entries stand for statuses 0 and 2: status 2 selects
        // entry 1, while status 1 finds -1 and is skipped.
        if (current >= 0 && entry >= 0)
            menu->setCurrentIndex(entry);
    }
}

void IdeaStatusManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // Focus moving to an object that is no IdeaStatusView leaves the followed view and its
    // connections as they are.
    if (!object || !statusViewOf(object) || object == m_followed)
        return;
    // Drops every connection from the old view to this manager, not just the two made below.
    if (m_followed)
        disconnect(m_followed.data(), nullptr, this, nullptr);
    for (const char *signal : {"selectionChanged()", "stateChanged()"})
        OrvanBase::connectByName(object, signal, this, "updateButtons()");
    // Following does not refresh the button by itself; that waits for viewChanged or one of the
    // signals connected above. viewChanged ignores a view that is not yet stored here.
    m_followed = object;
}

void IdeaStatusManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!object || !statusViewOf(object))
        return;
    disconnect(object, nullptr, this, nullptr);
    m_followed.clear();
}

void IdeaStatusManager::viewChanged(QObject *view)
{
    IdeaStatusView *statusView = statusViewOf(view);
    if (!view || view != m_followed || !statusView)
        return;
    // The entries are rebuilt before updateButtons runs, because it looks up the current status
    // among them.
    if (IdeaStatusToolButtonMenu *menu = m_widgets ? m_widgets->statusMenu.data() : nullptr)
        menu->setIdeaMapStyle(qobject_cast<Document::IdeaMapStyle *>(statusView->ideaMapStyle()));
    updateButtons();
}

void IdeaStatusManager::viewRemoved(QObject *view)
{
    // Removing a view other than the followed one must not empty the button.
    if (!view || view != m_followed || !m_widgets)
        return;
    if (IdeaStatusToolButtonMenu *menu = m_widgets->statusMenu.data()) {
        menu->clearEntries();
        menu->setEnabled(false);
    }
}

void IdeaStatusManager::docLocked(const QString &holder)
{
    // Taking its own lock changes nothing for the button, since updateButtons does not count that
    // lock.
    if (holder != name())
        updateButtons();
}

void IdeaStatusManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void IdeaStatusManager::handleEntryClicked(int entry)
{
    IdeaStatusToolButtonMenu *menu = m_widgets ? m_widgets->statusMenu.data() : nullptr;
    // The position in the list is not the status number, since markers without a picture have no
    // entry; -1 means there is nothing to set.
    const int status = menu ? menu->statusOfEntry(entry) : -1;
    if (status >= 0)
        setIdeaStatus(status);
}

void IdeaStatusManager::setIdeaStatus(int status)
{
    IdeaStatusView *view = focusedIdeaStatusView();
    if (!view)
        return;
    // Every selected idea's change is one step, named after the marker.
    Document::DocumentObj *document = Document::DocumentObj::toDocumentObj(currentDoc());
    auto *style = qobject_cast<Document::IdeaMapStyle *>(view->ideaMapStyle());
    const QStringList texts = style ? style->ideaStatusMarkerTextList() : QStringList();
    // The step's name falls back to the number when the style has no text for it: with three
    // texts, status 1 gives the second text and status 5 gives "5".
    const QString marker = status >= 0 && status < texts.size() ? texts.at(status) : QString::number(status);
    OrvanUtil::OperationStack *stack = document ? document->undoStack() : nullptr;
    // The handle has to be a named local: it lives to the end of the function, so setStatus runs
    // while the step is open. Without a document or stack it is empty and the status is still set.
    const OrvanUtil::OperationHandle step =
        stack ? stack->operation(tr("set status to %1").arg(marker), false) : OrvanUtil::OperationHandle();
    view->setStatus(status);
}

} // namespace IdeaStatusMan
} // namespace Orvan
