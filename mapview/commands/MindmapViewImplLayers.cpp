// The map's layers: what the map view manager asks to fill its layer controls, the layer
// commands and the switch of the shown layer, which is this view's own state, and putting
// the selected ideas on a layer. The document records each layer change as its own step.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/canvas/Canvas.h"

#include <QAction>

#include <algorithm>
#include <functional>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

// --- queries ---

int MindmapViewImpl::noOfLayers() const
{
    return m_documentNode ? m_documentNode->noOfLayers() : 1;
}

QStringList MindmapViewImpl::layerNames() const
{
    QStringList names;
    if (!m_documentNode)
        return names;
    const int count = m_documentNode->noOfLayers();
    for (int layer = 0; layer < count; ++layer)
        names.append(m_documentNode->layerName(layer));
    return names;
}

Document::LayeredNode *MindmapViewImpl::mapNode() const
{
    return m_documentNode.data();
}

bool MindmapViewImpl::canDeleteLayer() const
{
    return noOfLayers() > 1 && currentLayer() > 0;
}

bool MindmapViewImpl::canGoToNextLayer() const
{
    return currentLayer() < noOfLayers() - 1;
}

bool MindmapViewImpl::canGoToPreviousLayer() const
{
    return currentLayer() > 0;
}

// --- the layer frame ---

void MindmapViewImpl::runLayerOperation(bool commitEdits, const std::function<void()> &operation)
{
    suspendCanvasUpdates();
    beginSelectionBatch();
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    if (commitEdits)
        commitPendingEdits();
    operation();
    endSelectionBatch();
    resumeCanvasUpdates();
}

// An undone new layer can take the layer in view with it: the map then shows the last
// layer left, so that nothing is made on a layer the document no longer has.
void MindmapViewImpl::handleLayerDeleted()
{
    const int last = noOfLayers() - 1;
    if (currentLayer() <= last)
        return;
    showLayer(last);
    emit layerChanged();
}

void MindmapViewImpl::showLayer(int layer)
{
    if (m_canvas)
        m_canvas->setLayer(layer);
}

void MindmapViewImpl::setCurrentLayer(int layer)
{
    if (layer == currentLayer())
        return;
    runLayerOperation(true, [this, layer]() {
        showLayer(layer);
        if (m_canvas)
            m_canvas->adjustSceneRect();
    });
    emit layerChanged();
}

// Outside the range the manager's can-tests allow, the shown layer stays within the map.
void MindmapViewImpl::nextLayer()
{
    const int layer = std::min(currentLayer() + 1, noOfLayers() - 1);
    runLayerOperation(true, [this, layer]() { showLayer(layer); });
    emit layerChanged();
}

void MindmapViewImpl::previousLayer()
{
    const int layer = std::max(currentLayer() - 1, 0);
    runLayerOperation(true, [this, layer]() { showLayer(layer); });
    emit layerChanged();
}

void MindmapViewImpl::addEmptyLayer()
{
    const int layer = currentLayer();
    runLayerOperation(true, [this, layer]() {
        if (m_documentNode)
            m_documentNode->addLayer(layer, true);
    });
    emit layerChanged();
}

void MindmapViewImpl::addDuplicateLayer(bool showIdeas)
{
    runLayerOperation(true, [this, showIdeas]() {
        if (m_documentNode)
            m_documentNode->addLayer(0, !showIdeas);
    });
    emit layerChanged();
}

void MindmapViewImpl::addDuplicateLayer()
{
    addDuplicateLayer(false);
}

void MindmapViewImpl::deleteLayer(int layer)
{
    // The base layer stays; the view steps below first, so it never shows a deleted layer.
    if (layer <= 0 || layer >= noOfLayers())
        return;
    runLayerOperation(true, [this, layer]() {
        showLayer(layer - 1);
        if (m_documentNode)
            m_documentNode->deleteLayer(layer);
    });
    emit layerChanged();
}

void MindmapViewImpl::setLayerName(int layer, const QString &name)
{
    if (layer < 0 || layer >= noOfLayers())
        return;
    runLayerOperation(false, [this, layer, name]() { m_documentNode->setLayerName(layer, name); });
    emit layerNameChanged(layer, name);
}

void MindmapViewImpl::setLayerNames(const QStringList &names)
{
    runLayerOperation(false, [this, &names]() {
        for (int layer = 0; layer < names.size() && m_documentNode; ++layer)
            m_documentNode->setLayerName(layer, names.at(layer));
    });
    emit layerChanged();
}

// --- the selected ideas on a layer ---

void MindmapViewImpl::showSelectedIdeasOnLayerActionClicked(QAction *action)
{
    if (!action || !hasSelection())
        return;
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    const int layer = action->data().toInt();
    if (layer < 0 || layer >= noOfLayers())
        return;
    OrvanUtil::OperationStack *stack = undoStack();
    const OrvanUtil::OperationHandle step = stack ? stack->operation(
                                                        tr("Show ideas on layer '%1'").arg(layerNames().value(layer)), true)
                                                  : OrvanUtil::OperationHandle();
    for (IdeaNode *idea : selectedIdeas())
        idea->setVisible(layer, true);
}

void MindmapViewImpl::showSelectedIdeasOnlyOnCurrentLayerActionClicked()
{
    if (!hasSelection())
        return;
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    const int layer = currentLayer();
    OrvanUtil::OperationStack *stack = undoStack();
    const OrvanUtil::OperationHandle step = stack ? stack->operation(
                                                        tr("Show ideas only on layer '%1'").arg(layerNames().value(layer)), true)
                                                  : OrvanUtil::OperationHandle();
    for (IdeaNode *idea : selectedIdeas())
        idea->moveToLayer(layer);
}

} // namespace MMView
} // namespace Orvan
