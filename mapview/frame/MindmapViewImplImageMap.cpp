#include "mapview/frame/MindmapViewImpl.h"

#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "framework/views/MapPictureBound.h"
#include "mapview/canvas/Canvas.h"

namespace Orvan {
namespace MMView {

QString MindmapViewImpl::imageMap() const
{
    Document::DocumentObj *held = document();
    Document::DocumentSettings *settings = held ? held->existingDocumentSettings() : nullptr;
    Canvas *scene = canvas();
    if (!scene || !settings || !settings->webExportStyle())
        return QString();
    // The areas of the picture image() draws, at its scale.
    return scene->imageMap(DocWindowMan::mapPictureScale(scene->sceneRect().size()));
}

} // namespace MMView
} // namespace Orvan
