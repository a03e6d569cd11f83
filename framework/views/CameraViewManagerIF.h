#pragma once

class QMenu;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}

namespace CameraMan {

class CameraView;

// What the camera manager offers the views that implement CameraView.
class CameraViewManagerIF
{
public:
    virtual ~CameraViewManagerIF() = default;

    virtual void addToPieMenu(CameraView *view, UIUtil::PieMenuIF *menu, bool readOnly) = 0;
    virtual void addToContextMenu(CameraView *view, QMenu *menu, bool readOnly) = 0;
};

} // namespace CameraMan
} // namespace Orvan
