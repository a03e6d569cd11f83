#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QAction;
class QMainWindow;
class QToolBar;

namespace Orvan {
namespace DockWidgetMan {

class DockWidgetManager;

// Guards one tool bar of a window (the window owns the bar): keeps the user's switch apart
// from whether the current view wants the bar, and writes and reads the bar's place.
class ManagedToolBar : public QObject
{
    Q_OBJECT
public:
    ManagedToolBar(DockWidgetManager *manager, int key, bool saved, QMainWindow *window, const QString &title,
                   Qt::Orientation orientation, QToolBar *toolBar);
    ~ManagedToolBar() override;

    QToolBar *toolBar() const;
    int key() const { return m_key; }
    QString title() const { return m_title; }
    bool isUserDisabled() const { return m_userDisabled; }
    bool isContextEnabled() const { return m_contextEnabled; }

    void setUserEnabled(bool enabled);
    void toggleUserEnabled();
    void setContextEnabled(bool enabled);
    // The bar's own visibility; the two switches stay as they are.
    void setVisible(bool visible);
    void setIconSize(int size);
    // Nothing was added to the bar yet.
    bool isEmpty() const;
    bool isEnabled() const;
    bool isHidden() const;
    QMainWindow *mainWindow() const;

    void saveState();
    // Whether the settings held anything for the bar.
    bool restoreState();

signals:
    void actionTriggered(QAction *action);
    void allowedAreasChanged(Qt::ToolBarAreas areas);
    void iconSizeChanged(const QSize &size);
    void movableChanged(bool movable);
    void orientationChanged(Qt::Orientation orientation);
    void toolButtonStyleChanged(Qt::ToolButtonStyle style);
    void topLevelChanged(bool topLevel);
    void visibilityChanged(bool visible);

private:
    void applyVisibility();

    QPointer<QToolBar> m_toolBar;
    DockWidgetManager *m_manager;
    int m_key;
    bool m_saved;
    bool m_userDisabled = false;
    bool m_contextEnabled = true;
    QString m_title;
};

} // namespace DockWidgetMan
} // namespace Orvan
