/*
 * Hands out a stored byte block first and then passes reads on to a second device.
 */
#include "core/HeadFirstDevice.h"

#include <cstring>

namespace Orvan {
namespace Util {

HeadFirstDevice::HeadFirstDevice(const QByteArray &head, QIODevice *rest, QObject *parent)
    : QIODevice(parent)
    , m_head(head)
    , m_rest(rest)
{
}

qint64 HeadFirstDevice::bytesAvailable() const
{
    // The base class adds bytes it has buffered itself, which m_given already counts as handed
    // out.
    return QIODevice::bytesAvailable() + (m_head.size() - m_given) + (m_rest ? m_rest->bytesAvailable() : 0);
}

qint64 HeadFirstDevice::readData(char *data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    // One call does not cross the seam: with 10 bytes left and maxSize 100 it returns 10.
    if (m_given < m_head.size()) {
        const qint64 count = qMin<qint64>(maxSize, m_head.size() - m_given);
        std::memcpy(data, m_head.constData() + m_given, size_t(count));
        m_given += int(count);
        return count;
    }
    if (!m_rest || !m_rest->isReadable())
        return -1;
    // Zero bytes without the end reached means that nothing is ready yet.
    const qint64 count = m_rest->read(data, maxSize);
    // A sequential device says it has ended with -1.
    return count == 0 && m_rest->atEnd() ? -1 : count;
}

} // namespace Util
} // namespace Orvan
