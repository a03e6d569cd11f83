#pragma once

#include "core/Enums.h"
#include "framework/managers/Manager.h"
#include "framework/views/ToolBarProvider.h"

#include <QMap>
#include <QPointer>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace Orvan {
namespace DockWidgetMan {

class DockWidget;
class ManagedToolBar;

// Every window's first manager: makes the window's dock panels and classic tool bars on
// first request (other managers fill them), keeps their places in the user settings,
// arranges the tool bars, switches context tool bars with the current view and lists them
// all in the window's context menu. With the ribbon only the two thumb wheels exist.
class DockWidgetManager : public OrvanBase::Manager, public OrvanBase::ToolBarProvider
{
    Q_OBJECT
public:
    explicit DockWidgetManager(QObject *container);
    ~DockWidgetManager() override;

    // Registers the kind with the container's factory table.
    static void registerKind();

    DockWidget *dockWidget(Global::Enums::DockWidgetKey key, QMainWindow *window);
    ManagedToolBar *managedToolBar(int key, QMainWindow *window);
    QToolBar *toolBar(int key, QMainWindow *window) override;
    QDockWidget *dockPanel(int key, QMainWindow *window) override;

    void fillPopupMenu(QMenu *menu);
    void windowShown();
    Q_INVOKABLE void restoreDefaultLayout();
    void arrange(int layout);
    bool savedLayoutFound() const { return m_savedLayoutFound; }

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void newWindow(QObject *window) override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;

public slots:
    void updateButtons() override;
    void slotArrangeInPreferredArea();
    void slotArrangeInBottomArea();
    void slotArrangeInFrameArea();
    void dockWidgetMenuActionTriggered(QAction *action);
    void setDockWidgetVisible(Orvan::Global::Enums::DockWidgetKey key, bool visible);
    void setToolBarVisible(Orvan::Global::Enums::ToolBarKey key, bool visible);
    void moveRotateAndTiltToolBarToCorner(Qt::Corner corner);
    void updateRotateAndTiltToolBar();

private:
    QMainWindow *window() const;
    bool usesRibbon(QMainWindow *window) const;
    QToolBar *existingToolBar(int key) const;
    void lineUpStandardToolBars();
    // Lays locked top tool bars out in as few rows as the window's width allows, each line of the
    // table starting a row; movable ones keep their rows, a row wider than the window broken. So
    // no bar hides its buttons behind its overflow button.
    void wrapTopToolBars(QMainWindow *window);
    void setupToolBars(QMainWindow *window);
    void restoreSavedLayout(QMainWindow *window);
    void showStandardToolBars(QMainWindow *window);

    QMap<int, QPointer<DockWidget>> m_dockWidgets;
    QMap<int, QPointer<ManagedToolBar>> m_toolBars;
    bool m_savedLayoutFound = false;
};

} // namespace DockWidgetMan
} // namespace Orvan
