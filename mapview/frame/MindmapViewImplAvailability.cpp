// Whether the frame's commands can run now, for the menus that offer them.

#include "mapview/frame/MindmapViewImpl.h"

#include <QMimeData>
#include <QUrl>

namespace Orvan {
namespace MMView {

// A picture pasted onto an idea becomes its shape, and a single address its target: those
// are all an idea takes.
bool MindmapViewImpl::canPasteOntoIdea(const QMimeData *data) const
{
    if (isEditBlocked() || !data)
        return false;
    return data->hasImage() || data->hasFormat(QStringLiteral("image/svg"))
           || data->hasFormat(QStringLiteral("image/svgx")) || data->urls().size() == 1;
}

} // namespace MMView
} // namespace Orvan
