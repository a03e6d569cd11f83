#include "platform/desktop/HeapMerging.h"

#include "tests/support/HeapMemory.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <cstdlib>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

// The C library reports the bytes its quick lists hold; small blocks freed under the guard
// must not go there, and once the guard is gone they must again.
class tst_HeapMerging : public QObject
{
    Q_OBJECT
private slots:
    void smallBlocksMergeOnlyWhileGuarded();
};

namespace {

// Frees many small blocks, each between two that stay, so none can fold into the heap's top.
std::size_t quickListBytesAfterFreeingSmallBlocks()
{
#if defined(__linux__) && defined(__GLIBC__)
    std::vector<void *> freed;
    std::vector<void *> kept;
    for (int i = 0; i < 2000; ++i) {
        freed.push_back(std::malloc(48));
        kept.push_back(std::malloc(48));
    }
    for (void *block : freed)
        std::free(block);
    const std::size_t bytes = mallinfo2().fsmblks;
    for (void *block : kept)
        std::free(block);
    return bytes;
#else
    return 0;
#endif
}

} // namespace

void tst_HeapMerging::smallBlocksMergeOnlyWhileGuarded()
{
#if !defined(__linux__) || !defined(__GLIBC__)
    QSKIP("the C library has no quick-list setting");
#endif
#ifdef TW_ADDRESS_SANITIZER
    QSKIP("the address sanitizer serves every block from its own allocator, never from the C "
          "library's quick lists");
#endif
    {
        const Orvan::Desktop::ImmediateHeapMerging guard;
        QCOMPARE(quickListBytesAfterFreeingSmallBlocks(), std::size_t(0));
    }
    QVERIFY(quickListBytesAfterFreeingSmallBlocks() > 0);
    {
        const Orvan::Desktop::ImmediateHeapMerging again;
        QCOMPARE(quickListBytesAfterFreeingSmallBlocks(), std::size_t(0));
    }
}

TW_TEST_GUILESS_MAIN(tst_HeapMerging)
#include "tst_heapmerging.moc"
