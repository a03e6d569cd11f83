#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace Orvan {
namespace ShapeLib {
class Shape;
}
namespace MMView {

// The side of the selectors' pictures: the icon database's default icon size.
int selectorIconSide();

// The small pictures of the map's style selectors, each a transparent square of the side.

// A solid bar centred in the square: half the side wide and side / (2 * heightDivisor) high,
// so 1 gives a square swatch for fill colours and 4 a thin bar for line colours.
QPixmap colorSwatchIcon(int side, const QColor &colour, int heightDivisor);
// A black line across the middle with the arrow heads of the direction; empty when the
// direction or the arrow style is -1 (the entry shown for mixed links).
QPixmap linkStyleIcon(int side, int direction, int arrowStyle);
// The line of the width; empty for a negative width.
QPixmap lineWidthIcon(int side, int width);

// What a person calls a shape in the shape lists: a built-in outline by its look, the picture
// of an idea kind by the kind's name, any other shape by its own name.
QString shapeTitle(const ShapeLib::Shape *shape);
// The idea kind whose picture the shape is; -1 for any other shape.
int ideaKindOfShape(const ShapeLib::Shape *shape);
// The shape's picture in the shape lists: the shape, dark grey where it takes the idea's
// colour, and on the picture of an idea kind that kind's icon large in the middle, since those
// pictures differ only in a corner too small to tell apart; null when the shape draws nothing.
QPixmap shapeListIcon(const ShapeLib::Shape *shape, int side);

} // namespace MMView
} // namespace Orvan
