// The commands of the map view interface whose work belongs to the structure, visibility,
// selection, arrangement, link-point and menu commands of the map. Until those arrive they
// do nothing and their queries answer that they cannot run, so that no control offers them.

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
