#include "core/XmlSafeDevice.h"

#include <cstring>

namespace Orvan {
namespace Util {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";
constexpr int kFlushSize = 64 * 1024;

// The length of the unsafe sequence at data[i], or 0 when the character there is allowed.
int unsafeLength(const char *data, qint64 i, qint64 size)
{
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte < 0x20)
        return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
    if (byte == 0xEF && i + 2 < size && static_cast<unsigned char>(data[i + 1]) == 0xBF) {
        const auto last = static_cast<unsigned char>(data[i + 2]);
        if (last == 0xBE || last == 0xBF)
            return 3;
    }
    return 0;
}

// Whether none of the eight bytes at data is a control byte or 0xEF, the only bytes an unsafe
// sequence starts with. A saved file is nearly all such words: looked at a byte at a time,
// the check cost as much as writing the file.
bool cleanWord(const char *data)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    quint64 word;
    std::memcpy(&word, data, sizeof word);
    // A byte below 0x20, and a byte equal to 0xEF (zero once 0xEF is taken away bitwise).
    const quint64 control = (word - ones * 0x20) & ~word & highs;
    const quint64 marked = word ^ (ones * 0xEF);
    const quint64 mark = (marked - ones) & ~marked & highs;
    return (control | mark) == 0;
}

// Appends data to out with every unsafe sequence replaced; the common clean run is copied whole.
void appendSanitized(QByteArray &out, const char *data, qint64 size)
{
    qint64 runStart = 0;
    for (qint64 i = 0; i < size; ++i) {
        while (i + 8 <= size && cleanWord(data + i))
            i += 8;
        if (i == size)
            break;
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte >= 0x20 && byte != 0xEF)
            continue;
        const int length = unsafeLength(data, i, size);
        if (length == 0)
            continue;
        out.append(data + runStart, int(i - runStart));
        out.append(kReplacement, 3);
        i += length - 1;
        runStart = i + 1;
    }
    out.append(data + runStart, int(size - runStart));
}

} // namespace

XmlSafeDevice::XmlSafeDevice(QIODevice *target, QObject *parent)
    : QIODevice(parent)
    , m_target(target)
{
    m_pending.reserve(kFlushSize + 4096);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

XmlSafeDevice::~XmlSafeDevice()
{
    flushToTarget();
}

bool XmlSafeDevice::flushToTarget()
{
    if (!m_pending.isEmpty() && !m_failed) {
        // Checked a piece at a time rather than a write at a time: a stream writer's writes
        // are a few bytes each, too short for the check to take eight bytes at once. Each
        // write holds whole characters, so no sequence lies across two pieces.
        QByteArray safe;
        safe.reserve(m_pending.size());
        appendSanitized(safe, m_pending.constData(), m_pending.size());
        m_failed = !m_target || m_target->write(safe) != safe.size();
    }
    // The room reserved for the pending bytes is kept for the next piece.
    m_pending.resize(0);
    return !m_failed;
}

QByteArray XmlSafeDevice::sanitized(const QByteArray &utf8)
{
    QByteArray out;
    appendSanitized(out, utf8.constData(), utf8.size());
    return out == utf8 ? utf8 : out;
}

qint64 XmlSafeDevice::readData(char *, qint64)
{
    return -1;
}

qint64 XmlSafeDevice::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    m_pending.append(data, int(size));
    if (m_pending.size() >= kFlushSize && !flushToTarget())
        return -1;
    return size;
}

} // namespace Util
} // namespace Orvan
