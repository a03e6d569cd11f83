#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Orvan {
namespace Util {

// Bounded reads of big-endian numbers from bytes that came from outside: every read checks
// what remains first, and a read that would pass the end fails without moving.
class BigEndianReader
{
public:
    explicit BigEndianReader(const QByteArray &data, int end = -1)
        : m_data(reinterpret_cast<const uchar *>(data.constData()))
        , m_end(end < 0 || end > data.size() ? data.size() : end)
    {
    }

    int pos() const { return m_pos; }
    int end() const { return m_end; }
    int remaining() const { return m_end - m_pos; }
    bool seek(qint64 pos)
    {
        if (pos < 0 || pos > m_end)
            return false;
        m_pos = int(pos);
        return true;
    }
    bool skip(qint64 count) { return count >= 0 && seek(m_pos + count); }
    // A read at an offset that leaves the position where it is.
    bool u16At(qint64 offset, int &value) const
    {
        if (offset < 0 || offset + 2 > m_end)
            return false;
        value = (m_data[offset] << 8) | m_data[offset + 1];
        return true;
    }

    bool u8(int &value)
    {
        if (remaining() < 1)
            return false;
        value = m_data[m_pos++];
        return true;
    }
    bool s8(int &value)
    {
        if (!u8(value))
            return false;
        value = qint8(quint8(value));
        return true;
    }
    bool u16(int &value)
    {
        if (remaining() < 2)
            return false;
        value = (m_data[m_pos] << 8) | m_data[m_pos + 1];
        m_pos += 2;
        return true;
    }
    bool s16(int &value)
    {
        if (!u16(value))
            return false;
        value = qint16(quint16(value));
        return true;
    }

private:
    const uchar *m_data;
    int m_end;
    int m_pos = 0;
};

} // namespace Util
} // namespace Orvan
