/*
 * Records which node was made for each identity in a file, and answers look-ups while and after
 * reading. Each new identity goes both into a list, which keeps the reading order, and into a hash
 * table with linear probing, which finds it again; record fills the two together, so the list's
 * size is also the number of used places in the table. ReadReferences objects form a stack per
 * thread, each remembering the one it covers.
 */
#include "document/model/IdPairList.h"

#include "document/model/Node.h"

namespace Orvan {
namespace Document {

namespace {
thread_local ReadReferences *s_currentReadReferences = nullptr;
thread_local quint32 s_lastReadReferencesSerial = 0;
} // namespace

namespace {
// The table is at most this full (in quarters) before it doubles: probes stay short.
constexpr int IdTableMostQuarters = 3;
constexpr int IdTableLeastCapacity = 16;

int idTableCapacityFor(int count)
{
    int capacity = IdTableLeastCapacity;
    // Doubling from 16 keeps the capacity a power of two, which the probing mask needs. For 100
    // identities, 128 holds only 96, so the result is 256.
    while (capacity / 4 * IdTableMostQuarters < count)
        capacity *= 2;
    return capacity;
}
} // namespace

const IdPairList::Entry *IdPairList::find(const QUuid &fileId) const
{
    // A null identity would compare equal to a free place, so it is refused before probing.
    if (m_table.isEmpty() || fileId.isNull())
        return nullptr;
    const int mask = m_table.size() - 1;
    const Entry *entries = m_table.constData();
    // The loop has no bound of its own: it ends because the fill limit always leaves a free place.
    for (int at = int(qHash(fileId) & uint(mask));; at = (at + 1) & mask) {
        const Entry &entry = entries[at];
        if (entry.fileId == fileId)
            return &entry;
        if (entry.fileId.isNull())
            return nullptr;
    }
}

// Needs a table that is not empty and an identity that is not null; record and growTable see to
// both.
IdPairList::Entry *IdPairList::placeFor(const QUuid &fileId)
{
    const int mask = m_table.size() - 1;
    Entry *entries = m_table.data();
    for (int at = int(qHash(fileId) & uint(mask));; at = (at + 1) & mask) {
        Entry &entry = entries[at];
        if (entry.fileId.isNull() || entry.fileId == fileId)
            return &entry;
    }
}

void IdPairList::growTable(int capacity)
{
    // Entries must be placed anew, since their position depends on the mask, which changes with
    // the capacity.
    const QVector<Entry> old = m_table;
    m_table = QVector<Entry>(capacity);
    for (const Entry &entry : old) {
        if (!entry.fileId.isNull())
            *placeFor(entry.fileId) = entry;
    }
}

void IdPairList::reserve(int count)
{
    m_pairs.reserve(count);
    const int capacity = idTableCapacityFor(count);
    if (capacity > m_table.size())
        growTable(capacity);
}

bool IdPairList::record(const QUuid &fileId, Node *node)
{
    // True although nothing is recorded: false is kept for identities met twice.
    if (fileId.isNull())
        return true;
    // Grows before placing, so a free place is certain. An empty table gives 0 <= 0 and gets 16
    // places; the 13th identity makes it 32.
    if (m_table.size() / 4 * IdTableMostQuarters <= m_pairs.size())
        growTable(qMax(IdTableLeastCapacity, m_table.size() * 2));
    Entry *entry = placeFor(fileId);
    if (!entry->fileId.isNull())
        return false;
    entry->fileId = fileId;
    entry->newId = node->id();
    entry->node = node;
    m_pairs.append(Pair(fileId, entry->newId));
    return true;
}

IdMap IdPairList::toMap() const
{
    IdMap map;
    map.reserve(m_pairs.size());
    for (const Pair &pair : m_pairs)
        map.insert(pair.first, pair.second);
    return map;
}

bool IdPairList::mapId(const IdMap &idMap, const QUuid &fileId, QUuid *newId, Node **node) const
{
    // Cleared first, so the node is null when nothing is found and also when idMap gives the
    // answer. newId is left untouched on false.
    if (node)
        *node = nullptr;
    if (!idMap.isEmpty()) {
        const auto given = idMap.constFind(fileId);
        if (given != idMap.constEnd()) {
            *newId = given.value();
            return true;
        }
    }
    const Entry *recorded = find(fileId);
    if (!recorded)
        return false;
    *newId = recorded->newId;
    if (node)
        *node = recorded->node;
    return true;
}

ReadReferences::ReadReferences()
    : m_serial(++s_lastReadReferencesSerial)
    , m_outer(s_currentReadReferences)
{
    // Zero marks a node that keeps nothing.
    if (m_serial == 0)
        m_serial = ++s_lastReadReferencesSerial;
    s_currentReadReferences = this;
}

ReadReferences::~ReadReferences()
{
    // Scopes must end in the reverse order of their making, on the thread that made them, or
    // current() would name the wrong one.
    s_currentReadReferences = m_outer;
}

ReadReferences *ReadReferences::current()
{
    return s_currentReadReferences;
}

} // namespace Document
} // namespace Orvan
