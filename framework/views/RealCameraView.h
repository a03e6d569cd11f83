#pragma once

#include "framework/views/ManagerWatchedView.h"

namespace Orvan {
namespace RealCameraMan {

// Mix-in of the views that take the webcam's pictures while they have focus.
class RealCameraView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::RealCamera>
{
public:
    using ManagerWatchedView::ManagerWatchedView;
};

} // namespace RealCameraMan
} // namespace Orvan
