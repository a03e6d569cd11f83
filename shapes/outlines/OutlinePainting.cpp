/*
 * Supplies what the outline shapes share when they paint. A shape passes its drawing as a
 * callback, which paintOutline() runs with the painter set up and also hands to the shadow
 * painting. The gradient stops and the unit outlines stand alone and can be used inside such a
 * callback.
 */
#include "shapes/outlines/OutlinePainting.h"

#include "shapes/base/Shape.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"

#include <QGradient>
#include <QPainter>

namespace Orvan {
namespace ShapeLib {

void paintOutline(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, bool antialias,
                  double shadow, bool drawShadow, const std::function<void(QPainter *)> &draw)
{
    if (!painter || !d)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, antialias);
    // Applied before the shadow, so both move together; the shadow gets the matrix as an argument
    // because the painter does not have it yet.
    painter->translate(d->shapeOffset());
    if (drawShadow && shadow != 1)
        paintOutlineShadow(painter, d->matrix(), referenceSize, shadow, draw);
    painter->setWorldTransform(QTransform(d->matrix()), true);
    Shape::applyBrushTransform(painter, d);
    draw(painter);
    painter->restore();
}

void setShadedStops(QGradient &gradient, const QColor &fill, double fillStop, int lightFactor)
{
    const int r = fill.red();
    const bool grey = fill.green() == r && fill.blue() == fill.green();
    // Greys ignore fillStop and lightFactor. Splitting at 128 keeps the channels within 0 to 255:
    // grey 200 runs from 200 to 72, grey 100 from 228 to 100.
    if (grey && r >= 128) {
        gradient.setColorAt(0, fill);
        gradient.setColorAt(1, QColor(r - 128, r - 128, r - 128));
    } else if (grey) {
        gradient.setColorAt(0, QColor(r + 128, r + 128, r + 128));
        gradient.setColorAt(0.6, fill);
    } else {
        gradient.setColorAt(0, fill.lighter(lightFactor));
        gradient.setColorAt(fillStop, fill);
    }
}

// Built once, on first use, and shared by reference. The first point is repeated at the end to
// close the outline.
const QPolygonF &twelvePointEllipse()
{
    static const QPolygonF points = [] {
        const double s = 0.4330127018922193; // sqrt(3) / 4
        return QPolygonF(QVector<QPointF>{{0, 0.5}, {0.25, s}, {s, 0.25}, {0.5, 0}, {s, -0.25}, {0.25, -s},
                                          {0, -0.5}, {-0.25, -s}, {-s, -0.25}, {-0.5, 0}, {-s, 0.25},
                                          {-0.25, s}, {0, 0.5}});
    }();
    return points;
}

const QPolygonF &chamferedOctagon()
{
    static const QPolygonF points(QVector<QPointF>{{0.5, 0.25}, {0.25, 0.5}, {-0.25, 0.5}, {-0.5, 0.25},
                                                   {-0.5, -0.25}, {-0.25, -0.5}, {0.25, -0.5}, {0.5, -0.25},
                                                   {0.5, 0.25}});
    return points;
}

} // namespace ShapeLib
} // namespace Orvan
