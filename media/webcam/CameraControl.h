#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace Orvan {
namespace RealCameraMan {

// The shutter laid over the viewfinder: a click (or a key release, when asked for) takes the
// picture at once, or after a countdown whose remaining seconds it shows.
class CameraControl : public QWidget
{
    Q_OBJECT
public:
    explicit CameraControl(QWidget *parent = nullptr);
    ~CameraControl() override;

    int countdownSecs() const { return m_countdownSecs; }
    bool isCounting() const { return m_timer.isActive(); }
    // The seconds the countdown shows now; -1 while it does not run.
    int remainingSecs() const;

    // The milliseconds since some fixed start, monotonic; tests step it by hand.
    void setClock(std::function<qint64()> clock);

signals:
    void click();

public slots:
    void setcountdownSecs(int secs);
    void setListenToKeyRelease(bool on);
    void onStartTimerTimeout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void trigger();
    qint64 now() const;
    qint64 elapsed() const;

    int m_countdownSecs = 0;
    qint64 m_start = -1;
    QTimer m_timer;
    bool m_listenToKeyRelease = false;
    QElapsedTimer m_monotonic;
    std::function<qint64()> m_clock;
};

} // namespace RealCameraMan
} // namespace Orvan
