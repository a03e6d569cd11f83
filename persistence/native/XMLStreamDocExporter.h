#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// Writes a document in the native format: the "Orvan" envelope with its
// metadata, the preview, the document settings and the node tree.
class XMLStreamDocExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    static const char *const FormatVersion;

    XMLStreamDocExporter();
    ~XMLStreamDocExporter() override;

    void write(QTextStream &stream, Document::DocumentObj *document) override;
    bool needsMapImage() const override { return true; }
    // The preview the file carries.
    QSize mapImageSize() const override { return previewSize(); }
    static QSize previewSize() { return QSize(400, 300); }
    // The picture the file's preview holds of the map image handed to the writer.
    static QImage previewPicture(const QPixmap &mapImage);
    // Encodes the preview of the map image, as the document manager hands it to the writer,
    // ahead of a save, on a worker thread; the save then finds it encoded.
    static void preparePreview(const QImage &mapImage);

    bool includeSettings() const { return m_includeSettings; }
    void setIncludeSettings(bool on) { m_includeSettings = on; }
    bool structureOnly() const { return m_structureOnly; }
    void setStructureOnly(bool on) { m_structureOnly = on; }

private:
    bool m_includeSettings = false;
    bool m_structureOnly = false;
};

} // namespace Persistence
} // namespace Orvan
