/*
 * Carries out the basic undoable changes of a node: its values, its children and its signal
 * connections. NodeOp::redo and undo find the node and pass it to the methods here. Value
 * operations exchange their held value with the node's, so redo and undo must strictly alternate;
 * a second redo in a row would put the old value back. Child and connection operations keep ids
 * instead of pointers and look the nodes up on every run, since the objects may have been replaced
 * in between.
 */
#include "document/model/NodeOps.h"

#include "core/Exception.h"
#include "document/model/Node.h"
#include "document/model/NodeOpTypes.h"

namespace Orvan {
namespace Document {

// --- NodeNopOp ---

NodeNopOp::NodeNopOp(Node *node, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "nop")))
{
}

NodeNopOp::NodeNopOp(const QUuid &nodeId, const QString &text)
    : NodeOp(nodeId, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "nop")))
{
}

// Inside the class the plain name NodeNopOp means the class itself, so the constant of the same
// name needs its NodeOpType prefix. The same holds for the operations below.
int NodeNopOp::opType() const { return NodeOpType::NodeNopOp; }
QString NodeNopOp::className() const { return QStringLiteral("NodeNopOp"); }
QString NodeNopOp::actionText() const { return translate("nop"); }

// --- NodeIdOp ---

NodeIdOp::NodeIdOp(Node *node, const QUuid &newId, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change id")))
    , m_value(newId)
{
}

void NodeIdOp::redo_p(Node *node)
{
    // With node id A and held value B, redo leaves the node as B, the operation holding A and
    // looking for B. Undo then finds B and gives A back. The lookup id is read back from the node,
    // so it matches whatever setId_p really stored.
    const QUuid old = node->id();
    node->setId_p(m_value);
    m_value = old;
    // The node now answers to its new identity; finding it again needs that one.
    m_nodeId = node->id();
}

void NodeIdOp::undo_p(Node *node)
{
    // Calls redo_p and not redo(): the node is already resolved and the Applying scope is already
    // open.
    redo_p(node);
}

int NodeIdOp::opType() const { return NodeOpType::NodeIdOp; }
QString NodeIdOp::className() const { return QStringLiteral("NodeIdOp"); }
QString NodeIdOp::actionText() const { return translate("change id"); }

// --- NodeNameOp ---

NodeNameOp::NodeNameOp(Node *node, const QString &title, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change title")))
    , m_value(title)
{
}

void NodeNameOp::redo_p(Node *node)
{
    // The old title must be read before the setter overwrites it. With title "x" and held value
    // "y", redo leaves "y" on the node and "x" here, ready for undo.
    const QString old = node->title();
    node->setTitle_p(m_value);
    m_value = old;
}

void NodeNameOp::undo_p(Node *node)
{
    redo_p(node);
}

int NodeNameOp::opType() const { return NodeOpType::NodeNameOp; }
QString NodeNameOp::className() const { return QStringLiteral("NodeNameOp"); }
QString NodeNameOp::actionText() const { return translate("change title"); }

// --- NodeStateOp ---

NodeStateOp::NodeStateOp(Node *node, int state, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change state")))
    , m_value(state)
{
}

void NodeStateOp::redo_p(Node *node)
{
    // Saved first for the same exchange; value() thus returns the new state before a redo and the
    // previous one after it.
    const int old = node->state();
    node->setState_p(m_value);
    m_value = old;
}

void NodeStateOp::undo_p(Node *node)
{
    redo_p(node);
}

int NodeStateOp::opType() const { return NodeOpType::NodeStateOp; }
QString NodeStateOp::className() const { return QStringLiteral("NodeStateOp"); }
QString NodeStateOp::actionText() const { return translate("change state"); }

// --- NodeBlockSignalsOp ---

NodeBlockSignalsOp::NodeBlockSignalsOp(Node *node, bool block, int mask, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "block signals")))
    , m_blocked(block)
    , m_mask(mask)
{
}

void NodeBlockSignalsOp::redo_p(Node *node)
{
    const bool old = node->signalsBlocked();
    // Only the blocked flag is exchanged. The mask stays as recorded, so undo passes the same mask
    // together with the earlier flag.
    node->setBlockSignals_p(m_blocked, m_mask);
    m_blocked = old;
}

void NodeBlockSignalsOp::undo_p(Node *node)
{
    redo_p(node);
}

int NodeBlockSignalsOp::opType() const { return NodeOpType::NodeBlockSignalsOp; }
QString NodeBlockSignalsOp::className() const { return QStringLiteral("NodeBlockSignalsOp"); }
QString NodeBlockSignalsOp::actionText() const { return translate("block signals"); }

// --- NodeCreateChildOp ---

NodeCreateChildOp::NodeCreateChildOp(Node *parent, int typeCode, const QUuid &childId,
                                     const QString &text)
    : NodeOp(parent, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "add node")))
    , m_childId(childId)
    , m_typeCode(typeCode)
{
}

NodeCreateChildOp::NodeCreateChildOp(const QUuid &parentId, int typeCode, const QUuid &childId,
                                     const QString &text)
    : NodeOp(parentId, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "add node")))
    , m_childId(childId)
    , m_typeCode(typeCode)
{
}

void NodeCreateChildOp::redo_p(Node *node)
{
    Node *child = node->createChild_p(m_typeCode, m_childId);
    if (!child)
        return;
    // On the first run m_place is -1 and the child stays where createChild_p put it. If that was
    // index 2, a redo after an undo moves the new child back to 2. The place is then read again
    // from the child, so it records where the child really stands.
    if (m_place >= 0)
        node->returnChildToPlace(child, m_place);
    m_place = child->indexInParent();
}

void NodeCreateChildOp::undo_p(Node *node)
{
    // Looked up by id, because the child may have been deleted and re-created by other steps since
    // redo made it. If it is gone, there is nothing to remove.
    if (Node *child = findNode(m_childId))
        node->removeChild_p(child);
}

int NodeCreateChildOp::opType() const { return NodeOpType::NodeCreateChildOp; }
QString NodeCreateChildOp::className() const { return QStringLiteral("NodeCreateChildOp"); }
QString NodeCreateChildOp::actionText() const { return translate("add node"); }

// --- NodeDeleteChildOp ---

NodeDeleteChildOp::NodeDeleteChildOp(Node *parent, const QUuid &childId, const QString &text)
    : NodeOp(parent, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "delete node")))
    , m_childId(childId)
{
}

NodeDeleteChildOp::~NodeDeleteChildOp()
{
    clearCreationOps();
}

void NodeDeleteChildOp::clearCreationOps()
{
    // The operation owns its snapshot. The commands are not QUndoCommand children of this one, so
    // Qt does not delete them. Emptying the list afterwards keeps a later call from deleting them
    // twice.
    qDeleteAll(m_creationOps);
    m_creationOps.clear();
}

void NodeDeleteChildOp::redo_p(Node *node)
{
    Node *child = findNode(m_childId);
    if (!child)
        return;
    // The snapshot is taken now, so it holds the state just before this removal.
    clearCreationOps();
    // The snapshot and the place are both read from the child while it still stands in the tree,
    // so they must come before the removal. Without the clearing above, a second redo would append
    // to the old snapshot and undo would replay both.
    child->appendCreationOps(m_creationOps);
    m_place = child->indexInParent();
    node->removeChild_p(child);
}

void NodeDeleteChildOp::undo_p(Node *node)
{
    // Runs redo() and not redo_p, because each step has to find its own node by id. The order
    // matters: a step that creates a node must come before the steps that work on it.
    for (NodeOp *op : qAsConst(m_creationOps))
        op->redo();
    // The object removed by redo is not reused; the parent is asked for the one the replay has
    // just made under the same id.
    Node *child = node->childById(m_childId);
    node->returnChildToPlace(child, m_place);
    // Comes last, when the whole subtree exists again and the child stands in its place.
    node->restoreChildReferences(child);
}

int NodeDeleteChildOp::opType() const { return NodeOpType::NodeDeleteChildOp; }
QString NodeDeleteChildOp::className() const { return QStringLiteral("NodeDeleteChildOp"); }
QString NodeDeleteChildOp::actionText() const { return translate("delete node"); }

// --- connections ---

namespace {
// Finds a connection end again; a failing lookup counts as not found.
Node *findEnd(const NodeOp *op, const QUuid &id)
{
    // Keeps a Util::Exception from breaking off an undo or redo halfway; other exception types
    // still pass through.
    try {
        return op->findNode(id);
    } catch (const Util::Exception &) {
        return nullptr;
    }
}
} // namespace

const SignalSlotPair &NodeConnectionEnds::pairAt(int step, bool undoing) const
{
    // An undo runs the connections backwards, as separate operations would be undone.
    return pairs.at(undoing ? pairs.size() - 1 - step : step);
}

// Both ends are resolved before the first connection is made, so a missing end leaves none of the
// pairs connected. The recorder makes the calls and need not be one of the ends.
void NodeConnectionEnds::connect(const NodeOp *op, Node *recorder, bool undoing) const
{
    Node *sender = findEnd(op, senderId);
    if (!sender)
        return;
    Node *receiver = findEnd(op, receiverId);
    if (!receiver)
        return;
    // Room for all pairs is requested once, ahead of the loop that adds them.
    Node::reserveConnectionRecords(sender, receiver, pairs.size());
    for (int step = 0; step < pairs.size(); ++step) {
        const SignalSlotPair &pair = pairAt(step, undoing);
        recorder->connect_p(sender, pair.first, receiver, pair.second);
    }
}

void NodeConnectionEnds::disconnect(const NodeOp *op, Node *recorder, bool onlyWhenFound,
                                    bool undoing) const
{
    Node *sender = findEnd(op, senderId);
    Node *receiver = findEnd(op, receiverId);
    // Without the flag, an end that was not found goes on to disconnect_p as a null pointer.
    if (onlyWhenFound && (!sender || !receiver))
        return;
    for (int step = 0; step < pairs.size(); ++step) {
        const SignalSlotPair &pair = pairAt(step, undoing);
        recorder->disconnect_p(sender, pair.first, receiver, pair.second);
    }
}

namespace {
QUuid nodeOpEndId(const Node *node)
{
    // Lets an operation be recorded with a null end; the stored id is then null.
    return node ? node->id() : QUuid();
}

// One pointer serves the constructors and actionText, so the text cache, which works by address,
// keeps a single entry. The macro only marks the literal for translation; the lookup happens in
// translate().
const char *const NodeOpConnectText =
    QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "connect node signals");
} // namespace

NodeConnectToOp::NodeConnectToOp(Node *recorder, Node *sender, const QString &signal,
                                 Node *receiver, const QString &slot, const QString &text)
    : NodeOp(recorder, NodeOp::textOr(text, NodeOpConnectText))
    , m_ends{nodeOpEndId(sender), nodeOpEndId(receiver), {SignalSlotPair(signal, slot)}}
{
}

NodeConnectToOp::NodeConnectToOp(Node *recorder, Node *sender, const SignalSlotPairs &pairs,
                                 Node *receiver)
    : NodeOp(recorder, translate(NodeOpConnectText))
    , m_ends{nodeOpEndId(sender), nodeOpEndId(receiver), pairs}
{
}

void NodeConnectToOp::redo_p(Node *node)
{
    m_ends.connect(this, node, false);
}

void NodeConnectToOp::undo_p(Node *node)
{
    // Requires both ends, so undoing a connection never hands a null end to disconnect_p, and
    // takes the pairs last to first.
    m_ends.disconnect(this, node, true, true);
}

QString NodeConnectToOp::signalText() const
{
    // first() needs a non-empty list, and the constructor that takes pairs accepts an empty one.
    return m_ends.pairs.isEmpty() ? QString() : m_ends.pairs.first().first;
}

QString NodeConnectToOp::slotText() const
{
    return m_ends.pairs.isEmpty() ? QString() : m_ends.pairs.first().second;
}

int NodeConnectToOp::opType() const { return NodeOpType::NodeConnectToOp; }
QString NodeConnectToOp::className() const { return QStringLiteral("NodeConnectToOp"); }
QString NodeConnectToOp::actionText() const { return translate(NodeOpConnectText); }

NodeDisconnectFromOp::NodeDisconnectFromOp(Node *recorder, Node *sender, const QString &signal,
                                           Node *receiver, const QString &slot,
                                           const QString &text)
    : NodeOp(recorder, NodeOp::textOr(text, NodeOpConnectText))
    , m_ends{nodeOpEndId(sender), nodeOpEndId(receiver), {SignalSlotPair(signal, slot)}}
{
}

NodeDisconnectFromOp::NodeDisconnectFromOp(Node *recorder, Node *sender,
                                           const SignalSlotPairs &pairs, Node *receiver)
    : NodeOp(recorder, translate(NodeOpConnectText))
    , m_ends{nodeOpEndId(sender), nodeOpEndId(receiver), pairs}
{
}

void NodeDisconnectFromOp::redo_p(Node *node)
{
    // Runs the pairs in recorded order even if an end is missing. For pairs a, b, c the redo goes
    // a, b, c and the undo reconnects c, b, a.
    m_ends.disconnect(this, node, false, false);
}

void NodeDisconnectFromOp::undo_p(Node *node)
{
    m_ends.connect(this, node, true);
}

QString NodeDisconnectFromOp::signalText() const
{
    return m_ends.pairs.isEmpty() ? QString() : m_ends.pairs.first().first;
}

QString NodeDisconnectFromOp::slotText() const
{
    // An operation without pairs gives an empty text here, as signalText does.
    return m_ends.pairs.isEmpty() ? QString() : m_ends.pairs.first().second;
}

int NodeDisconnectFromOp::opType() const { return NodeOpType::NodeDisconnectFromOp; }
QString NodeDisconnectFromOp::className() const { return QStringLiteral("NodeDisconnectFromOp"); }
QString NodeDisconnectFromOp::actionText() const { return translate(NodeOpConnectText); }

} // namespace Document
} // namespace Orvan
