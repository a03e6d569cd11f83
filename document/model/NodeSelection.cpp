#include "document/model/Node.h"

namespace Orvan {
namespace Document {

namespace {
// Selection clearing gives up after this many rounds rather than spin on a bad entry.
constexpr int MaxClearSelectionRounds = 100000;
} // namespace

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

} // namespace Document
} // namespace Orvan
