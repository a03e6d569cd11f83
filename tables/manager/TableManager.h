#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"

#include <QPointer>

#include <memory>

class QAction;

namespace Orvan {
namespace UIUtil {
class ToolButtonMenu;
}
namespace TableMan {

class TableEditView;

// The window's table commands, watched, not owned.
struct TableManagerUIWidgets
{
    QPointer<QAction> rowAdd;
    QPointer<QAction> rowRemove;
    QPointer<QAction> columnAdd;
    QPointer<QAction> columnRemove;
    QPointer<QAction> rowMoveUp;
    QPointer<QAction> rowMoveDown;
    QPointer<QAction> columnMoveLeft;
    QPointer<QAction> columnMoveRight;
    QPointer<QAction> cellProperties;
    QPointer<QAction> tableProperties;
    QPointer<UIUtil::ToolButtonMenu> button;
    QPointer<QAction> styleSettings;
};

// The table commands of one document window: rows and columns, the cell and table property
// dialogs and the table style settings. They act on the focused view that shows a table,
// through its TableEditView, and are enabled from what it answers; the manager never touches
// a table itself.
class TableManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit TableManager(QObject *container);
    ~TableManager() override;

    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    QObject *currentView() const { return m_currentView.data(); }
    const TableManagerUIWidgets &widgets() const { return *m_widgets; }

public slots:
    void variableChanged(int group);
    void docLocked(const QString &name);
    void docUnlocked(const QString &name);
    void updateButtons(TableEditView *view, TableManagerUIWidgets *widgets);
    void addRow();
    void removeRow();
    void moveRowUp();
    void moveRowDown();
    void addColumn();
    void removeColumn();
    void moveColumnLeft();
    void moveColumnRight();
    void cellProperties();
    void tableProperties();
    void onTableStyleSettingsClicked();
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    bool windowUsesRibbon() const;
    QAction *makeCommand(const QString &name, const QString &text, void (TableManager::*slot)());
    void releaseCurrentView();
    // The current view while it lives and still carries the interface.
    TableEditView *liveView() const;

    QPointer<QObject> m_currentView;
    std::unique_ptr<TableManagerUIWidgets> m_widgets;
};

} // namespace TableMan
} // namespace Orvan
