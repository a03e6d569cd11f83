/*
 * Builds a shape from a stack of polygons, each with its own line thickness, transparencies and
 * gradient, plus a separate polygon for the title. Points are kept as fractions of a box and
 * scaled by a width and height at the moment of use. Surfaces arrive as XML child nodes or as key
 * and value texts, and both ways end in the same attribute setters. From the surfaces
 * updateOutline derives m_outline, which serves the border test and the outline polygon, so it has
 * to run after the surfaces change. Painting works from the surfaces themselves.
 */
#include "shapes/outlines/ShapeOverlaidPolygonSurfaces.h"

#include "richtext/TextForms.h"
#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomNode>
#include <QDomNodeList>
#include <QPainter>
#include <QPainterPathStroker>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace Orvan {
namespace ShapeLib {

namespace {

// Scales each point on its own axes: (0.5, -0.25) with sx 200 and sy 100 becomes (100, -25). An
// empty list gives an empty polygon.
QPolygonF surfacePolygon(const UIUtil::Vec2DList &points, double sx, double sy)
{
    QPolygonF polygon;
    polygon.reserve(points.count());
    for (int i = 0; i < points.count(); ++i)
        polygon.append(QPointF(points.point(i).x * sx, points.point(i).y * sy));
    return polygon;
}

// simplified() merges crossing edges into a plain outline. The path has the default odd-even rule,
// so a region that the polygon winds around twice counts as outside.
QPainterPath simplifiedPolygonPath(const QPolygonF &polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    return path.simplified();
}

// "TRUE" and "1" are true; everything else, the empty text included, is false.
bool surfaceFlag(const QString &text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

// The gradient for a type key; any other text leaves the gradient as it was.
void setGradientType(QGradient &gradient, const QString &type)
{
    // Assigning a new gradient also drops the stops, spread and coordinate mode held so far, so
    // the type has to be set before those.
    if (type == QLatin1String("linear"))
        gradient = QLinearGradient();
    else if (type == QLatin1String("radial"))
        gradient = QRadialGradient();
    else if (type == QLatin1String("conical"))
        gradient = QConicalGradient();
}

// Replaces the gradient by the one the parameters describe, read by its current type.
void setGradientParams(QGradient &gradient, const QString &params)
{
    // Each case assigns a whole new gradient, so stops set earlier would be lost. With no gradient
    // type set, the parameters are ignored.
    switch (gradient.type()) {
    case QGradient::LinearGradient:
        gradient = UIUtil::linearGradientFromString(params);
        break;
    case QGradient::RadialGradient:
        gradient = UIUtil::radialGradientFromString(params);
        break;
    case QGradient::ConicalGradient:
        gradient = UIUtil::conicalGradientFromString(params);
        break;
    default:
        break;
    }
}

// One attribute of a surface other than its type and parameters.
void setSurfaceValue(SurfaceData &surface, const QString &name, const QString &value)
{
    // The type and parameter keys match no branch here, so passing them in does nothing. Text that
    // is not a number gives 0 for the thickness and the transparencies.
    if (name == QLatin1String("thickness"))
        surface.thickness = value.toDouble();
    else if (name == QLatin1String("transparency1"))
        surface.transparency1 = value.toInt();
    else if (name == QLatin1String("transparency2"))
        surface.transparency2 = value.toInt();
    else if (name == QLatin1String("drawlines"))
        surface.drawLines = surfaceFlag(value);
    else if (name == QLatin1String("drawpolygon"))
        surface.drawPolygon = surfaceFlag(value);
    else if (name == QLatin1String("gradientspread"))
        surface.gradient.setSpread(QGradient::Spread(UIUtil::gradientSpreadFromString(value)));
    else if (name == QLatin1String("gradientcoordinatemode"))
        surface.gradient.setCoordinateMode(QGradient::CoordinateMode(UIUtil::gradientCoordinateModeFromString(value)));
    else if (name == QLatin1String("gradientstops"))
        surface.gradient.setStops(UIUtil::gradientStopsFromString(value));
    else if (name == QLatin1String("points"))
        surface.points.fromString(value);
}

// The counterpart of setGradientParams: the text is written in the form that belongs to the
// gradient's type. Without a type the result is an empty string.
QString gradientParams(const QGradient &gradient)
{
    switch (gradient.type()) {
    case QGradient::LinearGradient:
        return UIUtil::linearGradientToString(static_cast<const QLinearGradient &>(gradient));
    case QGradient::RadialGradient:
        return UIUtil::radialGradientToString(static_cast<const QRadialGradient &>(gradient));
    case QGradient::ConicalGradient:
        return UIUtil::conicalGradientToString(static_cast<const QConicalGradient &>(gradient));
    default:
        return QString();
    }
}

} // namespace

// --- surface records ---

SurfaceData::SurfaceData()
{
    // Pad spread carries the end colours on beyond the gradient's ends.
    gradient.setSpread(QGradient::PadSpread);
}

// Points are compared through their written text, so two lists are equal when toString cannot tell
// them apart; the thickness is compared exactly.
bool SurfaceData::operator==(const SurfaceData &other) const
{
    return drawLines == other.drawLines && drawPolygon == other.drawPolygon && gradient == other.gradient
        && points.toString() == other.points.toString() && thickness == other.thickness
        && transparency1 == other.transparency1 && transparency2 == other.transparency2;
}

void SurfaceData::writeSurfaceXML(QXmlStreamWriter *writer) const
{
    if (!writer)
        return;
    writer->writeStartElement(QStringLiteral("SurfaceData"));
    writer->writeAttribute(QStringLiteral("thickness"), UIUtil::doubleToString(thickness));
    writer->writeAttribute(QStringLiteral("transparency1"), QString::number(transparency1));
    writer->writeAttribute(QStringLiteral("transparency2"), QString::number(transparency2));
    writer->writeAttribute(QStringLiteral("drawlines"), UIUtil::boolToString(drawLines));
    writer->writeAttribute(QStringLiteral("drawpolygon"), UIUtil::boolToString(drawPolygon));
    writer->writeAttribute(QStringLiteral("gradienttype"), UIUtil::gradientTypeToString(gradient.type()));
    // Left out when there is no gradient type, as setGradientParams could not interpret it on
    // reading.
    if (gradient.type() != QGradient::NoGradient)
        writer->writeAttribute(QStringLiteral("gradientparams"), gradientParams(gradient));
    writer->writeAttribute(QStringLiteral("gradientspread"), UIUtil::gradientSpreadToString(gradient.spread()));
    writer->writeAttribute(QStringLiteral("gradientcoordinatemode"),
                           UIUtil::gradientCoordinateModeToString(gradient.coordinateMode()));
    writer->writeAttribute(QStringLiteral("gradientstops"), UIUtil::gradientStopsToString(gradient.stops()));
    writer->writeAttribute(QStringLiteral("points"), points.toString());
    writer->writeEndElement();
}

// Gives one SurfaceData element without an XML declaration; attributes() stores it and
// surfaceFromXmlText reads it back.
QString SurfaceData::surfaceXmlText() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writeSurfaceXML(&writer);
    return text;
}

// Attributes that the element lacks leave the present values alone, so start from a fresh
// SurfaceData to get the defaults. A node with another tag, or one that is no element, changes
// nothing.
void SurfaceData::readSurfaceXML(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    if (element.tagName() != QLatin1String("SurfaceData"))
        return;
    const QDomNamedNodeMap attributes = element.attributes();
    // Three passes, so that the type comes before its parameters and those before the rest,
    // whatever order the element gives.
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        if (attribute.nodeName() == QLatin1String("gradienttype"))
            setGradientType(gradient, attribute.nodeValue());
    }
    // The parameters replace the whole gradient, so a stop list applied before this pass would be
    // gone.
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        if (attribute.nodeName() == QLatin1String("gradientparams"))
            setGradientParams(gradient, attribute.nodeValue());
    }
    // Order no longer matters here, because each remaining attribute sets a property of its own.
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        setSurfaceValue(*this, attribute.nodeName(), attribute.nodeValue());
    }
}

void SurfaceData::surfaceFromXmlText(const QString &text)
{
    // Walking this table instead of the attributes fixes the order: the type first, then the
    // parameters, then what is set on the finished gradient. A new attribute has to be added here
    // as well as in setSurfaceValue.
    static const char *const order[] = {"thickness", "transparency1", "transparency2", "drawlines", "drawpolygon",
                                        "gradienttype", "gradientparams", "gradientcoordinatemode",
                                        "gradientspread", "gradientstops", "points"};
    QXmlStreamReader reader(text.toUtf8());
    // Malformed text ends the loop with whatever was set before the error. If several SurfaceData
    // elements occur, a later one overwrites the attributes it names.
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("SurfaceData"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const char *name : order) {
            const QString key = QString::fromLatin1(name);
            if (!attributes.hasAttribute(key))
                continue;
            const QString value = attributes.value(key).toString();
            if (key == QLatin1String("gradienttype"))
                setGradientType(gradient, value);
            else if (key == QLatin1String("gradientparams"))
                setGradientParams(gradient, value);
            else
                setSurfaceValue(*this, key, value);
        }
    }
}

// --- the shape ---

ShapeOverlaidPolygonSurfaces::ShapeOverlaidPolygonSurfaces(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("overlaid polygons"), "Overlaid Polygons");
    // With no surfaces yet this leaves an empty outline.
    updateOutline();
}

QString ShapeOverlaidPolygonSurfaces::typeName() const
{
    return QStringLiteral("ShapeOverlaidPolygonSurfaces");
}

void ShapeOverlaidPolygonSurfaces::accept(ShapeActor &actor)
{
    actor.visit(this);
}

// The outline is rebuilt from the copied surfaces instead of being copied, so it cannot differ
// from them.
void ShapeOverlaidPolygonSurfaces::copyFrom(const ShapeOverlaidPolygonSurfaces &other)
{
    copyBaseFrom(other);
    m_surfaces = other.m_surfaces;
    m_titleArea = other.m_titleArea;
    updateOutline();
}

// Once MaxSurfaces are held, further surfaces are dropped without notice. The outline is not
// refreshed here, which lets a caller add several and call updateOutline once.
void ShapeOverlaidPolygonSurfaces::addSurface(const SurfaceData &surface)
{
    if (m_surfaces.size() < MaxSurfaces)
        m_surfaces.append(surface);
}

void ShapeOverlaidPolygonSurfaces::updateOutline()
{
    QPainterPath united;
    // With the winding rule overlapping surfaces add up; under odd-even a region covered twice
    // would become a hole.
    united.setFillRule(Qt::WindingFill);
    for (const SurfaceData &surface : qAsConst(m_surfaces)) {
        if (surface.points.count() == 0)
            continue;
        // The pen in paintSurface is thickness times the diagonal, and the diagonal of a 1 by 1
        // box is sqrt(2). A thickness of 0.01 gives 0.01414 here, or 3.62 on a box of 256 by 256,
        // the same as 0.01 * 362.04.
        const double w = std::sqrt(2.0) * surface.thickness;
        QPainterPath path;
        path.addPolygon(surface.points.toPolygonF());
        path.closeSubpath();
        if (w > 0) {
            QPainterPathStroker stroker;
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setWidth(w);
            // The stroke is centred on the edges, so adding it widens the polygon by half the line
            // width on the outside.
            path.addPath(stroker.createStroke(path));
        }
        united.addPath(path);
        for (int i = 0; i < surface.points.count(); ++i) {
            const UIUtil::Vec2D p = surface.points.point(i);
            // A disc of half the line width at each corner rounds the joins. With zero thickness
            // its radius is 0 and the bare polygon remains.
            united.addEllipse(QPointF(p.x, p.y), w / 2, w / 2);
        }
    }
    // Still in fractions of the box; the users of m_outline scale it.
    m_outline = united.simplified().toFillPolygon();
}

void ShapeOverlaidPolygonSurfaces::readXML(const QDomNode &node)
{
    Shape::readXML(node);
    const QDomElement element = node.toElement();
    // Without the attribute the title area stays as it was.
    if (element.hasAttribute(QStringLiteral("titlearea")))
        m_titleArea.fromString(element.attribute(QStringLiteral("titlearea")));
    const QDomNodeList children = node.childNodes();
    for (int i = 0; i < children.count(); ++i) {
        const QDomElement child = children.at(i).toElement();
        if (child.tagName() != QLatin1String("SurfaceData"))
            continue;
        // A fresh record for each child keeps one surface's values from leaking into the next.
        SurfaceData surface;
        surface.readSurfaceXML(child);
        addSurface(surface);
    }
    // Called once after the loop, because addSurface leaves the outline alone.
    updateOutline();
}

// Surfaces must match in the same order, since order decides which one is painted on top. The
// outline is not compared, as it follows from the surfaces.
bool ShapeOverlaidPolygonSurfaces::isEqual(const Shape *other) const
{
    const auto *shape = dynamic_cast<const ShapeOverlaidPolygonSurfaces *>(other);
    return Shape::isEqual(other) && shape && shape->m_titleArea.toString() == m_titleArea.toString()
        && shape->m_surfaces == m_surfaces;
}

// The copy comes from new and nothing here keeps hold of it, so the caller has to see to its
// deletion.
Shape *ShapeOverlaidPolygonSurfaces::clone() const
{
    auto *copy = new ShapeOverlaidPolygonSurfaces(QUuid(), ShapeNaming::Copied);
    copy->copyFrom(*this);
    return copy;
}

// The list is flat, key then value. The key "surface" occurs once per surface, in painting order,
// and setAttributes relies on that order to rebuild the stack.
QStringList ShapeOverlaidPolygonSurfaces::attributes() const
{
    QStringList list = Shape::attributes();
    list << QStringLiteral("titlearea") << m_titleArea.toString();
    for (const SurfaceData &surface : m_surfaces)
        list << QStringLiteral("surface") << surface.surfaceXmlText();
    return list;
}

void ShapeOverlaidPolygonSurfaces::setAttributes(const QStringList &list)
{
    Shape::setAttributes(list);
    // Clearing first makes the list the full description: without a title area or surface entries
    // in it, the shape ends up with none.
    m_surfaces.clear();
    m_titleArea = UIUtil::Vec2DList();
    // Steps by pairs and ignores a last key without a value: a list of 5 is read at 0 and 2. Other
    // keys are passed over, as the base class gets the whole list above.
    for (int i = 0; i + 1 < list.size(); i += 2) {
        const QString &key = list.at(i);
        if (key == QLatin1String("titlearea")) {
            m_titleArea.fromString(list.at(i + 1));
        } else if (key == QLatin1String("surface")) {
            SurfaceData surface;
            surface.surfaceFromXmlText(list.at(i + 1));
            addSurface(surface);
        }
    }
    updateOutline();
}

bool ShapeOverlaidPolygonSurfaces::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                                                   const ShapeDrawData *d, QPointF &out) const
{
    if (!d)
        return false;
    QPolygonF polygon;
    polygon.reserve(m_outline.size());
    // Scaled by size() and left unshifted, with d handed on to the crossing test; outlinePolygon
    // uses shapeSize() and adds centre and offset itself.
    for (const QPointF &p : m_outline)
        polygon.append(QPointF(p.x() * d->size().width(), p.y() * d->size().height()));
    return polygonBorderCrossing(polygon, a, b, origin, *d, out);
}

QPolygonF ShapeOverlaidPolygonSurfaces::outlinePolygon(const QPointF &centre, double, const ShapeDrawData *d) const
{
    if (!d)
        return QPolygonF();
    QPolygonF polygon;
    polygon.reserve(m_outline.size());
    // Added after scaling, so centre and offset are in the units of the result, not in fractions
    // of the box.
    const QPointF shift = centre + d->shapeOffset();
    for (const QPointF &p : m_outline)
        polygon.append(QPointF(p.x() * d->shapeSize().width(), p.y() * d->shapeSize().height()) + shift);
    return polygon;
}

// Follows the title area, not the painted surfaces. Only the rect's width and height are used, so
// the path lies about the origin of the points.
QPainterPath ShapeOverlaidPolygonSurfaces::outlinePath(const QRectF &rect) const
{
    if (m_titleArea.count() == 0)
        return QPainterPath();
    return simplifiedPolygonPath(surfacePolygon(m_titleArea, rect.width(), rect.height()));
}

// An index out of range or a surface without points gives an empty path, so callers need not check
// the count first.
QPainterPath ShapeOverlaidPolygonSurfaces::surfacePath(int index, const QRectF &rect) const
{
    if (index < 0 || index >= m_surfaces.size() || m_surfaces.at(index).points.count() == 0)
        return QPainterPath();
    return simplifiedPolygonPath(surfacePolygon(m_surfaces.at(index).points, rect.width(), rect.height()));
}

void ShapeOverlaidPolygonSurfaces::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d,
                                              double zoom, bool selected, bool preview, bool antialias, bool flag,
                                              double shadow) const
{
    if (!painter)
        return;
    painter->save();
    // List order is stacking order: later surfaces cover earlier ones. Null draw data is caught in
    // paintSurface, which then draws nothing.
    for (const SurfaceData &surface : m_surfaces)
        paintSurface(surface, painter, referenceSize, d, zoom, selected, preview, antialias, flag, shadow);
    painter->restore();
}

void ShapeOverlaidPolygonSurfaces::paintSurface(const SurfaceData &surface, QPainter *painter,
                                                const QSizeF &referenceSize, const ShapeDrawData *d, double, bool,
                                                bool, bool antialias, bool, double shadow) const
{
    if (!painter || !d || surface.points.count() == 0)
        return;
    const QSizeF &r = referenceSize;
    const QColor fill = d->fillColor();
    painter->save();
    // Taken before any pen is set, because the shadow below is drawn with the pen the painter came
    // with.
    const QPen entryPen = painter->pen();

    // A copy, as the end colours are replaced for this painting while the stored gradient stays as
    // loaded.
    QGradient gradient = surface.gradient;
    QColor end = fill;
    // Transparency counts the other way from alpha: 55 gives 200, and 300 is clamped to 0. The
    // first value belongs to the gradient's end, the second to its start.
    end.setAlpha(qBound(0, 255 - surface.transparency1, 255));
    QColor start = fill;
    start.setAlpha(qBound(0, 255 - surface.transparency2, 255));
    // The colours at 0 and 1 come from the item's fill colour, whatever the stored stops say;
    // stops in between are kept.
    gradient.setColorAt(1, end);
    gradient.setColorAt(0, start);
    const QBrush brush(gradient);
    QPen pen;
    pen.setCapStyle(Qt::RoundCap);
    pen.setBrush(brush);
    // The width is cut to a whole number: 0.01 on 256 by 256 is 3.62 and becomes 3. Below 1 it
    // becomes 0, which Qt draws as a one-pixel line at any scale.
    pen.setWidth(int(surface.thickness * std::sqrt(r.width() * r.width() + r.height() * r.height())));
    painter->setBrush(brush);

    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->translate(d->shapeOffset());
    // Combined after the translation, so the matrix transforms the points first and leaves the
    // offset untouched.
    painter->setWorldTransform(QTransform(d->matrix()), true);
    applyBrushTransform(painter, d);

    const QPolygonF corners = surfacePolygon(surface.points, r.width(), r.height());
    QVector<QPointF> edges;
    edges.reserve(2 * corners.size());
    for (int i = 0; i < corners.size(); ++i) {
        edges.append(corners.at(i));
        // The remainder leads the last corner back to the first. A triangle gives the pairs 0-1,
        // 1-2 and 2-0, six points in all, as drawLines takes them two by two.
        edges.append(corners.at((i + 1) % corners.size()));
    }
    // The surface's own area, as surfacePath gives it for the reference box.
    const QPainterPath area = simplifiedPolygonPath(corners);

    // Drawn first so that it lies beneath the surface; a value of 1 means no shadow. The inner
    // save and restore keep its brush, opacity and transform from reaching the surface.
    if (shadow != 1) {
        painter->save();
        painter->setPen(entryPen);
        painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
        painter->setOpacity(0.5);
        painter->setTransform(shadowTransform(r, shadow), true);
        painter->drawPath(area);
        painter->restore();
    }
    if (surface.drawPolygon) {
        // When the lines follow separately the fill goes without a pen, or the translucent edges
        // would be painted twice and look denser.
        painter->setPen(surface.drawLines ? QPen(Qt::NoPen) : pen);
        painter->drawPath(area);
    }
    if (surface.drawLines) {
        // Draws every side in full, including parts that simplifying removed from the area where
        // sides cross.
        painter->setPen(pen);
        painter->drawLines(edges);
    }
    painter->restore();
}

// Writes the title area that readXML looks for on the shape's own element; the surfaces go out as
// child elements in writeXMLContent.
void ShapeOverlaidPolygonSurfaces::writeXMLAttributes(QXmlStreamWriter *writer) const
{
    if (writer)
        writer->writeAttribute(QStringLiteral("titlearea"), m_titleArea.toString());
}

void ShapeOverlaidPolygonSurfaces::writeXMLContent(QXmlStreamWriter *writer) const
{
    if (!writer)
        return;
    // Written in stacking order, which readXML keeps by appending the children as they come.
    for (const SurfaceData &surface : m_surfaces)
        surface.writeSurfaceXML(writer);
}

} // namespace ShapeLib
} // namespace Orvan
