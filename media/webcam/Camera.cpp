/*
 * Constructs the abstract camera window's base as a Qt tool window.
 */
#include "media/webcam/Camera.h"

namespace Orvan {
namespace RealCameraMan {

Camera::Camera(QWidget *parent)
    : QMainWindow(parent, Qt::Tool)
{
}

Camera::~Camera() = default;

} // namespace RealCameraMan
} // namespace Orvan
