// The map as it leaves the program: drawn for an export, a print or the clipboard, without
// what only serves editing, and as a picture of a size its readers can take.

#include "mapview/canvas/Canvas.h"

#include "framework/views/MapPictureBound.h"
#include "mapview/canvas/CanvasGrid.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QImage>
#include <QPainter>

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

QImage Canvas::outputImage(const QSize &fit)
{
    const QRectF area = sceneRect();
    QSizeF drawn = area.size() * DocWindowMan::mapPictureScale(area.size());
    QSize pixels = DocWindowMan::mapPictureSize(area.size());
    Qt::AspectRatioMode aspect = Qt::KeepAspectRatio;
    if (fit.isValid()) {
        // A small picture (a file's preview) is drawn at its own size: drawing it within the
        // bound and shrinking it would cost the bound's pixels. The map lies where the bound's
        // picture shrunk to these pixels has it, both sides stretched by their own rounding.
        const QSize bounded = pixels;
        pixels = DocWindowMan::mapPictureSize(area.size(), fit);
        drawn = QSizeF(drawn.width() * pixels.width() / bounded.width(),
                       drawn.height() * pixels.height() / bounded.height());
        aspect = Qt::IgnoreAspectRatio;
    }
    QImage picture(pixels, QImage::Format_ARGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Drawn smaller, pictures and lines keep their detail smooth rather than dropping pixels.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderForOutput(&painter, QRectF(QPointF(), drawn), area, aspect);
    return picture;
}

} // namespace MMView
} // namespace Orvan
