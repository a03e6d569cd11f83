#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

namespace Orvan {
namespace DocWindowMan {

// A picture of the map made for an export, a web site or the clipboard shows the whole map at
// its own size, unless that is wider or higher than this many pixels: then the whole map is
// drawn smaller, so that the picture stays of a size a screen, a page or a browser can take.
constexpr int MapPictureMaxSide = 8192;

// The factor, at most 1, that brings a map of that size within the bound.
double mapPictureScale(const QSizeF &mapSize);

// The pixels of the picture of a map of that size: within the bound or, given a valid size to
// fit into, that picture scaled to fit it, keeping its proportions (as QImage::scaled does).
QSize mapPictureSize(const QSizeF &mapSize, const QSize &fit = QSize());

// The bound in words, written into the pictures whose format carries a description.
QString mapPictureBoundText();

} // namespace DocWindowMan
} // namespace Orvan
