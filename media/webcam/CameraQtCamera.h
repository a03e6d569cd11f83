#pragma once

#include "media/webcam/Camera.h"
#include "media/webcam/CameraControl.h"

#include <QCamera>
#include <QCameraImageCapture>
#include <QCameraViewfinder>
#include <QPointer>

namespace Orvan {
namespace RealCameraMan {

// The camera window on Qt Multimedia: the system's default camera in a viewfinder, with the
// shutter in its middle. Pictures are kept in memory only, and the camera runs only while the
// window shows.
class CameraQtCamera : public Camera
{
    Q_OBJECT
public:
    explicit CameraQtCamera(QWidget *parent = nullptr);
    ~CameraQtCamera() override;

    QImage capturedImage() const override { return m_lastImage; }
    // True while the camera reported no error.
    bool canCapture() const override;

    CameraControl *control() const { return m_control.data(); }
    bool isCapturing() const { return m_capturing; }
    int lastError() const { return m_lastError; }

public slots:
    void takeImage() override;
    void processCapturedImage(int requestId, const QImage &picture);
    void onCameraError(QCamera::Error error);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void finishCapture();

    QPointer<QCamera> m_camera;
    QPointer<QCameraViewfinder> m_viewfinder;
    QPointer<QCameraImageCapture> m_imageCapture;
    QPointer<CameraControl> m_control;
    bool m_capturing = false;
    bool m_closeRequested = false;
    QImage m_lastImage;
    int m_lastError = 0;
};

} // namespace RealCameraMan
} // namespace Orvan
