/*
 * Follows a start of the program from looking for autosave copies, through the offer to restore or
 * delete them, to the window that comes up in the end: a restored document, a file from the queue
 * or an empty document. The tests work on the shared document manager and on the list of autosave
 * copies, which init() surrounds with a fresh fixture and fresh folders. A test usually lays out
 * files and list entries first, then calls one of the start-up functions, answers the dialogs and
 * counts windows. Many of these steps finish only in the event loop, so the checks often wait.
 */
#include "app/docman/AutoSaveCopyList.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/opendialog/OpenFileDialog.h"
#include "core/Settings.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/RecoveryOffer.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUuid>

#include <memory>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocMan::OpenFileDialog;
using TestSupport::DocWindowFixture;

namespace {

// Finds the open dialog among the top-level widgets, or gives null if none is showing. Hidden ones
// are passed over, as a dialog already closed may still be waiting for its deletion.
OpenFileDialog *startupOpenDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<OpenFileDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Waits for a message box and clicks the given button, which the box must offer. Deletions are
// flushed afterwards, so a later look for a message box does not find this one again. A failed
// check returns from this helper only; the calling test goes on, though it is marked as failed.
void startupAnswer(QMessageBox::StandardButton button)
{
    QTRY_VERIFY(DocWindowFixture::visibleMessageBox());
    QMessageBox *box = DocWindowFixture::visibleMessageBox();
    box->button(button)->click();
    TestSupport::flushDeletions();
}

// Creates or overwrites a file with a bare root element. That is enough for tests which look at
// names and times and never read the content. The folder must already exist; the file is closed
// when the function returns.
void startupTouch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<Orvan/>");
}

} // namespace

// QtTest calls init() before and cleanup() after each test, and for a test with data rows around
// each row, so no row sees the windows or files of the one before.
class tst_StartupDocuments : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void onlyCopiesOfClosedDocumentsAreOffered();
    void offerNamesEachCopyAndItsTime();
    void decliningBothQuestionsKeepsTheCopies();
    void deletingTheCopies();
    void restoredCopiesOpenDirtyUnderTheirNames();
    void untickedCopiesAreKeptForTheNextStart();
    void seenVersionSkipsTheQuestion();
    void dialogIsPlacedOverTheWindow();
    void blankChoiceOpensAWindow();
    void openFileIsBroughtForward();
    void startWithAFileShowsNoEmptyWindow();
    void startWhoseFileFailsEndsInAnEmptyWindow();
    void fileSentToAnEmptyWindowReplacesItUntouched_data();
    void fileSentToAnEmptyWindowReplacesItUntouched();
    void fileToOpenComesAloneWithoutTheGettingStartedDocument();

private:
    // Gives a path in the documents folder, for documents as well as for their copies.
    QString copyPath(const QString &name) const { return m_docs + QLatin1Char('/') + name; }

    std::unique_ptr<DocWindowFixture> m_fixture;
    // A subfolder of the fixture's folder, kept apart from the "examples" folder beside it.
    QString m_docs;
};

void tst_StartupDocuments::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    // The program's examples folder (with the getting-started document), read when the
    // installation is first asked about; empty unless a test fills it.
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("ExamplesFolder"),
                                                     QString(m_fixture->path() + QStringLiteral("/examples")));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    m_docs = m_fixture->path() + QStringLiteral("/docs");
    // Made here because startupTouch() does not create folders.
    QDir().mkpath(m_docs);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultUserFolders(false);
    env->setUserDocumentsFolder(m_docs);
    // The program's own folder for copies lies outside the sandbox: each test starts it empty.
    QDir(DocumentManagerSingleton::autoSaveFallbackFolder()).removeRecursively();
}

// Clears away what a test left on screen before the fixture goes. Recovery offers are deleted
// first and not closed, because closing one counts as an answer and brings up the next question.
void tst_StartupDocuments::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Left unanswered: gone without an answer, which would ask the next question.
        if (qobject_cast<Orvan::DocMan::AutoSaveRecoveryDialog *>(widget))
            delete widget;
    }
    // Asked for again, because the list used above still holds the dialogs just deleted.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget) || qobject_cast<OpenFileDialog *>(widget))
            widget->close();
    }
    TestSupport::flushDeletions();
    m_fixture.reset();
}

// Lays out one copy for each case, runs the search once while another process holds a copy, and
// compares the result with the four that should be found. Left out are the copies of open, queued
// or later saved documents, copies with an invalid id, and those held by a running program.
void tst_StartupDocuments::onlyCopiesOfClosedDocumentsAreOffered()
{
    using Orvan::DocMan::AutoSaveCopyList;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    // Untitled documents' copies, named by their identities, in the documents folder and in the
    // program's own folder.
    const QString closed = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    // Of the three names here only the first is to be offered, as no open document has its id. The
    // second carries the id of the document in the open window, and the third has no valid id
    // between its braces.
    startupTouch(closed);
    startupTouch(copyPath(window->document()->id().toString() + QStringLiteral(".twvd~")));
    startupTouch(copyPath(QStringLiteral("{not-an-id}.twvd~")));
    QVERIFY(QDir().mkpath(DocumentManagerSingleton::autoSaveFallbackFolder()));
    const QString elsewhere = DocumentManagerSingleton::autoSaveFallbackFolder() + QLatin1Char('/')
        + QUuid::createUuid().toString() + QStringLiteral(".twvd~");
    startupTouch(elsewhere);
    // Copies of documents with a file, listed as autosave lists them; a document's file, when it
    // has one, an hour older than its copy unless it was saved after it.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Writes the copy "name~", the document too if asked for, and lists the pair. With a document,
    // one of the two is set back an hour: the document if the copy holds newer work, the copy if
    // the document was saved after it. Without a document there is nothing to set back, and the
    // copy stands alone.
    const auto listedCopy = [this, &hourAgo](const QString &name, bool withDocument, bool savedAfter) {
        const QString document = copyPath(name);
        const QString copy = document + QLatin1Char('~');
        startupTouch(copy);
        if (withDocument)
            startupTouch(document);
        // The age is set outright, because two files written one after the other may get the same
        // time.
        QFile older(savedAfter ? copy : document);
        // setFileTime() works only on an open file; ReadWrite opens it without emptying it.
        if (older.exists())
            older.open(QIODevice::ReadWrite) && older.setFileTime(hourAgo, QFileDevice::FileModificationTime);
        AutoSaveCopyList::record(copy, document);
        return copy;
    };
    // Of the four listed here, "unsaved" and "gone" are to be offered. "saved" is not, since its
    // document is newer than the copy, and "queued" is not, since its document is still waiting to
    // be opened.
    const QString unsaved = listedCopy(QStringLiteral("unsaved.twvd"), true, false);
    const QString gone = listedCopy(QStringLiteral("gone.twvd"), false, false);
    listedCopy(QStringLiteral("saved.twvd"), true, true);
    const QString queued = listedCopy(QStringLiteral("queued.twvd"), false, false);
    loader->enqueueFile(copyPath(QStringLiteral("queued.twvd")), true);
    const QString missing = copyPath(QStringLiteral("removed.twvd~"));
    // Listed without ever being written, to see that the search drops such an entry.
    AutoSaveCopyList::record(missing, copyPath(QStringLiteral("removed.twvd")));
    // A copy that another running start of this program writes is its work, not lost work: a copy
    // of this process, which lists the copy as its own and lives on.
    const QString held = copyPath(QStringLiteral("held.twvd~"));
    startupTouch(held);
    // The pipe tells this process when the other one has listed its copy. Without it the search
    // could run too early.
    int listed[2];
    QVERIFY(::pipe(listed) == 0);
    // The child has a process id of its own, so its entry counts as that of another program. It
    // sends one byte and then sleeps until it is killed; it must not return into the test, which
    // the parent goes on running.
    const pid_t other = ::fork();
    if (other == 0) {
        AutoSaveCopyList::record(held, copyPath(QStringLiteral("held.twvd")));
        ::write(listed[1], "l", 1);
        ::pause();
        ::_exit(0);
    }
    QVERIFY(other > 0);
    char done = 0;
    // Blocks until the child has made its entry.
    QCOMPARE(::read(listed[0], &done, 1), ssize_t(1));
    // Reads in what the child wrote to the settings file, which this process would otherwise not
    // see yet.
    Orvan::Util::Settings::userSettings()->sync();

    // The search has to run while the child lives. Its result is checked only after the child is
    // killed, so a failing check cannot leave the child running.
    const QList<DocumentManagerSingleton::RecoverableCopy> found = loader->findRecoverableCopies();
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(listed[0]);
    ::close(listed[1]);
    QStringList copies;
    for (const DocumentManagerSingleton::RecoverableCopy &copy : found)
        copies.append(copy.copy);
    copies.sort();
    // Two untitled copies, one from each folder, and two listed ones.
    QStringList expected{closed, elsewhere, unsaved, gone};
    expected.sort();
    QCOMPARE(copies, expected);
    // The held copy is offered once its program has gone.
    QVERIFY(!AutoSaveCopyList::entryOf(held).copy.isEmpty());
    // The four from before and the held one. A killed child still exists as a process until it is
    // waited for, hence the waitpid() above.
    QVERIFY(loader->findRecoverableCopies().size() == 5);
    // A listed copy that is gone leaves the list; a queued document's copy stays for its opening.
    QVERIFY(AutoSaveCopyList::entryOf(missing).copy.isEmpty());
    QVERIFY(!AutoSaveCopyList::entryOf(queued).copy.isEmpty());
    // Empties the queue of the shared document manager, so the file does not turn up in the next
    // test.
    loader->takeQueuedFile();
}

// Leaves a named and an untitled copy behind as a crash would, and checks the text of each row.
// The named one shows its file and folder; the untitled one shows its idea's title and "never
// saved".
void tst_StartupDocuments::offerNamesEachCopyAndItsTime()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    std::unique_ptr<Orvan::Document::DocumentObj> named(loader->loadDocument(plan, QString(), false, false, false, false));
    TestSupport::addTitledIdea(named.get(), QStringLiteral("Unsaved step"));
    QVERIFY(loader->autoSaveDocument(named.get()));
    std::unique_ptr<Orvan::Document::DocumentObj> untitled(loader->newEmptyDocument());
    TestSupport::addTitledIdea(untitled.get(), QStringLiteral("Holiday plans"));
    QVERIFY(loader->autoSaveDocument(untitled.get()));
    const QString namedCopy = named->autoSaveFileName();
    // Taken from the file itself, as the offer is expected to show the time at which the copy was
    // written.
    const QDateTime written = QFileInfo(namedCopy).lastModified();
    // As a crash leaves them: the copies and their list stay.
    TestSupport::closeLeavingCopies(m_docs, [&named, &untitled] {
        named.reset();
        untitled.reset();
    });
    // Listed by hand after the closing, so that the entry is there whatever closing did to it.
    Orvan::DocMan::AutoSaveCopyList::record(namedCopy, plan);

    loader->openStartupDocuments();
    Orvan::DocMan::AutoSaveRecoveryDialog *offer = TestSupport::visibleRecoveryOffer();
    QVERIFY(offer);
    QCOMPARE(offer->windowTitle(), QStringLiteral("Autosave Files found"));
    QCOMPARE(offer->rowCount(), 2);
    // The cells are joined and the rows sorted, so the order in the offer does not matter.
    // Capitals sort before small letters, which puts "Untitled: ..." ahead of "plan.twvd".
    QStringList rows{offer->rowTexts(0).join(QLatin1Char('|')), offer->rowTexts(1).join(QLatin1Char('|'))};
    rows.sort();
    // Formatted by the locale, so the test holds wherever it runs.
    const QString at = QLocale().toString(written.time(), QLocale::ShortFormat);
    QCOMPARE(rows, QStringList({QStringLiteral("Untitled: Holiday plans|never saved|today at %1").arg(at),
                                QStringLiteral("plan.twvd|%1|today at %2").arg(QDir::toNativeSeparators(m_docs), at)}));
    // Both rows are ticked to begin with, and no window opens while the question is unanswered.
    QCOMPARE(offer->picked(), QList<int>({0, 1}));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 0);
    // The two times lie 28 hours and 55 minutes apart and still give "yesterday": the calendar day
    // counts, not a span of 24 hours.
    QCOMPARE(Orvan::DocMan::AutoSaveRecoveryDialog::timeText(QDateTime(QDate(2021, 5, 2), QTime(9, 5)),
                                                            QDateTime(QDate(2021, 5, 3), QTime(14, 0))),
             QStringLiteral("yesterday at %1").arg(QLocale().toString(QTime(9, 5), QLocale::ShortFormat)));
}

void tst_StartupDocuments::decliningBothQuestionsKeepsTheCopies()
{
    const QString copy = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    startupTouch(copy);
    DocumentManagerSingleton::instance()->openStartupDocuments();
    // Declining the offer leads to a second question, whether to delete the copies. Only a Yes
    // there removes them.
    QVERIFY(TestSupport::answerRecoveryOffer(false));
    QCOMPARE(DocWindowFixture::visibleMessageBox()->windowTitle(), QStringLiteral("Delete Autosave Files?"));
    startupAnswer(QMessageBox::No);
    QVERIFY(QFile::exists(copy));
    // Without a start-up document an empty document comes up.
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    QVERIFY(m_fixture->registry()->docWindows().constFirst()->document()->fileName().isEmpty());
}

// One copy is found by the id in its name, the other through the list. A Yes must remove both
// files and leave no entry in the list.
void tst_StartupDocuments::deletingTheCopies()
{
    const QString first = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    const QString second = copyPath(QStringLiteral("plan.twvd~"));
    startupTouch(first);
    startupTouch(second);
    Orvan::DocMan::AutoSaveCopyList::record(second, copyPath(QStringLiteral("plan.twvd")));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Attached before the start, so that no message is missed.
    QSignalSpy log(loader, &DocumentManagerSingleton::logMessage);
    loader->openStartupDocuments();
    QVERIFY(TestSupport::answerRecoveryOffer(false));
    QCOMPARE(DocWindowFixture::visibleMessageBox()->text(), QStringLiteral("Do you want to remove the 2 autosave files?"));
    startupAnswer(QMessageBox::Yes);
    QVERIFY(!QFile::exists(first));
    QVERIFY(!QFile::exists(second));
    QVERIFY(Orvan::DocMan::AutoSaveCopyList::entries().isEmpty());
    // One message for each deleted file. The first argument is a number, the second the text.
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.at(0).at(0).toInt(), 3);
    QVERIFY(log.at(0).at(1).toString().startsWith(QStringLiteral("Deleting ")));
    // Deleting the copies opens no document, so an empty one comes up, as after declining.
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
}

// Restores two untitled copies and a named one. All three must come back as changed documents,
// since none of their work is in a file of its own yet.
void tst_StartupDocuments::restoredCopiesOpenDirtyUnderTheirNames()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // The copy is duplicated under a new id, because the original goes when the document is
    // destroyed at the end of each turn.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Orvan::Document::DocumentObj> document(loader->newEmptyDocument());
        document->setTitle(QStringLiteral("copy %1").arg(i));
        QVERIFY(loader->autoSaveDocument(document.get()));
        // The copy of a closed document goes with it; keep one as a crash would.
        QVERIFY(QFile::copy(document->autoSaveFileName(),
                            copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"))));
    }
    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    {
        std::unique_ptr<Orvan::Document::DocumentObj> named(loader->loadDocument(plan, QString(), false, false, false, false));
        TestSupport::addTitledIdea(named.get(), QStringLiteral("Unsaved step"));
        QVERIFY(loader->autoSaveDocument(named.get()));
        TestSupport::closeLeavingCopies(m_docs, [&named] { named.reset(); });
        // A named document's copy lies beside it under the same name with a tilde: "plan.twvd~"
        // for "plan.twvd".
        Orvan::DocMan::AutoSaveCopyList::record(plan + QLatin1Char('~'), plan);
    }
    loader->openStartupDocuments();
    QVERIFY(TestSupport::answerRecoveryOffer(true));
    // The two untitled documents and the plan, with no empty window in addition.
    QCOMPARE(m_fixture->registry()->docWindowCount(), 3);
    int untitled = 0;
    for (Orvan::DocWindowMan::DocWindow *window : m_fixture->registry()->docWindows()) {
        auto *document = Orvan::Document::DocumentObj::toDocumentObj(window->document());
        QVERIFY(document->isDirty());
        QVERIFY(document->autoSaveFileName().endsWith(QStringLiteral(".twvd~")));
        // Windows may come in any order; an empty file name marks the untitled ones.
        if (document->fileName().isEmpty()) {
            ++untitled;
            QVERIFY(document->caption().startsWith(QStringLiteral("Document")));
            continue;
        }
        // The named copy comes back as its document, with the work it held, unsaved.
        QCOMPARE(document->fileName(), QDir::toNativeSeparators(plan));
        QVERIFY(TestSupport::DocumentContent::of(document).ideas.contains(QStringLiteral("Unsaved step")));
        // The list gets the document's own path and not that of the copy. value(0) gives an empty
        // string for an empty list, so the check then fails without reading past the end.
        QCOMPARE(Orvan::OrvanBase::AppEnv::instance()->recentFiles().value(0), QDir::toNativeSeparators(plan));
    }
    QCOMPARE(untitled, 2);
    // Nothing else comes up: no empty document and no first-start question.
    QVERIFY(!DocWindowFixture::visibleMessageBox());
}

// Restores one of two copies. The other must stay on disk and be offered at the next start.
void tst_StartupDocuments::untickedCopiesAreKeptForTheNextStart()
{
    const QString kept = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    const QString restored = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Both files are real autosaved documents, as one of them is going to be opened.
    for (const QString &path : {kept, restored}) {
        std::unique_ptr<Orvan::Document::DocumentObj> document(loader->newEmptyDocument());
        QVERIFY(loader->autoSaveDocument(document.get()));
        QVERIFY(QFile::copy(document->autoSaveFileName(), path));
    }
    loader->openStartupDocuments();
    Orvan::DocMan::AutoSaveRecoveryDialog *offer = TestSupport::visibleRecoveryOffer();
    QVERIFY(offer);
    // The ids are random, so the row of a copy has to be looked up. With two rows, the other one
    // is 1 - keptRow.
    const int keptRow = loader->offeredAutoSaveCopies().at(0).copy == kept ? 0 : 1;
    offer->setPicked(keptRow, false);
    // The button follows the ticks: enabled with one row ticked, disabled with none, and enabled
    // again once a row is ticked.
    QVERIFY(offer->restoreButton()->isEnabled());
    offer->setPicked(1 - keptRow, false);
    QVERIFY(!offer->restoreButton()->isEnabled());
    offer->setPicked(1 - keptRow, true);
    QVERIFY(TestSupport::answerRecoveryOffer(true));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    // The restored document goes on using the very file it came from as its autosave copy. This is
    // why the next search takes that file for one in use.
    QCOMPARE(m_fixture->registry()->docWindows().constFirst()->document()->autoSaveFileName(), restored);
    QVERIFY(QFile::exists(kept));
    // The next start offers the one left, and only that one: the restored one is open.
    QCOMPARE(loader->findRecoverableCopies().size(), 1);
    QCOMPARE(loader->findRecoverableCopies().first().copy, kept);
}

// The stored version need not equal the running one: 3.2.7 was seen, 3.2.1 is running, and the
// question is still skipped.
void tst_StartupDocuments::seenVersionSkipsTheQuestion()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("3.2.1"));
    // The cast is not checked at run time; it relies on the program's AppEnv being the options
    // container.
    auto *options = static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(Orvan::OrvanBase::AppEnv::instance());
    options->store()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::seenstartuppageforversion,
                                  QStringLiteral("3.2.7"));
    DocWindowFixture::openWindow();
    DocumentManagerSingleton::instance()->askUserIfLoadGettingStartedPage();
    // The dialog comes up from the event loop. Only once it is there does the lack of a message
    // box prove anything.
    QTRY_VERIFY(startupOpenDialog());
    QVERIFY(!DocWindowFixture::visibleMessageBox());
    // No recent files: the dialog opens on its templates.
    QCOMPARE(startupOpenDialog()->findChild<QTabWidget *>()->currentWidget()->objectName(),
             QStringLiteral("templatesPage"));
}

void tst_StartupDocuments::dialogIsPlacedOverTheWindow()
{
    // The dialog takes 80 percent of the window and is centred on it: 1000 by 800 gives 800 by
    // 640, moved in by 100 and 80, so the corner goes from (100, 50) to (200, 130).
    QCOMPARE(DocumentManagerSingleton::openDialogGeometry(QRect(100, 50, 1000, 800)), QRect(200, 130, 800, 640));
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    DocumentManagerSingleton::instance()->runOpenDialog(window, window, 1);
    OpenFileDialog *dialog = startupOpenDialog();
    QVERIFY(dialog);
    // runOpenDialog() returns while the dialog is still showing, so no choice has been made yet.
    QCOMPARE(dialog->choice(), int(OpenFileDialog::ChoiceNone));
    QCOMPARE(dialog->geometry(), DocumentManagerSingleton::openDialogGeometry(window->frameGeometry()));
}

void tst_StartupDocuments::blankChoiceOpensAWindow()
{
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    DocumentManagerSingleton::instance()->runOpenDialog(window, window, 1);
    OpenFileDialog *dialog = startupOpenDialog();
    auto *templates = dialog->findChild<QListWidget *>(QStringLiteral("templatesLW"));
    // The documents folder holds no templates of the user, so the blank document is the only row.
    QTRY_COMPARE(templates->count(), 1);
    // Calls the handler directly instead of clicking the row. The first window stays, which makes
    // two.
    dialog->handleOpenTemplate(templates->item(0));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 2);
}

// The window is given the path without loading the file. Picking that path from the recent files
// must then find this window and open no second one.
void tst_StartupDocuments::openFileIsBroughtForward()
{
    const QString path = copyPath(QStringLiteral("plan.twvd"));
    startupTouch(path);
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    window->document()->setFileName(path);
    // Has to be in the list before the dialog is made, which shows it as a row.
    Orvan::OrvanBase::AppEnv::instance()->addRecentFile(path);
    DocumentManagerSingleton::instance()->runOpenDialog(window, window, 0);
    OpenFileDialog *dialog = startupOpenDialog();
    auto *recent = dialog->findChild<QListWidget *>(QStringLiteral("recentFilesLW"));
    QTRY_COMPARE(recent->count(), 1);
    // Attached only now, to count just the messages that picking the file causes.
    QSignalSpy log(DocumentManagerSingleton::instance(), &DocumentManagerSingleton::logMessage);
    dialog->handleOpenRecentFile(recent->item(0));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    // Nothing was read: the file is already open.
    QCOMPARE(log.count(), 0);
}

void tst_StartupDocuments::startWithAFileShowsNoEmptyWindow()
{
    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // As a start with a file named on the command line makes it.
    loader->enqueueFile(plan, true);
    QStringList shown;
    // Notes the captions of all windows each time a new one gets the focus. An empty window that
    // shows for a moment and goes again would escape the count at the end, but not this list.
    const QMetaObject::Connection watch = connect(
        Orvan::DocWindowMan::DocWindowManagerSingleton::instance(), &Orvan::DocWindowMan::DocWindowManagerSingleton::newDocWindowInFocus,
        this, [this, &shown] {
            for (Orvan::DocWindowMan::DocWindow *window : m_fixture->registry()->docWindows())
                shown << window->document()->caption();
        });
    loader->loadStartupOrMakeEmptyDoc();
    // The call only arranges for the file to be loaded; the window comes later from the event
    // loop. This check fails if an empty window is opened in the meantime.
    QCOMPARE(m_fixture->registry()->docWindowCount(), 0);
    QTRY_COMPARE(m_fixture->registry()->docWindowCount(), 1);
    QCOMPARE(m_fixture->registry()->docWindows().constFirst()->document()->fileName(), plan);
    // The queue's next turn finds it empty: no empty window follows the file.
    loader->loadNextFile();
    // The slot writes to the local list, so it must not outlive this function.
    disconnect(watch);
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    // An empty document's caption starts with "Document", so a match means that one was shown.
    QVERIFY2(shown.filter(QStringLiteral("Document")).isEmpty(), qPrintable(shown.join(QLatin1Char(','))));
}

// A start whose file does not open still shows a window to work in, after saying why.
void tst_StartupDocuments::startWhoseFileFailsEndsInAnEmptyWindow()
{
    const QString broken = copyPath(QStringLiteral("broken.twvd"));
    {
        // The block closes the file, so its text is on disk before the loader reads it. The second
        // element is never closed, which makes the XML invalid.
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Orvan><unclosed");
    }
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->enqueueFile(broken, true);
    // Has to be in place before the start, as the error message appears while the checks below
    // wait.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    loader->loadStartupOrMakeEmptyDoc();
    QCOMPARE(m_fixture->registry()->docWindowCount(), 0);
    // The message comes first, and the empty window follows once it has been answered.
    QTRY_COMPARE(answerer.answered(), 1);
    QVERIFY2(answerer.lastText().contains(QLatin1String("broken.twvd")), qPrintable(answerer.lastText()));
    QTRY_COMPARE(m_fixture->registry()->docWindowCount(), 1);
    QVERIFY(m_fixture->registry()->docWindows().constFirst()->document()->fileName().isEmpty());
}

// The columns give the idea's title, whether the document is touched at all, and how many windows
// remain. One window means that the file took the place of the empty document; two means that both
// stay.
void tst_StartupDocuments::fileSentToAnEmptyWindowReplacesItUntouched_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("windows");

    QTest::newRow("untouched gives way") << QString() << false << 1;
    // Its first idea, made by the map while the file was read, is nothing the user wrote.
    QTest::newRow("changed but empty gives way") << QString() << true << 1;
    QTest::newRow("a written title stays") << QStringLiteral("My idea") << true << 2;
}

// A later start hands its file to the running program, which shows an empty document.
void tst_StartupDocuments::fileSentToAnEmptyWindowReplacesItUntouched()
{
    QFETCH(QString, written);
    QFETCH(bool, changed);
    QFETCH(int, windows);

    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->newDocWindowFromEmptyDoc();
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    Orvan::DocWindowMan::DocWindow *startup = m_fixture->registry()->docWindows().constFirst();
    // The window hands out a more general type, so the cast is checked before the document is
    // changed.
    auto *document = dynamic_cast<Orvan::Document::DocumentObj *>(startup->document());
    QVERIFY(document);
    // In the second row the title is empty: the document has an idea and is marked as changed, but
    // holds nothing anyone wrote, and must still give way.
    if (changed) {
        Orvan::Document::IdeaNode *idea = Orvan::Document::IdeaNode::addTextIdea(
            document->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
        QVERIFY(idea);
        idea->setTitle(written);
        document->setDirty();
    }
    // The message is the word "open", a space and the path.
    loader->handleFilesMessage(QStringLiteral("open ") + plan);
    // With one window expected, the count is right from the outset. The last window must therefore
    // also be another one than at the start.
    QTRY_VERIFY(m_fixture->registry()->docWindowCount() == windows
                && m_fixture->registry()->docWindows().constLast() != startup);
    // Windows still waiting for their deletion go now, so the count below is the final one.
    TestSupport::flushDeletions();
    QVERIFY(!DocWindowFixture::visibleMessageBox());
    QCOMPARE(m_fixture->registry()->docWindowCount(), windows);
}

// A first start with a file named on the command line: the getting-started document, which
// the options ask for, does not open beside it.
void tst_StartupDocuments::fileToOpenComesAloneWithoutTheGettingStartedDocument()
{
    // The folder that init() put into the settings as the examples folder; until now it did not
    // exist.
    const QString examples = m_fixture->path() + QStringLiteral("/examples");
    const QString startupFolder = examples + QStringLiteral("/en/Getting Started");
    QVERIFY(QDir().mkpath(startupFolder));
    QVERIFY(TestSupport::writeNativePlan(startupFolder + QStringLiteral("/Getting Started.twvd")));
    auto *options = static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(Orvan::OrvanBase::AppEnv::instance());
    options->setLoadStartupFile(true);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Makes sure that the getting-started document would be found. Otherwise it could stay away
    // merely for being missing, and the test would prove nothing.
    QVERIFY(!loader->startupFilePath().isEmpty());

    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    loader->enqueueFile(plan, true);
    loader->loadStartupOrMakeEmptyDoc();
    QTRY_VERIFY(m_fixture->registry()->docWindowCount() == 1
                && m_fixture->registry()->docWindows().constFirst()->document()->fileName() == plan);
    // Gives pending work a turn before the second count, so that a window following the file would
    // be noticed.
    TestSupport::flushDeletions();
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    QVERIFY(!DocWindowFixture::visibleMessageBox());
}

TW_TEST_MAIN(tst_StartupDocuments)
#include "tst_startupdocuments.moc"
