#include "mapview/canvas/RasterPixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace Orvan {
namespace MMView {

RasterPixels::RasterPixels(QPainter *painter)
{
    if (!painter || !painter->isActive())
        return;
    // The engine's device is the picture written into, also where the painter was opened on
    // a widget or a pixmap and led on to their backing image.
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return;
    // A picture being painted holds its pixels alone: the painter took them for itself, and
    // a copy made meanwhile copies them.
    auto *image = static_cast<QImage *>(engine->paintDevice());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return;
    if (!painter->testRenderHint(QPainter::Antialiasing) || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->opacity() < 1.0)
        return;
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22() || !(toDevice.m11() > 0))
        return;
    QRect clip = image->rect();
    // A window's backing image is painted within the part exposed.
    const QRegion exposed = engine->systemClip();
    if (!exposed.isEmpty()) {
        if (exposed.rectCount() != 1)
            return;
        clip &= exposed.boundingRect();
    }
    if (painter->hasClipping()) {
        const QRegion region = painter->clipRegion();
        if (region.rectCount() != 1)
            return;
        clip &= toDevice.mapRect(QRectF(region.boundingRect())).toRect();
    }
    m_image = image;
    m_toDevice = toDevice;
    m_clip = clip;
}

uchar *RasterPixels::bits() const
{
    return m_image->bits();
}

qsizetype RasterPixels::bytesPerLine() const
{
    return m_image->bytesPerLine();
}

} // namespace MMView
} // namespace Orvan
