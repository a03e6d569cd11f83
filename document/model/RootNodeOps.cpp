/*
 * Carries the undoable variable changes of a root node. Each operation finds its root from the
 * node handed to redo_p or undo_p, does nothing if that is no root, and calls the root's _p
 * methods, since the public ones would push a further operation. Add and remove mirror each other
 * around a value that stays fixed. Set instead trades its value with the document's on each run,
 * so its undo is simply another redo.
 */
#include "document/model/RootNodeOps.h"

#include "document/model/NodeOpTypes.h"
#include "document/model/RootNode.h"

namespace Orvan {
namespace Document {

// --- RootNodeAddVariableOp ---

RootNodeAddVariableOp::RootNodeAddVariableOp(RootNode *node, const QString &name,
                                             const QString &baseName, const QVariant &value)
    : NodeOp(node, translate("add variable"))
    , m_name(name)
    , m_baseName(baseName)
    , m_value(value)
{
}

void RootNodeAddVariableOp::redo_p(Node *node)
{
    if (RootNode *root = RootNode::toRootNode(node))
        root->addVariable_p(m_name, m_baseName, m_value);
}

void RootNodeAddVariableOp::undo_p(Node *node)
{
    if (RootNode *root = RootNode::toRootNode(node))
        root->removeVariable_p(m_name, m_baseName);
}

int RootNodeAddVariableOp::opType() const { return NodeOpType::RootNodeAddVariableOp; }
QString RootNodeAddVariableOp::className() const { return QStringLiteral("RootNodeAddVariableOp"); }
QString RootNodeAddVariableOp::actionText() const { return translate("add variable"); }

// --- RootNodeRemoveVariableOp ---

RootNodeRemoveVariableOp::RootNodeRemoveVariableOp(RootNode *node, const QString &name,
                                                   const QString &baseName, const QVariant &value)
    : NodeOp(node, translate("remove variable"))
    , m_name(name)
    , m_baseName(baseName)
    , m_value(value)
{
}

void RootNodeRemoveVariableOp::redo_p(Node *node)
{
    if (RootNode *root = RootNode::toRootNode(node))
        root->removeVariable_p(m_name, m_baseName);
}

void RootNodeRemoveVariableOp::undo_p(Node *node)
{
    // Goes through addVariable_p, so if the name is held again by then, the held value stays.
    if (RootNode *root = RootNode::toRootNode(node))
        root->addVariable_p(m_name, m_baseName, m_value);
}

int RootNodeRemoveVariableOp::opType() const { return NodeOpType::RootNodeRemoveVariableOp; }
QString RootNodeRemoveVariableOp::className() const
{
    return QStringLiteral("RootNodeRemoveVariableOp");
}
QString RootNodeRemoveVariableOp::actionText() const { return translate("remove variable"); }

// --- RootNodeSetVariableOp ---

RootNodeSetVariableOp::RootNodeSetVariableOp(RootNode *node, const QString &name,
                                             const QString &baseName, const QVariant &value)
    : NodeOp(node, translate("change variable"))
    , m_name(name)
    , m_baseName(baseName)
    , m_value(value)
{
}

void RootNodeSetVariableOp::redo_p(Node *node)
{
    RootNode *root = RootNode::toRootNode(node);
    if (!root)
        return;
    // Both are read before the change, since they become what the operation holds afterwards.
    // storedValue is needed here: value() would answer an absent name with the program's setting.
    const bool wasPresent = root->contains(m_name);
    const QVariant was = root->storedValue(m_name);
    // Say the document lacks the name and the operation holds 5. The first run stores 5 and leaves
    // the operation holding "absent"; undo then removes the name and takes the 5 back for the next
    // redo. Had the document held 3, the two values would just change places.
    if (m_present)
        root->setVariable_p(m_name, m_baseName, m_value);
    else
        root->removeVariable_p(m_name, m_baseName);
    m_present = wasPresent;
    m_value = was;
}

void RootNodeSetVariableOp::undo_p(Node *node)
{
    redo_p(node);
}

int RootNodeSetVariableOp::opType() const { return NodeOpType::RootNodeSetVariableOp; }
QString RootNodeSetVariableOp::className() const { return QStringLiteral("RootNodeSetVariableOp"); }
QString RootNodeSetVariableOp::actionText() const { return translate("change variable"); }

} // namespace Document
} // namespace Orvan
