/*
 * Draws a shape from an SVG text, recolours it when it has a single fill colour, and finds its
 * outlines by scanning a small raster of it. Text from XML, attributes or a copy goes through
 * setSvg(), which loads the renderer, swaps the one colour for a magenta placeholder and measures
 * the polygons. During layout the placeholder gives way to the idea's fill, and the finished SVG
 * is kept in the draw data. Painting loads that SVG into the shape's one renderer, which therefore
 * holds the colours of whichever item was painted last.
 */
#include "shapes/pictures/ShapePicture.h"

#include "richtext/TextForms.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/ShapesLogging.h"
#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"
#include "shapes/pictures/SafeSvg.h"

#include <QDomCDATASection>
#include <QDomElement>
#include <QDomNode>
#include <QDomNodeList>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>

namespace Orvan {
namespace ShapeLib {

namespace {

// The ray scans use the matching literals 50, 100 and 0.01, so a different raster size means
// changing those too.
constexpr int PictureRaster = 100;
// Rays advance one pixel length per step and the raster's diagonal is about 141, so 200 steps
// cross it from any border point.
constexpr int RayStepLimit = 200;

const QString &placeholderFill()
{
    static const QString text = QStringLiteral("fill:#ff00ff");
    return text;
}

const QString &placeholderStop()
{
    static const QString text = QStringLiteral("stop-color:#ff00ff");
    return text;
}

const QString &placeholderSolid()
{
    static const QString text = QStringLiteral("solid-color:#ff00ff");
    return text;
}

const QRegularExpression &fillPattern()
{
    // Needs a "#" right after the separator, so "fill:none" and "fill:url(#a)" do not count as a
    // colour.
    static const QRegularExpression re(QStringLiteral("fill([:=]| [:=])#[0-9a-zA-Z]*"));
    return re;
}

const QRegularExpression &stopPattern()
{
    static const QRegularExpression re(QStringLiteral("stop-color([:=]| [:=])#[0-9a-zA-Z]*"));
    return re;
}

const QRegularExpression &solidPattern()
{
    static const QRegularExpression re(QStringLiteral("solid-color([:=]| [:=])#[0-9a-zA-Z]*"));
    return re;
}

const QRegularExpression &strokePattern()
{
    static const QRegularExpression re(QStringLiteral("stroke([:=]| [:=])#[0-9a-zA-Z]*"));
    return re;
}

// 0 when the pattern does not occur, 1 when once, 2 when more often.
int occurrences(const QString &text, const QRegularExpression &re)
{
    const int first = text.indexOf(re, 0);
    if (first < 0)
        return 0;
    // Two hits already decide the matter, so the search stops there and no exact number is
    // counted.
    return text.indexOf(re, first + 1) >= 0 ? 2 : 1;
}

int occurrences(const QString &text, const QString &literal)
{
    const int first = text.indexOf(literal, 0);
    if (first < 0)
        return 0;
    return text.indexOf(literal, first + 1) >= 0 ? 2 : 1;
}

// The 104 ray directions: four quarters of 26, from (0, 1) through (1, 0), (0, -1), (-1, 0).
const QVector<QPointF> &rayDirections()
{
    // Built once on first use. The angles run from 0 to 43.2 degrees in steps of 3.6, and swapping
    // sine and cosine mirrors them into the other half of the quarter. Prepending one half and
    // appending the other keeps the directions in order round the circle. The axis directions
    // occur twice, at the end of one quarter and the start of the next, and the last direction
    // equals the first, which closes a polygon built from them.
    static const QVector<QPointF> directions = [] {
        QVector<QPointF> quarters[4];
        for (int k = 12; k >= 0; --k) {
            const double theta = k * 2 * 3.1415926535 * 0.01;
            const double u = std::sin(theta);
            const double v = std::cos(theta);
            quarters[0].prepend(QPointF(u, v));
            quarters[0].append(QPointF(v, u));
            quarters[1].prepend(QPointF(v, -u));
            quarters[1].append(QPointF(u, -v));
            quarters[2].prepend(QPointF(-u, -v));
            quarters[2].append(QPointF(-v, -u));
            quarters[3].prepend(QPointF(-v, u));
            quarters[3].append(QPointF(-u, v));
        }
        return quarters[0] + quarters[1] + quarters[2] + quarters[3];
    }();
    return directions;
}

bool insideRaster(double x, double y)
{
    // The upper bounds are exclusive, because the last pixel has index 99.
    return x >= 0 && y >= 0 && x < PictureRaster && y < PictureRaster;
}

QPointF toUnit(double x, double y)
{
    // Maps the raster to a unit square around the origin: 0 gives -0.5, 50 gives 0 and 100 gives
    // 0.5.
    return QPointF(x * 0.01 - 0.5, y * 0.01 - 0.5);
}

// From the centre outwards while the pixels are of the target colour.
QPointF scanRayOutward(const QImage &image, const QPointF &direction, QRgb target)
{
    double x = 50 + direction.x();
    double y = 50 + direction.y();
    // The bounds are tested before pixel() is called. The colour must match exactly, so a blended
    // edge pixel ends the ray; if the first pixel already differs, the result lies one step from
    // the centre.
    for (int i = 0; i < RayStepLimit && insideRaster(x, y) && image.pixel(int(x), int(y)) == target; ++i) {
        x += direction.x();
        y += direction.y();
    }
    return toUnit(x, y);
}

// From the border inwards to the first pixel that is not the target colour.
QPointF scanRayInward(const QImage &image, const QPointF &direction, QRgb target)
{
    // Stretches the direction until its longer component meets the border: (0.6, 0.8) gives m = 80
    // and the start (87.5, 100). The directions have length 1, so m is never zero.
    const double m = std::max(std::fabs(100 * direction.x()), std::fabs(100 * direction.y()));
    double x = 50 + 50 * (100 * direction.x()) / m;
    double y = 50 + 50 * (100 * direction.y()) / m;
    for (int i = 0;; ++i) {
        // A start on the right or lower border lies outside the pixel range; the ray then steps
        // inwards before it looks at a colour.
        if (x > 0 && x < PictureRaster && y > 0 && y < PictureRaster && image.pixel(int(x), int(y)) != target)
            break;
        // Ends the scan when no pixel differs, as in a picture that renders to nothing.
        if (i >= RayStepLimit)
            break;
        x -= direction.x();
        y -= direction.y();
    }
    return toUnit(x, y);
}

// The text of a picture element: its CDATA section when that comes first, else its text.
QString pictureElementText(const QDomElement &element)
{
    const QDomNode first = element.firstChild();
    if (first.isCDATASection())
        return first.toCDATASection().data();
    return element.text();
}

QString replacedIgnoringCase(QString text, const QString &from, const QString &to)
{
    return text.replace(from, to, Qt::CaseInsensitive);
}

} // namespace

ShapePicture::ShapePicture(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
    , m_renderer(new QSvgRenderer(this))
{
    setNames(QStringLiteral("picture"), "Picture");
}

ShapePicture::~ShapePicture() = default;

QString ShapePicture::typeName() const
{
    return QStringLiteral("ShapePicture");
}

void ShapePicture::accept(ShapeActor &actor)
{
    actor.visit(this);
}

void ShapePicture::setSvg(const QString &text, bool recolour)
{
    m_svgText = text;
    // Loaded before the text is recoloured, so the renderer starts with the colours the given text
    // has.
    if (m_renderer)
        m_renderer->load(svgForRenderer(text.toUtf8()));
    if (recolour) {
        // k adds up the places a colour can come from: fills, gradients and solid colours. One
        // "fill:#..." gives 1 and is recoloured; one gradient used through "fill:url(#a)" also
        // gives 1; a fill colour beside a gradient gives 2 and the picture keeps its colours.
        int k = occurrences(m_svgText, fillPattern());
        bool gradient = false;
        bool solid = false;
        bool refused = false;
        for (const char *element : {"<linearGradient", "<radialGradient", "<conicalGradient"}) {
            const int count = occurrences(m_svgText, QString::fromLatin1(element));
            if (count == 2) {
                // From 2 on k can no longer return to 1, so a repeated gradient rules out
                // recolouring.
                k = 2;
            } else if (count == 1) {
                k += 1;
                gradient = true;
            }
        }
        const int solids = occurrences(m_svgText, solidPattern());
        if (solids == 2) {
            refused = true;
        } else if (solids == 1) {
            k += 1;
            solid = true;
        }
        if (refused || k != 1) {
            m_recolourable = false;
        } else {
            if (solid)
                m_svgText.replace(solidPattern(), placeholderSolid());
            else if (gradient)
                m_svgText.replace(stopPattern(), placeholderStop());
            else
                m_svgText.replace(fillPattern(), placeholderFill());
            // Stroke colours are overwritten in the kept text only; m_renderer still has the
            // earlier ones until painting loads a recoloured text.
            m_svgText.replace(strokePattern(), QStringLiteral("stroke:#00000000"));
            m_recolourable = true;
        }
    }
    // Must come last: the measurement depends on the renderer, the kept text and m_recolourable.
    // It also runs when recolour is false, in which case m_recolourable keeps its former value.
    updatePolygons();
}

void ShapePicture::copyPictureFrom(const ShapePicture &other)
{
    copyBaseFrom(other);
    setSvg(other.m_svgText, true);
}

QImage ShapePicture::renderedPixels(QSvgRenderer *renderer) const
{
    if (!renderer)
        return QImage();
    QImage image(PictureRaster, PictureRaster, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the inward scan relies on fully transparent ones
    // around the picture.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The picture is stretched to the square whatever its proportions, so the measured points are
    // fractions of the width and height.
    renderer->render(&painter, QRectF(0, 0, PictureRaster, PictureRaster));
    painter.end();
    return image;
}

void ShapePicture::updatePolygons()
{
    m_textAreaPolygon.clear();
    m_hitPolygon.clear();
    const QVector<QPointF> &directions = rayDirections();

    // Without a placeholder colour there is nothing to scan for, so the whole unit square serves
    // as the title area.
    if (!m_recolourable) {
        m_textAreaPolygon << QPointF(0.5, 0.5) << QPointF(-0.5, 0.5) << QPointF(-0.5, -0.5) << QPointF(0.5, -0.5)
                          << QPointF(0.5, 0.5);
    } else {
        // Measured on the placeholder-coloured text, so that the title area is the recoloured
        // area whatever colour the file gave it.
        QSvgRenderer placeholder(svgForRenderer(m_svgText.toUtf8()));
        const QImage pixels = renderedPixels(&placeholder);
        if (!pixels.isNull()) {
            const QRgb magenta = qRgba(255, 0, 255, 255);
            for (const QPointF &direction : directions)
                m_textAreaPolygon.append(scanRayOutward(pixels, direction, magenta));
        }
    }

    // The hit outline is measured on the renderer's own picture, strokes included, as the first
    // pixels that are not fully transparent.
    const QImage pixels = renderedPixels(m_renderer.data());
    if (pixels.isNull())
        return;
    QVector<QPointF> outline;
    outline.reserve(directions.size());
    for (const QPointF &direction : directions)
        outline.append(scanRayInward(pixels, direction, qRgba(0, 0, 0, 0)));
    const int n = outline.size();
    // Each outline point is moved along the normal of the line between its neighbours three places
    // before and after, which evens out the raster's steps. On the right side, p = (0.5, 0.1) and
    // q = (0.5, -0.1) give v = (-0.2, 0), so the point between them moves from x = 0.5 to 0.47,
    // towards the centre. Indices wrap round, and coinciding neighbours are skipped because they
    // have no normal.
    for (int i = 0; i < n; ++i) {
        const QPointF &p = outline.at(i);
        const QPointF &q = outline.at((i + 6) % n);
        const QPointF v(-(p.y() - q.y()), p.x() - q.x());
        const double length = v.manhattanLength();
        if (length == 0)
            continue;
        m_hitPolygon.append(outline.at((i + 3) % n) + v * 0.03 / length);
    }
}

void ShapePicture::readXML(const QDomNode &node)
{
    Shape::readXML(node);
    const QDomNodeList children = node.childNodes();
    for (int i = 0; i < children.count(); ++i) {
        const QDomElement child = children.at(i).toElement();
        if (child.isNull())
            continue;
        // Three encodings of the same picture: plain text, HTML-escaped text and a packed form.
        // Children are applied in order, so the last usable one stays.
        const QString tag = child.tagName().toLower();
        if (tag == QLatin1String("svgxmldata"))
            setSvg(pictureElementText(child), true);
        else if (tag == QLatin1String("svgxml"))
            setSvg(UIUtil::unescapeHtml(pictureElementText(child)), true);
        else if (tag == QLatin1String("svgx64"))
            readSvgx64(child.text());
    }
}

void ShapePicture::readSvgx64(const QString &text)
{
    const QString svg = UIUtil::svgTextFromSvgx(QByteArray::fromBase64(text.toLatin1()));
    // A picture that does not decode leaves the shape as it was.
    if (svg.isEmpty())
        qCWarning(lcShapes, "%s: the svgx64 picture could not be decoded", qPrintable(name()));
    else
        setSvg(svg, true);
}

bool ShapePicture::isEqual(const Shape *other) const
{
    const auto *picture = dynamic_cast<const ShapePicture *>(other);
    // Compares the text after recolouring, so two pictures that differ only in the replaced colour
    // are equal.
    return Shape::isEqual(other) && picture && picture->m_svgText == m_svgText;
}

Shape *ShapePicture::clone() const
{
    auto *shape = cloneAs<ShapePicture>();
    // Analysing the placeholder text again finds the same single colour, so the copy ends with the
    // same kept text and can be recoloured in the same way.
    shape->setSvg(m_svgText, true);
    return shape;
}

QStringList ShapePicture::attributes() const
{
    return Shape::attributes() << QStringLiteral("svg") << m_svgText;
}

void ShapePicture::setAttributes(const QStringList &list)
{
    Shape::setAttributes(list);
    // Reads keys and values in pairs, ignores a last key without a value and uses the first "svg"
    // entry.
    for (int i = 0; i + 1 < list.size(); i += 2) {
        if (list.at(i) == QLatin1String("svg")) {
            setSvg(list.at(i + 1), true);
            break;
        }
    }
}

QPolygonF ShapePicture::outlinePolygon(const QPointF &centre, double, const ShapeDrawData *d) const
{
    // Uses the hit polygon from the inward scan, whereas outlinePath() uses the title area from
    // the outward scan.
    return d ? mapUnitPolygon(m_hitPolygon, centre, *d) : QPolygonF();
}

bool ShapePicture::hasFixedAspectRatio() const
{
    return true;
}

void ShapePicture::applyTitleLayout(double scale, ShapeDrawData *d) const
{
    if (d && m_recolourable) {
        const QColor fill = d->fillColor();
        const int style = d->fillStyle();
        // The colour and style of the last recolouring are kept in the draw data, so an unchanged
        // fill costs no text work. On the first run the entry is unset and reads as an invalid
        // colour, which differs from any valid fill.
        const bool changed = d->data(DataFillColor).value<QColor>() != fill || d->data(DataFillStyle).toInt() != style;
        if (changed) {
            d->setData(DataFillColor, fill);
            const QString colour = UIUtil::colorToString(fill);
            // Starts from m_svgText each time, because the placeholders are gone from a text that
            // was already recoloured.
            QString t = replacedIgnoringCase(m_svgText, placeholderFill(), QStringLiteral("fill:") + colour);
            if (style == ShapeDrawData::FillStyleLinearGradient || style == ShapeDrawData::FillStyleRadialGradient) {
                // A factor of 80 makes the colour darker. All stops get the darker tone first,
                // then the first one gets the lighter tone, so the gradient runs from light to
                // dark.
                t = replacedIgnoringCase(t, placeholderStop(),
                                         QStringLiteral("stop-color:") + UIUtil::colorToString(fill.lighter(80)));
                const int first = t.indexOf(stopPattern());
                // 18 is the length of "stop-color:" plus a seven-character colour such as
                // "#ff00ff"; the replacement above must have written a colour of that length.
                if (first >= 0)
                    t.replace(first, 18, QStringLiteral("stop-color:") + UIUtil::colorToString(fill.lighter(120)));
                if (style == ShapeDrawData::FillStyleRadialGradient)
                    t.replace(QStringLiteral("linearGradient"), QStringLiteral("radialGradient"));
            } else {
                // With any other style all stops get the same colour, so a gradient in the file
                // looks flat.
                t = replacedIgnoringCase(t, placeholderStop(), QStringLiteral("stop-color:") + colour);
            }
            t = replacedIgnoringCase(t, placeholderSolid(), QStringLiteral("solid-color:") + colour);
            // Kept ready for the renderer: the external references are dropped once, here.
            d->setData(DataRecolouredSvg, svgForRenderer(t.toUtf8()));
            d->setData(DataFillStyle, style);
        }
    }
    // The base layout runs in every case, also when nothing was recoloured.
    Shape::applyTitleLayout(scale, d);
}

double ShapePicture::aspectRatio(const ShapeDrawData *) const
{
    if (m_renderer) {
        const QRectF box = m_renderer->viewBoxF();
        // A view box of 200 by 100 gives 2. Without a usable height the ratio falls back to 1.
        if (box.height() > 0)
            return box.width() / box.height();
    }
    return 1.0;
}

QPainterPath ShapePicture::outlinePath(const QRectF &rect) const
{
    if (m_textAreaPolygon.isEmpty())
        return QPainterPath();
    QPolygonF polygon;
    polygon.reserve(m_textAreaPolygon.size());
    // Scales about the origin and uses only the size of rect, not its position: (0.5, -0.5) in 200
    // by 100 becomes (100, -50).
    for (const QPointF &p : m_textAreaPolygon)
        polygon.append(QPointF(p.x() * rect.width(), p.y() * rect.height()));
    QPainterPath path;
    path.addPolygon(polygon);
    return path.simplified();
}

void ShapePicture::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                              bool, bool, bool, bool, double shadow) const
{
    paintPicture(painter, referenceSize, d, zoom, shadow, aspectRatio(d));
}

void ShapePicture::paintPicture(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d,
                                double zoom, double shadow, double ratio) const
{
    if (!painter || !d)
        return;
    const QMatrix m = d->matrix();
    if (shadow != 1) {
        const double sx = std::sqrt(m.m11() * m.m11() + m.m21() * m.m21());
        const double sy = std::sqrt(m.m12() * m.m12() + m.m22() * m.m22());
        if (sx > 0 && sy > 0) {
            painter->save();
            painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
            painter->setOpacity(0.5);
            painter->scale(sx, sy);
            painter->setTransform(shadowTransform(referenceSize, shadow), true);
            painter->scale(1 / sx, 1 / sy);
            // The shadow is the filled hit polygon, not the picture. It is mapped with d, and the
            // painter itself gets neither offset nor matrix here, unlike in the picture pass
            // below.
            painter->drawPolygon(outlinePolygon(QPointF(0, 0), zoom, d), Qt::OddEvenFill);
            painter->restore();
        }
    }
    if (!m_renderer)
        return;
    // Loaded on each paint, because another item with the same shape may have left its own colours
    // in the renderer.
    if (m_recolourable && d->hasData(DataRecolouredSvg))
        m_renderer->load(d->data(DataRecolouredSvg).toByteArray());
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0;
    painter->save();
    painter->translate(d->shapeOffset());
    painter->setWorldTransform(QTransform(m), true);
    // The width stays and the height follows the ratio: 100 by 100 with ratio 2 is drawn 50 high,
    // from y = -25 to 25.
    const double height = referenceSize.height() / ratio;
    m_renderer->render(painter, QRectF(-referenceSize.width() / 2, -height / 2, referenceSize.width(), height));
    painter->restore();
}

} // namespace ShapeLib
} // namespace Orvan
