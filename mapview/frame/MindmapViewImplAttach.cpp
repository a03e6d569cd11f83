// Attaching a document to the map frame: the wiring to its nodes and style, the start state
// of an empty map, and the placeholder hyperlink idea.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/model/NodeVectorIterator.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/docs/Doc.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"

#include <QVector2D>

namespace Orvan {
namespace MMView {

void MindmapViewImpl::docChanged(QObject *, QObject *newDoc)
{
    // A running arrangement closes its step on the document it began on.
    stopContinuousAutoArrange();
    emit hasNewDocument();
    m_firstIdeaTimer.stop();
    if (m_documentNode)
        m_documentNode->disconnect(this);
    if (m_ideaMapStyle)
        m_ideaMapStyle->disconnect(this);
    attachDocument(Document::DocumentObj::toDocumentObj(qobject_cast<DocLib::Doc *>(newDoc)));
}

void MindmapViewImpl::attachDocument(Document::DocumentObj *doc)
{
    // A document that already has a history (shown in another window) keeps it; a fresh one
    // starts with none.
    Document::DocumentUndoStack *stack = doc ? doc->undoStack() : nullptr;
    const bool freshHistory = !stack || stack->count() == 0;

    m_documentNode = doc ? doc->documentNode() : nullptr;
    m_canvasNode = doc ? doc->canvasNode() : nullptr;
    m_resourcesNode = doc ? doc->resourcesNode() : nullptr;
    m_documentSettings = doc ? doc->documentSettings() : nullptr;
    m_ideaMapStyle = m_documentSettings ? m_documentSettings->ideaMapStyle() : nullptr;

    const auto unique = Qt::UniqueConnection;
    if (Document::LayeredNode *node = m_documentNode.data()) {
        connect(node, &Document::Node::selectionChanged, this, &MindmapViewImpl::emitSelectionChanged, unique);
        connect(node, &Document::Node::selectionChanged, this, &MindmapViewImpl::handleDocumentSelectionChanged,
                unique);
        connect(node, &Document::LayeredNode::layerDeleted, this, &MindmapViewImpl::handleLayerDeleted, unique);
    }
    if (Document::IdeaMapStyle *style = m_ideaMapStyle.data())
        connect(style, &Document::IdeaMapStyle::autoFillTextColorAlgorithmChanged, this,
                &MindmapViewImpl::emitSelectionChanged, unique);

    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    // What showing the document settles (the shapes its ideas wear, the order of their links)
    // is no edit of the user's: it is applied without a step, so that no window's history
    // holds it and a large map is not recorded node by node.
    const bool wasBusy = stack && stack->busy();
    if (stack)
        stack->setBusy(true);
    canvas->setDocumentNode(m_documentNode.data());
    canvas->setMapStyle(m_ideaMapStyle.data());
    if (m_canvasView)
        m_canvasView->setDocumentNode(m_documentNode.data());
    const int layer = currentLayer();
    // A document just read was ordered by its repair: the first view shows that order.
    if (m_documentNode && !(doc && doc->takeNeighbourOrderCurrent())) {
        const QVector<Document::IdeaNode *> centrals
            = Document::IdeaNode::centralIdeas(layer, m_documentNode.data());
        for (Document::IdeaNode *central : centrals) {
            if (central && central->isVisible(layer))
                Document::NeighbourOrder::updateNeighbourSequenceRecursive(central, layer, false);
        }
    }
    if (stack)
        stack->setBusy(wasBusy);
    if (!doc || !m_documentNode)
        return;
    if (freshHistory)
        doc->clearUndoStack();

    if (Document::IdeaNode::centralIdeaCount(layer, m_documentNode.data()) > 0) {
        canvas->awaitFirstIdea(false);
        canvas->setMode(CanvasStateRoot::NormalMode);
    } else {
        // The first idea goes where the double click lands, once the window stands.
        canvas->awaitFirstIdea(true);
        canvas->setMode(CanvasStateRoot::CreateIdeasMode);
        m_firstIdeaTimer.start();
    }
}

int MindmapViewImpl::currentLayer() const
{
    return m_canvas ? m_canvas->layer() : 0;
}

QUuid MindmapViewImpl::addHyperlinkIdea()
{
    return addIdeaBesideSelection(&Canvas::createHyperlinkIdea, tr("[Title]"));
}

} // namespace MMView
} // namespace Orvan
