/*
 * Decodes picture bytes from foreign files within a size limit and reduces foreign names to plain
 * ones.
 */
#include "persistence/import/ImportedImages.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <QSize>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kImportedImageMaxSide = 16384;
constexpr qint64 kImportedImageMaxPixels = 64 * 1024 * 1024;

} // namespace

QImage decodeImportedImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before read() decodes the pixels. A 10000 by 10000 picture passes the
    // side limit but has 100 million pixels, more than 67108864, and is refused; when no valid
    // size is known, read() decides.
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > kImportedImageMaxSide || size.height() > kImportedImageMaxSide
            || qint64(size.width()) * size.height() > kImportedImageMaxPixels))
        return QImage();
    return reader.read();
}

QString safeResourceName(const QString &name)
{
    // Either slash separates: "a\b/c d.png" gives "c d.png" here and "c_d.png" after the loop,
    // while "a/" gives an empty name.
    QString result = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    for (QChar &c : result) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '.' || u == '-' || u == '_';
        if (!plain)
            c = QLatin1Char('_');
    }
    if (result.isEmpty() || result == QLatin1String(".") || result == QLatin1String(".."))
        return QStringLiteral("image");
    return result;
}

} // namespace Persistence
} // namespace Orvan
