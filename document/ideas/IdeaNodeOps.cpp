/*
 * Applies a move of one idea on one layer, and lists the operations that set an idea to the state
 * this one has. The move exchanges positions with the idea, so one body serves redo and undo. The
 * creation list takes DrawableNode's operations first, then values held once for the idea, those
 * of each layer, its reference, the content of its kind and its project data.
 */
#include "document/ideas/IdeaNodeOps.h"

#include "document/ideas/IdeaNodeContentOps.h"
#include "references/model/BibUtils.h"

namespace Orvan {
namespace Document {

// Only holds the target: the idea moves when redo_p runs.
IdeaNodeXYOp::IdeaNodeXYOp(IdeaNode *idea, int layer, const UIUtil::Vec2D &position,
                           bool moveSubtree, bool quiet)
    : NodeOp(idea, NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations",
                                                       "change position")))
    , m_layer(layer)
    , m_position(position)
    , m_moveSubtree(moveSubtree)
    , m_quiet(quiet)
{
}

void IdeaNodeXYOp::redo_p(Node *node)
{
    IdeaNode *idea = IdeaNode::castFromNode(node);
    if (!idea)
        return;
    // Read before the move overwrites it. With (30, 40) held and the idea at (10, 20), a redo
    // leaves the idea at (30, 40) and (10, 20) held, ready for undo_p, which runs this same code.
    const UIUtil::Vec2D current = IdeaNodeOpAccess::storedPosition(*idea, m_layer);
    IdeaNodeOpAccess::movePosition(*idea, m_layer, m_position, m_moveSubtree, m_quiet);
    m_position = current;
}

int IdeaNodeXYOp::opType() const
{
    return NodeOpType::IdeaNodeXYOp;
}

QString IdeaNodeXYOp::className() const
{
    return QStringLiteral("IdeaNodeXYOp");
}

QString IdeaNodeXYOp::actionText() const
{
    return NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change position"));
}

// Priority and level are left out: re-sequencing the tree derives them again.
void IdeaNode::appendCreationOps(QVector<NodeOp *> &ops)
{
    DrawableNode::appendCreationOps(ops);
    // Each operation is made with new and only handed to the list; nothing here applies or deletes
    // it.
    ops.append(new IdeaNodeConvertOp(this, m_ideaType));
    ops.append(new IdeaNodeShapeNodeIdOp(this, m_shapeNodeId));
    ops.append(new IdeaNodeShapeNameOp(this, m_shapeName));
    ops.append(new IdeaNodeExamPointsOp(this, m_examPoints));
    ops.append(new IdeaNodeTitleLocationOp(this, m_titleLocation));
    // The stored flag, not the shown one: an idea without its own title keeps its wish to be
    // listed for when it gets one.
    ops.append(new IdeaNodeShowInTOCOp(this, m_showInTOC));
    ops.append(new IdeaNodeHasSeparateTitleOp(this, m_hasSeparateTitle));
    ops.append(new IdeaNodeTaskDoneOp(this, m_taskDone));
    ops.append(new IdeaNodeStatusOp(this, m_status));
    // The loop adds eight operations for each layer, so a document with three layers gets 24.
    const int layers = noOfLayers();
    for (int layer = 0; layer < layers; ++layer) {
        // With the priority and level stored beside the flag, which a central idea keeps
        // without showing them: the idea comes back as it was saved.
        ops.append(new IdeaNodeCentralIdeaOp(this, layer, qMakePair(isCentral(layer), priorityList().value(layer, 1))));
        // Taken from the list, since level() would give 1 for a central idea whatever it stores.
        ops.append(new IdeaNodeLevelOp(this, layer, levelList().value(layer, 1)));
        ops.append(new IdeaNodeOrientationOp(this, layer, orientation(layer)));
        ops.append(new IdeaNodeSubtreeLayoutOp(this, layer, subtreeLayout(layer)));
        ops.append(new IdeaNodeShowTitleInTextViewOp(this, layer, showTitleInTextView(layer)));
        // Places this idea alone; its subtree stays out of the move.
        ops.append(new IdeaNodeXYOp(this, layer, position(layer), false, false));
        ops.append(new IdeaNodeZOp(this, layer, z(layer)));
        ops.append(new IdeaNodeRequiredWordCountOp(this, layer, requiredWordCount(layer)));
    }
    ops.append(new IdeaNodeVxyOp(this, qMakePair(m_vx, m_vy)));
    ops.append(new IdeaNodeWMatrixOp(this, m_wMatrix));
    ops.append(new IdeaNodeHasSeparateTitleOp(this, m_hasSeparateTitle));

    // Every kind keeps its reference, so it goes along whatever the kind.
    const BibRefLib::BibUtils::RefType type = m_bibRef.refType();
    // One operation for each field that the reference's type lists, and the type itself after
    // them.
    for (BibRefLib::BibUtils::FieldType field : BibRefLib::BibUtils::refTypeFields(type, false))
        ops.append(new BibRefFieldValueOp(this, field, refFieldValue(field)));
    ops.append(new BibRefRefTypeOp(this, type));

    // Four kinds have content operations of their own; for the others nothing is added here.
    switch (m_ideaType) {
    case IdeaNodeTypes::Hyperlink:
        appendHyperlinkCreationOps(ops);
        break;
    case IdeaNodeTypes::Text:
        appendTextCreationOps(ops);
        break;
    case IdeaNodeTypes::Image:
        appendImageCreationOps(ops);
        break;
    case IdeaNodeTypes::Table:
        appendTableCreationOps(ops);
        break;
    default:
        break;
    }

    ops.append(new IdeaProjectItemTypeOp(this, m_projectItemType));
    ops.append(new IdeaProjectItemAutoStartOp(this, m_projectItemAutoStart));
    ops.append(new IdeaProjectItemStartOp(this, m_projectItemStart));
    ops.append(new IdeaProjectItemDurationOp(this, m_projectItemDuration));
    ops.append(new IdeaProjectItemCompletionOp(this, m_projectItemCompletion));
    // Each resource becomes an Add of its own with its key and value, and an empty map adds
    // nothing.
    for (auto it = m_projectResources.cbegin(); it != m_projectResources.cend(); ++it) {
        ops.append(new IdeaProjectItemResourceOp(this, IdeaProjectItemResourceOp::Add, it.key(),
                                                 it.value()));
    }
}

} // namespace Document
} // namespace Orvan
