// The map's background as the user sets it: undoable changes of the canvas node's colour,
// image and image alignment on the current layer.

#include "mapview/canvas/Canvas.h"

#include "document/model/CanvasNode.h"

#include <QImage>

namespace Orvan {
namespace MMView {

void Canvas::setBackgroundColor(const QColor &colour)
{
    if (m_canvasNode)
        m_canvasNode->setColor(layer(), colour);
}

void Canvas::setBackgroundImage(const QImage &image)
{
    if (m_canvasNode)
        m_canvasNode->setImage(layer(), image);
}

void Canvas::setBackgroundImageAlignment(int alignment)
{
    if (m_canvasNode)
        m_canvasNode->setImageAlignment(layer(), alignment);
}

} // namespace MMView
} // namespace Orvan
