// Ideas and layers: hiding the selected ideas on the layer shown, which must leave each of
// them visible somewhere, and a new layer for each selected idea.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"

#include <QStringList>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

int visibleLayerCount(const IdeaNode *idea, int layers)
{
    int count = 0;
    for (int layer = 0; layer < layers; ++layer)
        count += idea->isVisible(layer) ? 1 : 0;
    return count;
}

} // namespace

int MindmapViewImpl::layerCount() const
{
    return m_documentNode ? m_documentNode->noOfLayers() : 0;
}

void MindmapViewImpl::hideSelectedIdeasOnLayerActionClicked()
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (isEditBlocked() || ideas.isEmpty())
        return;
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    const int layers = layerCount();
    QStringList blockers;
    for (const IdeaNode *idea : ideas) {
        if (visibleLayerCount(idea, layers) <= 1)
            blockers << idea->title();
    }
    if (!blockers.isEmpty()) {
        UIUtil::MsgBox::showQuestion(
            this, tr("Cannot hide ideas"),
            tr("Cannot hide ideas '%1' on this layer because they are not visible elsewhere. Do you want to select "
               "these ideas?")
                .arg(blockers.join(QLatin1Char(','))),
            {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(handleYesPressed())),
             UIUtil::MsgBoxButton(QMessageBox::No)},
            QMessageBox::No);
        return;
    }
    const int layer = currentLayer();
    OrvanUtil::OperationStack *stack = undoStack();
    const OrvanUtil::OperationHandle step =
        stack ? stack->operation(tr("Hide ideas on layer '%1'").arg(m_documentNode->layerName(layer)), true)
              : OrvanUtil::OperationHandle();
    for (IdeaNode *idea : ideas)
        idea->setVisible(layer, false);
}

void MindmapViewImpl::handleYesPressed()
{
    const int layers = layerCount();
    beginSelectionBatch();
    for (IdeaNode *idea : selectedIdeas()) {
        if (visibleLayerCount(idea, layers) >= 2)
            idea->setSelected(false);
    }
    endSelectionBatch();
}

// Each selected idea gets a layer of its own, named after it, on which it alone shows.
void MindmapViewImpl::createLayerForSelectedIdeas()
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (isEditBlocked() || ideas.isEmpty() || !m_documentNode)
        return;
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    for (IdeaNode *idea : ideas) {
        // A copy of the layer shown with every idea hidden: an empty layer.
        m_documentNode->addLayer(currentLayer(), true);
        const int last = layerCount() - 1;
        m_documentNode->setLayerName(last, idea->title());
        idea->setVisible(last, true);
    }
    emit layerChanged();
}

} // namespace MMView
} // namespace Orvan
