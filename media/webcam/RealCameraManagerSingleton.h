#pragma once

#include "core/Singleton.h"
#include "media/webcam/Camera.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>

namespace Orvan {
namespace RealCameraMan {

// The process's one camera window, whose pictures it passes on to every window's camera command.
class RealCameraManagerSingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    using CameraFactory = std::function<Camera *()>;

    static RealCameraManagerSingleton *instance();
    static RealCameraManagerSingleton *existingInstance();
    ~RealCameraManagerSingleton() override;

    // How camera windows are made; an empty factory restores the one on Qt Multimedia, which
    // makes none on a machine without a camera.
    static void setCameraFactory(CameraFactory factory);

    // The camera window, made on first use; null when there is no camera.
    Camera *camera();
    Camera *existingCamera() const { return m_camera.data(); }

    void shutdown() override;

signals:
    void imageCaptured(const QImage &picture);

private:
    RealCameraManagerSingleton();

    static RealCameraManagerSingleton *s_instance;
    QPointer<Camera> m_camera;
};

} // namespace RealCameraMan
} // namespace Orvan
