#pragma once

#include "framework/options/SettingsContainer.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

namespace Orvan {
namespace Util {
class VariableDef;
}

namespace OptionsUI {

class OptionsSignaller;

// Adds the program options' definitions to the catalogue of setting definitions, in a
// fixed order. Called once at start-up.
void registerVariables();

// The program options: window and start-up behaviour, fonts and style, autosave,
// program and user folders, access locks and feature switches. Every getter reads the
// store at each call; every setter writes only a changed value.
class OptionsSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    OptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~OptionsSettingsContainer() override;

    // Phase 0 registers the table and the machine-dependent defaults; phase 1, run
    // once the language is known, the language sub-folders of the installation.
    void initVariables(int phase);

    // Clears the options the general page can restore, so they read as defaults again.
    void resetToDefaults();

    // Created on first call as a child of the store; null when the store is no QObject.
    OptionsSignaller *signaller();

    // Window, start-up and behaviour.
    QString lastVisitedDocumentFolder();
    void setLastVisitedDocumentFolder(const QString &folder);
    bool startMaximised();
    void setStartMaximised(bool on);
    QSize mainWindowSize();
    void setMainWindowSize(const QSize &size);
    QPoint mainWindowPos();
    void setMainWindowPos(const QPoint &pos);
    QString desktopGeometry();
    void setDesktopGeometry(const QString &geometry);
    bool loadStartupFile();
    void setLoadStartupFile(bool on);
    // Whether the start page is due: the stored version differs in major or minor
    // number from the running program's.
    bool loadStartupPage();
    void setLoadStartupPage(bool on);
    bool showTipsAtStartup();
    void setShowTipsAtStartup(bool on);
    QString lastTipViewed();
    void setLastTipViewed(const QString &tip);
    bool showStatusBar();
    void setShowStatusBar(bool on);
    bool dockWindowsMovable();
    void setDockWindowsMovable(bool on);
    bool usesTextLabel();
    void setUsesTextLabel(bool on);
    // The button-size number of the stored key; -1 for an unknown key.
    int iconSize();
    void setIconSize(int size);
    bool animateActionButtons();
    void setAnimateActionButtons(bool on);
    bool autoFitIdeaMapToWindow();
    void setAutoFitIdeaMapToWindow(bool on);
    bool autoSaveFiles();
    void setAutoSaveFiles(bool on);
    int autoSaveIntervalSecs();
    void setAutoSaveIntervalSecs(int secs);
    bool autoSaveToFolder();
    void setAutoSaveToFolder(bool on);
    QString autoSaveFolderName();
    void setAutoSaveFolderName(const QString &folder);
    QFont toolTipFont();
    void setToolTipFont(const QFont &font);
    QFont textFieldFont();
    void setTextFieldFont(const QFont &font);
    QFont appFont();
    void setAppFont(const QFont &font);
    bool useAppFont();
    void setUseAppFont(bool on);
    QString guiStyle();
    void setGuiStyle(const QString &style);
    bool showRibbon();
    void setShowRibbon(bool on);

    // Folders.
    bool useDefaultProgramFolders();
    void setUseDefaultProgramFolders(bool on);
    bool useDefaultUserFolders();
    void setUseDefaultUserFolders(bool on);
    QString mainProgramFolder();
    void setMainProgramFolder(const QString &folder);
    QString programDataFolder();
    void setProgramDataFolder(const QString &folder);
    QString documentationFolder();
    void setDocumentationFolder(const QString &folder);
    QString tipsFolder();
    void setTipsFolder(const QString &folder);
    QString animationsFolder();
    void setAnimationsFolder(const QString &folder);
    QString shapesFolder();
    void setShapesFolder(const QString &folder);
    QString fontsFolder();
    void setFontsFolder(const QString &folder);
    QString dictionariesFolder();
    void setDictionariesFolder(const QString &folder);
    QString subjectDictionariesFolder();
    void setSubjectDictionariesFolder(const QString &folder);
    QString examplesFolder();
    void setExamplesFolder(const QString &folder);
    QString programTemplatesFolder();
    void setProgramTemplatesFolder(const QString &folder);
    QString programStylesFolder();
    void setProgramStylesFolder(const QString &folder);
    QString phraseBankFolder();
    void setPhraseBankFolder(const QString &folder);
    QString backgroundImagesFolder();
    void setBackgroundImagesFolder(const QString &folder);
    QString userDocumentsFolder();
    void setUserDocumentsFolder(const QString &folder);
    QString tempFilesFolder();
    void setTempFilesFolder(const QString &folder);
    QString userTemplatesFolder();
    void setUserTemplatesFolder(const QString &folder);
    QString userDictionariesFolder();
    void setUserDictionariesFolder(const QString &folder);
    QString userPhraseBankFolder();
    void setUserPhraseBankFolder(const QString &folder);
    QString userStylesFolder();
    void setUserStylesFolder(const QString &folder);
    // The stored text unchanged.
    QString userProfilesFolder();

    // Access locks. The password is kept only as a salted hash; password() answers
    // that stored form, never a clear text.
    QString password();
    bool hasPassword();
    // Stores the hash of the new password; an empty one removes the password.
    void setPassword(const QString &password);
    // Whether the entry matches; a password still stored in clear is replaced by its
    // hash on the first match.
    bool checkPassword(const QString &entered);
    bool protectToolsOptions();
    void setProtectToolsOptions(bool on);
    bool protectToolsOptionsGeneral();
    void setProtectToolsOptionsGeneral(bool on);
    bool protectFileProperties();
    bool protectEditDocumentSettings();
    void setProtectEditDocumentSettings(bool on);
    bool restrictFileDialog();
    void setRestrictFileDialog(bool on);
    bool restrictClipartViewer();
    void setRestrictClipartViewer(bool on);

    // Feature switches.
    bool enableAddHyperlinks();
    bool enableAutoArrange();
    void setEnableAutoArrange(bool on);
    bool enableAutoRotate();
    void setEnableAutoRotate(bool on);
    bool enableBatchConverter();
    bool enableClipartViewer();
    void setEnableClipartViewer(bool on);
    bool enableDropDocuments();
    bool enableDropImages();
    bool enableEmbedDocuments();
    bool enableFullScreen();
    bool enableHelp();
    bool enableHideIdeaInTextView();
    bool enableHideTitleInTextView();
    bool enableIdeaAndLinkStyle();
    bool enableLockIdeas();
    bool enableOpenBookmarkDocument();
    bool enableOpenCSVDocument();
    bool enableOpenHTMLDocument();
    bool enableOpenInspirationDocument();
    bool enableOpenMindGeniusDocument();
    bool enableOpenMindManagerDocument();
    bool enableOpenMindViewDocument();
    bool enableOpenTabOutlineDocument();
    bool enablePhraseBankViewer();
    bool enablePresenter();
    void setEnablePresenter(bool on);
    bool enableSaveAsTemplate();
    bool enableScribble();
    void setEnableScribble(bool on);
    bool enableTextToSpeech();
    bool enableThreeDeeView();
    void setEnableThreeDeeView(bool on);
    bool enableUserProfiles();
    void setEnableUserProfiles(bool on);
    bool enableZoteroViewer();

private:
    QVariant read(const Orvan::Util::VariableDef &def);
    bool readBool(const Orvan::Util::VariableDef &def);
    int readInt(const Orvan::Util::VariableDef &def);
    QString readString(const Orvan::Util::VariableDef &def);
    QFont readFont(const Orvan::Util::VariableDef &def);
    void writeBool(const Orvan::Util::VariableDef &def, bool value);
    void writeInt(const Orvan::Util::VariableDef &def, int value);
    void writeString(const Orvan::Util::VariableDef &def, const QString &value);
    // Answers whether the stored font changed.
    bool writeFont(const Orvan::Util::VariableDef &def, const QFont &value);

    QPointer<OptionsSignaller> m_signaller;
};

} // namespace OptionsUI
} // namespace Orvan
