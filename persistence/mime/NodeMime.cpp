#include "persistence/mime/NodeMime.h"

#include "core/Exception.h"
#include "core/XmlSafeDevice.h"
#include "document/model/Node.h"
#include "document/model/ShapeNode.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/native/XMLStreamNodeTreeWriter.h"

#include <QBuffer>
#include <QDomDocument>
#include <QMimeData>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Orvan {
namespace NodeMime {

namespace {

// Clipboard data comes from other programs too: refuse what no paste of ideas needs before
// the DOM allocates it or recursion walks it.
constexpr int NodeMimeMaxBytes = 256 * 1024 * 1024;
constexpr int NodeMimeMaxDepth = 256;

bool nodeMimeNestingWithinLimit(const QByteArray &bytes)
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
    if (bytes.size() > NodeMimeMaxBytes || !nodeMimeNestingWithinLimit(bytes))
        return false;

    // The parser reads the bytes as their declaration says (UTF-8 without one), with no
    // decoded copy of the whole text beside them.
    QDomDocument document;
    document.setContent(bytes);

    Document::IdPairList pairs;
    // Binding the read ideas to their shapes asks for the same resources once per idea.
    const Document::ResourcesLookupScope lookups;
    try {
        target->readXML(document, pairs, false, FeatureMan::FeatureManager::isEnabled(NodeMimePerLayerFeature), true);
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
