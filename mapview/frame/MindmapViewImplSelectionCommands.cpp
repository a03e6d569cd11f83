// Commands on the selection that the menus offer beside the styles: the idea status, the
// link-style pop-up, a new idea put into the selected links, and whether reference links
// can take or lose points.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/commands/SelectionCommand.h"
#include "mapview/view/CanvasView.h"

#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include <QAction>
#include <QMenu>
#include <QPolygon>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;
using Document::Node;

// The clicked action's place in m_statusActions is the status number and also the index into the
// style's marker texts: the third action, at index 2, sets status 2 if the style has at least
// three markers. The actions must therefore reach setStatusActions in status order.
void MindmapViewImpl::handleSelectedItemsChangeIdeaStatusClicked(QAction *action)
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (isEditBlocked() || ideas.isEmpty() || !m_ideaMapStyle || !action)
        return;
    int status = -1;
    for (int i = 0; i < m_statusActions.size(); ++i) {
        if (m_statusActions.at(i).data() == action) {
            status = i;
            break;
        }
    }
    const QStringList markers = m_ideaMapStyle->ideaStatusMarkerTextList();
    // An action of another menu, or a status the style no longer has, changes nothing.
    if (status < 0 || status >= markers.size())
        return;
    // Must stay in scope until the loop has ended, so that the setStatus calls fall within the
    // command's lifetime.
    const SelectionCommand step(this, tr("set status to %1").arg(markers.at(status)), SelectionCommand::Batched, true);
    for (IdeaNode *idea : ideas)
        idea->setStatus(status);
}

// Replaces the earlier list instead of adding to it: an action's index is its status, and
// leftovers would shift the numbers.
void MindmapViewImpl::setStatusActions(const QVector<QAction *> &actions)
{
    m_statusActions.clear();
    for (QAction *action : actions)
        m_statusActions.append(action);
}

// The default entry comes first, then one for each link among the document's children that is
// marked as a style; ordinary links are skipped. Without a document the default stands alone.
void MindmapViewImpl::fillLinkStylePopup(QMenu *menu, int)
{
    if (!menu)
        return;
    QAction *fallback = menu->addAction(tr("default"));
    fallback->setData(QUuid().toString());
    connect(fallback, &QAction::triggered, this, &MindmapViewImpl::stylePopupActivated);
    if (!m_documentNode)
        return;
    for (Node *child : m_documentNode->children()) {
        if (!child || !Node::hasType(child->nodeType(), Node::LinkNodeType))
            continue;
        auto *link = static_cast<LinkNode *>(child);
        if (!link->isStyle())
            continue;
        QAction *action = menu->addAction(link->title());
        action->setData(link->id().toString());
        connect(action, &QAction::triggered, this, &MindmapViewImpl::stylePopupActivated);
    }
}

void MindmapViewImpl::stylePopupActivated()
{
}

void MindmapViewImpl::insertIdeaIntoLinks()
{
    if (isEditBlocked() || !m_canvas)
        return;
    QList<LinkNode *> links;
    for (CanvasLinkNode *item : m_canvas->selectedCanvasLinkNodes()) {
        if (LinkNode *link = item->link())
            links.append(link);
    }
    const int layer = currentLayer();
    IdeaNode *idea = Document::insertIdeaIntoLinks(layer, links);
    if (!idea)
        return;
    // Reached only with a new idea, so a failed insertion leaves editors and selection as they
    // were. Open editors are closed before the selection moves, and the new idea's own editor
    // opens last, or closeTitleEditors would close it too.
    m_canvas->closeTitleEditors();
    if (m_documentNode)
        m_documentNode->clearSelection();
    idea->setSelected(true);
    if (m_canvas->isAutoArrange())
        idea->autoArrangeSubtree(layer, false, 0);
    if (CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea))
        item->showTitleEdit();
}

bool MindmapViewImpl::canAddLinkPoint() const
{
    for (const LinkNode *link : selectedLinks()) {
        if (link->isReference())
            return true;
    }
    return false;
}

// One fitting link in the selection is enough. A reference link with 3 points fits, as 2 remain
// after one goes; a link with 2 points does not.
bool MindmapViewImpl::canRemoveLinkPoint() const
{
    for (const LinkNode *link : selectedLinks()) {
        if (link->isReference() && link->points().count() > 2)
            return true;
    }
    return false;
}

void MindmapViewImpl::hideTitle()
{
    if (!isEditBlocked())
        setTitleLocation(Global::Enums::TitleLocation(5));
}

// A map that another pane's selection changed scrolls the first selected idea into view.
void MindmapViewImpl::handleDocumentSelectionChanged()
{
    // The active view is not scrolled from here, and the early return also covers a view without a
    // document.
    if (isActive() || !m_documentNode)
        return;
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (!ideas.isEmpty())
        ensureIdeaVisible(ideas.first()->id());
}

void MindmapViewImpl::ensureIdeaVisible(const QUuid &id)
{
    if (!m_documentNode || !m_canvasView || !m_scrollAnimation)
        return;
    const IdeaNode *idea = IdeaNode::findIdeaById(m_documentNode.data(), id);
    if (!idea)
        return;
    // In the scroll area's content coordinates: the viewport's plus the scrolled distance.
    const QRect shown = m_canvasView->mapFromScene(idea->rect(currentLayer())).boundingRect();
    // With a scroll position of 200, an idea shown 30 from the viewport's edge lies at 230 in the
    // content.
    m_scrollAnimation->ensureVisible(shown.translated(m_scrollAnimation->currentPosition()), true, 50, 50);
}

} // namespace MMView
} // namespace Orvan
