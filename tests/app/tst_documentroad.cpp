/*
 * Sends documents along the whole way between window and disk: saving, opening, importing,
 * restoring an autosave copy, and refusing files that cannot be read. Most tests run a named
 * command on a window while a FileDialogAnswerer, created beforehand, chooses the path and records
 * the message boxes. Opening may finish after the command returns, so those checks wait, while
 * saving and importing are checked at once. The autosave test calls DocumentManagerSingleton
 * without a window and therefore deletes its documents itself.
 */
#include "app/docman/DocumentManager.h"
#include "app/docman/AutoSaveCopyList.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "framework/managers/Container.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using TestSupport::DocWindowFixture;
using TestSupport::DocumentContent;
using TestSupport::FileCommandsFixture;

namespace {

DocumentObj *documentOf(DocWindow *window)
{
    return DocumentObj::toDocumentObj(window->document());
}

} // namespace

class tst_DocumentRoad : public QObject
{
    Q_OBJECT
private slots:
    void savedDocumentOpensAgainAsItWas();
    void csvIsImportedIntoTheDocument();
    void autosaveCopyBesideTheFileIsOffered_data();
    void autosaveCopyBesideTheFileIsOffered();
    void unreadableFilesOpenNothing_data();
    void unreadableFilesOpenNothing();
    void mapWithAPasswordIsNamedAsSuch();
};

void tst_DocumentRoad::savedDocumentOpensAgainAsItWas()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    DocumentObj *document = documentOf(window);
    auto *plan = TestSupport::addTitledIdea(document, QStringLiteral("Plan"));
    TestSupport::linkIdeas(document, plan, TestSupport::addTitledIdea(document, QStringLiteral("Budget"), 200, 0));
    TestSupport::linkIdeas(document, plan, TestSupport::addTitledIdea(document, QStringLiteral("People"), 0, 200));
    // Taken before saving as the standard for the reread document. The two size checks make sure
    // it is not empty, since two empty lists would also compare equal later on.
    const DocumentContent written = DocumentContent::of(document);
    QCOMPARE(written.ideas.size(), 3);
    QCOMPARE(written.links.size(), 2);
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("roadtrip.twvd"));

    {
        // Lives only for this block, so each later dialog is met by an answerer of its own and the
        // count of 1 belongs to this command alone.
        TestSupport::FileDialogAnswerer answerer({path});
        FileCommandsFixture::runCommand(window, "filesave");
        QCOMPARE(answerer.fileDialogs(), 1);
    }
    QVERIFY(QFile::exists(path));
    QVERIFY(!document->isDirty());
    // Copied before the window is closed; neither "window" nor "document" is used after
    // closeWindow().
    const QString savedTitle = window->windowTitle();
    QVERIFY2(savedTitle.contains(QStringLiteral("roadtrip.twvd")), qPrintable(savedTitle));
    DocWindowFixture::closeWindow(window);
    QCOMPARE(fixture.registry()->docWindowCount(), 0);

    // Open... from a fresh empty window puts the document into that window.
    DocWindow *fresh = fixture.openWindow();
    {
        TestSupport::FileDialogAnswerer answerer({path});
        FileCommandsFixture::runCommand(fresh, "fileopen");
        QTRY_COMPARE(answerer.fileDialogs(), 1);
        // Asks the registry for the window on each try instead of relying on "fresh". The file
        // name is empty in a new document, so a name shows that the file has arrived.
        QTRY_VERIFY(!documentOf(fixture.registry()->docWindows().constFirst())->fileName().isEmpty());
        QCOMPARE(answerer.boxTitles(), QStringList());
    }
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    DocWindow *opened = fixture.registry()->docWindows().constFirst();
    DocumentObj *reread = documentOf(opened);
    QVERIFY(reread);
    // Canonical paths compare equal even when the temporary folder is reached through a symbolic
    // link or the separators differ.
    QCOMPARE(QFileInfo(reread->fileName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QVERIFY(!reread->isDirty());
    QCOMPARE(DocumentContent::of(reread).ideas, written.ideas);
    QCOMPARE(DocumentContent::of(reread).links, written.links);
    QCOMPARE(opened->windowTitle(), savedTitle);

    // Opening it again brings its window forward and reads nothing.
    {
        TestSupport::FileDialogAnswerer answerer({path});
        FileCommandsFixture::runCommand(opened, "fileopen");
        QTRY_COMPARE(answerer.fileDialogs(), 1);
        // The dialog starts where the last document was opened from.
        QCOMPARE(QFileInfo(answerer.lastFolder()).canonicalFilePath(), QFileInfo(fixture.path()).canonicalFilePath());
    }
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
}

void tst_DocumentRoad::csvIsImportedIntoTheDocument()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    DocumentObj *document = documentOf(window);
    TestSupport::addTitledIdea(document, QStringLiteral("Existing"));
    // Adding the idea above may have marked the document; clean from here on, it can only be the
    // import that makes isDirty() true below.
    document->setClean();
    // The name says text; the content is what decides.
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("budget.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The ids carry the outline: 1.1 and 1.2 lie under 1, which gives the links "Budget -> Costs"
    // and "Budget -> Income".
    file.write("id,title\n1,Budget\n1.1,Costs\n1.2,Income\n");
    file.close();

    TestSupport::FileDialogAnswerer answerer({path});
    FileCommandsFixture::runCommand(window, "fileimport");
    QCOMPARE(answerer.fileDialogs(), 1);
    // Taken for what it holds: no question whether to read it as an outline.
    QCOMPARE(answerer.boxTitles(), QStringList());

    const DocumentContent content = DocumentContent::of(document);
    // The expected names are in alphabetical order: "Existing" comes third although it was added
    // before the import.
    QCOMPARE(content.ideas, QStringList({"Budget", "Costs", "Existing", "Income"}));
    QCOMPARE(content.links, QStringList({"Budget -> Costs", "Budget -> Income"}));
    QVERIFY(document->isDirty());
    // Imported into, not replaced: the window keeps its document and its name.
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    QVERIFY(document->fileName().isEmpty());
}

// "restored" stands for three results at once: the document is dirty, it holds the extra idea, and
// it names the copy as its autosave file. All three are false or empty when the user chooses to
// read the file.
void tst_DocumentRoad::autosaveCopyBesideTheFileIsOffered_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restored");

    QTest::addColumn<bool>("inProgramFolder");
    QTest::newRow("restore the copy") << int(QDialogButtonBox::Yes) << true << false;
    QTest::newRow("read the file") << int(QDialogButtonBox::No) << false << false;
    // Where the file's folder could not take it, the copy lies in the program's own folder.
    QTest::newRow("restore the copy from the program's folder") << int(QDialogButtonBox::Yes) << true << true;
}

void tst_DocumentRoad::autosaveCopyBesideTheFileIsOffered()
{
    QFETCH(int, answer);
    QFETCH(bool, restored);
    QFETCH(bool, inProgramFolder);

    FileCommandsFixture fixture;
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(path));
    // Beside the file the copy is "plan.twvd~", a name that follows from the document's own path.
    // In the program's folder the name alone does not tell where the document lies, so that case
    // also needs the record made below.
    const QString copyPath = inProgramFolder
        ? QString(DocumentManagerSingleton::autoSaveFallbackFolder() + QStringLiteral("/plan-0123abcd.twvd~"))
        : QString(path + QLatin1Char('~'));
    // The program's folder may not exist yet; mkpath() also succeeds for a folder that is already
    // there.
    QVERIFY(QDir().mkpath(QFileInfo(copyPath).absolutePath()));
    // The copy holds one idea more than the file.
    {
        DocumentObj *copy = DocumentManagerSingleton::instance()->newEmptyDocument();
        TestSupport::addTitledIdea(copy, QStringLiteral("Unsaved idea"));
        QVERIFY(DocumentManagerSingleton::instance()->writeDocument(copy, 0, DocumentManagerSingleton::NativeDocument,
                                                                    copyPath, true, QPicture(), QPixmap(), QString()));
        delete copy;
    }
    if (inProgramFolder)
        Orvan::DocMan::AutoSaveCopyList::record(copyPath, QDir::toNativeSeparators(path));

    TestSupport::DialogAnswerer answerer{QDialogButtonBox::StandardButton(answer)};
    // The answerer has to exist before this call, because the question about the copy comes up
    // inside it.
    DocumentObj *document = DocumentManagerSingleton::instance()->openDocument(nullptr, path, false);
    QVERIFY(document);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Autosave File found"));
    QCOMPARE(QDir::fromNativeSeparators(document->fileName()), path);
    // A restored document is dirty because its content differs from the file, yet it keeps the
    // name of the file and not that of the copy.
    QCOMPARE(document->isDirty(), restored);
    QCOMPARE(DocumentContent::of(document).ideas.contains(QStringLiteral("Unsaved idea")), restored);
    QCOMPARE(QDir::fromNativeSeparators(document->autoSaveFileName()), restored ? copyPath : QString());
    delete document;
    QFile::remove(copyPath);
}

void tst_DocumentRoad::unreadableFilesOpenNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // This text breaks off inside a tag and is not well-formed XML. The next row is well-formed
    // and fails only by its version number, so the two reach the refusal for different reasons.
    QTest::newRow("damaged document") << QByteArray("<?xml version=\"1.0\"?>\n<Orvan version=\"1.19.0\"><Docu");
    QTest::newRow("newer version") << QByteArray("<?xml version=\"1.0\"?>\n<Orvan version=\"99.0.0\"/>\n");
}

void tst_DocumentRoad::unreadableFilesOpenNothing()
{
    QFETCH(QByteArray, bytes);

    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("broken.twvd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out buffered bytes, so the command finds the whole content on disk.
    file.close();

    TestSupport::FileDialogAnswerer answerer({path});
    FileCommandsFixture::runCommand(window, "fileopen");
    QTRY_COMPARE(answerer.fileDialogs(), 1);
    // One message says so; the window and the file stay as they were.
    QTRY_COMPARE(answerer.boxTitles().size(), 1);
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    // The same window object as before, not just the same number of windows: a replaced window
    // would also give a count of 1.
    QCOMPARE(fixture.registry()->docWindows().constFirst(), window);
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), bytes);
}

// A MindManager map saved with a password holds only its encrypted document: the message says
// so, rather than that the file is of a kind the program does not know.
void tst_DocumentRoad::mapWithAPasswordIsNamedAsSuch()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("plan.mmap"));
    // The encrypted entry is the only one in the archive, 4 bytes repeated 64 times to make 256.
    // With no plain document beside it, the entry's name is the sign of a password.
    QVERIFY(writeZipFixture(path, {{QStringLiteral("Document.xml.zencr"), QByteArray("\x8e\x11\xd0\x42", 4).repeated(64)}}));

    TestSupport::FileDialogAnswerer answerer({path});
    FileCommandsFixture::runCommand(window, "fileopen");
    QTRY_COMPARE(answerer.fileDialogs(), 1);
    QTRY_COMPARE(answerer.boxTexts().size(), 1);
    // On failure QVERIFY2 prints the message that was really shown.
    QVERIFY2(answerer.boxTexts().constFirst().contains(QStringLiteral("protected with a password")),
             qPrintable(answerer.boxTexts().constFirst()));
    QVERIFY(answerer.boxTexts().constFirst().contains(QStringLiteral("MindManager")));
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    QCOMPARE(fixture.registry()->docWindows().constFirst(), window);
}

TW_TEST_MAIN(tst_DocumentRoad)
#include "tst_documentroad.moc"
