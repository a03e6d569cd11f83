#pragma once

#include "core/IDItem.h"
#include "framework/views/RibbonWindowIF.h"
#include "platform/ribbon/RibbonMainWindow.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

class QAction;
class QDockWidget;
class QMenu;
class QPushButton;
class QToolBar;

namespace Orvan {
namespace OrvanWidgets {

// The base of every top-level window with tool bars, dock widgets or a ribbon. Floating tool
// bars and dock widgets registered with it follow it when it moves and are raised and
// lowered with it; its status bar carries a "Messages" button and shows short log messages.
// In ribbon mode (fixed at construction) the window's commands live in the ribbon, so the
// button-label option and the tool-bar context entries do not apply.
class MainWindow : public RibbonKit::RibbonMainWindow,
                   public Util::IDItem,
                   public OrvanBase::RibbonWindowIF
{
    Q_OBJECT
public:
    MainWindow(QWidget *parent, Qt::WindowFlags flags, bool managesStatusBar, bool ribbonMode);
    ~MainWindow() override;

    bool isRibbonWindow() const override { return m_ribbonMode; }
    QWidget *quickAccessBar() const override;
    void enableRibbonFrameTheme() override;
    bool managesStatusBar() const { return m_managesStatusBar; }
    // Document windows are not secondary; windows that belong to one are.
    virtual bool isSecondaryWindow() const { return false; }

    virtual void raiseFloatingWindows();
    virtual void lowerFloatingWindows();

    // True when every live registered tool bar shows its text under the icon (without tool
    // bars: when the window's own style does); always false in ribbon mode.
    bool usesTextLabel() const;
    bool dockWidgetsMovable() const { return m_dockWidgetsMovable; }

    void registerDockWidget(QDockWidget *dockWidget);
    void registerToolBar(QToolBar *toolBar);

    // Appends "&Lock Toolbars" and "&Show Button Labels", made afresh for the caller's menu.
    void addToolBarOptionsToMenu(QMenu *menu);
    // Appends the window's one "&Status Bar" action and "Show &Log Window".
    void addStatusBarOptionsToMenu(QMenu *menu);

    // Added to a saved position when the window is restored, to make up for the frame.
    virtual QPoint restoredPositionOffset() const;

signals:
    // Level 8 with an empty text asks for the log window; level 7 never leaves the window.
    void logMessage(int level, const QString &text);
    void usesTextLabelToggled(bool labels);
    void aboutToClose();

public slots:
    virtual void setDockWidgetsMovable(bool movable);
    virtual void toggleDockWidgetsMovable();
    virtual void setUsesTextLabel(bool labels);
    virtual void toggleUsesTextLabel();
    virtual void lineUpDockWidgets();
    virtual void setShowStatusBar(bool show);
    virtual void setEnableLockToolbars(bool enable);
    virtual void showLogWindow();
    virtual void emitLogMessage(int level, const QString &text);
    virtual void onLogMessage(int level, const QString &text);

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Calls fn on every live window of the list (only the floating ones when asked), so
    // destroyed entries are skipped everywhere.
    template <typename T, typename F>
    static void forEachLive(const QList<QPointer<T>> &windows, bool floatingOnly, F fn);

private:
    void setUpStatusBar();

    bool m_ribbonMode;
    bool m_managesStatusBar;
    bool m_lockToolbarsEnabled = true;
    bool m_dockWidgetsMovable = false;
    QList<QPointer<QToolBar>> m_toolBars;
    QList<QPointer<QDockWidget>> m_dockWidgets;
    QPointer<QAction> m_statusBarAction;
    QPointer<QPushButton> m_messagesButton;
};

template <typename T, typename F>
void MainWindow::forEachLive(const QList<QPointer<T>> &windows, bool floatingOnly, F fn)
{
    // A tool bar or dock widget floats exactly when it is a window of its own.
    for (const QPointer<T> &window : windows) {
        if (window && (!floatingOnly || window->isWindow()))
            fn(window.data());
    }
}

} // namespace OrvanWidgets
} // namespace Orvan
