#include "persistence/native/ContainerRunReader.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstring>

namespace Orvan {
namespace Persistence {

namespace {
// The element a run's content is parsed in: any name does, the readers see only its children.
const char RunOpen[] = "<r>";
const char RunClose[] = "</r>";

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the two parsers read the bytes to the same tree: no carriage return (the stream
// reader turns line ends into line feeds, the other keeps them), no tab or line feed in an
// attribute value (the stream reader turns them into spaces), no character data of white
// space alone in a CDATA section (the stream reader's tree drops it), and none of what is
// rare in a written file and where the two may part otherwise: references in text or
// character references anywhere, comments, declarations, processing instructions, and "]]>"
// outside a CDATA section. Errors need no care: where the stream reader finds one, the other
// parser reads the run.
bool readAlikeByBothParsers(const char *at, const char *end)
{
    if (std::memchr(at, '\r', size_t(end - at)))
        return false;
    // The bytes that end a stretch of ordinary ones: in text, and within a tag.
    static const auto stops = [](const char *chars) {
        std::array<bool, 256> table{};
        for (const char *c = chars; *c; ++c)
            table[uchar(*c)] = true;
        return table;
    };
    static const std::array<bool, 256> textStops = stops("<&]");
    static const std::array<bool, 256> tagStops = stops("\"'>\t\n&");
    static const char CdataOpen[] = "<![CDATA[";
    static const char CdataClose[] = "]]>";
    const int openLength = int(sizeof(CdataOpen)) - 1;
    while (at < end) {
        while (at < end && !textStops[uchar(*at)])
            ++at;
        if (at == end)
            break;
        if (*at == '&')
            return false;
        if (*at == ']') {
            if (end - at >= 3 && at[1] == ']' && at[2] == '>')
                return false;
            ++at;
            continue;
        }
        if (end - at >= 2 && (at[1] == '?' || at[1] == '!')) {
            if (end - at < openLength || std::memcmp(at, CdataOpen, openLength) != 0)
                return false;
            const char *content = at + openLength;
            const char *close = std::search(content, end, CdataClose, CdataClose + 3);
            if (close == end || std::all_of(content, close, isXmlSpace))
                return false;
            at = close + 3;
            continue;
        }
        // A tag, to its end: its attribute values may hold a '>'.
        char quote = 0;
        for (++at; at < end; ++at) {
            while (at < end && !tagStops[uchar(*at)])
                ++at;
            if (at == end)
                break;
            const char t = *at;
            if (t == '\t' || t == '\n') {
                if (quote)
                    return false;
            } else if (t == '&') {
                if (quote && at + 1 < end && at[1] == '#')
                    return false;
            } else if (t == '>') {
                if (!quote)
                    break;
            } else if (!quote) {
                quote = t;
            } else if (t == quote) {
                quote = 0;
            }
        }
        ++at;
    }
    return true;
}
} // namespace

ContainerRunReader::ContainerRunReader(const QDomElement &element, const QByteArray &data, int prologEnd,
                                       const NativeFileLayout::Container &container)
    : StreamedChildren(element)
    , m_data(data)
    , m_prolog(data.left(prologEnd))
    , m_container(container)
{
}

ContainerRunReader::~ContainerRunReader() = default;

bool ContainerRunReader::encodingReadableInRuns(const QByteArray &prolog)
{
    static const QRegularExpression declared(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = declared.match(QString::fromLatin1(prolog));
    if (!match.hasMatch())
        return true;
    static const QRegularExpression byteWise(
        QStringLiteral("^(utf-?8|us-ascii|ascii|latin-?1|iso-8859-\\d+|windows-125\\d)$"),
        QRegularExpression::CaseInsensitiveOption);
    return byteWise.match(match.captured(1)).hasMatch();
}

int ContainerRunReader::count() const
{
    return m_container.childCount;
}

QDomElement ContainerRunReader::next()
{
    while (m_nextChild.isNull()) {
        if (m_nextRun >= m_container.runCount())
            return QDomElement();
        if (!parseRun(m_nextRun++))
            throw NotWellFormed();
        m_nextChild = m_run.documentElement().firstChildElement();
        m_nextIndex = 0;
    }
    const QDomElement child = m_nextChild;
    m_nextChild = child.nextSiblingElement();
    m_handedOut = child;
    m_handedOutIndex = m_nextIndex++;
    return child;
}

ContainerRunReader::AttributeRange ContainerRunReader::attributesReadApartFrom(const QDomElement &child) const
{
    if (m_handedOutIndex < 0 || m_handedOutIndex >= m_apartRanges.size() || child != m_handedOut)
        return {nullptr, nullptr};
    const std::pair<int, int> range = m_apartRanges.at(m_handedOutIndex);
    if (range.first < 0)
        return {nullptr, nullptr};
    const Document::AttributeReadApart *first = m_readApart.constData();
    return {first + range.first, first + range.second};
}

bool ContainerRunReader::parseRest()
{
    m_nextChild = QDomElement();
    m_handedOut = QDomElement();
    while (m_nextRun < m_container.runCount()) {
        if (!parseRun(m_nextRun++))
            return false;
    }
    m_run.clear();
    return true;
}

bool ContainerRunReader::parseRun(int run)
{
    const int start = m_container.runStart(run);
    const int end = m_container.runEnd(run);
    // One buffer for every run: after the first, no run asks for memory of its own to be read.
    m_bytes.resize(0);
    m_bytes.reserve(m_prolog.size() + int(sizeof(RunOpen)) + (end - start) + int(sizeof(RunClose)));
    m_bytes.append(m_prolog);
    m_bytes.append(RunOpen, int(sizeof(RunOpen)) - 1);
    m_bytes.append(m_data.constData() + start, end - start);
    m_bytes.append(RunClose, int(sizeof(RunClose)) - 1);
    // The stream reader is quicker than the parser a whole file goes through. It reads only
    // runs both read alike, and where it finds fault with one, the other has the last word.
    m_handedOut = QDomElement();
    m_handedOutIndex = -1;
    if (readAlikeByBothParsers(m_data.constData() + start, m_data.constData() + end)) {
        QXmlStreamReader reader(m_bytes);
        if (buildRun(reader))
            return true;
    }
    m_apartRanges.clear();
    m_readApart.clear();
    return m_run.setContent(m_bytes, false);
}

// Builds the run's tree as the whole file's parser would, except that the ideas and links
// under the run's element keep their attributes apart from the tree. False, with the tree
// unfinished, at anything the stream reader finds fault with or reads otherwise: the other
// parser then reads the run.
bool ContainerRunReader::buildRun(QXmlStreamReader &reader)
{
    m_run = QDomDocument();
    m_apartRanges.clear();
    m_readApart.clear();
    // Null until the run's element, which goes to the document: the document has no node of
    // its own to stand for until it makes its first element.
    QDomNode parent;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
            break;
        case QXmlStreamReader::StartElement: {
            if (!reader.namespaceDeclarations().isEmpty())
                return false;
            const QString tag = reader.qualifiedName().toString();
            QDomElement element = m_run.createElement(tag);
            const QXmlStreamAttributes attributes = reader.attributes();
            if (depth == 1) {
                if (!attributes.isEmpty() && Document::attributesReadThroughElementAttributes(tag)) {
                    const int first = m_readApart.size();
                    for (const QXmlStreamAttribute &attribute : attributes) {
                        const QStringView name(attribute.qualifiedName());
                        const Document::NodeAttribute known = Document::nodeAttributeNamed(name);
                        m_readApart.append({known,
                                            known == Document::NodeAttribute::Count ? name.toString() : QString(),
                                            attribute.value().toString()});
                    }
                    m_apartRanges.append({first, m_readApart.size()});
                } else {
                    m_apartRanges.append({-1, -1});
                }
            }
            if (depth != 1 || m_apartRanges.constLast().first < 0) {
                for (const QXmlStreamAttribute &attribute : attributes)
                    element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            }
            if (depth == 0)
                m_run.appendChild(element);
            else
                parent.appendChild(element);
            parent = element;
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            parent = parent.parentNode();
            --depth;
            break;
        case QXmlStreamReader::Characters: {
            // Outside the run's element, only the white space around it.
            if (depth == 0)
                break;
            // The whole file's parser keeps every CDATA section and drops text that is white
            // space alone, in the wide sense of QChar::isSpace.
            const QString text = reader.text().toString();
            if (reader.isCDATA())
                parent.appendChild(m_run.createCDATASection(text));
            else if (!text.trimmed().isEmpty())
                parent.appendChild(m_run.createTextNode(text));
            break;
        }
        default:
            return false;
        }
    }
    return !reader.hasError();
}

} // namespace Persistence
} // namespace Orvan
