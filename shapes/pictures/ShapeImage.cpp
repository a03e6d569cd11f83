/*
 * Paints shapes that show a bitmap, either one the shape holds itself or one taken from the draw
 * data of the idea. Both kinds draw through the same helper, which places the bitmap by its aspect
 * ratio and puts a ghost image beneath it as the shadow. A shape's own bitmap is replaced in one
 * place, so the ghost stays in step with it; the callers decide whether the change is announced.
 * The placeholder kind keeps no bitmap and falls back to the SVG picture of its base class.
 */
#include "shapes/pictures/ShapeImage.h"

#include "richtext/TextForms.h"
#include "shapes/ShapeResources.h"
#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"

#include <QBitmap>
#include <QDomElement>
#include <QDomNode>
#include <QDomNodeList>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace Orvan {
namespace ShapeLib {

namespace {

// A shape's image drawn over the full reference width, its height by the aspect ratio, with
// the ghost image as the shadow.
void paintBitmap(QPainter *painter, const QSizeF &r, const ShapeDrawData *d, const QImage &image,
                 const QImage &ghost, double ratio, double shadow, QPainter::RenderHint smoothing, bool smooth)
{
    // The negated comparison also catches NaN, which would pass a plain "ratio <= 0" test.
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0;
    // Centred on the origin, because the offset and matrix are applied to the painter. A reference
    // of 100 by 100 with ratio 2 gives a target from (-50, -25), 100 wide and 50 high.
    const QRectF target(-r.width() / 2, -r.height() / (2 * ratio), r.width(), r.height() / ratio);
    const QMatrix m = d->matrix();
    painter->save();
    painter->translate(d->shapeOffset());
    if (shadow != 1 && !ghost.isNull()) {
        // The scale factors are taken from the matrix without its rotation: m11 = 3 and m21 = 4
        // give 5, and a pure rotation gives 1. Zero would make the division below fail, so the
        // shadow is then left out.
        const double sx = std::sqrt(m.m11() * m.m11() + m.m21() * m.m21());
        const double sy = std::sqrt(m.m12() * m.m12() + m.m22() * m.m22());
        if (sx > 0 && sy > 0) {
            painter->save();
            // The painter applies the latest transform to a point first. The bitmap thus passes
            // through the matrix, is divided by the scale, gets the shadow transform and is scaled
            // up again, so the shadow's displacement grows with the item. Changing the order
            // changes where the shadow falls.
            painter->scale(sx, sy);
            painter->setTransform(shadowTransform(r, shadow), true);
            painter->scale(1 / sx, 1 / sy);
            painter->setWorldTransform(QTransform(m), true);
            painter->drawImage(target, ghost);
            painter->restore();
        }
    }
    // The restore above has removed the shadow's transforms, so the matrix acts once on the image
    // itself.
    painter->setWorldTransform(QTransform(m), true);
    painter->setRenderHint(smoothing, smooth);
    painter->drawImage(target, image);
    painter->restore();
}

} // namespace

// --- image ---

ShapeImage::ShapeImage(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("image"), "Image");
    // Stays uninitialised until setImage() supplies a bitmap.
    setInitialised(false);
    setTitleLocation(1);
}

ShapeImage::~ShapeImage() = default;

QString ShapeImage::typeName() const
{
    return QStringLiteral("ShapeImage");
}

void ShapeImage::accept(ShapeActor &actor)
{
    actor.visit(this);
}

// Sets the bitmap and its ghost together without a signal or a change of the initialised flag.
// Only the two ARGB32 formats get a ghost; for others it is null and paintBitmap() draws no
// shadow. Even a null image leaves m_image set, so code that needs pixels must test the pointer
// and the image's own isNull().
void ShapeImage::replaceImage(const QImage &image)
{
    m_image.reset(new QImage(image));
    m_ghostImage = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
        ? ShapeDrawData::ghostOf(image)
        : QImage();
}

void ShapeImage::setImage(const QImage &image)
{
    replaceImage(image);
    // Set before the signal, so that listeners already see the finished state.
    setInitialised(true);
    emit changed();
}

void ShapeImage::readXML(const QDomNode &node)
{
    // The base class reads its part first. Each matching child then goes through setImage(), so
    // with several of them the last one stays and each one emits changed().
    Shape::readXML(node);
    const QDomNodeList children = node.childNodes();
    for (int i = 0; i < children.count(); ++i) {
        const QDomElement child = children.at(i).toElement();
        if (child.isNull())
            continue;
        const QString tag = child.tagName().toLower();
        QByteArray format;
        if (tag == QLatin1String("pngimagez64"))
            format = "PNG";
        else if (tag == QLatin1String("jpegimagez64"))
            format = "JPEG";
        else
            continue;
        const QDomNode first = child.firstChild();
        const QString text = first.isCDATASection() ? first.toCDATASection().data() : child.text();
        setImage(UIUtil::imageFromCompressedBase64(text, format));
    }
}

bool ShapeImage::isEqual(const Shape *other) const
{
    const auto *image = dynamic_cast<const ShapeImage *>(other);
    if (!Shape::isEqual(other) || !image)
        return false;
    // Two shapes without a bitmap are equal; one with and one without are not.
    if (!m_image || !image->m_image)
        return !m_image && !image->m_image;
    // Compares the pixels. The ghost is derived from them and needs no comparison.
    return *m_image == *image->m_image;
}

Shape *ShapeImage::clone() const
{
    auto *copy = cloneAs<ShapeImage>();
    // Goes through replaceImage(), so the copy gets its own ghost and emits nothing.
    if (m_image)
        copy->replaceImage(*m_image);
    return copy;
}

QStringList ShapeImage::attributes() const
{
    // Written as PNG even when the bitmap was read from JPEG. The key is present without a bitmap
    // too, with an empty value, so the list keeps its pairs.
    const QString payload = m_image && !m_image->isNull() ? UIUtil::imageToBase64Compressed(*m_image, "PNG")
                                                          : QString();
    return Shape::attributes() << QStringLiteral("imagez64") << payload;
}

void ShapeImage::setAttributes(const QStringList &list)
{
    Shape::setAttributes(list);
    // The list alternates keys and values; the bound i + 1 skips a last key without a value. The
    // first match ends the search and is taken over without a signal.
    for (int i = 0; i + 1 < list.size(); i += 2) {
        if (list.at(i) == QLatin1String("imagez64")) {
            replaceImage(UIUtil::imageFromCompressedBase64(list.at(i + 1), "PNG"));
            break;
        }
    }
}

bool ShapeImage::announcesChanges() const
{
    return true;
}

bool ShapeImage::hasFixedAspectRatio() const
{
    return true;
}

QImage ShapeImage::thumbnail() const
{
    return m_image ? *m_image : QImage();
}

void ShapeImage::limitImageSize(bool reduce, int largestSide, bool clearBackground)
{
    if (!m_image)
        return;
    // Compares areas, in 64 bits so that large sides do not overflow. With a largest side of 100,
    // an image of 400 by 20 has 8000 pixels and stays, while 400 by 50 has 20000 and is scaled to
    // 100 by 12.
    if (reduce && largestSide > 0 && qint64(m_image->width()) * m_image->height() > qint64(largestSide) * largestSide) {
        replaceImage(m_image->scaled(largestSide, largestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        emit changed();
    }
    // Runs after the scaling, so the mask is computed on the smaller image. Both steps together
    // emit changed() twice.
    if (clearBackground)
        makeBackgroundTransparent();
}

void ShapeImage::makeBackgroundTransparent()
{
    if (!m_image)
        return;
    QPixmap pixmap = QPixmap::fromImage(*m_image);
    // An image that already has an alpha channel keeps its transparency as it is.
    if (pixmap.isNull() || pixmap.hasAlphaChannel())
        return;
    // The heuristic mask takes a corner colour as the background and clears it inwards from the
    // edges, so enclosed areas of that colour stay opaque.
    pixmap.setMask(pixmap.createHeuristicMask(true));
    replaceImage(pixmap.toImage());
    emit changed();
}

double ShapeImage::aspectRatio(const ShapeDrawData *) const
{
    if (!m_image || m_image->height() == 0)
        return 1.0;
    // The cast comes before the division, which keeps the fraction: 300 by 200 gives 1.5, not 1.
    return double(m_image->width()) / m_image->height();
}

void ShapeImage::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double, bool,
                            bool, bool antialias, bool, double shadow) const
{
    if (!painter || !d)
        return;
    if (m_image && !m_image->isNull()) {
        paintBitmap(painter, referenceSize, d, *m_image, m_ghostImage, aspectRatio(d), shadow,
                    QPainter::SmoothPixmapTransform, antialias);
        return;
    }
    // Without an image: the marker "IMG" as wide as the reference box.
    painter->save();
    painter->translate(d->shapeOffset());
    painter->setWorldTransform(QTransform(d->matrix()), true);
    QFont font;
    const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("IMG"));
    // Scales the default font linearly: if "IMG" is 24 wide at 9 points, a reference width of 48
    // gives 18 points.
    if (width > 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * referenceSize.width() / width);
    painter->setFont(font);
    painter->drawText(centredRect(QPointF(0, 0), referenceSize), 257, QStringLiteral("IMG"));
    painter->restore();
}

// --- image placeholder ---

ShapeImageDummy::ShapeImageDummy(const QUuid &id, ShapeNaming naming)
    : ShapePicture(id, naming)
{
    setNames(QStringLiteral("imagedummy"), "ImageDummy");
    setInitialised(false);
    setTitleLocation(1);
    // Shown while the idea has no image of its own.
    setSvg(builtInPictureText(QStringLiteral("image")), false);
}

QString ShapeImageDummy::typeName() const
{
    return QStringLiteral("ShapeImageDummy");
}

void ShapeImageDummy::readXML(const QDomNode &node)
{
    // Calls Shape directly, passing over the picture class, so SVG children in the node cannot
    // replace the built-in placeholder. The two attribute methods do the same, which keeps the
    // placeholder text out of the attribute list.
    Shape::readXML(node);
}

bool ShapeImageDummy::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeImageDummy>(other);
}

Shape *ShapeImageDummy::clone() const
{
    auto *copy = new ShapeImageDummy(QUuid(), ShapeNaming::Copied);
    copy->copyPictureFrom(*this);
    return copy;
}

QStringList ShapeImageDummy::attributes() const
{
    return Shape::attributes();
}

void ShapeImageDummy::setAttributes(const QStringList &list)
{
    Shape::setAttributes(list);
}

bool ShapeImageDummy::isListed() const
{
    return false;
}

double ShapeImageDummy::aspectRatio(const ShapeDrawData *d) const
{
    // The ratio follows the idea's bitmap. Without one it is 1, whatever view box the placeholder
    // picture has.
    if (d && !d->image().isNull() && d->image().height() > 0)
        return double(d->image().width()) / d->image().height();
    return 1.0;
}

void ShapeImageDummy::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d,
                                 double zoom, bool selected, bool preview, bool antialias, bool flag,
                                 double shadow) const
{
    if (!painter || !d)
        return;
    if (d->image().isNull()) {
        // The base class asks aspectRatio() again, which is virtual and gives 1 here, so the
        // placeholder is drawn with the full reference height.
        ShapePicture::paintShape(painter, referenceSize, d, zoom, selected, preview, antialias, flag, shadow);
        return;
    }
    // The ghost comes from the draw data as well, since this shape stores neither bitmap.
    paintBitmap(painter, referenceSize, d, d->image(), d->ghostImage(), aspectRatio(d), shadow,
                QPainter::Antialiasing, antialias);
}

} // namespace ShapeLib
} // namespace Orvan
