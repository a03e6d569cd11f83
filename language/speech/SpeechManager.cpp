/*
 * Puts the narration button into a window and turns its toggling into a reading. setup() works in
 * two passes, the first making the actions and the second placing the speak action in toolbar and
 * menu, while focus changes decide which speech view m_currentView holds. Switching the button on
 * makes speak() check the engine, ask that view for a job and start a SpeechController, whose end
 * comes back to speechFinished() to reset button and tool tip. Switching it off stops the engine,
 * which brings about the same end. Windows share the engine through SpeechManagerSingleton, and
 * m_busy tells button changes made here from a person's clicks.
 */
#include "language/speech/SpeechManager.h"

#include "core/Enums.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/SpeechOptionsSignaller.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/SpeechView.h"
#include "language/speech/SpeechController.h"
#include "language/speech/SpeechEngine.h"
#include "language/speech/SpeechManagerSingleton.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "widgets/controls/AnimatedAction.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace SpeechMan {

namespace {

constexpr int SpeechManagerCode = 14;
constexpr int ToolsMenuId = 3;
constexpr int SpeechOptionsPage = 10;
constexpr int WarningLevel = 4;
constexpr int StatusLevel = 7;
const char CommandGroup[] = "speechman";

OrvanBase::AppEnv *options()
{
    return OrvanBase::AppEnv::instance();
}

bool speechOptionEnabled()
{
    return options()->SpeechOptionsUI::SpeechSettingsContainer::speechEnabled();
}

SpeechView *speechViewOf(QObject *object)
{
    // Yields null for a null object as well as for one that is no speech view, so callers can pass
    // whatever has the focus.
    return dynamic_cast<SpeechView *>(object);
}

} // namespace

SpeechManager::SpeechManager(QObject *container)
    : Manager(SpeechManagerCode, container)
    , DocGuard(container, tr("SpeechManager"))
{
    setObjectName(QStringLiteral("SpeechManager"));
}

SpeechManager::~SpeechManager()
{
    clearUI();
}

void SpeechManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Speech, [](OrvanBase::Container *container) {
        auto *manager = new SpeechManager(container);
        container->setSpeechManager(manager);
        return manager;
    });
}

QString SpeechManager::name() const
{
    // The constructor hands the same text to DocGuard, and docLocked() and docUnlocked() compare
    // the holder with it, so both have to change together.
    return tr("SpeechManager");
}

QAction *SpeechManager::speakAction() const
{
    return m_speakAction.data();
}

void SpeechManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    // Pass 0 has to come first, since pass 1 places the action made there; without that action
    // placeCommands() does nothing. Other pass numbers are ignored.
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

void SpeechManager::createCommands(QObject *window)
{
    OrvanBase::Container *owner = container();
    m_speakAction = new OrvanWidgets::AnimatedAction("speak", tr("Na&rration"), QKeySequence(), window, "speak");
    m_speakAction->setCheckable(true);
    setToolTip(speechOptionEnabled());
    // Two options act on this button: this one hides it altogether, while speechOptionEnabled()
    // decides its tip and, later on, whether it can be clicked.
    m_speakAction->setVisible(options()->enableTextToSpeech());
    connect(m_speakAction.data(), &QAction::toggled, this, &SpeechManager::speak);
    if (owner)
        owner->registry()->registerAction(m_speakAction, QLatin1String(CommandGroup), QStringLiteral("speak"));
    m_speakAction->setEnabled(false);

    connectOptions();

    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    if (ribbonWindow && ribbonWindow->isRibbonWindow()) {
        IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
        m_optionsAction = new QAction(icons ? icons->icon(QStringLiteral("speakoptions")) : QIcon(),
                                      tr("Speech Options"), window);
        m_optionsAction->setObjectName(QStringLiteral("speechoptions"));
        connect(m_optionsAction.data(), &QAction::triggered, this, &SpeechManager::onSpeechOptionsClicked);
        if (owner)
            owner->registry()->registerAction(m_optionsAction, QLatin1String(CommandGroup),
                                              QStringLiteral("speechoptions"));
    }
}

void SpeechManager::connectOptions()
{
    SpeechOptionsUI::SpeechOptionsSignaller *signaller = options()->SpeechOptionsUI::SpeechSettingsContainer::signaller();
    if (!signaller)
        return;
    using SpeechLib::SpeechEngine;
    using SpeechOptionsUI::SpeechOptionsSignaller;
    // Every window connects the one engine; the connections are made once.
    if (SpeechEngine *engine = SpeechManagerSingleton::instance()->existingEngine()) {
        // A unique connection works with member functions of a QObject but not with lambdas, so a
        // slot replaced by a lambda would run once for every window that connected it.
        const auto unique = Qt::UniqueConnection;
        connect(signaller, &SpeechOptionsSignaller::speechEngineChanged, engine, &SpeechEngine::setSpeechEngine, unique);
        connect(signaller, &SpeechOptionsSignaller::speechLanguageChanged, engine, &SpeechEngine::setSpeechLanguage,
                unique);
        connect(signaller, &SpeechOptionsSignaller::speechVoiceChanged, engine, &SpeechEngine::setSpeechVoice, unique);
        connect(signaller, &SpeechOptionsSignaller::speechRateChanged, engine, &SpeechEngine::setSpeechRate, unique);
        connect(signaller, &SpeechOptionsSignaller::speechPitchChanged, engine, &SpeechEngine::setSpeechPitch, unique);
        connect(signaller, &SpeechOptionsSignaller::speechVolumeChanged, engine, &SpeechEngine::setSpeechVolume,
                unique);
        connect(signaller, &SpeechOptionsSignaller::speechEnabledChanged, engine, &SpeechEngine::setSpeechEnabled,
                unique);
    }
    connect(signaller, &SpeechOptionsSignaller::speechEnabledChanged, m_speakAction.data(), &QAction::setEnabled);
    connect(signaller, &SpeechOptionsSignaller::speechEnabledChanged, this, &SpeechManager::setToolTip);
}

void SpeechManager::placeCommands(QObject *window)
{
    if (!m_speakAction)
        return;
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window))
        tools->addAction(m_speakAction);
    OrvanBase::addMenuGroup(OrvanBase::windowMenu(container(), ToolsMenuId, window), {m_speakAction});
}

void SpeechManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

void SpeechManager::clearUI()
{
    // The reading is ended while the button still exists. The options action is made in ribbon
    // windows only; elsewhere its pointer is null, and deleting null does nothing.
    abort();
    delete m_speakAction.data();
    delete m_optionsAction.data();
}

void SpeechManager::abort()
{
    if (SpeechManagerSingleton::exists())
        SpeechManagerSingleton::instance()->abort();
}

void SpeechManager::docLocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void SpeechManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void SpeechManager::setToolTip(bool enabled)
{
    if (!m_speakAction)
        return;
    m_speakAction->setToolTip(enabled ? tr("Click to launch text-to-speech for the currently selected items.")
                                      : tr("Text-to-speech disabled. Can be enabled in the text-to-speech options."));
}

void SpeechManager::refuse(const QString &problem)
{
    const QString text = tr("Cannot read aloud: %1").arg(problem);
    emitLogMessage(WarningLevel, text);
    OrvanBase::Container *owner = container();
    UIUtil::MsgBox::showWarning(owner ? owner->mainWindow() : nullptr, tr("Text-to-Speech"), text);
    if (SpeechLib::SpeechEngine *engine = SpeechManagerSingleton::instance()->existingEngine())
        engine->setRunning(false);
    // setChecked(false) emits toggled, which calls speak(false); m_busy makes that call return at
    // once, so the unchecking is not taken for a click to stop.
    m_busy = true;
    if (m_speakAction)
        m_speakAction->setChecked(false);
    m_busy = false;
}

void SpeechManager::speak(bool on)
{
    if (m_busy)
        return;
    SpeechManagerSingleton *speech = SpeechManagerSingleton::instance();
    if (!on) {
        // finishSpeech() emits speechCancelled, on which the controller ends its run and
        // speechFinished() tidies up. Only an existing engine is asked for, since there is nothing
        // to stop without one.
        if (SpeechLib::SpeechEngine *engine = speech->existingEngine()) {
            engine->setRunning(false);
            engine->finishSpeech();
            engine->clearQueue();
        }
        return;
    }
    // Choosing the platform engine happens here, on the first reading.
    SpeechLib::SpeechEngine *engine = speech->engine();
    const QString problem = speech->problem();
    if (!engine || !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    // Has to precede the controller's start, because the engine drops texts that reach it while it
    // is not running.
    engine->setRunning(true);
    SpeechView *view = speechViewOf(m_currentView.data());
    SpeechLib::SpeechJob *job = view ? view->speechJob() : nullptr;
    if (!job)
        return;
    const QString soundProblem = engine->soundProblem();
    // Without sound the reading goes on at its pace all the same, each text in turn.
    engine->setSilent(!soundProblem.isEmpty());
    if (!soundProblem.isEmpty()) {
        emitLogMessage(WarningLevel, soundProblem);
        emitLogMessage(StatusLevel, soundProblem);
    }
    OrvanBase::Container *owner = container();
    // The document window is the parent, so a controller whose reading is still on goes with that
    // window.
    auto *controller = new SpeechLib::SpeechController(engine, job, owner ? owner->docWindow() : nullptr);
    m_controller = controller;
    // Connected before start(), which may end the run within the call: a job without text sends
    // finishedSpeaking at once, and with a later connection the button would stay checked.
    connect(controller, &SpeechLib::SpeechController::finishedSpeaking, this, &SpeechManager::speechFinished,
            Qt::UniqueConnection);
    connect(controller, &SpeechLib::SpeechController::message, this, &SpeechManager::emitLogMessage);
    // The checked button shows the reading; its tip says how it ends.
    if (m_speakAction)
        m_speakAction->setToolTip(tr("Reading aloud. Click to stop."));
    // Comes last for the same reason: speechFinished() may already have run when this returns, and
    // a tip set afterwards would still say that a reading is on.
    controller->start();
}

void SpeechManager::speechFinished()
{
    // Without the flag the unchecking would count as a click and call speak(false), which stops
    // the engine again.
    m_busy = true;
    if (m_speakAction)
        m_speakAction->setChecked(false);
    setToolTip(speechOptionEnabled());
    // The run ends inside the controller's own signal; it goes once that has returned.
    if (m_controller)
        m_controller->deleteLater();
    m_controller.clear();
    m_busy = false;
}

void SpeechManager::updateButtons()
{
    if (m_speakAction)
        m_speakAction->setEnabled(speechOptionEnabled());
}

void SpeechManager::onSpeechOptionsClicked()
{
    OrvanBase::Container *owner = container();
    if (SettingsUI::SettingsUIManager *settings = owner ? owner->settingsUIManager() : nullptr)
        settings->launchSettings(SpeechOptionsPage, true, -1);
}

void SpeechManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // An object that is no speech view leaves m_currentView as it is, so focus on something else
    // does not by itself replace the view to be read. The same view again is passed over, which
    // avoids connecting it twice.
    if (!object || object == m_currentView || !speechViewOf(object))
        return;
    if (m_currentView)
        disconnect(m_currentView.data(), nullptr, this, nullptr);
    // The view is known only as a QObject here, so its signals are given by name; renaming one of
    // them would not be noticed by the compiler.
    OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()");
    OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()");
    m_currentView = object;
}

void SpeechManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!speechViewOf(object))
        return;
    disconnect(object, nullptr, this, nullptr);
    m_currentView.clear();
}

void SpeechManager::viewChanged(QObject *view)
{
    Manager::viewChanged(view);
    if (view && view == m_currentView)
        updateButtons();
}

void SpeechManager::viewRemoved(QObject *view)
{
    Manager::viewRemoved(view);
    if (!view || view != m_currentView)
        return;
    // The stop goes through the engine, whose speechCancelled makes the controller end and the
    // button uncheck. Removing a view other than the current one leaves a reading alone.
    if (SpeechManagerSingleton::exists()) {
        if (SpeechLib::SpeechEngine *engine = SpeechManagerSingleton::instance()->existingEngine())
            engine->finishSpeech();
    }
    if (m_speakAction)
        m_speakAction->setEnabled(speechOptionEnabled());
}

} // namespace SpeechMan
} // namespace Orvan
