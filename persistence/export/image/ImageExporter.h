#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The map image the caller rendered, saved as JPEG, PNG or BMP after the file's suffix.
class ImageExporter : public DocFileExporter
{
    Q_OBJECT
public:
    explicit ImageExporter(const QString &outputFolder = QString());

    bool needsMapImage() const override { return true; }
    void exportToDevice(QIODevice *device, const QString &suffix, Document::DocumentObj *document) override;

    // The image format a suffix names: the text after its last dot in upper case, "JPG" read
    // as "JPEG".
    static QByteArray imageFormat(const QString &suffix);
};

} // namespace Persistence
} // namespace Orvan
