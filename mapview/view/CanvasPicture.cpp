#include "mapview/view/CanvasPicture.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

bool isFlat(const QTransform &transform)
{
    return transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m11() == transform.m22();
}

} // namespace

QImage &CanvasPicture::restart(const QSize &viewportSize, qreal pixelRatio, const QTransform &view)
{
    const QSize pixels(qCeil(viewportSize.width() * pixelRatio), qCeil(viewportSize.height() * pixelRatio));
    if (m_image.size() != pixels || m_image.devicePixelRatio() != pixelRatio) {
        m_image = QImage(pixels, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(pixelRatio);
    }
    m_transform = view;
    return m_image;
}

bool CanvasPicture::isSharpFor(const QTransform &view) const
{
    return !m_image.isNull() && view.m11() == m_transform.m11() && view.m22() == m_transform.m22()
           && view.type() <= QTransform::TxScale;
}

bool CanvasPicture::isFor(const QTransform &view, const QSize &viewportSize, qreal pixelRatio) const
{
    const QSize pixels(qCeil(viewportSize.width() * pixelRatio), qCeil(viewportSize.height() * pixelRatio));
    return !m_image.isNull() && m_image.size() == pixels && m_image.devicePixelRatio() == pixelRatio
           && m_transform == view;
}

QRect CanvasPicture::coveredRect(const QTransform &view) const
{
    const QSizeF size = QSizeF(m_image.size()) / m_image.devicePixelRatio();
    const QRectF shown = (m_transform.inverted() * view).mapRect(QRectF(QPointF(0, 0), size));
    // Only whole pixels: the picture's edge pixels hold items cut by the old edge of the view.
    const QPoint topLeft(int(std::ceil(shown.left())), int(std::ceil(shown.top())));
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
    return exposedArea > 0 && 2 * qint64(covered.width()) * covered.height() >= exposedArea;
}

QRegion CanvasPicture::draw(QPainter *painter, const QTransform &view, const QRegion &exposed) const
{
    const QRegion covered = exposed.intersected(coveredRect(view));
    if (covered.isEmpty())
        return covered;
    painter->save();
    painter->resetTransform();
    painter->setClipRegion(covered, Qt::IntersectClip);
    painter->setWorldTransform(m_transform.inverted() * view);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, !isSharpFor(view));
    painter->drawImage(QPointF(0, 0), m_image);
    painter->restore();
    return covered;
}

} // namespace MMView
} // namespace Orvan
