#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class PhraseBankOptionsDialogBase;
}

namespace Orvan {
namespace UIUtil {
class CheckListModel;
}

namespace PhraseBankOptionsUI {

class PhraseBankFilesModel;
class PhraseBankOptionsContainer;

// The "Phrase Bank" page of the program options: whether idea text editors offer the phrase
// bank, the program's and the user's phrase-bank folders, and the phrase-bank documents found
// in their direct sub-folders, each once and by its name, enabled or not and marked as holding
// macros or not.
class PhraseBankOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    PhraseBankOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent);
    ~PhraseBankOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;
    void setCurrentTab(int index) override;

    Ui::PhraseBankOptionsDialogBase *form() const { return m_ui.get(); }
    Orvan::UIUtil::CheckListModel *filesModel() const;
    // The phrase-bank documents in the direct sub-folders of a folder: sub-folders by name
    // ignoring case, their native documents by name; files in the folder itself are not listed.
    static QStringList phraseBankDocuments(const QString &folder);

public slots:
    void browseUserPhraseBankFolder();

private:
    void fillTable();

    std::unique_ptr<Ui::PhraseBankOptionsDialogBase> m_ui;
    PhraseBankOptionsContainer *m_settings = nullptr;
    PhraseBankFilesModel *m_files;
};

} // namespace PhraseBankOptionsUI
} // namespace Orvan
