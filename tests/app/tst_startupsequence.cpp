/*
 * Runs the MainStartup splash screen inside a sandboxed DocWindowFixture and checks what start-up
 * shows, queues and opens. Each test fills a StartupHandOver, builds the splash from it and calls
 * startup(). The outcome is read back from the recorded splash messages, the file queue of
 * DocumentManagerSingleton and the windows in the fixture's registry. Tests about leftovers of an
 * earlier run first make an autosaved copy or a saved session and close everything before building
 * the splash. Results that arrive through the event loop are awaited with the QTRY macros.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/session/SessionManager.h"
#include "app/startup/MainStartup.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/RecoveryOffer.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QFile>
#include <QSignalSpy>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::Document::DocumentObj;
using Orvan::SessionMan::SessionManager;
using Orvan::OrvanApp::MainStartup;
using Orvan::OrvanApp::StartupHandOver;
using TestSupport::DocWindowFixture;

namespace {

// Returns the recorded messages in the order they were emitted. The spy must watch a signal whose
// first argument is the text. Blank messages are dropped, because clearing a splash screen's
// message emits the same signal with an empty string.
QStringList shownTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &call : spy) {
        const QString text = call.at(0).toString().trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

// The user documents folder inside the fixture's sandbox, where unnamed copies go.
QString startupDocumentsFolder(const DocWindowFixture &fixture)
{
    const QString folder = QDir(fixture.path()).filePath(QStringLiteral("docs"));
    QDir().mkpath(folder);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultUserFolders(false);
    env->setUserDocumentsFolder(folder);
    return folder;
}

// Builds the hand-over for a command line given without the program name. For {"/restart",
// "saved"} the switches become thinkweave, /restart, saved, and the document paths become just
// "saved". The pattern needs a first character other than a slash, so empty arguments and absolute
// Unix paths never reach documentPaths. A test that needs such a path fills its StartupHandOver
// directly.
StartupHandOver startupHandOver(const QStringList &arguments)
{
    StartupHandOver handOver;
    handOver.switches = QStringList(QStringLiteral("thinkweave")) + arguments;
    // As the command line reads them: everything after the program is a document path.
    handOver.documentPaths = arguments.filter(QRegularExpression(QStringLiteral("^[^/]")));
    handOver.documentExtension = QStringLiteral("twvd");
    handOver.templateExtension = QStringLiteral("twvt");
    return handOver;
}

// The index must be below the window count: QList::value() gives a null pointer beyond the end,
// and it is dereferenced here. Both callers compare docWindowCount() first.
DocumentObj *windowDocument(int index)
{
    return DocumentObj::toDocumentObj(DocWindowFixture::registry()->docWindows().value(index)->document());
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls the _data slot first to get
// the rows of the test it is named after. Each test holds its own local fixture, so no window is
// meant to pass from one test to the next.
class tst_StartupSequence : public QObject
{
    Q_OBJECT
private slots:
    void stagesShowInOrder();
    void receivedPathsFollowTheCommandLine();
    void unnamedCopiesAreOfferedFirst();
    void restartSwitchRestoresItsSession_data();
    void restartSwitchRestoresItsSession();
};

void tst_StartupSequence::stagesShowInOrder()
{
    DocWindowFixture fixture;
    // Files of no known type: each is tried and opens nothing.
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("notes.unknown"));
    QFile file(path);
    // Opening for writing creates the file, so the path exists but has no content.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    StartupHandOver handOver;
    handOver.documentPaths = QStringList({path});
    handOver.documentExtension = QStringLiteral("twvd");
    handOver.templateExtension = QStringLiteral("twvt");
    // In place before startup(), since a modal dialog opened during that call would hold it up
    // until something answers.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    answerer.setRepeat(true);

    MainStartup splash(QPixmap(), handOver);
    // A spy records only what is emitted after it is built, so it has to come before show() and
    // startup().
    QSignalSpy shown(&splash, &QSplashScreen::messageChanged);
    splash.show();
    splash.startup();

    const QStringList expected = {QStringLiteral("Loading icons..."),     QStringLiteral("Checking for updates..."),
                                  QStringLiteral("Setting up printer..."), QStringLiteral("Setting up fonts..."),
                                  QStringLiteral("Loading shapes..."),    QStringLiteral("Loading fonts..."),
                                  QStringLiteral("Starting up..."),       QStringLiteral("Loading '%1'...").arg(path)};
    QStringList stages;
    // Matching by the end of the text tolerates anything a message carries in front of the stage
    // name. Messages that match no stage are passed over, but a stage shown twice is appended
    // twice and fails the comparison, as does a wrong order.
    for (const QString &text : shownTexts(shown)) {
        for (const QString &stage : expected) {
            if (text.endsWith(stage))
                stages.append(stage);
        }
    }
    QCOMPARE(stages, expected);
    QVERIFY(splash.isHidden());
    // The suffix was not set in this test, so it can only have come from the hand-over's
    // documentExtension.
    QCOMPARE(DocumentManagerSingleton::instance()->documentSuffix(), QStringLiteral("twvd"));
    // The program's first window follows the splash screen, with the shell's managers and the
    // undo commands.
    QTRY_COMPARE(fixture.registry()->docWindowCount(), 1);
    // The wait above guarantees one window, which first() needs because it must not be called on
    // an empty list.
    Orvan::OrvanBase::Container *container = fixture.registry()->docWindows().first()->container();
    QVERIFY(container->dockWidgetManager());
    QVERIFY(container->popupMenuManager());
    QVERIFY(container->documentManager());
    QVERIFY(container->docWindowManager());
    QVERIFY(container->operationManager());
}

void tst_StartupSequence::receivedPathsFollowTheCommandLine()
{
    DocWindowFixture fixture;
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    answerer.setRepeat(true);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Sent by a second start while this one was starting.
    loader->enqueueFile(QStringLiteral("/docs/received.twvd"), true);
    StartupHandOver handOver;
    // The first path is repeated on purpose, to tell the messages, which keep duplicates, from the
    // queue, which does not.
    handOver.documentPaths = QStringList({QStringLiteral("/docs/first.twvd"), QStringLiteral("/docs/second.twvd"),
                                          QStringLiteral("/docs/first.twvd")});
    MainStartup splash(QPixmap(), handOver);
    QSignalSpy shown(&splash, &QSplashScreen::messageChanged);
    splash.startup();

    QStringList loading;
    // The opening quote in the prefix keeps out stages such as "Loading icons...", leaving only
    // messages about documents.
    for (const QString &text : shownTexts(shown)) {
        if (text.startsWith(QLatin1String("Loading '")))
            loading.append(text);
    }
    // Four messages for three different paths: each command line entry is announced, repeats
    // included, and the received path comes last although it was queued before the splash existed.
    QCOMPARE(loading, QStringList({QStringLiteral("Loading '/docs/first.twvd'..."),
                                   QStringLiteral("Loading '/docs/second.twvd'..."),
                                   QStringLiteral("Loading '/docs/first.twvd'..."),
                                   QStringLiteral("Loading '/docs/received.twvd'...")}));
    // The queue drains from the event loop; the repeated path was queued once.
    QStringList queued;
    // Taken by hand before QTRY_COMPARE below runs the event loop, which would otherwise drain the
    // queue first. Each take shortens the queue, so the loop ends.
    while (loader->queuedFileCount() > 0)
        queued.append(loader->takeQueuedFile());
    QCOMPARE(queued, QStringList({QStringLiteral("/docs/first.twvd"), QStringLiteral("/docs/second.twvd"),
                                  QStringLiteral("/docs/received.twvd")}));
    // None of them opened: the start ends in an empty window.
    QTRY_COMPARE(DocWindowFixture::registry()->docWindowCount(), 1);
}

void tst_StartupSequence::unnamedCopiesAreOfferedFirst()
{
    DocWindowFixture fixture;
    const QString docs = startupDocumentsFolder(fixture);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // No start-up has run in this test yet to hand the extension over, so it is set directly.
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    // What an earlier run left of a document that was never named.
    DocumentObj *earlier = loader->newEmptyDocument();
    TestSupport::addTitledIdea(earlier, QStringLiteral("Unsaved idea"));
    QVERIFY(loader->autoSaveDocument(earlier));
    // The document is deleted inside the call, so the pointer must not be used afterwards.
    TestSupport::closeLeavingCopies(docs, [earlier] { delete earlier; });

    MainStartup splash(QPixmap(), startupHandOver({}));
    splash.startup();
    // The question comes before any window.
    QTRY_VERIFY(TestSupport::visibleRecoveryOffer());
    QCOMPARE(TestSupport::visibleRecoveryOffer()->windowTitle(), QStringLiteral("Autosave Files found"));
    // startup() has returned while the offer is still open, so the count shows that the windows
    // wait for the answer.
    QCOMPARE(fixture.registry()->docWindowCount(), 0);
    QVERIFY(TestSupport::answerRecoveryOffer(true));

    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    DocumentObj *restored = windowDocument(0);
    // The recovered document still has no file name and counts as changed, so it remains an
    // unsaved document and not one opened from its copy's path.
    QVERIFY(restored->fileName().isEmpty());
    QVERIFY(restored->isDirty());
    QCOMPARE(TestSupport::DocumentContent::of(restored).ideas, QStringList(QStringLiteral("Unsaved idea")));
}

// The session is stored as "saved" in both rows; the id is only what the command line asks for.
void tst_StartupSequence::restartSwitchRestoresItsSession_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("restored");

    QTest::newRow("saved session") << QStringLiteral("saved") << true;
    QTest::newRow("no such session") << QStringLiteral("elsewhere") << false;
}

// Saves a session of one named and one unnamed document, closes both windows and starts again with
// /restart and the row's id.
void tst_StartupSequence::restartSwitchRestoresItsSession()
{
    QFETCH(QString, id);
    QFETCH(bool, restored);

    DocWindowFixture fixture;
    const QString docs = startupDocumentsFolder(fixture);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    const QString plan = QDir(docs).filePath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    DocumentObj *named = loader->loadDocument(plan, QString(), false, false, false, false);
    QVERIFY(named);
    fixture.registry()->createDocWindow(named, plan, nullptr);
    TestSupport::addTitledIdea(DocumentObj::toDocumentObj(DocWindowFixture::openWindow()->document()),
                               QStringLiteral("Unsaved idea"));
    SessionManager::instance()->saveAllDocuments(QStringLiteral("saved"));
    // The deletions are flushed as well, so that the closed windows are gone before the count is
    // checked and before the new start adds its own.
    TestSupport::closeLeavingCopies(docs, [&fixture] {
        for (Orvan::DocWindowMan::DocWindow *window : fixture.registry()->docWindows())
            window->forceClose();
        TestSupport::flushDeletions();
    });
    QCOMPARE(fixture.registry()->docWindowCount(), 0);

    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    answerer.setRepeat(true);
    MainStartup splash(QPixmap(), startupHandOver({QStringLiteral("/restart"), id}));
    splash.startup();

    QVERIFY(splash.isHidden());
    if (restored) {
        // The session's two documents and nothing else: no empty window, no queued id.
        QCOMPARE(fixture.registry()->docWindowCount(), 2);
        QStringList names;
        // The folder is stripped and the names are sorted because the order of the windows is not
        // part of the check. The unnamed document gives an empty string, which sorts before
        // "plan.twvd".
        for (int index = 0; index < 2; ++index)
            names.append(QFileInfo(windowDocument(index)->fileName()).fileName());
        names.sort();
        QCOMPARE(names, QStringList({QString(), QStringLiteral("plan.twvd")}));
        QCOMPARE(loader->queuedFileCount(), 0);
        // Restoring uses the session up: its id is no longer listed afterwards.
        QVERIFY(!SessionManager::instance()->sessionIds().contains(id));
    } else {
        // An id that names no session is an ordinary start: the start-up window and the
        // command line's paths, the id among them.
        QVERIFY(SessionManager::instance()->sessionIds().contains(QStringLiteral("saved")));
        // startupHandOver() leaves "elsewhere" among the document paths because it has no leading
        // slash. In the restored row "saved" gets there the same way, yet the queue stays empty.
        QCOMPARE(loader->queuedFileCount(), 1);
        QCOMPARE(loader->takeQueuedFile(), id);
    }
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TW_TEST_MAIN(tst_StartupSequence)
#include "tst_startupsequence.moc"
