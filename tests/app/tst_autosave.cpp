/*
 * Tests autosave copies: where a copy goes, what it holds, when a request is refused, and how a
 * copy is dropped or its failure told. Before each test, init points the documents folder into the
 * fixture's path and starts recording the loader's log messages. A test then either asks the
 * loader for a copy itself, or puts an AutosaveTestManager into a window's container and leaves
 * the asking to the document's timer. Results are judged by the files on disk, the copy name
 * recorded in the document and the logged lines.
 */
#include "app/docman/AutoSaveCopyList.h"
#include "app/docman/AutoSaveRequest.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/DocumentManagerDocIF.h"
#include "framework/managers/Container.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPicture>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using TestSupport::DocWindowFixture;

namespace {

// Gives an empty array when the file cannot be opened, so a check for some text simply fails on a
// missing copy and can be repeated until the copy turns up.
QByteArray autosaveFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the document an idea titled title; the edit moves its content version on.
void autosaveEdit(DocumentObj *document, const QString &title)
{
    auto *idea = new IdeaNode(1, QUuid::createUuid());
    document->documentNode()->attachChild(idea);
    idea->setState_p(Node::StateLive);
    idea->setTitle(title);
}

// The window's document manager as far as autosave goes.
class AutosaveTestManager : public Orvan::DocLib::DocumentManagerDocIF
{
public:
    void docLocked(const QString &) override {}
    void docUnlocked(const QString &) override {}
    // Hands the request to requestAutoSave and keeps each message it reports as level, space and
    // text, for example "4 Autosave: Cannot autosave now".
    bool autoSave(Orvan::DocLib::Doc *doc) override
    {
        return Orvan::DocMan::requestAutoSave(doc, [this](int level, const QString &text) {
            lines.append(QStringLiteral("%1 %2").arg(level).arg(text));
        });
    }
    QStringList lines;
};

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows, so the
// fixture is built anew and the log starts empty every time.
class tst_Autosave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void unnamedDocumentIsCopiedUnderItsIdentity();
    void namedDocumentIsCopiedBesideItsFile();
    void folderModeWritesTimeStampedCopies();
    void copiesGoWhereTheyCanBeWritten_data();
    void copiesGoWhereTheyCanBeWritten();
    void requestIsRefusedWhileBusyOrModal();
    void timerWritesTheEditedDocument();
    void copyHoldsTheDocumentAsItWasWhenAsked();
    void savingOrClosingWaitsForTheCopy_data();
    void savingOrClosingWaitsForTheCopy();
    void homeWithoutDocumentsFolderIsAutosaved();
    void unwritableCopyIsSaidOnceInTheStatusBar();

private:
    QStringList logged() const;

    std::unique_ptr<DocWindowFixture> m_fixture;
    std::unique_ptr<QSignalSpy> m_log;
    // The documents folder that init puts in force. Some tests set another one, and then this path
    // no longer says where copies of unnamed documents go.
    QString m_docs;
};

void tst_Autosave::init()
{
    // The fixture comes first, because the documents folder is made below its path.
    m_fixture = std::make_unique<DocWindowFixture>();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    m_docs = m_fixture->path() + QStringLiteral("/docs");
    QDir().mkpath(m_docs);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    // The default folders are turned off so that the folder set next is the one in use;
    // homeWithoutDocumentsFolderIsAutosaved turns them on again.
    env->setUseDefaultUserFolders(false);
    env->setUserDocumentsFolder(m_docs);
    // Made last, so the log holds only what the loader says after the set-up.
    m_log = std::make_unique<QSignalSpy>(loader, &DocumentManagerSingleton::logMessage);
}

void tst_Autosave::cleanup()
{
    // The spy goes before the fixture, so nothing logged while the fixture is taken down is
    // recorded.
    m_log.reset();
    m_fixture.reset();
}

// Turns each recorded signal into one line, its first argument (the level) before its second (the
// text), as in "3 Autosave complete.". The tests compare against this form.
QStringList tst_Autosave::logged() const
{
    QStringList lines;
    for (const QList<QVariant> &args : *m_log)
        lines.append(QStringLiteral("%1 %2").arg(args.at(0).toInt()).arg(args.at(1).toString()));
    return lines;
}

// A document without a file name has no name to lend its copy, so the copy is expected in the
// documents folder under the document's id, followed by .twvd~.
void tst_Autosave::unnamedDocumentIsCopiedUnderItsIdentity()
{
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    autosaveEdit(document.get(), QStringLiteral("Unsaved thought"));
    // Taken after the edit and before the copy, so the comparison further down shows whether
    // writing the copy moved the version on.
    const QString version = document->version().toString();

    // The checks below read the file without waiting: autoSaveDocument is expected to return with
    // the copy written, unlike startAutoSave in the later tests.
    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    const QString copy = m_docs + QLatin1Char('/') + document->id().toString() + QStringLiteral(".twvd~");
    QCOMPARE(document->autoSaveFileName(), copy);
    QVERIFY(autosaveFileBytes(copy).contains("Unsaved thought"));
    // The copy leaves the document as the user left it.
    QVERIFY(document->fileName().isEmpty());
    QVERIFY(document->isDirty());
    QCOMPARE(document->version().toString(), version);
    // The whole log is compared, so an extra message or another order fails the test as well.
    QCOMPARE(logged(), QStringList({QStringLiteral("3 Autosaving..."), QStringLiteral("3 Autosave complete.")}));
}

void tst_Autosave::namedDocumentIsCopiedBesideItsFile()
{
    const QString own = m_docs + QStringLiteral("/plan.twvd");
    QFile file(own);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Plain text, not a document: if autosave wrote to this path, the bytes would differ from
    // these in the comparisons below.
    file.write("the user's own file");
    file.close();
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    document->setFileName(own);
    autosaveEdit(document.get(), QStringLiteral("First"));

    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    QCOMPARE(document->autoSaveFileName(), own + QLatin1Char('~'));
    // The document now has a recorded copy name, and a second edit shows whether it is used again.
    // The two files then expected in the folder are plan.twvd and plan.twvd~.
    autosaveEdit(document.get(), QStringLiteral("Second"));
    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    // The same copy is rewritten; the user's file is never touched.
    QCOMPARE(QDir(m_docs).entryList(QDir::Files).size(), 2);
    QVERIFY(autosaveFileBytes(own + QLatin1Char('~')).contains("Second"));
    QCOMPARE(autosaveFileBytes(own), QByteArray("the user's own file"));

    // A record naming the document's own file (a copy that was later saved under its
    // name) still writes beside it.
    document->setAutoSaveFileName(own);
    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    QCOMPARE(autosaveFileBytes(own), QByteArray("the user's own file"));
    QCOMPARE(document->autoSaveFileName(), own + QLatin1Char('~'));
}

// With the folder setting on and no folder named here, copies go into a folder beside the document
// and called after it: plan.twvd gives plan_autosave. Such a copy is told apart by its time and
// keeps the plain suffix, without the ~.
void tst_Autosave::folderModeWritesTimeStampedCopies()
{
    Orvan::OrvanBase::AppEnv::instance()->setAutoSaveToFolder(true);
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    document->setFileName(m_docs + QStringLiteral("/plan.twvd"));
    autosaveEdit(document.get(), QStringLiteral("Kept"));

    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    const QRegularExpression name(QStringLiteral("^plan-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.twvd$"));
    const QStringList copies = QDir(m_docs + QStringLiteral("/plan_autosave")).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY2(name.match(copies.first()).hasMatch(), qPrintable(copies.first()));
    QCOMPARE(document->autoSaveFileName(), m_docs + QStringLiteral("/plan_autosave/") + copies.first());
    // Only the last suffix is cut off, so My.Map.twvd keeps its inner dot, and the parts of the
    // time are padded to two digits: 3 May 2021, 14:22:05 becomes 2021-05-03_14-22-05.
    QCOMPARE(DocumentManagerSingleton::timeStampedAutoSaveName(QStringLiteral("/a"), QStringLiteral("/m/My.Map.twvd"),
                                                               QDateTime(QDate(2021, 5, 3), QTime(14, 22, 5))),
             QStringLiteral("/a/My.Map-2021-05-03_14-22-05.twvd"));
}

// Each row gives a setting that the test turns into folders, a pattern for the path of the copy,
// and a log line that must appear. An empty line means that the row does not look for one.
void tst_Autosave::copiesGoWhereTheyCanBeWritten_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("copyPattern");
    QTest::addColumn<QString>("line");
    // %1 is the test's folder, %2 the program's own folder for copies.
    QTest::newRow("documents folder missing")
        << QStringLiteral("missing documents") << QStringLiteral("^%1/made/docs/\\{[-0-9a-f]+\\}\\.twvd~$") << QString();
    // In the program's own folder an unnamed document's copy still carries its id, while the named
    // ones in the rows below become plan-, eight hex digits and .twvd~.
    QTest::newRow("documents folder cannot be made")
        << QStringLiteral("blocked documents") << QStringLiteral("^%2/\\{[-0-9a-f]+\\}\\.twvd~$") << QString();
    QTest::newRow("document's folder gone")
        << QStringLiteral("gone folder") << QStringLiteral("^%2/plan-[0-9a-f]{8}\\.twvd~$")
        << QStringLiteral("3 The folder of \"%1/gone/plan.twvd~\" cannot be written: the copy goes to the program's own "
                          "folder.");
    QTest::newRow("autosave folder missing")
        << QStringLiteral("missing autosave folder")
        << QStringLiteral("^%1/made/copies/plan_autosave/plan-[-_0-9]+\\.twvd$") << QString();
    // When the chosen folder fails, the time-stamped name is given up too: the copy takes the ~
    // form in the program's own folder. The message has level 5, against level 3 for a document's
    // folder that is gone.
    QTest::newRow("autosave folder cannot be made")
        << QStringLiteral("blocked autosave folder") << QStringLiteral("^%2/plan-[0-9a-f]{8}\\.twvd~$")
        << QStringLiteral("5 Failed to autosave because autosave folder \"%1/blocker/copies\" does not exist or is "
                          "unreadable.");
}

void tst_Autosave::copiesGoWhereTheyCanBeWritten()
{
    QFETCH(QString, setting);
    QFETCH(QString, copyPattern);
    QFETCH(QString, line);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    // The root goes into patterns and log lines that are written with forward slashes, so it is
    // brought to that form first.
    const QString root = QDir::fromNativeSeparators(m_fixture->path());
    // A folder below a plain file can never be made, whoever runs the test.
    QFile blocker(root + QStringLiteral("/blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    if (setting == QLatin1String("missing documents"))
        env->setUserDocumentsFolder(root + QStringLiteral("/made/docs"));
    else if (setting == QLatin1String("blocked documents"))
        env->setUserDocumentsFolder(root + QStringLiteral("/blocker/docs"));
    else if (setting == QLatin1String("gone folder"))
        document->setFileName(root + QStringLiteral("/gone/plan.twvd"));
    else
        document->setFileName(m_docs + QStringLiteral("/plan.twvd"));
    // Both of these rows took the last branch above, so plan.twvd is named in the ordinary
    // documents folder and only the folder for copies differs. The missing one can be made; the
    // blocked one lies below the plain file.
    if (setting.endsWith(QLatin1String("autosave folder"))) {
        env->setAutoSaveToFolder(true);
        env->setAutoSaveFolderName(root + (setting.startsWith(QLatin1String("missing")) ? QStringLiteral("/made/copies")
                                                                                      : QStringLiteral("/blocker/copies")));
    }
    autosaveEdit(document.get(), QStringLiteral("Kept somewhere"));

    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    const QString copy = document->autoSaveFileName();
    // The paths are escaped so that a dot in them matches only a dot. The markers are replaced by
    // name because arg fills the lowest-numbered one present: a pattern holding just %2 would be
    // given the root.
    const QString pattern =
        QString(copyPattern)
            .replace(QStringLiteral("%1"), QRegularExpression::escape(root))
            .replace(QStringLiteral("%2"), QRegularExpression::escape(DocumentManagerSingleton::autoSaveFallbackFolder()));
    QVERIFY2(QRegularExpression(pattern).match(copy).hasMatch(), qPrintable(copy));
    QVERIFY(autosaveFileBytes(copy).contains("Kept somewhere"));
    // Listed, so that a start after a crash offers it wherever it went.
    QCOMPARE(Orvan::DocMan::AutoSaveCopyList::entryOf(copy).document, document->fileName());
    if (!line.isEmpty())
        QVERIFY2(logged().contains(line.arg(root)), qPrintable(logged().join(QLatin1Char('\n'))));
    QVERIFY(logged().contains(QStringLiteral("3 Autosave complete.")));
}

// Goes through three refusals, for no document, an open undo operation and a modal dialog, and
// then makes the same request with none of them in the way.
void tst_Autosave::requestIsRefusedWhileBusyOrModal()
{
    AutosaveTestManager manager;
    // This refusal is silent: the lines compared below hold only the messages of the two that
    // follow.
    QVERIFY(!manager.autoSave(nullptr));
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    autosaveEdit(document.get(), QStringLiteral("Busy"));
    {
        // The handle lives to the end of this block, so the request falls inside the operation;
        // the accepted request at the end comes after it.
        const Orvan::OrvanUtil::OperationHandle edit =
            document->undoStack()->operation(QStringLiteral("edit"), false);
        QVERIFY(!manager.autoSave(document.get()));
    }
    {
        // Shown with show and not exec, so the test runs on while the dialog is the active modal
        // one. Leaving the block destroys it.
        QDialog options;
        options.setWindowModality(Qt::ApplicationModal);
        options.show();
        QVERIFY(!manager.autoSave(document.get()));
    }
    QCOMPARE(manager.lines,
             QStringList({QStringLiteral("4 Autosave: Cannot autosave now"),
                          QStringLiteral(
                              "4 Autosave: Cannot autosave while there is a settings or options window open")}));
    // A refused request must leave no trace: no copy name may be recorded before the request that
    // is let through.
    QVERIFY(document->autoSaveFileName().isEmpty());
    QVERIFY(manager.autoSave(document.get()));
    // The request may return while the copy is still being written, so the file is looked for only
    // once the loader says it is done.
    QTRY_VERIFY(!DocumentManagerSingleton::instance()->isAutoSaving(document.get()));
    QVERIFY(QFile::exists(document->autoSaveFileName()));
}

// Nothing here asks for a copy directly: the test edits and waits, and the document's timer has to
// reach the manager through the window's container.
void tst_Autosave::timerWritesTheEditedDocument()
{
    // The shortest interval in whole seconds, set before checkAutoSaveTimer is called, so that the
    // copy comes well within the five seconds allowed below.
    Orvan::OrvanBase::AppEnv::instance()->setAutoSaveIntervalSecs(1);
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    AutosaveTestManager manager;
    Orvan::OrvanBase::Container *container = window->container();
    // The manager is a local of this test, so the container is given a null pointer at the end,
    // before the manager is destroyed.
    container->setDocumentManagerDocIF(&manager);
    auto *document = qobject_cast<DocumentObj *>(window->document());
    QVERIFY(document);
    document->checkAutoSaveTimer();
    autosaveEdit(document, QStringLiteral("Written by the timer"));

    const QString copy = m_docs + QLatin1Char('/') + document->id().toString() + QStringLiteral(".twvd~");
    QTRY_VERIFY_WITH_TIMEOUT(autosaveFileBytes(copy).contains("Written by the timer"), 5000);
    // Equal versions show that the copy is of the document with its latest edit, not of an earlier
    // state.
    QCOMPARE(document->autoSavedVersion().toString(), document->version().toString());
    container->setDocumentManagerDocIF(nullptr);
}

// A document large enough that its copy takes a while to write.
DocumentObj *largeDocument(int ideas)
{
    // The caller takes over the document; the tests hold it in a unique_ptr.
    DocumentObj *document = DocumentManagerSingleton::instance()->newEmptyDocument();
    // The two numbers spread the ideas in rows of a hundred: idea 250 gets 50 * 120 = 6000 and 2 *
    // 60 = 120.
    for (int i = 0; i < ideas; ++i)
        TestSupport::addTitledIdea(document, QStringLiteral("Idea %1").arg(i), (i % 100) * 120, (i / 100) * 60);
    return document;
}

// Changes a document while its copy is being written and checks that the copy shows none of the
// changes.
void tst_Autosave::copyHoldsTheDocumentAsItWasWhenAsked()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    std::unique_ptr<DocumentObj> document(largeDocument(4000));
    IdeaNode *first = TestSupport::addTitledIdea(document.get(), QStringLiteral("As it was"));
    // Taken before the request, with "As it was" still in place; the copy is compared with this
    // and not with the document as it ends up.
    const TestSupport::DocumentContent asked = TestSupport::DocumentContent::of(document.get());
    const QString copy = m_docs + QLatin1Char('/') + document->id().toString() + QStringLiteral(".twvd~");

    QVERIFY(loader->startAutoSave(document.get()));
    // The person goes on working while the copy is written.
    first->setTitle(QStringLiteral("Changed meanwhile"));
    TestSupport::addTitledIdea(document.get(), QStringLiteral("Added meanwhile"));
    // Guards the test itself: had the copy been finished already, the edits would have come after
    // it and the comparison below would prove nothing. The 4000 ideas are there to keep the
    // writing busy long enough.
    QVERIFY2(!QFile::exists(copy), "the copy was on disk before the edits: they did not overlap its writing");
    QTRY_VERIFY_WITH_TIMEOUT(!loader->isAutoSaving(document.get()), 60000);

    // A whole document, readable, of the moment the copy was asked for.
    QCOMPARE(document->autoSaveFileName(), copy);
    // Read back through the loader, so a file cut short should fail to load and one that mixes
    // both states should fail the comparison.
    std::unique_ptr<DocumentObj> read(loader->loadDocument(copy, QString(), false, false, false, false));
    QVERIFY(read);
    QCOMPARE(TestSupport::DocumentContent::of(read.get()), asked);
    // The live document does hold the later idea, so the copy did not match merely because the
    // edits were lost.
    QVERIFY(TestSupport::DocumentContent::of(document.get()).ideas.contains(QStringLiteral("Added meanwhile")));
}

void tst_Autosave::savingOrClosingWaitsForTheCopy_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("closed") << false;
}

// Starts a copy and at once makes it needless, by saving the document under its own name in one
// row and by destroying it in the other.
void tst_Autosave::savingOrClosingWaitsForTheCopy()
{
    QFETCH(bool, save);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    const QString plan = m_docs + QStringLiteral("/plan.twvd");
    std::unique_ptr<DocumentObj> document(largeDocument(3000));
    document->setFileName(plan);
    QVERIFY(loader->startAutoSave(document.get()));
    if (save) {
        QVERIFY(loader->writeDocument(document.get(), 0, DocumentManagerSingleton::NativeDocument, plan, true,
                                      QPicture(), QPixmap(), QString()));
        // Checked without a waiting loop: when writeDocument returns, the running copy must be
        // over and its recorded name cleared.
        QVERIFY(!loader->isAutoSaving(document.get()));
        QVERIFY(document->autoSaveFileName().isEmpty());
    } else {
        // The file checks follow straight away, so destroying the document has to settle the
        // running copy before it returns. Otherwise the copy could still appear afterwards.
        document.reset();
    }
    // The copy written meanwhile went with the save or the close: nothing is left to offer.
    QVERIFY(!QFile::exists(plan + QLatin1Char('~')));
    QVERIFY(Orvan::DocMan::AutoSaveCopyList::entries().isEmpty());
    // The document's own file exists just in the saved row; closing must not create it, since only
    // the ~ copy was under way.
    QCOMPARE(QFile::exists(plan), save);
}

void tst_Autosave::homeWithoutDocumentsFolderIsAutosaved()
{
    // The test's home has no documents folder, as a fresh or a non-English desktop has none.
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    // Undoes the choice made in init, so the folder asked for next is the default one and not
    // m_docs.
    env->setUseDefaultUserFolders(true);
    const QString documents = QDir::fromNativeSeparators(env->userDocumentsFolder());
    // Removed in case it is there, so that autosave has to make the folder itself.
    QDir(documents).removeRecursively();
    env->setAutoSaveIntervalSecs(1);
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    AutosaveTestManager manager;
    window->container()->setDocumentManagerDocIF(&manager);
    auto *document = qobject_cast<DocumentObj *>(window->document());
    document->checkAutoSaveTimer();
    autosaveEdit(document, QStringLiteral("Nowhere to go"));

    // Expected in the very folder removed above, not in the program's own folder: a missing folder
    // that can be made is no reason to go elsewhere.
    const QString copy = documents + QLatin1Char('/') + document->id().toString() + QStringLiteral(".twvd~");
    // Recorded once the copy is on disk.
    QTRY_COMPARE_WITH_TIMEOUT(document->autoSaveFileName(), copy, 10000);
    QVERIFY(autosaveFileBytes(copy).contains("Nowhere to go"));
    // Having had to make the folder does not count as a problem to show in the window.
    QVERIFY(window->autoSaveProblem().isEmpty());
    window->container()->setDocumentManagerDocIF(nullptr);
}

// Brings about the failure twice, because the notice has two ways to go: the first time a copy
// succeeds again, the second time the document is saved.
void tst_Autosave::unwritableCopyIsSaidOnceInTheStatusBar()
{
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    // Neither the documents folder nor the program's own folder can take a copy: each lies below
    // a plain file.
    const QString blocker = m_fixture->path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    env->setUserDocumentsFolder(blocker + QStringLiteral("/docs"));
    const QString fallback = DocumentManagerSingleton::autoSaveFallbackFolder();
    // The fallback folder may be there already. It has to go so that a plain file can take its
    // name, which then keeps the folder from being made.
    QDir(fallback).removeRecursively();
    QFile fallbackBlocker(fallback);
    QVERIFY(fallbackBlocker.open(QIODevice::WriteOnly));
    fallbackBlocker.close();
    env->setAutoSaveIntervalSecs(1);
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    // The notice is a child of the window, and isVisible further down can be true only while the
    // window itself is shown.
    window->show();
    AutosaveTestManager manager;
    window->container()->setDocumentManagerDocIF(&manager);
    auto *document = qobject_cast<DocumentObj *>(window->document());
    document->checkAutoSaveTimer();
    autosaveEdit(document, QStringLiteral("Unprotected"));

    // Counts over the whole log of this test, so the number never falls. Waiting for two failures
    // gives the check for a single notice its meaning.
    const auto failures = [this] { return logged().filter(QStringLiteral("Failed to autosave document")).size(); };
    QTRY_VERIFY_WITH_TIMEOUT(failures() >= 2, 10000);
    // Where the person sees it, once, with what to do: one notice however often the copy fails.
    const QString notice = window->autoSaveProblem();
    QCOMPARE(notice, QStringLiteral("Not autosaved: no folder can take the copy. Save to keep your changes."));
    const QString details = window->findChild<QWidget *>(QStringLiteral("autoSaveProblem"))->toolTip();
    QVERIFY2(details.startsWith(QStringLiteral("No autosave copy of %1 could be written: no folder can take the copy")
                                    .arg(document->caption())),
             qPrintable(details));
    // At least two copies have failed by now, so a notice added anew for each failure would be
    // found here more than once.
    QCOMPARE(window->findChildren<QWidget *>(QStringLiteral("autoSaveProblem")).size(), 1);
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("autoSaveProblem"))->isVisible());

    // Once a copy can be written again, the notice goes.
    QVERIFY(QFile::remove(fallback));
    // The documents folder is still blocked, so the copy has to go to the fallback folder. The
    // document was not edited in between: the timer must still be trying the copy that failed.
    QTRY_VERIFY_WITH_TIMEOUT(window->autoSaveProblem().isEmpty(), 10000);
    QVERIFY(autosaveFileBytes(document->autoSaveFileName()).contains("Unprotected"));

    // And when the person saves, as it asks.
    QVERIFY(QDir(fallback).removeRecursively());
    // The copy that succeeded had turned the fallback path back into a folder, hence the removal
    // before this. Opening the temporary QFile creates an empty file, which is closed again at the
    // end of the statement.
    QVERIFY(QFile(fallback).open(QIODevice::WriteOnly));
    // The last copy already holds the earlier content, so a new edit gives the timer something to
    // write and to fail with.
    autosaveEdit(document, QStringLiteral("Unprotected again"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->autoSaveProblem().isEmpty(), 10000);
    // The target lies directly in the fixture's folder, which can be written, while both folders
    // for copies stay blocked. So the notice can go only because of the save.
    QVERIFY(DocumentManagerSingleton::instance()->saveDocumentToFile(window, m_fixture->path() + QStringLiteral("/kept.twvd"),
                                                                     QStringLiteral("Think Weave Document (*.twvd)")));
    QVERIFY(window->autoSaveProblem().isEmpty());
    window->container()->setDocumentManagerDocIF(nullptr);
}

TW_TEST_MAIN(tst_Autosave)
#include "tst_autosave.moc"
