#pragma once

#include "shapes/base/ShapeDrawData.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QPolygonF>
#include <QString>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <memory>

class QFontMetricsF;
class QPainter;

namespace Orvan {
namespace ShapeLib {

class Shape;

// The drawing state of one map item bound to the shape it wears: keeps the drawing data in
// step with the idea's title, font, title location and zoom, lets the shape lay the title out,
// paints shape, title and selection frame, and answers the canvas's geometric questions.
// Without a shape of its own it shows (and owns) an image placeholder.
class ShapeClient : public ShapeDrawData
{
public:
    ShapeClient(Shape *shape, const QMatrix &matrix, double zoom, const QString &title, const QFont &font,
                int titleLocation);
    ~ShapeClient() override;
    ShapeClient(const ShapeClient &) = delete;
    ShapeClient &operator=(const ShapeClient &) = delete;

    void setMatrix(const QMatrix &matrix) override;
    void setFillColor(const QColor &colour) override;
    void setFillStyle(int style) override;
    void setColor2(const QColor &colour) override;
    virtual void setTitle(const QString &title, bool refit);
    virtual void setItemFont(const QFont &font, bool refit);
    virtual void setTitleLocation(int location, bool refit);
    virtual QImage thumbnail() const;

    Shape *shape() const;
    bool ownsShape() const { return m_ownsShape; }
    // Binds the shape; null binds a placeholder of the client's own.
    void setShapeTarget(Shape *shape);
    double zoom() const { return m_zoom; }
    // Zero is ignored.
    void setZoom(double zoom);
    QFont itemFont() const { return m_itemFont; }
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF &size) { m_itemSize = size; }
    QRectF titleRect() const { return m_titleRect; }
    // Where paint() will draw a title placed beside the shape (title locations 1 to 4),
    // measured as painting draws it, so that what lies under the title can be drawn first:
    // the rectangle the last painting found may be of an older title, or of none.
    QRectF paintedTitleRect(QPainter *painter) const;
    // Set while the map is recorded as a picture for an export; the shape's painting gets it.
    bool paintFlag() const { return m_paintFlag; }
    void setPaintFlag(bool flag) { m_paintFlag = flag; }

    void fitTitle();
    bool titleFits(double scale) const;
    QPolygonF outlinePolygon(const QPointF &centre) const;
    // The part of the item that painting it covers whole, in its coordinates: where the
    // shape fills whole (Shape::wholeFillRect) with an opaque fill, drawn upright; empty
    // otherwise.
    QRectF wholeFillRect() const;
    // Each part the item covers whole (Shape::wholeFillRects), wholeFillRect first.
    QVector<QRectF> wholeFillRects() const;
    bool borderPoint(const QPointF &a, const QPointF &b, const QPointF &origin, QPointF &out) const;
    QRectF itemRect() const;

    void setSelectionColor(const QColor &colour) { m_selectionColor = colour; }
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionLineWidth(int width) { m_selectionLineWidth = width; }
    void setHighlightColor(const QColor &colour) { m_highlightColor = colour; }
    void setHighlightLineWidth(int width) { m_highlightLineWidth = width; }

    void paint(QPainter *painter, bool selected, bool highlighted, double shadow, double opacity);

    // Takes the item font, zoom and shape's title layout into the drawing data.
    void refresh();
    // Whether the title laid out by the last painting is kept for the next one, and letting it
    // go: an item drawn once for a picture, far from what any view shows, need not hold it.
    bool holdsTitleLayout() const { return bool(m_titleLayout); }
    void releaseTitleLayout();
    // The text of a title drawn beside the shape as it fits the width: cut with an ellipsis at
    // the first word wider than the width.
    static QString cutToWidth(const QString &text, const QFontMetricsF &metrics, double width);

private:
    // The font paint() draws the title in: the item's, undone of the shape's scale.
    QFont paintedTitleFont() const;
    // The title as last laid out in the shape's outline, drawn again while nothing it was
    // laid out from has changed: laying a title out costs more than drawing it.
    struct TitleLayout;
    void paintTitleInOutline(QPainter *painter, const QRectF &rect, int alignment, const QFont &font);
    // The title beside the shape cut to the width in the painter's font, kept until the
    // title, the width or the font changes: cutting measures the title word by word.
    const QString &titleCutToWidth(QPainter *painter, double width);
    void releaseOwnedShape();
    void bindPlaceholder();

    double m_zoom;
    QPointer<Shape> m_shape;
    bool m_ownsShape = false;
    QFont m_itemFont;
    // The point size the drawing data's font was last given, from the item font and zoom.
    double m_fontPoints = 0;
    bool m_fontApplied = false;
    QSizeF m_itemSize{-1, -1};
    QRectF m_titleRect;
    QColor m_selectionColor;
    QColor m_highlightColor;
    int m_selectionLineWidth = 1;
    int m_highlightLineWidth = 1;
    bool m_paintFlag = false;
    std::unique_ptr<TitleLayout> m_titleLayout;
    struct CutTitle
    {
        QString text;
        QFont font;
        // The font measures as the painter's device resolves it.
        int dpi = 0;
        double width = -1;
        QString cut;
    };
    CutTitle m_cutTitle;
    // The dotted outline of the selection, stroked once per size: a dotted pen with round
    // caps is stroked afresh at every paint, and dragging a large selection paints hundreds.
    struct SelectionOutline;
    std::unique_ptr<SelectionOutline> m_selectionOutline;
};

} // namespace ShapeLib
} // namespace Orvan
