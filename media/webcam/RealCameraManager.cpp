/*
 * Puts a camera command into one window and inserts the pictures taken into the view that has the
 * focus there. setup() makes the action and places it, the focus handlers choose the view to
 * follow, and updateButtons() enables the action from that view's state and the document lock.
 * Pictures arrive by another path: the process-wide singleton signals each one to every connected
 * manager, and handleImageCaptured() checks view and lock afresh before inserting. The followed
 * view, m_followed, is the state both paths share.
 */
#include "media/webcam/RealCameraManager.h"

#include "core/Enums.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/RealCameraView.h"
#include "media/webcam/Camera.h"
#include "media/webcam/RealCameraManagerSingleton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace RealCameraMan {

namespace {

constexpr int kRealCameraManagerCode = 8;
constexpr int kToolsMenuId = 3;
const char kGroup[] = "realcamera";

// Gives null for a null object as well as for one that is no camera view, so callers may pass an
// emptied m_followed straight in.
RealCameraView *cameraViewOf(QObject *object)
{
    return dynamic_cast<RealCameraView *>(object);
}

} // namespace

// The title given to DocGuard is the same translated text that name() returns. docLocked() and
// docUnlocked() compare lock holders with name(), so change the two together.
RealCameraManager::RealCameraManager(QObject *container)
    : OrvanBase::Manager(kRealCameraManagerCode, container)
    , DocLib::DocGuard(container, tr("RealCameraManager"))
    , m_widgets(new RealCameraManagerUIWidgets)
{
    setObjectName(QStringLiteral("RealCameraManager"));
    connect(RealCameraManagerSingleton::instance(), &RealCameraManagerSingleton::imageCaptured, this,
            &RealCameraManager::handleImageCaptured);
}

RealCameraManager::~RealCameraManager()
{
    clearUI();
}

void RealCameraManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::RealCamera,
                                                 [](OrvanBase::Container *container) {
                                                     // Runs later, once for each container that asks for
                                                     // this kind, and captures nothing. The container
                                                     // learns of the manager before it is handed back.
                                                     auto *manager = new RealCameraManager(container);
                                                     container->setRealCameraManager(manager);
                                                     return manager;
                                                 });
}

QString RealCameraManager::name() const
{
    return tr("RealCameraManager");
}

void RealCameraManager::init()
{
    emit message(3, QStringLiteral("%1...").arg(name()));
}

// Works in two passes over the same window: pass 0 creates the action, pass 1 puts it into the
// tool bar and menu. Pass 1 without an earlier pass 0 finds no action and does nothing.
void RealCameraManager::setup(int pass, QObject *window)
{
    if (!window || !m_widgets)
        return;
    if (pass == 0) {
        IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
        auto *action = new QAction(icons ? icons->icon(QStringLiteral("camera")) : QIcon(), tr("C&amera"), window);
        action->setObjectName(QStringLiteral("showcamera"));
        action->setWhatsThis(tr("Open camera control to take a photo with the built-in camera."));
        // Stays disabled until updateButtons() finds a followed view that accepts pictures.
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, &RealCameraManager::showCamera);
        m_widgets->cameraAction = action;
        if (OrvanBase::Container *owner = container())
            owner->registry()->registerAction(action, QLatin1String(kGroup), QStringLiteral("showcamera"));
    } else if (pass == 1 && m_widgets->cameraAction) {
        if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window))
            tools->addAction(m_widgets->cameraAction);
        if (QMenu *menu = OrvanBase::windowMenu(container(), kToolsMenuId, window))
            menu->addAction(m_widgets->cameraAction);
    }
}

void RealCameraManager::connectDocumentLocks()
{
    // The clipboard connection is unique, so calling this again does not make updateButtons() run
    // twice per change. qOverload picks the slot without arguments out of the two of that name.
    OrvanBase::followDocumentLocks(container(), this);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, qOverload<>(&RealCameraManager::updateButtons),
            Qt::UniqueConnection);
}

void RealCameraManager::clearUI()
{
    if (!m_widgets)
        return;
    // The action is also a child of the window, which may have deleted it already; the QPointer is
    // then null and the delete does nothing. That makes a second call, such as the one from the
    // destructor, harmless.
    delete m_widgets->cameraAction.data();
    m_widgets->cameraAction.clear();
}

RealCameraView *RealCameraManager::focusedRealCameraView() const
{
    return cameraViewOf(m_followed.data());
}

// A lock held by this manager itself does not count, so its own work on the document does not
// disable the command.
bool RealCameraManager::lockedByAnother() const
{
    return isDocLocked() && !isDocLockedByThis();
}

void RealCameraManager::updateButtons()
{
    updateButtons(focusedRealCameraView(), m_widgets.get());
}

void RealCameraManager::updateButtons(RealCameraView *view, RealCameraManagerUIWidgets *widgets)
{
    if (!widgets || !widgets->cameraAction)
        return;
    widgets->cameraAction->setEnabled(view && view->canInsertImage() && !lockedByAnother());
}

// Moves the signal connections from the old view to the new one. An object that is no camera view
// leaves the followed view as it is, and the view already followed returns early, so its signals
// are not connected a second time.
void RealCameraManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    if (!object || !cameraViewOf(object) || object == m_followed)
        return;
    if (m_followed)
        disconnect(m_followed.data(), nullptr, this, nullptr);
    for (const char *signal : {"selectionChanged()", "textChanged()", "cursorPositionChanged()", "stateChanged()"})
        OrvanBase::connectByName(object, signal, this, "updateButtons()");
    m_followed = object;
    updateButtons();
}

void RealCameraManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!object || !cameraViewOf(object))
        return;
    // Drops every connection from this view to the manager. The action keeps its state here;
    // showCamera() checks for a followed view itself.
    disconnect(object, nullptr, this, nullptr);
    m_followed.clear();
}

void RealCameraManager::viewChanged(QObject *view)
{
    if (view && view == m_followed)
        updateButtons();
}

void RealCameraManager::viewRemoved(QObject *view)
{
    // Disabled directly, because updateButtons() would ask the departing view, which is still
    // followed, and could enable the action again.
    if (view && view == m_followed && m_widgets && m_widgets->cameraAction)
        m_widgets->cameraAction->setEnabled(false);
}

void RealCameraManager::docLocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void RealCameraManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void RealCameraManager::showCamera()
{
    if (signalsBlocked() || !focusedRealCameraView())
        return;
    // The singleton does not remember a failed attempt, so choosing the command again after
    // plugging in a camera looks for one anew.
    RealCameraManagerSingleton *cameras = RealCameraManagerSingleton::instance();
    Camera *camera = cameras->camera();
    if (!camera) {
        OrvanBase::Container *owner = container();
        UIUtil::MsgBox::showWarning(owner ? owner->mainWindow() : nullptr, tr("Camera"),
                                    tr("No camera was found on this computer.\n"
                                       "Connect a camera and choose \"Camera\" again."));
        return;
    }
    // The window may already be open behind others; raising and activating bring it forward in
    // that case.
    camera->show();
    camera->raise();
    camera->activateWindow();
}

void RealCameraManager::handleImageCaptured(const QImage &picture)
{
    // Focus follows one view at a time, so one view takes the picture; a locked document none.
    if (picture.isNull() || lockedByAnother())
        return;
    // Asked again at this moment, since the view may have changed or lost the focus after the
    // camera window was opened.
    RealCameraView *view = focusedRealCameraView();
    if (view && view->canInsertImage())
        view->insertImage(picture);
}

} // namespace RealCameraMan
} // namespace Orvan
