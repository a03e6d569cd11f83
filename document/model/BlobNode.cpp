/*
 * Stores the bytes of one resource in a document node and gives other code ways to add, find and
 * delete such nodes. setBlob pushes a BlobNodeBlobOp, whose redo_p calls setBlob_p; that stores
 * the bytes in m_blob, registers them as an image and, on a live node, announces the change.
 * addImageBlobResource encodes an image and hands the bytes to addBlobResource, which returns the
 * name of a matching blob or creates a titled child of the resources node.
 */
#include "document/model/BlobNode.h"

#include "document/DocumentLogging.h"
#include "document/model/BlobNodeOps.h"
#include "document/model/DocumentObj.h"
#include "document/model/NodeActor.h"
#include "document/model/ShapeNode.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QImageWriter>

namespace Orvan {
namespace Document {

namespace {
const int BlobType = 0x41;
// Change bits passed to announceNodeChanged and merged into the result of emitChanges.
const int BlobChangeMask = 0x2040;
} // namespace

BlobNode::BlobNode(const QUuid &id)
    : Node(id)
{
}

BlobNode::~BlobNode() = default;

int BlobNode::nodeType() const
{
    return BlobType;
}

BlobNode *BlobNode::toBlobNode(Node *node)
{
    // Null and nodes of another type give null, so a lookup result can be passed straight in.
    return node && node->isOfType(BlobType) ? qobject_cast<BlobNode *>(node) : nullptr;
}

void BlobNode::accept(NodeActor &actor)
{
    actor.visit(this);
}

void BlobNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

void BlobNode::setBlob(const QByteArray &bytes)
{
    // Equal bytes push nothing, which keeps empty steps out of the undo history. A null and an
    // empty array compare as equal.
    if (bytes == m_blob)
        return;
    pushOp(new BlobNodeBlobOp(this, bytes), true);
}

void BlobNode::setBlob_p(const QByteArray &bytes)
{
    if (bytes == m_blob)
        return;
    m_blob = bytes;
    // Must follow the assignment because registerImage reads m_blob. It also runs on a node that
    // is not live; only the announcement depends on that.
    registerImage();
    if (isLive())
        announceNodeChanged(emitBlobChanged());
}

int BlobNode::emitBlobChanged()
{
    // The mask is returned with or without listeners, so callers can still report the change.
    if (isListenedTo()) {
        emit blobChanged(m_blob);
        emit blobChanged(id(), m_blob);
    }
    return BlobChangeMask;
}

void BlobNode::registerImage()
{
    // A node without a document has nowhere to register its image; setDocument calls this again
    // once there is one.
    DocumentObj *doc = document();
    if (!doc || m_blob.isEmpty())
        return;
    // Bytes that do not decode give a null QImage and are passed over, since a blob may hold
    // something other than an image.
    const QImage image = QImage::fromData(m_blob);
    if (!image.isNull())
        doc->registerImageResource(title(), image);
}

QByteArray BlobNode::imageFormatFor(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "photo.jpg" gives "JPG"; "photo" and "photo." both give an empty suffix and so end up as
    // PNG.
    const QByteArray suffix = dot < 0 ? QByteArray() : fileName.mid(dot + 1).toUpper().toLatin1();
    // The writer names its formats in lower case, a file name in either.
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix.toLower()))
        return suffix;
    return QByteArrayLiteral("PNG");
}

void BlobNode::setBlobFromImage(const QImage &image, const QString &fileName)
{
    // When encoding yields null bytes, the present blob stays as it is.
    const QByteArray bytes = UIUtil::imageToByteArray(image, imageFormatFor(fileName));
    if (bytes.isNull())
        return;
    setBlob(bytes);
}

void BlobNode::setDocument(QObject *document)
{
    Node::setDocument(document);
    registerImage();
}

Node *BlobNode::clone()
{
    auto *copy = new BlobNode;
    copyNodePartTo(copy);
    copy->setBlob(m_blob);
    return copy;
}

void BlobNode::appendCreationOps(QVector<NodeOp *> &ops)
{
    Node::appendCreationOps(ops);
    ops.append(new BlobNodeBlobOp(this, m_blob));
}

int BlobNode::emitChanges(int requestMask)
{
    // The blob signals and mask do not depend on requestMask.
    return Node::emitChanges(requestMask) | emitBlobChanged();
}

void BlobNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                       bool merging)
{
    Node::readXML(element, ids, option1, option2, merging);
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The tag matches in any case. setBlob_p is used so that loading pushes no op; a later
        // element replaces an earlier one.
        if (child.isElement() && child.toElement().tagName().toLower() == QLatin1String("blobz64")) {
            // The payload reader refuses declared sizes beyond its cap before inflating.
            setBlob_p(UIUtil::base64ToUncompressedByteArray(UIUtil::domNodeText(child)));
        }
    }
}

// --- free functions ---

BlobNode *findBlobById(Node *node, const QUuid &id)
{
    if (!node)
        return nullptr;
    Node *found = node->findById(id);
    if (!found) {
        qCWarning(lcDocument, "failed to find node by id %s", qPrintable(id.toString()));
        return nullptr;
    }
    // A node that has the id but is no blob gives null without a warning.
    return BlobNode::toBlobNode(found);
}

BlobNode *findResourceBlob(Node *node, const QString &name)
{
    Node *resources = resourcesNodeOf(node);
    return resources ? BlobNode::toBlobNode(resources->childByTitle(name, BlobType, false))
                     : nullptr;
}

BlobNode *createBlobNode(Node *parent)
{
    if (!parent)
        return nullptr;
    // The id is chosen here so that the new child can be looked up after createChild.
    const QUuid id = QUuid::createUuid();
    parent->createChild(BlobType, id);
    return findBlobById(parent, id);
}

namespace {
QString resourceName(const QString &baseName, const QString &suffix)
{
    return suffix.isEmpty() ? baseName : baseName + QLatin1Char('.') + suffix;
}
} // namespace

QString addBlobResource(Node *node, const QString &baseName, const QString &suffix,
                        const QByteArray &bytes)
{
    if (!node)
        return QString();
    // Held until return, so creation, title and bytes all fall within one operation.
    OrvanUtil::OperationHandle handle =
        node->beginOperation(QStringLiteral("add blob %1 to resources").arg(baseName));
    DocumentObj *doc = node->document();
    Node *resources = doc ? doc->resourcesNode() : nullptr;
    if (!resources) {
        qCWarning(lcDocument, "document contains no resources node.");
        return QString();
    }
    QString name = resourceName(baseName, suffix);
    for (Node *child : resources->children()) {
        BlobNode *blob = BlobNode::toBlobNode(child);
        // Deleted blobs neither lend their name to equal bytes nor count as a clash in this test.
        if (!blob || blob->isDeleted())
            continue;
        if (blob->blob() == bytes)
            return blob->title();
        if (blob->title() == name) {
            // Checked against the resources node itself: the search upwards from a node
            // above it would never see the clash.
            for (int i = 0;; ++i) {
                // With "logo" and "png" and logo.png taken, this tries logo_0.png, then
                // logo_1.png, keeping the suffix last.
                name = QStringLiteral("%1_%2").arg(baseName).arg(i);
                if (!suffix.isEmpty())
                    name += QLatin1Char('.') + suffix;
                if (!resources->childByTitle(name, BlobType, false))
                    break;
            }
            break;
        }
    }
    const QUuid id = QUuid::createUuid();
    resources->createChild(BlobType, id);
    BlobNode *blob = findBlobById(resources, id);
    if (!blob) {
        qCWarning(lcDocument, "failed to create blob node");
        return QString();
    }
    // The title comes before the bytes because setting the bytes registers the image under the
    // current title.
    blob->setTitle(name);
    blob->setBlob(bytes);
    return name;
}

QString addImageBlobResource(Node *node, const QString &fileName, const QImage &image)
{
    const QByteArray format = BlobNode::imageFormatFor(fileName);
    const QByteArray bytes = UIUtil::imageToByteArray(image, format);
    if (bytes.isNull())
        return QString();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 || dot == fileName.size() - 1 ? fileName : fileName.left(dot);
    // The suffix follows the format really written: "notes.txt" falls back to PNG and is stored as
    // notes.png.
    return addBlobResource(node, baseName, QString::fromLatin1(format.toLower()), bytes);
}

void deleteBlobNode(BlobNode *blob)
{
    if (!blob)
        return;
    Node *parent = blob->parentNode();
    // A blob without a live parent is left alone, as the parent has to push the deletion.
    if (!parent || !parent->isLive())
        return;
    OrvanUtil::OperationHandle handle = blob->beginOperation(
        QCoreApplication::translate("Orvan::Document::BlobNode", "delete blob"));
    parent->pushDeleteChildOp(blob);
}

} // namespace Document
} // namespace Orvan
