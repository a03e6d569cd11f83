#include "persistence/native/DocExporter.h"

#include "core/Exception.h"
#include "core/FileUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace Orvan {
namespace Persistence {

namespace {
QString exporterText(const char *text)
{
    return QCoreApplication::translate("Orvan::Persistence::DocFileExporter", text);
}
} // namespace

DocExporter::DocExporter(const QString &outputFolder)
    : m_outputFolder(outputFolder)
{
}

DocExporter::~DocExporter() = default;

void DocFileExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    if (!document)
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Util::Exception(
            exporterText("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.errorString()));
    }
    try {
        exportToDevice(&file, QFileInfo(fileName).completeSuffix(), document);
    } catch (const Util::Exception &inner) {
        file.cancelWriting();
        throw Util::Exception(inner, exporterText("Failed to write file '%1'.").arg(fileName));
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        throw Util::Exception(
            exporterText("Failed to write file '%1'.<br>Reason: '%2'").arg(fileName, file.errorString()));
    }
}

void DocFileExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    if (!buffer || !document)
        return;
    QBuffer device(buffer);
    if (!device.open(QIODevice::WriteOnly))
        throw Util::Exception(exporterText("Failed to open buffer while exporting '%1'.").arg(fileName));
    try {
        exportToDevice(&device, Util::fileSuffix(fileName), document);
    } catch (const Util::Exception &inner) {
        throw Util::Exception(inner, exporterText("Failed to export '%1' to buffer.").arg(fileName));
    }
}

QStringList DocFileExporter::extraFiles(const QString &, Document::DocumentObj *)
{
    return {};
}

void DocStreamExporter::exportToDevice(QIODevice *device, const QString &, Document::DocumentObj *document)
{
    if (!device || !document)
        return;
    QTextStream stream(device);
    write(stream, document);
    stream.flush();
}

} // namespace Persistence
} // namespace Orvan
