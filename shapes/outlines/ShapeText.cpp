/*
 * Sizes and paints a shape that consists of its title on one line. The measured title box goes
 * into the draw data during layout, and painting reads the size back from there, so a changed
 * title or font reaches the background once the layout has run again. The aspect ratio is measured
 * afresh from the title and does not depend on that stored size.
 */
#include "shapes/outlines/ShapeText.h"

#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace ShapeLib {

ShapeText::ShapeText(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("text"), "Text");
}

QString ShapeText::typeName() const
{
    return QStringLiteral("ShapeText");
}

void ShapeText::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeText::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeText>(other);
}

Shape *ShapeText::clone() const
{
    return cloneAs<ShapeText>();
}

QSize ShapeText::titleBox(const ShapeDrawData &d, const QString &title)
{
    const QFontMetrics metrics(d.font());
    // The four added spaces widen the box in proportion to the font, so the margin grows with the
    // text size.
    const QSize box = metrics.size(Qt::TextSingleLine, QStringLiteral("  %1  ").arg(title));
    // The tenth added to the height is cut to whole pixels: a height of 17 gives 18.7 and so 18.
    return QSize(box.width(), int(box.height() * 1.1));
}

void ShapeText::applyTitleLayout(double, ShapeDrawData *d) const
{
    if (!d)
        return;
    const QSize box = titleBox(*d, d->text());
    // Item and shape get the same size and no offset, because there is no separate body beside the
    // title.
    d->setSize(QSizeF(box));
    d->setShapeSize(d->size());
    d->setShapeOffset(QPointF(0, 0));
}

bool ShapeText::hasBody() const
{
    return false;
}

double ShapeText::aspectRatio(const ShapeDrawData *d) const
{
    if (!d)
        return 1.0;
    // An empty title would measure just the four margin spaces, so nine letters stand in for it.
    const QSize box = titleBox(*d, d->text().isEmpty() ? QStringLiteral("ABCDEFGHI") : d->text());
    // A whole-number ratio, at least 1 so that a narrow title never gives a zero ratio.
    if (box.height() <= 0)
        return 1.0;
    // Integer division drops the fraction: 95 by 18 gives 5, while 10 by 18 gives 0 and is raised
    // to 1.
    return std::max(1, box.width() / box.height());
}

void ShapeText::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double, bool,
                           bool preview, bool, bool, double shadow) const
{
    if (!painter || !d)
        return;
    const QSizeF item = d->size();
    painter->save();
    painter->translate(d->shapeOffset());
    // A factor of 1 means no shadow. The inner save and restore keep the grey brush, opacity and
    // shadow transform away from the background painted next.
    if (shadow != 1) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
        painter->setOpacity(0.5);
        painter->setTransform(shadowTransform(item, shadow), true);
        painter->drawRect(centredRect(QPointF(0, 0), item));
        painter->restore();
    }
    if (preview) {
        painter->setWorldTransform(QTransform(d->matrix()), true);
        applyBrushTransform(painter, d);
        QFont font;
        font.fromString(QStringLiteral("Arial"));
        const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("TXT"));
        const int divisor = int(std::floor(1.5 * width));
        // Makes "TXT" fill about two thirds of the reference width: a text 24 wide gives the
        // divisor 36, so a reference width of 72 doubles the point size. A font sized in pixels
        // reports -1 points and is left unscaled.
        if (divisor > 0 && font.pointSizeF() > 0)
            font.setPointSizeF(referenceSize.width() * font.pointSizeF() / divisor);
        painter->setFont(font);
        painter->setPen(QPen(Qt::black));
        painter->drawText(centredRect(QPointF(0, 0), referenceSize), Qt::AlignCenter | Qt::TextSingleLine,
                          QStringLiteral("TXT"));
    } else {
        // The fill is the brush the caller set on the painter; the title text itself is not drawn
        // here.
        painter->setPen(Qt::NoPen);
        painter->drawRect(centredRect(QPointF(0, 0), item));
    }
    painter->restore();
}

} // namespace ShapeLib
} // namespace Orvan
