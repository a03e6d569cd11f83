#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TableEditOptionsDialogBase;
}

namespace Orvan {
namespace TableEditOptionsUI {

class TableEditSettingsContainer;

// The "Table Editor" page of the program options: the first size of the table editor window,
// the tool bars it shows and its button size.
class TableEditOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    TableEditOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent,
                           const char *name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TableEditOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    void readSettings() { load(); }
    void applySettings() { apply(); }

private:
    std::unique_ptr<Ui::TableEditOptionsDialogBase> m_ui;
    TableEditSettingsContainer *m_container = nullptr;
};

} // namespace TableEditOptionsUI
} // namespace Orvan
