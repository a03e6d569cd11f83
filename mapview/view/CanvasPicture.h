#pragma once

#include <QImage>
#include <QRegion>
#include <QTransform>

class QPainter;

namespace Orvan {
namespace MMView {

// A crowded view's background and items as it last painted them. While nothing in the scene
// changes, a zoom or scroll step draws this picture moved and scaled and paints only the part
// of the view it leaves uncovered: painting thousands of items at every wheel step costs
// several frames. A scaled picture is a little blurred, so the view paints afresh once it
// rests. The picture is opaque, as the screen is: items blended onto a see-through picture
// cost twice as much to paint.
class CanvasPicture
{
public:
    // A view showing fewer items than this paints them at every paint.
    static constexpr int DefaultManyItems = 4000;
    // Scaled by more than this, the picture is too coarse (or too small) to stand in.
    static constexpr double MaxStretch = 2.0;

    bool isEmpty() const { return m_image.isNull(); }
    void clear() { m_image = QImage(); }

    // A new picture of the viewport's size, for the view as the transform shows it.
    QImage &restart(const QSize &viewportSize, qreal pixelRatio, const QTransform &view);

    // Whether the picture can stand in for the items under this view transform: flat, scaled
    // by at most MaxStretch, covering at least half of the exposed part of the viewport.
    bool canStandIn(const QTransform &view, qreal pixelRatio, const QRegion &exposed) const;
    // Whether the picture shows the items at this transform's own scale: only moved.
    bool isSharpFor(const QTransform &view) const;
    // Whether the picture was painted for exactly this view of a viewport of this size.
    bool isFor(const QTransform &view, const QSize &viewportSize, qreal pixelRatio) const;

    // Draws the picture where it falls in the exposed part of the viewport and returns the
    // part of the viewport it covered; the painter is left as it came.
    QRegion draw(QPainter *painter, const QTransform &view, const QRegion &exposed) const;

private:
    // The whole pixels of the viewport the picture covers under the view transform.
    QRect coveredRect(const QTransform &view) const;

    QImage m_image;
    QTransform m_transform;
};

} // namespace MMView
} // namespace Orvan
