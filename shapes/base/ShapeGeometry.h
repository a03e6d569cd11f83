#pragma once

#include <QMatrix>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <functional>

class QPainter;

namespace Orvan {
namespace ShapeLib {

class ShapeDrawData;

// The rectangle of the size around the centre, each half side taken as the whole side
// truncated to an integer and halved by integer division.
QRectF centredRect(const QPointF &centre, const QSizeF &size);

// The vertical squash of a shadow: factor f, the box's bottom kept in place.
QTransform shadowTransform(const QSizeF &size, double f);

// Draws a shadow with draw(): no pen, dark grey, half opaque, squashed by the shadow factor
// in the item's axes and then put under the matrix. The painter is restored afterwards.
void paintOutlineShadow(QPainter *painter, const QMatrix &matrix, const QSizeF &referenceSize, double shadow,
                        const std::function<void(QPainter *)> &draw);

// Maps unit points around a centre as outline polygons do: the matrix's rotation and skew are
// kept, its scale is replaced by the shape size, and the shape offset moves the result.
QPolygonF mapUnitPolygon(const QPolygonF &unitPoints, const QPointF &centre, const ShapeDrawData &d);

// Where a-b crosses the ellipse of the shape size (the link end of ellipses, the box and the
// cube), in item coordinates.
bool ellipseBorderCrossing(const QPointF &a, const QPointF &b, const QPointF &origin, const ShapeDrawData &d,
                           QPointF &out);

// Where a-b crosses the polygon (already in the matrix's space), in item coordinates.
bool polygonBorderCrossing(const QPolygonF &mappedPolygon, const QPointF &a, const QPointF &b,
                           const QPointF &origin, const ShapeDrawData &d, QPointF &out);

} // namespace ShapeLib
} // namespace Orvan
