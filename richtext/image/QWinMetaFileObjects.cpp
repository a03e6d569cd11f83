// Replaying a metafile's objects (pens, brushes, fonts), text and device-independent bitmaps.
#include "richtext/image/QWinMetaFile.h"

#include "richtext/RichTextLogging.h"
#include "richtext/image/WinObjHandle.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>

#include <cstdlib>

namespace Orvan {
namespace UIUtil {

namespace {

// Bitmaps whose header claims more than this are not decoded: the header is outside data.
constexpr qint64 kMaxBitmapPixels = 32 * 1024 * 1024;
// A separate limit for each side, because a strip such as 100000 x 1 would pass the pixel limit
// alone.
constexpr int kMaxBitmapSide = 16384;

// Byte k of a record's parameters, which are little-endian words.
uchar wmfParamByte(const qint16 *p, int k)
{
    // Two bytes share each word, the even one in the low half: for p[0] = 0x1234, byte 0 is 0x34
    // and byte 1 is 0x12.
    const quint16 word = quint16(p[k / 2]);
    return uchar(k % 2 == 0 ? word & 0xff : word >> 8);
}

// The three bytes are red, green and blue in that order. The caller must have checked that the
// record reaches byteOffset + 2.
QColor wmfColorAtByte(const qint16 *p, int byteOffset)
{
    return QColor(wmfParamByte(p, byteOffset), wmfParamByte(p, byteOffset + 1), wmfParamByte(p, byteOffset + 2));
}

// Operations without a case here, such as those that involve a pattern, fall back to plainly
// copying the source.
QPainter::CompositionMode winRopToCompositionMode(quint32 rop)
{
    switch (rop) {
    case 0x00EE0086: return QPainter::RasterOp_SourceOrDestination;     // SRCPAINT
    case 0x008800C6: return QPainter::RasterOp_SourceAndDestination;    // SRCAND
    case 0x00660046: return QPainter::RasterOp_SourceXorDestination;    // SRCINVERT
    case 0x00440328: return QPainter::RasterOp_SourceAndNotDestination; // SRCERASE
    case 0x00330008: return QPainter::RasterOp_NotSource;               // NOTSRCCOPY
    case 0x001100A6: return QPainter::RasterOp_NotSourceAndNotDestination; // NOTSRCERASE
    case 0x00BB0226: return QPainter::RasterOp_NotSourceOrDestination;  // MERGEPAINT
    case 0x00550009: return QPainter::RasterOp_NotDestination;          // DSTINVERT
    case 0x00000042: return QPainter::RasterOp_ClearDestination;        // BLACKNESS
    case 0x00FF0062: return QPainter::RasterOp_SetDestination;          // WHITENESS
    default: return QPainter::CompositionMode_Source; // SRCCOPY, MERGECOPY, PATCOPY, PATPAINT, PATINVERT, others
    }
}

quint32 wmfRop(const qint16 *p)
{
    // The low word comes first: 0x0086 followed by 0x00EE gives 0x00EE0086. The casts to quint16
    // keep a negative low word from spreading its sign over the high half.
    return quint32(quint16(p[0])) | (quint32(quint16(p[1])) << 16);
}

// A bitmap header's claimed size, read before Qt allocates for it.
bool dibSizeIsSane(const QByteArray &dib)
{
    const auto *d = reinterpret_cast<const uchar *>(dib.constData());
    if (dib.size() < 12)
        return false;
    // The header's own size tells the two layouts apart: a 12-byte header holds 16-bit sides, any
    // other is read as holding 32-bit ones. Neither branch reads past byte 11, which the length
    // check above covers.
    const quint32 headerSize = quint32(d[0]) | (quint32(d[1]) << 8) | (quint32(d[2]) << 16) | (quint32(d[3]) << 24);
    qint64 width = 0;
    qint64 height = 0;
    if (headerSize == 12) {
        width = qint16(d[4] | (d[5] << 8));
        height = qint16(d[6] | (d[7] << 8));
    } else {
        width = qint32(quint32(d[4]) | (quint32(d[5]) << 8) | (quint32(d[6]) << 16) | (quint32(d[7]) << 24));
        height = qint32(quint32(d[8]) | (quint32(d[9]) << 8) | (quint32(d[10]) << 16) | (quint32(d[11]) << 24));
    }
    // A negative height marks a bitmap stored top-down, so only the magnitude counts. In 64 bits
    // even the lowest int has a positive counterpart.
    width = std::llabs(width);
    height = std::llabs(height);
    // 16384 x 2048 is exactly the pixel limit and passes; 16384 x 2049 is refused. A zero side
    // passes here and is left to the decoder.
    return width <= kMaxBitmapSide && height <= kMaxBitmapSide && width * height <= kMaxBitmapPixels;
}

// A device-independent bitmap becomes a BMP file by a 14-byte file header in front of it.
QImage dibToImage(const qint16 *p, int n, int startByte)
{
    // n counts words and startByte counts bytes: 12 words with the bitmap at byte 22 leave 2
    // bytes.
    const int length = n * 2 - startByte;
    if (length <= 0) {
        qCWarning(lcRichText, "QWinMetaFile::dibToBmp: invalid bitmap ");
        return QImage();
    }
    QByteArray dib(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        dib[i] = char(wmfParamByte(p, startByte + i));
    QImage image;
    if (dibSizeIsSane(dib)) {
        // The file size field counts the 14 header bytes too and is written lowest byte first:
        // 1064 bytes of bitmap give 1078, stored as 0x36, 0x04, 0, 0. The header's other fields
        // stay zero.
        const quint32 total = quint32(length) + 14;
        QByteArray bmp(14, '\0');
        bmp[0] = 'B';
        bmp[1] = 'M';
        for (int i = 0; i < 4; ++i)
            bmp[2 + i] = char((total >> (8 * i)) & 0xff);
        bmp.append(dib);
        image = QImage::fromData(bmp, "BMP");
    }
    // Reached with a null image both when the claimed size was refused and when Qt could not
    // decode the data.
    if (image.isNull())
        qCWarning(lcRichText, "QWinMetaFile::dibToBmp: invalid bitmap ");
    return image;
}

} // namespace

// Dispatches on the record's function number. p points to the parameters and n is their count in
// words; the handlers compare n with what they read, since the count comes from the file. A record
// that matches no case is skipped and the replay goes on.
void QWinMetaFile::playObjectRecord(quint16 function, const qint16 *p, int n)
{
    switch (function) {
    case 0x012D: // SELECTOBJECT
        if (n >= 1)
            selectObject(p[0]);
        break;
    case 0x01F0: // DELETEOBJECT
        if (n >= 1)
            deleteObject(p[0]);
        break;
    case 0x00F7: // CREATEPALETTE
    case 0x01F9: // CREATEPATTERNBRUSH
    case 0x06FF: // CREATEREGION
        createPlaceholderObject();
        break;
    case 0x02FA:
        createPenIndirect(p, n);
        break;
    case 0x02FB:
        createFontIndirect(p, n);
        break;
    case 0x02FC:
        createBrushIndirect(p, n);
        break;
    case 0x0940:
        dibBitBlt(p, n);
        break;
    case 0x0B41:
        dibStretchBlt(p, n);
        break;
    case 0x0142:
        dibCreatePatternBrush(p, n);
        break;
    case 0x0F43:
        stretchDib(p, n);
        break;
    default:
        break; // records without an effect, and unknown ones
    }
}

// Takes ownership of the handle and puts it into the lowest free slot. Create records carry no
// index, so the file relies on this order: with slots 0 to 2 taken and 1 deleted, the next object
// becomes number 1. When the table is full, the handle is destroyed on return.
void QWinMetaFile::addHandle(WinObjHandle *handle)
{
    std::unique_ptr<WinObjHandle> owned(handle);
    for (auto &slot : m_objectHandles) {
        if (!slot) {
            slot = std::move(owned);
            return;
        }
    }
    qCWarning(lcRichText, "QWinMetaFile error: handle table full !");
}

// An index outside the table or an empty slot leaves the painter as it was.
void QWinMetaFile::selectObject(int index)
{
    if (index >= 0 && index < ObjectTableSize && m_objectHandles[index])
        m_objectHandles[index]->apply(m_painter);
}

// Frees the slot for the next created object. A pen, brush or font already selected stays in
// effect, because the painter holds its own copy.
void QWinMetaFile::deleteObject(int index)
{
    if (index >= 0 && index < ObjectTableSize)
        m_objectHandles[index].reset();
}

// Fills a slot for an object that cannot be drawn with, so that later objects keep their numbers.
// After a pen in slot 0 and a palette in slot 1, a brush must land in slot 2; without the
// placeholder it would take slot 1.
void QWinMetaFile::createPlaceholderObject()
{
    addHandle(new WinObjPenHandle);
    qCWarning(lcRichText, "QWinMetaFile: unimplemented createObject ");
}

void QWinMetaFile::createPenIndirect(const qint16 *p, int n)
{
    // The last colour byte read is byte 8, the low half of p[4], hence five words.
    if (n < 5)
        return;
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen};
    Qt::PenStyle style = Qt::SolidLine;
    if (p[0] >= 0 && p[0] <= 5)
        style = styles[p[0]];
    else
        qCWarning(lcRichText, "QWinMetaFile::createPenIndirect: invalid pen %d", int(p[0]));
    auto *handle = new WinObjPenHandle;
    handle->pen.setStyle(style);
    handle->pen.setColor(wmfColorAtByte(p, 6));
    handle->pen.setCapStyle(Qt::RoundCap);
    addHandle(handle);
}

void QWinMetaFile::createBrushIndirect(const qint16 *p, int n)
{
    if (n < 4)
        return;
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern,
                                             Qt::DiagCrossPattern};
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush, Qt::NoBrush /* hatched, above */,
                                            Qt::Dense4Pattern, Qt::HorPattern, Qt::VerPattern,
                                            Qt::Dense6Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern};
    // Read unsigned, a negative style becomes a large number, -1 being 65535, and ends in the
    // invalid branch instead of indexing the table.
    const quint16 style = quint16(p[0]);
    Qt::BrushStyle brushStyle = Qt::SolidPattern;
    // Style 2 takes its pattern from the hatch index in p[3]. Both invalid cases keep the solid
    // pattern set above, with the record's colour.
    if (style == 2) {
        if (p[3] >= 0 && p[3] <= 4)
            brushStyle = hatches[p[3]];
        else
            qCWarning(lcRichText, "QWinMetaFile::createBrushIndirect: invalid hatched brush ");
    } else if (style < 9) {
        brushStyle = styles[style];
    } else {
        qCWarning(lcRichText, "QWinMetaFile::createBrushIndirect: invalid brush ");
    }
    auto *handle = new WinObjBrushHandle;
    handle->brush = QBrush(wmfColorAtByte(p, 2), brushStyle);
    addHandle(handle);
}

void QWinMetaFile::createFontIndirect(const qint16 *p, int n)
{
    // Nine words hold the fixed part of the record; the face name starts after them at byte 18 and
    // may be missing.
    if (n < 9)
        return;
    // The file counts tenths of a degree counterclockwise, Qt whole degrees clockwise: 900 becomes
    // -90. The integer division drops fractions of a degree.
    m_rotation = p[2] / -10;
    QByteArray face;
    // The name ends at its zero byte or, without one, at the end of the record.
    for (int k = 18; k < n * 2; ++k) {
        const uchar c = wmfParamByte(p, k);
        if (c == 0)
            break;
        face.append(char(c));
    }
    auto *handle = new WinObjFontHandle;
    handle->font.setFamily(QString::fromLatin1(face));
    handle->font.setFixedPitch((wmfParamByte(p, 16) & 0x01) == 0);
    // The sign of the height is ignored: both 12 and -12 give 10 points. Heights of 2 or less
    // leave the font's default size, since Qt accepts only positive point sizes.
    const int pointSize = std::abs(int(p[0])) - 2;
    if (pointSize > 0)
        handle->font.setPointSize(pointSize);
    // Qt's weights run from 0 to 99; the file's may be anything.
    handle->font.setWeight(qBound(0, p[4] >> 3, 99));
    handle->font.setItalic(wmfParamByte(p, 10) & 0x01);
    handle->font.setUnderline(wmfParamByte(p, 11) & 0x01);
    addHandle(handle);
}

// The record holds the length, the text, then y before x.
void QWinMetaFile::textOut(const qint16 *p, int n)
{
    if (n < 1 || p[0] < 0)
        return;
    const int length = p[0];
    // Text is padded to whole words: 5 characters take 3 words, so y is p[4], x is p[5] and the
    // record needs at least 6 words.
    const int textWords = (length + 1) / 2;
    if (n < 3 + textWords)
        return;
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char(wmfParamByte(p + 1, i));
    drawText(p[2 + textWords], p[1 + textWords], QString::fromLatin1(bytes), 0, nullptr, 0);
}

// Starts with y, x, the length and the options. The text begins at word 4, or at word 8 when
// options are set, as four more words then come before it.
void QWinMetaFile::extTextOut(const qint16 *p, int n)
{
    if (n < 4)
        return;
    const int options = p[3];
    const int startWord = options != 0 ? 8 : 4;
    // A record with options may end before word 8; the count would then be negative. Unlike in
    // textOut, a length that is too large is cut to what the record holds.
    const int available = qMax(0, (n - startWord) * 2);
    const int length = qBound(0, int(p[2]), available);
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = char(wmfParamByte(p + startWord, i));
    // The character advances follow the padded text, one word per character: for 5 characters they
    // start at word 7 and need 12 words in all. If they are not all there, the text is drawn in
    // one piece.
    const int advancesStart = (length + 1) / 2 + 4;
    const qint16 *advances = nullptr;
    int advanceCount = 0;
    if (options == 0 && n >= advancesStart + length) {
        advances = p + advancesStart;
        advanceCount = length;
    }
    drawText(p[1], p[0], QString::fromLatin1(bytes), options, advances, advanceCount);
}

void QWinMetaFile::drawText(int x, int y, const QString &text, int options, const qint16 *advances, int advanceCount)
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text) + metrics.descent();
    const int height = metrics.height();
    m_painter.save();
    int refX = x;
    int refY = y;
    // With this bit set, the text starts at the metafile's current position instead of the
    // record's.
    if (m_textAlign & 0x01) {
        refX = m_lastPosX;
        refY = m_lastPosY;
    }
    // Shifting to the point and back makes the text turn around (x, y) rather than around the
    // origin.
    if (m_rotation != 0) {
        m_painter.translate(x, y);
        m_painter.rotate(m_rotation);
        m_painter.translate(-x, -y);
    }
    // Right alignment is drawn like centring.
    if (m_textAlign & 0x06)
        refX -= width / 2;
    // Moves the box up so that its baseline lands on the reference point: with ascent 12 and
    // descent 3 the top goes 12 up, and drawTextBox adds the 12 again.
    if (m_textAlign & 0x08)
        refY -= height - metrics.descent();
    if (text.size() < 2 || options != 0 || !advances || advanceCount < text.size()) {
        drawTextBox(refX, refY, text);
    } else {
        drawTextBox(refX, refY, text.mid(0, 1));
        // Each character starts one advance after the previous one: from x 100 with advances 10, 8
        // and 9 they stand at 100, 110 and 118. The last advance is not needed.
        for (int i = 1; i < text.size(); ++i) {
            refX += advances[i - 1];
            drawTextBox(refX, refY, text.mid(i, 1));
        }
    }
    m_painter.restore();
}

// Text is filled as outlines: the file decides the transformation, and glyph images under a
// very uneven scale fail to render inside the font engine and crash it.
void QWinMetaFile::drawTextBox(int left, int top, const QString &text)
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    // Filling a path paints no background, so in opaque mode the box behind the text is painted
    // first.
    if (m_painter.backgroundMode() == Qt::OpaqueMode)
        m_painter.fillRect(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()), m_painter.background());
    QPainterPath outline;
    // addText expects the baseline, whereas top is the upper edge of the box.
    outline.addText(QPointF(left, top + metrics.ascent()), m_painter.font(), text);
    m_painter.fillPath(outline, m_textColor);
}

void QWinMetaFile::drawBitmap(const QImage &bitmap, const QRect &source, const QPoint &destination,
                              bool scaled, const QSize &scaledSize, bool mirrorX, bool mirrorY)
{
    // An empty cut-out, or a scale to an empty size, draws nothing.
    if (bitmap.isNull() || source.width() <= 0 || source.height() <= 0)
        return;
    if (scaled && (scaledSize.width() <= 0 || scaledSize.height() <= 0))
        return;
    m_painter.save();
    if (mirrorX || mirrorY)
        m_painter.setWorldTransform(QTransform(mirrorX ? -1 : 1, 0, 0, mirrorY ? -1 : 1, 0, 0), true);
    const QSize size = scaled ? scaledSize : source.size();
    // Drawn straight into the target rectangle: a scaled copy would cost what the record claims.
    m_painter.drawImage(QRect(destination, size), bitmap, source);
    m_painter.restore();
}

// Words 0 and 1 hold the raster operation, then come source y and x, height and width, and
// destination y and x; the bitmap starts at word 8. The vertical value stands first in each pair.
void QWinMetaFile::dibBitBlt(const qint16 *p, int n)
{
    if (n < 10) {
        qCWarning(lcRichText, "QWinMetaFile::dibBitBlt without image: not implemented ");
        return;
    }
    const QImage bitmap = dibToImage(p, n, 16);
    if (bitmap.isNull())
        return;
    // Set only once the bitmap has decoded, so a broken record leaves the painter's mode alone.
    m_painter.setCompositionMode(winRopToCompositionMode(wmfRop(p)));
    drawBitmap(bitmap, QRect(p[3], p[2], p[5], p[4]), QPoint(p[7], p[6]), false, QSize(), p[5] < 0, p[4] < 0);
}

// Has one more pair of words than dibBitBlt, so the bitmap starts at word 10.
void QWinMetaFile::dibStretchBlt(const qint16 *p, int n)
{
    if (n < 11)
        return;
    const QImage bitmap = dibToImage(p, n, 20);
    if (bitmap.isNull())
        return;
    m_painter.setCompositionMode(winRopToCompositionMode(wmfRop(p)));
    drawBitmap(bitmap, QRect(p[5], p[4], p[3], p[2]), QPoint(p[9], p[8]), false, QSize(), p[7] < 0, p[6] < 0);
}

// The source rectangle starts at word 3 and the target size is p[8] by p[7]: a 100 x 50 source
// with 200 and 100 there is drawn at double size. The bitmap starts at word 11.
void QWinMetaFile::stretchDib(const qint16 *p, int n)
{
    if (n < 12)
        return;
    const QImage bitmap = dibToImage(p, n, 22);
    if (bitmap.isNull())
        return;
    m_painter.setCompositionMode(winRopToCompositionMode(wmfRop(p)));
    drawBitmap(bitmap, QRect(p[6], p[5], p[4], p[3]), QPoint(p[10], p[9]), true, QSize(p[8], p[7]), p[8] < 0, p[7] < 0);
}

void QWinMetaFile::dibCreatePatternBrush(const qint16 *p, int n)
{
    // The handle is added even when the bitmap is missing or does not decode, so that later
    // objects keep their slots. Its brush is then Qt's default one, which fills nothing.
    auto *handle = new WinObjPatternBrushHandle;
    if (n > 2) {
        const QImage bitmap = dibToImage(p, n, 4);
        if (!bitmap.isNull()) {
            handle->image = bitmap;
            handle->brush.setTextureImage(bitmap);
        }
    }
    addHandle(handle);
}

} // namespace UIUtil
} // namespace Orvan
