#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

class OdtTextWriter;

// The document's text (or, as an outline, its titles only) in the OpenDocument text format,
// written as a package of its own: each idea's heading and body walked as rich text.
class ODTDocExporter : public DocExporter
{
    Q_OBJECT
public:
    ODTDocExporter(const QString &outputFolder, bool outline);

    void exportToFile(const QString &fileName, Document::DocumentObj *document) override;
    void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

    bool outline() const { return m_outline; }

private:
    // False when the writer fails.
    bool writeTo(QIODevice *device, Document::DocumentObj *document);
    // Every shown idea in outline order, each heading with its body.
    void writeText(OdtTextWriter *writer, Document::DocumentObj *document) const;

    bool m_outline;
};

} // namespace Persistence
} // namespace Orvan
