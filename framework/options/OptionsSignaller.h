/*
 * Declares the object that windows and managers connect to in order to follow program options by
 * type. Control enters through handleVariableChanged, which the constructor connects to the
 * parent's change signal. The emitting is done from a table of option names in the .cpp file, so a
 * signal declared here is sent only if a row there emits it, and its parameter type must fit what
 * that row passes. The object keeps no option values and reads them through m_store when a change
 * arrives.
 */
#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

namespace Orvan {
namespace Util {
// A forward declaration is enough, since only a pointer to the store is kept here.
class VariableContainer;
}

namespace OptionsUI {

// Turns the store's generic change signal into one typed signal per program option,
// so that windows and managers follow option changes without comparing names.
class OptionsSignaller : public QObject
{
    Q_OBJECT
public:
    // parent is the store seen as a QObject; its variableChanged(int, QString) drives
    // the typed signals.
    OptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent, const char *objectName);
    ~OptionsSignaller() override;

signals:
    void lastVisitedDocumentFolderChanged(const QString &value);
    void startMaximisedChanged(bool value);
    // A stored value that QVariant cannot turn into a size arrives as an invalid QSize, with width
    // and height -1.
    void mainWindowSizeChanged(const QSize &value);
    // A stored value that is not a point arrives as (0, 0), which is also a real position.
    void mainWindowPosChanged(const QPoint &value);
    void loadStartupFileChanged(bool value);
    // The value is worked out, not stored: it is true when the version text under
    // "seenstartuppageforversion" differs from the running program's version in the major or minor
    // number.
    void loadStartupPageChanged(bool value);
    void showTipsAtStartupChanged(bool value);
    void lastTipViewedChanged(const QString &value);
    void showStatusBarChanged(bool value);
    // Driven by the option "dockwindowsmovable".
    void dockWidgetsMovableChanged(bool value);
    void usesTextLabelChanged(bool value);
    // The option holds a name; receivers get the number that buttonSizeFromName returns for it.
    void iconSizeChanged(int value);
    void animateActionButtonsChanged(bool value);
    void autoFitIdeaMapToWindowChanged(bool value);
    void autoSaveChanged(bool value);
    // Passed on as stored, without scaling; the option's name, "autosaveintervalsecs", gives the
    // unit.
    void autoSaveIntervalChanged(int value);
    // Parsed from text; receivers get the application's default font when the text cannot be read.
    void toolTipFontChanged(const QFont &value);
    void textFieldFontChanged(const QFont &value);
    void guiStyleChanged(const QString &value);
    void showRibbonChanged(bool value);
    void languageCodeChanged(const QString &value);
    void useDefaultUserFoldersChanged(bool value);
    void programExamplesFolderChanged(const QString &value);
    void programTemplatesFolderChanged(const QString &value);
    void userDocumentsFolderChanged(const QString &value);
    void userTemplatesFolderChanged(const QString &value);
    void userDictionariesFolderChanged(const QString &value);
    void userProfilesFolderChanged(const QString &value);
    // Driven by the option "backgroundimagesfolder".
    void backgroundFolderChanged(const QString &value);
    void temporaryFilesFolderChanged(const QString &value);
    void useDefaultProgramFoldersChanged(bool value);
    void mainProgramFolderChanged(const QString &value);
    void programDataFolderChanged(const QString &value);
    void documentationFolderChanged(const QString &value);
    void tipsFolderChanged(const QString &value);
    void shapesFolderChanged(const QString &value);
    void subjectDictionariesFolderChanged(const QString &value);
    // Announces a change only: the text is always empty, the password never travels.
    void passwordChanged(const QString &value);
    void protectToolsOptionsChanged(bool value);
    void protectToolsOptionsGeneralChanged(bool value);
    void protectToolsOptionsAccessControlChanged(bool value);
    void protectToolsOptionsUserProfilesChanged(bool value);
    void protectFilePropertiesChanged(bool value);
    void protectEditDocumentSettingsChanged(bool value);
    void restrictFileDialogChanged(bool value);
    void restrictClipartViewerChanged(bool value);
    void enableAutoRotateChanged(bool value);
    void enableAutoArrangeChanged(bool value);
    void enableTextToSpeechChanged(bool value);
    void enablePresenterChanged(bool value);
    void enableOrvansFlyingChanged(bool value);
    void enableCreateLinkedIdeasChanged(bool value);
    void enableSpellCheckerChanged(bool value);
    void enableScribbleChanged(bool value);
    void enableHelpChanged(bool value);
    void enableRemoteControlChanged(bool value);
    void enableClipartViewerChanged(bool value);
    void enablePhraseBankViewerChanged(bool value);
    void enableBatchConverterChanged(bool value);
    void enableUserProfilesChanged(bool value);
    void enableQuizdrillChanged(bool value);
    void enableZoteroViewerChanged(bool value);
    void enableThreeDeeViewChanged(bool value);
    void enableFullScreenChanged(bool value);
    void enableAddHyperlinksChanged(bool value);
    void enableDropImagesChanged(bool value);
    void enableDropDocumentsChanged(bool value);
    void enableIdeaAndLinkStyleChanged(bool value);
    void enableLaunchHyperlinksChanged(bool value);
    void enableEmbedDocumentsChanged(bool value);
    void enableLockIdeasChanged(bool value);
    void enableSaveAsTemplateChanged(bool value);
    void enableOpenRTFDocumentChanged(bool value);
    void enableOpenMSDOCDocumentChanged(bool value);
    void enableOpenHTMLDocumentChanged(bool value);
    void enableWebUploadChanged(bool value);
    void enableOpenInspirationDocumentChanged(bool value);
    void enableOpenMindGeniusDocumentChanged(bool value);
    void enableOpenMindManagerDocumentChanged(bool value);
    void enableOpenMindViewDocumentChanged(bool value);
    void enableOpenTabOutlineDocumentChanged(bool value);
    void enableStickyIdeasChanged(bool value);
    void enableUnlockToolbarsChanged(bool value);
    void enableHideToolbarsChanged(bool value);
    void enableMoveToolbarsChanged(bool value);

public slots:
    // The slot's name and parameter types are also written as text in the constructor, so both
    // places must change together. A change from a group other than 7, or of a name without a
    // table row, emits nothing.
    void handleVariableChanged(int group, const QString &name);

private:
    // Not owned. The pointer is tested for null before a read but is not tracked, so the store
    // must live as long as changes can reach the signaller.
    Orvan::Util::VariableContainer *m_store;
};

} // namespace OptionsUI
} // namespace Orvan
