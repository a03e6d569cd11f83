/*
 * Works out the scale and pixel size of map pictures, and words the size limit for their
 * descriptions.
 */
#include "framework/views/MapPictureBound.h"

#include <QCoreApplication>
#include <QSize>

#include <algorithm>

namespace Orvan {
namespace DocWindowMan {

double mapPictureScale(const QSizeF &mapSize)
{
    const double side = std::max(mapSize.width(), mapSize.height());
    return side > MapPictureMaxSide ? MapPictureMaxSide / side : 1.0;
}

QSize mapPictureSize(const QSizeF &mapSize, const QSize &fit)
{
    const QSizeF drawn = mapSize * mapPictureScale(mapSize);
    // Fractions are cut off, so a very thin map could reach 0 pixels. A 20000 by 2 map scales by
    // 0.4096 to 8192 by 0.8, which becomes 8192 by 1.
    const QSize bounded = QSize(int(drawn.width()), int(drawn.height())).expandedTo(QSize(1, 1));
    if (!fit.isValid() || fit.isEmpty())
        return bounded;
    return bounded.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QString mapPictureBoundText()
{
    // The single arg() call fills both %1 places.
    return QCoreApplication::translate("Orvan::DocWindowMan::MapPictureBound",
                                       "The whole map, at most %1 pixels wide and %1 high: a larger map is "
                                       "drawn smaller to fit.")
        .arg(MapPictureMaxSide);
}

} // namespace DocWindowMan
} // namespace Orvan
