/*
 * Holds one item's title, fonts, colours, matrix and zoom, and hands them to a shape that does the
 * fitting, painting and border geometry. A new shape, zoom, matrix, title or font ends in
 * refresh(), which derives the zoomed font and has the shape write item size, shape size and
 * offset back into this object; painting and the queries read them from there. A null shape is
 * replaced by a placeholder owned here. Title cuts, outline layouts and the dotted selection path
 * are kept between paints and rebuilt when their inputs differ.
 */
#include "shapes/client/ShapeClient.h"

#include <QFontMetricsF>

#include "shapes/base/Shape.h"
#include "shapes/pictures/ShapeImage.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace ShapeLib {

// A laid-out title with the inputs it was made from; it may be drawn again only while all of them
// match. QPointer turns null when the shape is deleted, so a new shape at the same address is not
// taken for the old one. The pen is no input, since drawing takes it from the painter.
struct ShapeClient::TitleLayout
{
    QPointer<Shape> shape;
    QString text;
    QRectF rect;
    int alignment = 0;
    QFont font;
    std::unique_ptr<QTextLayout> layout;
    QRectF bounds;
};

// The dotted selection frame as a path ready to fill, valid for one rectangle and pen width. The
// colour is left out because each paint sets it as the brush.
struct ShapeClient::SelectionOutline
{
    QRectF rect;
    int width = 0;
    QPainterPath dots;
};

// The zoom reaches the font and the sizes only at the first refresh(), which is not called here.
ShapeClient::ShapeClient(Shape *shape, const QMatrix &matrix, double zoom, const QString &title, const QFont &font,
                         int titleLocation)
    : ShapeDrawData(matrix, title, font, titleLocation)
    , m_zoom(zoom)
    , m_shape(shape)
    , m_itemFont(font)
{
    if (!shape)
        bindPlaceholder();
}

ShapeClient::~ShapeClient()
{
    releaseOwnedShape();
}

Shape *ShapeClient::shape() const
{
    return m_shape.data();
}

// Overwrites the pointer, so an owned placeholder must be released before this is called.
void ShapeClient::bindPlaceholder()
{
    m_shape = new ShapeImageDummy;
    m_ownsShape = true;
}

// Deletes the placeholder only; a shape handed in from outside is merely let go. Clearing the flag
// makes a second call harmless.
void ShapeClient::releaseOwnedShape()
{
    if (m_ownsShape && m_shape)
        delete m_shape.data();
    m_shape.clear();
    m_ownsShape = false;
}

void ShapeClient::setShapeTarget(Shape *shape)
{
    // Passing the current shape again must not release it: if it is the owned placeholder, it
    // would be deleted and then bound. Null always binds a new placeholder.
    if (shape != m_shape.data() || !shape) {
        releaseOwnedShape();
        if (shape)
            m_shape = shape;
        else
            bindPlaceholder();
    }
    refresh();
}

void ShapeClient::setZoom(double zoom)
{
    // A zero zoom would collapse every size to nothing, so the last zoom is kept.
    if (zoom == 0)
        return;
    m_zoom = zoom;
    refresh();
}

void ShapeClient::setMatrix(const QMatrix &matrix)
{
    if (matrix == ShapeDrawData::matrix())
        return;
    ShapeDrawData::setMatrix(matrix);
    refresh();
}

void ShapeClient::setFillColor(const QColor &colour)
{
    const bool changed = colour != fillColor();
    ShapeDrawData::setFillColor(colour);
    // A picture drawn in the idea's colour is recoloured for the new one.
    if (changed && m_shape && m_shape->recoloursForEachIdea())
        refresh();
}

void ShapeClient::setFillStyle(int style)
{
    const bool changed = style != fillStyle();
    ShapeDrawData::setFillStyle(style);
    if (changed && m_shape && m_shape->recoloursForEachIdea())
        refresh();
}

void ShapeClient::setColor2(const QColor &colour)
{
    ShapeDrawData::setColor2(colour);
}

void ShapeClient::setTitle(const QString &title, bool refit)
{
    if (drawnTitle(title) == text())
        return;
    setText(title);
    // The fit rescales the matrix, and refresh() computes the sizes from that matrix, so the fit
    // comes first.
    if (refit && m_shape)
        m_shape->fitTitle(this);
    refresh();
}

void ShapeClient::setItemFont(const QFont &font, bool refit)
{
    if (font == m_itemFont)
        return;
    m_itemFont = font;
    // refresh() compares point sizes only; without this, another family or weight at the same size
    // would not be taken over.
    m_fontApplied = false;
    if (refit && m_shape)
        m_shape->fitTitle(this);
    refresh();
}

void ShapeClient::setTitleLocation(int location, bool refit)
{
    if (location == textFlags())
        return;
    setTextFlags(location);
    if (refit && m_shape)
        m_shape->fitTitle(this);
    refresh();
}

QImage ShapeClient::thumbnail() const
{
    return m_shape ? m_shape->thumbnail() : QImage();
}

void ShapeClient::fitTitle()
{
    if (m_shape)
        m_shape->fitTitle(this);
}

bool ShapeClient::titleFits(double scale) const
{
    return m_shape && m_shape->titleFits(scale, this);
}

QPolygonF ShapeClient::outlinePolygon(const QPointF &centre) const
{
    return m_shape ? m_shape->outlinePolygon(centre, m_zoom, this) : QPolygonF();
}

QRectF ShapeClient::wholeFillRect() const
{
    const QVector<QRectF> rects = wholeFillRects();
    return rects.isEmpty() ? QRectF() : rects.first();
}

QVector<QRectF> ShapeClient::wholeFillRects() const
{
    // An outline-only or see-through fill covers no area wholly, so there is nothing to report.
    if (!m_shape || fillStyle() == FillStyleOutlineOnly || !fillBrush().isOpaque())
        return {};
    QVector<QRectF> rects = m_shape->wholeFillRects();
    if (rects.isEmpty())
        return rects;
    // As the shape is painted: its reference box through the matrix scaled by the zoom, then
    // moved by the offset. A turned or sheared shape is left alone.
    QMatrix m = matrix();
    // With a matrix that scales by 100 and a zoom of 1, a rectangle 256 wide comes out 100 wide.
    m.scale(m_zoom / 256, m_zoom / 256);
    // mapRect() gives the bounding box, which for a turned shape would take in corners the fill
    // does not cover.
    if (m.m12() != 0 || m.m21() != 0)
        return {};
    for (QRectF &rect : rects)
        rect = m.mapRect(rect).translated(shapeOffset());
    return rects;
}

bool ShapeClient::borderPoint(const QPointF &a, const QPointF &b, const QPointF &origin, QPointF &out) const
{
    return m_shape && m_shape->intersectItemBorder(a, b, origin, m_zoom, this, out);
}

QRectF ShapeClient::itemRect() const
{
    const QSizeF s = size();
    return QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height());
}

QString ShapeClient::cutToWidth(const QString &text, const QFontMetricsF &metrics, double width)
{
    // A word wider than the room would stand out of it at both ends: the title is cut there,
    // at its end, with an ellipsis; the words before it wrap as they do.
    int start = 0;
    // Each pass takes one word, from start up to end. If the second word of three is too wide, the
    // first is kept with its blank, and the other two are elided together to the width. Trailing
    // blanks give end == start and are not measured.
    while (start < text.size()) {
        while (start < text.size() && text.at(start).isSpace())
            ++start;
        int end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        if (end > start && metrics.horizontalAdvance(text.mid(start, end - start)) > width)
            return text.left(start) + metrics.elidedText(text.mid(start), Qt::ElideRight, width);
        start = end;
    }
    return text;
}

// The reference points into m_cutTitle, so a later call with other inputs changes the text behind
// it. The resolution is compared as well as the font, because the same point size takes more
// pixels on a finer device.
const QString &ShapeClient::titleCutToWidth(QPainter *painter, double width)
{
    const QFont font = painter->font();
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    CutTitle &kept = m_cutTitle;
    if (kept.width != width || kept.dpi != dpi || kept.text != text() || kept.font != font) {
        kept.text = text();
        kept.font = font;
        kept.dpi = dpi;
        kept.width = width;
        kept.cut = cutToWidth(kept.text, QFontMetricsF(font), width);
    }
    return kept.cut;
}

// Needs a bound shape; paint() has checked that before calling.
void ShapeClient::paintTitleInOutline(QPainter *painter, const QRectF &rect, int alignment, const QFont &font)
{
    TitleLayout *kept = m_titleLayout.get();
    if (kept && kept->shape == m_shape && kept->alignment == alignment && kept->rect == rect && kept->text == text()
        && kept->font == font) {
        painter->save();
        painter->setFont(font);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        kept->layout->draw(painter, QPointF(0, 0));
        painter->restore();
        m_titleRect = kept->bounds;
        return;
    }
    std::unique_ptr<QTextLayout> layout;
    // One call lays the title out, draws it, records its bounds and hands over the layout for the
    // next paint.
    m_shape->layoutTextInOutline(text(), rect, alignment, font, painter, &m_titleRect, &layout);
    // A shape without an outline draws its title as plain text, each time.
    if (!layout) {
        m_titleLayout.reset();
        return;
    }
    m_titleLayout = std::make_unique<TitleLayout>(
        TitleLayout{m_shape, text(), rect, alignment, font, std::move(layout), m_titleRect});
}

// Costs no more than a new layout at the next paint, as m_titleRect is kept.
void ShapeClient::releaseTitleLayout()
{
    m_titleLayout.reset();
}

void ShapeClient::refresh()
{
    m_titleLayout.reset();
    double points = m_itemFont.pointSizeF() * m_zoom;
    // In a tilted view the zoom follows the item's depth, a little at every step of a turn:
    // the title's size follows in quarter points, which the eye cannot tell apart, and most
    // steps keep the font they had.
    if (m_zoom != 1.0 && points > 0)
        points = std::max(0.25, std::round(points * 4) / 4);
    // A 10 point font gives 11.2 at zoom 1.12 and 11.3 at 1.13; both round to 11.25, so the second
    // step sets no font.
    if (!m_fontApplied || points != m_fontPoints) {
        QFont base = m_itemFont;
        // A font set in pixels reports a point size of -1 and is passed on unresized.
        if (points > 0)
            base.setPointSizeF(points);
        setFont(base);
        m_fontPoints = points;
        m_fontApplied = true;
    }
    // Comes after the font, since a title beside the shape is measured with it to find the item's
    // height.
    if (m_shape)
        m_shape->applyTitleLayout(m_zoom, this);
}

// Divides by scale() as the layout does when it measures, so the title is painted at the size it
// was fitted with: 24 points at scale 2 give 12.
QFont ShapeClient::paintedTitleFont() const
{
    QFont titleFont = font();
    if (scale() > 0 && titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() / scale());
    return titleFont;
}

QRectF ShapeClient::paintedTitleRect(QPainter *painter) const
{
    // Without a painter, or for flags outside 1 to 4, the answer is the rectangle the last paint
    // left.
    if (!painter || textFlags() < 1 || textFlags() > 4)
        return m_titleRect;
    painter->save();
    painter->setFont(paintedTitleFont());
    const QRectF measured = painter->boundingRect(itemRect(), titleAlignment(), text());
    painter->restore();
    return measured;
}

void ShapeClient::paint(QPainter *painter, bool selected, bool highlighted, double shadow, double opacity)
{
    if (!m_shape || !painter)
        return;
    const QFont titleFont = paintedTitleFont();
    painter->setFont(titleFont);
    const int alignment = titleAlignment();

    const double previousOpacity = painter->opacity();
    // The opacity is for the shape alone and is put back before the title and the selection are
    // drawn. The painter's font, pen and brush are not restored.
    painter->setOpacity(previousOpacity * opacity);
    painter->setPen(outlinePen());
    painter->setBrush(fillBrush());
    m_shape->paint(painter, this, m_zoom, selected, false, true, m_paintFlag, shadow);
    painter->setOpacity(previousOpacity);

    const QRectF r = itemRect();
    if (textFlags() == 5) {
        // No title is drawn for this flag; the middle half of the item is recorded instead. An
        // item of 200 by 100 gives 100 by 50, starting at (-50, -25).
        m_titleRect = QRectF(r.left() + r.width() / 4, r.top() + r.height() / 4, r.width() / 2, r.height() / 2);
    } else {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(textPen());
        if (textFlags() == 0) {
            paintTitleInOutline(painter, r, alignment, titleFont);
        } else {
            painter->setRenderHint(QPainter::TextAntialiasing, true);
            painter->drawText(r, alignment, titleCutToWidth(painter, r.width()), &m_titleRect);
        }
    }

    // A highlight is framed even on a shape that draws its own selection, but an unselected item
    // gets no frame either way.
    if (selected && (!m_shape->drawsOwnSelection() || highlighted)) {
        const int w = int(size().width());
        const int h = int(size().height());
        const int p = highlighted ? m_highlightLineWidth : m_selectionLineWidth;
        // Pulled in by half the pen so that the stroke stays within the item: width 100 and pen 4
        // give -48 to 48, and the stroke reaches -50 and 50. Halves are whole numbers, so a pen of
        // 3 moves in by 1 and spills over by 0.5.
        const QRectF outline(QPointF(p / 2 - w / 2, p / 2 - h / 2), QPointF(w / 2 - p / 2, h / 2 - p / 2));
        // A pen a pixel wide or less is drawn by a quick path of its own, dots and all; so is
        // any pen under a turned or sheared picture.
        const QTransform transform = painter->combinedTransform();
        const double scale = std::sqrt(std::max(transform.m11() * transform.m11() + transform.m12() * transform.m12(),
                                                transform.m21() * transform.m21() + transform.m22() * transform.m22()));
        // A pen of 2 at scale 0.5 is one pixel wide and is stroked directly; at scale 1 it is two,
        // and the kept dots are filled instead.
        const bool stroked = highlighted || transform.type() > QTransform::TxScale || p * scale <= 1;
        if (stroked) {
            painter->setBrush(Qt::NoBrush);
            if (highlighted)
                painter->setPen(QPen(QBrush(m_highlightColor), p, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            else
                painter->setPen(QPen(QBrush(m_selectionColor), p, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawRect(outline);
        } else {
            if (!m_selectionOutline || m_selectionOutline->rect != outline || m_selectionOutline->width != p) {
                const QPen dotted(QBrush(m_selectionColor), p, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
                QPainterPath path;
                path.addRect(outline);
                // Flattened once too: its round dots would be flattened again at every fill.
                QPainterPath dots;
                // With the default odd-even rule, places where two dots overlap would be left as
                // holes.
                dots.setFillRule(Qt::WindingFill);
                for (const QPolygonF &dot : QPainterPathStroker(dotted).createStroke(path).toSubpathPolygons())
                    dots.addPolygon(dot);
                m_selectionOutline = std::make_unique<SelectionOutline>(SelectionOutline{outline, p, dots});
            }
            // The dots are already outlines of the stroke, so the brush carries the colour and a
            // pen would thicken them.
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_selectionColor);
            painter->drawPath(m_selectionOutline->dots);
        }
    }
}

} // namespace ShapeLib
} // namespace Orvan
