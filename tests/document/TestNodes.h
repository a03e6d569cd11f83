#pragma once

#include "document/model/DrawableNode.h"

// Minimal drawables for the tests of the node base, layers and drawables, standing in
// for the idea and link classes.
class TestDrawable : public Orvan::Document::DrawableNode
{
public:
    explicit TestDrawable(int typeCode = Orvan::Document::Node::DrawableNodeType,
                          const QUuid &id = QUuid())
        : DrawableNode(id)
        , m_typeCode(typeCode)
    {
    }
    int nodeType() const override { return m_typeCode; }
    bool isLinkNode() const override { return m_typeCode == LinkNodeType; }

private:
    int m_typeCode;
};

// An idea as far as the type code goes: layers hide it, moving layers drops its links.
inline TestDrawable *makeTestIdea()
{
    return new TestDrawable(0x1309);
}

inline TestDrawable *makeTestLink()
{
    return new TestDrawable(Orvan::Document::Node::LinkNodeType);
}
