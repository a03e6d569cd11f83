#pragma once

#include "core/Singleton.h"
#include "framework/app/GUIAppEnvIF.h"
#include "framework/settings/SettingsVariableContainerProxy.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "framework/options/DocumentOptionsContainer.h"
#include "framework/options/MMViewOptionsContainer.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/PhraseBankOptionsContainer.h"
#include "framework/options/RealCameraOptionsSettingsContainer.h"
#include "framework/options/RibbonOptionsSettingsContainer.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "framework/options/SpeechSettingsContainer.h"
#include "framework/options/SpellSettingsContainer.h"
#include "framework/options/TableEditSettingsContainer.h"
#include "framework/options/TextEditSettingsContainer.h"
#include "framework/options/ZoteroOptionsContainer.h"

#include <QObject>
#include <QStringList>

class QDomDocument;

namespace Orvan {
namespace OrvanBase {

// The process-wide application environment: every setting variable operation goes to
// the settings store, every options area is one of its bases (convert the environment
// pointer to the area's container), and it keeps the recent files and favourite
// clip-art folders, finds the localized content folders and forwards the GUI
// environment.
class AppEnv : public QObject,
               public Orvan::UIUtil::SettingsVariableContainerProxy,
               public Orvan::Util::Singleton,
               public Orvan::UIUtil::GUIAppEnvIF,
               public Orvan::OptionsUI::OptionsSettingsContainer,
               public Orvan::ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer,
               public Orvan::Document::DocumentOptionsContainer,
               public Orvan::ScribbleOptionsUI::ScribbleSettingsContainer,
               public Orvan::MMViewOptionsUI::MMViewOptionsContainer,
               public Orvan::SpellOptionsUI::SpellSettingsContainer,
               public Orvan::SpeechOptionsUI::SpeechSettingsContainer,
               public Orvan::TextEditOptionsUI::TextEditSettingsContainer,
               public Orvan::TableEditOptionsUI::TableEditSettingsContainer,
               public Orvan::RibbonOptionsUI::RibbonOptionsSettingsContainer,
               public Orvan::PhraseBankOptionsUI::PhraseBankOptionsContainer,
               public Orvan::RealCameraOptionsUI::RealCameraOptionsSettingsContainer,
               public Orvan::ZoteroOptionsUI::ZoteroOptionsContainer
{
    Q_OBJECT
public:
    // Creates and initialises the environment on first use.
    static AppEnv *instance();
    // The environment if it was created, without creating it.
    static AppEnv *existingInstance();
    ~AppEnv() override;

    // Runs every options area's second registration phase and starts listening for
    // unregistered documents.
    void initialise();
    // Writes the variables, recent files and favourite folders back.
    void shutdown() override;

    // The store's operations, not the options containers' helpers of the same names.
    using Orvan::UIUtil::SettingsVariableContainerProxy::addVariable;
    using Orvan::UIUtil::SettingsVariableContainerProxy::contains;
    using Orvan::UIUtil::SettingsVariableContainerProxy::removeVariable;
    using Orvan::UIUtil::SettingsVariableContainerProxy::setVariable;
    using Orvan::UIUtil::SettingsVariableContainerProxy::value;
    using Orvan::UIUtil::SettingsVariableContainerProxy::variableNames;
    using Orvan::UIUtil::SettingsVariableContainerProxy::variableTable;

    // "Translations" in the main program folder; the main program folder without one.
    QString translationsFolder();
    QString helpViewerPath();

    // Localized content folders: the first language of languageFallbacks() that has
    // the folder, else the base folder with found set false. Native separators.
    QString demosFolder(bool *found = nullptr);
    QString manualFolder(bool *found = nullptr);
    QString tipsFolder(bool *found = nullptr);
    QString gettingStartedFolder(bool *found = nullptr);
    QString subjectDictionariesFolder(bool *found = nullptr);
    // The installation's folders, unchanged.
    QString dictionariesFolder();
    QString fontsFolder();
    QString shapesFolder();
    QString programInstallFolder();

    bool allowGuiSelect();

    // Most recent first, at most 30.
    QStringList recentFiles();
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);
    void clearRecentFiles();
    // Writes the list when it changed since it was read or last written.
    void saveRecentFiles();
    QStringList recentFilesXml();
    bool readRecentFiles(QDomDocument *document);

    QStringList favouriteClipartFolders();
    QStringList favouriteClipartTitles();
    // Adds nothing unless both texts are given.
    void addFavouriteClipartFolder(const QString &folder, const QString &title);
    void clearFavouriteClipartFolders();
    void saveFavouriteClipartFolders();
    QStringList favouriteClipartFoldersXml();
    bool readFavouriteClipartFolders(QDomDocument *document);

    QPrinter *printer() override;
    QFontDatabase *fontDatabase() override;
    bool createPrinter() override;
    void loadFonts(const QString &folder) override;
    bool printerAvailable() override;
    int pageSize() override;
    void setPageSize(int pageSize) override;
    int orientation() override;
    void setOrientation(int orientation) override;
    bool showSplashScreen() override;
    int doubleClickInterval() override;
    bool showToolTips() override;
    QString productCode() override;
    void setProductCode(const QString &code) override;
    QString productTitleHtml() override;
    QString productTitle() override;
    void setProductTitle(const QString &title) override;
    QString productName() override;
    void setProductName(const QString &name) override;
    QString creatorText() override;
    void setCreatorText(const QString &text) override;
    QString languageCode() override;
    void setLanguageCode(const QString &code) override;
    QString language() override;
    QStringList languageFallbacks() override;

signals:
    void variableChanged(int group);
    void variableChanged(const QString &name);
    void variableChanged(int group, const QString &name);
    void printOptionsChanged();

public slots:
    // Removes a document's autosave file once the document is gone, unless autosave
    // files are kept in their own folder.
    void deleteAutoSaveFile(const QString &file);

private:
    AppEnv();

    QString localizedFolder(const QString &base, const QString &name, bool *found);
    void loadRecentFiles();
    void loadFavouriteClipartFolders();

    static AppEnv *s_instance;

    QStringList m_favouriteFolders;
    QStringList m_favouriteTitles;
    bool m_favouritesLoaded = false;
    QStringList m_recentFiles;
    bool m_recentFilesLoaded = false;
    bool m_recentFilesDirty = false;
};

} // namespace OrvanBase
} // namespace Orvan
