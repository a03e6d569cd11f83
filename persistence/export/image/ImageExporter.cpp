#include "persistence/export/image/ImageExporter.h"

#include "core/Exception.h"
#include "document/model/DocumentObj.h"

#include <QCoreApplication>
#include <QIODevice>

namespace Orvan {
namespace Persistence {

namespace {

// Qt's PNG quality 60: zlib level 3, the last of its quick levels.
constexpr int PngQuality = 60;

} // namespace

ImageExporter::ImageExporter(const QString &outputFolder)
    : DocFileExporter(outputFolder)
{
    setObjectName(QStringLiteral("ImageExporter"));
}

QByteArray ImageExporter::imageFormat(const QString &suffix)
{
    // "my.map.png" has the complete suffix "map.png": only its last part names the format.
    QByteArray format = suffix.section(QLatin1Char('.'), -1).toUpper().toLatin1();
    if (format == "JPG")
        format = "JPEG";
    return format;
}

void ImageExporter::exportToDevice(QIODevice *device, const QString &suffix, Document::DocumentObj *document)
{
    if (!device || !document || !document->isValidLayer(layer()))
        return;
    // An empty file must not pass for an exported map.
    if (previewPixmap().isNull()) {
        throw Util::Exception(QCoreApplication::translate("ImageExporter", "There is no map image to write."));
    }
    // The same pixels, compressed a few steps lighter than the format's default: a map
    // picture runs to millions of pixels, which the default compresses in up to twice the
    // time for at most a tenth fewer bytes.
    const QByteArray format = imageFormat(suffix);
    if (!writeMapImage(device, format, format == "PNG" ? PngQuality : -1)) {
        throw Util::Exception(QCoreApplication::translate("ImageExporter", "Failed to write image file."));
    }
}

} // namespace Persistence
} // namespace Orvan
