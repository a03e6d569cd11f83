/*
 * Holds a map document under the window's container key and builds one view over it on demand:
 * newFramedMap comes first, then the test's ideas, then frame or showFrame, and dropFramedMap ends
 * it.
 */
#pragma once

#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/styles/DocumentSettings.h"
#include "framework/docs/DocContainer.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/mapview/MapCanvasFixture.h"

#include <QTest>

#include <memory>

namespace TestSupport {

// A map frame over a fixture document, held as a window holds it, with nothing of its
// building to undo: the way a person meets a freshly opened map.
class MapFrameFixture : public MapCanvasFixture
{
protected:
    void newFramedMap()
    {
        newMap();
        m_map->doc()->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
        m_map->doc()->documentSettings()->connectStyles();
    }
    void dropFramedMap()
    {
        // The frame was built on the document, so it goes before the reference is released and the
        // map is dropped.
        m_frame.reset();
        m_map->doc()->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
        dropMap();
    }
    Orvan::MMView::MindmapViewImpl *frame()
    {
        if (!m_frame) {
            // Only the call that builds the frame clears the stack; steps made after it stay
            // undoable through later calls.
            m_map->doc()->clearUndoStack();
            m_frame.reset(new Orvan::MMView::MindmapViewImpl(nullptr, "mmview", {}, nullptr, m_map->doc()));
        }
        return m_frame.get();
    }
    bool showFrame()
    {
        frame()->resize(800, 600);
        frame()->show();
        return QTest::qWaitForWindowExposed(frame());
    }
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }
    Orvan::Document::LayeredNode *docNode() const { return m_map->docNode(); }
    void select(std::initializer_list<Orvan::Document::Node *> nodes)
    {
        // Earlier selections go first, so an empty list just deselects; the nodes must not be
        // null.
        docNode()->clearSelection();
        for (Orvan::Document::Node *node : nodes)
            node->setSelected(true);
    }

    std::unique_ptr<Orvan::MMView::MindmapViewImpl> m_frame;
};

} // namespace TestSupport
