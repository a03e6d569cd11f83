/*
 * Answers the view framework's questions about an idea by passing them on to that idea and its
 * document. The framework is handed of() as its resolver and gets the idea's interface object from
 * it. The queries go through m_idea and give a neutral answer once it is gone, while
 * addReferenceIdea() changes the document by adding an idea and linking it.
 */
#include "document/ideas/IdeaNodeEditorInterface.h"

#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NodeVectorIterator.h"

namespace Orvan {
namespace Document {

// The idea becomes the QObject parent and so deletes this object along with itself. Qt clears the
// QPointer before it deletes the children, which is why the methods test m_idea.
IdeaNodeEditorInterface::IdeaNodeEditorInterface(IdeaNode *idea)
    : QObject(idea)
    , m_idea(idea)
{
    setObjectName(QStringLiteral("IdeaNodeEditorInterface"));
}

IdeaNodeEditorInterface::~IdeaNodeEditorInterface() = default;

DocLib::IdeaNodeIF *IdeaNodeEditorInterface::of(QObject *object)
{
    auto *idea = qobject_cast<IdeaNode *>(object);
    if (!idea)
        return nullptr;
    // Direct children only, so that the interface of an idea nested further down is not taken for
    // this one's. A second request finds the object made by the first.
    auto *existing = idea->findChild<IdeaNodeEditorInterface *>(QString(), Qt::FindDirectChildrenOnly);
    return existing ? existing : new IdeaNodeEditorInterface(idea);
}

int IdeaNodeEditorInterface::ideaKind() const
{
    return m_idea ? m_idea->ideaType() : 0;
}

bool IdeaNodeEditorInterface::isAttachedToDocument() const
{
    return m_idea && m_idea->isLive() && m_idea->document();
}

QString IdeaNodeEditorInterface::phrasePath() const
{
    return m_idea ? m_idea->phrasePath() : QString();
}

void IdeaNodeEditorInterface::setPhrasePath(const QString &path)
{
    if (m_idea)
        m_idea->setPhrasePath(path);
}

OrvanUtil::OperationStack *IdeaNodeEditorInterface::documentOperationStack() const
{
    return m_idea ? m_idea->undoStack() : nullptr;
}

QObject *IdeaNodeEditorInterface::findIdeaInDocument(const QUuid &id) const
{
    DocumentObj *document = m_idea ? m_idea->document() : nullptr;
    Node *documentNode = document ? document->documentNode() : nullptr;
    IdeaNode *found = documentNode ? IdeaNode::castFromNode(documentNode->findById(id)) : nullptr;
    // An idea that is found but no longer live gives null, just as one not found does.
    return found && found->isLive() ? found : nullptr;
}

bool IdeaNodeEditorInterface::documentHasIdeaTitled(int kind, const QString &title) const
{
    DocumentObj *document = m_idea ? m_idea->document() : nullptr;
    Node *documentNode = document ? document->documentNode() : nullptr;
    if (!documentNode)
        return false;
    for (NodeVectorIterator it = documentNode->childIterator(); !it.atEnd(); it.next(1)) {
        const IdeaNode *idea = it.currentIdea();
        // Titles must match exactly, case included.
        if (idea && idea->isLive() && idea->ideaType() == kind && idea->title() == title)
            return true;
    }
    return false;
}

QUuid IdeaNodeEditorInterface::addReferenceIdea(const QString &title)
{
    auto *parent = m_idea ? dynamic_cast<LayeredNode *>(m_idea->parentNode()) : nullptr;
    if (!parent)
        return QUuid();
    // The new idea starts on the same spot as this one and is moved to a free place once it is
    // linked.
    IdeaNode *created = IdeaNode::addIdea(IdeaNodeTypes::BibRef, parent, 0, m_idea->position(0));
    if (!created)
        return QUuid();
    created->setTitle(title);
    // Filed in the tree's reference list when it has one, so that the list names it at once;
    // else beside the idea, below its parent idea.
    IdeaNode *holder = m_idea->bibIdea(0, false);
    if (!holder)
        holder = m_idea->upIdea(0);
    // With neither holder the new idea stays unlinked and is placed near this idea instead.
    if (holder)
        addLink(parent, 0, holder->id(), created->id(), UIUtil::Vec2DList(), holder->id());
    created->moveToFreeSpotNear(0, holder ? holder : m_idea.data());
    return created->id();
}

void registerIdeaNodeEditorInterface()
{
    DocLib::setIdeaNodeInterfaceResolver(&IdeaNodeEditorInterface::of);
}

} // namespace Document
} // namespace Orvan
