#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QGradient>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMatrix>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVector3D>
#include <QVector>

class QDomNode;

// The text forms in which values are stored in documents, styles and settings. Each form is a
// file format: what one version writes, every later one must read the same way. Readers never
// throw; malformed text reads as 0, (0,0), opaque black, invalid or empty as each form states.
// Real numbers are written with six significant digits ("%g"), "." as the decimal point.
// Dates are read by dateTimeFromString of richtext/HtmlFragments.h, which tries ISO first.
namespace Orvan {
namespace UIUtil {
class Vec2DList;

// Scalars, dates and identities.
QString boolToString(bool value);
bool boolFromString(const QString &text);
QString boolVectorToString(const QVector<bool> &values);
QVector<bool> boolVectorFromString(const QString &text);
QString intToString(int value);
int intFromString(const QString &text);
QString intVectorToString(const QVector<int> &values);
QVector<int> intVectorFromString(const QString &text);
QString doubleToString(double value);
QString doubleToNumberString(double value);
double doubleFromString(const QString &text);
QString dateTimeToString(const QDateTime &value);
QString uuidToString(const QUuid &id);
QUuid uuidFromString(const QString &text);
QString uuidToStringWithoutBraces(const QUuid &id);
// Also reads the 32 bare hex digits that some foreign files use.
QUuid uuidFromTextOrHex(const QString &text);
QString uuidListToString(const QList<QUuid> &ids);
QList<QUuid> uuidListFromString(const QString &text);
QString uuidListVectorToString(const QVector<QList<QUuid>> &lists);
QVector<QList<QUuid>> uuidListVectorFromString(const QString &text);
QString uuidVectorToString(const QVector<QUuid> &ids);
QVector<QUuid> uuidVectorFromString(const QString &text);
QMap<QString, QUuid> uuidMapFromString(const QString &text);
QString imageAlignmentVectorToString(const QVector<int> &alignments);
QVector<int> imageAlignmentVectorFromString(const QString &text);

// Colours: "#rrggbb" (alpha is not written) or "transparent". Names go through colorFromName.
QString colorToString(const QColor &colour);
QColor colorFromString(const QString &text);
QString colorToHtmlString(const QColor &colour);
QString colorPairToString(const QPair<QColor, QColor> &colours);
QPair<QColor, QColor> colorPairFromString(const QString &text);
QString colorVectorToString(const QVector<QColor> &colours);
QVector<QColor> colorVectorFromString(const QString &text);
QMap<QString, QColor> colorMapFromString(const QString &text);

// Fonts, in QFont's own text form.
QString fontToString(const QFont &font);
QFont fontFromString(const QString &text);
QString fontToEscapedString(const QFont &font);
QString fontListToString(const QList<QFont> &fonts);
QList<QFont> fontListFromString(const QString &text);
QMap<QString, QFont> fontMapFromString(const QString &text);

// Geometry.
QString pointToString(const QPoint &point);
QPoint pointFromString(const QString &text);
QString pointFToString(const QPointF &point);
QPointF pointFFromString(const QString &text);
QString sizeToString(const QSize &size);
QSize sizeFromString(const QString &text);
QString sizeFToString(const QSizeF &size);
QSizeF sizeFFromString(const QString &text);
QString rectFToString(const QRectF &rect);
QString rectFListToString(const QList<QRectF> &rects);
QString vector3DToString(const QVector3D &vector);
QVector3D vector3DFromString(const QString &text);
QString vector3DVectorToString(const QVector<QVector3D> &vectors);
QVector<QVector3D> vector3DVectorFromString(const QString &text);
QString matrixToString(const QMatrix &matrix);
QMatrix matrixFromString(const QString &text);
QString vec2DListToString(const Vec2DList &points);
QPolygonF polygonFFromString(const QString &text);

// Strings. A map with a single entry is written with a trailing ";" so that it reads back
// as itself; a text without any ";" reads as the single entry "default".
QString stringListToString(const QStringList &items, const QString &separator);
QStringList stringListFromString(const QString &text, const QString &separator);
QString stringVectorToString(const QVector<QString> &items, const QString &separator);
QVector<QString> stringVectorFromString(const QString &text, const QString &separator);
QString stringMapToString(const QMap<QString, QString> &map);
QMap<QString, QString> stringMapFromString(const QString &text);

// Whole values, byte payloads and images. "z64" is Base64 of qCompress output; decoding
// ignores characters outside the Base64 alphabet and refuses declared sizes over 256 MiB.
// A whole value is read back only as one of the plain types values are stored as (numbers,
// texts, bytes, dates and times, URLs, UUIDs, sizes, points, rectangles, colours, and lists
// and maps of them); any other type, or bytes that end early, give an invalid value, a
// warning and, when asked for, the reason.
QString variantToString(const QVariant &value);
QVariant variantFromString(const QString &text, QString *error = nullptr);
QString variantTypeToName(int typeId);
int variantTypeFromName(const QString &name);
QString byteArrayToNumberText(const QByteArray &bytes);
QByteArray byteArrayFromNumberText(const QString &text);
// The value of one hexadecimal digit of either case; -1 for any other character.
int hexDigitValue(QChar c);
QByteArray compressByteArray(const QByteArray &bytes, int level = -1);
QString byteArrayToCompressedBase64(const QByteArray &bytes);
QByteArray base64ToUncompressedByteArray(const QString &text);
QString byteArrayToBase64(const QByteArray &bytes);
QByteArray imageToByteArray(const QImage &image, const QByteArray &format);
QString imageToBase64Compressed(const QImage &image, const QByteArray &format);
QString imageToPlainBase64(const QImage &image, const QByteArray &format);
QImage imageFromCompressedBase64(const QString &text, const QByteArray &format);
QImage imageFromBase64(const QString &text, const QByteArray &format);
QImage imageFromNumberText(const QString &text, const QByteArray &format);
// The first frame of animation data; an empty format lets the reader detect it.
QImage imageFromMovieData(const QByteArray &data, const QByteArray &format);

// Escaping and XML.
QString escapeHtml(const QString &text);
QString escapeXmlText(const QString &text);
QString unescapeHtml(const QString &text);
QString domNodeText(const QDomNode &node);

// Gradients, one property at a time.
QString gradientTypeToString(int type);
int gradientTypeFromString(const QString &text);
QString gradientSpreadToString(int spread);
int gradientSpreadFromString(const QString &text);
QString gradientCoordinateModeToString(int mode);
int gradientCoordinateModeFromString(const QString &text);
QString gradientStopsToString(const QGradientStops &stops);
QGradientStops gradientStopsFromString(const QString &text);
QString linearGradientToString(const QLinearGradient &gradient);
QLinearGradient linearGradientFromString(const QString &text);
QString radialGradientToString(const QRadialGradient &gradient);
QRadialGradient radialGradientFromString(const QString &text);
QString conicalGradientToString(const QConicalGradient &gradient);
QConicalGradient conicalGradientFromString(const QString &text);

} // namespace UIUtil
} // namespace Orvan
