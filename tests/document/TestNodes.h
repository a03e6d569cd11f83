#pragma once

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LinkNode.h"

// A plain drawable for the tests of what every drawable does; it is neither an idea nor
// a link, so no class-specific code ever takes it for one.
class TestDrawable : public Orvan::Document::DrawableNode
{
public:
    explicit TestDrawable(const QUuid &id = QUuid())
        : DrawableNode(id)
    {
    }
    bool isLinkNode() const override { return false; }
};

// A real text idea or link created under the parent, the way reading and undo create them.
inline Orvan::Document::IdeaNode *createTestIdea(Orvan::Document::Node *parent)
{
    const QUuid id = QUuid::createUuid();
    parent->createChild(0x1309, id);
    return Orvan::Document::IdeaNode::castFromNode(parent->childById(id));
}

inline Orvan::Document::LinkNode *createTestLink(Orvan::Document::Node *parent)
{
    const QUuid id = QUuid::createUuid();
    parent->createChild(Orvan::Document::Node::LinkNodeType, id);
    return Orvan::Document::LinkNode::toLinkNode(parent->childById(id));
}
