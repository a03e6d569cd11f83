/*
 * Carries out the program's start behind the splash screen. The constructor only queues startup,
 * which then works through a fixed order: settings and feature switches, document defaults, user
 * folders and skin, then icons, fonts and shapes, and last the registration of the managers.
 * Documents come after all of that, from a saved session or else from the paths in m_handOver and
 * the files waiting in the loader. Most steps read AppEnv or FeatureManager, so they cannot move
 * ahead of the point where startup creates these.
 */
#include "app/startup/MainStartup.h"

#include "app/dock/DockWidgetManager.h"
#include "app/docman/DocumentManager.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindowManager.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/help/HelpManager.h"
#include "app/session/SessionManager.h"
#include "app/startup/AppShellLogging.h"
#include "app/startup/ProductIdentity.h"
#include "app/update/UpdateInfoDialog.h"
#include "core/Exception.h"
#include "core/Settings.h"
#include "document/styles/StyleDefaults.h"
#include "document/styles/TOCStyle.h"
#include "editors/options/TextEditOptionsSubDialogFactory.h"
#include "editors/status/IdeaStatusManager.h"
#include "framework/app/AppEnv.h"
#include "framework/app/Application.h"
#include "framework/app/CheckIfRunOnce.h"
#include "framework/app/SingleApplication.h"
#include "framework/app/UserOrvanFolders.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/managers/ContainerFactoryImpl.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/SpeechSettingsContainer.h"
#include "framework/options/ZoteroOptionsContainer.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/undo/OperationManager.h"
#include "language/find/FindManager.h"
#include "language/find/FinderToolBar.h"
#include "language/phrasebank/manager/PhraseBankManager.h"
#include "language/phrasebank/options/PhraseBankOptionsSubDialogFactory.h"
#include "language/speech/SpeechManager.h"
#include "language/speech/SpeechManagerSingleton.h"
#include "language/speech/SpeechOptionsSubDialogFactory.h"
#include "language/speech/SpeechTextEdit.h"
#include "language/spelling/SpellAdapterMakers.h"
#include "language/spelling/SpellManager.h"
#include "language/spelling/options/SpellOptionsSubDialogFactory.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/settings/MMViewOptionsSubDialogFactory.h"
#include "mapview/settings/MMViewSettingsSubDialogFactory.h"
#include "media/animation/AnimationManager.h"
#include "media/camera/CameraManager.h"
#include "media/clipart/ClipartViewManager.h"
#include "media/clipart/options/ClipartViewOptionsSubDialogFactory.h"
#include "media/paint/ScribbleManager.h"
#include "media/paint/ScribbleOptionsSubDialogFactory.h"
#include "media/presentation/PresentationManager.h"
#include "media/presentation/PresentationSettingsSubDialogFactory.h"
#include "media/webcam/RealCameraManager.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/print/PrintManager.h"
#include "references/commands/ReferenceManager.h"
#include "references/online/panel/ZoteroManager.h"
#include "references/settings/BibSettingsSubDialogFactory.h"
#include "ribbon/edit/EditManager.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "ribbon/options/OptionsSubDialogFactory.h"
#include "ribbon/options/RibbonOptionsSubDialogFactory.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "shapes/factory/ShapesFactory.h"
#include "tables/manager/TableManager.h"
#include "tables/window/TableEditOptionsSubDialogFactory.h"
#include "textview/manager/TextViewManager.h"
#include "textview/settings/TextViewSettingsPages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <QToolTip>

#include <cstdlib>

namespace Orvan {
namespace OrvanApp {

using namespace FeatureMan;

namespace {

// The switch that offers the user's own icon folder.
constexpr int kMyIconsFeature = 65;

// Every call comes after startup has run FeatureManager::create; a new caller has to keep to that.
bool startupFeatureOn(int feature)
{
    return FeatureManager::isEnabled(feature);
}

QString startupText(const char *text)
{
    // Translations are looked up by this context together with the exact English text, so changing
    // either one loses the translation and shows the English.
    return QCoreApplication::translate("Orvan::Orvan::Main", text);
}

} // namespace

MainStartup::MainStartup(const QPixmap &pixmap, const StartupHandOver &handOver)
    : SplashScreen(pixmap, QString(), QString(), Qt::black)
    , m_handOver(handOver)
{
    // A zero timer fires once the event loop runs, so the constructor returns first and the caller
    // can show the splash screen before the long work begins.
    QTimer::singleShot(0, this, &MainStartup::startup);
}

MainStartup::~MainStartup() = default;

void MainStartup::showStage(const char *text)
{
    showLogMessage(startupText(text));
}

void MainStartup::registerSettings()
{
    // The libraries of this program that have option tables register them; all exist before
    // any setting is read.
    OptionsUI::registerVariables();
    SpeechOptionsUI::registerVariables();
    ZoteroOptionsUI::registerVariables();
    Document::registerDocumentVariables();
}

void MainStartup::applyDocumentDefaults()
{
    // These setters change defaults that belong to no single document, so they have to run before
    // the first document is loaded.
    Document::setDefaultCanvasColor(FeatureManager::defaultCanvasColor());
    Document::setIdeaStyleDefaultFillColor(FeatureManager::defaultIdeaFillColor());
    Document::setDefaultShapeName(FeatureManager::defaultShapeName());
    Document::setIdeaStyleDefaultPalette(FeatureManager::paletteColors());
    Document::setIdeaStyleDefaultFont(FeatureManager::defaultFont());
    Document::setSimpleListLayoutsEnabled(startupFeatureOn(SimpleListLayout));
    Document::setTreeLayoutsEnabled(startupFeatureOn(TreeLayout));
    Document::setPresentation3DTiltEnabled(startupFeatureOn(ThreeDView));
    // The contents list their word counts only with the feature.
    Document::TOCStyle::setShowWordCount(startupFeatureOn(ShowWordCount));
}

void MainStartup::prepareUserFolders()
{
    UIUtil::CheckIfRunOnce *runOnce = UIUtil::CheckIfRunOnce::instance();
    bool created = false;
    // The data folder is made for a new major version and also when it is missing, for instance
    // after the user has deleted it.
    if (runOnce->isNewMajorVersion() || !Util::userApplicationDataFolderExists(Util::VersionId())) {
        Util::createUserApplicationDataFolder();
        created = true;
    }
    // A freshly made data folder forces this step even when the version is unchanged: with
    // isNewVersion false and created true the user folders are still made. The switches are told
    // apart only by position, so their order must follow the parameters of createUserFolders.
    if (runOnce->isNewVersion() || created)
        OrvanUtil::createUserFolders(startupFeatureOn(NewFromTemplateFile), startupFeatureOn(UserProfiles),
                                     startupFeatureOn(kMyIconsFeature), startupFeatureOn(SubjectDictionaries),
                                     startupFeatureOn(StylesFolder), startupFeatureOn(PhraseBank));
}

void MainStartup::applySkin()
{
    // The first rule that applies decides: the ribbon, then the user's own choice, then a skin
    // tied to a feature, and last a list of general styles.
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QStringList skins = OrvanUtil::Application::skinNames();
    if (env->showRibbon()) {
        OrvanUtil::Application::setSkin(QStringLiteral("ribbonstyle"));
        return;
    }
    if (env->allowGuiSelect()) {
        // A chosen style that is not among the installed ones leaves the current skin in place;
        // the feature skins and the general styles are not tried for it.
        if (skins.contains(env->guiStyle()))
            OrvanUtil::Application::setSkin(env->guiStyle());
        return;
    }
    const struct
    {
        int feature;
        const char *skin;
    } featureSkins[] = {{CalmBlueStyle, "CalmBlue"}, {PinkSkyStyle, "PinkSky"}, {KidsStyle, "Kids"}};
    // The order of the table settles conflicts: with both CalmBlueStyle and KidsStyle on,
    // "CalmBlue" is set. These names are not looked up in skins first.
    for (const auto &entry : featureSkins) {
        if (startupFeatureOn(entry.feature)) {
            OrvanUtil::Application::setSkin(QLatin1String(entry.skin));
            return;
        }
    }
    // Listed by preference, so an installation with both "Windows" and "Fusion" gets "Fusion". The
    // comparison minds case, hence the two spellings of that name.
    for (const char *name : {"Fusion", "fusion", "WindowsVista", "WindowsXP", "Windows"}) {
        if (skins.contains(QLatin1String(name))) {
            OrvanUtil::Application::setSkin(QLatin1String(name));
            return;
        }
    }
    // Reached only when no rule above found a skin. The start goes on with the current one.
    UIUtil::SplashScreen::warning(nullptr, startupText("Style not found"),
                                  startupText("Failed to find 'WindowsXP' or 'Windows' style."));
}

void MainStartup::applyFonts()
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    // The program font needs both the feature and the user's option, while the tool tip font is
    // set in any case.
    if (startupFeatureOn(ChangeApplicationFont) && env->useAppFont())
        QApplication::setFont(env->appFont());
    QToolTip::setFont(env->toolTipFont());
}

void MainStartup::registerManagers()
{
    // All of this has to be in place before startup restores a session or opens documents, because
    // windows are created from then on.
    OrvanBase::setContainerFactory(new ContainerFactoryImpl);
    DockWidgetMan::DockWidgetManager::registerKind();
    PopupMenuMan::PopupMenuManager::registerKind();
    DocMan::DocumentManager::registerKind();
    DocWindowMan::DocWindowManager::registerKind();
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Operations,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new OpMan::OperationManager(container);
                                                      container->setOperationManager(manager);
                                                      return manager;
                                                  });
    EditMan::EditManager::registerKind();
    PresentationMan::PresentationManager::registerKind();
    PrintMan::PrintManager::registerKind();
    Persistence::registerExporters();
    HelpMan::HelpManager::registerKind();
    MMView::MindmapViewManager::registerKind();
    TView::TextViewManager::registerKind();
    FindMan::FindManager::registerKind();
    FindLib::FinderToolBar::registerCreator();
    SpeechMan::SpeechManager::registerKind();
    SpeechMan::SpeechManagerSingleton::registerControllerCreator();
    SpeechLib::SpeechTextEdit::registerCreator();
    SpeechOptionsUI::SpeechOptionsSubDialogFactory::registerKind();
    RibbonMan::RibbonManager::registerKind();
    SettingsUI::SettingsUIManager::registerKind();
    OptionsUI::OptionsSubDialogFactory::registerKind();
    TextEditOptionsUI::TextEditOptionsSubDialogFactory::registerKind();
    TView::registerSettingsPages();
    MMViewSettingsUI::MMViewSettingsSubDialogFactory::registerKind();
    MMViewOptionsUI::MMViewOptionsSubDialogFactory::registerKind();
    SpellCheckerLib::registerSpellAdapterMakers();
    SpellMan::SpellManager::registerKind();
    TableMan::TableManager::registerKind();
    TableEditOptionsUI::TableEditOptionsSubDialogFactory::registerKind();
    SpellOptionsUI::SpellOptionsSubDialogFactory::registerKind();
    PhraseBankMan::PhraseBankManager::registerKind();
    PhraseBankOptionsUI::PhraseBankOptionsSubDialogFactory::registerKind();
    RefMan::ReferenceManager::registerKind();
    BibSettingsUI::BibSettingsSubDialogFactory::registerKind();
    AnimMan::AnimationManager::registerKind();
    CameraMan::CameraManager::registerKind();
    PresentationSettingsUI::PresentationSettingsSubDialogFactory::registerKind();
    ClipartViewMan::ClipartViewManager::registerKind();
    ClipartViewOptionsUI::ClipartViewOptionsSubDialogFactory::registerKind();
    Scribble::ScribbleManager::registerKind();
    IdeaStatusMan::IdeaStatusManager::registerKind();
    RibbonOptionsUI::RibbonOptionsSubDialogFactory::registerKind();
    ScribbleOptionsUI::ScribbleOptionsSubDialogFactory::registerKind();
    RealCameraMan::RealCameraManager::registerKind();
    ZoteroMan::ZoteroManager::registerKind();
}

void MainStartup::checkForUpdates(QWidget *parent)
{
    using UpdateInfoUI::UpdateInfoDialog;
    // The user's or installation's refusal is checked first, so that neither a check nor a
    // reminder is even considered.
    if (UpdateInfoDialog::isUpdateCheckDisabled())
        return;
    // A reminder is only taken (and so recorded) when no check is due.
    const bool check = UpdateInfoDialog::isUpdateCheckDue() && UpdateInfoDialog::canCheckForUpdates();
    // The order of the conditions matters, as takeUpdateReminder has an effect of its own. When a
    // check is due but cannot be made now, check is false and the reminder still gets its turn.
    if (check || (UpdateInfoDialog::takeUpdateReminder() && UpdateInfoDialog::isUpdateAvailable()))
        UpdateInfoDialog::showUpdateInfo(parent, true, true);
}

void MainStartup::queueDocuments()
{
    DocMan::DocumentManagerSingleton *loader = DocMan::DocumentManagerSingleton::instance();
    // Paths from the command line come before files received meanwhile: with A and B given and C
    // waiting in the loader, the new queue is A, B, C.
    QStringList paths = m_handOver.documentPaths;
    // The loader's queue is emptied completely before anything is put in. Adding inside this loop
    // would take out the same entries again and never end.
    while (loader->queuedFileCount() > 0) {
        const QString received = loader->takeQueuedFile();
        // A null entry is dropped, though it has still been taken off the queue, so the loop moves
        // on.
        if (!received.isNull())
            paths.append(received);
    }
    for (const QString &path : qAsConst(paths)) {
        showMessage(startupText("Loading '%1'...").arg(path), Qt::Alignment(), Qt::black);
        loader->enqueueFile(path, true);
    }
}

void MainStartup::startup()
{
    if (m_started)
        return;
    // Set before the work starts, because a message box below runs an event loop of its own, from
    // which this slot could be entered again.
    m_started = true;

    // The identity texts come first, as productDisplayName and identityText are asked for them
    // further down.
    loadIdentityTexts(m_handOver.productNumber);
    registerSettings();
    DocMan::DocumentManagerSingleton *loader = DocMan::DocumentManagerSingleton::instance();
    // An empty extension in the hand-over means that the loader keeps the suffix it already has.
    if (!m_handOver.documentExtension.isEmpty())
        loader->setDocumentSuffix(m_handOver.documentExtension);
    if (!m_handOver.templateExtension.isEmpty())
        loader->setTemplateSuffix(m_handOver.templateExtension);
    QGuiApplication::setApplicationDisplayName(productDisplayName(m_handOver.productNumber));

    // The feature switches read the user store, so the stores come first.
    OrvanBase::AppEnv *env = nullptr;
    try {
        // The result is not used: the call is made so that a store that cannot be opened fails
        // here, where the exception is caught.
        Util::Settings::userSettings();
        env = OrvanBase::AppEnv::instance();
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::critical(nullptr, startupText("%1 - Fatal Error").arg(QCoreApplication::applicationName()),
                                       startupText("Fatal Error when initializing\n%1").arg(error.message()));
        // The steps below all build on env, so there is nothing to go on with. On Unix the caller
        // sees status 255.
        std::exit(-1);
    }
    FeatureManager::create();

    env->setProductTitle(identityText(m_handOver.productNumber, 0));
    env->setProductName(productDisplayName(m_handOver.productNumber));
    applyDocumentDefaults();
    // Has to follow FeatureManager::create, since the feature switches decide which user folders
    // are wanted.
    prepareUserFolders();
    applySkin();
    if (!env->showToolTips()) {
        // Under any other application class the cast gives null and tool tips stay as they are.
        if (auto *app = qobject_cast<UIUtil::SingleApplication *>(QCoreApplication::instance()))
            app->setToolTipsSuppressed(true);
    }

    showStage("Loading icons...");
    IconDB::IconDatabases::createAll(env->iconSize());
    showStage("Checking for updates...");
    // No document has been opened yet, so the splash screen serves as the parent of the update
    // dialog.
    if (startupFeatureOn(SoftwareUpdateInfo))
        checkForUpdates(this);
    showStage("Setting up printer...");
    env->createPrinter();
    showStage("Setting up fonts...");
    // Loaded before applyFonts runs, so that the program font and the tool tip font may be ones
    // from this folder.
    env->loadFonts(env->fontsFolder());
    showStage("Loading shapes...");
    // Titles always underneath (IdeaTitleAlwaysUnderneath) is off in this program, so the
    // shapes keep their own title placement.
    ShapeLib::ShapesFactory::createInstance(env->shapesFolder());
    showStage("Loading fonts...");
    applyFonts();
    showStage("Starting up...");
    registerManagers();
    // Touch events that no widget accepts then arrive as mouse events, so widgets that handle only
    // the mouse can still be used by touch.
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents);

    // A restored session is what the user left; the command line and the start-up
    // documents only come when it brought no window back.
    const QString session = sessionToRestore();
    // Evaluated from left to right: without a session id restoreSession is not called, and the
    // windows are counted only after it has opened something. The saved session is used up even
    // when the answer is false.
    const bool restored = !session.isEmpty() && SessionMan::SessionManager::instance()->restoreSession(session)
                          && DocWindowMan::DocWindowManagerSingleton::instance()->docWindowCount() > 0;
    if (!restored) {
        // The paths have to be in the loader's queue before it is told to open the start-up
        // documents.
        queueDocuments();
        loader->openStartupDocuments();
    }
    // Left until the documents are open, so that the warning can use the active document's widget
    // as its parent.
    reportSettingsReset();
    close();
}

void MainStartup::reportSettingsReset()
{
    const Util::Settings::Reset reset = Util::Settings::userStoreReset();
    // An empty file name means that no store was reset, which is the usual case.
    if (reset.file.isEmpty())
        return;
    const QString name = QCoreApplication::applicationName();
    // Both values go into one arg call, which fills the places in a single pass. With two calls, a
    // "%2" inside the file path would be taken for the place of the program name.
    QString text = startupText("Your settings could not be read from %1, so %2 started with its default settings.")
                       .arg(reset.file, name);
    // keptAs is empty when the unreadable file could not be moved aside; the user then gets advice
    // about the folder instead of the new file name.
    if (!reset.keptAs.isEmpty()) {
        text += QLatin1Char('\n')
            + startupText("The file that could not be read is kept as %1. Options you change from now on are saved "
                          "as usual.")
                  .arg(reset.keptAs);
    } else {
        text += QLatin1Char('\n')
            + startupText("The file could not be moved aside: check that you may read and write its folder.");
    }
    // The file was moved aside, so the next start reads a sound store and says nothing.
    UIUtil::MsgBox::showWarning(DocMan::DocumentManagerSingleton::instance()->activeDocWidget(),
                                startupText("Settings Reset"), text);
}

QString MainStartup::sessionToRestore() const
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // A session restored by the desktop goes before the command line. Its id is the one that
    // SessionManager saved under at the commit request.
    if (application && application->isSessionRestored())
        return application->sessionId();
    const QStringList &switches = m_handOver.switches;
    // The places are fixed: the program at 0, "/restart" at 1 and the id at 2, as in "app",
    // "/restart", "saved". The size test guards the access to place 2, and an id that is not among
    // the saved sessions is ignored.
    if (switches.size() > 2 && switches.at(1) == QLatin1String("/restart")
        && SessionMan::SessionManager::instance()->sessionIds().contains(switches.at(2)))
        return switches.at(2);
    // The empty answer sends startup on to the command line and the start-up documents.
    return QString();
}

} // namespace OrvanApp
} // namespace Orvan
