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
};

} // namespace Persistence
} // namespace Orvan
