// Text forms of points, sizes, rectangles, vectors, matrices, point lists and gradients.
#include "richtext/TextForms.h"

#include "core/Vec2DList.h"
#include "richtext/TextFormPieces.h"

#include <QLinearGradient>
#include <QRegularExpression>

namespace Orvan {
namespace UIUtil {

namespace {

// Turns points, sizes, rectangles, vectors, matrices and gradients into short texts and back.
// Points, sizes, rectangles and vectors join their numbers with ',', lists of them and gradients
// join such groups with ';', and a matrix uses blanks. Writer and reader of a type must agree on
// field order and separators, so a change to one needs the same change in the other. Readers
// report no error to the caller: what they cannot read falls back to a default value. Gradient
// geometry, type, spread, coordinate mode and stops each have their own text, and the caller has
// to combine them.
QString num(double value)
{
    // At most six significant digits are kept, so 1234567 becomes "1.23457e+06". QString::number
    // ignores the locale and writes '.' as the decimal point, which leaves ',' free as the
    // separator.
    return QString::number(value, 'g', 6);
}

// Reads one number at pos as C's "%g" does, whatever the locale: leading blanks skipped,
// the longest prefix that forms a number taken.
bool scanFloat(const QString &text, int &pos, float &value)
{
    // \G ties the match to pos; without it the search would jump over unreadable characters to a
    // later number. The exponent is optional as a whole, so "1e" gives 1 and leaves the "e"
    // unread.
    static const QRegularExpression number(
        QStringLiteral("\\G\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text, pos);
    // On failure pos and value stay as they were, so the caller's start value survives.
    if (!m.hasMatch())
        return false;
    value = m.captured(1).toFloat();
    // The end of the whole match includes the skipped blanks, so pos lands on the character right
    // after the number.
    pos = m.capturedEnd(0);
    return true;
}

} // namespace

QString pointToString(const QPoint &point)
{
    return QString::number(point.x()) + QLatin1Char(',') + QString::number(point.y());
}

// Needs exactly two fields, else gives the point (0,0). A field that is no whole number reads as 0
// by itself: "1.5,2" gives (0,2).
QPoint pointFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QPoint();
    return QPoint(parts.at(0).toInt(), parts.at(1).toInt());
}

QString pointFToString(const QPointF &point)
{
    return num(point.x()) + QLatin1Char(',') + num(point.y());
}

// Same rule as pointFromString, but with fractions and exponents, so the "1.23457e+06" form that
// num can write is read back.
QPointF pointFFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QPointF();
    return QPointF(parts.at(0).toDouble(), parts.at(1).toDouble());
}

QString sizeToString(const QSize &size)
{
    return QString::number(size.width()) + QLatin1Char(',') + QString::number(size.height());
}

QSize sizeFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // An explicit 0 by 0 size, because a default-constructed QSize is -1 by -1 and counts as
    // invalid.
    if (parts.size() != 2)
        return QSize(0, 0);
    return QSize(parts.at(0).toInt(), parts.at(1).toInt());
}

QString sizeFToString(const QSizeF &size)
{
    return num(size.width()) + QLatin1Char(',') + num(size.height());
}

QSizeF sizeFFromString(const QString &text)
{
    // Scanned as "%g,%g" into single precision: a missing number stays 0.
    float width = 0;
    float height = 0;
    int pos = 0;
    // The comma must follow the first number directly. "12.5,x" gives 12.5 by 0, "3 ,4" gives 3 by
    // 0, and a text that starts with no number gives 0 by 0.
    if (scanFloat(text, pos, width) && pos < text.length() && text.at(pos) == QLatin1Char(',')) {
        ++pos;
        scanFloat(text, pos, height);
    }
    return QSizeF(double(width), double(height));
}

// Writes left, top, width and height, not the right and bottom edges.
QString rectFToString(const QRectF &rect)
{
    return num(rect.left()) + QLatin1Char(',') + num(rect.top()) + QLatin1Char(',') + num(rect.width())
           + QLatin1Char(',') + num(rect.height());
}

QString rectFListToString(const QList<QRectF> &rects)
{
    QStringList items;
    for (const QRectF &rect : rects)
        items << rectFToString(rect);
    return items.join(QLatin1Char(';'));
}

QString vector3DToString(const QVector3D &vector)
{
    return num(double(vector.x())) + QLatin1Char(',') + num(double(vector.y())) + QLatin1Char(',')
           + num(double(vector.z()));
}

namespace {
// Exactly three numbers, else the null vector; read in place, as lists of them are long.
QVector3D textFormVector3DFromPiece(const QStringRef &item)
{
    // For "1,2,3" the commas are found at 1 and 3, so the pieces are left(1), mid(2, 1) and
    // mid(4).
    const int first = item.indexOf(QLatin1Char(','));
    const int second = first < 0 ? -1 : item.indexOf(QLatin1Char(','), first + 1);
    // A missing second comma or the presence of a third one rejects the item, so two or four
    // numbers never yield a partly filled vector.
    if (second < 0 || item.indexOf(QLatin1Char(','), second + 1) >= 0)
        return QVector3D();
    return QVector3D(float(textFormDouble(item.left(first))),
                     float(textFormDouble(item.mid(first + 1, second - first - 1))),
                     float(textFormDouble(item.mid(second + 1))));
}
} // namespace

QVector3D vector3DFromString(const QString &text)
{
    return textFormVector3DFromPiece(QStringRef(&text));
}

QString vector3DVectorToString(const QVector<QVector3D> &vectors)
{
    QStringList items;
    for (const QVector3D &vector : vectors)
        items << vector3DToString(vector);
    return items.join(QLatin1Char(';'));
}

// An item that does not hold three numbers is added as a null vector rather than skipped, so the
// items after it keep their positions.
QVector<QVector3D> vector3DVectorFromString(const QString &text)
{
    QVector<QVector3D> vectors;
    eachTextFormPiece(text, QLatin1Char(';'),
                      [&vectors](const QStringRef &item) { vectors << textFormVector3DFromPiece(item); });
    return vectors;
}

QString matrixToString(const QMatrix &matrix)
{
    // The identity gets the short word "id", which matrixFromString answers without reading
    // numbers.
    if (matrix.isIdentity())
        return QStringLiteral("id");
    QString text = num(matrix.m11()) + QLatin1Char(' ') + num(matrix.m12()) + QLatin1Char(' ') + num(matrix.m21())
                   + QLatin1Char(' ') + num(matrix.m22());
    // The translation is written as a pair or not at all. With dx 5 and dy 0 the text still gets
    // both numbers, because the reader accepts a translation only from a text of six.
    if (matrix.dx() != 0 || matrix.dy() != 0)
        text += QLatin1Char(' ') + num(matrix.dx()) + QLatin1Char(' ') + num(matrix.dy());
    return text;
}

// Starts from the identity and replaces only what the text supplies: fewer than four numbers
// change nothing, four or more set the 2x2 part, and exactly six also set the translation.
QMatrix matrixFromString(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("id"))
        return QMatrix();
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;
    // Read for every idea of a document: the numbers are taken in place.
    QStringRef parts[6];
    int count = 0;
    // The references stored in parts point into text, which outlives them here, so no number is
    // copied.
    eachTextFormPiece(text, QLatin1Char(' '), [&parts, &count](const QStringRef &part) {
        // Repeated blanks give empty pieces; counting them would shift the numbers after them.
        if (part.isEmpty())
            return;
        if (count < 6)
            parts[count] = part;
        // Counts past six although only six are stored, so that a text of seven numbers is not
        // taken for one with a translation.
        ++count;
    });
    if (count > 3) {
        m11 = textFormDouble(parts[0]);
        m12 = textFormDouble(parts[1]);
        m21 = textFormDouble(parts[2]);
        m22 = textFormDouble(parts[3]);
    }
    if (count == 6) {
        dx = textFormDouble(parts[4]);
        dy = textFormDouble(parts[5]);
    }
    return QMatrix(m11, m12, m21, m22, dx, dy);
}

QString vec2DListToString(const Vec2DList &points)
{
    return points.toString();
}

QPolygonF polygonFFromString(const QString &text)
{
    return Vec2DList(text).toPolygonF();
}

// Takes the enum as an int, so a value outside the four known ones is possible and becomes
// "unknown". gradientTypeFromString reads that word as NoGradient.
QString gradientTypeToString(int type)
{
    switch (type) {
    case QGradient::LinearGradient:
        return QStringLiteral("linear");
    case QGradient::RadialGradient:
        return QStringLiteral("radial");
    case QGradient::ConicalGradient:
        return QStringLiteral("conical");
    case QGradient::NoGradient:
        return QStringLiteral("nogradient");
    default:
        return QStringLiteral("unknown");
    }
}

int gradientTypeFromString(const QString &text)
{
    if (text == QLatin1String("linear"))
        return QGradient::LinearGradient;
    if (text == QLatin1String("radial"))
        return QGradient::RadialGradient;
    if (text == QLatin1String("conical"))
        return QGradient::ConicalGradient;
    return QGradient::NoGradient;
}

QString gradientSpreadToString(int spread)
{
    switch (spread) {
    case QGradient::PadSpread:
        return QStringLiteral("pad");
    case QGradient::ReflectSpread:
        return QStringLiteral("reflect");
    case QGradient::RepeatSpread:
        return QStringLiteral("repeat");
    default:
        return QStringLiteral("unknown");
    }
}

// The comparison is case-sensitive, and other text, including "unknown" and the empty string,
// means PadSpread.
int gradientSpreadFromString(const QString &text)
{
    if (text == QLatin1String("repeat"))
        return QGradient::RepeatSpread;
    if (text == QLatin1String("reflect"))
        return QGradient::ReflectSpread;
    return QGradient::PadSpread;
}

QString gradientCoordinateModeToString(int mode)
{
    switch (mode) {
    case QGradient::LogicalMode:
        return QStringLiteral("logical");
    case QGradient::StretchToDeviceMode:
        return QStringLiteral("stretchtodevice");
    case QGradient::ObjectBoundingMode:
        return QStringLiteral("objectbounding");
    case QGradient::ObjectMode:
        return QStringLiteral("object");
    default:
        return QStringLiteral("unknown");
    }
}

// Three words are tested; "logical" needs no test because it shares the fallback with unrecognised
// text.
int gradientCoordinateModeFromString(const QString &text)
{
    if (text == QLatin1String("object"))
        return QGradient::ObjectMode;
    if (text == QLatin1String("stretchtodevice"))
        return QGradient::StretchToDeviceMode;
    if (text == QLatin1String("objectbounding"))
        return QGradient::ObjectBoundingMode;
    return QGradient::LogicalMode;
}

// Here ';' stands inside a stop and ',' between stops, the reverse of the point lists. Red at 0
// and blue at 1 give "0;#ff0000,1;#0000ff".
QString gradientStopsToString(const QGradientStops &stops)
{
    QStringList items;
    for (const QGradientStop &stop : stops)
        items << doubleToString(stop.first) + QLatin1Char(';') + colorToString(stop.second);
    return items.join(QLatin1Char(','));
}

QGradientStops gradientStopsFromString(const QString &text)
{
    QGradientStops stops;
    const QStringList items = text.split(QLatin1Char(','));
    for (const QString &item : items) {
        const QStringList parts = item.split(QLatin1Char(';'));
        // An item without exactly one ';' is dropped. This also covers empty text, which splits
        // into one empty item and so gives no stops.
        if (parts.size() == 2)
            stops << QGradientStop(parts.at(0).toDouble(), colorFromString(parts.at(1)));
    }
    return stops;
}

// The final stop comes first and the start second; linearGradientFromString relies on this order.
QString linearGradientToString(const QLinearGradient &gradient)
{
    return pointFToString(gradient.finalStop()) + QLatin1Char(';') + pointFToString(gradient.start());
}

QLinearGradient linearGradientFromString(const QString &text)
{
    QLinearGradient gradient;
    const QStringList parts = text.split(QLatin1Char(';'));
    // With another number of parts the gradient keeps the points Qt gives a default-constructed
    // one.
    if (parts.size() == 2) {
        gradient.setFinalStop(pointFFromString(parts.at(0)));
        gradient.setStart(pointFFromString(parts.at(1)));
    }
    return gradient;
}

// Writes five fields: centre, centre radius, focal point, focal radius, radius. In Qt
// centerRadius() and radius() return the same value, so it appears twice.
QString radialGradientToString(const QRadialGradient &gradient)
{
    return pointFToString(gradient.center()) + QLatin1Char(';') + doubleToString(gradient.centerRadius())
           + QLatin1Char(';') + pointFToString(gradient.focalPoint()) + QLatin1Char(';')
           + doubleToString(gradient.focalRadius()) + QLatin1Char(';') + doubleToString(gradient.radius());
}

QRadialGradient radialGradientFromString(const QString &text)
{
    QRadialGradient gradient;
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() == 5) {
        gradient.setCenter(pointFFromString(parts.at(0)));
        gradient.setCenterRadius(parts.at(1).toDouble());
        gradient.setFocalPoint(pointFFromString(parts.at(2)));
        gradient.setFocalRadius(parts.at(3).toDouble());
        // Sets the same value as setCenterRadius above, so if the second and fifth fields differ,
        // the fifth wins.
        gradient.setRadius(parts.at(4).toDouble());
    }
    return gradient;
}

QString conicalGradientToString(const QConicalGradient &gradient)
{
    return pointFToString(gradient.center()) + QLatin1Char(';') + doubleToString(gradient.angle());
}

// Needs the centre and the angle in degrees; otherwise the default-constructed gradient is
// returned.
QConicalGradient conicalGradientFromString(const QString &text)
{
    QConicalGradient gradient;
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() == 2) {
        gradient.setCenter(pointFFromString(parts.at(0)));
        gradient.setAngle(parts.at(1).toDouble());
    }
    return gradient;
}

} // namespace UIUtil
} // namespace Orvan
