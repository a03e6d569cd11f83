/*
 * Supplies the behaviour a concrete shape inherits unless it overrides it, leaving the drawing
 * itself to paintShape. paint, paintAt and renderImage each prepare a ShapeDrawData and end in
 * paintShape; iconImage and thumbnail reach it through renderImage. Link ends enter at
 * intersectItemBorder, which may hand on to the virtual intersectBorder. The border and bounds
 * queries answer a null ShapeDrawData with false, zero or an empty result.
 */
#include "shapes/base/Shape.h"

#include "core/Vec2DGeometry.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"

#include <QCoreApplication>
#include <QDomNamedNodeMap>
#include <QDomNode>
#include <QPainter>

#include <cmath>

namespace Orvan {
namespace ShapeLib {

Shape::Shape(const QUuid &id, ShapeNaming naming)
    : QObject(nullptr)
    , Util::IDItem(id)
    , m_namesCopied(naming == ShapeNaming::Copied)
{
}

Shape::~Shape() = default;

QString Shape::translatedWord(const char *word)
{
    return QCoreApplication::translate("Orvan::ShapeLib::Shape", word).toLower();
}

void Shape::setNames(const QString &name, const char *word)
{
    // copyBaseFrom does not reset the flag, so later calls on a clone are ignored too.
    if (m_namesCopied)
        return;
    m_name = name.toLower();
    m_longName = translatedWord(word);
    m_displayName = m_longName;
}

// Takes the attributes it knows, in whatever order they come. A missing one leaves its field as it
// was and an unknown one is skipped. An id that does not parse becomes the null UUID.
void Shape::readXML(const QDomNode &node)
{
    const QDomNamedNodeMap attributes = node.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        const QString key = attribute.nodeName();
        const QString value = attribute.nodeValue();
        if (key == QLatin1String("id"))
            setId(QUuid(value));
        else if (key == QLatin1String("name"))
            setName(value);
        else if (key == QLatin1String("longname"))
            m_longName = value.toLower();
        else if (key == QLatin1String("dispname"))
            m_displayName = value.toLower();
        else if (key == QLatin1String("connections"))
            m_connections = Connections(value);
    }
}

int Shape::titleLocation() const
{
    return m_titleLocation;
}

// The id, the display and long names and the initialised flag do not count, so shapes with
// different identities can be equal.
bool Shape::isEqual(const Shape *other) const
{
    if (!other)
        return false;
    return m_name == other->m_name && titleLocation() == other->titleLocation()
        && m_connections == other->m_connections;
}

// A flat list of alternating keys and values that setAttributes reads back. The id and the
// connection points are not in it, so the list alone does not carry them over.
QStringList Shape::attributes() const
{
    return QStringList{QStringLiteral("type"), m_name, QStringLiteral("disp"), m_displayName,
                       QStringLiteral("long"), m_longName, QStringLiteral("txtl"),
                       QStringLiteral("%1").arg(m_titleLocation), QStringLiteral("init"),
                       m_initialised ? QStringLiteral("1") : QStringLiteral("0")};
}

void Shape::setAttributes(const QStringList &list)
{
    // Stopping at i + 1 keeps the value lookup in range: with five entries the pairs at 0 and 2
    // are read and the lone key at 4 is dropped.
    for (int i = 0; i + 1 < list.size(); i += 2) {
        const QString &key = list.at(i);
        const QString &value = list.at(i + 1);
        if (key == QLatin1String("type"))
            setName(value);
        else if (key == QLatin1String("disp"))
            m_displayName = value.toLower();
        else if (key == QLatin1String("long"))
            m_longName = value.toLower();
        else if (key == QLatin1String("txtl"))
            setTitleLocation(value.toInt());
        else if (key == QLatin1String("init"))
            m_initialised = value.toInt() == 1;
    }
}

// Works relative to the shape's centre: origin and offset are taken off both ends, box and segment
// go through the same matrix, and the inverse takes the hit back. With an identity matrix, origin
// (100, 100) and offset (0, 5), a hit at (20, 0) is returned as (120, 105). out is written only on
// success.
bool Shape::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                            const ShapeDrawData *d, QPointF &out) const
{
    if (!d)
        return false;
    const QMatrix m = d->matrix();
    const QPointF o = d->shapeOffset();
    const QRectF box = m.mapRect(centredRect(QPointF(0, 0), d->shapeSize()));
    QPointF hit;
    if (!UIUtil::intersectRectWithSegment(box, m.map(a - origin - o), m.map(b - origin - o), hit))
        return false;
    out = d->inverseMatrix().map(hit) + origin + o;
    return true;
}

// Title locations 1 and 2 test the item's full size, 3 and 4 report no crossing, and other values
// go to the virtual intersectBorder, so a shape with its own border overrides that one.
bool Shape::intersectItemBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                                const ShapeDrawData *d, QPointF &out) const
{
    if (!d)
        return false;
    switch (d->textFlags()) {
    case 1:
    case 2: {
        const QMatrix m = d->matrix();
        const QPointF o = d->shapeOffset();
        const QRectF box = m.mapRect(centredRect(QPointF(o.x(), -o.y()), d->size()));
        QPointF hit;
        if (!UIUtil::intersectRectWithSegment(box, m.map(a - origin - o), m.map(b - origin - o), hit))
            return false;
        out = d->inverseMatrix().map(hit) + origin + o;
        return true;
    }
    case 3:
    case 4:
        return false;
    default:
        return intersectBorder(a, b, origin, zoom, d, out);
    }
}

QPolygonF Shape::outlinePolygon(const QPointF &centre, double, const ShapeDrawData *d) const
{
    if (!d)
        return QPolygonF();
    const QPointF topLeft = centre - QPointF(d->size().width() / 2, d->size().height() / 2);
    return QPolygonF(QRectF(topLeft, d->shapeSize()));
}

bool Shape::hasFixedAspectRatio() const
{
    return false;
}

void Shape::normalize()
{
}

bool Shape::hasBody() const
{
    return true;
}

// Draws into a new image of the item's size, rounded to whole pixels; a size without area gives a
// null image. The reference size passed on is the item's own, not 256 x 256, and the offset moves
// to the image's centre because shapes paint around their origin.
QImage Shape::renderImage(const ShapeDrawData &d) const
{
    const QSize size = d.size().toSize();
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the shape paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(d.outlinePen());
    painter.setBrush(d.fillBrush());
    ShapeDrawData copy(d);
    copy.setShapeOffset(QPointF(image.width() / 2, image.height() / 2));
    paintShape(&painter, copy.size(), &copy, 1.0, false, true, false, false, 1.0);
    painter.end();
    return image;
}

// The image measures 0.8 of the side asked for: side 40 gives 32 x 32.
QImage Shape::iconImage(int side) const
{
    ShapeDrawData d;
    d.setFillColor(QColor(Qt::darkGray));
    d.setColor2(QColor(Qt::white));
    d.setSize(QSizeF(0.8 * side, 0.8 * side));
    d.setShapeSize(QSizeF(0.8 * side, 0.8 * side));
    d.setFillStyle(0);
    return renderImage(d);
}

QImage Shape::thumbnail() const
{
    ShapeDrawData d;
    d.setSize(QSizeF(128, 128));
    return renderImage(d);
}

// Half the diagonal of the item: 60 x 80 gives 50.
double Shape::boundingRadius(const ShapeDrawData *d) const
{
    if (!d)
        return 0;
    const QSizeF s = d->size();
    return std::sqrt(s.width() * s.width() + s.height() * s.height()) / 2;
}

QRectF Shape::boundingRect(const ShapeDrawData *d) const
{
    if (!d)
        return QRectF();
    return centredRect(d->shapeOffset(), d->size());
}

void Shape::limitImageSize(bool, int, bool)
{
}

void Shape::makeBackgroundTransparent()
{
}

// Fixes the width at 100 and cuts the derived height to a whole number: a ratio of 3 gives 100 x
// 33. aspectRatio gets a null pointer here, so overrides have to cope with one.
QSize Shape::defaultSize() const
{
    double ratio = aspectRatio(nullptr);
    // A shape that reports no usable ratio is measured as a square.
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0;
    return QSize(100, int(100 / ratio));
}

bool Shape::isListed() const
{
    return true;
}

void Shape::paint(QPainter *painter, const ShapeDrawData *d, double zoom, bool selected, bool preview,
                  bool antialias, bool flag, double shadow) const
{
    if (!d || !painter)
        return;
    ShapeDrawData copy(*d);
    // Scaling by zoom / 256 makes the reference box zoom units wide before the item's own matrix
    // applies. Only the copy changes, and its setMatrix renews the inverse as well.
    QMatrix m = copy.matrix();
    m.scale(zoom / 256, zoom / 256);
    copy.setMatrix(m);
    paintShape(painter, QSizeF(256, 256), &copy, zoom, selected, preview, antialias, flag, shadow);
}

double Shape::aspectRatio(const ShapeDrawData *) const
{
    return 1.0;
}

bool Shape::drawsOwnSelection() const
{
    return false;
}

QRectF Shape::wholeFillRect() const
{
    return QRectF();
}

// A shape that overrides only wholeFillRect gets that rectangle listed here; an empty one gives an
// empty list.
QVector<QRectF> Shape::wholeFillRects() const
{
    const QRectF middle = wholeFillRect();
    return middle.isEmpty() ? QVector<QRectF>() : QVector<QRectF>{middle};
}

QPainterPath Shape::outlinePath(const QRectF &) const
{
    return QPainterPath();
}

QPainterPath Shape::unitOutline() const
{
    QPainterPath path;
    path.addRect(QRectF(-0.5, -0.5, 1, 1));
    return path;
}

QString Shape::name() const
{
    return m_name;
}

void Shape::setName(const QString &name)
{
    m_name = name.toLower();
}

QString Shape::displayName() const
{
    return m_displayName;
}

QString Shape::longName() const
{
    return m_longName;
}

void Shape::setTitleLocation(int location)
{
    m_titleLocation = location;
}

bool Shape::announcesChanges() const
{
    return false;
}

// Leaves the id alone, so the copy keeps its own identity. A field added to Shape has to be added
// here too, or clones made by cloneAs lose it.
void Shape::copyBaseFrom(const Shape &other)
{
    m_titleLocation = other.m_titleLocation;
    m_connections = other.m_connections;
    m_name = other.m_name;
    m_longName = other.m_longName;
    m_displayName = other.m_displayName;
    m_initialised = other.m_initialised;
}

void Shape::paintAt(QPainter *painter, const QPointF &offset, const QSizeF &size, const QColor &fillColor,
                    const QImage &image, bool selected, bool preview, bool antialias, bool flag,
                    double shadow) const
{
    // The matrix carries the size: 512 x 128 scales the reference box by 2 and 0.5.
    QMatrix m;
    m.scale(size.width() / 256, size.height() / 256);
    ShapeDrawData d(m, QString(), QFont(), 0);
    d.setShapeOffset(offset);
    d.setSize(size);
    d.setFillColor(fillColor);
    d.setImage(image);
    paintShape(painter, QSizeF(256, 256), &d, 1.0, selected, preview, antialias, flag, shadow);
}

// Call it after setting the brush: it reads the painter's current one, and a later setBrush drops
// the transform.
void Shape::applyBrushTransform(QPainter *painter, const ShapeDrawData *d)
{
    if (!painter || !d)
        return;
    QBrush brush = painter->brush();
    brush.setTransform(QTransform(d->inverseMatrix()));
    painter->setBrush(brush);
}

} // namespace ShapeLib
} // namespace Orvan
