#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolBar;
class QVBoxLayout;

namespace Orvan {
namespace UIUtil {
class WidgetActivationSwitcher;
}

namespace OrvanWidgets {

// A plain widget laid out like a small main window, so that an editor can sit docked inside
// another window or stand alone: menu bar, top strip, tool-bar rows that wrap to the width,
// central widget, bottom strip and status bar. Nothing is laid out until the first resize;
// after that every resize refills the tool-bar rows for the new width.
class MainWidget : public QWidget
{
    Q_OBJECT
public:
    MainWidget(QWidget *parent, bool statusBarEnabled, bool autoHideToolBars, bool toolBarsAtTop);
    ~MainWidget() override;

    // A tool bar with the given title and the widget's tool-bar icon size, appended to the
    // entries; it has no parent until the next layout adopts it.
    QToolBar *createToolBar(const QString &title);

    int toolBarIconSize() const { return m_toolBarIconSize; }
    void setToolBarIconSize(int size) { m_toolBarIconSize = size; }
    bool statusBarEnabled() const { return m_statusBarEnabled; }
    bool autoHideToolBars() const { return m_autoHideToolBars; }
    bool toolBarsAtTop() const { return m_toolBarsAtTop; }

    virtual void setMenuBar(QWidget *menuBar);
    virtual void setTopWidget(QWidget *widget);
    virtual void setBottomWidget(QWidget *widget);
    virtual void addToolBar(QWidget *toolBar);
    virtual void addToolBarBreak();
    virtual void setCentralWidget(QWidget *widget);
    virtual QWidget *menuBar();
    virtual QWidget *centralWidget();
    virtual QWidget *statusBar();
    virtual QWidget *bottomFrame();
    virtual QWidget *topFrame();

    // Other parts of the program know these two by these names.
    void addToolBarWidget(QWidget *toolBar) { addToolBar(toolBar); }
    void updateLayout(int width) { relayout(width); }

public slots:
    // Rebuilds the layout. width 0 honours the explicit row breaks; a positive width fills
    // rows greedily in entry order and ignores them; a negative width puts every entry in
    // one row.
    virtual void relayout(int width);
    virtual void showToolBars();
    virtual void hideToolBars();
    virtual void showMenuBar();
    virtual void hideMenuBar();
    virtual void showStatusBar();
    virtual void hideStatusBar();
    virtual void setCaption(const QString &caption);
    virtual void setAutoHideToolBars(bool autoHide);
    virtual void setEnableStatusBar(bool enable);
    virtual void setToolBarsAtTop(bool atTop);

    void onActivated();
    void onDeactivated();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void addToolBarRows(QVBoxLayout *column, int width);

    QPointer<QWidget> m_central;
    QPointer<QWidget> m_menuBar;
    QPointer<QWidget> m_topStrip;
    QPointer<QWidget> m_bottomStrip;
    QPointer<QWidget> m_statusBar;
    QList<QPointer<QWidget>> m_toolBars;
    int m_toolBarIconSize = 0;
    bool m_statusBarEnabled;
    bool m_autoHideToolBars;
    bool m_toolBarsAtTop;
    UIUtil::WidgetActivationSwitcher *m_switcher = nullptr;
};

} // namespace OrvanWidgets
} // namespace Orvan
