#pragma once

#include <QVector>
#include <QtGlobal>

namespace Orvan {
namespace Document {

// Nodes a walk over a tree has passed, each with a number (a place, a tree): one table of
// addresses, open addressing, so that walks which mark every idea of a large document
// allocate nothing per idea.
class AddressMap
{
public:
    explicit AddressMap(int expected = 0) { reserve(expected); }

    // Room for 'count' addresses without growing.
    void reserve(int count)
    {
        int capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        if (capacity > m_keys.size())
            rehash(capacity);
    }

    bool contains(const void *address) const { return find(address) >= 0; }

    // The number kept with the address, or 'absent' when it is not there.
    int value(const void *address, int absent = -1) const
    {
        const int at = find(address);
        return at >= 0 ? m_values.at(at) : absent;
    }

    // True when the address was not there before; a known address keeps its number.
    bool insert(const void *address, int number = 0)
    {
        if (!address)
            return false;
        if (2 * (m_count + 1) > m_keys.size())
            rehash(qMax(16, 2 * m_keys.size()));
        const quintptr key = quintptr(address);
        const int mask = m_keys.size() - 1;
        quintptr *keys = m_keys.data();
        for (int i = slotOf(key, mask);; i = (i + 1) & mask) {
            if (keys[i] == key)
                return false;
            if (keys[i] == 0) {
                keys[i] = key;
                m_values[i] = number;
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

    int find(const void *address) const
    {
        if (!address || m_keys.isEmpty())
            return -1;
        const quintptr key = quintptr(address);
        const int mask = m_keys.size() - 1;
        const quintptr *keys = m_keys.constData();
        for (int i = slotOf(key, mask);; i = (i + 1) & mask) {
            if (keys[i] == key)
                return i;
            if (keys[i] == 0)
                return -1;
        }
    }

    void rehash(int capacity)
    {
        const QVector<quintptr> oldKeys = m_keys;
        const QVector<int> oldValues = m_values;
        m_keys = QVector<quintptr>(capacity, 0);
        m_values = QVector<int>(capacity, 0);
        m_count = 0;
        for (int i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys.at(i))
                insert(reinterpret_cast<const void *>(oldKeys.at(i)), oldValues.at(i));
        }
    }

    QVector<quintptr> m_keys;
    QVector<int> m_values;
    int m_count = 0;
};

} // namespace Document
} // namespace Orvan
