#pragma once

#include <QColor>
#include <QPixmap>

namespace Orvan {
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

} // namespace MMView
} // namespace Orvan
