/*
 * Maintains the ordered neighbour list of each layer and keeps links mutual. Linking and unlinking
 * change this node's list first and then call the partner, whose call back finds nothing left to
 * do and ends the recursion. Queries such as neighbours and neighbourIds go through NeighbourView
 * and skip absent entries, whereas places used for moving count every stored entry. Neighbours can
 * also arrive as identities: setNeighbourIds_p stores them, postLoad maps them, and
 * restoreNeighbours turns them into links in the stored order. Changes of order run
 * neighbourOrderChanging and the figure numbering note before the signal goes out.
 */
#include "document/model/DrawableNode.h"

#include "document/model/DrawableNodeOps.h"
#include "document/model/FigureNumbers.h"
#include "document/model/NeighbourOrderStep.h"

#include <QVarLengthArray>

#include <algorithm>

namespace Orvan {
namespace Document {

// --- the view ---

int NeighbourView::count() const
{
    // Counted afresh on each call, because an entry becomes absent when its node is deleted,
    // without the list itself changing.
    int n = 0;
    for (const Entry *at = m_begin; at != m_end; ++at)
        n += NeighbourView::isPresent(*at) ? 1 : 0;
    return n;
}

// Walks from the start each time, so a loop over at(i) takes quadratic time; iterate over the view
// instead.
DrawableNode *NeighbourView::at(int i) const
{
    if (i < 0)
        return nullptr;
    for (DrawableNode *node : *this) {
        if (i-- == 0)
            return node;
    }
    return nullptr;
}

// Compares addresses among present entries, so a node marked deleted is not found even while its
// entry is still stored.
bool NeighbourView::contains(const DrawableNode *node) const
{
    if (!node)
        return false;
    for (const DrawableNode *present : *this) {
        if (present == node)
            return true;
    }
    return false;
}

// --- queries ---

NeighbourView DrawableNode::neighbourView(int layer) const
{
    if (layer < 0 || layer >= m_neighbours.size())
        return NeighbourView();
    const QVector<QPointer<DrawableNode>> &list = m_neighbours.at(layer);
    // constData does not detach the list, so the view points into the node's own storage and no
    // entry is copied.
    return NeighbourView(list.constData(), list.constData() + list.size());
}

DrawableNode *DrawableNode::neighbour(int layer, int i) const
{
    return neighbourView(layer).at(i);
}

QVector<DrawableNode *> DrawableNode::neighbours(int layer) const
{
    QVector<DrawableNode *> result;
    for (DrawableNode *node : neighbourView(layer))
        result.append(node);
    return result;
}

int DrawableNode::noOfNeighbours(int layer) const
{
    return neighbourView(layer).count();
}

QList<QUuid> DrawableNode::neighbourIds(int layer) const
{
    QList<QUuid> ids;
    for (const DrawableNode *node : neighbourView(layer))
        ids.append(node->id());
    return ids;
}

// Compares identities, unlike NeighbourView::contains: another object with the same identity
// counts as linked.
bool DrawableNode::isLinkedTo(int layer, const DrawableNode *node) const
{
    if (!node)
        return false;
    for (const DrawableNode *present : neighbourView(layer)) {
        if (present->id() == node->id())
            return true;
    }
    return false;
}

// The starting node is searched among all stored entries, so it may itself be marked deleted; only
// the result has to be present. The walk does not wrap: in [A, absent, B], forward from A gives B,
// and backward from A gives null.
DrawableNode *DrawableNode::adjacentNeighbour(int layer, DrawableNode *node, bool forward) const
{
    if (!node || layer < 0 || layer >= m_neighbours.size())
        return nullptr;
    const QVector<QPointer<DrawableNode>> &list = m_neighbours.at(layer);
    int position = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).data() == node) {
            position = i;
            break;
        }
    }
    if (position < 0)
        return nullptr;
    const int step = forward ? 1 : -1;
    for (int i = position + step; i >= 0 && i < list.size(); i += step) {
        if (NeighbourView::isPresent(list.at(i)))
            return list.at(i).data();
    }
    return nullptr;
}

QList<QUuid> DrawableNode::pendingNeighbourIds(int layer) const
{
    return layer >= 0 && layer < m_pendingNeighbourIds.size() ? m_pendingNeighbourIds.at(layer)
                                                              : QList<QUuid>();
}

// --- linking ---

void DrawableNode::linkToNode(int layer, DrawableNode *other)
{
    if (!other)
        return;
    pushOp(new DrawableNodeLinkOp(this, layer, other), true);
}

void DrawableNode::unlinkFromNode(int layer, DrawableNode *other)
{
    if (!other)
        return;
    pushOp(new DrawableNodeUnlinkOp(this, layer, other), true);
}

void DrawableNode::linkToNode_p(int layer, DrawableNode *other)
{
    link_p(layer, other, true);
}

void DrawableNode::appendLinkToNode_p(int layer, DrawableNode *other)
{
    link_p(layer, other, false);
}

namespace {
// Whether the list names the node; compares in place, where a guard made for the test
// would look the node's reference count up (a cold read per link while a map is read).
bool neighbourListHolds(const QVector<QPointer<DrawableNode>> &list, const DrawableNode *node)
{
    for (const QPointer<DrawableNode> &entry : list) {
        if (entry.data() == node)
            return true;
    }
    return false;
}
} // namespace

// Reusing an absent entry keeps the list from growing but puts the newcomer in the middle: linking
// C into [A, absent, B] gives [A, C, B]. Without reuse it gives [A, absent, B, C].
void DrawableNode::link_p(int layer, DrawableNode *other, bool reuseDeadEntry)
{
    if (!other || other == this || layer < 0)
        return;
    ensureLayerCount(layer + 1);
    QVector<QPointer<DrawableNode>> &list = m_neighbours[layer];
    // Matches by address, so an entry whose node is marked deleted but still exists counts as
    // well, and no second entry is added for it.
    if (neighbourListHolds(list, other))
        return;
    bool placed = false;
    if (reuseDeadEntry) {
        for (QPointer<DrawableNode> &entry : list) {
            if (!NeighbourView::isPresent(entry)) {
                entry = other;
                placed = true;
                break;
            }
        }
    }
    if (!placed)
        list.append(other);
    // The partner adds the back entry; its call back here stops at the test above.
    if (reuseDeadEntry)
        other->linkToNode_p(layer, this);
    else
        other->appendLinkToNode_p(layer, this);
    // The link calls are virtual, so a partner may decline the back entry; this side then
    // announces nothing. When both entries stand, the partner's nested call announces first and
    // this one after it, each side once.
    const bool mutual = neighbourListHolds(m_neighbours.at(layer), other)
        && layer < other->m_neighbours.size()
        && neighbourListHolds(other->m_neighbours.at(layer), this);
    if (mutual)
        emitLinkedToNode(other->id(), layer);
}

// There is no duplicate test, so joining the same pair twice would leave two entries on each side.
// Both lists are filled before either side announces, so a follower of the first signal already
// finds the link complete.
void DrawableNode::joinNewNeighbour_p(int layer, DrawableNode *other)
{
    if (!other || other == this || layer < 0)
        return;
    ensureLayerCount(layer + 1);
    other->ensureLayerCount(layer + 1);
    m_neighbours[layer].append(other);
    other->m_neighbours[layer].append(this);
    other->emitLinkedToNode(id(), layer);
    emitLinkedToNode(other->id(), layer);
}

void DrawableNode::unlinkFromNode_p(int layer, DrawableNode *other)
{
    if (!other || layer < 0)
        return;
    ensureLayerCount(layer + 1);
    disconnect_p(other, QString(), this, QString());
    // The entry has to go before the partner is called. The partner removes its own entry and
    // calls back here, where removeAll now returns 0 and the recursion stops. The partner
    // therefore announces the unlinking before this node does.
    const int removed = m_neighbours[layer].removeAll(QPointer<DrawableNode>(other));
    if (removed == 0)
        return;
    other->unlinkFromNode_p(layer, this);
    emitUnlinkedFromNode(other->id(), layer);
}

// The numbering is told before the signal, so that it has been notified by the time followers
// react. The signal itself is emitted whether or not the node is live, while announce has its own
// test for that.
void DrawableNode::emitLinkedToNode(const QUuid &other, int layer)
{
    FigureNumbering::noteTreeChanged(this, layer);
    emit linkedToNode(other, layer);
    announce(0x1008);
}

void DrawableNode::emitUnlinkedFromNode(const QUuid &other, int layer)
{
    FigureNumbering::noteTreeChanged(this, layer);
    emit unlinkedFromNode(other, layer);
    announce(0x1008);
}

void DrawableNode::swapNeighbours(int layer, const QUuid &a, const QUuid &b)
{
    if (a == b || layer < 0 || layer >= m_neighbours.size() || m_neighbours.at(layer).isEmpty())
        return;
    QVector<QPointer<DrawableNode>> &list = m_neighbours[layer];
    int positionA = -1;
    int positionB = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (!NeighbourView::isPresent(list.at(i)))
            continue;
        if (list.at(i)->id() == a)
            positionA = i;
        if (list.at(i)->id() == b)
            positionB = i;
    }
    if (positionA < 0 || positionB < 0)
        return;
    // Called while the list still holds the old order, and only once both neighbours are known to
    // be present, so a swap that does nothing leaves no trace.
    NeighbourOrderStep::noteChange(this, layer);
    list.swapItemsAt(positionA, positionB);
    neighbourOrderChanging(layer);
    FigureNumbering::noteTreeChanged(this, layer);
    emit neighbourOrderChanged(id(), layer);
}

int DrawableNode::neighbourIndex(int layer, const DrawableNode *other) const
{
    if (!other || layer < 0 || layer >= m_neighbours.size())
        return -1;
    const QVector<QPointer<DrawableNode>> &list = m_neighbours.at(layer);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).data() == other)
            return i;
    }
    return -1;
}

// The entries in between shift by one and keep their order, unlike in a swap: moving D to 1 in [A,
// B, C, D] gives [A, D, B, C].
void DrawableNode::moveNeighbourTo(int layer, const DrawableNode *other, int index)
{
    const int from = neighbourIndex(layer, other);
    // A found index also proves that the layer is in range, so reading the layer's list here needs
    // no further test.
    if (from < 0 || index < 0 || index >= m_neighbours.at(layer).size() || from == index)
        return;
    NeighbourOrderStep::noteChange(this, layer);
    m_neighbours[layer].move(from, index);
    neighbourOrderChanging(layer);
    FigureNumbering::noteTreeChanged(this, layer);
    emit neighbourOrderChanged(id(), layer);
}

// With the list [A, B, C, D] and the order {D, B}, the places are 1 and 3, the named entries sort
// to D, B, and the result is [A, D, C, B]. Identities that match no present neighbour are ignored.
// Unlike swapNeighbours and placeNeighbours, this does not notify NeighbourOrderStep.
void DrawableNode::setNeighbourOrder_p(int layer, const QList<QUuid> &order)
{
    if (layer < 0 || layer >= m_neighbours.size())
        return;
    QVector<QPointer<DrawableNode>> &list = m_neighbours[layer];
    // The places of the named entries, and the entries by where 'order' names them.
    QVector<int> places;
    QVector<QPair<int, QPointer<DrawableNode>>> named;
    for (int i = 0; i < list.size(); ++i) {
        if (!NeighbourView::isPresent(list.at(i)))
            continue;
        const int rank = order.indexOf(list.at(i)->id());
        if (rank < 0)
            continue;
        places.append(i);
        named.append(qMakePair(rank, list.at(i)));
    }
    std::sort(named.begin(), named.end(),
              [](const QPair<int, QPointer<DrawableNode>> &a, const QPair<int, QPointer<DrawableNode>> &b) {
                  return a.first < b.first;
              });
    bool changed = false;
    for (int i = 0; i < places.size(); ++i) {
        // The entries in 'named' are copies, so overwriting a place cannot lose a neighbour that
        // is still to be written further on.
        if (list.at(places.at(i)) != named.at(i).second) {
            list[places.at(i)] = named.at(i).second;
            changed = true;
        }
    }
    if (!changed)
        return;
    neighbourOrderChanging(layer);
    FigureNumbering::noteTreeChanged(this, layer);
    emit neighbourOrderChanged(id(), layer);
}

// The caller has to pass in 'now' the same nodes as in 'was', since this is not checked and back
// entries are not touched here.
void DrawableNode::placeNeighbours(int layer, DrawableNode *const *was, DrawableNode *const *now,
                                   int count)
{
    if (layer < 0 || layer >= m_neighbours.size() || count <= 0)
        return;
    QVector<QPointer<DrawableNode>> &list = m_neighbours[layer];
    QVarLengthArray<int, 16> places;
    // One pass matches 'was' in order, each hit moving on to the next name. In [A, B, C, D], {B,
    // D} gives places 1 and 3; {D, B} finds only D before the list ends, so too few places come
    // out and nothing changes. The size test also keeps the index into 'was' below count.
    for (int i = 0; i < list.size() && places.size() < count; ++i) {
        if (list.at(i).data() == was[places.size()])
            places.append(i);
    }
    if (places.size() < count)
        return;
    bool changed = false;
    for (int k = 0; k < count && !changed; ++k)
        changed = list.at(places.at(k)).data() != now[k];
    if (!changed)
        return;
    NeighbourOrderStep::noteChange(this, layer);
    for (int k = 0; k < count; ++k)
        list[places.at(k)] = now[k];
    neighbourOrderChanging(layer);
    FigureNumbering::noteTreeChanged(this, layer);
    emit neighbourOrderChanged(id(), layer);
}

// --- pending identities and the reference pass ---

void DrawableNode::setNeighbourIds_p(int layer, const QList<QUuid> &ids)
{
    if (layer < 0 || ids == neighbourIds(layer))
        return;
    ensureLayerCount(layer + 1);
    m_pendingNeighbourIds[layer] = ids;
    // The nodes kept by postLoad belong to the previous identities; clearing the serial makes
    // restoreNeighbours look the new ones up, even if their number is the same.
    m_keptSerial = 0;
    if (!ids.isEmpty()) {
        if (Node *parent = parentNode())
            parent->notePendingReferences(this);
    }
}

void DrawableNode::restoreNeighbours()
{
    Node *parent = parentNode();
    // The nodes post-load kept for these identities count while its scope lasts and the
    // lists hold as many identities as it saw; each must still be the parent's child of
    // that identity, else the identity is looked up as usual.
    const ReadReferences *scope = ReadReferences::current();
    int keptAt = -1;
    if (scope && m_keptSerial == scope->serial()) {
        int pendingCount = 0;
        for (const QList<QUuid> &pending : qAsConst(m_pendingNeighbourIds))
            pendingCount += pending.size();
        if (pendingCount == m_keptCount)
            keptAt = m_keptAt;
    }
    m_keptSerial = 0;
    for (int layer = 0; layer < m_pendingNeighbourIds.size(); ++layer) {
        // Read first: taking an empty list over would copy the shared default lists.
        if (m_pendingNeighbourIds.at(layer).isEmpty())
            continue;
        QList<QUuid> pending;
        // Swapping empties the stored list, so a later pass does not handle these identities
        // again. Those that lead to no drawable child of the parent are dropped for good.
        pending.swap(m_pendingNeighbourIds[layer]);
        if (!parent) {
            if (keptAt >= 0)
                keptAt += pending.size();
            continue;
        }
        // A partner restored earlier has already put its back entry into this list, at the
        // end as it came; each entry is put where the stored list has it, so a link keeps
        // its direction and an idea the order of its links.
        int place = 0;
        // Suppose the stored order is A, B, C and C was restored earlier, so the list is [C]. A is
        // appended and moved to 0, giving [A, C]; B is appended and moved to 1, giving [A, B, C];
        // C then already stands at 2.
        for (const QUuid &id : pending) {
            // The position advances for each identity, including those skipped below, because
            // postLoad kept one slot per identity, even where no node was made. Advancing only on
            // success would pair later identities with the wrong slots.
            Node *kept = keptAt >= 0 ? scope->kept(keptAt++) : nullptr;
            if (!kept || kept->parentNode() != parent || kept->isDeleted() || kept->id() != id)
                kept = parent->childById(id);
            DrawableNode *found = castFromNode(kept);
            if (!found || found == this)
                continue;
            appendLinkToNode_p(layer, found);
            const QVector<QPointer<DrawableNode>> &list = m_neighbours.at(layer);
            if (place < list.size() && list.at(place).data() == found) {
                ++place;
                continue;
            }
            const int at = neighbourIndex(layer, found);
            // An index below 'place' means that the identity was named twice and its entry is
            // already set; it stays there and 'place' does not advance. A link that was declined
            // gives -1 and is passed over likewise.
            if (at > place) {
                moveNeighbourTo(layer, found, place);
                ++place;
            }
        }
    }
}

void DrawableNode::restoreReferences()
{
    LayeredNodeChild::restoreReferences();
    restoreNeighbours();
}

void DrawableNode::postLoad(IdPairList &ids, const IdMap &idMap)
{
    LayeredNodeChild::postLoad(ids, idMap);
    ReadReferences *scope = ReadReferences::current();
    // Taken before this node adds its own slots, as the scope is shared: with 5 slots there
    // already and 3 pending identities, m_keptAt becomes 5 and m_keptCount 3.
    const int keptAt = scope ? scope->keptCount() : 0;
    for (int layer = 0; layer < m_pendingNeighbourIds.size(); ++layer) {
        if (m_pendingNeighbourIds.at(layer).isEmpty())
            continue;
        for (QUuid &id : m_pendingNeighbourIds[layer]) {
            Node *made = nullptr;
            // The identity is rewritten in place, so restoreNeighbours later compares and looks up
            // the mapped one.
            ids.mapId(idMap, id, &id, &made);
            if (scope)
                scope->keep(made);
        }
    }
    if (scope) {
        m_keptSerial = scope->serial();
        m_keptAt = keptAt;
        m_keptCount = scope->keptCount() - keptAt;
    }
}

// The new node takes over the old one's exact place, so the order stays the same. Only this node's
// lists change: no back entry is added to the new node and no signal is emitted.
void DrawableNode::replaceNodePointer(Node *oldNode, Node *newNode)
{
    LayeredNodeChild::replaceNodePointer(oldNode, newNode);
    DrawableNode *oldDrawable = castFromNode(oldNode);
    DrawableNode *newDrawable = castFromNode(newNode);
    if (!oldDrawable || !newDrawable)
        return;
    for (QVector<QPointer<DrawableNode>> &list : m_neighbours) {
        for (QPointer<DrawableNode> &entry : list) {
            if (entry && entry.data() == oldDrawable)
                entry = newDrawable;
        }
    }
}

} // namespace Document
} // namespace Orvan
