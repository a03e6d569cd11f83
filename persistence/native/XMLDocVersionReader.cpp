#include "persistence/native/XMLDocVersionReader.h"

#include "core/Exception.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <cstring>

namespace Orvan {
namespace Persistence {

namespace {

QString versionReaderText(const char *text)
{
    return QCoreApplication::translate("XMLDocVersionReader", text);
}

// Whether the bytes at pos begin with the literal.
template <int N>
bool versionScanAt(const QByteArray &data, int pos, const char (&literal)[N])
{
    return pos + N - 1 <= data.size() && std::memcmp(data.constData() + pos, literal, N - 1) == 0;
}

bool versionScanIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of the "version" attribute in the start tag text (between the name and the
// closing bracket). Sets found to false when the tag has none; false when the tag is not
// plain attribute syntax or the value needs a parser (references, white space).
bool versionScanAttribute(const QByteArray &tag, QByteArray &value, bool &found)
{
    found = false;
    int i = 0;
    const int size = tag.size();
    while (true) {
        while (i < size && versionScanIsSpace(tag.at(i)))
            ++i;
        if (i >= size || tag.at(i) == '/')
            return true;
        const int nameStart = i;
        while (i < size && tag.at(i) != '=' && !versionScanIsSpace(tag.at(i)))
            ++i;
        const QByteArray name = tag.mid(nameStart, i - nameStart);
        while (i < size && versionScanIsSpace(tag.at(i)))
            ++i;
        if (i >= size || tag.at(i) != '=')
            return false;
        ++i;
        while (i < size && versionScanIsSpace(tag.at(i)))
            ++i;
        if (i >= size || (tag.at(i) != '"' && tag.at(i) != '\''))
            return false;
        const int close = tag.indexOf(tag.at(i), i + 1);
        if (close < 0)
            return false;
        if (name == "version") {
            value = tag.mid(i + 1, close - i - 1);
            for (const char c : qAsConst(value)) {
                if (c == '&' || c == '<' || versionScanIsSpace(c))
                    return false;
            }
            found = true;
        }
        i = close + 1;
    }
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

bool XMLDocVersionReader::scanData(const QByteArray &data)
{
    const int size = data.size();
    // UTF-16 and UTF-32 files (byte-order marks or NUL bytes up front) go to the parser.
    if (size < 2 || uchar(data.at(0)) == 0xFE || uchar(data.at(0)) == 0xFF || data.at(0) == 0
        || data.at(1) == 0)
        return false;
    Util::VersionId found(0, 0, 0);
    int depth = 0;
    int pos = data.indexOf('<');
    while (pos >= 0) {
        if (pos + 1 >= size)
            return false;
        const char kind = data.at(pos + 1);
        int next = -1;
        if (kind == '?') {
            next = data.indexOf("?>", pos + 2);
            if (next >= 0)
                next += 2;
        } else if (kind == '!') {
            if (versionScanAt(data, pos, "<!--")) {
                next = data.indexOf("-->", pos + 4);
                if (next >= 0)
                    next += 3;
            } else if (versionScanAt(data, pos, "<![CDATA[")) {
                next = data.indexOf("]]>", pos + 9);
                if (next >= 0)
                    next += 3;
            } else {
                // A document type declaration may define entities that hold elements.
                return false;
            }
        } else if (kind == '/') {
            --depth;
            next = data.indexOf('>', pos + 2);
            if (next >= 0)
                ++next;
        } else {
            int nameEnd = pos + 1;
            while (nameEnd < size && !versionScanIsSpace(data.at(nameEnd)) && data.at(nameEnd) != '>'
                   && data.at(nameEnd) != '/') {
                if (data.at(nameEnd) == ':')
                    return false;
                ++nameEnd;
            }
            if (nameEnd == pos + 1)
                return false;
            // The closing bracket outside quoted attribute values.
            int i = nameEnd;
            char last = 0;
            while (i < size && data.at(i) != '>') {
                const char c = data.at(i);
                if (c == '"' || c == '\'') {
                    i = data.indexOf(c, i + 1);
                    if (i < 0)
                        return false;
                }
                last = data.at(i);
                ++i;
            }
            if (i >= size)
                return false;
            if (last != '/' && ++depth > MaxElementDepth)
                return false;
            if (nameEnd - pos - 1 == 5 && versionScanAt(data, pos, "<Orvan")) {
                QByteArray value;
                bool hasVersion = false;
                if (!versionScanAttribute(data.mid(nameEnd, i - nameEnd), value, hasVersion))
                    return false;
                if (hasVersion)
                    found.setFromText(QString::fromUtf8(value));
            }
            next = i + 1;
        }
        if (next < 0 || depth < 0)
            return false;
        pos = data.indexOf('<', next);
    }
    if (depth != 0)
        return false;
    m_version = found;
    return true;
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
