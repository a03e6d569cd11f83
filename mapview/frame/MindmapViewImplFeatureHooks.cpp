// What the window's feature managers ask of the map beside moving it: the status of the
// selected ideas, the tool bars the map shows, reference ideas, webcam pictures and the
// picture the paint window works on.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/CanvasNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/view/CanvasView.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/pictures/ShapeImage.h"

#include <QUuid>
#include <QVector2D>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

// --- idea status ---

int MindmapViewImpl::currentStatus() const
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    // A selection can hold nodes that are not ideas, such as links, so this list may be empty
    // while canSetStatus still answers true. The answer is then -1, the same as for ideas whose
    // statuses differ.
    if (ideas.isEmpty())
        return -1;
    // The first idea's status is the one the others are measured against. Statuses 2, 2, 2 give 2,
    // while 2, 2, 3 stops at the third idea and gives -1.
    const int common = ideas.first()->status();
    for (const IdeaNode *idea : ideas) {
        if (idea->status() != common)
            return -1;
    }
    return common;
}

bool MindmapViewImpl::canSetStatus() const
{
    return m_documentNode && m_documentNode->selectedCount() > 0;
}

void MindmapViewImpl::setStatus(int status)
{
    // The status manager's operation groups the ideas' steps into one.
    if (isEditBlocked() || !canSetStatus())
        return;
    for (IdeaNode *idea : selectedIdeas())
        idea->setStatus(status);
}

// --- tool bars ---

QList<Global::Enums::ToolBarKey> MindmapViewImpl::toolBars() const
{
    using namespace Global::Enums;
    return {ToolBarMenu,      ToolBarFile,       ToolBarEdit,     ToolBarEditResize,
            ToolBarMindMap,   ToolBarIdeaShapeSettings, ToolBarLinkSettings, ToolBarTiltWheel,
            ToolBarRotateWheel, ToolBarZoom,     ToolBarOperation, ToolBarView,
            ToolBarHelp,      ToolBarTools};
}

// --- ideas beside the selection ---

QUuid MindmapViewImpl::addIdeaBesideSelection(IdeaNode *(Canvas::*create)(const QPointF &), const QString &title)
{
    // The caller's member pointer decides the kind of idea. Each way out before the idea exists
    // returns a null id, so callers can tell that nothing was made.
    Canvas *canvas = m_canvas.data();
    Document::CanvasNode *canvasNode = m_canvasNode.data();
    Document::LayeredNode *node = m_documentNode.data();
    if (!canvas || !canvasNode || !node || canvas->isEditBlocked())
        return QUuid();
    const int layer = currentLayer();
    const QPointF centre = canvasNode->rect(layer).center();
    // The middle of the map's rectangle is only the fallback, used when the selection holds no
    // idea.
    QVector2D start(float(centre.x()), float(centre.y()));
    if (node->selectedCount() > 0) {
        // Entries that are not ideas are passed over, and the first idea met sets the start. With
        // only links selected the loop runs out and the centre stands.
        for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
            if (IdeaNode *idea = it.currentIdea()) {
                const UIUtil::Vec2D at = idea->position(layer);
                start = QVector2D(float(at.x), float(at.y));
                break;
            }
        }
    }
    // Beside the selection, clear of every idea and link title once it has its title.
    const UIUtil::Vec2D spot(double(start.x()) + 200, double(start.y()));
    // The spot is kept in map coordinates for placeNewIdea below, while the canvas's creator gets
    // the projected point. A start of (100, 50) gives the spot (300, 50).
    IdeaNode *idea = (canvas->*create)(canvas->project(QPointF(spot.x, spot.y)));
    if (!idea)
        return QUuid();
    const QUuid id = idea->id();
    // The title comes before the placing because its length affects how much room the idea needs.
    idea->setTitle(title);
    canvas->placeNewIdea(idea, spot, nullptr, false);
    idea->doAction(layer, canvas->viewId());
    return id;
}

// The bracketed title is a translated placeholder. The result is the new idea's id, or a null id
// when editing is blocked or nothing could be made.
QUuid MindmapViewImpl::addReferenceIdea()
{
    return addIdeaBesideSelection(&Canvas::createBibRefIdea, tr("[Reference Title]"));
}

// --- pictures from the webcam and the paint window ---

QPointF MindmapViewImpl::viewCentreInScene() const
{
    if (!m_canvasView)
        return QPointF();
    // mapToScene expects viewport coordinates, so the middle is taken from the viewport and not
    // from the view with its frame and scroll bars.
    const QWidget *viewport = m_canvasView->viewport();
    const QPointF centre = m_canvasView->mapToScene(QPoint(viewport->width() / 2, viewport->height() / 2));
    // Rounded to whole scene units, so (10.6, 20.2) becomes (11, 20).
    return QPointF(qRound(centre.x()), qRound(centre.y()));
}

// Makes a new idea whatever is selected, unlike setImage, which gives the picture to a single
// selected idea. A null picture is ignored.
void MindmapViewImpl::insertImage(const QImage &picture)
{
    Canvas *canvas = m_canvas.data();
    if (!canvas || picture.isNull())
        return;
    // The free spot nearest the middle of what the view shows.
    const QPointF centre = viewCentreInScene();
    bool found = false;
    const QPoint spot = canvas->findFreeSpot(qRound(centre.x()), qRound(centre.y()), 0, found);
    // The spot counts only when the search reports success; otherwise the picture goes to the
    // centre, even if that covers something.
    canvas->insertImageIdea(picture, found ? QPointF(spot) : centre, QString());
}

// Tries three sources in order: the picture of an image idea, the picture inside an image shape,
// and last a drawing of the idea's shape. The size matters only to the last one, since stored
// pictures are returned as they are.
QImage MindmapViewImpl::image(const QSize &size) const
{
    // selectedCount also counts nodes that are not ideas, so an idea selected together with a link
    // gives a null image. The size check below then rules out a single selected link.
    if (!m_documentNode || m_documentNode->selectedCount() != 1)
        return QImage();
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (ideas.size() != 1)
        return QImage();
    const IdeaNode *idea = ideas.first();
    if (idea->ideaType() == Document::IdeaNodeTypes::Image && !idea->image().isNull())
        return idea->image();
    ShapeLib::Shape *shape = idea->shape();
    if (auto *picture = dynamic_cast<ShapeLib::ShapeImage *>(shape))
        return picture->image();
    // The fill colour is read from the idea's canvas item, so an idea without one cannot be drawn.
    const CanvasIdeaNode *item = m_canvas ? m_canvas->canvasIdeaNodeFor(idea) : nullptr;
    if (!shape || !item || size.width() <= 0)
        return QImage();
    // The shape drawn alone, square, in the idea's own colour.
    ShapeLib::ShapeDrawData draw;
    draw.setFillColor(item->fillColor());
    draw.setColor2(QColor(Qt::white));
    // Only the width is used: a request for 400 by 300 is drawn at 400 by 400.
    draw.setSize(QSizeF(size.width(), size.width()));
    draw.setShapeSize(QSizeF(size.width(), size.width()));
    draw.setFillStyle(0);
    return shape->renderImage(draw);
}

void MindmapViewImpl::giveIdeaPaintedPicture(IdeaNode *idea, const QImage &picture)
{
    auto *shape = new ShapeLib::ShapeImage(QUuid::createUuid());
    const QString name = tr("image").toLower();
    shape->setDisplayName(name);
    shape->setLongName(name);
    shape->setImage(picture);
    Canvas::applyIdeaIconOptions(shape);
    // The idea keeps a copy of the shape in the document; this one only carries it there.
    idea->setShape(shape, false);
    // Deletion waits for the event loop, so the shape stays valid for the rest of this call.
    shape->deleteLater();
    if (m_canvasView)
        m_canvasView->viewport()->update();
}

// Two or more selected ideas are refused, as it would be unclear which one the picture is for. One
// idea with a canvas item gets the picture as its shape; otherwise a new image idea is made at the
// view's centre. True means the picture was handed to the map.
bool MindmapViewImpl::setImage(const QImage &picture)
{
    Canvas *canvas = m_canvas.data();
    if (!canvas || !m_documentNode || isEditBlocked() || picture.isNull())
        return false;
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (ideas.size() > 1)
        return false;
    if (ideas.size() == 1 && canvas->canvasIdeaNodeFor(ideas.first())) {
        giveIdeaPaintedPicture(ideas.first(), picture);
        return true;
    }
    canvas->insertImageIdea(picture, viewCentreInScene(), QString());
    return true;
}

// Names the idea whose picture image() hands out, under the same rule of exactly one selected
// node. Keeping this id lets setImageFor return the picture to that idea after the selection has
// changed.
QUuid MindmapViewImpl::imageSource() const
{
    if (!m_documentNode || m_documentNode->selectedCount() != 1)
        return QUuid();
    const QVector<IdeaNode *> ideas = selectedIdeas();
    return ideas.size() == 1 ? ideas.first()->id() : QUuid();
}

bool MindmapViewImpl::setImageFor(const QUuid &source, const QImage &picture)
{
    Canvas *canvas = m_canvas.data();
    if (!canvas || !m_documentNode || isEditBlocked() || picture.isNull())
        return false;
    // A null id, an unknown one or one that belongs to another kind of node leaves no idea here,
    // and the picture then becomes a new idea instead of being lost.
    IdeaNode *idea = source.isNull() ? nullptr : IdeaNode::dynamicCastFromNode(m_documentNode->findById(source));
    if (idea && canvas->canvasIdeaNodeFor(idea)) {
        giveIdeaPaintedPicture(idea, picture);
        return true;
    }
    canvas->insertImageIdea(picture, viewCentreInScene(), QString());
    return true;
}

} // namespace MMView
} // namespace Orvan
