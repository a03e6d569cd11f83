/*
 * Takes pictures dropped on an idea and turns them into its picture or its shape. The enter, move
 * and drop handlers share one gate, which refuses a drop before its content is looked at when the
 * map is read-only or the idea locked. The drop then tries SVG data, a raster image and a local
 * file, in that order, and the first that applies settles whether the event is accepted. An image
 * idea takes raster images as its own picture and refuses shapes; other kinds wear what was
 * dropped as a shape.
 */
#include "mapview/canvas/CanvasIdeaNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "framework/undo/OperationHandle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "persistence/mime/DroppedContent.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"

#include <QFileInfo>
#include <QGraphicsSceneDragDropEvent>
#include <QImageReader>
#include <QMimeData>

namespace Orvan {
namespace MMView {

const QMimeData *CanvasIdeaNode::droppedData(QGraphicsSceneDragDropEvent *event) const
{
    const QMimeData *data = event->mimeData();
    // An item without a state root counts as writable here; only the lock or absent data can then
    // refuse the drop.
    if ((root() && root()->isReadOnly()) || isLocked() || !data) {
        event->ignore();
        return nullptr;
    }
    return data;
}

void CanvasIdeaNode::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_idea)
        return;
    const QMimeData *data = droppedData(event);
    if (!data)
        return;
    const NodeMime::DroppedContent content(data);
    // The offered formats alone decide here, without fetching or decoding; whether the data can be
    // used is settled at the drop.
    if (content.hasImage || data->hasFormat(QStringLiteral("image/svg")) || data->hasFormat(QStringLiteral("image/svgx"))
        || content.hasText || content.hasSingleUrl || content.hasUrls)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CanvasIdeaNode::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    // The same test runs on each move, so an idea locked in mid-drag starts refusing.
    dragEnterEvent(event);
}

void CanvasIdeaNode::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_idea)
        return;
    const QMimeData *data = droppedData(event);
    if (!data)
        return;
    NodeMime::DroppedContent content(data);
    // Must come before the content's fields are read below, so that what a URL brings in is
    // considered too.
    content.fetchUrlContent(root() ? root()->ownerWidget() : nullptr);
    QByteArray svg = content.svgData;
    if (svg.isEmpty() && data->hasFormat(QStringLiteral("image/svg")))
        svg = data->data(QStringLiteral("image/svg"));
    if (svg.isEmpty() && data->hasFormat(QStringLiteral("image/svgx")))
        svg = UIUtil::decodeSvgx(data->data(QStringLiteral("image/svgx")));
    if (!svg.isEmpty()) {
        // A picture that does not render is taken and dropped, so nothing else uses it.
        if (!content.hasPicture) {
            event->acceptProposedAction();
            return;
        }
        if (dropSvg(svg, content.title))
            event->acceptProposedAction();
        else
            event->ignore();
        // The drop ends here even when refused: an image idea that turns down the SVG is not then
        // given a raster image from the same data.
        return;
    }
    if (content.hasImage && !content.image.isNull()) {
        dropImage(content.image);
        event->acceptProposedAction();
        return;
    }
    if (content.isLocalFile && dropFile(content.localFilePath))
        event->acceptProposedAction();
    else
        event->ignore();
}

// A shape file becomes the idea's shape as a dropped picture does; any other readable
// picture file as a dropped image. False when nothing was taken.
bool CanvasIdeaNode::dropFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    ShapeLib::ShapesFactory *factory = ShapeLib::ShapesFactory::instance();
    if (ShapeLib::Shape *shape = factory ? factory->loadShapeFile(path) : nullptr) {
        const bool taken = dropShape(shape);
        // The shape is released whether or not the idea took it, and a refused shape file is not
        // tried again as a plain picture.
        shape->deleteLater();
        return taken;
    }
    QImageReader reader(path, QByteArray());
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    dropImage(image);
    return true;
}

// The picture becomes the idea's shape with the title underneath, as one step; an image
// idea keeps its own picture.
bool CanvasIdeaNode::dropSvg(const QByteArray &svg, const QString &name)
{
    if (m_kind == Document::IdeaNodeTypes::Image)
        return false;
    auto *picture = new ShapeLib::ShapePicture;
    picture->setDisplayName(name);
    picture->setLongName(name);
    picture->setSvg(QString::fromUtf8(svg), true);
    const bool taken = dropShape(picture);
    picture->deleteLater();
    return taken;
}

bool CanvasIdeaNode::dropShape(ShapeLib::Shape *shape)
{
    // Needed although dropSvg tests the same, since shape files arrive here straight from
    // dropFile.
    if (m_kind == Document::IdeaNodeTypes::Image)
        return false;
    Canvas::applyIdeaIconOptions(shape);
    Document::DocumentObj *doc = m_idea->document();
    // The handle lives until the function returns, so the shape and the title location fall into
    // one undo step. Without a document or undo stack it is empty and both changes are still made.
    const OrvanUtil::OperationHandle step = doc && doc->undoStack()
                                                ? doc->undoStack()->operation(tr("paste image"), false)
                                                : OrvanUtil::OperationHandle();
    m_idea->setShape(shape, true);
    m_idea->setTitleLocation(1);
    return true;
}

void CanvasIdeaNode::dropImage(const QImage &image)
{
    if (m_kind == Document::IdeaNodeTypes::Image) {
        m_idea->setImage(image);
        return;
    }
    auto *shape = new ShapeLib::ShapeImage;
    const QString name = tr("image").toLower();
    shape->setDisplayName(name);
    shape->setLongName(name);
    shape->setImage(image);
    Canvas::applyIdeaIconOptions(shape);
    m_idea->setShape(shape, false);
    // Deferred deletion leaves the shape valid until control is back in the event loop.
    shape->deleteLater();
}

} // namespace MMView
} // namespace Orvan
