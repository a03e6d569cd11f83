/*
 * Keeps a painted image of the view together with the transform it was made under and the region
 * painted so far. The caller starts with restart, paints, and reports the area through
 * notePainted; for a later view it asks whether the picture is usable, paints what unpaintedFor
 * names, and then calls draw. Mapping between views goes back through the scene: the inverse of
 * one transform, then the other.
 */
#include "mapview/view/CanvasPicture.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

// No rotation, shear or mirroring, and the same scale on both axes, so one number describes the
// stretch between two such views.
bool isFlat(const QTransform &transform)
{
    return transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m11() == transform.m22();
}

} // namespace

void CanvasPicture::clear()
{
    m_image = QImage();
    m_painted = QRegion();
}

QImage &CanvasPicture::restart(const QSize &viewportSize, qreal pixelRatio, const QTransform &view, bool withMargin)
{
    // In whole tiles, so that the viewport's part of the picture starts at a tile's corner.
    const int reach = qCeil(std::max(viewportSize.width(), viewportSize.height()) * MarginShare);
    // Rounds the margin up to whole tiles: a 1000 by 800 viewport reaches 125, which becomes (125
    // + 31) / 32 * 32 = 128.
    const int margin = withMargin ? (reach + PaintedTile - 1) / PaintedTile * PaintedTile : 0;
    const QSize size = viewportSize + QSize(2 * margin, 2 * margin);
    const QSize pixels(qCeil(size.width() * pixelRatio), qCeil(size.height() * pixelRatio));
    // An image of the same size and ratio is reused with its old pixels still in it; emptying
    // m_painted below is what marks them as stale.
    if (m_image.size() != pixels || m_image.devicePixelRatio() != pixelRatio) {
        m_image = QImage(pixels, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(pixelRatio);
    }
    m_transform = view;
    m_viewportSize = viewportSize;
    m_margin = QPoint(margin, margin);
    m_painted = QRegion();
    return m_image;
}

QTransform CanvasPicture::pictureTransform() const
{
    return m_transform * QTransform::fromTranslate(m_margin.x(), m_margin.y());
}

QRect CanvasPicture::viewportArea() const
{
    return QRect(m_margin, m_viewportSize);
}

QRect CanvasPicture::pictureRect() const
{
    return QRect(QPoint(0, 0), (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize());
}

QRegion CanvasPicture::unpaintedFor(const QTransform &view, const QRegion &exposed) const
{
    if (m_image.isNull())
        return QRegion();
    const QTransform toPicture = view.inverted() * pictureTransform();
    // In whole tiles: a wheel turned back and forth comes back to a scale a rounding away
    // from the one before, and a sliver of a pixel would have every long link across it
    // painted again.
    const auto toTiles = [](int at, bool up) {
        // With tiles of 32, 70 goes down to 64 or up to 96. Integer division rounds toward zero,
        // so this relies on reach being cut to the picture and never negative.
        return (up ? (at + PaintedTile - 1) : at) / PaintedTile * PaintedTile;
    };
    QRegion needed;
    for (const QRect &part : exposed) {
        const QRect reach =
            toPicture.mapRect(QRectF(part)).toAlignedRect().adjusted(-2, -2, 2, 2).intersected(pictureRect());
        if (reach.isEmpty())
            continue;
        // QRect's right and bottom are inclusive, hence one added before rounding and taken off
        // after: a right edge of 69 becomes 95, the last pixel of its tile.
        needed += QRect(QPoint(toTiles(reach.left(), false), toTiles(reach.top(), false)),
                        QPoint(toTiles(reach.right() + 1, true) - 1, toTiles(reach.bottom() + 1, true) - 1));
    }
    return needed.intersected(pictureRect()).subtracted(m_painted);
}

bool CanvasPicture::isSharpFor(const QTransform &view) const
{
    return !m_image.isNull() && view.m11() == m_transform.m11() && view.m22() == m_transform.m22()
           && view.type() <= QTransform::TxScale;
}

bool CanvasPicture::showsWhole(const QTransform &view, const QSize &viewportSize, qreal pixelRatio,
                               const QRegion &exposed) const
{
    if (m_image.isNull() || m_viewportSize != viewportSize || m_image.devicePixelRatio() != pixelRatio
        || !isSharpFor(view) || m_transform.type() > QTransform::TxScale)
        return false;
    // The move is measured in device pixels: at a ratio of 1.5, a shift of 2 is 3 pixels and
    // passes, a shift of 1 is 1.5 and fails.
    const auto whole = [pixelRatio](qreal by) { return by * pixelRatio == std::round(by * pixelRatio); };
    return whole(view.dx() - m_transform.dx()) && whole(view.dy() - m_transform.dy())
           && exposed.subtracted(QRegion(coveredRect(view))).isEmpty();
}

QRect CanvasPicture::coveredRect(const QTransform &view) const
{
    const QRectF shown = (pictureTransform().inverted() * view).mapRect(QRectF(pictureRect()));
    // Only whole pixels: the picture's edge pixels hold items cut by its edge.
    const QPoint topLeft(int(std::ceil(shown.left())), int(std::ceil(shown.top())));
    // One less for the inclusive corner: an extent from 10.3 to 50.7 gives pixels 11 to 49.
    const QPoint bottomRight(int(std::floor(shown.right())) - 1, int(std::floor(shown.bottom())) - 1);
    return QRect(topLeft, bottomRight);
}

bool CanvasPicture::canStandIn(const QTransform &view, qreal pixelRatio, const QRegion &exposed) const
{
    if (m_image.isNull() || m_image.devicePixelRatio() != pixelRatio || !isFlat(view) || !isFlat(m_transform))
        return false;
    const double stretch = view.m11() / m_transform.m11();
    if (stretch > MaxStretch || stretch < 1.0 / MaxStretch)
        return false;
    const QRect exposedRect = exposed.boundingRect();
    const QRect covered = coveredRect(view).intersected(exposedRect);
    const qint64 exposedArea = qint64(exposedRect.width()) * exposedRect.height();
    // Doubling the covered area tests for half without division, and 64-bit products avoid
    // overflow. An empty exposed region gives false.
    return exposedArea > 0 && 2 * qint64(covered.width()) * covered.height() >= exposedArea;
}

QRegion CanvasPicture::draw(QPainter *painter, const QTransform &view, const QRegion &exposed) const
{
    const QRegion covered = exposed.intersected(coveredRect(view));
    if (covered.isEmpty())
        return covered;
    painter->save();
    painter->resetTransform();
    // The clip is in viewport coordinates, so it is set after the reset and before the picture's
    // transform. Intersecting keeps a clip the painter already had.
    painter->setClipRegion(covered, Qt::IntersectClip);
    painter->setWorldTransform(pictureTransform().inverted() * view);
    // Smoothing is for scaled pictures; at the same scale it is turned off.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !isSharpFor(view));
    painter->drawImage(QPointF(0, 0), m_image);
    painter->restore();
    return covered;
}

} // namespace MMView
} // namespace Orvan
