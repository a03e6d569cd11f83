#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMatrix>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVector>

class QBrush;
class QPen;

namespace Orvan {
namespace ShapeLib {

// The drawing state one shared shape is painted with: the item's matrix and sizes, its title
// and fonts, its colours, fill style and image. Shapes never keep any of this themselves.
// Each setter marks one of three dirty flags only when the value really changes; the owner
// reads and clears them.
class ShapeDrawData
{
public:
    // Fill styles the shapes treat specially; 1 to 13 are Qt's brush patterns.
    static constexpr int FillStyleLinearGradient = 14;
    static constexpr int FillStyleRadialGradient = 15;
    static constexpr int FillStyleOutlineOnly = 16;
    // A shape draws, measures and fits at most this much of its title: a map shows an overview,
    // and every layout of a title costs what it lays out, many times over while it is fitted.
    static constexpr int MaxDrawnTitleLength = 1000;

    ShapeDrawData();
    ShapeDrawData(const QMatrix &matrix, const QString &text, const QFont &font, int titleLocation);
    // Copies mark everything dirty: the copy has not been acted on yet.
    ShapeDrawData(const ShapeDrawData &other);
    ShapeDrawData &operator=(const ShapeDrawData &other);
    virtual ~ShapeDrawData();

    virtual void setMatrix(const QMatrix &matrix);
    virtual void setText(const QString &text);
    virtual void setFont(const QFont &font);
    virtual void setTextFlags(int flags);
    virtual void setFillStyle(int style);
    virtual void setSize(const QSizeF &size);
    virtual void setShapeSize(const QSizeF &size);
    virtual void setShapeOffset(const QPointF &offset);
    virtual void setFillColor(const QColor &colour);
    virtual void setColor2(const QColor &colour);
    virtual void setColor3(const QColor &colour);
    virtual void setImage(const QImage &image);
    virtual void clearDirty();
    virtual void setBasePointSize(int size);
    virtual void setScale(double scale);
    virtual void clearData();
    virtual bool hasData(int index) const;
    virtual void setData(int index, const QVariant &value);

    QMatrix matrix() const { return m_matrix; }
    QMatrix inverseMatrix() const { return m_inverseMatrix; }
    // The title as drawn: the whole title, or its start and an ellipsis.
    QString text() const { return m_text; }
    // The effective font: the base font's point size times the font scale.
    QFont font() const { return m_font; }
    QFont baseFont() const { return m_baseFont; }
    int textFlags() const { return m_textFlags; }
    QSizeF size() const { return m_size; }
    QSizeF shapeSize() const { return m_shapeSize; }
    QPointF shapeOffset() const { return m_shapeOffset; }
    QColor fillColor() const { return m_fillColor; }
    QColor color2() const { return m_color2; }
    QColor color3() const { return m_color3; }
    int fillStyle() const { return m_fillStyle; }
    QImage image() const { return m_image; }
    // The image faded, for a shape drawn in the ghost form; made when first asked for, as few
    // items ever draw it.
    QImage ghostImage() const;
    int basePointSize() const { return m_basePointSize; }
    double scale() const { return m_scale; }
    // An invalid variant out of range.
    QVariant data(int index) const;
    int dataCount() const { return m_data.size(); }

    bool isPaintDirty() const { return m_paintDirty; }
    bool isTextDirty() const { return m_textDirty; }
    bool isGeometryDirty() const { return m_geometryDirty; }

    QBrush fillBrush() const;
    // The colour of outlinePen(), without making the pen.
    QColor outlineColor() const;
    QPen outlinePen() const;
    QPen textPen() const;
    // Qt alignment flags of the title for the title location.
    int titleAlignment() const;

    // A grey, half-transparent copy for shadows: ARGB pixels turn grey at no more than half
    // opacity; any other format gives a uniformly dark grey picture of the same size.
    static QImage ghostOf(const QImage &image);
    // The title as a shape draws it: unchanged up to the longest drawn, else cut there (never
    // inside a character's surrogate pair) with an ellipsis.
    static QString drawnTitle(const QString &title);

private:
    void updateFont();

    QMatrix m_matrix;
    QMatrix m_inverseMatrix;
    QString m_text;
    QFont m_font;
    QFont m_baseFont;
    int m_textFlags = 0;
    QSizeF m_size{0, 0};
    QSizeF m_shapeSize{0, 0};
    QPointF m_shapeOffset{0, 0};
    QColor m_fillColor;
    QColor m_color2;
    QColor m_color3;
    int m_fillStyle = 0;
    QImage m_image;
    mutable QImage m_ghostImage;
    mutable bool m_ghostReady = true;
    int m_basePointSize = 12;
    double m_scale = 1.0;
    QVector<QVariant> m_data;
    bool m_paintDirty = true;
    bool m_textDirty = true;
    bool m_geometryDirty = true;
    // The fill brush, made again only when the colour, style or size changes: every paint
    // asks for it, and a gradient costs several allocations.
    QBrush makeFillBrush() const;
    mutable QBrush m_fillBrush;
    mutable bool m_fillBrushReady = false;
};

} // namespace ShapeLib
} // namespace Orvan
