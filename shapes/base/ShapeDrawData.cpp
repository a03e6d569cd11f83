/*
 * Keeps one item's drawing state and turns it into the fonts, brushes and pens that shapes paint
 * with. Changes to the base font or the scale run through updateFont, which derives the effective
 * font. The fill brush and the ghost image are made on first request and kept until a setter they
 * depend on invalidates them. Behind the brush and the scaled font stand tables, one set per
 * thread, through which objects that look alike share a single value.
 */
#include "shapes/base/ShapeDrawData.h"

#include <QBrush>
#include <QHash>
#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>

#include <cmath>

namespace Orvan {
namespace ShapeLib {

namespace {

// A map of thousands of ideas comes in a few fills and title sizes: ideas that look alike
// share one brush and one font, which is what keeps a large map's items small. Far more
// entries than any map needs; a process that meets more starts the table again.
constexpr int MostShared = 4096;

struct FillKey
{
    int style;
    QColor colour;
    // Only a gradient stands in the idea's size.
    QSizeF size;
    bool operator==(const FillKey &other) const
    {
        return style == other.style && colour == other.colour && size == other.size;
    }
};

uint qHash(const FillKey &key, uint seed = 0)
{
    return ::qHash(key.colour.rgba64(), seed) ^ ::qHash(key.size.width(), seed) ^ ::qHash(key.size.height(), seed)
           ^ uint(key.style);
}

// Pairs the unscaled base font with the wanted size, so a lookup need not build the scaled font
// first.
struct FontKey
{
    QFont font;
    double points;
    // The attributes a font sets, too: what it leaves unset comes from where it is drawn.
    bool operator==(const FontKey &other) const
    {
        return points == other.points && font == other.font && font.resolve() == other.font.resolve();
    }
};

uint qHash(const FontKey &key, uint seed = 0)
{
    return ::qHash(key.font, seed) ^ ::qHash(key.points, seed);
}

// Returns the table's value for the key and calls make only on a miss. The value is returned by
// copy, so fonts and brushes already handed out outlive the clearing of the table, which happens
// when a new key meets 4096 entries.
template <typename Key, typename Value, typename Make>
Value shared(QHash<Key, Value> &table, const Key &key, Make make)
{
    const auto found = table.constFind(key);
    if (found != table.constEnd())
        return found.value();
    if (table.size() >= MostShared)
        table.clear();
    const Value value = make();
    table.insert(key, value);
    return value;
}

} // namespace

ShapeDrawData::ShapeDrawData()
    : m_fillColor(Qt::lightGray)
    , m_color2(Qt::transparent)
    , m_color3(Qt::black)
{
}

// The base point size drops the fraction, so a 10.5 point font gives 10. The effective font starts
// equal to the base font because the scale starts at 1.
ShapeDrawData::ShapeDrawData(const QMatrix &matrix, const QString &text, const QFont &font, int titleLocation)
    : m_matrix(matrix)
    , m_inverseMatrix(matrix.inverted())
    , m_text(drawnTitle(text))
    , m_font(font)
    , m_baseFont(font)
    , m_textFlags(titleLocation)
    , m_fillColor(Qt::lightGray)
    , m_color2(Qt::transparent)
    , m_color3(Qt::black)
    , m_basePointSize(int(font.pointSizeF()))
{
}

ShapeDrawData::ShapeDrawData(const ShapeDrawData &other)
{
    *this = other;
}

// Written by hand because of the flags, so a new member has to be added here as well.
// Self-assignment returns early and leaves the dirty flags as they are.
ShapeDrawData &ShapeDrawData::operator=(const ShapeDrawData &other)
{
    if (this == &other)
        return *this;
    m_matrix = other.m_matrix;
    m_inverseMatrix = other.m_inverseMatrix;
    m_text = other.m_text;
    m_font = other.m_font;
    m_baseFont = other.m_baseFont;
    m_textFlags = other.m_textFlags;
    m_size = other.m_size;
    m_shapeSize = other.m_shapeSize;
    m_shapeOffset = other.m_shapeOffset;
    m_fillColor = other.m_fillColor;
    m_color2 = other.m_color2;
    m_color3 = other.m_color3;
    m_fillStyle = other.m_fillStyle;
    // The brush itself is not copied, so the flag has to be false, or this object would go on
    // handing out the brush of its former colour.
    m_fillBrushReady = false;
    m_image = other.m_image;
    m_ghostImage = other.m_ghostImage;
    m_ghostReady = other.m_ghostReady;
    m_basePointSize = other.m_basePointSize;
    m_scale = other.m_scale;
    m_data = other.m_data;
    m_paintDirty = true;
    m_textDirty = true;
    m_geometryDirty = true;
    return *this;
}

ShapeDrawData::~ShapeDrawData() = default;

// The inverse is always renewed along with the matrix, as border tests and brush transforms rely
// on the pair. For a matrix that cannot be inverted, Qt gives the identity.
void ShapeDrawData::setMatrix(const QMatrix &matrix)
{
    if (matrix == m_matrix)
        return;
    m_matrix = matrix;
    m_inverseMatrix = matrix.inverted();
    m_geometryDirty = true;
}

void ShapeDrawData::setText(const QString &text)
{
    // Compares the title after cutting, so an edit beyond the cut of a long title does not cause a
    // new layout.
    const QString drawn = drawnTitle(text);
    if (drawn == m_text)
        return;
    m_text = drawn;
    m_textDirty = true;
}

QString ShapeDrawData::drawnTitle(const QString &title)
{
    if (title.size() <= MaxDrawnTitleLength)
        return title;
    // A title of 1000 units passes whole; one of 1001 keeps 999 plus the ellipsis, 1000 again. If
    // the last kept unit is the first half of a surrogate pair it goes too, leaving 998 plus the
    // ellipsis.
    int cut = MaxDrawnTitleLength - 1;
    if (title.at(cut - 1).isHighSurrogate())
        --cut;
    return title.left(cut) + QChar(0x2026);
}

// Compares with the base font, not the scaled one, so setting the same font again at another scale
// changes nothing.
void ShapeDrawData::setFont(const QFont &font)
{
    if (font == m_baseFont)
        return;
    m_baseFont = font;
    updateFont();
    m_textDirty = true;
}

void ShapeDrawData::setTextFlags(int flags)
{
    if (flags == m_textFlags)
        return;
    m_textFlags = flags;
    m_textDirty = true;
}

void ShapeDrawData::setFillStyle(int style)
{
    if (style == m_fillStyle)
        return;
    m_fillStyle = style;
    m_paintDirty = true;
    m_fillBrushReady = false;
}

void ShapeDrawData::setSize(const QSizeF &size)
{
    if (qFuzzyCompare(size.width(), m_size.width()) && qFuzzyCompare(size.height(), m_size.height()))
        return;
    m_size = size;
    m_geometryDirty = true;
    // Gradients are laid out over this size, so the brush has to be fetched again. setShapeSize
    // needs no such step, since the brush does not use the shape size.
    m_fillBrushReady = false;
}

void ShapeDrawData::setShapeSize(const QSizeF &size)
{
    if (qFuzzyCompare(size.width(), m_shapeSize.width()) && qFuzzyCompare(size.height(), m_shapeSize.height()))
        return;
    m_shapeSize = size;
    m_geometryDirty = true;
}

void ShapeDrawData::setShapeOffset(const QPointF &offset)
{
    if (offset == m_shapeOffset)
        return;
    m_shapeOffset = offset;
    m_geometryDirty = true;
}

void ShapeDrawData::setFillColor(const QColor &colour)
{
    if (colour == m_fillColor)
        return;
    m_fillColor = colour;
    m_paintDirty = true;
    m_fillBrushReady = false;
}

// Leaves the fill brush alone, as only the outline uses this colour and its pen is built on each
// request.
void ShapeDrawData::setColor2(const QColor &colour)
{
    if (colour == m_color2)
        return;
    m_color2 = colour;
    m_paintDirty = true;
}

void ShapeDrawData::setColor3(const QColor &colour)
{
    if (colour == m_color3)
        return;
    m_color3 = colour;
    m_paintDirty = true;
}

void ShapeDrawData::setImage(const QImage &image)
{
    m_image = image;
    m_ghostImage = QImage();
    // A null image has a null ghost, so there is nothing left to make.
    m_ghostReady = image.isNull();
}

QImage ShapeDrawData::ghostImage() const
{
    if (!m_ghostReady) {
        m_ghostImage = ghostOf(m_image);
        m_ghostReady = true;
    }
    return m_ghostImage;
}

// Clears only the owner's three flags; the cached brush and ghost image stay valid.
void ShapeDrawData::clearDirty()
{
    m_paintDirty = false;
    m_textDirty = false;
    m_geometryDirty = false;
}

void ShapeDrawData::setBasePointSize(int size)
{
    m_basePointSize = size;
}

void ShapeDrawData::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    updateFont();
    m_textDirty = true;
}

void ShapeDrawData::clearData()
{
    m_data.resize(0);
    m_paintDirty = true;
}

bool ShapeDrawData::hasData(int index) const
{
    return index >= 0 && index < m_data.size();
}

// Grows the list to reach the index: index 3 on an empty list makes four entries, of which 0 to 2
// hold invalid variants though hasData reports them as present. A negative index is ignored.
void ShapeDrawData::setData(int index, const QVariant &value)
{
    if (index < 0)
        return;
    if (index >= m_data.size())
        m_data.resize(index + 1);
    m_data[index] = value;
}

QVariant ShapeDrawData::data(int index) const
{
    return hasData(index) ? m_data.at(index) : QVariant();
}

// Base 12 at scale 1.5 gives 18 points. A font sized in pixels reports -1 points and so stays
// unscaled.
void ShapeDrawData::updateFont()
{
    const double points = m_baseFont.pointSizeF() * m_scale;
    // A zero or negative size would only make QFont warn; keep the base size then.
    if (!(points > 0) || points == m_baseFont.pointSizeF()) {
        m_font = m_baseFont;
        return;
    }
    // One table per thread, so lookups need no lock.
    thread_local QHash<FontKey, QFont> fonts;
    m_font = shared(fonts, FontKey{m_baseFont, points}, [&]() {
        QFont scaled = m_baseFont;
        scaled.setPointSizeF(points);
        return scaled;
    });
}

QBrush ShapeDrawData::fillBrush() const
{
    if (!m_fillBrushReady) {
        const bool gradient = m_fillStyle == FillStyleLinearGradient || m_fillStyle == FillStyleRadialGradient;
        thread_local QHash<FillKey, QBrush> brushes;
        // Plain and pattern fills use the same invalid size in the key, so items of different
        // sizes share one brush; a gradient gets an entry per size.
        m_fillBrush = shared(brushes, FillKey{m_fillStyle, m_fillColor, gradient ? m_size : QSizeF()},
                             [this]() { return makeFillBrush(); });
        m_fillBrushReady = true;
    }
    return m_fillBrush;
}

QBrush ShapeDrawData::makeFillBrush() const
{
    const double w = m_size.width();
    const double h = m_size.height();
    // Qt's enum has the solid brush at 1, so the styles are shifted by one: 1 becomes
    // Dense1Pattern and 13 becomes DiagCrossPattern.
    if (m_fillStyle >= 1 && m_fillStyle <= 13)
        return QBrush(m_fillColor, Qt::BrushStyle(m_fillStyle + 1));
    if (m_fillStyle == FillStyleLinearGradient) {
        // The coordinates are centred on the item: for 200 x 100 the ramp runs from (-50, -25) to
        // (50, 25), and the end colours fill the rest. A factor of 80 in lighter() darkens.
        QLinearGradient gradient(QPointF(-w / 4, -h / 4), QPointF(w / 4, h / 4));
        gradient.setColorAt(0, m_fillColor.lighter(120));
        gradient.setColorAt(1, m_fillColor.lighter(80));
        return QBrush(gradient);
    }
    if (m_fillStyle == FillStyleRadialGradient) {
        // The radius is the full diagonal: for 300 x 400 it is 500 around (-75, -100). The
        // farthest corner lies 375 away, so the ramp is only three quarters through there.
        QRadialGradient gradient(QPointF(-w / 4, -h / 4), std::sqrt(w * w + h * h));
        gradient.setColorAt(0, m_fillColor.lighter(120));
        gradient.setColorAt(1, m_fillColor.lighter(80));
        return QBrush(gradient);
    }
    if (m_fillStyle == FillStyleOutlineOnly)
        return QBrush(Qt::NoBrush);
    return QBrush(m_fillColor, Qt::SolidPattern);
}

// Has to agree with outlinePen: for other styles it returns the colour a NoPen pen reports.
QColor ShapeDrawData::outlineColor() const
{
    return m_fillStyle == FillStyleOutlineOnly ? m_color2 : QPen(Qt::NoPen).color();
}

QPen ShapeDrawData::outlinePen() const
{
    if (m_fillStyle == FillStyleOutlineOnly)
        return QPen(QBrush(m_color2), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return QPen(Qt::NoPen);
}

QPen ShapeDrawData::textPen() const
{
    return QPen(QBrush(m_color3), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Title location 1 aligns to the bottom, 2 to the top and the rest to the centre, all wrapped at
// words.
int ShapeDrawData::titleAlignment() const
{
    switch (m_textFlags) {
    case 1:
        return Qt::TextWordWrap | Qt::AlignBottom | Qt::AlignHCenter;
    case 2:
        return Qt::TextWordWrap | Qt::AlignTop | Qt::AlignHCenter;
    default:
        return Qt::TextWordWrap | Qt::AlignCenter;
    }
}

QImage ShapeDrawData::ghostOf(const QImage &image)
{
    if (image.isNull())
        return QImage();
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) {
        QImage ghost(image.size(), QImage::Format_RGB32);
        ghost.fill(QColor(Qt::darkGray));
        return ghost;
    }
    // Premultiplied pixels are converted first, because the loop writes plain grey next to a lower
    // alpha, which is not a valid premultiplied value.
    QImage ghost = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ghost.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(ghost.scanLine(y));
        for (int x = 0; x < ghost.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // Caps the opacity at 0x80 and keeps lower values: alpha 0xFF gives 0x80808080 and
            // alpha 0x40 gives 0x40808080. Fully transparent pixels are left as they are.
            if (alpha > 0x80)
                line[x] = 0x80808080u;
            else if (alpha != 0)
                line[x] = (QRgb(alpha) << 24) | 0x808080u;
        }
    }
    return ghost;
}

} // namespace ShapeLib
} // namespace Orvan
