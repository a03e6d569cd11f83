/*
 * Brackets a stretch of link re-ordering. The constructor claims the single static slot,
 * noteChange copies an idea's order the first time it is touched, and the destructor compares each
 * copy with the order then standing and pushes an operation where the two differ. While no step
 * holds the slot, noteChange does nothing.
 */
#include "document/model/NeighbourOrderStep.h"

#include "document/model/DocumentUndoStack.h"
#include "document/model/DrawableNode.h"
#include "document/model/DrawableNodeOps.h"
#include "document/model/LinkNode.h"

namespace Orvan {
namespace Document {

NeighbourOrderStep *NeighbourOrderStep::s_current = nullptr;

NeighbourOrderStep::NeighbourOrderStep(Node *node)
    : NeighbourOrderStep(node ? node->undoStack() : nullptr)
{
}

NeighbourOrderStep::NeighbourOrderStep(DocumentUndoStack *stack)
{
    // A step refused here keeps m_active false, so its destructor leaves an outer step's slot
    // alone.
    if (s_current || !stack || !stack->isIdle())
        return;
    m_active = true;
    m_stack = stack;
    s_current = this;
}

NeighbourOrderStep::~NeighbourOrderStep()
{
    if (!m_active)
        return;
    // Given up before the pushes, so that nothing they set off can add to m_noted while the loop
    // walks it.
    s_current = nullptr;
    for (const Noted &noted : qAsConst(m_noted)) {
        DrawableNode *node = noted.node.data();
        if (!node || node->isDeleted())
            continue;
        const QList<QUuid> after = node->neighbourIds(noted.layer);
        if (after != noted.before)
            node->pushOp(new DrawableNodeNeighbourOrderOp(node, noted.layer, noted.before, after), false);
    }
}

void NeighbourOrderStep::discard()
{
    m_noted.clear();
    m_seen.clear();
}

void NeighbourOrderStep::noteChange(DrawableNode *node, int layer)
{
    // A link's two ends are its direction, which the repair after an undo or redo turns
    // again (mirroring its points as it does): only ideas' orders are recorded.
    NeighbourOrderStep *step = s_current;
    if (!step || !node || LinkNode::toLinkNode(node))
        return;
    const QPair<const DrawableNode *, int> key(node, layer);
    if (step->m_seen.contains(key) || node->undoStack() != step->m_stack)
        return;
    step->m_seen.insert(key);
    step->m_noted.append(Noted{node, layer, node->neighbourIds(layer)});
}

} // namespace Document
} // namespace Orvan
