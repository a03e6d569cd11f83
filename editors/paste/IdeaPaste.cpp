/*
 * Reads copied ideas into a scratch node, traces them back to their sources and imports them, and
 * makes reference ideas at an idea's position. read() has to succeed before the other PastedIdeas
 * methods have anything to work on, since it fills both the copies and the id table.
 */
#include "editors/paste/IdeaPaste.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "editors/EditorsLogging.h"
#include "persistence/mime/NodeMime.h"
#include "references/model/BibRefStruct.h"

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;

bool PastedIdeas::read(const QMimeData *data, Orvan::Document::DocumentObj *document)
{
    m_scratch.setDocument(document);
    Orvan::Document::IdPairList pairs;
    if (!Orvan::NodeMime::decode(data, &m_scratch, &pairs)) {
        qCWarning(lcEditors, "Pasted ideas could not be read.");
        return false;
    }
    // Each pair holds the source id first and the copy's id second; it is stored the other way
    // round because sourceOf() looks up by copy.
    for (const Orvan::Document::IdPairList::Pair &pair : pairs.pairs())
        m_sourceIds.insert(pair.second, pair.first);
    // Only direct children that are ideas are listed. The pointers lead into m_scratch; other
    // nodes stay there too, and importAt() hands over the whole scratch node.
    for (Orvan::Document::Node *child : m_scratch.children()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child))
            m_copies.append(idea);
    }
    return !m_copies.isEmpty();
}

QUuid PastedIdeas::sourceOf(const IdeaNode *copy) const
{
    // An unknown copy yields a null id.
    return m_sourceIds.value(copy->id());
}

bool PastedIdeas::copiedBeside(const IdeaNode *idea) const
{
    return !m_copies.isEmpty() && IdeaNode::castFromNode(idea->siblingById(sourceOf(m_copies.first())));
}

QList<QUuid> PastedIdeas::importAt(Orvan::Document::DocumentObj *document, const IdeaNode *idea)
{
    const Orvan::UIUtil::Vec2D at = idea->position(0);
    return document->importNodes(&m_scratch, 0, at.x, at.y, nullptr);
}

IdeaNode *addBibRefIdeaAt(IdeaNode *idea, Orvan::Document::LayeredNode *parent,
                          const Orvan::BibRefLib::BibRefStruct &reference)
{
    const Orvan::UIUtil::Vec2D position = idea->position(0);
    IdeaNode *created = IdeaNode::addBibRefIdea(parent, 0, position);
    if (!created)
        return nullptr;
    created->setBibRef(reference);
    created->setTitle(reference.shortTag());
    created->setPosition(0, position, false, false);
    return created;
}

} // namespace DocUI
} // namespace Orvan
