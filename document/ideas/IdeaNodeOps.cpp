#include "document/ideas/IdeaNodeOps.h"

namespace Orvan {
namespace Document {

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

} // namespace Document
} // namespace Orvan
