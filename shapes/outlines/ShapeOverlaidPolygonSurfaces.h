#pragma once

#include "core/Vec2DList.h"
#include "shapes/base/Shape.h"

#include <QGradient>
#include <QPolygonF>
#include <QVector>

class QXmlStreamWriter;

namespace Orvan {
namespace ShapeLib {

// One surface of an overlaid-polygons shape: a polygon in unit coordinates with its gradient,
// two transparencies, line thickness (a fraction of the reference box's diagonal) and whether
// its edges, its area or both are drawn. The gradient's colours come from the idea.
struct SurfaceData
{
    // Qt's default gradient leaves its spread unset: a surface's starts as pad.
    SurfaceData();

    UIUtil::Vec2DList points;
    double thickness = 0.0;
    int transparency1 = 0;
    int transparency2 = 0;
    QGradient gradient;
    bool drawLines = false;
    bool drawPolygon = false;

    bool operator==(const SurfaceData &other) const;
    // The surface as one "SurfaceData" element.
    void writeSurfaceXML(QXmlStreamWriter *writer) const;
    QString surfaceXmlText() const;
    // Reads a "SurfaceData" DOM element (any other element is left alone).
    void readSurfaceXML(const QDomNode &node);
    // Reads the surface from its XML text, up to the end or the first error.
    void surfaceFromXmlText(const QString &text);
};

// Up to three polygon surfaces drawn over each other in the idea's fill colour, with a title
// area polygon of their own.
class ShapeOverlaidPolygonSurfaces : public Shape
{
public:
    static constexpr int MaxSurfaces = 3;

    explicit ShapeOverlaidPolygonSurfaces(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    void readXML(const QDomNode &node) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QStringList attributes() const override;
    void setAttributes(const QStringList &list) override;
    bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                         const ShapeDrawData *d, QPointF &out) const override;
    QPolygonF outlinePolygon(const QPointF &centre, double zoom, const ShapeDrawData *d) const override;
    QPainterPath outlinePath(const QRectF &rect) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;

    virtual void writeXMLAttributes(QXmlStreamWriter *writer) const;
    virtual void writeXMLContent(QXmlStreamWriter *writer) const;
    virtual QPainterPath surfacePath(int index, const QRectF &rect) const;
    virtual void paintSurface(const SurfaceData &surface, QPainter *painter, const QSizeF &referenceSize,
                              const ShapeDrawData *d, double zoom, bool selected, bool preview, bool antialias,
                              bool flag, double shadow) const;

    void copyFrom(const ShapeOverlaidPolygonSurfaces &other);
    QVector<SurfaceData> surfaces() const { return m_surfaces; }
    // Appends while there is room for it; later surfaces are dropped.
    void addSurface(const SurfaceData &surface);
    UIUtil::Vec2DList titleArea() const { return m_titleArea; }
    void setTitleArea(const UIUtil::Vec2DList &area) { m_titleArea = area; }
    QPolygonF outline() const { return m_outline; }
    void updateOutline();

private:
    QPolygonF m_outline;
    QVector<SurfaceData> m_surfaces;
    UIUtil::Vec2DList m_titleArea;
};

} // namespace ShapeLib
} // namespace Orvan
