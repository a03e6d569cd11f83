#include "persistence/export/odt/ODTDocExporter.h"

#include "core/Exception.h"
#include "document/model/DocumentObj.h"

#include <QBuffer>
#include <QSaveFile>
#include <QSize>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace Orvan {
namespace Persistence {

namespace {
// The text document's flag that keeps the titles only.
constexpr int kTitlesOnly = 4;
} // namespace

ODTDocExporter::ODTDocExporter(const QString &outputFolder, bool outline)
    : DocExporter(outputFolder)
    , m_outline(outline)
{
    setObjectName(QStringLiteral("ODTDocExporter"));
}

bool ODTDocExporter::writeTo(QIODevice *device, Document::DocumentObj *document)
{
    QTextDocument text;
    document->fillTextDocument(&text, layer(), QSize(), m_outline ? kTitlesOnly : 0);
    QTextDocumentWriter writer(device, "ODF");
    return writer.write(&text);
}

void ODTDocExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    // Written whole or not at all, so a failed export leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Util::Exception(
            DocExporter::tr("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.errorString()));
    }
    // The writer closes the device it writes, which a save file must not be: it gets the bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !writeTo(&buffer, document) || file.write(bytes) != bytes.size()
        || !file.commit())
        throw Util::Exception(
            DocExporter::tr("Failed to write file '%1'.<br>Reason: '%2'").arg(fileName, file.errorString()));
}

void ODTDocExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    if (!buffer || !document || !document->isValidLayer(layer()))
        return;
    QBuffer device(buffer);
    if (!device.open(QIODevice::WriteOnly) || !writeTo(&device, document))
        throw Util::Exception(DocExporter::tr("Failed to export '%1' to buffer.").arg(fileName));
}

QStringList ODTDocExporter::extraFiles(const QString &, Document::DocumentObj *)
{
    return {};
}

} // namespace Persistence
} // namespace Orvan
