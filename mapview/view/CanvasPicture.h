#pragma once

#include <QImage>
#include <QRegion>
#include <QTransform>

class QPainter;

namespace Orvan {
namespace MMView {

// A crowded view's background and items as it last painted them. While nothing in the scene
// changes, a zoom or scroll step draws this picture moved and scaled: painting thousands of
// items at every wheel step costs several frames. The picture reaches a margin beyond the
// viewport on every side, painted as a step first shows it and kept, so that the steps that
// follow (a wheel turned back and forth, a scroll back) draw what is there. A scaled picture
// is a little blurred, so the view paints afresh once it rests. The picture is opaque, as the
// screen is: items blended onto a see-through picture cost twice as much to paint.
class CanvasPicture
{
public:
    // A view showing fewer items than this paints them at every paint.
    static constexpr int DefaultManyItems = 4000;
    // Scaled by more than this, the picture is too coarse (or too small) to stand in.
    static constexpr double MaxStretch = 2.0;
    // How far the picture reaches beyond the viewport on each side, as a share of the
    // viewport's larger side: a wheel step out about any point, or a scroll step, stays
    // within it.
    static constexpr double MarginShare = 0.125;
    // The margin is painted in squares of this many pixels, aligned to the picture's corner.
    static constexpr int PaintedTile = 32;

    bool isEmpty() const { return m_image.isNull(); }
    void clear();

    // A new picture for the view as the transform shows it, of the viewport's size and, with
    // a margin, reaching beyond it; nothing of it painted yet.
    QImage &restart(const QSize &viewportSize, qreal pixelRatio, const QTransform &view, bool withMargin);
    QImage &image() { return m_image; }
    // From the scene to the picture's pixels (in device-independent units).
    QTransform pictureTransform() const;
    // The part of the picture the viewport showed when it was made.
    QRect viewportArea() const;
    void notePainted(const QRegion &area) { m_painted += area; }
    // The scene changed in these parts of the picture (in its pixels): they are painted again
    // before they are next drawn.
    void forget(const QRegion &area) { m_painted -= area; }
    // The part of the picture that the exposed part of a viewport under this view shows, with
    // the pixels around it that smoothing reads, less what is painted: what to paint into it
    // before it is drawn.
    QRegion unpaintedFor(const QTransform &view, const QRegion &exposed) const;

    // Whether the picture can stand in for the items under this view transform: flat, scaled
    // by at most MaxStretch, covering at least half of the exposed part of the viewport.
    bool canStandIn(const QTransform &view, qreal pixelRatio, const QRegion &exposed) const;
    // Whether the picture shows the items at this transform's own scale: only moved.
    bool isSharpFor(const QTransform &view) const;
    // Whether the picture shows the items pixel for pixel under this view of a viewport of
    // this size, over all of the exposed part: the same scale, moved by whole pixels at most
    // (as a canvas growing under a centred view moves it) and not past its margin.
    bool showsWhole(const QTransform &view, const QSize &viewportSize, qreal pixelRatio,
                    const QRegion &exposed) const;

    // Draws the picture where it falls in the exposed part of the viewport and returns the
    // part of the viewport it covered; the painter is left as it came. What it covers is
    // painted: the part it was made for, and what unpaintedFor named since.
    QRegion draw(QPainter *painter, const QTransform &view, const QRegion &exposed) const;

private:
    // The whole pixels of the viewport the picture covers under the view transform.
    QRect coveredRect(const QTransform &view) const;
    QRect pictureRect() const;

    QImage m_image;
    QTransform m_transform;
    QSize m_viewportSize;
    QPoint m_margin;
    QRegion m_painted;
};

} // namespace MMView
} // namespace Orvan
