#pragma once

#include <QColor>
#include <QPolygonF>
#include <QSizeF>

#include <functional>

class QGradient;
class QPainter;

namespace Orvan {
namespace ShapeLib {

class ShapeDrawData;

// The painting sequence the plain outline shapes share: save, antialiasing as asked, move to
// the shape offset, the shadow (when asked for and the factor is not 1), then the matrix and
// the brush transform, draw, restore.
void paintOutline(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, bool antialias,
                  double shadow, bool drawShadow, const std::function<void(QPainter *)> &draw);

// The colour stops of the shaded shapes (bubble, ellipsoid, shaded rounded square): a light
// spot fading into the fill colour, or into a darker grey for light grey fills.
void setShadedStops(QGradient &gradient, const QColor &fill, double fillStop, int lightFactor);

// Unit outlines: the twelve-point ellipse and the chamfered octagon (both closed).
const QPolygonF &twelvePointEllipse();
const QPolygonF &chamferedOctagon();

} // namespace ShapeLib
} // namespace Orvan
