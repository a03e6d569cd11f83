#include "document/model/NodeOp.h"

#include "document/DocumentLogging.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/Node.h"
#include "document/model/NodeOps.h"

#include <QCoreApplication>

namespace Orvan {
namespace Document {

NodeOp::NodeOp(Node *node, const QString &text, bool alreadyApplied)
    : QUndoCommand(text)
    , m_alreadyApplied(alreadyApplied ? 1 : 0)
{
    if (node) {
        m_nodeId = node->id();
        m_documentId = node->documentId();
        m_nodeRef = node;
    }
}

NodeOp::NodeOp(const QUuid &nodeId, const QString &text, bool alreadyApplied)
    : QUndoCommand(text)
    , m_nodeId(nodeId)
    , m_alreadyApplied(alreadyApplied ? 1 : 0)
{
}

NodeOp::~NodeOp() = default;

void NodeOp::redo()
{
    if (m_alreadyApplied) {
        m_alreadyApplied = 0;
        return;
    }
    if (Node *found = node()) {
        const DocumentUndoStack::Applying applying(this, found);
        redo_p(found);
    }
}

void NodeOp::undo()
{
    if (Node *found = node()) {
        const DocumentUndoStack::Applying applying(this, found);
        undo_p(found);
    }
}

int NodeOp::id() const
{
    return opType();
}

bool NodeOp::mergeWith(const QUndoCommand *other)
{
    return dynamic_cast<const NodeNopOp *>(this) && dynamic_cast<const NodeNopOp *>(other);
}

void NodeOp::redo_p(Node *)
{
}

void NodeOp::undo_p(Node *)
{
}

QString NodeOp::translate(const char *text)
{
    return QCoreApplication::translate("Orvan::Document::NodeOperations", text);
}

QString NodeOp::textOr(const QString &text, const char *fallback)
{
    return text.isEmpty() ? translate(fallback) : text;
}

Node *NodeOp::findNode(const QUuid &id) const
{
    Node *ref = m_nodeRef.data();
    const auto usable = [](Node *node) { return node && node->isInLiveTree() ? node : nullptr; };
    if (ref && ref->isInLiveTree() && (id.isNull() || id == ref->id()))
        return ref;
    if (ref) {
        if (Node *hit = usable(ref->findById(id)))
            return hit;
        if (Node *hit = usable(ref->siblingById(id)))
            return hit;
        for (Node *ancestor = ref->parentNode(); ancestor; ancestor = ancestor->parentNode()) {
            if (Node *hit = usable(ancestor->findById(id)))
                return hit;
        }
        if (Node *root = ref->documentRootNode()) {
            if (Node *hit = usable(root->id() == id ? root : root->findById(id)))
                return hit;
        }
    }
    Node *root = nullptr;
    const Node::DocumentLookup found = Node::findDocumentRoot(m_documentId, &root);
    if (found == Node::NoDocument) {
        qCWarning(lcDocument) << "undo/redo fatal error: failed to find document";
        return nullptr;
    }
    if (found == Node::NoRoot) {
        qCWarning(lcDocument) << "undo/redo fatal error: failed to find root node";
        return nullptr;
    }
    if (root->id() == id)
        return root;
    if (Node *hit = usable(root->findById(id)))
        return hit;
    qCWarning(lcDocument) << "undo/redo fatal error: failed to find node";
    return nullptr;
}

} // namespace Document
} // namespace Orvan
