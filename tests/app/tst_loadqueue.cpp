/*
 * Checks how the document manager queues files to open and answers the messages "open" and "show".
 * Paths enter the queue through enqueueFile or an "open" message and leave it through
 * takeQueuedFile or, once the event loop runs, by a timed drain. The tests work on the manager's
 * one instance, so each drains or waits until the queue is empty. The last test covers the file
 * suffixes and the patterns derived from them.
 */
#include "app/docman/ActiveDocWidgetProvider.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

using Orvan::DocMan::DocumentManagerSingleton;

namespace {

// Hands out whatever window a test sets and does not own it; null stands for no active window.
class LoadQueueProvider : public Orvan::DocMan::ActiveDocWidgetProvider
{
public:
    QWidget *activeDocWidget() const override { return window; }
    QWidget *window = nullptr;
};

// Stops at a null string and not at an empty one, since an empty path is a valid entry: x, "" and
// y come back as three. The queue is empty afterwards, so its count has to be checked before.
QStringList drainQueue(DocumentManagerSingleton *loader)
{
    QStringList paths;
    for (QString path = loader->takeQueuedFile(); !path.isNull(); path = loader->takeQueuedFile())
        paths.append(path);
    return paths;
}

} // namespace

class tst_LoadQueue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enqueueKeepsEachPathOnce_data();
    void enqueueKeepsEachPathOnce();
    void openMessageQueuesItsPaths_data();
    void openMessageQueuesItsPaths();
    void queueDrainsOnePathPerTick();
    void showMessageBringsTheActiveWindowBack();
    void showMessageWithoutWindowDoesNothing();
    void suffixesAndPatterns();

private:
    TestSupport::SettingsSandbox *m_sandbox = nullptr;
    TestSupport::ProgramServices *m_services = nullptr;
};

// Qt Test calls this before each test and each data row, so every row gets a fresh sandbox and
// services.
void tst_LoadQueue::init()
{
    m_sandbox = new TestSupport::SettingsSandbox;
    m_services = new TestSupport::ProgramServices;
}

void tst_LoadQueue::cleanup()
{
    // Reverse order of creation: the services go while the sandbox still exists.
    delete m_services;
    delete m_sandbox;
}

void tst_LoadQueue::enqueueKeepsEachPathOnce_data()
{
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("append") << QStringList{"a", "b"} << "c" << true << QStringList{"a", "b", "c"};
    QTest::newRow("put first") << QStringList{"a", "b"} << "c" << false << QStringList{"c", "a", "b"};
    // A path already queued keeps its place, even when asked to go first: b stays behind a.
    QTest::newRow("queued already, put first") << QStringList{"a", "b"} << "b" << false << QStringList{"a", "b"};
    QTest::newRow("queued already, append") << QStringList{"a", "b"} << "a" << true << QStringList{"a", "b"};
    // Paths are compared with case, so a and A are two files.
    QTest::newRow("case differs") << QStringList{"a"} << "A" << true << QStringList{"a", "A"};
}

void tst_LoadQueue::enqueueKeepsEachPathOnce()
{
    QFETCH(QStringList, queued);
    QFETCH(QString, path);
    QFETCH(bool, append);
    QFETCH(QStringList, expected);

    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Appending one by one builds the queue in the order of the row, before the call under test.
    for (const QString &each : queued)
        loader->enqueueFile(each, true);
    loader->enqueueFile(path, append);
    QCOMPARE(loader->queuedFileCount(), expected.size());
    QCOMPARE(drainQueue(loader), expected);
    QVERIFY(loader->takeQueuedFile().isNull());
}

void tst_LoadQueue::openMessageQueuesItsPaths_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("expected");

    // Question marks separate the paths after "open ". Here the parts are a, b and a, and the
    // second a is dropped.
    QTest::newRow("repeated path once") << "open a?b?a" << QStringList{"a", "b"};
    QTest::newRow("empty part kept") << "open x??y" << QStringList{"x", "", "y"};
    // Decoding has to follow splitting; the other way round this would become the two paths /d/why
    // and .twvd.
    QTest::newRow("encoded question mark") << "open /d/why%3F.twvd" << QStringList{"/d/why?.twvd"};
}

void tst_LoadQueue::openMessageQueuesItsPaths()
{
    QFETCH(QString, message);
    QFETCH(QStringList, expected);

    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->handleFilesMessage(message);
    // The drain starts only after a tick, so the queue is still whole here.
    QCOMPARE(drainQueue(loader), expected);
}

void tst_LoadQueue::queueDrainsOnePathPerTick()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    const QString missing = m_sandbox->path() + QStringLiteral("/missing");
    QElapsedTimer clock;
    clock.start();
    // Makes three entries: a missing file, an empty path and another missing file.
    loader->handleFilesMessage(QStringLiteral("open %1-a??%1-b").arg(missing));
    // No events have been handled since the message, so nothing can have left the queue yet.
    QCOMPARE(loader->queuedFileCount(), 3);
    QTRY_COMPARE(loader->queuedFileCount(), 2);
    // Only lower limits are checked, because a slow machine can delay a tick but not hasten it.
    // With 100 ms a tick, the first path leaves after 100 ms at the earliest and the third after
    // 300 ms.
    QVERIFY(clock.elapsed() >= 100);
    // Neither a path that opens nothing nor an empty one stops the drain.
    QTRY_COMPARE(loader->queuedFileCount(), 0);
    QVERIFY(clock.elapsed() >= 300);
}

void tst_LoadQueue::showMessageBringsTheActiveWindowBack()
{
    QWidget window;
    window.resize(200, 100);
    window.showMinimized();
    LoadQueueProvider provider;
    provider.window = &window;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setActiveDocWidgetProvider(&provider);

    loader->handleFilesMessage(QStringLiteral("show"));
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
    // The word "show" is a command and must not end up in the queue as a path.
    QCOMPARE(loader->queuedFileCount(), 0);
    // The provider lives on this function's stack, so the loader must let go of it before the
    // function returns.
    loader->setActiveDocWidgetProvider(nullptr);
}

void tst_LoadQueue::showMessageWithoutWindowDoesNothing()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Makes sure there really is no window to bring back, or the message would be tested in the
    // wrong state.
    QCOMPARE(loader->activeDocWidget(), nullptr);
    loader->handleFilesMessage(QStringLiteral("show"));
    QCOMPARE(loader->queuedFileCount(), 0);
}

void tst_LoadQueue::suffixesAndPatterns()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    QCOMPARE(loader->documentFilePattern(), QStringLiteral("*.twvd"));
    QCOMPARE(loader->templateFilePattern(), QStringLiteral("*.twvt"));
    // The auto-save suffix is the document suffix with a tilde, and its pattern follows from that:
    // twvd gives twvd~ and *.twvd~.
    QCOMPARE(loader->autoSaveSuffix(), QStringLiteral("twvd~"));
    QCOMPARE(loader->autoSaveFilePattern(), QStringLiteral("*.twvd~"));
}

TW_TEST_MAIN(tst_LoadQueue)
#include "tst_loadqueue.moc"
