/*
 * Measures the resident memory of the process before and after freed heap is given back, with
 * holes already left in the middle of the heap, and passes when more than half of the freed amount
 * is gone.
 */
#include "platform/desktop/HeapTrim.h"

#include "tests/support/HeapMemory.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// Memory freed in the middle of the heap stays resident until it is given back.
class tst_HeapTrim : public QObject
{
    Q_OBJECT
private slots:
    void freedMiddleOfHeapGoesBack();
};

void tst_HeapTrim::freedMiddleOfHeapGoesBack()
{
    if (const char *reason = TestSupport::heapHolesUnsupported())
        QSKIP(reason);
    const TestSupport::HeapHoles holes;
    const qint64 freed = TestSupport::residentKb();
    Orvan::Desktop::giveFreedHeapBack();
    const qint64 trimmed = TestSupport::residentKb();
    // Half is enough, since other pages of the process may come or go between the two readings.
    QVERIFY2(freed - trimmed > TestSupport::HeapHoles::FreedKb / 2,
             qPrintable(QStringLiteral("resident %1 kB after freeing, %2 kB after giving back").arg(freed).arg(trimmed)));
}

TW_TEST_GUILESS_MAIN(tst_HeapTrim)
#include "tst_heaptrim.moc"
