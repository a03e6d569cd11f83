#pragma once

#include "framework/views/ManagerWatchedView.h"

#include <QImage>

namespace Orvan {
namespace RealCameraMan {

// Mix-in of the views that take the webcam's pictures while they have focus.
class RealCameraView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::RealCamera>
{
public:
    using ManagerWatchedView::ManagerWatchedView;

    // Whether the view can take a picture now.
    virtual bool canInsertImage() const { return false; }
    virtual void insertImage(const QImage &) {}
};

} // namespace RealCameraMan
} // namespace Orvan
