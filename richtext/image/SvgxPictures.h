#pragma once

#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QString>

// The program's SVGX pictures: a zero marker byte, then the SVG text compressed with qCompress
// and passed through the stream scrambler under a fixed format key. None of these functions
// throws or reports; a failure is empty bytes, a null picture or a null image.
namespace Orvan {
namespace UIUtil {

QByteArray decodeSvgx(const QByteArray &bytes);
QByteArray encodeSvgx(const QByteArray &svgBytes);
QString svgTextFromSvgx(const QByteArray &bytes);
QByteArray readSvgxFile(const QString &path);

// The picture's bounding rectangle covers the SVG's whole view box, in its user units.
QPicture pictureFromSvgxData(const QByteArray &bytes);
QPicture pictureFromSvgxFile(const QString &path);

// Plain SVG: the file's bytes (empty when unreadable), and the picture whose bounds are the
// whole view box (empty for data a renderer cannot load).
QByteArray svgFileData(const QString &path);
QPicture pictureFromSvgData(const QByteArray &svgBytes);
QPicture pictureFromSvgFile(const QString &path);
// Drawn on a transparent ground, as imageFromPicture.
QImage imageFromSvgData(const QByteArray &svgBytes, unsigned size);
QImage imageFromSvgFile(const QString &path, unsigned size);

// The picture on opaque white; size 0 keeps the picture's own size, any other size becomes
// the longer side.
QImage renderPictureToImage(const QPicture &picture, unsigned size);
// The same on a transparent ground: what the drawing leaves uncovered stays transparent.
QImage imageFromPicture(const QPicture &picture, unsigned size);
QImage imageFromSvgxData(const QByteArray &bytes, unsigned size);
QImage imageFromSvgxFile(const QString &path, unsigned size);

} // namespace UIUtil
} // namespace Orvan
