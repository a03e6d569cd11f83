#include "document/model/DocumentUndoStack.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrderStep.h"
#include "document/model/ShapeNode.h"
#include "document/model/NodeOpTypes.h"
#include "document/model/NodeOps.h"

#include <utility>

namespace Orvan {
namespace Document {

namespace {
// Marks a whole two-command step as one redo or undo, however it ends.
class StepGuard
{
public:
    StepGuard(OrvanUtil::OperationStack *stack, bool redo)
        : m_stack(stack)
        , m_redo(redo)
    {
        m_redo ? m_stack->beginRedo() : m_stack->beginUndo();
    }
    ~StepGuard() { m_redo ? m_stack->endRedo() : m_stack->endUndo(); }
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    OrvanUtil::OperationStack *m_stack;
    bool m_redo;
};

// Operations that change what a node shows or holds, never how ideas hang together in
// trees: the structure repair finds nothing to do after them.
bool leavesStructure(int type)
{
    switch (type) {
    case NodeOpType::NodeNopOp:
    case NodeOpType::NodeNameOp:
    case NodeOpType::NodeBlockSignalsOp:
    case NodeOpType::NodeConnectToOp:
    case NodeOpType::NodeDisconnectFromOp:
    case NodeOpType::RootNodeAddVariableOp:
    case NodeOpType::RootNodeRemoveVariableOp:
    case NodeOpType::RootNodeSetVariableOp:
    case NodeOpType::LayeredNodeSetLayerNameOp:
    case NodeOpType::DrawableNodeLineColorOp:
    case NodeOpType::DrawableNodeFillColorOp:
    case NodeOpType::DrawableNodeUseAutomaticFillColor:
    case NodeOpType::DrawableNodeUseAutomaticTextColor:
    case NodeOpType::DrawableNodeTextColorOp:
    case NodeOpType::DrawableNodeLineWidthOp:
    case NodeOpType::DrawableNodeFillStyleOp:
    case NodeOpType::DrawableNodeFontOp:
    case NodeOpType::DrawableNodeShowInTextViewOp:
    case NodeOpType::DrawableNodeIsStyleOp:
    case NodeOpType::DrawableNodeIsLockedOp:
    case NodeOpType::DrawableNodeTipOp:
    case NodeOpType::DrawableNodeDateAddedOp:
    case NodeOpType::DrawableNodeDateModifiedOp:
    case NodeOpType::DrawableNodeDateVisitedOp:
    case NodeOpType::CanvasNodeColorOp:
    case NodeOpType::CanvasNodeImageAlignmentOp:
    case NodeOpType::CanvasNodeImageOp:
    case NodeOpType::CanvasNodeGridVisibilityOp:
    case NodeOpType::CanvasNodeGridColorOp:
    case NodeOpType::CanvasNodeGridLineDistanceOp:
    case NodeOpType::CanvasNodeGridLineWidthOp:
    case NodeOpType::CanvasNodeSnapToGridOp:
    case NodeOpType::CanvasNodeRotationCenterIdeaIdOp:
    case NodeOpType::BlobNodeBlobOp:
    case NodeOpType::HyperlinkNodeURLOp:
    case NodeOpType::HyperlinkNodeFileContainedOp:
    case NodeOpType::HyperlinkNodeBlobOp:
    case NodeOpType::IdeaNodeShapeNodeIdOp:
    case NodeOpType::IdeaNodeShapeNameOp:
    case NodeOpType::IdeaNodeExamPointsOp:
    case NodeOpType::IdeaNodeRequiredWordCountOp:
    case NodeOpType::IdeaNodeTitleLocationOp:
    case NodeOpType::IdeaNodeShowInTOCOp:
    case NodeOpType::IdeaNodeShowTitleInTextViewOp:
    case NodeOpType::IdeaNodeHasSeparateTitleOp:
    case NodeOpType::IdeaNodeTaskDoneOp:
    case NodeOpType::IdeaNodeStatusOp:
    case NodeOpType::IdeaNodeZOp:
    case NodeOpType::IdeaNodeWMatrixOp:
    case NodeOpType::IdeaNodeVxyOp:
    case NodeOpType::TextNodeTextOp:
    case NodeOpType::TextNodePhrasePathOp:
    case NodeOpType::TextNodeTextPatchOp:
    case NodeOpType::LinkNodeArrowStyleOp:
    case NodeOpType::LinkNodeLineStyleOp:
    case NodeOpType::LinkNodeLinkLineColorAlgorithmOp:
    case NodeOpType::LinkNodeUseGraduatedLineWidthOp:
    case NodeOpType::LinkNodePointsOp:
    case NodeOpType::LinkNodeTitleLocationOp:
    case NodeOpType::LinkNodeTitleFillColorAlgorithmOp:
    case NodeOpType::LinkNodeDefaultShapeOp:
    case NodeOpType::ShapeNodeMakeShapeFromTypeNameOp:
    case NodeOpType::ShapeNodeMakeShapeFromStringListOp:
    case NodeOpType::BibRefRefTypeOp:
    case NodeOpType::BibRefFieldValueOp:
    case NodeOpType::ImageNodeImageCaptionOp:
    case NodeOpType::ImageNodeImageOp:
    case NodeOpType::ImageNodeImagePrintSizeOp:
    case NodeOpType::ImageNodeImageSetOp:
    case NodeOpType::ImageNodeImageFrameWidthOp:
    case NodeOpType::ImageNodeMovieOp:
    case NodeOpType::TableNodeTableXMLOp:
    case NodeOpType::TableNodeTableSetOp:
    case NodeOpType::TableNodeTablePatchOp:
        return true;
    default:
        return false;
    }
}
} // namespace

DocumentUndoStack *DocumentUndoStack::s_applying = nullptr;

// Makes this stack the one that operations report to while its undo or redo runs.
class DocumentUndoStack::Recording
{
public:
    explicit Recording(DocumentUndoStack *stack)
        : m_stack(stack)
        , m_previous(s_applying)
    {
        stack->m_touches = Touches();
        stack->m_touches.recorded = true;
        s_applying = stack;
    }
    ~Recording()
    {
        s_applying = m_previous;
        m_stack->m_touches.index = m_stack->index();
    }
    Recording(const Recording &) = delete;
    Recording &operator=(const Recording &) = delete;

private:
    DocumentUndoStack *m_stack;
    DocumentUndoStack *m_previous;
};

DocumentUndoStack::Applying::Applying(const NodeOp *op, Node *target)
    : m_op(op)
    , m_target(target)
    , m_stack(s_applying)
{
    if (!m_stack)
        return;
    if (leavesStructure(op->opType())) {
        m_stack = nullptr;
        return;
    }
    m_stack->m_touches.structural = true;
    if (op->opType() == NodeOpType::IdeaNodeSubtreeLayoutOp)
        m_stack->m_touches.relaid.append(target);
    // A child that this operation may remove takes its links along: their ends change.
    const QUuid child = op->childId();
    if (!child.isNull()) {
        if (Node *existing = target->childById(child))
            m_stack->noteNeighbours(existing);
    }
    // Both ends of a link or unlink change their lists; once unlinked, the node no longer
    // leads to the other, so the other is noted now.
    if (Node *neighbour = op->neighbourOf(target))
        m_stack->noteNode(neighbour);
}

DocumentUndoStack::Applying::~Applying()
{
    if (!m_stack)
        return;
    Node *target = m_target.data();
    if (!target) {
        m_stack->m_touches.everything = true;
        return;
    }
    const QUuid child = m_op->childId();
    if (child.isNull()) {
        m_stack->noteNode(target);
        return;
    }
    if (Node *created = target->childById(child))
        m_stack->noteNode(created);
}

void DocumentUndoStack::noteNode(Node *node)
{
    if (IdeaNode::castFromNode(node) || LinkNode::toLinkNode(node))
        m_touches.nodes.append(node);
    // A shape node only holds an outline that ideas wear (an idea re-created by undo makes
    // one when it finds none); the idea is noted by its own operations.
    else if (!ShapeNode::toShapeNode(node))
        m_touches.everything = true;
}

void DocumentUndoStack::noteNeighbours(Node *node)
{
    auto *drawable = qobject_cast<DrawableNode *>(node);
    if (!drawable || !(IdeaNode::castFromNode(node) || LinkNode::toLinkNode(node))) {
        m_touches.everything = true;
        return;
    }
    for (int layer = 0; layer < drawable->noOfLayers(); ++layer) {
        for (DrawableNode *neighbour : drawable->neighbourView(layer)) {
            noteNode(neighbour);
            if (LinkNode *link = LinkNode::toLinkNode(neighbour)) {
                for (DrawableNode *end : link->neighbourView(layer)) {
                    if (end != drawable)
                        noteNode(end);
                }
            }
        }
    }
}

DocumentUndoStack::DocumentUndoStack(DocumentObj *document)
    : m_document(document)
{
}

DocumentUndoStack::~DocumentUndoStack()
{
    // A macro left open pushes nothing into a stack going away.
    if (m_ordering)
        m_ordering->discard();
}

void DocumentUndoStack::beginMacro(const QString &text)
{
    if (m_macroDepth++ == 0 && isIdle())
        m_ordering = std::make_unique<NeighbourOrderStep>(this);
    OpMan::UndoStack::beginMacro(text);
}

void DocumentUndoStack::endMacro()
{
    if (m_macroDepth > 0 && --m_macroDepth == 0) {
        // The orders are pushed while the macro is still open, as the step's last operations.
        m_ordering.reset();
    }
    OpMan::UndoStack::endMacro();
}

void DocumentUndoStack::clear()
{
    if (m_ordering)
        m_ordering->discard();
    m_ordering.reset();
    m_macroDepth = 0;
    OpMan::UndoStack::clear();
}

void DocumentUndoStack::orderAfterReplay(Node *node, std::function<void()> ordering)
{
    if (s_applying)
        s_applying->m_deferredOrderings.append(qMakePair(QPointer<Node>(node), std::move(ordering)));
    else
        ordering();
}

void DocumentUndoStack::runDeferredOrderings()
{
    const auto orderings = std::exchange(m_deferredOrderings, {});
    for (const auto &ordering : orderings) {
        if (ordering.first && !ordering.first->isDeleted())
            ordering.second();
    }
}

bool DocumentUndoStack::isNopAt(int index) const
{
    return dynamic_cast<const NodeNopOp *>(command(index)) != nullptr;
}

void DocumentUndoStack::redo()
{
    StepGuard guard(this, true);
    m_repairedIndex = -1;
    {
        Recording recording(this);
        if (!canRedo())
            return;
        OpMan::UndoStack::redo();
        if (canRedo() && isNopAt(index()))
            OpMan::UndoStack::redo();
    }
    runDeferredOrderings();
    repairLiveDocument();
}

void DocumentUndoStack::undo()
{
    StepGuard guard(this, false);
    m_repairedIndex = -1;
    {
        Recording recording(this);
        if (!canUndo())
            return;
        if (index() > 1 && isNopAt(index() - 1))
            OpMan::UndoStack::undo();
        OpMan::UndoStack::undo();
    }
    runDeferredOrderings();
    repairLiveDocument();
}

QString DocumentUndoStack::undoText() const
{
    if (!canUndo())
        return QString();
    const int current = index();
    if (current > 1 && isNopAt(current - 1)) {
        // Undo takes the step below the empty one with it: name that step. At index 2
        // the step is the first command, which the stack's text would skip.
        const QUndoCommand *step = command(current - 2);
        return step ? step->actionText() : QString();
    }
    return OpMan::UndoStack::undoText();
}

QString DocumentUndoStack::redoText() const
{
    if (!canRedo())
        return QString();
    const int current = index();
    if (isNopAt(current)) {
        if (current < count() - 1) {
            const QUndoCommand *step = command(current + 1);
            return step ? step->actionText() : QString();
        }
        return QString();
    }
    return OpMan::UndoStack::redoText();
}

void DocumentUndoStack::afterIndexChange()
{
    // The undo or redo of a live document repaired the structure already.
    if (m_repairedIndex != index())
        repairAfterStep();
}

void DocumentUndoStack::repairLiveDocument()
{
    // Whoever runs the step, the program's undo command or an editor walking the
    // document's history, finds the trees whole. A document not yet in use (being read or
    // built) is repaired as a whole when it comes into use, or when asked.
    if (m_document && m_document->state() == 2)
        repairAfterStep();
}

void DocumentUndoStack::repairAfterStep()
{
    m_repairedIndex = index();
    if (!m_document)
        return;
    const Touches touches = std::exchange(m_touches, Touches());
    if (!touches.recorded || touches.everything || touches.index != index()) {
        m_document->refreshStructureAfterStep();
        return;
    }
    // A step that changed no structure leaves nothing to repair; every other one is
    // repaired around what it changed, as the whole pass would repair it.
    if (!touches.structural)
        return;
    const auto present = [](const QVector<QPointer<Node>> &noted) {
        QVector<Node *> nodes;
        nodes.reserve(noted.size());
        for (const QPointer<Node> &node : noted) {
            if (node)
                nodes.append(node.data());
        }
        return nodes;
    };
    m_document->refreshStructureAround(present(touches.nodes), present(touches.relaid));
}

} // namespace Document
} // namespace Orvan
