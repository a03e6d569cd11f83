// Arranging the map: once over every shown tree, after every edit while the view keeps the
// map arranged, and continuously while the document's nodes move themselves, with the map
// read-only and everything they move gathered into one undo step.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NeighbourOrder.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/canvas/Canvas.h"

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

constexpr int kArrangeTaskInterval = 2;

// Every tree whose central idea is shown on the layer, each by its own layout.
void arrangeShownTrees(Document::Node *documentNode, int layer)
{
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, documentNode)) {
        if (central && central->isVisibleCentral(layer))
            central->autoArrangeSubtree(layer, true, 0.0);
    }
}

} // namespace

void MindmapViewImpl::arrangeMap()
{
    if (isEditBlocked() || !m_documentNode)
        return;
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    const int layer = currentLayer();
    OrvanUtil::OperationStack *stack = undoStack();
    const OrvanUtil::OperationHandle step = stack ? stack->operation(tr("Arrange Map"), false)
                                                  : OrvanUtil::OperationHandle();
    arrangeShownTrees(m_documentNode.data(), layer);
}

bool MindmapViewImpl::isAnimated() const
{
    return m_canvas && m_canvas->isAutoArrange();
}

void MindmapViewImpl::setAnimated(bool on)
{
    if (!m_canvas || on == m_canvas->isAutoArrange())
        return;
    m_canvas->setAutoArrange(on);
    if (!on || !m_documentNode)
        return;
    // Switching on brings every shown tree into its arrangement at once; each tree records
    // its own step.
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    const int layer = currentLayer();
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, m_documentNode.data())) {
        if (central && central->isVisibleCentral(layer))
            Document::NeighbourOrder::updateNeighbourSequenceRecursive(central, layer, true);
    }
    arrangeShownTrees(m_documentNode.data(), layer);
}

bool MindmapViewImpl::isContinuousAutoArranging() const
{
    return m_continuousAutoArrange;
}

void MindmapViewImpl::startContinuousAutoArrange()
{
    if (m_continuousAutoArrange)
        return;
    // The step closes on the stack it opened on, even when the document went meanwhile.
    m_arrangeStack = undoStack();
    if (m_arrangeStack)
        m_arrangeStack->beginMacro(tr("auto arrange"));
    // Read-only keeps every other command out of the open step; the stop gives back the
    // state found here.
    m_readOnlyBeforeArrange = m_canvas && m_canvas->isReadOnly();
    setReadOnly(true);
    m_continuousAutoArrange = true;
    if (m_documentNode)
        m_documentNode->activate(container());
    start(kArrangeTaskInterval, container());
}

void MindmapViewImpl::stopContinuousAutoArrange()
{
    if (!m_continuousAutoArrange)
        return;
    m_continuousAutoArrange = false;
    if (m_documentNode)
        m_documentNode->deactivate();
    stop();
    setReadOnly(m_readOnlyBeforeArrange);
    if (m_arrangeStack)
        m_arrangeStack->endMacro();
    m_arrangeStack = nullptr;
}

// The animation manager's names: its animation is the continuous run, its continuous
// switch the view's keeping the map arranged.
bool MindmapViewImpl::isAnimating() const
{
    return isContinuousAutoArranging();
}

void MindmapViewImpl::startAnimation()
{
    startContinuousAutoArrange();
}

void MindmapViewImpl::stopAnimation()
{
    stopContinuousAutoArrange();
}

void MindmapViewImpl::autoArrange()
{
    arrangeMap();
}

bool MindmapViewImpl::isContinuousAutoArrange() const
{
    return isAnimated();
}

void MindmapViewImpl::setContinuousAutoArrange(bool on)
{
    setAnimated(on);
}

} // namespace MMView
} // namespace Orvan
