// Arranging the map: once over every shown tree, after every edit while the view keeps the
// map arranged, and continuously while the document's nodes move themselves, with the map
// read-only and everything they move gathered into one undo step.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NeighbourOrder.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/log/LogClient.h"
#include "framework/log/LogWindowImpl.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/canvas/Canvas.h"

#include <QElapsedTimer>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

constexpr int kArrangeTaskInterval = 2;
// A quick arrangement shows no window.
constexpr int kArrangeWindowDelayMs = 200;
// The log level that asks the log window to show itself.
constexpr int kShowLogWindowLevel = 8;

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
    QVector<IdeaNode *> trees;
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, m_documentNode.data())) {
        if (central && central->isVisibleCentral(layer))
            trees.append(central);
    }

    // The window gathers what the layouts report; it is gone again with the arrangement.
    QWidget *window = UIUtil::LogWindowImpl::create(tr("Autoarrange Messages"), ownerWidget(),
                                                    kArrangeWindowDelayMs);
    const std::unique_ptr<QWidget, void (*)(QWidget *)> windowLife(window, [](QWidget *w) { w->deleteLater(); });
    {
        UIUtil::LogClient client;
        client.setObjectName(tr("Arrange Map"));
        client.setLogWindow(window);
        client.logStart();
        client.logStepTitle(tr("Arrange Map"));
        client.logTotalSteps(trees.size());
        QElapsedTimer running;
        running.start();
        bool shown = false;
        for (int i = 0; i < trees.size(); ++i) {
            trees.at(i)->autoArrangeSubtree(layer, &client, true, 0.0);
            client.logProgress(i + 1);
            // The work holds the event loop, so the window's own timer cannot show it: a
            // long arrangement asks for it between its trees.
            if (!shown && running.elapsed() >= kArrangeWindowDelayMs) {
                client.logMessage(kShowLogWindowLevel, QString());
                shown = true;
            }
        }
        client.logHideProgress();
        client.logDone();
    }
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
