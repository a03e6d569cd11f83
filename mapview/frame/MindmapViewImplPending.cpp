// The commands of the map view interface whose work belongs to the structure, visibility,
// selection, arrangement, link-point and menu commands of the map. Until those arrive they
// do nothing and their queries answer that they cannot run, so that no control offers them.

#include "mapview/frame/MindmapViewImpl.h"

#include <QMenu>
#include <QPoint>

namespace Orvan {
namespace MMView {

void MindmapViewImpl::changeLinkToReference()
{
}

void MindmapViewImpl::changeLinkToLink()
{
}

void MindmapViewImpl::expandEntireSubtreeIdeas()
{
}

void MindmapViewImpl::collapseEverythingButSubtreeIdeas()
{
}

void MindmapViewImpl::collapseEverythingButNextSubtreeIdeas()
{
}

void MindmapViewImpl::collapseEverythingButPreviousSubtreeIdeas()
{
}

void MindmapViewImpl::addLinkPoint()
{
}

void MindmapViewImpl::addLinkPoint(double, double)
{
}

void MindmapViewImpl::explode()
{
}

void MindmapViewImpl::joinIdeas()
{
}

void MindmapViewImpl::addTextIdeaAt(const QPoint &)
{
}

void MindmapViewImpl::addHyperlinkIdeaAt(const QPoint &)
{
}

void MindmapViewImpl::addTOCIdeaAt(const QPoint &)
{
}

void MindmapViewImpl::addBibIdeaAt(const QPoint &)
{
}

void MindmapViewImpl::addBibRefIdeaAt(const QPoint &)
{
}

void MindmapViewImpl::fillIdeaStylePopup(QMenu *, int)
{
}

void MindmapViewImpl::fillLinkStylePopup(QMenu *, int)
{
}

bool MindmapViewImpl::canCollapseEverythingButSubtreeIdeas() const
{
    return false;
}

bool MindmapViewImpl::canCollapseEverythingButNextSubtreeIdeas() const
{
    return false;
}

bool MindmapViewImpl::canCollapseEverythingButPreviousSubtreeIdeas() const
{
    return false;
}

bool MindmapViewImpl::canAddLinkPoint() const
{
    return false;
}

bool MindmapViewImpl::canRemoveLinkPoint() const
{
    return false;
}

} // namespace MMView
} // namespace Orvan
