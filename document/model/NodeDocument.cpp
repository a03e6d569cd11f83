/*
 * Leads from a node to its document, and from there to the settings, undo stack, id and root. The
 * document is found anew on each call by climbing to the nearest node that holds a reference, so
 * without one the accessors give null or a null id. findDocumentRoot instead starts from an id and
 * asks the registry.
 */
#include "document/model/Node.h"

#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/RootNode.h"
#include "framework/docs/DocRegistrySingleton.h"

namespace Orvan {
namespace Document {

// The node's ways into its document, kept apart so the tree itself knows only the
// document's interface.

DocumentObj *Node::document() const
{
    if (m_documentRef)
        return qobject_cast<DocumentObj *>(m_documentRef.data());
    Node *parent = parentNode();
    // A node that is its own parent would otherwise recurse without end.
    if (!parent || parent == this)
        return nullptr;
    return parent->document();
}

DocumentSettings *Node::documentSettings() const
{
    DocumentObj *doc = document();
    return doc ? doc->documentSettings() : nullptr;
}

DocumentUndoStack *Node::undoStack() const
{
    DocumentObj *doc = document();
    return doc ? doc->undoStack() : nullptr;
}

bool Node::changesUnrecorded() const
{
    const DocumentUndoStack *stack = undoStack();
    // A missing stack counts like a busy one.
    return (!stack || !stack->isIdle()) && !DocumentUndoStack::notesTouches() && isInLiveTree();
}

QUuid Node::documentId() const
{
    DocumentObj *doc = document();
    return doc ? doc->id() : QUuid();
}

Node *Node::documentRootNode() const
{
    DocumentObj *doc = document();
    return doc ? doc->rootNode() : nullptr;
}

Node::DocumentLookup Node::findDocumentRoot(const QUuid &documentId, Node **root)
{
    *root = nullptr;
    DocLib::DocRegistrySingleton *registry = DocLib::DocRegistrySingleton::existingInstance();
    DocumentObj *doc =
        registry && !documentId.isNull() ? DocumentObj::toDocumentObj(registry->findById(documentId))
                                         : nullptr;
    if (!doc)
        return NoDocument;
    *root = doc->rootNode();
    // root is null after either failure; only the result tells them apart.
    return *root ? DocumentFound : NoRoot;
}

} // namespace Document
} // namespace Orvan
