#include "document/model/Node.h"

#include "document/DocumentLogging.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/NodeActor.h"
#include "document/model/NodeOps.h"
#include "document/model/NodeVectorIterator.h"

#include <QHash>

#include <QMetaMethod>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace Orvan {
namespace Document {

namespace {
// Selection clearing gives up after this many rounds rather than spin on a bad entry.
constexpr int MaxClearSelectionRounds = 100000;

// Whether the child sits at the place it remembers in the list: no map look-up needed.
bool nodeListedAtItsIndex(const QVector<QPointer<Node>> &list, const Node *child)
{
    const int index = child->indexInParent();
    return index >= 0 && index < list.size() && list.at(index).data() == child;
}

// The meta method named by a signature text with its leading code ("2sig(int)"). Every
// link made connects the same few texts, so the lookups are kept per class and text.
QMetaMethod methodFromText(const QObject *object, const QString &text, bool isSignal)
{
    if (!object || text.size() < 2)
        return QMetaMethod();
    const QMetaObject *meta = object->metaObject();
    using Key = QPair<const QMetaObject *, QPair<QString, bool>>;
    static QHash<Key, int> knownIndexes;
    const Key key(meta, qMakePair(text, isSignal));
    auto known = knownIndexes.constFind(key);
    if (known == knownIndexes.constEnd()) {
        const QByteArray signature =
            QMetaObject::normalizedSignature(text.mid(1).toLatin1().constData());
        const int index = isSignal ? meta->indexOfSignal(signature.constData())
                                   : meta->indexOfMethod(signature.constData());
        known = knownIndexes.insert(key, index);
    }
    return known.value() < 0 ? QMetaMethod() : meta->method(known.value());
}

// An empty text stands for any signal or slot, as in unlinking, which drops every
// connection recorded between two nodes.
bool textMatches(const QString &pattern, const QString &text)
{
    return pattern.isEmpty() || pattern == text;
}
} // namespace

bool ConnectionRecord::operator==(const ConnectionRecord &other) const
{
    return sender.data() == other.sender.data() && receiver.data() == other.receiver.data()
        && signal == other.signal && slot == other.slot;
}

Node::Node(const QUuid &id)
    : QObject(nullptr)
    , Util::IDItem(id)
    , AnimMan::Task(nullptr)
{
}

Node::~Node()
{
    const QVector<QPointer<Node>> selection = m_selectionList;
    for (const QPointer<Node> &selected : selection) {
        if (selected)
            selected->setSelected(false);
    }
    for (const QPointer<Node> &child : qAsConst(m_childList)) {
        if (child) {
            m_childMap.remove(child->id());
            // Orphaned until the event loop destroys it, a child must not pass for a live
            // node: an undo looking for its identity has to find the re-created one.
            child->m_state = StateDeleted;
            child->deleteLater();
        }
    }
    if (Node *parent = m_parentRef.data()) {
        parent->removeFromSelection(this);
        parent->indexSubtree(this, false);
    }
}

// --- virtual operations ---

int Node::nodeType() const
{
    return NodeType;
}

void Node::postLoad(IdPairList &ids, const IdMap &idMap)
{
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->postLoad(ids, idMap);
    }
}

void Node::postLoadWithIds(IdPairList &ids)
{
    // The list maps its own identities: no map of them is built.
    postLoad(ids, IdMap());
}

void Node::setTitle(const QString &title)
{
    if (title == this->title())
        return;
    pushOp(new NodeNameOp(this, title), true);
}

void Node::setId(const QUuid &id)
{
    if (id == this->id())
        return;
    pushOp(new NodeIdOp(this, id), true);
}

bool Node::setBlockSignals(bool block, int mask)
{
    const bool blocked = signalsBlocked();
    if (block == blocked)
        return blocked;
    pushOp(new NodeBlockSignalsOp(this, block, mask), true);
    return blocked;
}

QString Node::title() const
{
    return m_titleText;
}

void Node::setTitle_p(const QString &title)
{
    if (title == m_titleText)
        return;
    m_previousTitle = m_titleText;
    m_titleText = title;
    if (isLive())
        announceNodeChanged(emitTitleChanged());
}

void Node::setId_p(const QUuid &id)
{
    const QUuid old = this->id();
    if (id == old)
        return;
    Util::IDItem::setId(id);
    if (Node *parent = m_parentRef.data()) {
        if (parent->m_childMap.value(old).data() == this)
            parent->m_childMap.remove(old);
        if (parent->hasChildEntry(this))
            parent->m_childMap.insert(id, this);
    }
    for (Node *ancestor = m_parentRef.data(); ancestor; ancestor = ancestor->parentNode()) {
        ancestor->indexEntry(old, this, false);
        ancestor->indexEntry(id, this, true);
    }
    if (isLive()) {
        emit idChanged(id);
        announceNodeChanged(0x1);
    }
}

void Node::replaceInTitle(const QString &before, const QString &after)
{
    QString text = title();
    text.replace(before, after, Qt::CaseSensitive);
    setTitle(text);
}

void Node::replaceNodePointer(Node *oldNode, Node *newNode)
{
    for (QPointer<Node> &entry : m_selectionList) {
        if (entry && entry.data() == oldNode) {
            entry = newNode;
            m_selectionPlaces.remove(oldNode);
            if (newNode)
                m_selectionPlaces.insert(newNode, int(&entry - m_selectionList.data()));
            m_selectionMayRepeat = true;
        }
    }
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->replaceNodePointer(oldNode, newNode);
    }
    for (QPointer<Node> &entry : m_childList) {
        if (entry && entry.data() == oldNode) {
            indexSubtree(oldNode, false);
            entry = newNode;
            if (newNode) {
                newNode->m_indexInParent = int(&entry - m_childList.data());
                indexSubtree(newNode, true);
            }
        }
    }
}

void Node::setParent(Node *parent)
{
    if (parent == this)
        return;
    Node *old = m_parentRef.data();
    if (old && old == parent)
        return;
    if (old) {
        old->removeFromSelection(this);
        bool detached = false;
        if (m_indexInParent >= 0 && m_indexInParent < old->m_childList.size()
            && old->m_childList.at(m_indexInParent).data() == this) {
            old->m_childList[m_indexInParent].clear();
            detached = true;
        } else {
            for (QPointer<Node> &entry : old->m_childList) {
                if (entry.data() == this) {
                    entry.clear();
                    detached = true;
                }
            }
        }
        m_indexInParent = -1;
        if (old->m_childMap.value(id()).data() == this)
            old->m_childMap.remove(id());
        if (detached) {
            old->indexSubtree(this, false);
            // A detached child no longer reports to its old parent.
            if (m_reportTo == old)
                m_reportTo = nullptr;
        }
        if (old->isLive())
            old->announceNodeChanged(0x1004);
    }
    m_parentRef = parent;
}

void Node::registerWithSiblings()
{
    Node *parent = parentNode();
    if (!parent)
        return;
    const auto introduce = [this](Node *sibling) {
        if (!sibling || sibling == this || sibling->isDeleted())
            return;
        siblingRegistered(sibling);
        sibling->siblingRegistered(this);
    };
    if (listensToSiblings()) {
        // Walked in place: children added meanwhile are not visited, as with a copy.
        const int count = parent->m_childList.size();
        for (int i = 0; i < count; ++i)
            introduce(parent->m_childList.at(i).data());
        return;
    }
    // Only siblings that listen react to a newcomer; asking each of thousands of
    // siblings made adding a child cost the size of the map.
    const QVector<QPointer<Node>> listeners = parent->m_siblingListeners;
    for (const QPointer<Node> &listener : listeners) {
        if (listener && listener->parentNode() == parent && parent->hasChildEntry(listener))
            introduce(listener.data());
    }
}

void Node::siblingChanged(Node *, int, int)
{
}

void Node::announceToSiblings(int change, int layer)
{
    Node *parent = parentNode();
    if (!parent)
        return;
    // By index: a listener's reaction may attach a child, which may grow the list.
    for (int i = 0; i < parent->m_siblingListeners.size(); ++i) {
        Node *listener = parent->m_siblingListeners.at(i).data();
        if (listener && listener != this && listener->parentNode() == parent
            && parent->hasChildEntry(listener))
            listener->siblingChanged(this, change, layer);
    }
}

bool Node::listensToSiblings() const
{
    return false;
}

void Node::siblingRegistered(Node *)
{
}

void Node::childRemoved(Node *)
{
}

void Node::makeRelativeTo(const QString &folder)
{
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->makeRelativeTo(folder);
    }
}

void Node::setDocument(QObject *document)
{
    m_documentRef = document;
}

Node *Node::clone()
{
    auto *copy = new Node;
    copyNodePartTo(copy);
    return copy;
}

void Node::copyNodePartTo(Node *target) const
{
    target->copyInterval(*this);
    target->pushOp(new NodeStateOp(target, state()), true);
    target->setTitle(title());
}

void Node::restoreReferences()
{
    m_childrenWithPendingReferences.clear();
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child && !child->isDeleted())
            child->restoreReferences();
    }
}

void Node::pushOp(NodeOp *op, bool execute)
{
    if (!op)
        return;
    DocumentUndoStack *stack = undoStack();
    if (stack && stack->isIdle()) {
        stack->push(op);
        return;
    }
    if (execute)
        op->redo();
    delete op;
}

void Node::beginUndoMacro(const QString &text)
{
    DocumentUndoStack *stack = undoStack();
    if (stack && stack->isIdle())
        stack->beginMacro(text);
}

void Node::endUndoMacro()
{
    DocumentUndoStack *stack = undoStack();
    if (stack && stack->isIdle())
        stack->endMacro();
}

void Node::appendCreationOps(QVector<NodeOp *> &ops)
{
    Node *parent = parentNode();
    if (parent)
        ops.append(new NodeCreateChildOp(parent, nodeType(), id()));
    else
        ops.append(new NodeCreateChildOp(QUuid(), nodeType(), id()));
    ops.append(new NodeIdOp(this, id()));
    ops.append(new NodeStateOp(this, state()));
    ops.append(new NodeNameOp(this, title()));
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child && !child->isDeleted())
            child->appendCreationOps(ops);
    }
}

OrvanUtil::OperationHandle Node::beginOperation(const QString &text)
{
    DocumentUndoStack *stack = undoStack();
    if (stack && stack->isIdle())
        return stack->operation(text, false);
    return OrvanUtil::OperationHandle();
}

void Node::accept(NodeActor &actor)
{
    actor.visit(this);
}

void Node::accept(NodeActor &actor) const
{
    actor.visit(this);
}

void Node::setSelected(bool selected)
{
    if (m_selectedFlag == selected)
        return;
    m_selectedFlag = selected;
    if (Node *parent = m_parentRef.data()) {
        if (selected)
            parent->addToSelection(this);
        else
            parent->removeFromSelection(this);
    }
    emit isSelectedChanged(id(), selected);
}

void Node::onStateChanged(int oldState, int newState)
{
    if (oldState != newState && newState == StateLive)
        announceNodeChanged(emitChanges(0x180));
}

int Node::emitChanges(int requestMask)
{
    if (requestMask & 0x940)
        return emitTitleChanged();
    return 0;
}

void Node::fetchSettings(Node *)
{
}

void Node::connectTo(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    // A connection that exists already needs no record: undoing the one that made it
    // breaks it, as undoing this one would. Linking reaches here twice for each end.
    if (sender && receiver && sender->hasConnectionRecord(receiver, signal, slot))
        return;
    pushOp(new NodeConnectToOp(this, sender, signal, receiver, slot), true);
}

void Node::disconnectFrom(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    pushOp(new NodeDisconnectFromOp(this, sender, signal, receiver, slot), true);
}

void Node::connectAllTo(Node *sender, const SignalSlotPairs &pairs, Node *receiver)
{
    if (!sender || !receiver)
        return;
    SignalSlotPairs missing;
    for (const SignalSlotPair &pair : pairs) {
        if (!sender->hasConnectionRecord(receiver, pair.first, pair.second))
            missing.append(pair);
    }
    // All of them missing, as a new link finds: the caller's list is shared, not copied.
    if (missing.size() == pairs.size())
        missing = pairs;
    if (!missing.isEmpty())
        pushOp(new NodeConnectToOp(this, sender, missing, receiver), true);
}

void Node::disconnectAllFrom(Node *sender, const SignalSlotPairs &pairs, Node *receiver)
{
    pushOp(new NodeDisconnectFromOp(this, sender, pairs, receiver), true);
}

void Node::reserveConnectionRecords(Node *sender, Node *receiver, int count)
{
    if (!sender || !receiver)
        return;
    for (Node *owner : {sender, receiver}) {
        QVector<ConnectionRecord> &records =
            owner->m_connectionRecords[owner == sender ? receiver : sender];
        records.reserve(records.size() + count);
        if (sender == receiver)
            break;
    }
}

bool Node::hasConnectionRecord(const Node *receiver, const QString &signal,
                               const QString &slot) const
{
    const auto found = m_connectionRecords.constFind(receiver);
    if (found == m_connectionRecords.constEnd())
        return false;
    for (const ConnectionRecord &record : found.value()) {
        if (record.sender.data() == this && record.receiver.data() == receiver
            && record.signal == signal && record.slot == slot)
            return true;
    }
    return false;
}

QList<ConnectionRecord> Node::connectionRecords() const
{
    QList<ConnectionRecord> records;
    for (const QVector<ConnectionRecord> &shared : m_connectionRecords) {
        for (const ConnectionRecord &record : shared)
            records.append(record);
    }
    return records;
}

void Node::connect_p(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    if (!sender || !receiver || signal.isEmpty() || slot.isEmpty())
        return;
    const ConnectionRecord record{sender, signal, receiver, slot};
    if (sender->m_connectionRecords.value(receiver).contains(record))
        return;
    const QMetaMethod signalMethod = methodFromText(sender, signal, true);
    const QMetaMethod slotMethod = methodFromText(receiver, slot, slot.startsWith(QLatin1Char('2')));
    if (!signalMethod.isValid() || !slotMethod.isValid()) {
        qCWarning(lcDocument) << "cannot connect" << signal << "to" << slot;
        return;
    }
    QObject::connect(sender, signalMethod, receiver, slotMethod, Qt::UniqueConnection);
    sender->m_connectionRecords[receiver].append(record);
    if (receiver != sender)
        receiver->m_connectionRecords[sender].append(record);
}

void Node::disconnect_p(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    QList<ConnectionRecord> removed;
    const auto matches = [&](const ConnectionRecord &record) {
        return record.sender.data() == sender && record.receiver.data() == receiver
            && textMatches(signal, record.signal) && textMatches(slot, record.slot);
    };
    const auto take = [&](QVector<ConnectionRecord> &records) {
        for (int i = records.size() - 1; i >= 0; --i) {
            if (matches(records.at(i))) {
                if (!removed.contains(records.at(i)))
                    removed.append(records.at(i));
                records.removeAt(i);
            }
        }
    };
    for (Node *owner : {sender, receiver}) {
        if (!owner)
            continue;
        const Node *other = owner == sender ? receiver : sender;
        auto &table = owner->m_connectionRecords;
        if (other) {
            const auto found = table.find(other);
            if (found == table.end())
                continue;
            take(found.value());
            if (found.value().isEmpty())
                table.erase(found);
            continue;
        }
        // The other end is gone: its records may sit under any key.
        for (auto it = table.begin(); it != table.end();) {
            take(it.value());
            it = it.value().isEmpty() ? table.erase(it) : std::next(it);
        }
    }
    if (!sender || !receiver)
        return;
    // Only connections made through connect_p are broken, never ones others made directly.
    if (!signal.isEmpty() && !slot.isEmpty() && removed.isEmpty())
        removed.append(ConnectionRecord{sender, signal, receiver, slot});
    for (const ConnectionRecord &record : qAsConst(removed)) {
        const QMetaMethod signalMethod = methodFromText(sender, record.signal, true);
        const QMetaMethod slotMethod =
            methodFromText(receiver, record.slot, record.slot.startsWith(QLatin1Char('2')));
        if (signalMethod.isValid() && slotMethod.isValid())
            QObject::disconnect(sender, signalMethod, receiver, slotMethod);
    }
}

void Node::restoreChildReferences(Node *child)
{
    QVector<Node *> visit;
    QSet<const Node *> taken;
    const QVector<QPointer<Node>> noted = m_childrenWithPendingReferences;
    m_childrenWithPendingReferences.clear();
    for (const QPointer<Node> &entry : noted) {
        if (entry && !taken.contains(entry.data())) {
            taken.insert(entry.data());
            visit.append(entry.data());
        }
    }
    if (child && !taken.contains(child))
        visit.append(child);
    // In child order, as the walk over every child takes them.
    std::sort(visit.begin(), visit.end(),
              [](const Node *a, const Node *b) { return a->m_indexInParent < b->m_indexInParent; });
    for (Node *node : qAsConst(visit)) {
        if (hasChildEntry(node) && !node->isDeleted())
            node->restoreReferences();
    }
}

void Node::noteChildReferringToSiblings(Node *child, bool refers)
{
    if (!child)
        return;
    if (refers)
        m_childrenReferringToSiblings.insert(child, child);
    else
        m_childrenReferringToSiblings.remove(child);
}

QVector<Node *> Node::childrenReferringToSiblings() const
{
    QVector<Node *> result;
    for (const QPointer<Node> &child : m_childrenReferringToSiblings) {
        if (child && !child->isDeleted() && hasChildEntry(child))
            result.append(child.data());
    }
    // In child order, as a walk over the children meets them.
    std::sort(result.begin(), result.end(),
              [](const Node *a, const Node *b) { return a->m_indexInParent < b->m_indexInParent; });
    return result;
}

void Node::notePendingReferences(Node *child)
{
    // Repeats are dropped when the list is used: a search here would make reading a large
    // document quadratic.
    if (child && (m_childrenWithPendingReferences.isEmpty()
                  || m_childrenWithPendingReferences.last().data() != child))
        m_childrenWithPendingReferences.append(child);
}

// --- task side ---

void Node::activate(QObject *owner)
{
    start(2, owner);
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->activate(owner);
    }
}

void Node::deactivate()
{
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->deactivate();
    }
    stop();
}

void Node::tick(double elapsedMs)
{
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->tick(elapsedMs);
    }
}

// --- identity, title, state ---

int Node::emitTitleChanged()
{
    emit titleChanged(m_titleText);
    emit titleChanged(id(), m_titleText);
    return 0x2840;
}

int Node::emitContentsChanged()
{
    emit contentsChanged();
    emit contentsChanged(id());
    return 0x40;
}

void Node::setState(int state)
{
    if (changesUnrecorded()) {
        setState_p(state);
        return;
    }
    pushOp(new NodeStateOp(this, state), true);
}

void Node::setStateRecursive(int state)
{
    setState(state);
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->setStateRecursive(state);
    }
}

void Node::setState_p(int state)
{
    const int old = m_state;
    if (state == old)
        return;
    m_state = state;
    onStateChanged(old, state);
    emit stateChanged(state);
}

bool Node::setBlockSignals_p(bool block, int mask)
{
    const bool blocked = signalsBlocked();
    if (block == blocked)
        return blocked;
    blockSignals(block);
    if (!block) {
        // The replay is announced like any change, so views following the parent hear it.
        const int emitted = emitChanges(mask);
        if (isLive())
            announceNodeChanged(emitted);
    }
    return blocked;
}

void Node::beginBulkChange()
{
    if (isLive())
        announceNodeChanged(0x10000);
}

void Node::endBulkChange()
{
    if (isLive())
        announceNodeChanged(0x20000);
}

bool Node::isRecording() const
{
    const DocumentUndoStack *stack = undoStack();
    return stack && stack->isIdle();
}

bool Node::isInLiveTree() const
{
    for (const Node *node = this; node; node = node->parentNode()) {
        if (node->isDeleted())
            return false;
    }
    return true;
}

// --- tree ---

void Node::attachChild(Node *child)
{
    if (!child)
        return;
    if (!nodeListedAtItsIndex(m_childList, child)) {
        // One look-up finds the identity's entry or makes it: a new child costs a single
        // probe of a map that thousands of siblings make cold.
        QPointer<Node> &entry = m_childMap[child->id()];
        if (entry.data() != child) {
            entry = child;
            child->m_indexInParent = m_childList.size();
            m_childList.append(entry);
            indexSubtree(child, true);
            if (child->listensToSiblings())
                m_siblingListeners.append(entry);
        }
    }
    child->setParent(this);
    child->m_reportTo = this;
    child->registerWithSiblings();
    emit childRegistered(child->id());
    if (isLive())
        announceNodeChanged(0x1002);
}

void Node::removeChild_p(Node *child)
{
    if (!hasChildEntry(child))
        return;
    const QUuid childId = child->id();
    child->setParent(nullptr);
    // Detached, the child has no document: the state change applies at once, unrecorded.
    child->pushOp(new NodeStateOp(child, StateDeleted), true);
    child->deleteLater();
    m_childrenReferringToSiblings.remove(child);
    childRemoved(child);
    emit childDeleted(childId);
    if (isLive())
        announceNodeChanged(0x1004);
}

QVector<Node *> Node::children() const
{
    QVector<Node *> result;
    result.reserve(m_childList.size());
    for (const QPointer<Node> &child : m_childList) {
        if (child && !child->isDeleted())
            result.append(child.data());
    }
    return result;
}

NodeVectorIterator Node::childIterator() const
{
    return NodeVectorIterator(m_childList);
}

NodeVectorIterator Node::selectionIterator() const
{
    return NodeVectorIterator(m_selectionList);
}

void Node::requestValuesFromClients()
{
    emit getMyValuesFromClients();
    for (const QPointer<Node> &child : QVector<QPointer<Node>>(m_childList)) {
        if (child)
            child->requestValuesFromClients();
    }
}

bool Node::hasChildEntry(const Node *child) const
{
    if (!child)
        return false;
    if (nodeListedAtItsIndex(m_childList, child))
        return true;
    return m_childMap.value(child->id()).data() == child;
}

// --- creation and deletion ---

Node *Node::createChild(int typeCode, const QUuid &id)
{
    // Reading a document creates every node; unrecorded, no operation is needed for it.
    if (changesUnrecorded())
        return createChild_p(typeCode, id);
    pushOp(new NodeCreateChildOp(this, typeCode, id), true);
    return childById(id);
}

Node *Node::createPlainChild()
{
    const QUuid id = QUuid::createUuid();
    createChild(NodeType, id);
    return findById(id);
}

void Node::pushDeleteChildOp(Node *child)
{
    if (!child)
        return;
    pushOp(new NodeDeleteChildOp(this, child->id()), true);
}

void Node::reserveChildren(int count)
{
    if (count <= 0)
        return;
    m_childList.reserve(m_childList.size() + count);
    m_childMap.reserve(m_childMap.size() + count);
    for (Node *node = this; node; node = node->parentNode())
        node->m_descendantIndex.reserve(node->m_descendantIndex.size() + count);
}

// --- finding and counting ---

Node *Node::childById(const QUuid &id) const
{
    // Read in place: a copied guard costs two atomic counts, once per identity resolved.
    const auto found = m_childMap.constFind(id);
    Node *child = found != m_childMap.constEnd() ? found->data() : nullptr;
    return child && !child->isDeleted() ? child : nullptr;
}

Node *Node::childByTitle(const QString &title, int typeCode, bool exact) const
{
    for (const QPointer<Node> &child : m_childList) {
        if (!child || child->isDeleted() || child->title() != title)
            continue;
        const int code = child->nodeType();
        if (exact ? code == typeCode : hasType(code, typeCode))
            return child.data();
    }
    return nullptr;
}

bool Node::hasChildWithTitle(const QString &title, int typeMask) const
{
    return childByTitle(title, typeMask, false) != nullptr;
}

Node *Node::findById(const QUuid &id) const
{
    Node *found = nullptr;
    int matches = 0;
    const auto range = m_descendantIndex.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        Node *candidate = it.value().data();
        if (candidate && !candidate->isDeleted()) {
            found = candidate;
            ++matches;
        }
    }
    // Several nodes with one identity (repaired later) are resolved in tree order.
    return matches > 1 ? findByIdScan(id) : found;
}

Node *Node::findByIdScan(const QUuid &id) const
{
    if (Node *child = childById(id))
        return child;
    for (const QPointer<Node> &child : m_childList) {
        if (!child)
            continue;
        if (Node *found = child->findByIdScan(id))
            return found;
    }
    return nullptr;
}

Node *Node::findNodeById(const Node *node, const QUuid &id)
{
    return node ? node->findById(id) : nullptr;
}

Node *Node::findByTitle(const QString &title, int typeCode, bool exact) const
{
    if (Node *child = childByTitle(title, typeCode, exact))
        return child;
    for (const QPointer<Node> &child : m_childList) {
        if (!child)
            continue;
        if (Node *found = child->findByTitle(title, typeCode, exact))
            return found;
    }
    return nullptr;
}

Node *Node::findAncestorChildByTitle(const QString &title, int typeCode, bool exact) const
{
    for (Node *ancestor = parentNode(); ancestor; ancestor = ancestor->parentNode()) {
        if (Node *found = ancestor->childByTitle(title, typeCode, exact))
            return found;
    }
    return nullptr;
}

Node *Node::siblingById(const QUuid &id) const
{
    Node *parent = parentNode();
    return parent ? parent->childById(id) : nullptr;
}

Node *Node::siblingByTitle(const QString &title, int typeMask) const
{
    Node *parent = parentNode();
    return parent ? parent->childByTitle(title, typeMask, false) : nullptr;
}

QVector<Node *> Node::siblings() const
{
    QVector<Node *> result;
    Node *parent = parentNode();
    if (!parent)
        return result;
    for (Node *child : parent->children()) {
        if (child != this)
            result.append(child);
    }
    return result;
}

Node *Node::rootNode() const
{
    for (const Node *node = this; node; node = node->parentNode()) {
        if (node->nodeType() == RootNodeType)
            return const_cast<Node *>(node);
    }
    return nullptr;
}

Node *Node::documentNode() const
{
    Node *root = rootNode();
    return root ? root->childByTitle(QStringLiteral("document"), LayeredNodeType, true) : nullptr;
}

Node *Node::topNode() const
{
    const Node *node = this;
    while (Node *parent = node->parentNode())
        node = parent;
    return const_cast<Node *>(node);
}

int Node::countOfType(int mask) const
{
    int count = 0;
    for (const QPointer<Node> &child : m_childList) {
        if (!child || child->isDeleted())
            continue;
        if (hasType(child->nodeType(), mask))
            ++count;
        count += child->countOfType(mask);
    }
    return count;
}

QVector<Node *> Node::descendantsOfType(int mask) const
{
    QVector<Node *> result;
    for (const QPointer<Node> &child : m_childList) {
        if (!child || child->isDeleted())
            continue;
        if (hasType(child->nodeType(), mask))
            result.append(child.data());
        result += child->descendantsOfType(mask);
    }
    return result;
}

QVector<Node *> Node::childrenOfType(int mask) const
{
    QVector<Node *> result;
    for (const QPointer<Node> &child : m_childList) {
        if (child && hasType(child->nodeType(), mask))
            result.append(child.data());
    }
    return result;
}

// --- identity index ---

void Node::indexEntry(const QUuid &id, Node *node, bool add)
{
    if (add)
        m_descendantIndex.insert(id, QPointer<Node>(node));
    else
        m_descendantIndex.remove(id, QPointer<Node>(node));
}

void Node::indexSubtree(Node *subtree, bool add)
{
    if (!subtree)
        return;
    if (subtree->m_descendantIndex.isEmpty()) {
        // A leaf, as every node is when it is made: no list of entries to gather.
        const QUuid id = subtree->id();
        const QPointer<Node> entry(subtree);
        for (Node *ancestor = this; ancestor; ancestor = ancestor->parentNode()) {
            if (add)
                ancestor->m_descendantIndex.insert(id, entry);
            else
                ancestor->m_descendantIndex.remove(id, entry);
        }
        return;
    }
    QVector<QPair<QUuid, QPointer<Node>>> entries;
    entries.reserve(subtree->m_descendantIndex.size() + 1);
    entries.append(qMakePair(subtree->id(), QPointer<Node>(subtree)));
    for (auto it = subtree->m_descendantIndex.cbegin(); it != subtree->m_descendantIndex.cend(); ++it)
        entries.append(qMakePair(it.key(), it.value()));
    for (Node *ancestor = this; ancestor; ancestor = ancestor->parentNode()) {
        for (const auto &entry : qAsConst(entries)) {
            if (add)
                ancestor->m_descendantIndex.insert(entry.first, entry.second);
            else
                ancestor->m_descendantIndex.remove(entry.first, entry.second);
        }
    }
}

// --- selection ---

Node *Node::firstSelected() const
{
    for (const QPointer<Node> &entry : m_selectionList) {
        if (entry)
            return entry.data();
    }
    return nullptr;
}

int Node::selectionPlaceOf(const Node *node) const
{
    const auto place = m_selectionPlaces.constFind(node);
    if (place != m_selectionPlaces.constEnd() && place.value() < m_selectionList.size()
        && m_selectionList.at(place.value()).data() == node)
        return place.value();
    if (!m_selectionMayRepeat)
        return -1;
    for (int i = 0; i < m_selectionList.size(); ++i) {
        if (m_selectionList.at(i).data() == node)
            return i;
    }
    return -1;
}

void Node::addToSelection(Node *node)
{
    if (!node || selectionPlaceOf(node) >= 0)
        return;
    int place = m_selectionFreeFrom;
    while (place < m_selectionList.size() && m_selectionList.at(place))
        ++place;
    if (place < m_selectionList.size())
        m_selectionList[place] = node;
    else
        m_selectionList.append(node);
    m_selectionPlaces.insert(node, place);
    m_selectionFreeFrom = place + 1;
    ++m_selectedCount;
    emit selectionChanged();
}

void Node::removeFromSelection(Node *node)
{
    if (!node)
        return;
    bool removed = false;
    int place = selectionPlaceOf(node);
    while (place >= 0) {
        m_selectionList[place].clear();
        m_selectionFreeFrom = qMin(m_selectionFreeFrom, place);
        removed = true;
        place = m_selectionMayRepeat ? selectionPlaceOf(node) : -1;
    }
    m_selectionPlaces.remove(node);
    if (!removed)
        return;
    --m_selectedCount;
    emit selectionChanged();
}

void Node::clearSelection()
{
    if (m_selectedCount == 0)
        return;
    const bool wasBlocked = blockSignals(true);
    // Walks on from the last place found instead of from the front each time; a node
    // selected meanwhile in an earlier place is met by one more walk from the front.
    int from = 0;
    for (int round = 0; round < MaxClearSelectionRounds && m_selectedCount > 0; ++round) {
        while (from < m_selectionList.size() && !m_selectionList.at(from))
            ++from;
        if (from == m_selectionList.size()) {
            if (!firstSelected())
                break;
            from = 0;
            continue;
        }
        Node *selected = m_selectionList.at(from).data();
        selected->setSelected(false);
        // An entry whose flag was already clear would stay forever: drop it directly.
        if (from < m_selectionList.size() && m_selectionList.at(from).data() == selected)
            removeFromSelection(selected);
    }
    m_selectedCount = 0;
    blockSignals(wasBlocked);
    emit selectionChanged();
}

void Node::selectNodes(const QList<QUuid> &ids, bool clearFirst)
{
    if (clearFirst)
        clearSelection();
    const bool wasBlocked = blockSignals(true);
    for (const QUuid &id : ids) {
        if (Node *node = findById(id))
            node->setSelected(true);
    }
    blockSignals(wasBlocked);
    emit selectionChanged();
}

void Node::announceNodeChanged(int mask)
{
    // The parent hears first, as its relay was the child's first connection when it was a
    // connection (one per child, with its records, costing most of an announcement).
    Node *target = m_reportTo.data();
    if (target && !signalsBlocked())
        target->relayChildChange(this, mask);
    emit nodeChanged(mask);
}

void Node::relayChildChange(Node *child, int mask)
{
    if (child->parentNode() == this)
        emit childChanged(child, mask);
    announceNodeChanged(mask);
}

void Node::announceChildrenMoved(const QVector<Node *> &children, int layer, int mask)
{
    if (children.isEmpty())
        return;
    emit childrenMoved(children, layer);
    announceNodeChanged(mask);
}

void Node::handleNodeChanged(int mask)
{
    announceNodeChanged(mask);
}

} // namespace Document
} // namespace Orvan
