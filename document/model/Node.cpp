/*
 * Keeps a tree of document nodes in which a change goes in as an operation and comes out as a
 * notice. Setters such as setTitle compare the value and hand an operation to pushOp, which gives
 * it to an idle undo stack or applies it on the spot. The _p setters write the field and, on a
 * live node, announce a change mask that climbs from parent to parent. Child list, identity map
 * and the ancestors' indexes describe the same children, so attaching and detaching must keep them
 * in step. Recursive walks such as postLoad iterate over a copy of the list, which a child's
 * reaction may change.
 */
#include "document/model/Node.h"

#include "document/DocumentLogging.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/FigureNumbers.h"
#include "document/model/NodeActor.h"
#include "document/model/NodeOps.h"
#include "document/model/NodeVectorIterator.h"

#include <QSet>

#include <algorithm>

namespace Orvan {
namespace Document {

namespace {
// Whether the child sits at the place it remembers in the list: no map look-up needed.
bool nodeListedAtItsIndex(const QVector<QPointer<Node>> &list, const Node *child)
{
    const int index = child->indexInParent();
    return index >= 0 && index < list.size() && list.at(index).data() == child;
}
} // namespace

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
            // The constructor passes no QObject parent, so Qt's own ownership would not destroy
            // the children along with this node; this call does.
            child->deleteLater();
        }
    }
    if (Node *parent = m_parentRef.data()) {
        parent->removeFromSelection(this);
        // The parent's child list needs no clearing here: its entry is a QPointer, which turns
        // null once this object is gone.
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
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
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
    // The state was read before this line, so the caller gets the earlier one, as
    // QObject::blockSignals returns it.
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
        // The old key is dropped only while it leads to this node, since another child may have
        // taken the same identity. setParent guards its removal in the same way.
        if (parent->m_childMap.value(old).data() == this)
            parent->m_childMap.remove(old);
        // setParent alone never lists a node, so a node can name a parent that does not hold it;
        // such a node gets no map entry.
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
    // The recursion runs before this node's own list is changed, so it goes through the old node's
    // subtree, and through the new one only if that is a child already.
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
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
            // The entry is emptied and not taken out, which keeps the siblings' remembered places
            // right: detaching B from A, B, C leaves A, null, C, and C still stands at 2.
            old->m_childList[m_indexInParent].clear();
            detached = true;
        } else {
            // Reached when the remembered place belongs to another list, for example when
            // attachChild has stored the place in the new parent before calling setParent.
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
    // Written last: while the old parent announces the loss, parentNode() still names it although
    // its list no longer holds this node.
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
    // A newcomer that listens has to meet every sibling. One that does not meets the listeners
    // alone, so 5000 siblings with 2 listeners among them cost 2 introductions.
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
        // A listener's entry can outlast its stay under this parent, so both the parent reference
        // and the child entry are checked.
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
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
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
    // A fresh copy has no document and so no undo stack: the operation is applied at once and
    // leaves no undo step.
    target->pushOp(new NodeStateOp(target, state()), true);
    target->setTitle(title());
}

void Node::restoreReferences()
{
    // Emptied before the walk, which visits every child not deleted anyway. What the children note
    // while being visited is thus kept for the next restoreChildReferences.
    m_childrenWithPendingReferences.clear();
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
        if (child && !child->isDeleted())
            child->restoreReferences();
    }
}

// Ownership of the operation passes to this method: an idle stack takes it, otherwise it is
// deleted below, so a caller must not use it afterwards. 'execute' counts only without an idle
// stack, where false means that the change already stands and the operation is merely dropped.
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

// Collects operations without running them. A node's own come before those of its children, so
// that a replay from the front has the parent in place when a child is created under it. A deleted
// child is left out together with everything below it.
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
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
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
    // An idea or link deleted, or brought back, leaves its trees or joins them again.
    if ((oldState == StateDeleted) != (newState == StateDeleted))
        FigureNumbering::noteLayersChanged(this);
    // The title and identity setters announce nothing before a node is live, so on becoming live
    // it sends what was set until then.
    if (oldState != newState && newState == StateLive)
        announceNodeChanged(emitChanges(0x180));
}

int Node::emitChanges(int requestMask)
{
    // The title is sent when the request shares a bit with 0x940. The 0x180 used on becoming live
    // shares 0x100 and gives 0x2840; a request of 0x80 shares none and gives 0.
    if (requestMask & 0x940)
        return emitTitleChanged();
    return 0;
}

void Node::fetchSettings(Node *)
{
}

void Node::restoreChildReferences(Node *child)
{
    QVector<Node *> visit;
    QSet<const Node *> taken;
    const QVector<QPointer<Node>> noted = m_childrenWithPendingReferences;
    // Emptied before the visits, so that a child still unable to bind its references can note
    // itself again for a later call.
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
        // A child may have left or been deleted since it was noted.
        if (hasChildEntry(node) && !node->isDeleted())
            node->restoreReferences();
    }
}

void Node::noteChildReferringToSiblings(Node *child, bool refers)
{
    if (!child)
        return;
    // The raw pointer serves only as the key. The QPointer stored with it turns null when the
    // child is destroyed, so childrenReferringToSiblings can pass over the entry without touching
    // freed memory.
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

// Only a repeat directly after its like is dropped here: A, A, B, A is stored as A, B, A, and
// restoreChildReferences then visits A and B once each.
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
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
        if (child)
            child->activate(owner);
    }
}

// Runs opposite to activate: the children stop first, this node last.
void Node::deactivate()
{
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
        if (child)
            child->deactivate();
    }
    stop();
}

void Node::tick(double elapsedMs)
{
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
        if (child)
            child->tick(elapsedMs);
    }
}

// --- identity, title, state ---

void Node::connectNotify(const QMetaMethod &)
{
    m_listenedTo.store(true, std::memory_order_relaxed);
}

int Node::emitTitleChanged()
{
    if (isListenedTo()) {
        emit titleChanged(m_titleText);
        emit titleChanged(id(), m_titleText);
    }
    // Returned even when nobody listens here, because announceNodeChanged still carries the mask
    // to the parent, which may have listeners of its own.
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
    // Walked as a const snapshot, shared with the list: a copy walked as a non-const one
    // would be deep-copied, the whole map's list for the document node.
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
        if (child)
            child->setStateRecursive(state);
    }
}

void Node::setState_p(int state)
{
    const int old = m_state;
    if (state == old)
        return;
    // Stored before the hook runs, so that isLive() and isDeleted() already answer for the new
    // state inside onStateChanged and in receivers of the signal.
    m_state = state;
    onStateChanged(old, state);
    emit stateChanged(state);
}

bool Node::setBlockSignals_p(bool block, int mask)
{
    const bool blocked = signalsBlocked();
    if (block == blocked)
        return blocked;
    // Has to come before the replay: while signals are blocked, Qt drops what emitChanges sends
    // and announceNodeChanged does not tell the parent.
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
    // A node need not be live to pass: only StateDeleted, here or on the way up, gives false, so a
    // node just created or prepared counts as well.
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
    // Opens the path by which the child's changes reach this node. setParent does not do it: it
    // cuts the link to an old parent and makes no new one.
    child->m_reportTo = this;
    // Needs the list entry and the parent reference to be in place, since registerWithSiblings
    // finds the siblings through the parent.
    child->registerWithSiblings();
    emit childRegistered(child->id());
    if (isLive())
        announceNodeChanged(0x1002);
}

void Node::returnChildToPlace(Node *child, int place)
{
    if (!child || place < 0 || !nodeListedAtItsIndex(m_childList, child))
        return;
    const int at = child->m_indexInParent;
    // Places left empty at the end are dropped, so the child's place may lie beyond the
    // list: undoing the removal of the last two children returns the later one first.
    if (place >= m_childList.size())
        m_childList.resize(place + 1);
    const Node *standing = m_childList.at(place).data();
    // A deleted node that still occupies the place counts as absent and is overwritten. A sibling
    // in use keeps the place, and the child stays where attachChild put it.
    if (at == place || (standing && !standing->isDeleted()))
        return;
    // Removing B and C from A, B, C leaves A, null, null. C made again is appended at 3 and moved
    // to 2, and the empty end is dropped: A, null, C. B then arrives at 3 and moves to 1, which
    // gives A, B, C.
    m_childList[place] = child;
    m_childList[at].clear();
    child->m_indexInParent = place;
    // The place the child left at the end is no one's.
    while (!m_childList.isEmpty() && !m_childList.constLast())
        m_childList.removeLast();
}

void Node::removeChild_p(Node *child)
{
    if (!hasChildEntry(child))
        return;
    const QUuid childId = child->id();
    child->setParent(nullptr);
    // Detached, the child has no document: the state change applies at once, unrecorded.
    child->pushOp(new NodeStateOp(child, StateDeleted), true);
    // Destruction waits for the event loop, so the pointer is still good for childRemoved below
    // and for callers further up the stack.
    child->deleteLater();
    m_childrenReferringToSiblings.remove(child);
    childRemoved(child);
    emit childDeleted(childId);
    if (isLive())
        announceNodeChanged(0x1004);
}

// A position in the result is not a place in the child list, because empty places and deleted
// children are left out: from A, null, C comes A, C, where C is at 1 although its indexInParent is
// 2.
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
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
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
    // Asked when the remembered place does not match. The object is compared too, because the
    // identity may lead to a different child.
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
    // The operation gets the identity and not the pointer, since undoing a deletion makes the
    // child again as another object.
    pushOp(new NodeDeleteChildOp(this, child->id()), true);
}

void Node::reserveChildren(int count)
{
    if (count <= 0)
        return;
    // QVector and QHash take the total to make room for, not the increase: with 40 children
    // present and 10 to come, 50 is asked for.
    m_childList.reserve(m_childList.size() + count);
    m_childMap.reserve(m_childMap.size() + count);
    for (Node *node = this; node; node = node->parentNode())
        node->m_descendantIndex.reserve(node->m_descendantIndex.size() + count);
}

void Node::announceNodeChanged(int mask)
{
    // The parent hears first, as its relay was the child's first connection when it was a
    // connection (one per child, with its records, costing most of an announcement).
    Node *target = m_reportTo.data();
    // The relay is a plain call that Qt's signal blocking would not stop, so the test here is what
    // keeps a blocked node silent towards its parent.
    if (target && !signalsBlocked())
        target->relayChildChange(this, mask);
    if (isListenedTo())
        emit nodeChanged(mask);
}

// Climbs one level per call. With C under B under A, a change of C gives childChanged for C at B
// and then childChanged for B at A, where those two are listened to. The mask goes all the way up,
// but the node where it began is known only to its parent.
void Node::relayChildChange(Node *child, int mask)
{
    if (child->parentNode() == this && isListenedTo())
        emit childChanged(child, mask);
    announceNodeChanged(mask);
}

void Node::announceChildrenMoved(const QVector<Node *> &children, int layer, int mask)
{
    // With nothing moved, not even the mask is sent, so the parents hear of no change.
    if (children.isEmpty())
        return;
    emit childrenMoved(children, layer);
    announceNodeChanged(mask);
}

// Names no child, unlike relayChildChange: the sender is joined by a signal connection and need
// not be a child of this node.
void Node::handleNodeChanged(int mask)
{
    announceNodeChanged(mask);
}

} // namespace Document
} // namespace Orvan
