/*
 * Holds one shape object per node and swaps it whole when another is wanted. The public make
 * methods compare first, then push an operation, or call their _p twin directly while changes are
 * unrecorded. The _p methods ask the factory for an object and hand it to replaceShape, which
 * takes ownership, drops the old one and announces the change on a live node. The free functions
 * create, find and delete shape nodes and locate the "resources" node that holds them. That search
 * can share a table of answers, which exists only while a ResourcesLookupScope lives.
 */
#include "document/model/ShapeNode.h"

#include "document/DocumentLogging.h"
#include "document/model/DocumentObj.h"
#include "document/model/NodeActor.h"
#include "document/model/ShapeNodeOps.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QDomElement>
#include <QDomNode>

#include <memory>

namespace Orvan {
namespace Document {

namespace {
const int ShapeNodeCode = 0x81;
// ShapeReplacedMask with bit 0x8000 added (0x2040 | 0x8000 = 0xA040), so a change inside the held
// shape can be told from a new shape object.
const int ShapeContentMask = 0xA040;

// The shape class an element of a shape node names, in any letter case; a circle otherwise.
ShapeLib::Shape *shapeForElement(const QString &tag)
{
    // The factory is given its own spelling of the class name, not the tag's. The returned shape
    // belongs to the caller.
    for (const QString &className : ShapeLib::ShapesFactory::shapeClassNames()) {
        if (tag.compare(className, Qt::CaseInsensitive) == 0)
            return ShapeLib::ShapesFactory::newShapeOfClass(className);
    }
    return ShapeLib::ShapesFactory::newShapeOfClass(QStringLiteral("ShapeCircle"));
}
} // namespace

ShapeNode::ShapeNode(const QUuid &id)
    : Node(id)
{
}

ShapeNode::~ShapeNode()
{
    // The pointer is a QPointer and turns null if the shape was destroyed elsewhere, so it is not
    // deleted twice. deleteLater leaves the object valid for code still running in it.
    if (m_shape)
        m_shape->deleteLater();
}

int ShapeNode::nodeType() const
{
    return ShapeNodeCode;
}

ShapeNode *ShapeNode::toShapeNode(Node *node)
{
    return node && node->isOfType(ShapeNodeCode) ? qobject_cast<ShapeNode *>(node) : nullptr;
}

const ShapeNode *ShapeNode::toShapeNode(const Node *node)
{
    return node && node->isOfType(ShapeNodeCode) ? qobject_cast<const ShapeNode *>(node) : nullptr;
}

void ShapeNode::accept(NodeActor &actor)
{
    actor.visit(this);
}

void ShapeNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

ShapeLib::Shape *ShapeNode::shape() const
{
    return m_shape.data();
}

QString ShapeNode::shapeTypeName() const
{
    return m_shape ? m_shape->name() : QString();
}

QStringList ShapeNode::shapeStringList() const
{
    return m_shape ? ShapeLib::ShapesFactory::shapeToStringList(m_shape.data()) : QStringList();
}

void ShapeNode::makeShapeFromTypeName(const QString &name)
{
    if (m_shape && m_shape->name() == name)
        return;
    // An idea read without a shape makes its node while nothing records: an operation
    // would only be applied and thrown away.
    if (changesUnrecorded()) {
        makeShapeFromTypeName_p(name);
        return;
    }
    pushOp(new ShapeNodeMakeShapeFromTypeNameOp(this, name), true);
}

void ShapeNode::makeShapeFromTypeName_p(const QString &name)
{
    // Checked again although the public method did so: operations call this directly on redo and
    // undo, when the node may hold another shape than at the time of the push.
    if (m_shape && m_shape->name() == name)
        return;
    // If the factory makes nothing, the node keeps the shape it has.
    if (ShapeLib::Shape *made = ShapeLib::ShapesFactory::instance()->createShape(name))
        replaceShape(made);
}

void ShapeNode::makeShapeFromStringList(const QStringList &list)
{
    if (m_shape && shapeStringList() == list)
        return;
    if (changesUnrecorded()) {
        makeShapeFromStringList_p(list);
        return;
    }
    pushOp(new ShapeNodeMakeShapeFromStringListOp(this, list), true);
}

void ShapeNode::makeShapeFromStringList_p(const QStringList &list)
{
    if (m_shape && shapeStringList() == list)
        return;
    if (ShapeLib::Shape *made = ShapeLib::ShapesFactory::instance()->createShapeFromStringList(list))
        replaceShape(made);
}

void ShapeNode::makeShapeFromShape(const ShapeLib::Shape *shape)
{
    // The shape travels as a string list, so the node builds its own object and the given one
    // stays with its owner. readXML depends on this, as its shape is destroyed at the end of each
    // pass.
    if (shape)
        makeShapeFromStringList(ShapeLib::ShapesFactory::shapeToStringList(shape));
}

void ShapeNode::copyShapeFrom(ShapeNode *other)
{
    if (!other)
        return;
    other->copyNodePartTo(this);
    makeShapeFromStringList(other->shapeStringList());
    makeShapeFromTypeName(other->shapeTypeName());
}

void ShapeNode::replaceShape(ShapeLib::Shape *shape)
{
    // Takes ownership of the new shape, which must not be null because it is used right below. The
    // old one goes through deleteLater, as it may itself be further up the call stack.
    if (m_shape)
        m_shape->deleteLater();
    m_shape = shape;
    // Most shapes never change once made; a connection for each would cost every open.
    if (shape->announcesChanges())
        connect(shape, &ShapeLib::Shape::changed, this, &ShapeNode::handleShapeChanged, Qt::UniqueConnection);
    if (isLive())
        announceNodeChanged(ShapeReplacedMask);
}

void ShapeNode::handleShapeChanged()
{
    if (isLive())
        announceNodeChanged(ShapeContentMask);
}

Node *ShapeNode::clone()
{
    auto *copy = new ShapeNode;
    copyNodePartTo(copy);
    // The list comes first because it describes the shape in full. The name step then returns at
    // once if the names already match, and otherwise makes a shape from the name.
    copy->makeShapeFromStringList(shapeStringList());
    copy->makeShapeFromTypeName(shapeTypeName());
    return copy;
}

void ShapeNode::appendCreationOps(QVector<NodeOp *> &ops)
{
    Node::appendCreationOps(ops);
    // The list operation must come last: it replaces the plain shape made from the name unless
    // both give the same list. In the other order the name could not bring the details back.
    ops.append(new ShapeNodeMakeShapeFromTypeNameOp(this, shapeTypeName()));
    ops.append(new ShapeNodeMakeShapeFromStringListOp(this, shapeStringList()));
}

void ShapeNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2, bool merging)
{
    Node::readXML(element, ids, option1, option2, merging);
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Only elements name shapes; text and comments between them are no shape.
        if (!child.isElement())
            continue;
        // Each element in turn may replace the shape, so with several the last one the factory can
        // make remains. An unrecognised tag is read as a circle, not skipped.
        const std::unique_ptr<ShapeLib::Shape> read(shapeForElement(child.toElement().tagName().toLower()));
        read->readXML(child);
        makeShapeFromShape(read.get());
    }
}

// --- free functions ---

ShapeNode *findShapeNodeById(Node *node, const QUuid &id)
{
    if (!node)
        return nullptr;
    Node *found = Node::findNodeById(node, id);
    if (!found) {
        qCWarning(lcDocument, "failed to find node by id %s", qPrintable(id.toString()));
        return nullptr;
    }
    // A node that exists but is no shape node gives null without a warning.
    return ShapeNode::toShapeNode(found);
}

ShapeNode *createShapeNode(Node *parent, const QString &name)
{
    if (!parent)
        return nullptr;
    const QUuid id = QUuid::createUuid();
    // The id is chosen beforehand so that the warning can name it. The shape is set in a second
    // step, so the node is returned even if the factory makes nothing for the name.
    ShapeNode *node = ShapeNode::toShapeNode(parent->createChild(ShapeNodeCode, id));
    if (!node)
        qCWarning(lcDocument, "failed to find node by id %s", qPrintable(id.toString()));
    else if (!name.isEmpty())
        node->makeShapeFromTypeName(name);
    return node;
}

ShapeNode *findEqualShapeNode(Node *resources, const ShapeLib::Shape *shape)
{
    if (!resources || !shape)
        return nullptr;
    // Binding a read map asks once per idea, mostly for the same shape: the last answer is
    // tried first, so a document holding many shape nodes is not searched for each idea.
    thread_local QPointer<ShapeNode> lastFound;
    const auto matches = [resources, shape](const ShapeNode *node) {
        return node && node->parentNode() == resources && !node->isDeleted() && node->shape()
            && node->shape()->isEqual(shape);
    };
    // The remembered node passes the same test as the others, so one that was moved, deleted or
    // given another shape, or that belongs to other resources, only leads to the full search. The
    // QPointer covers a node destroyed since.
    if (matches(lastFound.data()))
        return lastFound.data();
    for (const QPointer<Node> &child : resources->childList()) {
        ShapeNode *candidate = ShapeNode::toShapeNode(child.data());
        if (matches(candidate)) {
            lastFound = candidate;
            return candidate;
        }
    }
    return nullptr;
}

void deleteShapeNode(ShapeNode *node)
{
    if (!node)
        return;
    Node *parent = node->parentNode();
    if (!parent || parent->isDeleted())
        return;
    OrvanUtil::OperationHandle handle =
        parent->beginOperation(QCoreApplication::translate("Orvan::Document::ShapeNode", "delete shape"));
    parent->pushDeleteChildOp(node);
}

namespace {
// What a walk found, kept apart from a node deleted since (null either way in a QPointer).
struct ResourcesLookup
{
    QPointer<Node> resources;
    // False in the entry the hash creates on first access, which marks the question as not yet
    // asked.
    bool walked = false;
    // Set when the walk found nothing. That answer holds until the outermost scope ends, even if a
    // "resources" node is added meanwhile.
    bool none = false;
};
// The answers of the living lookup scope, by the parent the walk starts from.
QHash<const Node *, ResourcesLookup> *resourcesLookups = nullptr;
} // namespace

// Scopes may nest: only the one that finds no table creates and later deletes it. An inner scope
// shares the table and leaves it in place.
ResourcesLookupScope::ResourcesLookupScope()
    : m_owner(!resourcesLookups)
{
    if (m_owner)
        resourcesLookups = new QHash<const Node *, ResourcesLookup>;
}

ResourcesLookupScope::~ResourcesLookupScope()
{
    if (!m_owner)
        return;
    delete resourcesLookups;
    resourcesLookups = nullptr;
}

Node *resourcesNodeOf(const Node *node)
{
    if (!node)
        return nullptr;
    // The document knows its resources: walking up would read the title of every node beside
    // each ancestor, for every idea of a large map.
    if (const DocumentObj *document = node->document()) {
        if (Node *resources = document->resourcesNode())
            return resources;
    }
    if (!resourcesLookups)
        return node->findAncestorChildByTitle(QStringLiteral("resources"), 0x1, true);
    // Nodes under the same parent share an entry, so 200 ideas side by side cost one walk instead
    // of 200.
    ResourcesLookup &lookup = (*resourcesLookups)[node->parentNode()];
    // A remembered node counts only while it exists and is not marked deleted; otherwise the walk
    // is repeated and the entry renewed.
    const bool known = lookup.walked
        && (lookup.none || (lookup.resources && !lookup.resources->isDeleted()));
    if (!known) {
        lookup.resources = node->findAncestorChildByTitle(QStringLiteral("resources"), 0x1, true);
        lookup.none = !lookup.resources;
        lookup.walked = true;
    }
    return lookup.resources.data();
}

ShapeNode *findResourceShapeNode(Node *node, const QUuid &id)
{
    Node *resources = resourcesNodeOf(node);
    // The id here is the shape node's own, whereas findResourceShape compares the id of the shape
    // inside the node.
    return resources ? ShapeNode::toShapeNode(resources->childById(id)) : nullptr;
}

ShapeLib::Shape *findResourceShape(Node *node, const QUuid &shapeId)
{
    Node *resources = resourcesNodeOf(node);
    if (!resources)
        return nullptr;
    for (Node *child : resources->children()) {
        const ShapeNode *shapeNode = ShapeNode::toShapeNode(child);
        if (!shapeNode)
            continue;
        const QUuid held = shapeNode->shape() ? shapeNode->shape()->id() : QUuid();
        // The shape still belongs to its node: the caller must not delete it, and it goes away
        // once the node takes another shape.
        if (held == shapeId)
            return shapeNode->shape();
    }
    return nullptr;
}

} // namespace Document
} // namespace Orvan
