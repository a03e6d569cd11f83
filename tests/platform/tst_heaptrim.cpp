#include "platform/desktop/HeapTrim.h"

#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTest>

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

// Memory freed in the middle of the heap stays resident until it is given back.
class tst_HeapTrim : public QObject
{
    Q_OBJECT
private slots:
    void freedMiddleOfHeapLeavesResidentMemory();
};

namespace {

qint64 residentKb()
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

} // namespace

void tst_HeapTrim::freedMiddleOfHeapLeavesResidentMemory()
{
#if !defined(__linux__) || !defined(__GLIBC__)
    QSKIP("only the C library on Linux holds freed pages this way");
#endif
#ifdef TW_ADDRESS_SANITIZER
    QSKIP("the address sanitizer keeps freed blocks in quarantine, out of the heap's reach");
#endif
    if (residentKb() < 0)
        QSKIP("the system reports no resident size");
    // 40 MB of blocks below the mmap threshold, every sixteenth kept: the freed runs between
    // them cannot fold into the heap's top, so freeing alone gives nothing back.
    constexpr int Blocks = 10000;
    constexpr std::size_t Size = 4000;
    std::vector<void *> blocks;
    blocks.reserve(Blocks);
    for (int i = 0; i < Blocks; ++i) {
        blocks.push_back(std::malloc(Size));
        std::memset(blocks.back(), 1, Size);
    }
    for (int i = 0; i < Blocks; ++i) {
        if (i % 16 != 15) {
            std::free(blocks[i]);
            blocks[i] = nullptr;
        }
    }
    const qint64 freed = residentKb();
    Orvan::Desktop::giveFreedHeapBack();
    const qint64 trimmed = residentKb();
    for (void *block : blocks)
        std::free(block);
    QVERIFY2(freed - trimmed > 20 * 1024,
             qPrintable(QStringLiteral("resident %1 kB after freeing, %2 kB after giving back").arg(freed).arg(trimmed)));
}

TW_TEST_GUILESS_MAIN(tst_HeapTrim)
#include "tst_heaptrim.moc"
