#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// Writes the references of the exporter's layer as a Word sources file.
class MSXmlBibliographyExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    explicit MSXmlBibliographyExporter(const QString &outputFolder = QString());

    void write(QTextStream &stream, Document::DocumentObj *document) override;
    // The linked files and pictures of the layer, as the HTML page lists them, so that the
    // overwrite check sees the same files beside either export.
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;
};

} // namespace Persistence
} // namespace Orvan
