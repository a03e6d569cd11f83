// Loading a metafile into its record list, and replaying the state and shape records.
#include "richtext/image/QWinMetaFile.h"

#include "richtext/RichTextLogging.h"
#include "richtext/image/ImageFormatPlugins.h"
#include "richtext/image/WinObjHandle.h"

#include <QFile>
#include <QIODevice>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <cmath>

namespace Orvan {
namespace UIUtil {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
constexpr quint32 kEnhancedSignature = 0x464D4520u;
// Deepest nesting of real painter saves; saveDC only counts the ones beyond it.
constexpr int kMaxSavedStates = 256;

// Little-endian reads that report running out of data instead of reading past it.
class WmfByteReader
{
public:
    // Keeps a bare pointer into the bytes, so the array must outlive the reader.
    explicit WmfByteReader(const QByteArray &data)
        : m_data(reinterpret_cast<const uchar *>(data.constData()))
        , m_size(data.size())
    {
    }

    int pos() const { return m_pos; }
    // Does no range check; parse only goes back to 0 or to a position it took from pos() earlier.
    void seek(int pos) { m_pos = pos; }
    int remaining() const { return m_size - m_pos; }

    // The low byte comes first: bytes D7 CD give 0xCDD7. A failed read leaves both the position
    // and the value alone.
    bool u16(quint16 &value)
    {
        if (remaining() < 2)
            return false;
        value = quint16(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }

    // Low word first. Asking for all four bytes up front means a failed read does not use up half
    // a value.
    bool u32(quint32 &value)
    {
        quint16 low = 0;
        quint16 high = 0;
        if (remaining() < 4 || !u16(low) || !u16(high))
            return false;
        value = quint32(low) | (quint32(high) << 16);
        return true;
    }

private:
    const uchar *m_data;
    int m_size;
    int m_pos = 0;
};

// Red and green are the low and high byte of the first word, blue the low byte of the second:
// 0x8040, 0x0020 gives red 0x40, green 0x80, blue 0x20. The casts through quint16 matter, because
// a negative first word such as 0x8040 would otherwise be sign-extended and overwrite blue with
// ones.
QColor wmfColor(const qint16 *p)
{
    const quint32 value = quint32(quint16(p[0])) | (quint32(quint16(p[1])) << 16);
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

// Raster operations count from 1, so the table is read at rop - 1: 13 picks entry 12, plain
// source. Numbers outside 1 to 16 also paint as plain source. The order of the table is the
// meaning of the numbers and must not change.
QPainter::CompositionMode winRop2ToCompositionMode(int rop)
{
    static const QPainter::CompositionMode modes[16] = {
        QPainter::RasterOp_ClearDestination,          QPainter::RasterOp_NotSourceAndNotDestination,
        QPainter::RasterOp_NotSourceAndDestination,   QPainter::RasterOp_NotSource,
        QPainter::RasterOp_SourceAndNotDestination,   QPainter::RasterOp_NotDestination,
        QPainter::RasterOp_SourceXorDestination,      QPainter::RasterOp_NotSourceOrNotDestination,
        QPainter::RasterOp_SourceAndDestination,      QPainter::RasterOp_NotSourceXorDestination,
        QPainter::CompositionMode_Destination,        QPainter::RasterOp_NotSourceOrDestination,
        QPainter::CompositionMode_Source,             QPainter::RasterOp_SourceOrNotDestination,
        QPainter::RasterOp_SourceOrDestination,       QPainter::RasterOp_SetDestination,
    };
    if (rop < 1 || rop > 16)
        return QPainter::CompositionMode_Source;
    return modes[rop - 1];
}

// Width and height are plain differences, so edges 10 and 30 give a width of 20. Most callers pass
// p[3], p[2], p[1], p[0] because the records store bottom, right, top, left.
QRect wmfRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Points as x, y word pairs; never more than the record holds.
QPolygon wmfPoints(const qint16 *p, int available, int count)
{
    // A negative count becomes 0, and a count too large for the record is cut: 5 words left and a
    // claimed 10 points give 2 points.
    count = qBound(0, count, available / 2);
    QPolygon points(count);
    for (int i = 0; i < count; ++i)
        points.setPoint(i, p[2 * i], p[2 * i + 1]);
    return points;
}

} // namespace

QWinMetaFile::QWinMetaFile() = default;

QWinMetaFile::~QWinMetaFile() = default;

bool QWinMetaFile::load(const QString &fileName)
{
    QFile file(fileName);
    return load(&file);
}

bool QWinMetaFile::load(QIODevice *device)
{
    // Cleared before anything can fail, so that paint and toImage refuse the records of an earlier
    // load.
    m_valid = false;
    if (!device)
        return false;
    // Only a device opened here is closed again; one that came open stays open for its owner.
    const bool opened = !device->isOpen();
    if (opened && !device->open(QIODevice::ReadOnly))
        return false;
    bool tooLarge = false;
    const QByteArray data = readImageDeviceBytes(device, MaxFileSize, &tooLarge);
    if (opened)
        device->close();
    if (tooLarge) {
        qCWarning(lcRichText, "WMF : file too large !");
        return false;
    }
    return parse(data);
}

// Checks the headers, then copies the records up to the one with function 0. Nothing is drawn
// here; paint replays the list. m_valid is set only at the very end, so each early return leaves
// the file refused.
bool QWinMetaFile::parse(const QByteArray &data)
{
    m_valid = false;
    m_isPlaceable = false;
    m_isEnhanced = false;
    m_textColor = Qt::black;
    m_textAlign = 0;
    m_rotation = 0;
    m_bbox = QRect();
    m_records.clear();
    m_params.clear();

    WmfByteReader reader(data);
    quint32 key = 0;
    if (reader.u32(key) && key == kPlaceableKey) {
        quint16 words[9] = {};
        for (quint16 &word : words) {
            if (!reader.u16(word)) {
                qCWarning(lcRichText, "WMF Header : incorrect header !");
                return false;
            }
        }
        // Key halves, handle, box, units per inch and reserved halves XOR to the checksum.
        quint16 checksum = quint16(key & 0xffff) ^ quint16(key >> 16);
        // The two halves of the key alone give 0xCDD7 ^ 0x9AC6 = 0x5711; the eight words before
        // the stored checksum are folded into that.
        for (int i = 0; i < 8; ++i)
            checksum ^= words[i];
        // A wrong checksum does not end the load: the box is still taken, but the standard header
        // must then pass its own check below.
        m_isPlaceable = checksum == words[8];
        // A QRect made from two corners includes both, so corners (0, 0) and (100, 50) give a
        // width of 101 and a height of 51.
        m_bbox = QRect(QPoint(qint16(words[1]), qint16(words[2])), QPoint(qint16(words[3]), qint16(words[4])));
    } else {
        reader.seek(0);
    }

    const int headerStart = reader.pos();
    quint32 probe[11] = {};
    bool probed = true;
    // The signature is the eleventh 32-bit value, so 44 bytes are read to reach it. Shorter data
    // is no error here: the other branch goes back to headerStart and reads the 16-bit header.
    for (quint32 &value : probe)
        probed = probed && reader.u32(value);
    if (probed && probe[10] == kEnhancedSignature) {
        m_isEnhanced = true;
        quint32 skipped = 0;
        for (int i = 0; i < 11; ++i)
            reader.u32(skipped);
    } else {
        reader.seek(headerStart);
        quint16 type = 0;
        quint16 headerSize = 0;
        quint16 version = 0;
        quint32 fileSize = 0;
        quint16 objectCount = 0;
        quint32 largestRecord = 0;
        quint16 parameterCount = 0;
        const bool complete = reader.u16(type) && reader.u16(headerSize) && reader.u16(version) && reader.u32(fileSize)
                              && reader.u16(objectCount) && reader.u32(largestRecord) && reader.u16(parameterCount);
        // The header is 18 bytes, that is 9 words, which is what headerSize must say. A placeable
        // header with a good checksum lets the file through without this test.
        if (!(complete && headerSize == 9 && parameterCount == 0) && !m_isPlaceable) {
            qCWarning(lcRichText, "WMF Header : incorrect header !");
            return false;
        }
    }

    // Starts as a value other than 0, so a file without a single record fails the end check below.
    quint16 lastFunction = 0xffff;
    while (reader.remaining() >= 6) {
        quint32 size = 0;
        quint16 function = 0;
        reader.u32(size);
        reader.u16(function);
        // Size counts 16-bit words, including the three of size and function: a size of 5 means 2
        // parameters. The test for less than 3 must come first, since size - 3 is unsigned and
        // would wrap to a huge number.
        if (size < 3 || size - 3 > quint32(reader.remaining() / 2)) {
            qCWarning(lcRichText, "WMF : file truncated !");
            return false;
        }
        // Parameters of all records share one vector. A record keeps an offset and not a pointer,
        // because appending can move the vector's storage.
        Record record{function, m_params.size(), int(size - 3)};
        for (int i = 0; i < record.count; ++i) {
            quint16 word = 0;
            reader.u16(word);
            m_params.append(qint16(word));
        }
        const qint16 *p = m_params.constData() + record.offset;
        // Window origin and extent records, y before x, also set the bounding box. setLeft and
        // setTop move one edge and leave the opposite one, so it is an extent after the origin
        // that fixes the final size.
        if (function == 0x020B && record.count >= 2) {
            m_bbox.setLeft(p[1]);
            m_bbox.setTop(p[0]);
        } else if (function == 0x020C && record.count >= 2) {
            m_bbox.setWidth(p[1]);
            m_bbox.setHeight(p[0]);
        }
        m_records.append(record);
        lastFunction = function;
        if (function == 0)
            break;
    }

    // The last record must have function 0. A box still without width or height, as when neither a
    // placeable header nor a window record set it, is refused too.
    if (lastFunction != 0 || m_bbox.width() == 0 || m_bbox.height() == 0) {
        qCWarning(lcRichText, "WMF : incorrect file format !");
        return false;
    }
    m_valid = true;
    return true;
}

bool QWinMetaFile::paint(QPaintDevice *target)
{
    // The active check refuses a second paint while one is running, since both would share
    // m_painter and the replay state.
    if (!m_valid || m_painter.isActive() || !target)
        return false;
    for (auto &handle : m_objectHandles)
        handle.reset();
    m_winding = false;
    m_savedStates = 0;
    m_skippedSaves = 0;
    if (!m_painter.begin(target))
        return false;
    // The painter starts with a fresh transform, so the matrix that follows it has to start from
    // identity as well.
    m_internalWorldMatrix.reset();
    for (const Record &record : qAsConst(m_records))
        playRecord(record.function, m_params.constData() + record.offset, record.count);
    // Undoes the saves the file left open, so that the painter ends with its state stack balanced.
    restoreDC(m_savedStates + m_skippedSaves);
    m_painter.end();
    for (auto &handle : m_objectHandles)
        handle.reset();
    return true;
}

QImage QWinMetaFile::toImage()
{
    if (!m_valid)
        return QImage();
    // Logical units are taken as points per centimetre (72 / 2.54).
    constexpr double kUnitsPerPixel = 28.346456692913385;
    // The division truncates: 2835 units give 100 pixels, 28 units give 0 and so a null image.
    // Negative sizes are refused by the same test below.
    const int width = int(m_bbox.width() / kUnitsPerPixel);
    const int height = int(m_bbox.height() / kUnitsPerPixel);
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    paint(&image);
    return image;
}

// Sorts records by function code. A code not listed here goes to playObjectRecord, so a new case
// in playStateRecord or playShapeRecord is not reached until its code is added to the matching
// list.
void QWinMetaFile::playRecord(quint16 function, const qint16 *p, int n)
{
    switch (function) {
    case 0x0201: case 0x0102: case 0x0104: case 0x0106: case 0x0209: case 0x020B: case 0x020C:
    case 0x0213: case 0x0214: case 0x0415: case 0x0416: case 0x001E: case 0x0127: case 0x012E:
        playStateRecord(function, p, n);
        break;
    case 0x0817: case 0x0418: case 0x081A: case 0x041B: case 0x061C: case 0x041F: case 0x0324:
    case 0x0325: case 0x0830: case 0x0538: case 0x0521: case 0x0A32:
        playShapeRecord(function, p, n);
        break;
    default:
        playObjectRecord(function, p, n);
        break;
    }
}

// Each case checks n before touching p, so a record with too few parameters is ignored.
// Coordinates come y first: p[0] is y and p[1] is x.
void QWinMetaFile::playStateRecord(quint16 function, const qint16 *p, int n)
{
    switch (function) {
    case 0x0201: // SETBKCOLOR
        if (n >= 2)
            m_painter.setBackground(QBrush(wmfColor(p)));
        break;
    case 0x0102: // SETBKMODE
        if (n >= 1)
            m_painter.setBackgroundMode(p[0] == 1 ? Qt::TransparentMode : Qt::OpaqueMode);
        break;
    case 0x0104: // SETROP2
        if (n >= 1)
            m_painter.setCompositionMode(winRop2ToCompositionMode(p[0]));
        break;
    case 0x0106: // SETPOLYFILLMODE
        // Qt takes the fill rule with each polygon, so the mode is remembered for POLYGON. Values
        // other than 1 and 2 leave it as it was.
        if (n >= 1 && (p[0] == 1 || p[0] == 2))
            m_winding = p[0] == 2;
        break;
    case 0x0209: // SETTEXTCOLOR
        if (n >= 2)
            m_textColor = wmfColor(p);
        break;
    case 0x020B: // SETWINDOWORG
        if (n >= 2)
            setWindowOrg(p[1], p[0]);
        break;
    case 0x020C: // SETWINDOWEXT
        if (n >= 2)
            setWindowExt(p[1], p[0]);
        break;
    case 0x0213: // LINETO
        if (n >= 2) {
            // The end point becomes the new current position, so that a run of LINETO records
            // draws a connected line.
            m_painter.drawLine(m_lastPosX, m_lastPosY, p[1], p[0]);
            m_lastPosX = p[1];
            m_lastPosY = p[0];
        }
        break;
    case 0x0214: // MOVETO
        if (n >= 2) {
            m_lastPosX = p[1];
            m_lastPosY = p[0];
        }
        break;
    case 0x0415: // EXCLUDECLIPRECT
        if (n >= 4)
            m_painter.setClipRegion(QRegion(m_bbox).subtracted(QRegion(wmfRect(p[3], p[2], p[1], p[0]))));
        break;
    case 0x0416: // INTERSECTCLIPRECT
        if (n >= 4)
            m_painter.setClipRegion(QRegion(m_bbox).intersected(QRegion(wmfRect(p[3], p[2], p[1], p[0]))));
        break;
    case 0x001E: // SAVEDC
        saveDC();
        break;
    case 0x0127: // RESTOREDC
        // Only relative restores are played: -2 undoes the last two saves. Zero and positive
        // values are ignored.
        if (n >= 1 && p[0] < 0)
            restoreDC(-int(p[0]));
        break;
    case 0x012E: // SETTEXTALIGN
        if (n >= 1)
            m_textAlign = p[0];
        break;
    default:
        break;
    }
}

void QWinMetaFile::playShapeRecord(quint16 function, const qint16 *p, int n)
{
    switch (function) {
    case 0x0817: // ARC
    case 0x081A: // PIE
    case 0x0830: // CHORD
        // arcRecord reads p[0] to p[7] without a check of its own, so this test must stay in front
        // of it.
        if (n >= 8)
            arcRecord(function, p);
        break;
    case 0x0418: // ELLIPSE
        if (n >= 4)
            m_painter.drawEllipse(wmfRect(p[3], p[2], p[1], p[0]));
        break;
    case 0x041B: // RECTANGLE
        if (n >= 4)
            m_painter.drawRect(wmfRect(p[3], p[2], p[1], p[0]));
        break;
    case 0x061C: { // RoundedRect
        if (n < 6)
            break;
        const QRect rect = wmfRect(p[5], p[4], p[3], p[2]);
        // Qt's relative radius is a percentage of half the side, while the record gives the full
        // width of the corner ellipse, so the halves cancel: a corner 20 wide on a rectangle 200
        // wide gives 10. The zero tests prevent a division by zero.
        const int xRound = rect.width() != 0 ? p[1] * 100 / rect.width() : 0;
        const int yRound = rect.height() != 0 ? p[0] * 100 / rect.height() : 0;
        m_painter.drawRoundedRect(rect, xRound, yRound, Qt::RelativeSize);
        break;
    }
    case 0x041F: { // SETPIXEL
        if (n < 4)
            break;
        // The pixel colour is lent to the pen only for this point; the lines that follow need the
        // selected pen back.
        const QPen oldPen = m_painter.pen();
        m_painter.setPen(QPen(wmfColor(p), 1));
        m_painter.drawPoint(p[3], p[2]);
        m_painter.setPen(oldPen);
        break;
    }
    case 0x0324: // POLYGON
        // p[0] is the claimed number of points; wmfPoints cuts it to the n - 1 words that follow.
        if (n >= 1)
            m_painter.drawPolygon(wmfPoints(p + 1, n - 1, p[0]), m_winding ? Qt::WindingFill : Qt::OddEvenFill);
        break;
    case 0x0325: // POLYLINE
        if (n >= 1)
            m_painter.drawPolyline(wmfPoints(p + 1, n - 1, p[0]));
        break;
    case 0x0538: // POLYPOLYGON
        polyPolygon(p, n);
        break;
    case 0x0521: // TEXTOUT
        textOut(p, n);
        break;
    case 0x0A32: // EXTTEXTOUT
        extTextOut(p, n);
        break;
    default:
        break;
    }
}

// Replaces the previous origin instead of adding to it. At scale 1, going from origin 5 to 10
// finds dx = -5, moves by 5 back to 0, then by -10. Each step is made on both the painter and
// m_internalWorldMatrix, from which the next change reads its old offset.
void QWinMetaFile::setWindowOrg(int x, int y)
{
    const qreal dx = m_internalWorldMatrix.dx();
    const qreal dy = m_internalWorldMatrix.dy();
    m_internalWorldMatrix.translate(-dx, -dy);
    m_painter.translate(-dx, -dy);
    m_internalWorldMatrix.translate(-x, -y);
    m_painter.translate(-x, -y);
}

// Stretches the metafile's window over the whole target.
void QWinMetaFile::setWindowExt(int width, int height)
{
    if (width == 0 || height == 0)
        return;
    const qreal m11 = m_internalWorldMatrix.m11();
    const qreal m22 = m_internalWorldMatrix.m22();
    const qreal dx = m_internalWorldMatrix.dx();
    const qreal dy = m_internalWorldMatrix.dy();
    // Both factors are divided by below, when the old scale is undone.
    if (m11 == 0 || m22 == 0)
        return;
    const QRect window = m_painter.window();
    // The order matters: take off the offset, undo the old scale, apply the new one, then put the
    // offset back in logical units. With origin 10, extent 1000 and a window 200 wide, sx is 0.2,
    // so x = 10 lands on 0 and x = 1010 on 200. A negative extent gives a negative factor and
    // mirrors that axis.
    m_internalWorldMatrix.translate(-dx, -dy);
    m_painter.translate(-dx, -dy);
    m_internalWorldMatrix.scale(1 / m11, 1 / m22);
    m_painter.scale(1 / m11, 1 / m22);
    const qreal sx = qreal(window.width()) / width;
    const qreal sy = qreal(window.height()) / height;
    m_internalWorldMatrix.scale(sx, sy);
    m_painter.scale(sx, sy);
    m_internalWorldMatrix.translate(dx, dy);
    m_painter.translate(dx, dy);
}

// Angles in sixteenths of a degree; 3.14166 rather than pi, as the format's pictures expect.
void QWinMetaFile::arcRecord(quint16 function, const qint16 *p)
{
    const int left = p[7];
    const int top = p[6];
    const int right = p[5];
    const int bottom = p[4];
    const int xc = left + (right - left) / 2;
    const int yc = top + (bottom - top) / 2;
    // p[3], p[2] is the start point and p[1], p[0] the end point. The y difference is taken as
    // centre minus point because y grows downwards while Qt's angles run counter-clockwise.
    const float a1 = float(std::atan2(double(yc - p[2]), double(p[3] - xc)));
    const double a2 = std::atan2(double(yc - p[0]), double(p[1] - xc));
    // 2880 is 180 degrees in sixteenths. In a box from 0 to 100, a start point at (50, 0) is a
    // quarter turn and gives 1439, just under 1440 because of the constant and the truncation.
    const int start = int(double(a1 * 2880.0f) / 3.14166);
    int span = int(double(float((a2 - double(a1)) * 2880.0)) / 3.14166);
    // 5760 is a full turn. An end angle smaller than the start gives a negative span, and adding a
    // turn keeps the sweep counter-clockwise: -1439 becomes 4321.
    if (span < 0)
        span += 5760;
    const QRect rect = wmfRect(left, top, right, bottom);
    if (function == 0x0817)
        m_painter.drawArc(rect, start, span);
    else if (function == 0x081A)
        m_painter.drawPie(rect, start, span);
    else
        m_painter.drawChord(rect, start, span);
}

void QWinMetaFile::polyPolygon(const qint16 *p, int n)
{
    if (n < 1)
        return;
    const int polygonCount = p[0];
    // The point counts take one word per polygon after p[0], so all of them must fit within the
    // record before they are read.
    if (polygonCount <= 0 || polygonCount >= n)
        return;
    QVector<QPolygon> polygons;
    // The points begin after the counts: with 2 polygons at word 3, and if the first has 3 points,
    // the second at word 9.
    int offset = 1 + polygonCount;
    for (int i = 0; i < polygonCount; ++i) {
        const QPolygon points = wmfPoints(p + offset, n - offset, p[1 + i]);
        // Moves on by the points really read, not by the number claimed, so the offset cannot pass
        // the end of the record.
        offset += 2 * points.size();
        polygons.append(points);
    }
    m_painter.save();
    // The exclusive or of odd-even polygons is the odd-even fill of all their edges together. A
    // path is clipped at the target's resolution; a region would be built in the file's units,
    // whose size the file decides.
    QPainterPath area;
    area.setFillRule(Qt::OddEvenFill);
    for (const QPolygon &points : qAsConst(polygons))
        area.addPolygon(points);
    m_painter.setClipPath(area);
    // The brush is spread over the whole box and the clip path cuts it to the shape.
    m_painter.fillRect(m_bbox, m_painter.brush());
    if (m_painter.pen().style() != Qt::NoPen) {
        // The clip has to go before the outline is drawn, or the part of the line outside the area
        // would be cut off. The brush is removed because the fill is already done; restore()
        // brings both back.
        m_painter.setClipping(false);
        m_painter.setBrush(Qt::NoBrush);
        for (const QPolygon &points : qAsConst(polygons))
            m_painter.drawPolygon(points, Qt::OddEvenFill);
    }
    m_painter.restore();
}

void QWinMetaFile::saveDC()
{
    // Beyond the limit a save is only counted, so that the matching restore does not take away an
    // outer state.
    if (m_savedStates >= kMaxSavedStates) {
        ++m_skippedSaves;
        return;
    }
    m_painter.save();
    ++m_savedStates;
}

void QWinMetaFile::restoreDC(int count)
{
    for (int i = 0; i < count; ++i) {
        // Skipped saves are the innermost, so they are undone first. After 258 saves, 256 real and
        // 2 skipped, a restore of 3 drops the two counts and restores the painter once.
        if (m_skippedSaves > 0) {
            --m_skippedSaves;
        } else if (m_savedStates > 0) {
            m_painter.restore();
            --m_savedStates;
        } else {
            // Nothing is left to undo, so an oversized count from the file ends here.
            return;
        }
    }
}

} // namespace UIUtil
} // namespace Orvan
