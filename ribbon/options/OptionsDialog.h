#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QFont;
class QFontComboBox;
class QLineEdit;

namespace Ui {
class OptionsDialogBase;
}

namespace Orvan {
namespace OptionsUI {

class OptionsSettingsContainer;

// The "General Program" page of the Options dialog: user and program folders, autosave, the
// fonts and icon size of the user interface, its language and the choice between the ribbon
// and the menu bar. It reads and writes the program options through its container; changes
// that take effect only after a restart set the page's close-down flag when applied.
class OptionsDialog : public QWidget, public OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    OptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *context, QWidget *parent);
    ~OptionsDialog() override;

    // Keeps the container only when it holds the program options.
    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    // Resets the options the page can restore; the controls keep what they show.
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;
    // Asks for the access password when the page has a lock of its own.
    bool canShow() override;

    // The interface language code a stored one stands for: the program's default "en" is
    // "en_us", the entry offered for it.
    static QString listedLanguageCode(const QString &code);

public slots:
    void browseUserDocumentsFolder();
    void browseExamplesFolder();
    void browseProgramTemplatesFolder();
    void browseProgramStylesFolder();
    void browseDictionariesFolder();
    void browseUserTemplatesFolder();
    void browseUserStylesFolder();
    void browseUserDictionariesFolder();
    void browseUserPhrasebanksFolder();
    void browseBackgroundImageFolder();
    void browseTemporaryFilesFolder();
    void browseSubjectDictionariesFolder();
    void autosaveClicked();
    void autoSaveToFolderRBClicked();
    void browseAutoSaveToFolderName();
    void useAppFontClicked();
    void useDefaultUserFoldersClicked();
    void useDefaultProgramFoldersClicked();
    void browseMainProgramFolder();
    void browseProgramDataFolder();
    void browseDocumentationFolder();
    void browseTipsFolder();
    void browseAnimationsFolder();
    void browseShapesFolder();
    void browseFontsFolder();
    void browsePhrasebanksFolder();

private:
    void connectBrowseButtons();
    void fillLanguages();
    void fillFontBoxes(QFontComboBox *family, QComboBox *size);
    void showFont(const QFont &font, QFontComboBox *family, QComboBox *size);
    QFont fontFromBoxes(const QFont &stored, const QFontComboBox *family, const QComboBox *size) const;
    // The folder browser of a row; a cancelled browser leaves the edit as it was.
    void browseFolder(QLineEdit *edit, const QString &title);
    void browseRow(QLineEdit *Ui::OptionsDialogBase::*edit);
    void updateUserFolderRows();
    void updateProgramFolderRows();
    int checkedIconSize() const;

    std::unique_ptr<Ui::OptionsDialogBase> m_ui;
    OptionsSettingsContainer *m_container = nullptr;
};

} // namespace OptionsUI
} // namespace Orvan
