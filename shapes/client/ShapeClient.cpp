#include "shapes/client/ShapeClient.h"

#include "shapes/base/Shape.h"
#include "shapes/pictures/ShapeImage.h"

#include <QPainter>
#include <QPen>
#include <QTextLayout>

namespace Orvan {
namespace ShapeLib {

struct ShapeClient::TitleGlyphs
{
    QPointer<Shape> shape;
    QString text;
    QRectF rect;
    int alignment = 0;
    QFont font;
    std::unique_ptr<QTextLayout> layout;
    QRectF bounds;
};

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

void ShapeClient::bindPlaceholder()
{
    m_shape = new ShapeImageDummy;
    m_ownsShape = true;
}

void ShapeClient::releaseOwnedShape()
{
    if (m_ownsShape && m_shape)
        delete m_shape.data();
    m_shape.clear();
    m_ownsShape = false;
}

void ShapeClient::setShapeTarget(Shape *shape)
{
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
    ShapeDrawData::setFillColor(colour);
}

void ShapeClient::setColor2(const QColor &colour)
{
    ShapeDrawData::setColor2(colour);
}

void ShapeClient::setTitle(const QString &title, bool refit)
{
    if (title == text())
        return;
    setText(title);
    if (refit && m_shape)
        m_shape->fitTitle(this);
    refresh();
}

void ShapeClient::setItemFont(const QFont &font, bool refit)
{
    if (font == m_itemFont)
        return;
    m_itemFont = font;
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

bool ShapeClient::borderPoint(const QPointF &a, const QPointF &b, const QPointF &origin, QPointF &out) const
{
    return m_shape && m_shape->intersectItemBorder(a, b, origin, m_zoom, this, out);
}

QRectF ShapeClient::itemRect() const
{
    const QSizeF s = size();
    return QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height());
}

void ShapeClient::paintTitleInOutline(QPainter *painter, const QRectF &rect, int alignment, const QFont &font)
{
    TitleGlyphs *glyphs = m_titleGlyphs.get();
    const bool known = glyphs && glyphs->shape == m_shape && glyphs->alignment == alignment && glyphs->rect == rect
        && glyphs->text == text() && glyphs->font == font;
    if (!known) {
        if (!glyphs) {
            m_titleGlyphs = std::make_unique<TitleGlyphs>();
            glyphs = m_titleGlyphs.get();
        }
        m_shape->layoutTextInOutline(text(), rect, alignment, font, nullptr, &glyphs->bounds, &glyphs->layout);
        // A shape without an outline draws its title itself, each time.
        if (!glyphs->layout) {
            m_titleGlyphs.reset();
            m_shape->layoutTextInOutline(text(), rect, alignment, font, painter, &m_titleRect);
            return;
        }
        glyphs->shape = m_shape;
        glyphs->text = text();
        glyphs->rect = rect;
        glyphs->alignment = alignment;
        glyphs->font = font;
    }
    painter->save();
    painter->setFont(font);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    glyphs->layout->draw(painter, QPointF(0, 0));
    painter->restore();
    m_titleRect = glyphs->bounds;
}

void ShapeClient::refresh()
{
    m_titleGlyphs.reset();
    QFont base = m_itemFont;
    const float points = float(m_itemFont.pointSizeF()) * float(m_zoom);
    if (points > 0)
        base.setPointSizeF(points);
    setFont(base);
    if (m_shape)
        m_shape->applyTitleLayout(m_zoom, this);
}

void ShapeClient::paint(QPainter *painter, bool selected, bool highlighted, double shadow, double opacity)
{
    if (!m_shape || !painter)
        return;
    QFont titleFont = font();
    if (scale() > 0 && titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() / scale());
    painter->setFont(titleFont);
    const int alignment = titleAlignment();

    const double previousOpacity = painter->opacity();
    painter->setOpacity(previousOpacity * opacity);
    painter->setPen(outlinePen());
    painter->setBrush(fillBrush());
    m_shape->paint(painter, this, m_zoom, selected, false, true, m_paintFlag, shadow);
    painter->setOpacity(previousOpacity);

    const QRectF r = itemRect();
    if (textFlags() == 5) {
        m_titleRect = QRectF(r.left() + r.width() / 4, r.top() + r.height() / 4, r.width() / 2, r.height() / 2);
    } else {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(textPen());
        if (textFlags() == 0) {
            paintTitleInOutline(painter, r, alignment, titleFont);
        } else {
            painter->setRenderHint(QPainter::TextAntialiasing, true);
            painter->drawText(r, alignment, text(), &m_titleRect);
        }
    }

    if (selected && (!m_shape->drawsOwnSelection() || highlighted)) {
        const int w = int(size().width());
        const int h = int(size().height());
        const int p = highlighted ? m_highlightLineWidth : m_selectionLineWidth;
        painter->setBrush(Qt::NoBrush);
        if (highlighted)
            painter->setPen(QPen(QBrush(m_highlightColor), p, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        else
            painter->setPen(QPen(QBrush(m_selectionColor), p, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawRect(QRectF(QPointF(p / 2 - w / 2, p / 2 - h / 2), QPointF(w / 2 - p / 2, h / 2 - p / 2)));
    }
}

} // namespace ShapeLib
} // namespace Orvan
