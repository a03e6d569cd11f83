#include "persistence/native/XMLDocVersionReader.h"

#include "core/Exception.h"
#include "persistence/native/NativeFileLayout.h"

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

// Follows the elements the light pass meets and notes where the large containers lie: a
// "node" element (any case, as the document's reader takes it) whose parent is one too, one
// level under the root. Does nothing without a layout to fill.
class LayoutScan
{
public:
    LayoutScan(NativeFileLayout *layout, int prologEnd)
        : m_layout(layout)
    {
        if (m_layout)
            m_layout->prologEnd = prologEnd;
    }

    void setPrologEnd(int at)
    {
        if (m_layout)
            m_layout->prologEnd = at;
    }

    // An element of that depth (the root's is 1) begins with the name between the pointers;
    // its start tag ends before contentStart.
    void elementStarted(int depth, const char *name, const char *nameEnd, bool empty, int contentStart)
    {
        if (!m_layout)
            return;
        if (depth <= ContainerDepth)
            m_isNode[depth] = nameEnd - name == 4 && qstrnicmp(name, "node", 4) == 0;
        if (depth == ContainerDepth && !empty && m_isNode[ContainerDepth - 1] && m_isNode[ContainerDepth]) {
            m_current = NativeFileLayout::Container();
            m_current.contentStart = contentStart;
            m_runStart = contentStart;
            m_lastChildEnd = -1;
            m_inContainer = true;
        } else if (depth == ContainerDepth + 1 && m_inContainer) {
            ++m_current.childCount;
            if (empty)
                childEnded(contentStart);
        }
    }

    // The element of that depth ends with the end tag from tagStart to after.
    void elementEnded(int depth, int tagStart, int after)
    {
        if (!m_layout || !m_inContainer)
            return;
        if (depth == ContainerDepth + 1) {
            childEnded(after);
        } else if (depth == ContainerDepth) {
            m_current.contentEnd = tagStart;
            // A last run holding no element (the white space before the end tag) joins the one
            // before it.
            if (!m_current.cuts.isEmpty() && m_current.cuts.constLast() == m_lastChildEnd)
                m_current.cuts.removeLast();
            m_layout->containers.append(m_current);
            m_inContainer = false;
        }
    }

private:
    static constexpr int ContainerDepth = 3;

    void childEnded(int after)
    {
        m_lastChildEnd = after;
        if (after - m_runStart >= NativeFileLayout::RunBytes) {
            m_current.cuts.append(after);
            m_runStart = after;
        }
    }

    NativeFileLayout *m_layout;
    bool m_isNode[ContainerDepth + 1] = {};
    bool m_inContainer = false;
    NativeFileLayout::Container m_current;
    int m_runStart = 0;
    int m_lastChildEnd = -1;
};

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
    return scanBytes(data, nullptr);
}

bool XMLDocVersionReader::scanData(const QByteArray &data, NativeFileLayout &layout)
{
    layout = NativeFileLayout();
    return scanBytes(data, &layout);
}

bool XMLDocVersionReader::scanBytes(const QByteArray &data, NativeFileLayout *layout)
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
    const char *const firstMarkup = begin + (versionScanAt(begin, end, "\xEF\xBB\xBF") ? 3 : 0);
    LayoutScan containers(layout, int(firstMarkup - begin));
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
            // The XML declaration, which names the encoding every part of the file is read in.
            if (next && pos == firstMarkup && versionScanAt(pos, end, "<?xml") && pos + 5 < end
                && versionScanIsSpace(pos[5]))
                containers.setPrologEnd(int(next - begin));
        } else if (kind == '!') {
            if (versionScanAt(pos, end, "<!--"))
                next = findPastLiteral(pos + 4, "-->", 3);
            else if (versionScanAt(pos, end, "<![CDATA["))
                next = findPastLiteral(pos + 9, "]]>", 3);
            else
                // A document type declaration may define entities that hold elements.
                return false;
        } else if (kind == '/') {
            const int closing = depth--;
            next = findChar(pos + 2, '>');
            if (next) {
                ++next;
                containers.elementEnded(closing, int(pos - begin), int(next - begin));
            }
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
            const bool empty = i != nameEnd && i[-1] == '/';
            containers.elementStarted(depth + 1, pos + 1, nameEnd, empty, int(i + 1 - begin));
            if (!empty && ++depth > MaxElementDepth)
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
