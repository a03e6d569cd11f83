/*
 * Builds the node tree from a document's XML by mutual recursion: readXML takes title and id from
 * an element, then passes its child elements to readChildElement, which finds or creates a node
 * for each and calls readXML on it. Children come either from a StreamedChildren source or from
 * the element's own tree, and both go through the same dispatch. The id table passed down as ids
 * is shared along the recursion, so a repeated id is caught however far apart the two nodes lie.
 * The names of type codes and the per-thread count behind SeparateHeapRead are kept here too.
 */
#include "document/model/Node.h"

#include "core/Exception.h"
#include "document/model/NodeOps.h"
#include "document/model/ReadAttribute.h"
#include "document/model/SeparateHeapRead.h"
#include "document/model/StreamedChildren.h"

#include <QDomElement>

#include <optional>

namespace Orvan {
namespace Document {

namespace {
// Files are outside input: nesting deeper than any real document is refused rather than
// allowed to exhaust the stack.
constexpr int MaxReadDepth = 200;
int s_readDepth = 0;
// A count, not a flag, so that SeparateHeapRead objects may nest: the mode lasts until the
// outermost one on the thread is gone.
thread_local int s_separateHeapReads = 0;

// Ties the depth count to a scope, so it drops again on an early return and when an exception
// leaves readXML. A copy would decrement without having incremented, hence the deleted copying.
class ReadDepthGuard
{
public:
    ReadDepthGuard() { ++s_readDepth; }
    ~ReadDepthGuard() { --s_readDepth; }
    ReadDepthGuard(const ReadDepthGuard &) = delete;
    ReadDepthGuard &operator=(const ReadDepthGuard &) = delete;
};

struct TagKind
{
    const char *tag;
    int typeCode;
};

// Element tags that create a child, with the class code they create.
const TagKind CreatedChildren[] = {
    {"blob", Node::BlobNodeType},
    {"link", Node::LinkNodeType},
    {"shape", Node::ShapeNodeType},
    {"text", 0x1309},
    {"hyperlink", 0xB09},
    {"toc", 0x2309},
    {"bibliography", 0x4309},
    {"reference", 0x8309},
    {"table", 0x10309},
    {"lot", 0x20309},
    {"image", 0x40309},
    {"loi", 0x80309},
};

// Returns 0 for a tag that creates nothing; callers test for it before using the code. Letter case
// does not matter, as isTag ignores it.
int createdTypeForTag(const QString &tag)
{
    for (const TagKind &kind : CreatedChildren) {
        if (isTag(tag, QLatin1String(kind.tag)))
            return kind.typeCode;
    }
    return 0;
}

} // namespace

bool attributesReadThroughElementAttributes(const QString &tag)
{
    const int typeCode = createdTypeForTag(tag);
    // Codes are bit sets, so the mask takes in the kinds built on the idea code: 0xB09 & 0x309
    // gives 0x309, but 0x509 & 0x309 gives only 0x109, which is why links are compared separately.
    // Keep this in step with the choice of ElementAttributes in readChildElement.
    return typeCode != 0 && ((typeCode & Node::IdeaNodeType) == Node::IdeaNodeType || typeCode == Node::LinkNodeType);
}

SeparateHeapRead::SeparateHeapRead()
{
    ++s_separateHeapReads;
}

SeparateHeapRead::~SeparateHeapRead()
{
    --s_separateHeapReads;
}

bool SeparateHeapRead::isActive()
{
    return s_separateHeapReads > 0;
}

QString Node::nodeTypeName() const
{
    return nodeTypeName(nodeType());
}

QString Node::nodeTypeName(int code)
{
    // Codes are matched whole, not by their bits: 0x1309 contains 0x309 yet is named Text, and a
    // combination not listed gives Unknown.
    switch (code) {
    case 0x1:
    case 0x3:
    case 0x5:
    case 0x9:
        return QStringLiteral("Node");
    case 0x29: return QStringLiteral("Canvas");
    case 0x41: return QStringLiteral("Blob");
    case 0x81: return QStringLiteral("Shape");
    case 0x109: return QStringLiteral("Drawable");
    case 0x309: return QStringLiteral("Idea");
    case 0x509: return QStringLiteral("Link");
    case 0xB09: return QStringLiteral("Hyperlink");
    case 0x1309: return QStringLiteral("Text");
    case 0x2309: return QStringLiteral("TOC");
    case 0x4309: return QStringLiteral("Bibliography");
    case 0x8309: return QStringLiteral("Reference");
    case 0x10309: return QStringLiteral("Table");
    case 0x20309: return QStringLiteral("LOT");
    case 0x40309: return QStringLiteral("Image");
    case 0x80309: return QStringLiteral("LOI");
    default: return QStringLiteral("Unknown");
    }
}

void Node::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                   bool merging)
{
    // Taken before the check, so the count is given back when the check throws as well. With a
    // limit of 200, the 200th nested call still passes and the 201st is refused; a "nodes" wrapper
    // uses up a call of its own.
    ReadDepthGuard depth;
    if (s_readDepth > MaxReadDepth)
        throw Util::Exception(tr("The document is nested too deeply to be read"));

    const QDomElement e = element.toElement();
    const AttributeSource attributes(e);
    QString value;
    if (attributes.read(NodeAttribute::Title, value))
        setTitle_p(value);
    if (attributes.read(NodeAttribute::Id, value)) {
        const QUuid fileId(value);
        // A node without a readable identity has nothing that could collide.
        if (!fileId.isNull() && !ids.record(fileId, this)) {
            throw Util::Exception(
                tr("Document contains multiple instances of the same UUID %1 of type %2")
                    .arg(fileId.toString(), nodeTypeName()));
        }
    }

    // The containers (document, resources) get room for all their children first: their
    // child maps, their ancestors' indexes and the identity table then grow once instead of
    // by doubling, each time moving every entry.
    const int code = nodeType();
    const bool container = code == LayeredNodeType || code == NodeType;
    // A streamed element hands out its children one at a time, with a null element ending the run.
    // The return below keeps the tree walk from running as well.
    if (StreamedChildren *streamed = StreamedChildren::of(element)) {
        if (container) {
            reserveChildren(streamed->count());
            ids.reserve(ids.size() + streamed->count());
        }
        for (QDomElement child = streamed->next(); !child.isNull(); child = streamed->next())
            readChildElement(child, ids, option1, option2, merging);
        return;
    }
    if (container) {
        // Text and comment nodes are counted too, so this is an upper bound on the children read;
        // too much room does no harm to the result.
        int count = 0;
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            ++count;
        reserveChildren(count);
        ids.reserve(ids.size() + count);
    }

    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            readChildElement(child.toElement(), ids, option1, option2, merging);
    }
}

void Node::readChildElement(const QDomElement &child, IdPairList &ids, bool option1, bool option2,
                            bool merging)
{
    const QString tag = child.tagName();
    // A wrapper only: its children are read into this same node, and no node is made for the
    // wrapper itself.
    if (isTag(tag, QLatin1String("nodes"))) {
        readXML(child, ids, option1, option2, merging);
        return;
    }
    if (isTag(tag, QLatin1String("node"))) {
        // The "document" and "resources" nodes must exist before the read; a missing one ends it
        // with an exception. A "node" element with any other title is skipped with everything
        // below it.
        const QString title = child.attribute(QStringLiteral("title"));
        if (title == QLatin1String("document")) {
            Node *target = childByTitle(title, LayeredNodeType, true);
            if (!target)
                throw Util::Exception(tr("Failed to find 'document' node"));
            target->readXML(child, ids, option1, option2, merging);
        } else if (title == QLatin1String("resources")) {
            Node *target = childByTitle(title, NodeType, true);
            if (!target)
                throw Util::Exception(tr("Failed to find 'resources' node"));
            target->readXML(child, ids, option1, option2, merging);
        }
        return;
    }
    if (isTag(tag, QLatin1String("canvas"))) {
        // An existing canvas is filled again rather than joined by a second one.
        Node *canvas = childByTitle(QStringLiteral("canvas"), CanvasNodeType, true);
        if (!canvas)
            canvas = createReadChild(CanvasNodeType);
        if (canvas)
            canvas->readXML(child, ids, option1, option2, merging);
        return;
    }
    // An unknown tag is passed over with its whole subtree and is not an error.
    const int typeCode = createdTypeForTag(tag);
    if (typeCode == 0)
        return;
    // Declared outside the branches so that it outlives them and is still there while the child's
    // readXML looks for it. Attributes read apart are tried first, because the element itself then
    // carries none and a lookup on it would find nothing. A blob or shape without such a range
    // leaves this empty and is read by name.
    std::optional<ElementAttributes> attributes;
    const StreamedChildren::AttributeRange apart = StreamedChildren::attributesReadApart(child);
    if (apart.first)
        attributes.emplace(child, apart.first, apart.second);
    else if ((typeCode & IdeaNodeType) == IdeaNodeType)
        attributes.emplace(child, ElementAttributes::IdeaElement);
    else if (typeCode == LinkNodeType)
        attributes.emplace(child, ElementAttributes::LinkElement);
    if (Node *created = createReadChild(typeCode))
        created->readXML(child, ids, option1, option2, merging);
}

Node *Node::createReadChild(int typeCode)
{
    // The child starts under a fresh random id; readXML later hands the id from the file to the id
    // table. When no child comes back, the caller drops the element and its subtree.
    Node *created = createChild(typeCode, QUuid::createUuid());
    if (!created)
        return nullptr;
    if (typeCode != CanvasNodeType)
        created->setState(StatePrepared);
    return created;
}

} // namespace Document
} // namespace Orvan
