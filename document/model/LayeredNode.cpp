/*
 * Keeps the named layers of a document and the per-layer values of its children in step.
 * Inserting, deleting and renaming a layer go to the top of the chain of layered nodes, which
 * checks the range and pushes undoable operations. Those call back the functions ending in _p,
 * which do the change itself; for an insertion or deletion the names change first, then the
 * children, and then figure numbering and listeners are told. The number of names in the top node
 * is the layer count for the whole chain. A separate cache holds the greatest idea z per layer and
 * is dropped when layers change.
 */
#include "document/model/LayeredNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/FigureNumbers.h"
#include "document/model/LayeredNodeChild.h"
#include "document/model/LayeredNodeOps.h"
#include "document/model/NodeActor.h"

#include <QDomElement>
#include <QDomNamedNodeMap>

#include <algorithm>

namespace Orvan {
namespace Document {

namespace {
// Guards the walk up a chain of layered nodes against a cycle.
constexpr int MaxLayeredChain = 64;

// Null entries and children of other types drop out here, as qobject_cast gives null for both. The
// result holds plain pointers, so a child must outlive the loop that uses it.
QVector<LayeredNodeChild *> layeredChildren(const Node *node)
{
    QVector<LayeredNodeChild *> result;
    for (const QPointer<Node> &child : node->childList()) {
        if (auto *layered = qobject_cast<LayeredNodeChild *>(child.data()))
            result.append(layered);
    }
    return result;
}
} // namespace

LayeredNode::LayeredNode(const QUuid &id)
    : Node(id)
    , m_layerNames{QStringLiteral("default")}
{
}

LayeredNode::~LayeredNode() = default;

int LayeredNode::nodeType() const
{
    return LayeredNodeType;
}

void LayeredNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                          bool merging)
{
    // Empty parts are kept so that unnamed layers hold their place: "a;;b" reads as three layers,
    // the middle one without a name. The names are set before the base class reads, so a layer
    // count asked for during that call is already the one from the file. Without the attribute the
    // names stay as they were.
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        if (attribute.name() == QLatin1String("layernames"))
            m_layerNames = attribute.value().split(layerNameSeparator(), Qt::KeepEmptyParts).toVector();
    }
    Node::readXML(element, ids, option1, option2, merging);
}

// Under a layered parent the top node's count holds here too, so the children's lists are grown to
// it at once. Under another parent, or none, the link is null and this node's own names count
// again.
void LayeredNode::setParent(Node *parent)
{
    Node::setParent(parent);
    m_layeredNode = LayeredNodeChild::toLayeredNode(parent);
    if (LayeredNode *layered = m_layeredNode.data())
        propagateLayerCount(layered->noOfLayers());
}

Node *LayeredNode::clone()
{
    auto *copy = new LayeredNode;
    copyNodePartTo(copy);
    copy->m_layerNames = m_layerNames;
    return copy;
}

void LayeredNode::accept(NodeActor &actor)
{
    actor.visit(this);
}

void LayeredNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

void LayeredNode::propagateLayerCount(int count)
{
    // Growing lists attaches and detaches nothing, so the child list is read in place (a
    // copy would count every child's reference up and down).
    const QVector<QPointer<Node>> &children = childList();
    for (int i = 0; i < children.size(); ++i) {
        Node *child = children.at(i).data();
        if (!child)
            continue;
        // A nested layered node passes the same count down to its own children, whatever number of
        // names it holds itself.
        if (child->isOfType(LayeredNodeType))
            static_cast<LayeredNode *>(child)->propagateLayerCount(count);
        // Lists shorter than the layer count (a repaired or merged file) grow here too.
        else if (auto *layered = qobject_cast<LayeredNodeChild *>(child))
            layered->ensureLayerCount(count);
    }
}

// The step behind the delete operation. Layers above the removed one move down by one (of 0, 1, 2
// without 1, the old 2 becomes 1), so the z cache, kept by layer index, must go. Signals come
// last, when names and children agree on the new count.
void LayeredNode::deleteLayer_p(int layer)
{
    m_topIdeaZKnown = false;
    if (noOfLayers() == 1 || layer < 0 || layer >= m_layerNames.size())
        return;
    m_layerNames.remove(layer);
    for (LayeredNodeChild *child : layeredChildren(this))
        child->removeLayer(layer);
    FigureNumbering::noteLayersChanged(this);
    emit layerDeleted(layer);
    emit noOfLayersChanged(m_layerNames.size());
}

// Here -1 and the current count both append; a value between inserts before that layer. The new
// layer starts with an empty name. The children get 'before' unchanged and resolve -1 against
// their own lists.
void LayeredNode::insertLayer_p(int before, int copyFrom)
{
    m_topIdeaZKnown = false;
    if (before < -1 || before > m_layerNames.size())
        return;
    if (before == -1)
        m_layerNames.append(QString());
    else
        m_layerNames.insert(before, QString());
    for (LayeredNodeChild *child : layeredChildren(this))
        child->insertLayerCopy(before, copyFrom);
    FigureNumbering::noteLayersChanged(this);
    emit layerInserted(before);
    emit noOfLayersChanged(m_layerNames.size());
}

// Records the name and the children's values of a layer about to be deleted. The name operation
// sets the name the layer already has, so pushing it changes nothing; its use comes on undo.
void LayeredNode::appendLayerOps(int layer)
{
    pushOp(new LayeredNodeSetLayerNameOp(this, layer, layerName(layer)), true);
    for (LayeredNodeChild *child : layeredChildren(this))
        child->appendLayerOps(layer);
}

// Climbs until a node has no layered node above it. A cycle ends the climb after MaxLayeredChain
// steps, at whichever node it has then reached.
LayeredNode *LayeredNode::topMostLayeredNode() const
{
    const LayeredNode *node = this;
    for (int steps = 0; steps < MaxLayeredChain; ++steps) {
        LayeredNode *above = node->m_layeredNode.data();
        if (!above || above == node)
            break;
        node = above;
    }
    return const_cast<LayeredNode *>(node);
}

int LayeredNode::noOfLayers() const
{
    return topMostLayeredNode()->m_layerNames.size();
}

QString LayeredNode::layerName(int layer) const
{
    const QVector<QString> &names = topMostLayeredNode()->m_layerNames;
    return layer >= 0 && layer < names.size() ? names.at(layer) : QString();
}

QStringList LayeredNode::layerNames() const
{
    return QStringList(m_layerNames.toList());
}

void LayeredNode::refreshLayerCount()
{
    propagateLayerCount(noOfLayers());
}

// Returns the old name so that the operation can hold it for the way back; an index out of range
// changes nothing and returns an empty string.
QString LayeredNode::setLayerName_p(int layer, const QString &name)
{
    const QString old = layerName(layer);
    if (layer >= 0 && layer < m_layerNames.size()) {
        m_layerNames[layer] = name;
        emit layerNameChanged(layer, name);
    }
    return old;
}

void LayeredNode::deleteLayeredNode(LayeredNode *node)
{
    if (!node)
        return;
    Node *parent = node->parentNode();
    if (!parent)
        return;
    // The operation is recorded on the parent, since the node itself is what goes away.
    const OrvanUtil::OperationHandle operation = parent->beginOperation(tr("delete layered node"));
    parent->pushDeleteChildOp(node);
}

void LayeredNode::deleteLayer(int layer)
{
    LayeredNode *top = topMostLayeredNode();
    if (top != this) {
        top->deleteLayer(layer);
        return;
    }
    const int count = noOfLayers();
    // Layer 0 always stays, and so does the only layer.
    if (count == 1 || layer <= 0 || layer > count - 1)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(QStringLiteral("delete layer %1").arg(layer));
    // The values must be recorded before the layer goes. Undo runs backwards: it first inserts the
    // layer again, then writes the name and values into it.
    appendLayerOps(layer);
    pushOp(new LayeredNodeDeleteLayerOp(this, layer), true);
}

void LayeredNode::addLayer(int copyFrom, bool hideIdeas, bool unused)
{
    Q_UNUSED(unused)
    const OrvanUtil::OperationHandle operation = beginOperation(QStringLiteral("add layer"));
    // The insertion has to come first: with two layers before it, the count read next is 3 and the
    // new layer is 2.
    insertLayer(-1, copyFrom);
    const int last = noOfLayers() - 1;
    if (!hideIdeas)
        return;
    // Hiding works on a copy of the child list, so a change to the list meanwhile cannot upset the
    // loop. Links need no such step, as LinkNode::insertLayerCopy hides them on a new layer.
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(childList())) {
        if (child && child->isOfType(IdeaNodeType))
            static_cast<DrawableNode *>(child.data())->setVisible(last, false);
    }
}

void LayeredNode::addLayer(int copyFrom, bool hideIdeas)
{
    addLayer(copyFrom, hideIdeas, false);
}

void LayeredNode::addLayer(int copyFrom)
{
    addLayer(copyFrom, true, false);
}

void LayeredNode::insertLayer(int before, int copyFrom)
{
    LayeredNode *top = topMostLayeredNode();
    if (top != this) {
        top->insertLayer(before, copyFrom);
        return;
    }
    if (before < -1 || before > noOfLayers())
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(QStringLiteral("insert layer before %1").arg(before));
    pushOp(new LayeredNodeInsertLayerOp(this, before, copyFrom), true);
}

void LayeredNode::setLayerName(int layer, const QString &name)
{
    LayeredNode *top = topMostLayeredNode();
    if (top != this) {
        top->setLayerName(layer, name);
        return;
    }
    if (layer < 0 || layer > noOfLayers() - 1)
        return;
    // Names are stored joined by ";": one inside a name would split it on reload.
    QString safeName = name;
    safeName.replace(layerNameSeparator(), QLatin1Char(','));
    pushOp(new LayeredNodeSetLayerNameOp(this, layer, safeName), true);
}

// The cache grows on demand: with one layer known and layer 3 asked for, entries 1 to 3 start at 0
// and are filled in the same walk. Deleted ideas are left out, and a negative layer gives 0.
double LayeredNode::topIdeaZ(int layer)
{
    if (layer < 0)
        return 0;
    if (!m_topIdeaZKnown) {
        m_topIdeaZ.clear();
        m_topIdeaZKnown = true;
    }
    if (layer >= m_topIdeaZ.size()) {
        // Layers not asked for yet are found with one walk over the children.
        const int known = m_topIdeaZ.size();
        m_topIdeaZ.resize(layer + 1);
        for (int i = known; i <= layer; ++i)
            m_topIdeaZ[i] = 0;
        for (const QPointer<Node> &child : childList()) {
            const IdeaNode *idea = IdeaNode::castFromNode(child.data());
            if (!idea || idea->isDeleted())
                continue;
            for (int i = known; i <= layer; ++i)
                m_topIdeaZ[i] = std::max(m_topIdeaZ.at(i), idea->z(i));
        }
    }
    return m_topIdeaZ.at(layer);
}

// Keeps the cached maximum right without a walk where it can. With a top of 5, a move from 3 to 7
// makes it 7 and one from 3 to 4 leaves it. A move from 5 to 2 may lower it, and since another
// idea could also stand at 5, the cache is dropped and found anew on the next request.
void LayeredNode::ideaZChanged(int layer, double before, double after)
{
    if (!m_topIdeaZKnown || layer < 0 || layer >= m_topIdeaZ.size())
        return;
    if (after >= m_topIdeaZ.at(layer))
        m_topIdeaZ[layer] = after;
    else if (before >= m_topIdeaZ.at(layer))
        m_topIdeaZKnown = false;
}

void LayeredNode::ideaZsReplaced()
{
    m_topIdeaZKnown = false;
}

// The removed idea may have been the top one on some layer, so the cache goes without comparing.
void LayeredNode::childRemoved(Node *child)
{
    if (IdeaNode::castFromNode(child))
        m_topIdeaZKnown = false;
}

} // namespace Document
} // namespace Orvan
