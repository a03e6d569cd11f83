// Commands of the map view interface that the map answers by doing nothing: it has no idea
// styles to offer in a pop-up, and joining ideas is not one of its commands.

#include "mapview/frame/MindmapViewImpl.h"

#include <QMenu>
#include <QPoint>

namespace Orvan {
namespace MMView {

void MindmapViewImpl::joinIdeas()
{
}

void MindmapViewImpl::fillIdeaStylePopup(QMenu *, int)
{
}

} // namespace MMView
} // namespace Orvan
