#include "persistence/import/ImportedImages.h"

#include <QBuffer>
#include <QImageReader>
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
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > kImportedImageMaxSide || size.height() > kImportedImageMaxSide
            || qint64(size.width()) * size.height() > kImportedImageMaxPixels))
        return QImage();
    return reader.read();
}

} // namespace Persistence
} // namespace Orvan
