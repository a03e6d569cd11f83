#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TextEditOptionsDialogBase;
}

namespace Orvan {
namespace TextEditOptionsUI {

class TextEditSettingsContainer;

// The "Text Editor" page of the program options: initial size of floating editors, the tool
// bars they show, their button size and automatic bullet lists.
class TextEditOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    TextEditOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *document, QWidget *parent);
    ~TextEditOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

private:
    std::unique_ptr<Ui::TextEditOptionsDialogBase> m_ui;
    TextEditSettingsContainer *m_container = nullptr;
};

} // namespace TextEditOptionsUI
} // namespace Orvan
