/*
 * Answers questions about the document by walking its node tree on each call; no result is stored
 * here. Ideas are counted from the root node, images among the children of the resources node and
 * words among those of the document node, and a missing node gives zero or an empty answer. Only
 * removeUnneededResources changes the tree: it gathers what the ideas and the map style refer to,
 * then deletes the shapes and blobs left over.
 */
#include "document/model/DocumentObj.h"

#include "core/FileUtils.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/RootNode.h"
#include "document/model/ShapeNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "richtext/HtmlFragments.h"
#include "richtext/ImgTag.h"
#include "shapes/pictures/ShapeImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace Orvan {
namespace Document {

namespace {
const int ShapeType = 0x81;
} // namespace

int DocumentObj::ideaCount() const
{
    RootNode *root = rootNode();
    return root ? root->countOfType(Node::IdeaNodeType) : 0;
}

int DocumentObj::shapeCount() const
{
    RootNode *root = rootNode();
    return root ? root->countOfType(ShapeType) : 0;
}

// A shape node without a shape gives false as well, since dynamic_cast turns null into null.
bool DocumentObj::isImageShape(const Node *node) const
{
    const ShapeNode *shapeNode = ShapeNode::toShapeNode(node);
    return shapeNode && dynamic_cast<const ShapeLib::ShapeImage *>(shapeNode->shape());
}

// Judged by the title's extension and the formats Qt can read on this installation, not by the
// bytes: a filled blob titled photo.JPG is looked up as jpg, while one titled photo has no suffix
// and does not count.
bool DocumentObj::isImageBlob(const Node *node) const
{
    auto *blob = qobject_cast<const BlobNode *>(node);
    if (!blob || blob->blob().isEmpty())
        return false;
    // The reader names its formats in lower case.
    const QByteArray suffix = QFileInfo(blob->title()).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

int DocumentObj::imageCount() const
{
    Node *resources = resourcesNode();
    if (!resources)
        return 0;
    int count = 0;
    for (Node *child : resources->children()) {
        if (isImageShape(child) || isImageBlob(child))
            ++count;
    }
    return count;
}

// Adds up image blobs only. Image shapes, which imageCount includes, contribute nothing, so a
// document can have images and still give 0 here.
int DocumentObj::imageByteCount() const
{
    Node *resources = resourcesNode();
    if (!resources)
        return 0;
    int bytes = 0;
    for (Node *child : resources->children()) {
        // isImageBlob has already made the same cast successfully, so its result needs no null
        // check.
        if (isImageBlob(child))
            bytes += qobject_cast<const BlobNode *>(child)->blob().size();
    }
    return bytes;
}

int DocumentObj::imageBytes() const
{
    return imageByteCount();
}

int DocumentObj::wordCount() const
{
    LayeredNode *doc = documentNode();
    if (!doc)
        return 0;
    int words = 0;
    for (Node *child : doc->childrenOfType(Node::IdeaNodeType)) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child))
            words += idea->wordCount();
    }
    return words;
}

// Goes by titles alone: the document counts as empty until some idea under the root has a title.
bool DocumentObj::isEmpty() const
{
    RootNode *root = rootNode();
    if (!root)
        return true;
    for (Node *node : root->descendantsOfType(Node::IdeaNodeType)) {
        if (!node->title().isEmpty())
            return false;
    }
    return true;
}

QString DocumentObj::suggestedFileName() const
{
    if (RootNode *root = rootNode()) {
        for (Node *node : root->descendantsOfType(Node::IdeaNodeType)) {
            IdeaNode *idea = IdeaNode::castFromNode(node);
            // The first idea found that is central on layer 0 decides; being central on another
            // layer does not count. Without such an idea the caption is used.
            if (idea && idea->isCentral(0))
                return Util::toAsciiFileBaseName(idea->title());
        }
    }
    return Util::toAsciiFileBaseName(caption());
}

// Ideas refer to shapes by node identity but to blobs by title, so uses are collected in two
// separate sets before anything is marked.
void DocumentObj::removeUnneededResources()
{
    LayeredNode *doc = documentNode();
    Node *resources = resourcesNode();
    if (!doc || !resources)
        return;

    QSet<QUuid> shapesInUse;
    QSet<QString> namesInUse;
    for (Node *node : doc->descendantsOfType(Node::IdeaNodeType)) {
        IdeaNode *idea = IdeaNode::castFromNode(node);
        if (!idea)
            continue;
        if (!idea->shapeNodeId().isNull())
            shapesInUse.insert(idea->shapeNodeId());
        if (idea->ideaType() == IdeaNodeTypes::Text) {
            for (const UIUtil::ImgTag &tag : UIUtil::findImgTags(idea->text()))
                namesInUse.insert(tag.src());
        }
    }
    // A blob that holds the default shape of an idea kind stays for the ideas still to come.
    if (DocumentSettings *settings = documentSettings()) {
        if (const IdeaMapStyle *style = settings->ideaMapStyle()) {
            for (int kind : IdeaNodeTypes::allTypes())
                namesInUse.insert(style->defaultIdeaShapeName(kind));
        }
    }

    QList<QUuid> marked;
    for (Node *child : resources->children()) {
        // Deleted children can still be in the list and must not be marked a second time.
        if (child->isDeleted())
            continue;
        // Children that are neither shapes nor blobs are left alone, whether or not something
        // refers to them.
        if (child->nodeType() == ShapeType && !shapesInUse.contains(child->id()))
            marked.append(child->id());
        else if (BlobNode::toBlobNode(child) && !namesInUse.contains(child->title()))
            marked.append(child->id());
    }
    // Leaving before beginOperation means that a call with nothing to remove starts no operation.
    if (marked.isEmpty())
        return;
    OrvanUtil::OperationHandle handle = resources->beginOperation(
        QCoreApplication::translate("Orvan::Document::DocumentObj", "remove unneeded resources"));
    // Deletion waits until the walk over the children is done and goes by identity; the fresh
    // lookup passes over a child that is no longer there.
    for (const QUuid &id : qAsConst(marked)) {
        if (Node *node = resources->childById(id))
            resources->deleteChild(node);
    }
}

} // namespace Document
} // namespace Orvan
