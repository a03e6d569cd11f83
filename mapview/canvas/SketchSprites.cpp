#include "mapview/canvas/SketchSprites.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

// The bytes the pictures of every look hold, in this thread.
thread_local qint64 spriteBytes = 0;

} // namespace

SketchSprites::~SketchSprites()
{
    for (Colouring &each : m_colourings)
        drop(each);
}

void SketchSprites::drop(Colouring &colouring)
{
    spriteBytes -= colouring.bytes;
    colouring.bytes = 0;
    colouring.pictures.clear();
}

SketchSprites::Colouring &SketchSprites::colouring(QRgb fill, const QColor &outline)
{
    const QRgb edge = outline.isValid() ? outline.rgba() : 0;
    for (Colouring &each : m_colourings) {
        if (each.fill == fill && each.outlined == outline.isValid() && each.outline == edge)
            return each;
    }
    // A new colouring takes the place of the one drawn least.
    if (m_colourings.size() >= MostColourings) {
        auto least = std::min_element(m_colourings.begin(), m_colourings.end(),
                                      [](const Colouring &a, const Colouring &b) { return a.fills < b.fills; });
        drop(*least);
        m_colourings.erase(least);
    }
    m_colourings.append(Colouring());
    Colouring &made = m_colourings.last();
    made.fill = fill;
    made.outline = edge;
    made.outlined = outline.isValid();
    return made;
}

bool SketchSprites::draw(QPainter *painter, const QPolygonF &polygon, const QPointF &at, const QBrush &fill,
                         const QColor &outline)
{
    // A picture drawn at whole pixels stands for the fill only where the painter blends the
    // way it fills: pixels of its own, one to a unit of the painter's device (a screen of two
    // would scale the picture), plain colours, a turn-free scale the same both ways.
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *device = painter->device();
    // A copy: the painter's own is replaced below.
    const QTransform view = painter->worldTransform();
    const double scale = view.m11();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || device->devicePixelRatioF() != 1.0
        || view.type() > QTransform::TxScale || !(scale > 0)
        || view.m22() != scale || fill.style() != Qt::SolidPattern || painter->opacity() < 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter->testRenderHint(QPainter::Antialiasing))
        return false;
    if (scale != m_scale) {
        for (Colouring &each : m_colourings)
            drop(each);
        m_colourings.clear();
        m_scale = scale;
    }
    Colouring &colours = colouring(fill.color().rgba(), outline);
    colours.fills = std::min(colours.fills + 1, 1 << 30);
    if (colours.fills <= FillsBeforePictures)
        return false;
    // The outline's pixels about its centre, with a pixel to spare on every side for the
    // smoothing and the hairline.
    const QRectF reach = polygon.boundingRect();
    const int left = int(std::floor(reach.left() * scale)) - 1;
    const int top = int(std::floor(reach.top() * scale)) - 1;
    const int width = int(std::ceil(reach.right() * scale)) + 2 - left;
    const int height = int(std::ceil(reach.bottom() * scale)) + 2 - top;
    if (width > MostPictureSide || height > MostPictureSide)
        return false;
    const QPointF centre = view.map(at);
    int x = int(std::floor(centre.x()));
    int y = int(std::floor(centre.y()));
    int placeX = int(std::lround((centre.x() - x) * Places));
    int placeY = int(std::lround((centre.y() - y) * Places));
    if (placeX == Places) {
        placeX = 0;
        ++x;
    }
    if (placeY == Places) {
        placeY = 0;
        ++y;
    }
    if (colours.pictures.isEmpty())
        colours.pictures.resize(Places * Places);
    QImage &picture = colours.pictures[placeY * Places + placeX];
    if (picture.isNull()) {
        const qint64 bytes = qint64(width) * height * 4;
        if (spriteBytes + bytes > MostBytes)
            return false;
        picture = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter making(&picture);
        making.setRenderHint(QPainter::Antialiasing, true);
        making.translate(-left + double(placeX) / Places, -top + double(placeY) / Places);
        making.scale(scale, scale);
        making.setPen(outline.isValid() ? QPen(outline, 0) : QPen(Qt::NoPen));
        making.setBrush(fill);
        making.drawPolygon(polygon);
        colours.bytes += bytes;
        spriteBytes += bytes;
    }
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPoint(x + left, y + top), picture);
    painter->setWorldTransform(view);
    return true;
}

} // namespace MMView
} // namespace Orvan
