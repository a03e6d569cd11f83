#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

class QMovie;

namespace Orvan {
namespace UIUtil {

// Images held as bytes may be animated; these read them through QMovie. format is the
// image format's name ("gif", "png", ...); an empty one lets Qt guess.
QImage imageFromMovieData(const QByteArray &bytes, const QString &format);
int movieFrameCount(const QByteArray &bytes, const QString &format);
bool isAnimatedImageData(const QByteArray &bytes, const QString &format);
bool isAnimatedImageFile(const QString &fileName);

// Descriptions for the image properties; empty for no movie.
QString movieFormatText(QMovie *movie);
QString movieSizeText(QMovie *movie);
QString movieFramesText(QMovie *movie);
QString imageFormatText(const QImage &image);
QString imageSizeText(const QImage &image);
QString imageByteCountText(const QImage &image);

// Every colour channel moved by fraction of the way to white (0 keeps the image, 1 makes it
// white); alpha kept. The result is ARGB32.
QImage fadeImage(const QImage &image, double fraction);
// Pixels exactly equal to from (alpha included) become to. The result is ARGB32.
QImage replaceColor(const QImage &image, const QColor &from, const QColor &to);

} // namespace UIUtil
} // namespace Orvan
