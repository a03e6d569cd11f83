#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The map picture the caller recorded in vector mode, painted into an SVG file whose view
// box is the picture's bounding rectangle, so its coordinates are the map's.
class SVGExporter : public DocExporter
{
    Q_OBJECT
public:
    explicit SVGExporter(const QString &outputFolder = QString());

    bool needsMapVectorPicture() const override { return true; }
    void exportToFile(const QString &fileName, Document::DocumentObj *document) override;
    void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) override;
    // "<name>_<n>.png" for each idea that wears a picture shape, n counted from 0.
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

private:
    // False when the device reports an error after painting.
    bool paintInto(QIODevice *device) const;
};

} // namespace Persistence
} // namespace Orvan
