#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The idea titles in outline order, one a line, indented by one tab per heading-number level.
class TabOutlineExporter : public DocStreamExporter
{
    Q_OBJECT
public:
    TabOutlineExporter();

    // Empty for no document or a layer it lacks.
    QString documentOutline(Document::DocumentObj *document);
    void write(QTextStream &stream, Document::DocumentObj *document) override;
};

} // namespace Persistence
} // namespace Orvan
