#include "richtext/image/QPictFile.h"

#include "core/BigEndianReader.h"
#include "richtext/image/ImageFormatPlugins.h"

#include <QBrush>
#include <QIODevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>

namespace Orvan {
namespace UIUtil {

namespace {

constexpr int kPictHeaderSize = 512;

class PictRenderer
{
public:
    explicit PictRenderer(const QByteArray &data)
        : m_data(reinterpret_cast<const uchar *>(data.constData()))
        , m_size(data.size())
        , m_reader(data)
    {
    }

    QImage render();

private:
    // Reads that fail past the end of the data; a failed read abandons the picture.
    bool u8(int &value) { return m_reader.u8(value); }
    bool s8(int &value) { return m_reader.s8(value); }
    bool u16(int &value) { return m_reader.u16(value); }
    bool s16(int &value) { return m_reader.s16(value); }
    bool u16At(int offset, int &value) const { return m_reader.u16At(offset, value); }
    bool skip(qint64 count) { return m_reader.skip(count); }
    bool readOpcode(int &opcode) { return m_version == 1 ? u8(opcode) : u16(opcode); }
    bool readRect(int &left, int &top, int &width, int &height);
    bool interpret(int opcode);
    bool drawShape(int opcode);
    bool polygon();
    bool bitmapLength(int opcode, qint64 &length) const;

    const uchar *m_data;
    int m_size;
    Util::BigEndianReader m_reader;
    int m_end = 0;
    int m_version = 0;
    int m_frameTop = 0;
    int m_frameLeft = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_vDivisor = 1;
    int m_hDivisor = 1;
    int m_ovalV = 25;
    int m_ovalH = 25;
    QPoint m_lineEnd;
    QRect m_lastRect{0, 0, 0, 0};
    QPainter m_painter;
    QBrush m_brush{Qt::white, Qt::SolidPattern};
    QPen m_pen{Qt::black, 1};
};

QImage PictRenderer::render()
{
    int pictureSize = 0;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (!u16(pictureSize) || !s16(top) || !s16(left) || !s16(bottom) || !s16(right))
        return QImage();
    m_end = pictureSize != 0 ? pictureSize : m_size;
    if (m_end < 13)
        return QImage();
    m_frameTop = top;
    m_frameLeft = left;
    m_frameHeight = bottom - top;
    m_frameWidth = right - left;
    if (m_frameHeight <= 0 || m_frameWidth <= 0 || m_frameHeight > QPictFile::MaxSide || m_frameWidth > QPictFile::MaxSide)
        return QImage();

    // Version 1 marks itself 11 01; version 2 with the opcodes 0011 02FF, also behind a version
    // 1 mark.
    int pos = 10;
    if (m_size >= 12 && m_data[10] == 0x11 && m_data[11] == 0x01) {
        m_version = 1;
        pos = 12;
    }
    if (pos + 4 <= m_size && m_data[pos] == 0x00 && m_data[pos + 1] == 0x11 && m_data[pos + 2] == 0x02
        && m_data[pos + 3] == 0xFF) {
        m_version = 2;
        pos += 4;
    }
    if (m_version == 0)
        return QImage();
    m_reader.seek(pos);

    QImage image(m_frameWidth, m_frameHeight, QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    image.fill(Qt::white);
    m_painter.begin(&image);
    m_painter.setBrush(m_brush);
    m_painter.setPen(m_pen);
    // Data that ends between opcodes ends the picture; data that ends inside an opcode, or an
    // opcode outside the table, makes it unreadable.
    int opcode = 0;
    bool ok = true;
    bool more = readOpcode(opcode);
    while (more && m_reader.pos() < m_end && opcode != 0x00FF) {
        ok = interpret(opcode);
        more = ok && readOpcode(opcode);
    }
    m_painter.end();
    if (!ok)
        return QImage();

    // The white surround, as far as it touches the edges, becomes transparent.
    // The mask's set bits are the pixels that stay.
    QImage alpha = image.createHeuristicMask(true).convertToFormat(QImage::Format_Grayscale8);
    alpha.invertPixels();
    image.setAlphaChannel(alpha);
    return image;
}

bool PictRenderer::readRect(int &left, int &top, int &width, int &height)
{
    int bottom = 0;
    int right = 0;
    if (!s16(top) || !s16(left) || !s16(bottom) || !s16(right))
        return false;
    width = right - left;
    height = bottom - top;
    m_lastRect = QRect(left, top, width, height);
    return true;
}

bool PictRenderer::interpret(int opcode)
{
    int a = 0;
    int b = 0;
    int c = 0;
    switch (opcode) {
    case 0x00: // no operation
    case 0x1E: // default highlight
        return true;
    case 0x08: // pen mode
    case 0xA0: // short comment
        return skip(2);
    case 0x01: // clip region
    case 0x80: // frame, paint and fill region
    case 0x81:
    case 0x84: {
        const int start = m_reader.pos();
        if (!u16(a) || a < 2)
            return false;
        m_reader.seek(start);
        return skip(a);
    }
    case 0x07: // pen size
        if (!s16(a) || !s16(b))
            return false;
        m_pen.setWidth(qMax(0, a));
        m_painter.setPen(m_pen);
        return true;
    case 0x09: // pen pattern
        return skip(8);
    case 0x0A: { // fill pattern: only an all-zero one means something
        bool empty = true;
        for (int i = 0; i < 8; ++i) {
            if (!u8(a))
                return false;
            empty = empty && a == 0;
        }
        if (empty) {
            m_brush.setStyle(Qt::NoBrush);
            m_painter.setBrush(m_brush);
        }
        return true;
    }
    case 0x0B: // oval size
        return s16(m_ovalV) && s16(m_ovalH);
    case 0x1A: // foreground colour: pen and brush, the brush keeps its style
        if (!u16(a) || !u16(b) || !u16(c))
            return false;
        m_brush.setColor(QColor(a >> 8, b >> 8, c >> 8));
        m_pen.setColor(QColor(a >> 8, b >> 8, c >> 8));
        m_painter.setBrush(m_brush);
        m_painter.setPen(m_pen);
        return true;
    case 0x1B: // background colour
        if (!u16(a) || !u16(b) || !u16(c))
            return false;
        m_painter.setBackground(QBrush(QColor(a >> 8, b >> 8, c >> 8)));
        return true;
    case 0x22: { // line from a point
        int v = 0;
        int h = 0;
        if (!s16(v) || !s16(h) || !s8(a) || !s8(b))
            return false;
        const QPoint from(h - m_frameLeft, v - m_frameTop);
        m_lineEnd = from + QPoint(a, b);
        m_painter.drawLine(from, m_lineEnd);
        return true;
    }
    case 0x23: { // line from the last end point
        if (!s8(a) || !s8(b))
            return false;
        const QPoint from = m_lineEnd;
        m_lineEnd = from + QPoint(a, b);
        m_painter.drawLine(from, m_lineEnd);
        return true;
    }
    case 0x70: // frame, paint and fill polygon
    case 0x71:
    case 0x74:
        return polygon();
    case 0x90: // bitmaps and pixmaps: skipped
    case 0x91:
    case 0x98:
    case 0x99:
    case 0x9A:
    case 0x9B: {
        qint64 length = 0;
        return bitmapLength(opcode, length) && skip(length);
    }
    case 0xA1: // long comment
        return u16(a) && u16(b) && skip(b);
    case 0x0C00: { // header: the source rectangle sets the origin and the polygon scale
        int srcTop = 0;
        int srcLeft = 0;
        int srcBottom = 0;
        int srcRight = 0;
        if (!skip(12) || !s16(srcTop) || !s16(srcLeft) || !s16(srcBottom) || !s16(srcRight) || !skip(4))
            return false;
        m_frameTop = srcTop;
        m_frameLeft = srcLeft;
        // A source smaller than the frame would divide by zero; such pictures are not scaled.
        m_vDivisor = (srcBottom - srcTop) / m_frameHeight;
        m_hDivisor = (srcRight - srcLeft) / m_frameWidth;
        if (m_vDivisor == 0)
            m_vDivisor = 1;
        if (m_hDivisor == 0)
            m_hDivisor = 1;
        return true;
    }
    default:
        return drawShape(opcode);
    }
}

bool PictRenderer::drawShape(int opcode)
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int start = 0;
    int arc = 0;
    switch (opcode) {
    case 0x30: case 0x31: case 0x34: // rectangle
        if (!readRect(left, top, width, height))
            return false;
        m_painter.drawRect(m_lastRect);
        return true;
    case 0x40: case 0x41: case 0x44: // rounded rectangle
        if (!readRect(left, top, width, height))
            return false;
        m_painter.drawRoundedRect(m_lastRect, m_ovalH, m_ovalV, Qt::RelativeSize);
        return true;
    case 0x50: case 0x51: case 0x54: // oval
        if (!readRect(left, top, width, height))
            return false;
        m_painter.drawEllipse(m_lastRect);
        return true;
    case 0x60: case 0x61: case 0x64: // arc
        if (!readRect(left, top, width, height) || !s16(start) || !s16(arc))
            return false;
        m_painter.drawArc(m_lastRect, (90 - start) * 16, -arc * 16);
        return true;
    case 0x38: case 0x39: case 0x3C: // the same rectangle
        m_painter.drawRect(m_lastRect);
        return true;
    case 0x58: case 0x59: case 0x5C: // the same oval
        m_painter.drawEllipse(m_lastRect);
        return true;
    case 0x68: case 0x69: case 0x6C: // arc on the same rectangle
        if (!s16(start) || !s16(arc))
            return false;
        m_painter.drawArc(m_lastRect, (90 - start) * 16, -arc * 16);
        return true;
    default:
        return false; // text, regions of other kinds and everything else are not supported
    }
}

bool PictRenderer::polygon()
{
    const int start = m_reader.pos();
    int size = 0;
    if (!u16(size) || size < 10 || !skip(8))
        return false;
    const int count = (size - 10) / 4;
    QPolygon points(count);
    for (int i = 0; i < count; ++i) {
        int v = 0;
        int h = 0;
        if (!s16(v) || !s16(h))
            return false;
        points.setPoint(i, (h - m_frameLeft) / m_hDivisor, (v - m_frameTop) / m_vDivisor);
    }
    m_reader.seek(start);
    if (!skip(size))
        return false;
    m_painter.drawPolygon(points, Qt::OddEvenFill);
    return true;
}

// The data of a bitmap opcode: header, colour table, rectangles and mode, then one count
// byte and that many bytes per packed row.
bool PictRenderer::bitmapLength(int opcode, qint64 &length) const
{
    const int base = m_reader.pos();
    int value = 0;
    if (opcode == 0x9A || opcode == 0x9B) {
        length = 46;
    } else {
        if (!u16At(base + 52, value))
            return false;
        length = 54 + 8 * qint64(value + 1);
    }
    length += 18;
    if (opcode == 0x91 || opcode == 0x99) {
        if (length > m_size || !u16At(base + int(length), value))
            return false;
        length += value;
    }
    int rowsFrom = 0;
    int rowsTo = 0;
    if (!u16At(base + 6, rowsFrom) || !u16At(base + 10, rowsTo))
        return false;
    for (int row = 0; row < rowsFrom - rowsTo; ++row) {
        if (base + length >= m_size)
            return false;
        length += 1 + m_data[base + length];
    }
    if (length % 2 != 0)
        ++length;
    return true;
}

} // namespace

QPictFile::~QPictFile() = default;

QImage QPictFile::load(QIODevice *device)
{
    if (!device)
        return QImage();
    const bool opened = !device->isOpen();
    if (opened && !device->open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = readImageDeviceBytes(device, MaxFileSize);
    if (opened)
        device->close();
    if (bytes.size() <= kPictHeaderSize)
        return QImage();
    const QByteArray picture = bytes.mid(kPictHeaderSize);
    PictRenderer renderer(picture);
    return renderer.render();
}

} // namespace UIUtil
} // namespace Orvan
