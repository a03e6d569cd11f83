#pragma once

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/docs/DocContainer.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/document/IdeaMapFixture.h"

#include <QTest>

#include <memory>

namespace TestSupport {

// A document held as a window holds it, with the map frame over it as a person meets it:
// built, with nothing of its building to undo.
class MapCommandFixture
{
public:
    // Once per test program, before the first fixture.
    static void createShapes() { Orvan::ShapeLib::ShapesFactory::createInstance(QString()); }

    MapCommandFixture()
        : map(std::make_unique<IdeaMapFixture>())
    {
        map->doc()->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
        map->doc()->documentSettings()->connectStyles();
    }
    ~MapCommandFixture()
    {
        m_frame.reset();
        map->doc()->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    }

    Orvan::MMView::MindmapViewImpl *frame()
    {
        if (!m_frame) {
            map->doc()->clearUndoStack();
            m_frame.reset(new Orvan::MMView::MindmapViewImpl(nullptr, "mmview", {}, nullptr, map->doc()));
        }
        return m_frame.get();
    }
    void dropFrame() { m_frame.reset(); }
    bool showFrame()
    {
        frame()->resize(800, 600);
        frame()->show();
        return QTest::qWaitForWindowExposed(frame());
    }
    Orvan::Document::DocumentUndoStack *stack() const { return map->doc()->undoStack(); }
    Orvan::Document::IdeaMapStyle *style() const { return map->doc()->documentSettings()->ideaMapStyle(); }
    Orvan::Document::LayeredNode *node() const { return map->docNode(); }

    // A child linked below the parent, standing where it is put.
    Orvan::Document::IdeaNode *child(Orvan::Document::IdeaNode *parent, const QString &title,
                                     const Orvan::UIUtil::Vec2D &at)
    {
        Orvan::Document::IdeaNode *idea = map->idea(title, at);
        map->link(parent, idea);
        return idea;
    }
    // The live ideas and links of the document.
    int ideaCount() const { return countOf(Orvan::Document::Node::IdeaNodeType); }
    int linkCount() const { return countOf(Orvan::Document::Node::LinkNodeType); }
    int countOf(int code) const
    {
        int count = 0;
        for (Orvan::Document::Node *child : map->docNode()->children())
            count += child && child->isLive() && child->isOfType(code) ? 1 : 0;
        return count;
    }
    Orvan::Document::IdeaNode *ideaTitled(const QString &title) const
    {
        for (Orvan::Document::Node *child : map->docNode()->children()) {
            auto *idea = qobject_cast<Orvan::Document::IdeaNode *>(child);
            if (idea && idea->isLive() && idea->title() == title)
                return idea;
        }
        return nullptr;
    }
    // The tree link from the parent down to the child on layer 0; null without one.
    static Orvan::Document::LinkNode *linkBetween(const Orvan::Document::IdeaNode *from,
                                                  const Orvan::Document::IdeaNode *to)
    {
        Orvan::Document::LinkNode *up = to ? to->upLink(0) : nullptr;
        return up && up->fromIdea() == from ? up : nullptr;
    }

    std::unique_ptr<IdeaMapFixture> map;

private:
    std::unique_ptr<Orvan::MMView::MindmapViewImpl> m_frame;
};

} // namespace TestSupport
