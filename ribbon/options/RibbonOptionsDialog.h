#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class RibbonOptionsDialogBase;
}

namespace Orvan {
namespace RibbonOptionsUI {

class RibbonOptionsSettingsContainer;

// The ribbon's layout editor: tabs, their sections and commands in a tree. Nothing reads or
// stores what it edits (its factory keeps the page out of the dialog); applying only clears the
// page's restart request.
class RibbonOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    enum ItemKind { TabItem = 0, SectionItem = 1, CommandItem = 2 };

    // dockWidgetManager: the first window's dock panels, kept for the factory and not used.
    RibbonOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *dockWidgetManager, QWidget *parent);
    ~RibbonOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    Ui::RibbonOptionsDialogBase *form() const { return m_ui.get(); }
    RibbonOptionsSettingsContainer *settingsContainer() const { return m_settings; }
    // An item's recorded kind; an item without one counts as a tab.
    int itemKind(QTreeWidgetItem *item) const;

public slots:
    void handleAddPBClicked();
    void handleRemovePBClicked();
    void handleUpPBClicked();
    void handleDownPBClicked();
    void handleNewTabClicked();
    void handleNewSectionClicked();
    void handleRenameClicked();

private:
    QTreeWidgetItem *tabOf(QTreeWidgetItem *item) const;
    void forget(QTreeWidgetItem *item);
    void moveCurrent(int step);
    void repaintTree();

    std::unique_ptr<Ui::RibbonOptionsDialogBase> m_ui;
    RibbonOptionsSettingsContainer *m_settings = nullptr;
    QPointer<QObject> m_dockWidgetManager;
    QHash<QTreeWidgetItem *, int> m_kinds;
};

} // namespace RibbonOptionsUI
} // namespace Orvan
