#include "ribbon/settings/SettingsUIManager.h"

#include "core/Exception.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/dialogs/MsgBoxButton.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "ribbon/settings/UserProfiles.h"

#include <QAction>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>

namespace Orvan {
namespace SettingsUI {

namespace {

const char kProfilesGroup[] = "settingsui";

QString profileFilter()
{
    return SettingsUIManager::tr("Orvanworks User Profiles (*.ovu)");
}

QWidget *mainWindowOf(const SettingsUIManager *manager)
{
    OrvanBase::Container *owner = manager->container();
    return owner ? owner->mainWindow() : nullptr;
}

} // namespace

void SettingsUIManager::createProfileCommands()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *menu = new QMenu(tr("User &Profiles"));
    menu->setObjectName(QStringLiteral("userprofiles"));
    menu->setIcon(icons ? icons->icon(QStringLiteral("userprofile")) : QIcon());
    menu->menuAction()->setToolTip(tr("Save, restore or reset all program settings"));

    auto add = [this, menu](const QString &text, const QString &help, const char *name, void (SettingsUIManager::*slot)()) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setWhatsThis(help);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_widgets->saveProfileAction = add(tr("&Save Settings as User Profile..."),
                                       tr("Save all program settings to a user profile file."), "saveprofile",
                                       &SettingsUIManager::saveSettings);
    m_widgets->restoreProfileAction = add(tr("&Restore Settings from User Profile..."),
                                          tr("Restore all program settings from a user profile file."),
                                          "restoreprofile", &SettingsUIManager::restoreSettings);
    menu->addSeparator();
    m_widgets->resetProfileAction = add(tr("Reset Settings to &Defaults..."),
                                        tr("Return all program settings to the program's defaults."), "resetprofile",
                                        &SettingsUIManager::resetSettings);
    m_widgets->userProfilesMenu = menu;
    toolsMenuAboutToShow();
    if (OrvanBase::UIWidgetRegistry *registry = container() ? container()->registry() : nullptr)
        registry->registerMenu(menu, QLatin1String(kProfilesGroup), QStringLiteral("userprofiles"));
}

void SettingsUIManager::toolsMenuAboutToShow()
{
    if (!m_widgets || !m_widgets->userProfilesMenu)
        return;
    const bool offered = OrvanBase::AppEnv::instance()->enableUserProfiles();
    m_widgets->userProfilesMenu->menuAction()->setVisible(offered);
    m_widgets->userProfilesMenu->menuAction()->setEnabled(offered);
}

void SettingsUIManager::saveSettings()
{
    // A profile carries every program option: it stands behind the options lock.
    bool unlocked = false;
    if (!passesAccessCheck(true, &unlocked))
        return;
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    QWidget *parent = mainWindowOf(this);
    QString name = UIUtil::FileDialog::getSaveFileName(env->restrictFileDialog(), parent,
                                                       tr("Save Settings as User Profile"), env->userProfilesFolder(),
                                                       profileFilter(), nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return;
    name = UserProfiles::withProfileSuffix(name);
    if (QFileInfo::exists(name)) {
        const int answer = UIUtil::MsgBox::question(
            parent, tr("File already exists"),
            tr("The file %1 already exists. Do you want to overwrite this file?").arg(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    try {
        UserProfiles::writeProfile(name, env);
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showWarning(parent, tr("Failed to save settings"),
                                    tr("Failed to save settings to file %1.<br>").arg(name) + error.message());
        emit message(5, tr("Failed to save settings to file %1").arg(name));
    }
}

void SettingsUIManager::restoreSettings()
{
    bool unlocked = false;
    if (!passesAccessCheck(true, &unlocked))
        return;
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    QWidget *parent = mainWindowOf(this);
    const QString name = UIUtil::FileDialog::getOpenFileName(env->restrictFileDialog(), parent,
                                                             tr("Browse for User Profile to restore"),
                                                             env->userProfilesFolder(), profileFilter());
    if (name.isEmpty())
        return;
    const QFileInfo file(name);
    if (!file.exists() || !file.isReadable())
        return;
    UIUtil::MsgBox::showQuestion(
        parent, tr("Restore Settings?"),
        tr("About to restore the settings from %1.<br>This will overwrite all settings.<br>Once the settings have "
           "been restored, the program will quit and you have to restart it.<br>Do you want to restore the settings?")
            .arg(name),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(handleRestoreSettings(QVariant)), QVariant(name)),
         UIUtil::MsgBoxButton(QMessageBox::No)},
        QMessageBox::No);
}

void SettingsUIManager::handleRestoreSettings(const QVariant &file)
{
    const QString name = file.toString();
    QWidget *parent = mainWindowOf(this);
    try {
        QDomDocument document;
        UserProfiles::readProfile(name, &document);
        if (!UserProfiles::applyProfile(&document, OrvanBase::AppEnv::instance()))
            return;
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showWarning(parent, tr("Failed to restore settings"),
                                    tr("Failed to restore settings from file %1.<br>").arg(name) + error.message());
        emit message(5, tr("Failed to restore settings from file %1").arg(name));
        return;
    }
    UIUtil::MsgBox::showInformation(parent, tr("Settings restored"),
                                    tr("Settings have been restored, the program will now quit."),
                                    {UIUtil::MsgBoxButton(QMessageBox::Ok, this, SLOT(quitProgram()))});
}

void SettingsUIManager::resetSettings()
{
    bool unlocked = false;
    if (!passesAccessCheck(true, &unlocked))
        return;
    UIUtil::MsgBox::showQuestion(
        mainWindowOf(this), tr("Reset Settings?"),
        tr("Do you want to reset the settings to the program default?<br>Once the settings have been reset, the "
           "program will quit and you have to restart it."),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(resetButtonPressed())),
         UIUtil::MsgBoxButton(QMessageBox::No)},
        QMessageBox::No);
}

void SettingsUIManager::resetButtonPressed()
{
    UserProfiles::resetSettings(OrvanBase::AppEnv::instance());
    // Dock panels and tool bars back to their first places, through the window's dock manager.
    QObject *docks = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::DockWidgets);
    if (docks && docks->metaObject()->indexOfMethod("restoreDefaultLayout()") >= 0)
        QMetaObject::invokeMethod(docks, "restoreDefaultLayout");
    UIUtil::MsgBox::showInformation(mainWindowOf(this), tr("Settings restored"),
                                    tr("Settings have been restored, the program will now quit."),
                                    {UIUtil::MsgBoxButton(QMessageBox::Ok, this, SLOT(quitProgram()))});
}

void SettingsUIManager::quitProgram()
{
    // As the Quit command does: through the window commands' own action.
    OrvanBase::Container *owner = container();
    auto *quit = owner ? qobject_cast<QAction *>(owner->registry()->objectByName(QStringLiteral("quitdocwindowman")))
                       : nullptr;
    if (quit)
        quit->trigger();
}

} // namespace SettingsUI
} // namespace Orvan
