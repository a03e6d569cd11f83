#include "platform/desktop/HeapTrim.h"
#include "platform/desktop/SeparateHeap.h"

#include "tests/support/HeapMemory.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

// A tree of small blocks built in a separate heap in steps, with a block of this thread's made
// after each step (as a reader makes its nodes while the tree lives), leaves no resident pages
// once it is dropped: the blocks kept here do not lie between the tree's.
class tst_SeparateHeap : public QObject
{
    Q_OBJECT
private slots:
    void droppedTreeLeavesNoResidentPages();
    void workRunsOnAnotherThreadAndItsErrorComesBack();
};

namespace {

// Each step fills less than a page, so that blocks made in between in the same heap would
// leave no page of the tree's whole.
constexpr int Steps = 500;
constexpr int BlocksPerStep = 40;
constexpr std::size_t TreeBlockSize = 96;
constexpr qint64 TreeKb = qint64(Steps) * BlocksPerStep * qint64(TreeBlockSize) / 1024;

} // namespace

void tst_SeparateHeap::droppedTreeLeavesNoResidentPages()
{
    if (const char *reason = TestSupport::heapHolesUnsupported())
        QSKIP(reason);
    std::vector<void *> tree;
    tree.reserve(Steps * BlocksPerStep);
    std::vector<void *> kept;
    kept.reserve(Steps);
    for (int step = 0; step < Steps; ++step) {
        Orvan::Desktop::buildInSeparateHeap([&tree] {
            for (int i = 0; i < BlocksPerStep; ++i) {
                tree.push_back(std::malloc(TreeBlockSize));
                std::memset(tree.back(), 1, TreeBlockSize);
            }
        });
        kept.push_back(std::malloc(48));
        std::memset(kept.back(), 2, 48);
    }
    const qint64 built = TestSupport::residentKb();
    Orvan::Desktop::dropInSeparateHeap([&tree] {
        for (void *block : tree)
            std::free(block);
    });
    Orvan::Desktop::giveFreedHeapBack();
    const qint64 dropped = TestSupport::residentKb();
    for (void *block : kept)
        std::free(block);
    QVERIFY2(built - dropped > TreeKb / 2,
             qPrintable(QStringLiteral("resident %1 kB with the tree of %2 kB, %3 kB after dropping it")
                            .arg(built)
                            .arg(TreeKb)
                            .arg(dropped)));
}

void tst_SeparateHeap::workRunsOnAnotherThreadAndItsErrorComesBack()
{
    std::thread::id ranOn;
    Orvan::Desktop::buildInSeparateHeap([&ranOn] { ranOn = std::this_thread::get_id(); });
    QVERIFY(ranOn != std::thread::id());
    QVERIFY(ranOn != std::this_thread::get_id());

    QVERIFY_EXCEPTION_THROWN(Orvan::Desktop::buildInSeparateHeap([] { throw std::runtime_error("parse"); }),
                             std::runtime_error);
    QVERIFY_EXCEPTION_THROWN(Orvan::Desktop::dropInSeparateHeap([] { throw std::runtime_error("drop"); }),
                             std::runtime_error);
}

TW_TEST_GUILESS_MAIN(tst_SeparateHeap)
#include "tst_separateheap.moc"
