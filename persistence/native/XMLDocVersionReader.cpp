#include "persistence/native/XMLDocVersionReader.h"

#include "core/Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace Orvan {
namespace Persistence {

namespace {

QString versionReaderText(const char *text)
{
    return QCoreApplication::translate("XMLDocVersionReader", text);
}

} // namespace

XMLDocVersionReader::XMLDocVersionReader()
    : m_version(0, 0, 0)
{
}

void XMLDocVersionReader::readFile(const QString &fileName)
{
    if (!QFile::exists(fileName))
        throw Util::Exception(versionReaderText("Failed to find file %1").arg(fileName));
    QFile file(fileName);
    readDevice(&file);
}

void XMLDocVersionReader::readDevice(QIODevice *device)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        throw Util::Exception(Util::Exception(versionReaderText("Failed to parse file.")),
                              versionReaderText("Failed to parse file."));
    QXmlStreamReader reader(device);
    parse(reader);
}

void XMLDocVersionReader::readData(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    parse(reader);
}

void XMLDocVersionReader::parse(QXmlStreamReader &reader)
{
    Util::VersionId found(0, 0, 0);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > MaxElementDepth) {
                reader.raiseError(versionReaderText("Elements nested deeper than %1 levels.").arg(MaxElementDepth));
                break;
            }
            if (reader.qualifiedName() == QLatin1String("Orvan")) {
                const QStringRef text = reader.attributes().value(QLatin1String("version"));
                if (!text.isNull())
                    found.setFromText(text.toString());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (reader.hasError()) {
        const Util::Exception fatal(versionReaderText("Fatal error on line %1 column %2 '%3'")
                                        .arg(reader.lineNumber())
                                        .arg(reader.columnNumber())
                                        .arg(reader.errorString()));
        throw Util::Exception(fatal, versionReaderText("Failed to parse file."));
    }
    m_version = found;
}

} // namespace Persistence
} // namespace Orvan
