/*
 * Ties a window's checkable presenter action to the panel that runs its presentation. The action's
 * checked state drives the rest: checking it creates the panel on first use and begins, and
 * unchecking it stops the panel and hides the dock. A stop that starts in the panel comes back
 * through its stop() signal, which unchecks the action and so takes the same way out. setup()
 * works in passes, and pass 1 relies on the action made in pass 0. Lock changes only refresh
 * whether the action is enabled.
 */
#include "media/presentation/PresentationManager.h"

#include "core/Enums.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/DocContainer.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerKind.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/views/PresentationView.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"
#include "media/presentation/PresentationControl.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "widgets/controls/AnimatedAction.h"

#include <QDockWidget>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>

namespace Orvan {
namespace PresentationMan {

namespace {
constexpr int PresentationManagerCode = 20;
constexpr int ToolsMenuId = 3;
constexpr int PresenterSettingsPage = 5;
const char CommandGroup[] = "presentationman";

OrvanBase::AppEnv *options()
{
    return OrvanBase::AppEnv::instance();
}

// Returns the document only when its settings exist too, which lets createControl() use
// documentSettings() without a check of its own. A window that is not a DocContainer gives null.
Document::DocumentObj *documentOf(QObject *docWindow)
{
    auto *holder = dynamic_cast<DocLib::DocContainer *>(docWindow);
    auto *document = holder ? qobject_cast<Document::DocumentObj *>(holder->doc()) : nullptr;
    return document && document->documentSettings() ? document : nullptr;
}
} // namespace

PresentationManager::PresentationManager(QObject *container)
    : Manager(PresentationManagerCode, container)
    , DocGuard(container, tr("PresentationManager"))
    , m_widgets(new PresentationManagerUIWidgets)
{
    setObjectName(QStringLiteral("PresentationManager"));
}

PresentationManager::~PresentationManager()
{
    clearUI();
}

void PresentationManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Presentation,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new PresentationManager(container);
                                                      container->setPresentationManager(manager);
                                                      return manager;
                                                  });
}

// The constructor hands the same text to DocGuard, and docLocked() and docUnlocked() compare the
// holder with it. The two strings have to stay equal for that comparison to pick out this manager.
QString PresentationManager::name() const
{
    return tr("PresentationManager");
}

QAction *PresentationManager::presenterAction() const
{
    return m_widgets->presenter.data();
}

QAction *PresentationManager::presenterSettingsAction() const
{
    return m_widgets->presenterSettings.data();
}

PresentationControl *PresentationManager::control() const
{
    return m_widgets->control.data();
}

QDockWidget *PresentationManager::dock() const
{
    return m_widgets->dock.data();
}

void PresentationManager::setup(int pass, QObject *window)
{
    OrvanBase::Container *owner = container();
    if (pass == 0) {
        auto *presenter = new OrvanWidgets::AnimatedAction("presenter", tr("P&resenter"), QKeySequence(), this,
                                                           "presenter");
        presenter->setCheckable(true);
        // The option sets the visibility once here, and the signal below keeps it in step
        // afterwards. Without a signaller it stays as set.
        presenter->setVisible(options()->enablePresenter());
        if (OptionsUI::OptionsSignaller *signaller = options()->OptionsUI::OptionsSettingsContainer::signaller())
            connect(signaller, &OptionsUI::OptionsSignaller::enablePresenterChanged, presenter, &QAction::setVisible);
        connect(presenter, &QAction::toggled, this, &PresentationManager::togglePresentation);
        m_widgets->presenter = presenter;
        if (owner)
            owner->registry()->registerAction(presenter, QLatin1String(CommandGroup), QStringLiteral("launchpresentation"));
        auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
        // The interface alone is not enough: a window may implement it and still report that it is
        // not a ribbon window, and then it gets no settings action.
        if (ribbonWindow && ribbonWindow->isRibbonWindow()) {
            IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
            auto *settings = new QAction(icons ? QIcon(icons->pixmap(QStringLiteral("presentersettings"))) : QIcon(),
                                         tr("Presenter Settings"), window);
            connect(settings, &QAction::triggered, this, &PresentationManager::onPresenterSettingsClicked);
            m_widgets->presenterSettings = settings;
            if (owner)
                owner->registry()->registerAction(settings, QLatin1String(CommandGroup),
                                                  QStringLiteral("presentersettings"));
        }
        // The enabled state is worked out at once, because the next refresh comes only with a lock
        // change.
        updateButtons();
    } else if (pass == 1 && m_widgets->presenter) {
        // Tool bar and menu are looked up separately, so a window that lacks one still gets the
        // action in the other.
        if (QToolBar *tools = OrvanBase::windowToolBar(owner, Global::Enums::ToolBarTools, window))
            tools->addAction(m_widgets->presenter);
        if (QMenu *menu = OrvanBase::windowMenu(owner, ToolsMenuId, window))
            menu->addAction(m_widgets->presenter);
    }
}

void PresentationManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

// The control goes before the dock. It is the dock's child, so deleting the dock first would
// destroy it from within the dock's own destruction. The settings action is left out because the
// window is its parent and deletes it.
void PresentationManager::clearUI()
{
    delete m_widgets->presenter.data();
    delete m_widgets->control.data();
    delete m_widgets->dock.data();
}

// A lock that this manager holds itself does not count and leaves the action enabled.
bool PresentationManager::lockedByOther() const
{
    return isDocLocked() && !isDocLockedByThis();
}

// The control outlives a presentation, so its existence alone says nothing. isVisible() turns
// false as soon as the dock around it is hidden.
bool PresentationManager::isPresenterActive() const
{
    return m_widgets->control && m_widgets->control->isVisible();
}

void PresentationManager::stopPresenter()
{
    if (m_widgets->control)
        m_widgets->control->handleStopClicked();
}

void PresentationManager::docLocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void PresentationManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

// The document window has to implement PresentationView, the view has to report a presentation as
// available, and nobody else may hold the lock. Without a container the view is null and the
// action is disabled.
void PresentationManager::updateButtons()
{
    if (!m_widgets->presenter)
        return;
    OrvanBase::Container *owner = container();
    auto *view = dynamic_cast<PresentationView *>(owner ? owner->docWindow() : nullptr);
    m_widgets->presenter->setEnabled(view && view->presentationAvailable() && !lockedByOther());
}

// Unchecking fires toggled, so togglePresentation(false) runs nested inside the call that refused.
// If a control is left from an earlier presentation, that also stops it and hides the dock.
void PresentationManager::refuse()
{
    if (m_widgets->presenter)
        m_widgets->presenter->setChecked(false);
}

bool PresentationManager::createControl()
{
    OrvanBase::Container *owner = container();
    QObject *docWindow = owner ? owner->docWindow() : nullptr;
    QMainWindow *main = owner ? owner->mainWindow() : nullptr;
    QDockWidget *dock = m_widgets->dock;
    if (!dock) {
        if (auto *docks = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(owner, OrvanBase::ManagerKind::DockWidgets))
            dock = docks->dockPanel(Global::Enums::DockPresentationControl, main);
        // Without the window's dock panels the manager keeps a floating panel of its own.
        if (!dock && main) {
            dock = new QDockWidget(main);
            dock->setObjectName(QStringLiteral("PresentationControlDock"));
            dock->setFloating(true);
        }
        // The dock is kept even when the document check below fails, so a later attempt reuses it
        // instead of making another.
        m_widgets->dock = dock;
    }
    if (!dock)
        return false;
    dock->setWindowTitle(tr("Presentation Control"));
    dock->setAllowedAreas(Qt::NoDockWidgetArea);
    Document::DocumentObj *document = documentOf(docWindow);
    // A window without a document of ours has no presentation style to present by.
    if (!document)
        return false;
    auto *control = new PresentationControl(dock, owner, document->documentSettings()->presentationStyle(),
                                            Qt::NoDockWidgetArea);
    dock->setWidget(control);
    control->setDock(dock);
    // The target is set only here. Later presentations reuse the control and read just the style
    // anew in begin().
    control->setTarget(docWindow);
    connect(control, &PresentationControl::stop, this, &PresentationManager::stopPresentation);
    m_widgets->control = control;
    return true;
}

void PresentationManager::togglePresentation(bool on)
{
    // Blocked signals mark a stop that is already under way. The blocker below blocks this manager
    // and not the action, so the action still reports a change and this test keeps the nested call
    // out.
    if (signalsBlocked())
        return;
    OrvanBase::Container *owner = container();
    QObject *docWindow = owner ? owner->docWindow() : nullptr;
    if (!on) {
        if (m_widgets->dock)
            m_widgets->dock->setFloating(true);
        if (m_widgets->control) {
            const QSignalBlocker blocker(this);
            // A click on Stop runs handleStopClicked(), stop(), stopPresentation() and the
            // unchecked action, and so arrives here to call handleStopClicked() a second time. The
            // second stop() finds the action already unchecked, so no toggle follows and the chain
            // ends. The view's endPresentation() is called twice on this path and has to allow for
            // it.
            m_widgets->control->handleStopClicked();
            if (m_widgets->dock)
                m_widgets->dock->hide();
        }
        return;
    }
    auto *view = dynamic_cast<PresentationView *>(docWindow);
    // The layout is applied first, so the content check below sees the view in the layout it is
    // presented in.
    if (view)
        view->applyViewLayout();
    if (!view || !view->hasPresentableContent()) {
        refuse();
        return;
    }
    if (!m_widgets->control && !createControl()) {
        refuse();
        return;
    }
    if (QDockWidget *dock = m_widgets->dock) {
        // begin() sizes and places the panel only while the dock floats, so this has to happen
        // before it.
        dock->setFloating(true);
        dock->setAllowedAreas(Qt::NoDockWidgetArea);
        // The panel shows all its buttons from the first presentation on: a dock panel of the
        // window comes with the size it last had, too small for them.
        const QMargins margins = dock->contentsMargins();
        // A hint of 400 x 60 with margins of 4 on every side gives 408 x 68. For a floating dock,
        // fitDock() replaces this minimum during begin(), when the icons and style of the
        // presentation are known.
        dock->setMinimumSize(m_widgets->control->sizeHint()
                             + QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
        dock->adjustSize();
        dock->show();
    }
    m_widgets->control->begin();
}

void PresentationManager::stopPresentation()
{
    // toggled fires only on a change, so this leads to the hidden dock while the action is checked
    // and does nothing when it is already unchecked.
    if (m_widgets->presenter)
        m_widgets->presenter->setChecked(false);
}

void PresentationManager::controllerVisibilityChanged(bool)
{
}

void PresentationManager::onPresenterSettingsClicked()
{
    OrvanBase::Container *owner = container();
    // Without a container or a settings manager the click does nothing.
    if (SettingsUI::SettingsUIManager *settings = owner ? owner->settingsUIManager() : nullptr)
        settings->launchSettings(PresenterSettingsPage, false, -1);
}

} // namespace PresentationMan
} // namespace Orvan
