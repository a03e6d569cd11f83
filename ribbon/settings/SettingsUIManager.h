#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QAction;
class QMenu;

namespace Orvan {
namespace RibbonKit {
class RibbonGalleryControl;
class RibbonGalleryGroup;
class RibbonGalleryItem;
}

namespace SettingsUI {

class SettingsDialog;

// The settings commands of one window, made in set-up pass 0 (the actions have no parent;
// the manager deletes them).
struct SettingsUIManagerUIWidgets
{
    QPointer<QAction> launchSettingsAction;
    QPointer<QAction> optionsAction;
    QPointer<QAction> exportSettingsAction;
    QPointer<QAction> importSettingsAction;
    // The user-profile commands and their sub-menu of the Tools menu (a ribbon button drops it).
    QPointer<QMenu> userProfilesMenu;
    QPointer<QAction> saveProfileAction;
    QPointer<QAction> restoreProfileAction;
    QPointer<QAction> resetProfileAction;
    // Only in a ribbon window; never placed and never filled.
    QPointer<RibbonKit::RibbonGalleryControl> stylesGallery;
    QPointer<RibbonKit::RibbonGalleryGroup> stylesGroup;
};

// Owns a window's settings commands: "Document Settings..." and "Options..." open the settings
// dialog, "Import Settings..." and "Export Settings..." move the current document's styles to
// and from style files. It creates every settings-page factory once per process, opens the
// dialog on a given page for other managers, and passes the dialog's OK on to its listeners.
// Both dialogs stand behind the access password when their lock option is on, whoever opens
// them.
class SettingsUIManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit SettingsUIManager(QObject *container);
    ~SettingsUIManager() override;

    // Lets containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    // Creates the page factories (once per process) and follows the document lock.
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    SettingsUIManagerUIWidgets *widgets() const { return m_widgets.get(); }
    // The dialog of the last launch while it is open, else null.
    SettingsDialog *dialog() const;

signals:
    // OK in a settings dialog stored new settings.
    void dialogOkPressed();

public slots:
    void updateButtons() override;
    void launchSettings();
    void launchSettings(int page, bool options, int tab);
    void launchSettings(int page, bool options);
    void launchOptions();
    void exportSettings();
    void importSettings();
    void handleStyleSelected(Orvan::RibbonKit::RibbonGalleryItem *item);
    void docLocked(const QString &name);
    void docUnlocked(const QString &name);
    void handleSettingsChanged();
    // User profiles: the program settings to and from a profile file, or back to the defaults.
    void saveSettings();
    void restoreSettings();
    void resetSettings();
    void resetButtonPressed();
    void handleRestoreSettings(const QVariant &file);
    // The profile commands are offered while the option "enableuserprofiles" is on.
    void toolsMenuAboutToShow();

private slots:
    // Quits as the Quit command does, once settings were restored or reset.
    void quitProgram();

private:
    void createActions();
    void createStylesGallery();
    void createProfileCommands();
    void placeActions(QObject *window);
    // The access check of one kind of dialog; unlocked tells whether a password was needed
    // and given.
    bool passesAccessCheck(bool options, bool *unlocked);
    bool windowUsesRibbon() const;
    void offerInterfaceSwitch();

    std::unique_ptr<SettingsUIManagerUIWidgets> m_widgets;
    QPointer<SettingsDialog> m_dialog;
};

} // namespace SettingsUI
} // namespace Orvan
