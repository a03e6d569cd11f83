#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <vector>

// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ADDRESS_SANITIZER 1
#endif
#endif

namespace TestSupport {

// The resident size of this process in kB, -1 where the system does not report it.
inline qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Why HeapHoles cannot show freed pages staying resident here, or null where it can.
inline const char *heapHolesUnsupported()
{
#if !defined(__linux__) || !defined(__GLIBC__)
    return "only the C library on Linux holds freed pages this way";
#elif defined(TW_ADDRESS_SANITIZER)
    return "the address sanitizer keeps freed blocks in quarantine, out of the heap's reach";
#else
    return residentKb() < 0 ? "the system reports no resident size" : nullptr;
#endif
}

// 40 MB of heap blocks, touched, then freed but for every sixteenth: the freed runs lie
// between blocks still held, so they cannot fold into the heap's top and stay resident until
// the heap's free pages are given back. The held blocks go with the object.
class HeapHoles
{
public:
    static constexpr qint64 FreedKb = 40 * 1024 * 15 / 16;

    HeapHoles()
    {
        m_blocks.reserve(Blocks);
        for (int i = 0; i < Blocks; ++i) {
            m_blocks.push_back(std::malloc(Size));
            std::memset(m_blocks.back(), 1, Size);
        }
        for (int i = 0; i < Blocks; ++i) {
            if (i % 16 != 15) {
                std::free(m_blocks[i]);
                m_blocks[i] = nullptr;
            }
        }
    }
    ~HeapHoles()
    {
        for (void *block : m_blocks)
            std::free(block);
    }
    HeapHoles(const HeapHoles &) = delete;
    HeapHoles &operator=(const HeapHoles &) = delete;

private:
    // Below the size the C library maps on its own.
    static constexpr int Blocks = 10240;
    static constexpr std::size_t Size = 4096;
    std::vector<void *> m_blocks;
};

} // namespace TestSupport
