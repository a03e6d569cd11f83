// Turning the selected links into references and back. A reference joins no trees; making
// it a link again joins two trees, so one of their central ideas must give way.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

namespace {

OrvanUtil::OperationHandle openStep(OrvanUtil::OperationStack *stack, const QString &text, bool waitCursor)
{
    return stack ? stack->operation(text, waitCursor) : OrvanUtil::OperationHandle();
}

} // namespace

void MindmapViewImpl::changeLinkToLink()
{
    if (isEditBlocked())
        return;
    const OrvanUtil::OperationHandle step = openStep(undoStack(), tr("turn reference into link"), false);
    suspendCanvasUpdates();
    const int layer = currentLayer();
    bool loop = false;
    for (LinkNode *link : selectedLinks()) {
        IdeaNode *from = link->fromIdea();
        IdeaNode *to = link->toIdea();
        // Measured while the reference still keeps the trees apart. The smaller tree (the
        // from side when equal) gives up its central idea.
        const bool fromGivesWay =
            from && to && Document::IdeaTree::compareConnectedIdeaCounts(from, to, layer, link) <= 0;
        IdeaNode *fromCentral = from ? Document::IdeaTree::findCentralIdeaOverLinks(from, layer, link) : nullptr;
        IdeaNode *toCentral = to ? Document::IdeaTree::findCentralIdeaOverLinks(to, layer, link) : nullptr;
        if (from && to && Document::IdeaTree::isConnectedTo(from, layer, to, link)) {
            loop = true;
            continue;
        }
        // The central idea that gives way does so while the trees are still apart: undo then
        // gives it back only after the trees are apart again, where it demotes nobody.
        IdeaNode *kept = fromGivesWay ? toCentral : fromCentral;
        IdeaNode *dropped = fromGivesWay ? fromCentral : toCentral;
        if (dropped && dropped != kept)
            dropped->setIsCentral(layer, false);
        // The model hangs the to side from the from side.
        link->setReference(false);
        if (link->checkReference()) {
            loop = true;
            continue;
        }
        if (kept)
            kept->setIsCentral(layer, true);
    }
    if (Document::DocumentObj *doc = document())
        doc->refreshStructure(false);
    resumeCanvasUpdates();
    if (loop) {
        UIUtil::MsgBox::showWarning(ownerWindow(), tr("Failed to turn reference into link"),
                                    tr("Could not turn reference into link because this would result in a loop."));
    }
}

void MindmapViewImpl::changeLinkToReference()
{
    if (isEditBlocked())
        return;
    const OrvanUtil::OperationHandle step = openStep(undoStack(), tr("change link to reference"), false);
    suspendCanvasUpdates();
    const int layer = currentLayer();
    for (LinkNode *link : selectedLinks()) {
        link->setReference(true);
        // Each end left without a central idea heads a tree of its own.
        for (IdeaNode *end : {link->fromIdea(), link->toIdea()}) {
            if (end && !Document::IdeaTree::findCentralIdeaOverLinks(end, layer, link))
                end->setIsCentral(layer, true);
        }
    }
    if (Document::DocumentObj *doc = document())
        doc->refreshStructure(false);
    resumeCanvasUpdates();
}

} // namespace MMView
} // namespace Orvan
