#include "mapview/settings/ColorSwatch.h"

#include <QLabel>
#include <QPixmap>

namespace Orvan {
namespace MMViewSettingsUI {

void ColorSwatch::paint(QLabel *swatch, const QColor &colour)
{
    if (!swatch)
        return;
    // A swatch that scales its picture gets one of its smallest size: before it is laid out
    // its size is a default, and a picture of that size would make it grow to that size.
    const QSize side = swatch->hasScaledContents() ? swatch->minimumSize() : swatch->size();
    QPixmap pixmap(side.expandedTo(QSize(1, 1)));
    pixmap.fill(colour);
    swatch->setPixmap(pixmap);
}

} // namespace MMViewSettingsUI
} // namespace Orvan
