#pragma once

#include <QColor>
#include <QPixmap>

namespace Orvan {
namespace ShapeLib {

class Shape;

// Small pictures for the fill-style choosers and colour menus; each starts fully transparent.
QPixmap colorSwatchPixmap(int side, int fillStyle, const QColor &colour);
QPixmap colorBarPixmap(int side, const QColor &colour, int divisor);
QPixmap lineWidthPixmap(int side, int width);
QPixmap shapeIconPixmap(int side, const Shape *shape, const QColor &colour);

} // namespace ShapeLib
} // namespace Orvan
