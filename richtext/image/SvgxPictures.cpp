#include "richtext/image/SvgxPictures.h"

#include "core/FileUtils.h"
#include "core/StreamScrambler.h"
#include "richtext/RichTextLogging.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSvgRenderer>

#include <limits>

#include <zlib.h>

namespace Orvan {
namespace UIUtil {

namespace {

// Format obfuscation, not protection: every copy of the program reads and writes with it.
constexpr char kSvgxKey[] = "kT7#vQ2!xW9$mL4%";
constexpr unsigned kSvgxKeyLength = 16;
static_assert(sizeof(kSvgxKey) == kSvgxKeyLength + 1, "the SVGX key is 16 characters");

// SVGX data comes from documents, shapes and the clipboard: a stream is refused once it
// declares or inflates to more than this.
constexpr quint32 kMaxSvgxInflatedSize = 256u * 1024u * 1024u;
constexpr qint64 kMaxSvgxFileSize = 256 * 1024 * 1024;

QByteArray scrambleSvgx(const QByteArray &bytes)
{
    QByteArray result(bytes.size(), Qt::Uninitialized);
    Util::rc4Transform(kSvgxKey, kSvgxKeyLength, bytes.constData(), unsigned(bytes.size()), result.data());
    return result;
}

// qUncompress would grow its buffer without a bound for a stream that inflates beyond its
// declared size; this one stops at the cap.
QByteArray inflateSvgxStream(const QByteArray &compressed)
{
    if (compressed.size() < 4)
        return QByteArray();
    const auto *data = reinterpret_cast<const uchar *>(compressed.constData());
    const quint32 declared = (quint32(data[0]) << 24) | (quint32(data[1]) << 16) | (quint32(data[2]) << 8) | quint32(data[3]);
    if (declared > kMaxSvgxInflatedSize) {
        qCWarning(lcRichText) << "SVGX picture declares" << declared << "bytes; refused";
        return QByteArray();
    }
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = const_cast<Bytef *>(data + 4);
    stream.avail_in = uInt(compressed.size() - 4);
    QByteArray result;
    // Start from what the stream can plausibly hold, so a false declaration costs nothing.
    const quint64 plausible = qMax<quint64>(1024u, quint64(compressed.size()) * 8u);
    result.resize(int(qMax<quint64>(1u, qMin<quint64>(declared, plausible))));
    int produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == result.size()) {
            if (quint32(result.size()) >= kMaxSvgxInflatedSize) {
                status = Z_MEM_ERROR;
                break;
            }
            result.resize(int(qMin<quint64>(quint64(result.size()) * 2, kMaxSvgxInflatedSize)));
        }
        stream.next_out = reinterpret_cast<Bytef *>(result.data() + produced);
        stream.avail_out = uInt(result.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = result.size() - int(stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_out > 0)
            break; // input ended before the stream did
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return QByteArray();
    result.truncate(produced);
    return result;
}

// A picture's bounds are ints, and coordinates beyond them are clamped to the limits: bounds
// that touch a limit say nothing true about the picture, and their width or height (taken as
// an int, as QRect does) overflows.
bool pictureExtentsFit(const QRect &bounds)
{
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    return bounds.left() > lowest && bounds.top() > lowest && bounds.right() < highest && bounds.bottom() < highest
           && qint64(bounds.right()) - bounds.left() + 1 <= highest
           && qint64(bounds.bottom()) - bounds.top() + 1 <= highest;
}

} // namespace

QByteArray decodeSvgx(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.at(0) != '\0')
        return QByteArray();
    return inflateSvgxStream(scrambleSvgx(bytes.mid(1)));
}

QByteArray encodeSvgx(const QByteArray &svgBytes)
{
    const QByteArray compressed = qCompress(svgBytes, 9);
    QByteArray result(compressed.size() + 1, Qt::Uninitialized);
    result[0] = '\0';
    Util::rc4Transform(kSvgxKey, kSvgxKeyLength, compressed.constData(), unsigned(compressed.size()), result.data() + 1);
    return result;
}

QString svgTextFromSvgx(const QByteArray &bytes)
{
    return QString::fromUtf8(decodeSvgx(bytes));
}

QByteArray readSvgxFile(const QString &path)
{
    const QByteArray bytes = Util::readFileBytes(path, kMaxSvgxFileSize);
    if (bytes.isEmpty())
        return QByteArray();
    return decodeSvgx(bytes);
}

QByteArray svgFileData(const QString &path)
{
    return Util::readFileBytes(path, kMaxSvgxFileSize);
}

QPicture pictureFromSvgData(const QByteArray &svgBytes)
{
    if (svgBytes.isEmpty())
        return QPicture();
    QSvgRenderer renderer;
    if (!renderer.load(svgBytes))
        return QPicture();
    QPicture picture;
    QPainter painter(&picture);
    const QRectF viewBox = renderer.viewBoxF();
    renderer.render(&painter, viewBox);
    // An invisible rectangle over the view box makes the picture's bounds the whole view box,
    // also where the drawing leaves it empty.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(viewBox);
    painter.end();
    if (!pictureExtentsFit(picture.boundingRect())) {
        qCWarning(lcRichText) << "SVG picture refused: its extents do not fit an int" << viewBox;
        return QPicture();
    }
    return picture;
}

QPicture pictureFromSvgFile(const QString &path)
{
    return pictureFromSvgData(svgFileData(path));
}

QImage imageFromSvgData(const QByteArray &svgBytes, unsigned size)
{
    return imageFromPicture(pictureFromSvgData(svgBytes), size);
}

QImage imageFromSvgFile(const QString &path, unsigned size)
{
    return imageFromPicture(pictureFromSvgFile(path), size);
}

QPicture pictureFromSvgxData(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QPicture();
    return pictureFromSvgData(decodeSvgx(bytes));
}

QPicture pictureFromSvgxFile(const QString &path)
{
    return pictureFromSvgxData(Util::readFileBytes(path, kMaxSvgxFileSize));
}

namespace {

QImage renderPictureOnGround(const QPicture &picture, unsigned size, const QColor &ground)
{
    if (picture.isNull())
        return QImage();
    const QRect bounds = picture.boundingRect();
    if (!pictureExtentsFit(bounds)) {
        qCWarning(lcRichText) << "picture refused: its extents do not fit an int";
        return QImage();
    }
    const qint64 boundsWidth = qint64(bounds.right()) - bounds.left() + 1;
    const qint64 boundsHeight = qint64(bounds.bottom()) - bounds.top() + 1;
    if (boundsWidth <= 0 || boundsHeight <= 0)
        return QImage();
    int width = int(boundsWidth);
    int height = int(boundsHeight);
    float scale = 1.0f;
    // The scale is single precision and the product is truncated: 64 / 100 gives 63 pixels.
    if (size != 0) {
        if (boundsWidth > boundsHeight) {
            scale = float(size) / float(boundsWidth);
            width = int(size);
            height = int(double(boundsHeight) * double(scale));
        } else {
            scale = float(size) / float(boundsHeight);
            width = int(double(boundsWidth) * double(scale));
            height = int(size);
        }
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(ground);
    QPainter painter(&image);
    painter.scale(double(scale), double(scale));
    painter.translate(-double(bounds.left()), -double(bounds.top()));
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

} // namespace

QImage renderPictureToImage(const QPicture &picture, unsigned size)
{
    return renderPictureOnGround(picture, size, Qt::white);
}

QImage imageFromPicture(const QPicture &picture, unsigned size)
{
    return renderPictureOnGround(picture, size, Qt::transparent);
}

QImage imageFromSvgxData(const QByteArray &bytes, unsigned size)
{
    return renderPictureToImage(pictureFromSvgxData(bytes), size);
}

QImage imageFromSvgxFile(const QString &path, unsigned size)
{
    return renderPictureToImage(pictureFromSvgxFile(path), size);
}

} // namespace UIUtil
} // namespace Orvan
