#include "app/docwindow/FirstPaintHeapRelease.h"

#include "tests/support/HeapMemory.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A new window gives the heap's free pages back once it has painted, and not before.
class tst_HeapRelease : public QObject
{
    Q_OBJECT
private slots:
    void givenBackAfterFirstPaintOnly();
    void windowClosedUnpaintedTakesTheWatcher();
};

using Orvan::DocWindowMan::FirstPaintHeapRelease;

void tst_HeapRelease::givenBackAfterFirstPaintOnly()
{
    if (const char *reason = TestSupport::heapHolesUnsupported())
        QSKIP(reason);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("map")));
    FirstPaintHeapRelease::watch(&window);
    const TestSupport::HeapHoles holes;
    const qint64 freed = TestSupport::residentKb();

    // Hidden, the window paints nothing, so nothing is given back yet.
    QCoreApplication::processEvents();
    QVERIFY(window.findChild<FirstPaintHeapRelease *>());
    QVERIFY(TestSupport::residentKb() > freed - TestSupport::HeapHoles::FreedKb / 4);

    window.show();
    QTRY_VERIFY(!window.findChild<FirstPaintHeapRelease *>());
    const qint64 released = TestSupport::residentKb();
    QVERIFY2(freed - released > TestSupport::HeapHoles::FreedKb / 2,
             qPrintable(QStringLiteral("resident %1 kB before the paint, %2 kB after").arg(freed).arg(released)));
}

void tst_HeapRelease::windowClosedUnpaintedTakesTheWatcher()
{
    QPointer<FirstPaintHeapRelease> watcher;
    {
        QWidget window;
        FirstPaintHeapRelease::watch(&window);
        watcher = window.findChild<FirstPaintHeapRelease *>();
        QVERIFY(watcher);
    }
    QVERIFY(!watcher);
    // Another window's paint must not reach a watcher that is gone.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
}

TW_TEST_MAIN(tst_HeapRelease)
#include "tst_heaprelease.moc"
