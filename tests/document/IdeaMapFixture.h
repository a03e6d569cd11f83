#pragma once

#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"

#include <QPointF>

#include <memory>

// A position as a point, which tests compare (fuzzily, as positions are floats).
inline QPointF pointOf(const Orvan::UIUtil::Vec2D &v)
{
    return QPointF(v.x, v.y);
}

// A live document with its default tree, in which tests build maps of ideas and links.
// Create it in a test's init() and destroy it in cleanup(), so that no test sees what
// another one left.
class IdeaMapFixture
{
public:
    IdeaMapFixture()
        : m_sandbox(std::make_unique<TestSupport::SettingsSandbox>())
        , m_services(std::make_unique<TestSupport::ProgramServices>())
        , m_doc(std::make_unique<Orvan::Document::DocumentObj>(nullptr))
    {
        m_doc->createDefaultStructure();
        m_doc->setState(2);
        m_doc->clearUndoStack();
    }

    ~IdeaMapFixture()
    {
        m_doc.reset();
        TestSupport::flushDeletions();
        m_services.reset();
        m_sandbox.reset();
    }

    IdeaMapFixture(const IdeaMapFixture &) = delete;
    IdeaMapFixture &operator=(const IdeaMapFixture &) = delete;

    Orvan::Document::DocumentObj *doc() const { return m_doc.get(); }
    Orvan::Document::LayeredNode *docNode() const { return m_doc->documentNode(); }

    // A new live idea of the kind, central at the position, with the title.
    Orvan::Document::IdeaNode *idea(const QString &title, const Orvan::UIUtil::Vec2D &at,
                                    int kind = Orvan::Document::IdeaNodeTypes::Text)
    {
        using Orvan::Document::IdeaNode;
        IdeaNode *node = IdeaNode::addIdea(kind, docNode(), 0, at);
        node->setTitle(title);
        return node;
    }

    // A tree link from the parent-side idea to the child-side idea on layer 0, as the map
    // makes it (a reference link when the two are connected already).
    Orvan::Document::LinkNode *link(Orvan::Document::IdeaNode *from,
                                    Orvan::Document::IdeaNode *to)
    {
        return Orvan::Document::addLink(docNode(), 0, from->id(), to->id(),
                                        Orvan::UIUtil::Vec2DList(), from->id());
    }

    // A link attached without any of the model's checks, for damaged structures.
    Orvan::Document::LinkNode *rawLink(Orvan::Document::IdeaNode *from,
                                       Orvan::Document::IdeaNode *to, bool reference)
    {
        using Orvan::Document::LinkNode;
        auto *link = new LinkNode(QUuid::createUuid());
        docNode()->attachChild(link);
        link->linkToNode_p(0, from);
        link->linkToNode_p(0, to);
        link->setReference_p(reference);
        link->setState_p(Orvan::Document::Node::StateLive);
        return link;
    }

private:
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<Orvan::Document::DocumentObj> m_doc;
};
