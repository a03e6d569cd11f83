/*
 * Runs a QCamera behind a viewfinder, with the shutter control on top. Showing the window starts
 * the camera and hiding it stops it. takeImage sets m_capturing, and finishCapture clears it after
 * a picture, a failed capture or a camera error. A close requested in between is put off until
 * finishCapture carries it out.
 */
#include "media/webcam/CameraQtCamera.h"

#include "media/webcam/CameraControl.h"

#include <QCameraImageCapture>
#include <QCameraViewfinder>
#include <QCloseEvent>
#include <QImageEncoderSettings>
#include <QKeyEvent>
#include <QResizeEvent>

namespace Orvan {
namespace RealCameraMan {

CameraQtCamera::CameraQtCamera(QWidget *parent)
    : Camera(parent)
{
    setWindowTitle(tr("Camera"));
    m_camera = new QCamera(this);
    // error is both a getter and a signal in QCamera, so qOverload has to pick the signal.
    connect(m_camera.data(), qOverload<QCamera::Error>(&QCamera::error), this, &CameraQtCamera::onCameraError);

    m_viewfinder = new QCameraViewfinder(this);
    setCentralWidget(m_viewfinder);
    m_camera->setViewfinder(m_viewfinder.data());

    m_imageCapture = new QCameraImageCapture(m_camera.data(), this);
    // Every shot stays in memory: the library's default would also write each one to disk.
    if (m_imageCapture->isCaptureDestinationSupported(QCameraImageCapture::CaptureToBuffer))
        m_imageCapture->setCaptureDestination(QCameraImageCapture::CaptureToBuffer);
    connect(m_imageCapture.data(), &QCameraImageCapture::imageCaptured, this, &CameraQtCamera::processCapturedImage);
    connect(m_imageCapture.data(), qOverload<int, QCameraImageCapture::Error, const QString &>(&QCameraImageCapture::error),
            this, [this](int, QCameraImageCapture::Error, const QString &) { finishCapture(); });

    m_camera->setCaptureMode(QCamera::CaptureStillImage);
    if (m_camera->error() != QCamera::NoError)
        m_lastError = m_camera->error();

    // Created after the viewfinder, so it is stacked above it and receives the clicks.
    m_control = new CameraControl(this);
    connect(m_control.data(), &CameraControl::click, this, &CameraQtCamera::takeImage);
    resize(640, 480);
}

CameraQtCamera::~CameraQtCamera()
{
    if (m_camera)
        m_camera->stop();
}

bool CameraQtCamera::canCapture() const
{
    return m_lastError == QCamera::NoError && m_camera && m_camera->isAvailable();
}

// Takes one picture at a time; a call during a capture is dropped, not queued.
void CameraQtCamera::takeImage()
{
    if (!canCapture() || !m_imageCapture || m_capturing)
        return;
    // Set before the call, so a failure reported from within capture can still clear it.
    m_capturing = true;
    m_imageCapture->capture(QString());
}

void CameraQtCamera::processCapturedImage(int, const QImage &picture)
{
    // Stored before the signal, so receivers that call capturedImage get this picture. m_capturing
    // is still set while they run, so a takeImage from them is ignored.
    m_lastImage = picture;
    emit imageCaptured(picture);
    finishCapture();
}

void CameraQtCamera::finishCapture()
{
    // Must be cleared before close below, since closeEvent refuses while it is set.
    m_capturing = false;
    // A close asked for during the capture is carried out now.
    if (m_closeRequested) {
        m_closeRequested = false;
        setEnabled(true);
        close();
    }
}

// A camera error also ends a running capture, otherwise a postponed close would keep waiting.
void CameraQtCamera::onCameraError(QCamera::Error error)
{
    m_lastError = error;
    finishCapture();
}

void CameraQtCamera::resizeEvent(QResizeEvent *event)
{
    Camera::resizeEvent(event);
    if (m_control) {
        // Half the window's size, centred: at 640 by 480 the control is 320 by 240 at 160, 120.
        m_control->resize(width() / 2, height() / 2);
        m_control->move(width() / 4, height() / 4);
    }
}

void CameraQtCamera::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Camera:
        if (m_camera && m_camera->captureMode() == QCamera::CaptureStillImage)
            takeImage();
        event->accept();
        break;
    // Focus is locked while the key is held; keyReleaseEvent unlocks it.
    case Qt::Key_CameraFocus:
        if (m_camera)
            m_camera->searchAndLock();
        event->accept();
        break;
    default:
        Camera::keyPressEvent(event);
    }
}

void CameraQtCamera::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_CameraFocus) {
        if (m_camera)
            m_camera->unlock();
        event->accept();
        return;
    }
    Camera::keyReleaseEvent(event);
}

void CameraQtCamera::closeEvent(QCloseEvent *event)
{
    if (m_capturing) {
        // The window stays open but takes no input until finishCapture enables it and closes it
        // again.
        setEnabled(false);
        m_closeRequested = true;
        event->ignore();
        return;
    }
    event->accept();
    hide();
}

void CameraQtCamera::showEvent(QShowEvent *event)
{
    Camera::showEvent(event);
    if (m_camera)
        m_camera->start();
}

void CameraQtCamera::hideEvent(QHideEvent *event)
{
    Camera::hideEvent(event);
    // The camera's light goes off with the window.
    if (m_camera && !m_capturing)
        m_camera->stop();
}

} // namespace RealCameraMan
} // namespace Orvan
