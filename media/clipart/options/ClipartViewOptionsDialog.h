/*
 * Declares a settings page that is a widget and a settings sub-dialog in one, with a generated
 * form behind a pointer. Values pass between form and container in load() and apply(), while the
 * chosen language is tracked in a member of its own.
 */
#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
// Declared without its generated header, so users of the page do not depend on the form.
class ClipartViewOptionsDialogBase;
}

namespace Orvan {
namespace ClipartViewOptionsUI {

class ClipartViewOptionsSettingsContainer;

// The "Clipart Viewer" page of the program options: the clip-art folder, the icon size, the
// folder previews, the labels and the language of translated picture names.
class ClipartViewOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    ClipartViewOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *document, QWidget *parent);
    ~ClipartViewOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    // The page keeps ownership; the pointer ends with it.
    Ui::ClipartViewOptionsDialogBase *form() const { return m_ui.get(); }
    int selectedLanguage() const { return m_language; }
    static QStringList languageCodes();

public slots:
    void browseClipartFolder();
    void showFileNamesClicked();
    void translateClicked();
    void languageSelect(int index);
    void setLanguageCB(const QString &code);

private:
    std::unique_ptr<Ui::ClipartViewOptionsDialogBase> m_ui;
    // Not deleted by the page; null if the container given was of another type.
    ClipartViewOptionsSettingsContainer *m_settings = nullptr;
    // Entry i belongs to item i of the language combo box.
    QStringList m_codes;
    // Index into m_codes, or -1 while no known language has been set.
    int m_language = -1;
};

} // namespace ClipartViewOptionsUI
} // namespace Orvan
