#include "persistence/native/XMLDocVersionReader.h"

#include "core/Exception.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <array>
#include <cstring>

namespace Orvan {
namespace Persistence {

namespace {

QString versionReaderText(const char *text)
{
    return QCoreApplication::translate("XMLDocVersionReader", text);
}

// Whether the bytes from at (up to end) begin with the literal.
template <int N>
bool versionScanAt(const char *at, const char *end, const char (&literal)[N])
{
    return end - at >= N - 1 && std::memcmp(at, literal, N - 1) == 0;
}

// The bytes that end a skip over a tag's attributes: quotes, the closing bracket and NUL.
bool versionScanStopsTag(char c)
{
    static const auto stops = [] {
        std::array<bool, 256> table{};
        for (const char stop : {'"', '\'', '>', '\0'})
            table[uchar(stop)] = true;
        return table;
    }();
    return stops[uchar(c)];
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
    // The skips below stop at the NUL every array of its own ends with; bytes only borrowed
    // (fromRawData, no room of their own) may lack it.
    if (data.capacity() < size)
        return false;
    // Raw pointers and memchr: the pass runs over every byte of every file opened.
    const char *const begin = data.constData();
    const char *const end = begin + size;
    const auto findChar = [end](const char *from, char c) -> const char * {
        return from < end ? static_cast<const char *>(std::memchr(from, c, size_t(end - from))) : nullptr;
    };
    const auto findPastLiteral = [end, &findChar](const char *from, const char *literal, size_t length) -> const char * {
        for (const char *at = findChar(from, literal[0]); at; at = findChar(at + 1, literal[0])) {
            if (size_t(end - at) < length)
                return nullptr;
            if (std::memcmp(at, literal, length) == 0)
                return at + length;
        }
        return nullptr;
    };
    Util::VersionId found(0, 0, 0);
    int depth = 0;
    const char *pos = findChar(begin, '<');
    while (pos) {
        if (pos + 1 >= end)
            return false;
        const char kind = pos[1];
        const char *next = nullptr;
        if (kind == '?') {
            next = findPastLiteral(pos + 2, "?>", 2);
        } else if (kind == '!') {
            if (versionScanAt(pos, end, "<!--"))
                next = findPastLiteral(pos + 4, "-->", 3);
            else if (versionScanAt(pos, end, "<![CDATA["))
                next = findPastLiteral(pos + 9, "]]>", 3);
            else
                // A document type declaration may define entities that hold elements.
                return false;
        } else if (kind == '/') {
            --depth;
            next = findChar(pos + 2, '>');
            if (next)
                ++next;
        } else {
            const char *nameEnd = pos + 1;
            while (nameEnd < end && !versionScanIsSpace(*nameEnd) && *nameEnd != '>' && *nameEnd != '/') {
                if (*nameEnd == ':')
                    return false;
                ++nameEnd;
            }
            if (nameEnd == pos + 1)
                return false;
            // The closing bracket outside quoted attribute values. The bytes between are
            // skipped by class, the data's terminating NUL stopping the skip at the end; a NUL
            // within the data is no XML, and the parser is left to say so.
            const char *i = nameEnd;
            for (;;) {
                while (!versionScanStopsTag(*i))
                    ++i;
                if (*i == '>' || *i == 0)
                    break;
                i = findChar(i + 1, *i);
                if (!i)
                    return false;
                ++i;
            }
            if (i >= end || *i == 0)
                return false;
            if ((i == nameEnd || i[-1] != '/') && ++depth > MaxElementDepth)
                return false;
            if (nameEnd - pos - 1 == 5 && versionScanAt(pos, end, "<Orvan")) {
                QByteArray value;
                bool hasVersion = false;
                if (!versionScanAttribute(data.mid(int(nameEnd - begin), int(i - nameEnd)), value, hasVersion))
                    return false;
                if (hasVersion)
                    found.setFromText(QString::fromUtf8(value));
            }
            next = i + 1;
        }
        if (!next || depth < 0)
            return false;
        pos = findChar(next, '<');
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
