// Drawing links from the one selected idea, creating linked ideas from it, leaving the
// linking mode, and turning the view about where its menu was asked for.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "framework/managers/ManagerLookup.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"

#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

void MindmapViewImpl::rememberContextMenuPos(const QPoint &globalPos)
{
    m_contextMenuPos = m_canvasView ? m_canvasView->viewport()->mapFromGlobal(globalPos) : globalPos;
}

IdeaNode *MindmapViewImpl::singleSelectedIdea() const
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    return ideas.size() == 1 ? ideas.constFirst() : nullptr;
}

// The window's create-links toggle leads the mode; a view without a manager switches itself.
void MindmapViewImpl::setCreateLinksActionChecked(bool on)
{
    if (auto *manager = OrvanBase::managerInterface<MindmapViewManager>(mindmapViewContainer(),
                                                                        OrvanBase::ManagerKind::MapView))
        manager->setCreateLinksChecked(on);
    if (isCreateLinks() != on)
        setCreateLinks(on);
}

void MindmapViewImpl::startLinkingFromSelectedIdea()
{
    if (isEditBlocked())
        return;
    if (!m_documentNode)
        return;
    IdeaNode *idea = singleSelectedIdea();
    if (!idea) {
        // No one idea to start from: the next two clicks choose both ends, as with the
        // window's create-links toggle.
        setCreateLinksActionChecked(true);
        return;
    }
    const QUuid id = idea->id();
    setCreateLinksActionChecked(true);
    // Switching the mode may close editors and change the map: look the idea up again.
    IdeaNode *start = IdeaNode::castFromNode(m_documentNode->childById(id));
    if (!start || !m_canvas) {
        setCreateLinksActionChecked(false);
        return;
    }
    start->setSelected(true);
    m_canvas->startLinkingFromNode(start);
}

void MindmapViewImpl::startAutoLinkFromSelectedIdea()
{
    if (isEditBlocked() || !singleSelectedIdea())
        return;
    setCreateLinkedIdeas(true);
}

void MindmapViewImpl::stopLinking()
{
    setCreateLinksActionChecked(false);
}

void MindmapViewImpl::setRotationCenterAtPos()
{
    if (!m_canvas || !m_canvasView)
        return;
    const QPointF at = m_canvasView->mapToScene(m_contextMenuPos);
    m_canvas->setRotationCenterAt(QPointF(std::round(at.x()), std::round(at.y())));
}

} // namespace MMView
} // namespace Orvan
