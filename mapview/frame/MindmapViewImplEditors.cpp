#include "mapview/frame/MindmapViewImpl.h"

#include "framework/managers/Container.h"

namespace Orvan {
namespace MMView {

OrvanBase::Container *MindmapViewImpl::ownerContainer() const
{
    return qobject_cast<OrvanBase::Container *>(container());
}

bool MindmapViewImpl::isTextViewShown() const
{
    // The window's views share one splitter: the text view shows while the map does not
    // have the window to itself.
    return !isOneViewFullSize();
}

} // namespace MMView
} // namespace Orvan
