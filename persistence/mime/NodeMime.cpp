#include "persistence/mime/NodeMime.h"

#include "core/Exception.h"
#include "core/XmlSafeDevice.h"
#include "document/model/Node.h"
#include "document/model/ShapeNode.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/native/ContainerRunReader.h"
#include "persistence/native/NativeFileLayout.h"
#include "persistence/native/XMLStreamNodeTreeWriter.h"

#include <QBuffer>
#include <QDomDocument>
#include <QMimeData>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>

namespace Orvan {
namespace NodeMime {

namespace {

// Clipboard data comes from other programs too: refuse what no paste of ideas needs before
// the DOM allocates it or recursion walks it.
constexpr int NodeMimeMaxBytes = 256 * 1024 * 1024;
constexpr int NodeMimeMaxDepth = 256;

// The stream reader's count, for what the scan below does not follow.
bool readNestingWithinLimit(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > NodeMimeMaxDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    // A parse error is the DOM's to meet; only the depth matters here.
    return true;
}

// The first byte at or after from that starts the text, or the end.
const char *findText(const char *from, const char *end, const char *text, int length)
{
    for (const char *at = from; end - at >= length; ++at) {
        at = static_cast<const char *>(std::memchr(at, text[0], std::size_t(end - at)));
        if (!at || end - at < length)
            break;
        if (std::memcmp(at, text, std::size_t(length)) == 0)
            return at;
    }
    return end;
}

// Where the root's child elements lie, as the scan below finds them, for reading them a run
// at a time: the root's content cut at the ends of its children into runs of about the
// native reader's size.
struct NodeMimeLayout
{
    bool found = false;
    // The bytes before the root every run needs: the byte-order mark and XML declaration.
    int prologEnd = 0;
    Persistence::NativeFileLayout::Container container;
    int runStart = 0;
    int lastChildEnd = -1;

    void childEnded(int after)
    {
        lastChildEnd = after;
        if (after - runStart >= Persistence::NativeFileLayout::RunBytes) {
            container.cuts.append(after);
            runStart = after;
        }
    }
};

bool nodeMimeNestingWithinLimit(const QByteArray &bytes, NodeMimeLayout *layout)
{
    // Counted by a scan of the markup, a tenth of what a reader's tokens cost on the large
    // pastes this guards: start tags outside comments, character data, instructions and
    // quoted values, less end tags. Over well-formed text it counts what a parser nests,
    // and a parser stops at the first fault. Text that is not in an ASCII-based encoding,
    // or that declares a document type (whose entities a scan cannot follow), is counted
    // by the reader, and read whole.
    const char *const begin = bytes.constData();
    const char *at = begin;
    const char *end = at + bytes.size();
    const char *first = at;
    while (first < end && (*first == ' ' || *first == '\t' || *first == '\r' || *first == '\n'))
        ++first;
    if (first == end || *first != '<' || (end - first > 1 && first[1] == '\0'))
        return readNestingWithinLimit(bytes);
    NodeMimeLayout found;
    bool rootSeen = false;
    int depth = 0;
    while ((at = static_cast<const char *>(std::memchr(at, '<', std::size_t(end - at))))) {
        const char *const tagStart = at;
        ++at;
        if (at == end)
            break;
        if (*at == '/') {
            --depth;
            at = findText(at, end, ">", 1);
            if (depth == 1 && at != end)
                found.childEnded(int(at - begin) + 1);
            else if (depth == 0 && rootSeen && !found.found) {
                found.container.contentEnd = int(tagStart - begin);
                found.found = true;
            }
        } else if (*at == '?') {
            at = findText(at, end, "?>", 2);
            // The declaration, before the root: each run is read as it says.
            if (!rootSeen && at != end && end - tagStart >= 5 && std::memcmp(tagStart, "<?xml", 5) == 0)
                found.prologEnd = int(at - begin) + 2;
        } else if (*at == '!') {
            if (end - at >= 3 && std::memcmp(at, "!--", 3) == 0)
                at = findText(at + 3, end, "-->", 3);
            else if (end - at >= 8 && std::memcmp(at, "![CDATA[", 8) == 0)
                at = findText(at + 8, end, "]]>", 3);
            else
                return readNestingWithinLimit(bytes);
        } else {
            char quote = 0;
            const char *close = at;
            for (; close < end; ++close) {
                if (quote) {
                    if (*close == quote)
                        quote = 0;
                } else if (*close == '"' || *close == '\'') {
                    quote = *close;
                } else if (*close == '>') {
                    break;
                }
            }
            if (close == end)
                break;
            const bool empty = close[-1] == '/';
            const int after = int(close - begin) + 1;
            if (depth == 0 && !rootSeen) {
                rootSeen = true;
                found.container.contentStart = after;
                found.runStart = after;
            } else if (depth == 1) {
                ++found.container.childCount;
                if (empty)
                    found.childEnded(after);
            }
            if (!empty && ++depth > NodeMimeMaxDepth)
                return false;
            at = close;
        }
        if (at == end)
            break;
    }
    if (layout && found.found && found.container.childCount > 0) {
        // A last run holding no element (the white space before the end tag) joins the one
        // before it.
        QVector<int> &cuts = found.container.cuts;
        if (!cuts.isEmpty() && cuts.constLast() == found.lastChildEnd)
            cuts.removeLast();
        *layout = found;
    }
    return true;
}

void readWhole(const QByteArray &bytes, Document::Node *target, Document::IdPairList &pairs, bool perLayer)
{
    // The parser reads the bytes as their declaration says (UTF-8 without one), with no
    // decoded copy of the whole text beside them. Text it cannot parse holds no nodes.
    QDomDocument document;
    document.setContent(bytes);
    target->readXML(document, pairs, false, perLayer, true);
}

// Reads the root's children a run at a time, each run a small tree of its own, as a native
// file's containers are read: a paste of many ideas never holds them all as one tree. False
// when the bytes are found not well formed, with what the runs before gave in the target.
bool readInRuns(const QByteArray &bytes, const NodeMimeLayout &layout, Document::Node *target,
                Document::IdPairList &pairs, bool perLayer)
{
    const Persistence::NativeFileLayout::Container &container = layout.container;
    QByteArray rest;
    rest.reserve(bytes.size() - (container.contentEnd - container.contentStart));
    rest.append(bytes.constData(), container.contentStart);
    rest.append(bytes.constData() + container.contentEnd, bytes.size() - container.contentEnd);
    QDomDocument tree;
    if (!tree.setContent(rest, false))
        return false;
    // Any other root is read whole, as it always was.
    if (tree.documentElement().tagName().compare(QLatin1String("nodes"), Qt::CaseInsensitive) != 0) {
        readWhole(bytes, target, pairs, perLayer);
        return true;
    }
    try {
        Persistence::ContainerRunReader runs(tree.documentElement(), bytes, layout.prologEnd, container);
        target->readXML(tree, pairs, false, perLayer, true);
        // A fault after the last child read still makes the whole text not well formed.
        return runs.parseRest();
    } catch (const Persistence::ContainerRunReader::NotWellFormed &) {
        return false;
    }
}

// Feature switch 140: per-layer values.
constexpr int NodeMimePerLayerFeature = 140;

} // namespace

QString mimeType()
{
    return QStringLiteral("application/orvanworks");
}

bool encode(QMimeData *data, const QVector<Document::Node *> &nodes)
{
    if (!data || nodes.isEmpty())
        return false;
    QVector<Document::Node *> distinct;
    for (Document::Node *node : nodes) {
        if (node && !distinct.contains(node))
            distinct.append(node);
    }
    if (distinct.isEmpty())
        return false;

    QByteArray bytes;
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("Nodes"));
        Persistence::XMLStreamNodeTreeWriter treeWriter(&writer);
        for (const Document::Node *node : qAsConst(distinct))
            treeWriter.writeNode(node);
        writer.writeEndElement();
        writer.writeEndDocument();
    } catch (const Util::Exception &) {
        return false;
    }
    data->setData(mimeType(), Util::XmlSafeDevice::sanitized(bytes));
    return true;
}

bool canDecode(const QMimeData *data)
{
    return data && data->hasFormat(mimeType());
}

bool decode(const QMimeData *data, Document::Node *target, Document::IdPairList *ids)
{
    if (!canDecode(data) || !target)
        return false;
    const QByteArray bytes = data->data(mimeType());
    NodeMimeLayout layout;
    if (bytes.size() > NodeMimeMaxBytes || !nodeMimeNestingWithinLimit(bytes, &layout))
        return false;
    const bool perLayer = FeatureMan::FeatureManager::isEnabled(NodeMimePerLayerFeature);

    Document::IdPairList pairs;
    // Binding the read ideas to their shapes asks for the same resources once per idea.
    const Document::ResourcesLookupScope lookups;
    try {
        const bool inRuns =
            layout.found && Persistence::ContainerRunReader::encodingReadableInRuns(bytes.left(layout.prologEnd));
        if (!inRuns)
            readWhole(bytes, target, pairs, perLayer);
        else if (!readInRuns(bytes, layout, target, pairs, perLayer))
            return false;
        target->postLoad(pairs, pairs.toMap());
        if (ids)
            *ids = pairs;
        target->restoreReferences();
        target->setStateRecursive(2);
    } catch (const Util::Exception &) {
        return false;
    }
    return true;
}

} // namespace NodeMime
} // namespace Orvan
