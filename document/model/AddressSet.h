#pragma once

#include <QVector>
#include <QtGlobal>

namespace Orvan {
namespace Document {

// The set of nodes a walk over a tree has passed: one table of addresses, open addressing,
// so that walks which mark every idea of a large document allocate nothing per idea.
class AddressSet
{
public:
    explicit AddressSet(int expected = 0) { reserve(expected); }

    // Room for 'count' addresses without growing.
    void reserve(int count)
    {
        int capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        if (capacity > m_slots.size())
            rehash(capacity);
    }

    bool contains(const void *address) const
    {
        if (!address || m_slots.isEmpty())
            return false;
        const quintptr key = quintptr(address);
        const int mask = m_slots.size() - 1;
        for (int i = slotOf(key, mask);; i = (i + 1) & mask) {
            const quintptr at = m_slots.at(i);
            if (at == key)
                return true;
            if (at == 0)
                return false;
        }
    }

    // True when the address was not in the set before.
    bool insert(const void *address)
    {
        if (!address)
            return false;
        if (2 * (m_count + 1) > m_slots.size())
            rehash(qMax(16, 2 * m_slots.size()));
        const quintptr key = quintptr(address);
        const int mask = m_slots.size() - 1;
        quintptr *table = m_slots.data();
        for (int i = slotOf(key, mask);; i = (i + 1) & mask) {
            if (table[i] == key)
                return false;
            if (table[i] == 0) {
                table[i] = key;
                ++m_count;
                return true;
            }
        }
    }

    int size() const { return m_count; }

private:
    static int slotOf(quintptr key, int mask)
    {
        // Node addresses share their low bits; a multiplicative hash spreads the rest.
        return int(quint32((quint64(key) * Q_UINT64_C(0x9E3779B97F4A7C15)) >> 32) & quint32(mask));
    }

    void rehash(int capacity)
    {
        const QVector<quintptr> old = m_slots;
        m_slots = QVector<quintptr>(capacity, 0);
        m_count = 0;
        for (quintptr key : old) {
            if (key)
                insert(reinterpret_cast<const void *>(key));
        }
    }

    QVector<quintptr> m_slots;
    int m_count = 0;
};

} // namespace Document
} // namespace Orvan
