#pragma once

#include "shapes/base/Shape.h"

#include <QPointer>
#include <QPolygonF>

class QImage;
class QSvgRenderer;

namespace Orvan {
namespace ShapeLib {

// A shape drawn from an SVG picture. A recolourable picture carries the placeholder colour
// "#ff00ff" in exactly one colour role; every idea wearing it gets its own copy of the SVG with
// the placeholder replaced by its fill colour, kept in the idea's drawing data. The picture's
// pixels give the title area (the placeholder-coloured area) and the outline polygon.
class ShapePicture : public Shape
{
public:
    explicit ShapePicture(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);
    ~ShapePicture() override;

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    void readXML(const QDomNode &node) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QStringList attributes() const override;
    void setAttributes(const QStringList &list) override;
    QPolygonF outlinePolygon(const QPointF &centre, double zoom, const ShapeDrawData *d) const override;
    bool hasFixedAspectRatio() const override;
    bool recoloursForEachIdea() const override { return m_recolourable; }
    void applyTitleLayout(double scale, ShapeDrawData *d) const override;
    double aspectRatio(const ShapeDrawData *d) const override;
    QPainterPath outlinePath(const QRectF &rect) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;

    void setSvg(const QString &text, bool recolour);
    QString svgText() const { return m_svgText; }
    bool isRecolourable() const { return m_recolourable; }
    QPolygonF textAreaPolygon() const { return m_textAreaPolygon; }
    QPolygonF hitPolygon() const { return m_hitPolygon; }
    void copyPictureFrom(const ShapePicture &other);

    // Drawing-data entries of a recolourable picture: the fill colour and fill style the idea's
    // recoloured SVG was made for, and that SVG as UTF-8.
    static constexpr int DataFillColor = 0;
    static constexpr int DataRecolouredSvg = 1;
    static constexpr int DataFillStyle = 2;

protected:
    // The picture painted into the reference box, keeping the given aspect ratio.
    void paintPicture(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                      double shadow, double ratio) const;
    // The picture rendered at 100 x 100 pixels on transparent; null without a renderer.
    QImage renderedPixels(QSvgRenderer *renderer) const;

private:
    void updatePolygons();
    // The picture of an "svgx64" element: Base64 of the compressed form.
    void readSvgx64(const QString &text);

    QPointer<QSvgRenderer> m_renderer;
    QString m_svgText;
    bool m_recolourable = false;
    QPolygonF m_textAreaPolygon;
    QPolygonF m_hitPolygon;
};

} // namespace ShapeLib
} // namespace Orvan
