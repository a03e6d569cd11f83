#pragma once

#include "shapes/base/Shape.h"

namespace Orvan {
namespace ShapeLib {

// The shape of an idea that shows only its title: the item is the title on one line with a
// little room around it, painted as a plain background; previews show "TXT".
class ShapeText : public Shape
{
public:
    explicit ShapeText(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    void applyTitleLayout(double scale, ShapeDrawData *d) const override;
    bool hasBody() const override;
    double aspectRatio(const ShapeDrawData *d) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;

    // The one-line title box in d's effective font, two spaces on each side.
    static QSize titleBox(const ShapeDrawData &d, const QString &title);
};

} // namespace ShapeLib
} // namespace Orvan
