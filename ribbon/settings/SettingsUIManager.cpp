#include "ribbon/settings/SettingsUIManager.h"

#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/DocContainer.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/pages/OptionsPageLock.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/RibbonWindowIF.h"
#include "platform/ribbon/OfficePopupMenu.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/StyleFiles.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMetaObject>

namespace Orvan {
namespace SettingsUI {

using OrvanBase::ManagerKind;

namespace {

constexpr int kSettingsManagerCode = 25;
constexpr int kToolsMenuId = 3;
const char kSettingsGroup[] = "settingsui";

QIcon settingsIcon(const char *name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(QLatin1String(name)) : QIcon();
}

// A separator first when others filled the menu already.
void appendSettingsEntries(QMenu *menu, const QList<QAction *> &actions)
{
    if (!menu)
        return;
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    for (QAction *action : actions) {
        if (action)
            menu->addAction(action);
    }
}

} // namespace

SettingsUIManager::SettingsUIManager(QObject *container)
    : OrvanBase::Manager(kSettingsManagerCode, container)
    , DocLib::DocGuard(container, tr("SettingsManager"))
    , m_widgets(new SettingsUIManagerUIWidgets)
{
    setObjectName(QStringLiteral("SettingsManager"));
}

SettingsUIManager::~SettingsUIManager()
{
    clearUI();
}

void SettingsUIManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(ManagerKind::Settings, [](OrvanBase::Container *container) {
        auto *manager = new SettingsUIManager(container);
        container->setSettingsUIManager(manager);
        return manager;
    });
}

QString SettingsUIManager::name() const
{
    return tr("SettingsManager");
}

SettingsDialog *SettingsUIManager::dialog() const
{
    return m_dialog.data();
}

bool SettingsUIManager::windowUsesRibbon() const
{
    OrvanBase::Container *owner = container();
    auto *ribbonWindow = owner ? dynamic_cast<OrvanBase::RibbonWindowIF *>(owner->mainWindow()) : nullptr;
    return ribbonWindow && ribbonWindow->isRibbonWindow();
}

void SettingsUIManager::setup(int pass, QObject *window)
{
    if (pass == 0)
        createActions();
    else if (pass == 1)
        placeActions(window);
}

void SettingsUIManager::createActions()
{
    OrvanBase::UIWidgetRegistry *registry = container() ? container()->registry() : nullptr;
    const QString group = QLatin1String(kSettingsGroup);
    auto add = [registry, &group](QAction *action, const char *name) {
        action->setObjectName(QLatin1String(name));
        if (registry)
            registry->registerAction(action, group, QLatin1String(name));
    };

    auto *launch = new QAction(settingsIcon("optionswrench"), tr("Document &Settings..."), nullptr);
    connect(launch, &QAction::triggered, this, qOverload<>(&SettingsUIManager::launchSettings));
    m_widgets->launchSettingsAction = launch;
    add(launch, "launchsettings");

    auto *import = new QAction(settingsIcon("open"), tr("I&mport Settings..."), nullptr);
    import->setToolTip(tr("Import Settings"));
    import->setWhatsThis(tr("Import settings into the current document."));
    connect(import, &QAction::triggered, this, &SettingsUIManager::importSettings);
    m_widgets->importSettingsAction = import;
    add(import, "importsettings");

    auto *exportAction = new QAction(settingsIcon("save"), tr("E&xport Settings..."), nullptr);
    exportAction->setToolTip(tr("Export Settings"));
    exportAction->setWhatsThis(tr("Export settings from the current document."));
    connect(exportAction, &QAction::triggered, this, &SettingsUIManager::exportSettings);
    m_widgets->exportSettingsAction = exportAction;
    add(exportAction, "exportsettings");

    if (windowUsesRibbon())
        createStylesGallery();

    auto *options = new QAction(settingsIcon("optionswrench"), tr("&Options..."), nullptr);
    connect(options, &QAction::triggered, this, &SettingsUIManager::launchOptions);
    m_widgets->optionsAction = options;
    add(options, "options");

    createProfileCommands();
}

void SettingsUIManager::createStylesGallery()
{
    auto *control = new RibbonKit::RibbonGalleryControl;
    control->setObjectName(QStringLiteral("styles"));
    auto *items = new RibbonKit::RibbonGalleryGroup(control);
    items->setSize(QSize(72, 56));
    control->gallery()->setGalleryGroup(items);

    auto *popup = new RibbonKit::OfficePopupMenu(control);
    popup->setTitle(tr("&Styles"));
    auto *popupGallery = new RibbonKit::RibbonGallery;
    popupGallery->setGalleryGroup(items);
    popup->addWidget(popupGallery);
    if (QAction *popupAction = control->gallery()->setPopupMenu(popup))
        popupAction->setText(tr("&Styles"));
    connect(control->gallery(), &RibbonKit::RibbonGallery::itemPressed, this, &SettingsUIManager::handleStyleSelected);
    connect(popupGallery, &RibbonKit::RibbonGallery::itemPressed, this, &SettingsUIManager::handleStyleSelected);

    m_widgets->stylesGallery = control;
    m_widgets->stylesGroup = items;
    if (OrvanBase::UIWidgetRegistry *registry = container() ? container()->registry() : nullptr)
        registry->registerGalleryControl(control, QLatin1String(kSettingsGroup), QStringLiteral("styles"), tr("&Styles"));
}

void SettingsUIManager::placeActions(QObject *window)
{
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(), ManagerKind::PopupMenus);
    if (!menus)
        return;
    auto *windowWidget = qobject_cast<QWidget *>(window);
    appendSettingsEntries(menus->menu(OrvanBase::PopupMenuProvider::EditMenu, windowWidget),
                 {m_widgets->launchSettingsAction, m_widgets->importSettingsAction, m_widgets->exportSettingsAction});
    QMenu *tools = menus->menu(kToolsMenuId, windowWidget);
    appendSettingsEntries(tools, {m_widgets->optionsAction});
    if (tools && m_widgets->userProfilesMenu) {
        tools->addMenu(m_widgets->userProfilesMenu);
        connect(tools, &QMenu::aboutToShow, this, &SettingsUIManager::toolsMenuAboutToShow, Qt::UniqueConnection);
    }
}

void SettingsUIManager::connectDocumentLocks()
{
    OrvanUtil::SettingsPageFactoryTable::createFactories(container());
    OrvanBase::followDocumentLocks(container(), this);
}

void SettingsUIManager::clearUI()
{
    if (!m_widgets)
        return;
    delete m_widgets->launchSettingsAction.data();
    delete m_widgets->importSettingsAction.data();
    delete m_widgets->exportSettingsAction.data();
    delete m_widgets->optionsAction.data();
    delete m_widgets->userProfilesMenu.data();
    delete m_widgets->stylesGallery.data();
}

void SettingsUIManager::updateButtons()
{
    if (QAction *launch = m_widgets ? m_widgets->launchSettingsAction.data() : nullptr)
        launch->setEnabled(!isDocLocked() || isDocLockedByThis());
}

void SettingsUIManager::docLocked(const QString &name)
{
    if (name != this->name())
        updateButtons();
}

void SettingsUIManager::docUnlocked(const QString &name)
{
    if (name != this->name())
        updateButtons();
}

void SettingsUIManager::handleSettingsChanged()
{
    emit dialogOkPressed();
}

void SettingsUIManager::handleStyleSelected(RibbonKit::RibbonGalleryItem *)
{
}

void SettingsUIManager::launchSettings()
{
    // The command is off while another holder has the lock; a call from elsewhere is refused.
    if (isDocLocked() && !isDocLockedByThis())
        return;
    launchSettings(-1, false, -1);
}

void SettingsUIManager::launchOptions()
{
    // Words added to the personal list reach their file before the spelling page reads it.
    QObject *spelling = OrvanBase::managerOfKind(container(), ManagerKind::Spelling);
    if (spelling && spelling->metaObject()->indexOfMethod("saveAddedWords()") >= 0)
        QMetaObject::invokeMethod(spelling, "saveAddedWords");
    launchSettings(-1, true, -1);
}

void SettingsUIManager::launchSettings(int page, bool options)
{
    launchSettings(page, options, -1);
}

bool SettingsUIManager::passesAccessCheck(bool options, bool *unlocked)
{
    *unlocked = false;
    OptionsUI::OptionsSettingsContainer &programOptions = *OrvanBase::AppEnv::instance();
    const bool locked = options ? programOptions.protectToolsOptions() : programOptions.protectEditDocumentSettings();
    if (!locked)
        return true;
    OrvanBase::Container *owner = container();
    if (!OrvanUtil::OptionsPageLock::checkAccessPassword(programOptions, owner ? owner->mainWindow() : nullptr))
        return false;
    *unlocked = true;
    return true;
}

void SettingsUIManager::launchSettings(int page, bool options, int tab)
{
    // Every way into a locked dialog asks, not only its command.
    bool unlocked = false;
    if (!passesAccessCheck(options, &unlocked))
        return;
    OrvanBase::Container *owner = container();
    if (!owner)
        return;
    if (owner->docWindowManager()) {
        if (auto *window = dynamic_cast<DocLib::DocContainer *>(owner->docWindow()))
            window->commitEdits();
    }
    QMainWindow *mainWindow = owner->mainWindow();
    if (!mainWindow)
        return;

    auto *dialog = new SettingsDialog(this, mainWindow, QStringLiteral("settingsdialog"), page, options, tab, unlocked);
    connect(dialog, &SettingsDialog::okPressed, this, &SettingsUIManager::handleSettingsChanged);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    if (options)
        connect(dialog, &QDialog::finished, this, &SettingsUIManager::offerInterfaceSwitch);
    m_dialog = dialog;

    // Five sixths of the window (the window divided by 1.2), centred across it, level with
    // its top; placed before it is shown, so that it does not jump.
    dialog->resize(mainWindow->width() * 5 / 6, mainWindow->height() * 5 / 6);
    dialog->move(mainWindow->x() + qAbs(mainWindow->width() - dialog->width()) / 2, mainWindow->y());
    dialog->show();
}

void SettingsUIManager::offerInterfaceSwitch()
{
    // A window is built with the ribbon or with menus; the window commands, a library above
    // this one, offer to build the open windows anew. Queued, so the dialog is gone first.
    QObject *windows = OrvanBase::managerOfKind(container(), ManagerKind::DocWindows);
    if (windows && windows->metaObject()->indexOfMethod("offerInterfaceSwitch()") >= 0)
        QMetaObject::invokeMethod(windows, "offerInterfaceSwitch", Qt::QueuedConnection);
}

void SettingsUIManager::importSettings()
{
    OrvanBase::Container *owner = container();
    auto *window = owner ? dynamic_cast<DocLib::DocContainer *>(owner->docWindow()) : nullptr;
    auto *document = window ? qobject_cast<Document::DocumentObj *>(window->doc()) : nullptr;
    if (!document)
        return;
    // Importing changes the document's styles as the Document Settings dialog does, behind the
    // same lock.
    bool unlocked = false;
    if (!passesAccessCheck(false, &unlocked))
        return;
    importStyleFile(owner->mainWindow(), document->documentSettings());
}

void SettingsUIManager::exportSettings()
{
    OrvanBase::Container *owner = container();
    auto *window = owner ? dynamic_cast<DocLib::DocContainer *>(owner->docWindow()) : nullptr;
    auto *document = window ? qobject_cast<Document::DocumentObj *>(window->doc()) : nullptr;
    if (document)
        openExportDialog(owner->mainWindow(), document->documentSettings());
}

} // namespace SettingsUI
} // namespace Orvan
