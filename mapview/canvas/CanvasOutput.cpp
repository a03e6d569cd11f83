// The map as it leaves the program: drawn for an export, a print or the clipboard, without
// what only serves editing, and as a picture of a size its readers can take.

#include "mapview/canvas/Canvas.h"

#include "framework/views/MapPictureBound.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {

// The output mode for one rendering, ended however the rendering ends.
class OutputModeGuard
{
public:
    explicit OutputModeGuard(Canvas *canvas)
        : m_canvas(canvas)
    {
        m_canvas->setItemsOutputMode(true);
    }
    ~OutputModeGuard() { m_canvas->setItemsOutputMode(false); }
    OutputModeGuard(const OutputModeGuard &) = delete;
    OutputModeGuard &operator=(const OutputModeGuard &) = delete;

private:
    Canvas *m_canvas;
};

} // namespace

void Canvas::setItemsOutputMode(bool on)
{
    if (on == isOutputMode())
        return;
    setOutputMode(on);
    if (!on) {
        for (QGraphicsItem *item : qAsConst(m_hiddenForOutput))
            item->setVisible(true);
        m_hiddenForOutput.clear();
        return;
    }
    // Every item reads what changed in its node before any is drawn: read as the picture is
    // painted, it would be read the way a view's painting reads it, without telling the
    // views, which would then go on showing what it was. An item with nothing unread returns
    // at once.
    for (const QPointer<CanvasIdeaNode> &idea : qAsConst(m_ideaItems)) {
        if (idea)
            idea->readNodeIfChanged();
    }
    for (const QPointer<CanvasLinkNode> &link : qAsConst(m_linkItems)) {
        if (link)
            link->readNodeIfChanged();
    }
    // Items of their own that only help editing; the items of the map leave out their
    // selection, editors and handles as they paint.
    QVector<QGraphicsItem *> aids;
    if (const CanvasGrid *grid = m_grid.data()) {
        for (CanvasGridLine *line : grid->lines())
            aids.append(line);
        aids.append(grid->centreMarker());
    }
    for (QGraphicsLineItem *segment : qAsConst(m_rubberBandSegments))
        aids.append(segment);
    for (QGraphicsItem *item : qAsConst(aids)) {
        if (item && item->isVisible()) {
            item->setVisible(false);
            m_hiddenForOutput.append(item);
        }
    }
}

void Canvas::renderForOutput(QPainter *painter, const QRectF &target, const QRectF &source,
                             Qt::AspectRatioMode aspectRatioMode)
{
    const OutputModeGuard output(this);
    render(painter, target, source, aspectRatioMode);
}

void Canvas::paintForOutput(QPainter *painter, const QRectF &target, const QRectF &source,
                            Qt::AspectRatioMode aspectRatioMode)
{
    const OutputModeGuard output(this);
    QVector<QGraphicsItem *> items;
    // With sketching off, or with items the canvas does not follow, every item is drawn in
    // full the scene's own way.
    if (!m_sketchingFarOut || source.isEmpty() || !itemsToPaint(source, items)) {
        render(painter, target, source, aspectRatioMode);
        return;
    }
    // Placed as the scene's own rendering places it: scaled from the target's corner.
    double xRatio = target.width() / source.width();
    double yRatio = target.height() / source.height();
    if (aspectRatioMode == Qt::KeepAspectRatio)
        xRatio = yRatio = std::min(xRatio, yRatio);
    else if (aspectRatioMode == Qt::KeepAspectRatioByExpanding)
        xRatio = yRatio = std::max(xRatio, yRatio);
    painter->save();
    painter->setClipRect(target, Qt::IntersectClip);
    painter->setWorldTransform(QTransform::fromTranslate(target.left(), target.top())
                                   .scale(xRatio, yRatio)
                                   .translate(-source.left(), -source.top()),
                               true);
    drawBackground(painter, source);
    paintItems(painter, items);
    drawForeground(painter, source);
    painter->restore();
}

QImage Canvas::outputImage(const QSize &fit)
{
    const QRectF area = sceneRect();
    QSizeF drawn = area.size() * DocWindowMan::mapPictureScale(area.size());
    QSize pixels = DocWindowMan::mapPictureSize(area.size());
    if (fit.isValid()) {
        // A small picture (a file's preview) is drawn at its own size: drawing it within the
        // bound and shrinking it would cost the bound's pixels. The map lies where the bound's
        // picture shrunk to these pixels has it, at the scale of the side its rounding moves
        // least, at one scale both ways (the painter draws thin lines the quick way only
        // then): the other side then reaches at most a fraction of a pixel past the picture.
        const QSize bounded = pixels;
        pixels = DocWindowMan::mapPictureSize(area.size(), fit);
        drawn *= std::max(double(pixels.width()) / bounded.width(), double(pixels.height()) / bounded.height());
    }
    // Over an opaque ground no pixel can be seen through: drawn without an alpha channel, the
    // picture takes the raster painter's and every writer's quickest way. Otherwise it is drawn
    // premultiplied, which the painter blends directly, and handed on unpremultiplied.
    const QBrush ground = backgroundBrush();
    const bool opaque = ground.isOpaque();
    QImage picture(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    // Every pixel starts from the ground, even where the map covers it whole: an edge the
    // map covers only in part would otherwise keep a trace of whatever the memory held, and
    // the same map would not make the same picture twice (a prepared preview would then
    // never match the save's).
    if (!opaque)
        picture.fill(Qt::transparent);
    else
        picture.fill(ground.style() == Qt::SolidPattern ? ground.color() : QColor(Qt::white));
    QPainter painter(&picture);
    // Drawn smaller, pictures and lines keep their detail smooth rather than dropping pixels.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintForOutput(&painter, QRectF(QPointF(), drawn), area);
    painter.end();
    if (!opaque)
        picture.convertTo(QImage::Format_ARGB32);
    return picture;
}

} // namespace MMView
} // namespace Orvan
