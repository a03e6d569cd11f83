#pragma once

#include "framework/tasks/Task.h"

#include <QDockWidget>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QToolBar>

class QKeyEvent;
class QToolButton;

namespace Orvan {
namespace Document {
class PresentationStyle;
}

namespace PresentationMan {

class PresentationView;

// The floating panel of a running presentation: rewind, previous, stop, next and the two zoom
// buttons drive the document window the panel was made for, and a timer steps on by itself
// when the presentation style asks for automatic stepping.
class PresentationControl : public QToolBar, public AnimMan::Task
{
    Q_OBJECT
public:
    enum Button { Rewind, Previous, Stop, Next, ZoomIn, ZoomOut, ButtonCount };

    // style and area are accepted as the dock hands them over; the style is read anew by
    // every begin().
    PresentationControl(QDockWidget *parent, QObject *taskOwner, Document::PresentationStyle *style,
                        Qt::DockWidgetArea area);
    ~PresentationControl() override;

    // The period of automatic stepping in milliseconds.
    static int automaticPeriod(int ideaWait, int animationTime);
    // Where the floating panel goes inside a window of windowSize when the panel is panelSize,
    // for a control panel position 0 to 3 (top left, top right, bottom left, bottom right);
    // false for any other position.
    static bool panelOffset(int position, const QSize &windowSize, const QSize &panelSize, QPoint *offset);

    void setDock(QDockWidget *dock) { m_dock = dock; }
    QDockWidget *dock() const { return m_dock.data(); }
    // The window presented: a QObject that implements PresentationView.
    void setTarget(QObject *target);
    QObject *target() const { return m_target.data(); }

    // Starts a presentation on the target with its document's presentation style.
    void begin();
    // Copies the values the control uses; a changed icon size reloads the icons.
    void applyStyle(const Document::PresentationStyle *style);

    QToolButton *button(Button which) const { return m_buttons[which]; }
    QTimer *automaticTimer() const { return m_timer.data(); }
    bool automatic() const { return m_automatic; }
    bool mouseControl() const { return m_grabMouseControl; }
    int buttonSize() const { return m_buttonSize; }

    void activate(QObject *owner) override;
    void deactivate() override;
    void tick(double elapsedMs) override;

signals:
    void stop();

public slots:
    void handleRewindClicked();
    void handlePreviousClicked();
    void handleNextClicked();
    void handleStopClicked();
    void automaticTimeout();
    void automaticTimerRestart();
    void automaticTimerStop();
    void handleZoomInClicked();
    void handleZoomOutClicked();
    void onDockLocationChanged(Qt::DockWidgetArea area);
    void onOrientationChanged(Qt::Orientation orientation);
    void onVisibilityChanged(bool visible);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Sizes the floating panel to show all its buttons.
    void fitDock();
    PresentationView *targetView() const;
    void prepareTarget();
    void placeControl();
    void loadIcons();
    void connectMouse(bool on);
    // Whether the object is the presented window or the panel, or lies inside either.
    bool isInPresentation(QObject *object) const;
    // The step a presenter's key takes; true when the key is one.
    bool stepForKey(const QKeyEvent *key, Button *step) const;
    // What closing the panel does: the timer stops, the presentation ends and stop() goes out.
    void endFromPanel();
    void stopFollowingWindow();

    QPointer<QObject> m_target;
    QPointer<QDockWidget> m_dock;
    QToolButton *m_buttons[ButtonCount] = {};
    QPointer<QTimer> m_timer;
    bool m_grabMouseControl = false;
    // Presenter keys are taken from the window and the panel while presenting.
    bool m_takingKeys = false;
    bool m_automatic = false;
    int m_animationTime = 5;
    int m_ideaWait = 10;
    int m_controlPanelPosition = 0;
    bool m_useFullScreen = false;
    int m_iconSize = 2;
    int m_buttonSize = 32;
    bool m_placedOnce = false;
};

} // namespace PresentationMan
} // namespace Orvan
