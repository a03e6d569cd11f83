#pragma once

#include <QImage>
#include <QMainWindow>

namespace Orvan {
namespace RealCameraMan {

// The camera window of the process: a tool window that shows the live picture and hands out
// each still picture it takes. The window on Qt Multimedia is one kind; tests use others.
class Camera : public QMainWindow
{
    Q_OBJECT
public:
    explicit Camera(QWidget *parent = nullptr);
    ~Camera() override;

    // The last picture taken; null before the first.
    virtual QImage capturedImage() const = 0;
    // Whether a click takes a picture now.
    virtual bool canCapture() const { return false; }

signals:
    void imageCaptured(const QImage &picture);

public slots:
    // Takes a still picture when the camera can.
    virtual void takeImage() = 0;
};

} // namespace RealCameraMan
} // namespace Orvan
