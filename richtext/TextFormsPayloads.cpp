// Text forms of byte payloads ("z64" and byte-number text) and images.
#include "richtext/TextForms.h"

#include "richtext/RichTextLogging.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace Orvan {
namespace UIUtil {

namespace {

// z64 payloads come from documents and the clipboard: refuse absurd declared sizes before
// qUncompress allocates them.
constexpr quint32 MaxUncompressedSize = 256u * 1024u * 1024u;

// Decodes one image from memory and gives a null image for empty or undecodable bytes. An empty
// format leaves QImageReader to detect the type from the content.
QImage readImage(const QByteArray &bytes, const QByteArray &format)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    // The data has to be set before the buffer is opened, as QBuffer does not accept setData while
    // open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

} // namespace

// Returns 0 to 15 for a hex digit of either case and -1 otherwise, so callers must test the sign
// before using the result.
int hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Writes each byte as a lower-case base 36 number, with commas between them. Byte 255 becomes
// "73", since 7 * 36 + 3 = 255. The cast to uchar keeps bytes above 127 from turning negative.
QString byteArrayToNumberText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (int i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(uchar(bytes.at(i)), 36);
        // The line feed follows the bytes at index 40, 80 and so on, and stands before the next
        // comma. byteArrayFromNumberText skips it while reading digits.
        if (i > 0 && i % 40 == 0)
            text += QLatin1Char('\n');
    }
    return text;
}

QByteArray byteArrayFromNumberText(const QString &text)
{
    QByteArray bytes;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return bytes;
    bytes.reserve(parts.size());

    // The first item alone decides which of the two notations applies to the whole text.
    if (parts.first().startsWith(QLatin1Char('#'))) {
        // "#" and up to two hex digits per byte; anything else reads as 0.
        for (const QString &part : parts) {
            int value = 0;
            if (part.startsWith(QLatin1Char('#'))) {
                // Reads at most two digits and stops at the first non-hex character: "#1f" gives
                // 31 and "#f" gives 15.
                for (int i = 1; i < part.length() && i <= 2; ++i) {
                    const int digit = hexDigitValue(part.at(i));
                    if (digit < 0)
                        break;
                    value = value * 16 + digit;
                }
            }
            bytes.append(char(value));
        }
        return bytes;
    }

    for (const QString &part : parts) {
        quint16 value = 0;
        for (const QChar c : part) {
            const ushort code = c.unicode();
            if (code < '0')
                continue; // line feeds and blanks between items
            // Maps '0' to '9' onto 0 to 9 and 'a' to 'z' onto 10 to 35, matching the lower-case
            // digits QString::number writes.
            const int digit = code >= 'a' ? code - 87 : code - 48;
            value = quint16(value * 36 + digit);
        }
        // Only the low eight bits of the number are kept, so 256 would be stored as 0.
        bytes.append(char(value & 0xff));
    }
    return bytes;
}

QByteArray compressByteArray(const QByteArray &bytes, int level)
{
    return qCompress(bytes, level);
}

QString byteArrayToCompressedBase64(const QByteArray &bytes)
{
    return QString::fromLatin1(qCompress(bytes, -1).toBase64());
}

// Undoes byteArrayToCompressedBase64. Text too short for the length header and payloads with too
// large a declared size give an empty array, as does data qUncompress cannot unpack.
QByteArray base64ToUncompressedByteArray(const QString &text)
{
    const QByteArray compressed = QByteArray::fromBase64(text.toLatin1());
    if (compressed.size() < 4)
        return QByteArray();
    // qCompress puts the unpacked length in front as four bytes, highest first: 0, 1, 0, 0 means
    // 65536. The casts to uchar prevent sign extension from spoiling the sum.
    const quint32 declared = (quint32(uchar(compressed.at(0))) << 24) | (quint32(uchar(compressed.at(1))) << 16)
                             | (quint32(uchar(compressed.at(2))) << 8) | quint32(uchar(compressed.at(3)));
    if (declared > MaxUncompressedSize) {
        qCWarning(lcRichText) << "Compressed payload declares" << declared << "bytes; refused";
        return QByteArray();
    }
    return qUncompress(compressed);
}

QString byteArrayToBase64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// Gives an empty array when the writer fails, for example on an unsupported format, so no
// half-written image is returned.
QByteArray imageToByteArray(const QImage &image, const QByteArray &format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return QByteArray();
    buffer.close();
    return bytes;
}

QString imageToBase64Compressed(const QImage &image, const QByteArray &format)
{
    // Without this check a null image would yield the compressed form of zero bytes, which is a
    // non-empty text because of its length header.
    if (image.isNull())
        return QString();
    return byteArrayToCompressedBase64(imageToByteArray(image, format));
}

QString imageToPlainBase64(const QImage &image, const QByteArray &format)
{
    return byteArrayToBase64(imageToByteArray(image, format));
}

QImage imageFromCompressedBase64(const QString &text, const QByteArray &format)
{
    return readImage(base64ToUncompressedByteArray(text), format);
}

QImage imageFromBase64(const QString &text, const QByteArray &format)
{
    return readImage(QByteArray::fromBase64(text.toLatin1()), format);
}

QImage imageFromMovieData(const QByteArray &data, const QByteArray &format)
{
    // A reader gives the first frame of an animation when asked for one image.
    return readImage(data, format);
}

QImage imageFromNumberText(const QString &text, const QByteArray &format)
{
    // An XPM image is itself text, so its characters are the bytes to decode; other formats arrive
    // as byte numbers. The comparison is case-sensitive.
    const QByteArray bytes = format == "XPM" ? text.toLatin1() : byteArrayFromNumberText(text);
    return readImage(bytes, format);
}

} // namespace UIUtil
} // namespace Orvan
