#include "mapview/frame/MindmapViewImpl.h"

#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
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
    return scene->imageMap();
}

} // namespace MMView
} // namespace Orvan
