#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The document's text (or, as an outline, its titles only) in the OpenDocument text format,
// through Qt's document writer.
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

    bool m_outline;
};

} // namespace Persistence
} // namespace Orvan
