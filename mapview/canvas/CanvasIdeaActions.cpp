/*
 * Hands a request to run or edit an idea's action to the canvas item found by its id.
 */
#include "mapview/canvas/Canvas.h"

#include "mapview/canvas/CanvasIdeaNode.h"

#include <QUuid>

namespace Orvan {
namespace MMView {

void Canvas::handleIdeaActionAsked(const QUuid &id, int layer, const QUuid &containerId, bool edit)
{
    CanvasIdeaNode *item = canvasIdeaNodeWithId(id);
    // An id that yields no item is dropped silently.
    if (!item)
        return;
    if (edit)
        item->handleEditAction(id, layer, containerId);
    else
        item->handleDoAction(id, layer, containerId);
}

} // namespace MMView
} // namespace Orvan
