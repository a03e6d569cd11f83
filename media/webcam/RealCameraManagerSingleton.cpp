/*
 * Owns the camera window shared by the whole process and relays its pictures as a signal of its
 * own. The window is made on demand by camera(), through the set factory or else the Qt Multimedia
 * one. Receivers connect to the singleton, so they need not care whether a window exists yet.
 */
#include "media/webcam/RealCameraManagerSingleton.h"

#include "media/webcam/CameraQtCamera.h"

#include <QCameraInfo>

namespace Orvan {
namespace RealCameraMan {

namespace {

// A static inside the function is built on first use, so a factory can be set before the singleton
// exists.
RealCameraManagerSingleton::CameraFactory &cameraFactory()
{
    static RealCameraManagerSingleton::CameraFactory factory;
    return factory;
}

Camera *makeSystemCamera()
{
    if (QCameraInfo::availableCameras().isEmpty())
        return nullptr;
    return new CameraQtCamera;
}

} // namespace

RealCameraManagerSingleton *RealCameraManagerSingleton::s_instance = nullptr;

RealCameraManagerSingleton *RealCameraManagerSingleton::instance()
{
    if (!s_instance)
        s_instance = new RealCameraManagerSingleton;
    return s_instance;
}

RealCameraManagerSingleton *RealCameraManagerSingleton::existingInstance()
{
    return s_instance;
}

RealCameraManagerSingleton::RealCameraManagerSingleton() = default;

RealCameraManagerSingleton::~RealCameraManagerSingleton()
{
    // The QPointer is null if the window was destroyed elsewhere, which avoids a second delete.
    delete m_camera.data();
    if (s_instance == this)
        s_instance = nullptr;
}

void RealCameraManagerSingleton::setCameraFactory(CameraFactory factory)
{
    cameraFactory() = std::move(factory);
}

Camera *RealCameraManagerSingleton::camera()
{
    if (m_camera)
        return m_camera.data();
    // A replaced factory affects the next window made; a living one is returned above.
    Camera *made = cameraFactory() ? cameraFactory()() : makeSystemCamera();
    if (!made)
        return nullptr;
    m_camera = made;
    connect(made, &Camera::imageCaptured, this, &RealCameraManagerSingleton::imageCaptured);
    return made;
}

void RealCameraManagerSingleton::shutdown()
{
    if (m_camera)
        m_camera->close();
}

} // namespace RealCameraMan
} // namespace Orvan
