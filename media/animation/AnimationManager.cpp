/*
 * Creates a window's Auto-Rotate and Auto-Arrange commands, keeps them matching the focused view,
 * and runs the timer behind the scheduler's frames. A toggled command reaches a slot that changes
 * the view, and updateButtons then reads the view back and corrects the commands. Because that
 * correction can emit toggled again, the rotation slot compares with the view's state before it
 * acts. Setup pass 0 has to run before pass 1, which places what pass 0 made. Rotation and
 * animation take the document lock, and another holder's lock disables both commands.
 */
#include "media/animation/AnimationManager.h"

#include "core/Enums.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/tasks/Scheduler.h"
#include "framework/views/AnimView.h"
#include "framework/views/CameraView.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/RibbonWindowIF.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/LogicGates.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace Orvan {
namespace AnimMan {

namespace {

constexpr int AnimationManagerCode = 6;
constexpr int MapMenuId = 10;
const char CommandGroup[] = "animation";

OrvanBase::AppEnv *options()
{
    return OrvanBase::AppEnv::instance();
}

CameraMan::CameraView *cameraOf(AnimView *view)
{
    return dynamic_cast<CameraMan::CameraView *>(view);
}

// With continuous arrangement offered, Auto-Arrange is a switch; otherwise a command that
// arranges the map once.
bool arrangeIsSwitch()
{
    return FeatureMan::FeatureManager::isEnabled(FeatureMan::ContinousAutoArrange);
}

} // namespace

// A 12 ms walk leaves 38 ms, and one of 60 ms gives 1. Exactly 50 ms gives 0, which makes the
// timer fire on the next pass of the event loop.
int nextFrameDelay(qint64 frameMs)
{
    const qint64 rest = AnimationManager::FrameMilliseconds - frameMs;
    return rest < 0 ? 1 : int(rest);
}

AnimationManager::AnimationManager(QObject *container)
    : Manager(AnimationManagerCode, container)
    , DocGuard(container, tr("AnimationManager"))
    , m_widgets(new AnimationManagerUIWidgets)
{
    setObjectName(QStringLiteral("AnimationManager"));
}

// Runs clearUI while the members still exist; inside a destructor the call reaches this class's
// own version.
AnimationManager::~AnimationManager()
{
    clearUI();
    if (m_frameTimer) {
        m_frameTimer->stop();
        m_frameTimer->deleteLater();
    }
}

void AnimationManager::registerKind()
{
    // The container gets the same object in two roles, as the animation manager and as the task
    // interface.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Animation, [](OrvanBase::Container *container) {
        auto *manager = new AnimationManager(container);
        container->setAnimationManager(manager);
        container->setAnimationManagerTaskIF(manager);
        return manager;
    });
}

QString AnimationManager::name() const
{
    return tr("AnimationManager");
}

Scheduler *AnimationManager::scheduler()
{
    return m_scheduler.get();
}

QAction *AnimationManager::autoRotateAction() const
{
    return m_widgets ? m_widgets->autoRotate.data() : nullptr;
}

QAction *AnimationManager::autoArrangeAction() const
{
    return m_widgets ? m_widgets->autoArrange.data() : nullptr;
}

// The view is kept as a QObject and cast across to its interface on each call, so a destroyed view
// reads as null.
AnimView *AnimationManager::focusedView() const
{
    return dynamic_cast<AnimView *>(m_focusedView.data());
}

// A pass other than 0 and 1 does nothing.
void AnimationManager::setup(int pass, QObject *window)
{
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

void AnimationManager::createCommands(QObject *window)
{
    (void)window;
    auto *rotate = new OrvanWidgets::AnimatedAction("rotatemindmap", tr("Auto-&Rotate"), QKeySequence(), nullptr,
                                                    "autorotateaction");
    rotate->setCheckable(true);
    rotate->setWhatsThis(tr("Auto-Rotate the map around the central idea."));
    // toggled also fires when code calls setChecked, and viewRemoved and updateButtons rely on
    // that to stop a rotation and release the lock.
    connect(rotate, &QAction::toggled, this, &AnimationManager::toggleRotation);

    auto *arrange = new OrvanWidgets::AnimatedAction("arrangemindmap", tr("Auto-&Arrange"), QKeySequence(), nullptr,
                                                     nullptr);
    arrange->setWhatsThis(tr("Auto-Arrange the map."));
    // As a switch the command holds a state that stopFrameTimerIfIdle and updateButtons read; as a
    // one-shot command it stays uncheckable and reads as unchecked.
    if (arrangeIsSwitch()) {
        arrange->setCheckable(true);
        connect(arrange, &QAction::toggled, this, &AnimationManager::toggleContinousAutoArrange);
    } else {
        connect(arrange, &QAction::triggered, this, &AnimationManager::autoArrange);
    }
    m_widgets->autoRotate = rotate;
    m_widgets->autoArrange = arrange;
    if (OrvanBase::Container *owner = container()) {
        owner->registry()->registerAction(rotate, QLatin1String(CommandGroup), QStringLiteral("autorotatemindmap"));
        owner->registry()->registerAction(arrange, QLatin1String(CommandGroup), QStringLiteral("autoarrangemindmap"));
    }

    m_scheduler.reset(new Scheduler);
    // A repeated pass 0 replaces the scheduler but keeps the timer, so timeout is not connected to
    // tick twice.
    if (!m_frameTimer) {
        m_frameTimer = new QTimer(this);
        connect(m_frameTimer.data(), &QTimer::timeout, this, &AnimationManager::tick);
    }
    updateButtons();
}

void AnimationManager::placeCommands(QObject *window)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    if (main && ribbonWindow && ribbonWindow->isRibbonWindow() && m_widgets->autoArrange) {
        // statusBar() creates a plain bar when the window has none, so the cast decides whether a
        // ribbon bar must replace it. The camera manager makes the same test, so whichever places
        // its commands first installs the bar and the other reuses it.
        auto *bar = qobject_cast<RibbonKit::RibbonStatusBar *>(main->statusBar());
        if (!bar) {
            bar = new RibbonKit::RibbonStatusBar(main);
            main->setStatusBar(bar);
        }
        bar->addAction(m_widgets->autoArrange);
    }

    QMenu *mapMenu = OrvanBase::windowMenu(container(), MapMenuId, window);
    QToolBar *mapBar = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarMindMap, window);
    OptionsUI::OptionsSignaller *signaller = options()->OptionsUI::OptionsSettingsContainer::signaller();
    // The commands show only while the 3-D view and their own option are on. Without the map
    // tool bar (a ribbon window) the gates live with the manager, so the ribbon's buttons
    // follow the options too.
    const auto place = [&](QAction *action, const char *gateName, bool second,
                           void (OptionsUI::OptionsSignaller::*secondChanged)(bool)) {
        if (!action)
            return;
        if (mapMenu)
            mapMenu->addAction(action);
        if (mapBar)
            mapBar->addAction(action);
        QObject *gateParent = mapBar ? static_cast<QObject *>(mapBar) : this;
        auto *gate = new UIUtil::LogicAND(gateParent, gateName, options()->enableThreeDeeView(), second);
        if (signaller) {
            connect(signaller, &OptionsUI::OptionsSignaller::enableThreeDeeViewChanged, gate, &UIUtil::LogicAND::input1);
            connect(signaller, secondChanged, gate, &UIUtil::LogicAND::input2);
        }
        connect(gate, &UIUtil::LogicAND::output, action, &QAction::setVisible);
        // Connecting emits nothing, so the first visibility has to be pushed, and only after the
        // action is connected.
        gate->sendOutput();
        // Kept as weak pointers because a gate parented to the tool bar can be deleted with it
        // before clearUI runs.
        m_gates.append(gate);
    };
    place(m_widgets->autoRotate, "logicand_autorotate", options()->enableAutoRotate(),
          &OptionsUI::OptionsSignaller::enableAutoRotateChanged);
    place(m_widgets->autoArrange, "logicand_autoarrange", options()->enableAutoArrange(),
          &OptionsUI::OptionsSignaller::enableAutoArrangeChanged);
}

void AnimationManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

// The destructor may call this after an earlier clean-up; the weak pointers are null by then, and
// deleting null does nothing. Deleting an action also removes it from the menus and bars that show
// it.
void AnimationManager::clearUI()
{
    for (const QPointer<QObject> &gate : qAsConst(m_gates))
        delete gate.data();
    m_gates.clear();
    if (!m_widgets)
        return;
    delete m_widgets->autoRotate.data();
    delete m_widgets->autoArrange.data();
}

// The manager's own lock, held while its view rotates or animates, does not count; otherwise the
// commands would disable themselves and a rotation could not be switched off from them.
bool AnimationManager::lockedByOther() const
{
    return isDocLocked() && !isDocLockedByThis();
}

void AnimationManager::docLocked(const QString &holder)
{
    // Holders are compared with name(), which returns the same translated text the constructor
    // gives DocGuard; the two must stay equal. The manager's own lock needs no refresh here
    // because the toggle slots end with updateButtons.
    if (holder != name())
        updateButtons();
}

void AnimationManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

// Only switching on is refused under another holder's lock, so a rotation can still be ended then.
// When updateButtons sets the command to match the view, this runs again, and the isAutoRotating
// tests keep the view from being started or stopped twice.
void AnimationManager::toggleRotation(bool on)
{
    if (on && lockedByOther())
        return;
    if (CameraMan::CameraView *camera = cameraOf(focusedView())) {
        if (on) {
            lockDoc();
            if (!camera->isAutoRotating()) {
                camera->setAutoRotating(true);
                startFrameTimer();
            }
        } else {
            unlockDoc();
            if (camera->isAutoRotating())
                camera->setAutoRotating(false);
            // The command is already unchecked when toggled arrives, so the timer stops here
            // unless arranging or an animation still needs it.
            stopFrameTimerIfIdle();
        }
    }
    updateButtons();
}

// Follows the same steps as toggleRotation, but no command shows this state; stopFrameTimerIfIdle
// therefore asks the view itself whether it animates.
void AnimationManager::toggleAnimation(bool on)
{
    if (on && lockedByOther())
        return;
    if (AnimView *view = focusedView()) {
        if (on) {
            lockDoc();
            if (!view->isAnimating()) {
                view->startAnimation();
                startFrameTimer();
            }
        } else {
            unlockDoc();
            if (view->isAnimating())
                view->stopAnimation();
            stopFrameTimerIfIdle();
        }
    }
    updateButtons();
}

// Another holder's lock blocks both directions here, unlike toggleRotation, which lets switching
// off through.
void AnimationManager::toggleContinousAutoArrange(bool on)
{
    if (lockedByOther())
        return;
    if (AnimView *view = focusedView())
        view->setContinuousAutoArrange(on);
    updateButtons();
}

void AnimationManager::autoArrange()
{
    if (lockedByOther())
        return;
    if (AnimView *view = focusedView())
        view->autoArrange();
    updateButtons();
}

// A timer already running is left alone, since starting it again would push the pending frame back
// to a full 50 ms. The single shot leaves re-arming to tick, which subtracts the time the frame
// took.
void AnimationManager::startFrameTimer()
{
    if (!m_frameTimer || m_frameTimer->isActive())
        return;
    m_frameTimer->setSingleShot(true);
    m_frameTimer->start(FrameMilliseconds);
}

void AnimationManager::stopFrameTimerIfIdle()
{
    QAction *rotate = autoRotateAction();
    QAction *arrange = autoArrangeAction();
    if ((rotate && rotate->isChecked()) || (arrange && arrange->isChecked()))
        return;
    // A running animation of the view needs its frames too.
    if (AnimView *view = focusedView()) {
        if (view->isAnimating())
            return;
    }
    if (m_frameTimer)
        m_frameTimer->stop();
}

void AnimationManager::tick()
{
    if (!m_frameTimer)
        return;
    // As a public slot tick can also be called directly, so a pending shot is cancelled first and
    // does not add a frame of its own.
    m_frameTimer->stop();
    QElapsedTimer frame;
    frame.start();
    if (m_scheduler)
        m_scheduler->tick();
    // The scheduler's tasks may have ended this window's life with the timer.
    if (!m_frameTimer)
        return;
    // Re-arming after the walk keeps frame starts about 50 ms apart: a walk of 20 ms is followed
    // by a wait of 30. Slow walks cannot pile up, because the next one is scheduled only once this
    // one has returned.
    m_frameTimer->setSingleShot(true);
    m_frameTimer->start(nextFrameDelay(frame.elapsed()));
}

void AnimationManager::updateButtons()
{
    updateButtons(focusedView(), m_widgets.get());
}

// Works out both commands from the view and the lock; a null view leaves both disabled and
// unchecked. Rotating and continuous arranging exclude each other: while the view rotates,
// Auto-Arrange is disabled, and while it arranges, Auto-Rotate is.
void AnimationManager::updateButtons(AnimView *view, AnimationManagerUIWidgets *widgets)
{
    if (!widgets)
        return;
    bool canRotate = false;
    bool rotating = false;
    bool arranging = false;
    bool arrangePresent = false;
    if (view) {
        CameraMan::CameraView *camera = cameraOf(view);
        if (widgets->autoRotate && camera) {
            canRotate = camera->canAutoRotate();
            if (camera->isAutoRotating()) {
                rotating = canRotate;
                // The view lost what rotating needs (its 3-D mode): the rotation stops, and
                // unchecking the command below releases the lock.
                if (!canRotate)
                    camera->setAutoRotating(false);
            }
        }
        if (widgets->autoArrange) {
            arrangePresent = true;
            arranging = view->isContinuousAutoArrange();
        }
    }
    bool rotateEnabled = canRotate && !arranging;
    bool arrangeEnabled = arrangePresent && !rotating;
    // Under another holder's lock the check marks still show the view's state; only the commands
    // are disabled.
    if (lockedByOther()) {
        rotateEnabled = false;
        arrangeEnabled = false;
    }
    if (widgets->autoRotate) {
        widgets->autoRotate->setEnabled(rotateEnabled);
        // Signals stay unblocked so that toggleRotation runs and settles the lock and the timer.
        // It calls updateButtons again, but by then the command agrees with the view and the
        // recursion ends.
        if (widgets->autoRotate->isChecked() != rotating)
            widgets->autoRotate->setChecked(rotating);
    }
    if (widgets->autoArrange) {
        widgets->autoArrange->setEnabled(arrangeEnabled);
        // The one-shot form of the command is not checkable, so it has no state to show.
        if (widgets->autoArrange->isCheckable() && widgets->autoArrange->isChecked() != arranging)
            widgets->autoArrange->setChecked(arranging);
    }
}

void AnimationManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // Focus moving to something that is no AnimView leaves the current view in charge. The same
    // view coming back is skipped too, as connecting it again would run updateButtons twice for
    // one signal.
    if (!object || object == m_focusedView || !dynamic_cast<AnimView *>(object))
        return;
    if (m_focusedView)
        disconnect(m_focusedView.data(), nullptr, this, nullptr);
    // The object is known here only as a QObject, so its signals are found by signature.
    OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()");
    OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()");
    m_focusedView = object;
}

void AnimationManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!object || !dynamic_cast<AnimView *>(object))
        return;
    disconnect(object, nullptr, this, nullptr);
    // A view that loses the focus late must not clear the one that has already taken over.
    if (object == m_focusedView)
        m_focusedView.clear();
}

void AnimationManager::viewChanged(QObject *view)
{
    Manager::viewChanged(view);
    if (view && view == m_focusedView)
        updateButtons();
}

void AnimationManager::viewRemoved(QObject *object)
{
    Manager::viewRemoved(object);
    if (!object || object != m_focusedView)
        return;
    // m_focusedView must still point at the view here: unchecking leads to toggleRotation, and
    // both it and toggleAnimation act on focusedView(). Clearing it earlier would leave the view
    // running and the lock held.
    auto *view = dynamic_cast<AnimView *>(object);
    CameraMan::CameraView *camera = cameraOf(view);
    // Unchecking stops the rotation and gives the document lock back.
    if (camera && camera->isAutoRotating() && autoRotateAction())
        autoRotateAction()->setChecked(false);
    if (view && view->isAnimating())
        toggleAnimation(false);
    // The null view disables both commands although m_focusedView is still set.
    updateButtons(nullptr, m_widgets.get());
}

void AnimationManager::addToPieMenu(AnimView *view, UIUtil::PieMenuIF *menu, bool readOnly)
{
    (void)readOnly;
    if (!menu)
        return;
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    const auto add = [&](QAction *action, const char *iconName) {
        QIcon icon = icons ? icons->icon(QLatin1String(iconName)) : action->icon();
        // The menu entry may outlive the action, so the callback holds a weak pointer and tests
        // it, along with the enabled state, when the entry is picked.
        QPointer<QAction> target(action);
        menu->insertItem(icon, action, [target]() {
            if (target && target->isEnabled())
                target->trigger();
        });
    };
    CameraMan::CameraView *camera = cameraOf(view);
    // Auto-Rotate is offered by what this view can do, Auto-Arrange by the visibility its gate
    // last set.
    if (autoRotateAction() && camera && camera->canAutoRotate())
        add(autoRotateAction(), "rotatemindmap");
    if (autoArrangeAction() && autoArrangeAction()->isVisible())
        add(autoArrangeAction(), "arrangemindmap");
}

// The shared actions themselves go into the menu, which takes no ownership, so the entries show
// the live check mark and enabled state.
void AnimationManager::addToContextMenu(AnimView *view, QMenu *menu, bool readOnly)
{
    (void)readOnly;
    if (!menu)
        return;
    CameraMan::CameraView *camera = cameraOf(view);
    if (autoRotateAction() && camera && camera->canAutoRotate())
        menu->addAction(autoRotateAction());
    if (autoArrangeAction() && autoArrangeAction()->isVisible())
        menu->addAction(autoArrangeAction());
}

} // namespace AnimMan
} // namespace Orvan
