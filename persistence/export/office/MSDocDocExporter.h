#pragma once

#include "persistence/native/DocExporter.h"

namespace Orvan {
namespace Persistence {

// The document as a Word .doc file (export types 12 and 13): written as simple HTML into a
// private temporary folder, opened in Word through automation, its linked pictures made part
// of the document, saved in the .doc format. On this platform "Word.Application" is the office
// stand-in, which has LibreOffice make the .doc.
class MSDocDocExporter : public DocExporter
{
    Q_OBJECT
public:
    MSDocDocExporter(const QString &outputFolder, bool outline);

    void exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document) override;
    void exportToFile(const QString &fileName, Document::DocumentObj *document) override;
    QStringList extraFiles(const QString &fileName, Document::DocumentObj *document) override;

private:
    bool m_outline;
};

} // namespace Persistence
} // namespace Orvan
