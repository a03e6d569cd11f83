/*
 * Turns the bytes of one QuickDraw picture into a small image in fixed colours: red fills, blue
 * lines, transparent surround. renderPict hands the bytes to a renderer, whose render checks size,
 * frame and version, then reads one opcode after another and lets interpret draw it. The read
 * position, pen location, last rectangle and pixel count are shared between the opcodes, so these
 * must be handled strictly in file order. The surround is cleared once the drawing is over.
 */
#include "persistence/import/InspirationImporter.h"

#include "core/BigEndianReader.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QVector>

namespace Orvan {
namespace Persistence {

namespace {

// Symbols are small; a frame past this side is not a symbol and is not drawn.
constexpr int kQdMaxSide = 2048;
// Pixels all drawing operations of one picture may touch together, so a picture of
// thousands of frame-sized shapes cannot keep the import busy.
constexpr qint64 kQdPixelBudget = 256LL * 1024 * 1024;

// Good for one picture: render does not reset the pen location, the last rectangle or the spent
// pixels, so each picture needs a new object.
class QuickDrawSymbolRenderer
{
public:
    explicit QuickDrawSymbolRenderer(const QByteArray &bytes)
        : m_bytes(bytes)
        , m_reader(bytes)
    {
    }

    QImage render();

private:
    // Finish and Fail both stop the loop in render, but Finish keeps what has been drawn so far
    // while Fail throws the image away.
    enum Step { Continue, Finish, Fail };

    Step interpret(int opcode);
    // Opcodes are one byte wide in version 1 and two in version 2, so m_version must be set before
    // the first call.
    bool readOpcode(int &opcode) { return m_version == 1 ? m_reader.u8(opcode) : m_reader.u16(opcode); }
    bool readPoint(QPoint &point);
    bool readRect(QRect &rect);
    bool spend(const QRect &area);
    void drawArc(const QRect &rect, int start, int arc);
    void clearWhiteSurround();

    QByteArray m_bytes;
    Util::BigEndianReader m_reader;
    QPainter m_painter;
    QImage m_image;
    int m_version = 0;
    int m_frameTop = 0;
    int m_frameLeft = 0;
    int m_ovalV = 25;
    int m_ovalH = 25;
    QPoint m_penLocation;
    QRect m_lastRect;
    qint64 m_spent = 0;
};

QImage QuickDrawSymbolRenderer::render()
{
    int size = 0;
    // The smallest size accepted is 2 bytes of size, 8 of frame, 2 of version 1 mark and 1 of
    // opcode, 13 together.
    if (!m_reader.u16(size) || size < 13)
        return QImage();
    m_reader = Util::BigEndianReader(m_bytes, size);
    m_reader.skip(2);
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (!m_reader.s16(top) || !m_reader.s16(left) || !m_reader.s16(bottom) || !m_reader.s16(right))
        return QImage();
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0 || width > kQdMaxSide || height > kQdMaxSide)
        return QImage();
    m_frameTop = top;
    m_frameLeft = left;

    int a = 0;
    int b = 0;
    const int versionAt = m_reader.pos();
    if (m_reader.u8(a) && m_reader.u8(b) && a == 0x11 && b == 0x01) {
        m_version = 1;
    } else {
        // The version 1 test may have consumed two bytes, so the version 2 test starts again from
        // the same place.
        m_reader.seek(versionAt);
        int first = 0;
        int second = 0;
        if (!m_reader.u16(first) || !m_reader.u16(second) || first != 0x0011 || second != 0x02FF)
            return QImage();
        m_version = 2;
    }

    // The format needs an alpha channel for the transparent surround, and 32-bit pixels because
    // clearWhiteSurround reads the scan lines as QRgb.
    m_image = QImage(width, height, QImage::Format_ARGB32);
    m_image.fill(Qt::white);
    m_painter.begin(&m_image);
    m_painter.setPen(QPen(QColor(0, 0, 255), 1));
    m_painter.setBrush(QColor(255, 0, 0));

    Step step = Continue;
    int opcode = 0;
    while (step == Continue && readOpcode(opcode) && m_reader.pos() < m_reader.end())
        step = interpret(opcode);
    // Painting must be over before clearWhiteSurround writes to the pixels directly. It must also
    // end before the object goes, since m_image is declared after m_painter and so is destroyed
    // first.
    m_painter.end();
    if (step == Fail)
        return QImage();

    clearWhiteSurround();
    return m_image;
}

void QuickDrawSymbolRenderer::clearWhiteSurround()
{
    // The white ground that reaches the edges becomes transparent; white enclosed by a drawn
    // outline stays. Keyed on white, not on a corner's colour: a shape that covers the frame
    // must not lose its outline.
    const int width = m_image.width();
    const int height = m_image.height();
    const QRgb white = qRgb(255, 255, 255);
    QVector<int> pending;
    // A pixel is made transparent before it is queued, so it no longer equals white and cannot be
    // queued twice; this is what ends the fill. The list replaces recursion, which could go too
    // deep on a large image.
    const auto visit = [&](int x, int y) {
        QRgb *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        if (line[x] == white) {
            line[x] = qRgba(255, 255, 255, 0);
            pending.append(y * width + x);
        }
    };
    for (int x = 0; x < width; ++x) {
        visit(x, 0);
        visit(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        visit(0, y);
        visit(width - 1, y);
    }
    while (!pending.isEmpty()) {
        // Undoes the packing y * width + x: with a width of 10, 23 is x 3, y 2.
        const int at = pending.takeLast();
        const int x = at % width;
        const int y = at / width;
        if (x > 0)
            visit(x - 1, y);
        if (x + 1 < width)
            visit(x + 1, y);
        if (y > 0)
            visit(x, y - 1);
        if (y + 1 < height)
            visit(x, y + 1);
    }
}

bool QuickDrawSymbolRenderer::readPoint(QPoint &point)
{
    int v = 0;
    int h = 0;
    if (!m_reader.s16(v) || !m_reader.s16(h))
        return false;
    // The file gives the vertical value first and counts from its own origin. With a frame at top
    // 100, left 50, the pair 120, 80 becomes x 30, y 20 in the image.
    point = QPoint(h - m_frameLeft, v - m_frameTop);
    return true;
}

bool QuickDrawSymbolRenderer::readRect(QRect &rect)
{
    QPoint topLeft;
    QPoint bottomRight;
    if (!readPoint(topLeft) || !readPoint(bottomRight))
        return false;
    // Built from a size because a QRect made of two corners includes both and would be one pixel
    // too wide and too high.
    rect = QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    return true;
}

// Charges a shape for the part of its area inside the image, with a margin of one pixel, and one
// more so that shapes outside it cost something too. A 2048 by 2048 shape costs 4194305, so 63 fit
// the budget and the 64th is refused. Callers must ask before they draw.
bool QuickDrawSymbolRenderer::spend(const QRect &area)
{
    const QRect touched = area.normalized().adjusted(-1, -1, 1, 1) & m_image.rect();
    m_spent += qint64(touched.width()) * touched.height() + 1;
    return m_spent <= kQdPixelBudget;
}

// Qt counts in sixteenths of a degree. Start 0 and arc 90 give 1440 and -1440, the quarter from
// twelve to three o'clock.
void QuickDrawSymbolRenderer::drawArc(const QRect &rect, int start, int arc)
{
    // QuickDraw measures clockwise from twelve o'clock, Qt counter-clockwise from three.
    m_painter.drawArc(rect, (90 - start) * 16, -arc * 16);
}

QuickDrawSymbolRenderer::Step QuickDrawSymbolRenderer::interpret(int opcode)
{
    // An opcode whose data runs past the picture ends the drawing like the end opcode does.
    int a = 0;
    int b = 0;
    QRect rect;
    switch (opcode) {
    case 0x01:
    case 0x80: {
        const int start = m_reader.pos();
        // The length counts its own two bytes, so the seek is from its start; the minimum of 2
        // keeps a smaller value from moving the reader back.
        if (!m_reader.u16(a) || !m_reader.seek(start + qMax(a, 2)))
            return Finish;
        return Continue;
    }
    case 0x07:
        if (!m_reader.u16(a) || !m_reader.skip(2))
            return Finish;
        m_painter.setPen(QPen(m_painter.pen().color(), qMin(a, kQdMaxSide)));
        return Continue;
    case 0x08:
    case 0xA0:
        return m_reader.skip(2) ? Continue : Finish;
    case 0x0A: {
        bool allZero = true;
        for (int i = 0; i < 8; ++i) {
            if (!m_reader.u8(a))
                return Finish;
            // All eight bytes are read even after a non-zero one, or the next opcode would be read
            // from the wrong place.
            allZero = allZero && a == 0;
        }
        if (allZero)
            m_painter.setBrush(Qt::NoBrush);
        return Continue;
    }
    case 0x0B:
        if (!m_reader.u16(m_ovalV) || !m_reader.u16(m_ovalH))
            return Finish;
        return Continue;
    case 0x1A:
    case 0x1B:
        return m_reader.skip(6) ? Continue : Finish;
    case 0x1E:
        return Continue;
    case 0x22: {
        QPoint from;
        if (!readPoint(from) || !m_reader.s8(a) || !m_reader.s8(b))
            return Finish;
        // The end of the line is stored because opcode 0x23 gives no start and draws on from here.
        m_penLocation = from + QPoint(a, b);
        if (!spend(QRect(from, m_penLocation)))
            return Finish;
        m_painter.drawLine(from, m_penLocation);
        return Continue;
    }
    case 0x23: {
        if (!m_reader.s8(a) || !m_reader.s8(b))
            return Finish;
        const QPoint from = m_penLocation;
        m_penLocation += QPoint(a, b);
        if (!spend(QRect(from, m_penLocation)))
            return Finish;
        m_painter.drawLine(from, m_penLocation);
        return Continue;
    }
    case 0x30:
    case 0x34:
        if (!readRect(rect))
            return Finish;
        m_lastRect = rect;
        if (!spend(rect))
            return Finish;
        m_painter.drawRect(rect);
        return Continue;
    case 0x38:
        if (!spend(m_lastRect))
            return Finish;
        m_painter.drawRect(m_lastRect);
        return Continue;
    case 0x40:
        if (!readRect(rect) || !spend(rect))
            return Finish;
        m_painter.drawRoundedRect(rect, m_ovalH, m_ovalV, Qt::AbsoluteSize);
        return Continue;
    case 0x50:
    case 0x54:
        if (!readRect(rect) || !spend(rect))
            return Finish;
        m_painter.drawEllipse(rect);
        return Continue;
    case 0x58:
        if (!spend(m_lastRect))
            return Finish;
        m_painter.drawEllipse(m_lastRect);
        return Continue;
    case 0x60:
        if (!readRect(rect) || !m_reader.s16(a) || !m_reader.s16(b) || !spend(rect))
            return Finish;
        drawArc(rect, a, b);
        return Continue;
    case 0x68:
        if (!m_reader.s16(a) || !m_reader.s16(b) || !spend(m_lastRect))
            return Finish;
        drawArc(m_lastRect, a, b);
        return Continue;
    case 0x70: {
        const int start = m_reader.pos();
        int length = 0;
        if (!m_reader.u16(length) || !m_reader.skip(8))
            return Finish;
        QPolygon polygon;
        // The length covers itself, the 8 bytes skipped and 4 per point: 26 means 4 points. Below
        // 14 the loop does not run and nothing is drawn.
        for (int i = 0; i < (length - 10) / 4; ++i) {
            QPoint point;
            if (!readPoint(point))
                return Finish;
            polygon.append(point);
        }
        // Passes bytes left over after the last whole point; the minimum of 10 is what has been
        // read already.
        if (!m_reader.seek(start + qMax(length, 10)))
            return Finish;
        if (!polygon.isEmpty()) {
            if (!spend(polygon.boundingRect()))
                return Finish;
            m_painter.drawPolygon(polygon, Qt::OddEvenFill);
        }
        return Continue;
    }
    case 0xA1:
        if (!m_reader.u16(a) || !m_reader.u16(b) || !m_reader.skip(b))
            return Finish;
        return Continue;
    case 0x0C00:
        return m_reader.skip(24) ? Continue : Finish;
    case 0xFF:
        return Finish;
    default:
        // The data length of an unknown opcode is unknown too, so the next opcode cannot be found.
        return Fail;
    }
}

} // namespace

QImage InspirationImporter::renderPict(const QByteArray &bytes)
{
    return QuickDrawSymbolRenderer(bytes).render();
}

} // namespace Persistence
} // namespace Orvan
