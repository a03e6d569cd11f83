#pragma once

class QMenu;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}

namespace AnimMan {

class AnimView;

// What the animation manager offers the views that implement AnimView.
class AnimViewManagerIF
{
public:
    virtual ~AnimViewManagerIF() = default;

    virtual void addToPieMenu(AnimView *view, UIUtil::PieMenuIF *menu, bool readOnly) = 0;
    virtual void addToContextMenu(AnimView *view, QMenu *menu, bool readOnly) = 0;
};

} // namespace AnimMan
} // namespace Orvan
