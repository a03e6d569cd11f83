/*
 * Runs the program's open and save commands on files of other formats and checks the document that
 * comes out. A test writes a sample file into the fixture's folder, opens a window, and lets a
 * FileDialogAnswerer answer the dialog that the fileopen command brings up. The answerer has to
 * live until the window's document is no longer empty, since the tests do not count on the file
 * being read when the command returns. Saving is judged afterwards by the files on disk, the dirty
 * flag and the message box shown.
 */
#include "app/docman/DocumentManager.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "framework/app/AppEnv.h"
#include "references/model/BibFieldIds.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/ForeignFiles.h"
#include "tests/app/ProgramFolders.h"
#include "tests/app/PropertiesFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using TestSupport::DocumentContent;
using TestSupport::FileCommandsFixture;
using TestSupport::writeForeignFile;

namespace {

// The document's ideas by title, sorted; an idea that holds a reference shows the work's
// title beside its own, so that a reference read wrongly cannot pass for one read right.
QStringList ideaFacts(const DocumentObj *document)
{
    QStringList facts;
    // Only the document node's own children are walked, and those that the cast does not take for
    // ideas are left out.
    for (Orvan::Document::Node *node : document->documentNode()->children()) {
        const IdeaNode *idea = IdeaNode::dynamicCastFromNode(node);
        if (!idea)
            continue;
        const QString work = idea->bibRef().field(Orvan::BibRefLib::BibFieldIds::Title).toString();
        // An idea titled Doe01 whose work is Zebra stripes becomes "Doe01 [Zebra stripes]";
        // without a work title the idea's own title stands alone, as in "Plan".
        facts.append(work.isEmpty() ? idea->title() : QStringLiteral("%1 [%2]").arg(idea->title(), work));
    }
    // Sorting takes the order of the nodes out of the comparison, so the rows below have to list
    // their titles sorted too: Budget, Costs, Income.
    facts.sort();
    return facts;
}

} // namespace

// Every kind of file the program reads opens through File > Open as a document of its own.
class tst_ForeignDocuments : public QObject
{
    Q_OBJECT
private slots:
    // QTest fills the rows from the slot ending in _data and then runs the slot of the same name
    // once for each row, so both names have to change together.
    void everyReadableKindOpens_data();
    void everyReadableKindOpens();
    void savingNeverWritesOverAFile_data();
    void savingNeverWritesOverAFile();
    void failedSaveWarnsAboutTheSave();
    void importedDocumentShowsItsFirstVersion();
    void openDialogListsEachKindOnce_data();
    void openDialogListsEachKindOnce();
};

// Several rows share a suffix: library.xml, pubmed.xml and Sources.xml stand for three formats,
// and the html names for pages as well as bookmarks. The suffix alone therefore cannot decide how
// a file is read.
void tst_ForeignDocuments::everyReadableKindOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("ideas");
    QTest::addColumn<QStringList>("links");

    const QStringList zebra{QStringLiteral("Doe01 [Zebra stripes]")};
    // Two records give two ideas, each with its own work; a reader that swapped the works or
    // stopped after the first record would show here.
    QTest::newRow("RIS") << "refs.ris" << "ris"
                         << QStringList({"Doe01 [Zebra stripes]", "Roe99 [Apple trees]"}) << QStringList();
    QTest::newRow("EndNote tagged") << "refs.enw" << "enw" << zebra << QStringList();
    QTest::newRow("EndNote XML") << "library.xml" << "endnote xml" << zebra << QStringList();
    QTest::newRow("PubMed XML") << "pubmed.xml" << "pubmed" << zebra << QStringList();
    QTest::newRow("Word sources") << "Sources.xml" << "sources" << zebra << QStringList();
    QTest::newRow("HTML") << "trip.html" << "html" << QStringList({"Route", "Stay", "Trip"})
                          << QStringList({"Trip -> Route", "Trip -> Stay"});
    QTest::newRow("HTML fragment") << "trip.html" << "html fragment" << QStringList({"Route", "Stay", "Trip"})
                                   << QStringList({"Trip -> Route", "Trip -> Stay"});
    QTest::newRow("HTML5 page") << "trip.htm" << "html5" << QStringList({"Route", "Stay", "Trip"})
                                << QStringList({"Trip -> Route", "Trip -> Stay"});
    QTest::newRow("bookmarks") << "bookmarks.html" << "bookmarks" << QStringList({"Bookmarks", "Example"})
                               << QStringList({"Bookmarks -> Example"});
    QTest::newRow("CSV") << "plan.csv" << "csv" << QStringList({"Budget", "Costs", "Income"})
                         << QStringList({"Budget -> Costs", "Budget -> Income"});
    // The kind "outline" is compared by name in the test, which expects one message box for it and
    // none for the others, so the word must stay the same in both places.
    QTest::newRow("tab outline") << "outline.txt" << "outline" << QStringList({"Plan", "Step one", "Step two"})
                                 << QStringList({"Plan -> Step one", "Plan -> Step two"});
    // The single idea expected is named like the file without its suffix: holiday.png gives
    // holiday, and drawing.svg below gives drawing.
    QTest::newRow("picture") << "holiday.png" << "png" << QStringList({"holiday"}) << QStringList();
    QTest::newRow("drawing") << "drawing.svg" << "svg" << QStringList({"drawing"}) << QStringList();
    QTest::newRow("Inspiration") << "map.isf" << "inspiration" << QStringList({"Alpha", "Beta"})
                                 << QStringList({"Alpha -> Beta"});
    QTest::newRow("MindManager") << "map.mmap" << "mindmanager" << QStringList({"Child", "Root"})
                                 << QStringList({"Root -> Child"});
    QTest::newRow("MindGenius") << "map.mgmx" << "mindgenius" << QStringList({"Child", "Root"})
                                << QStringList({"Root -> Child"});
    QTest::newRow("MindView") << "map.mvdx" << "mindview" << QStringList({"Child", "Root"})
                              << QStringList({"Root -> Child"});
    QTest::newRow("own documents") << "plan.twvd" << "native" << QStringList({"Plan", "Step one", "Step two"})
                                   << QStringList({"Plan -> Step one", "Plan -> Step two"});
}

// Opens the row's file from a window with an empty document, compares ideas and links, then makes
// one style change and undoes it to find where the undo history begins.
void tst_ForeignDocuments::everyReadableKindOpens()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QStringList, ideas);
    QFETCH(QStringList, links);

    FileCommandsFixture fixture;
    const QString path = QDir(fixture.path()).filePath(name);
    QVERIFY(writeForeignFile(kind, path));
    DocWindow *window = fixture.openWindow();

    {
        // Yes: the outline, which no probe knows by its content, is read as one when asked.
        TestSupport::FileDialogAnswerer answerer({path}, QMessageBox::Yes);
        FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_COMPARE(answerer.fileDialogs(), 1);
        // The pointer is fetched anew on each try, because the window may hold another document
        // once the file is open.
        QTRY_VERIFY(!window->document()->isEmpty());
        // Counted only after the document has filled, so that a question asked during the opening
        // is included. A needless question fails every row but the outline's.
        QCOMPARE(answerer.boxTitles().size(), kind == QLatin1String("outline") ? 1 : 0);
    }

    // The new document takes the place of the untouched empty one.
    QCOMPARE(fixture.registry()->docWindowCount(), 1);
    DocumentObj *document = DocumentObj::toDocumentObj(window->document());
    QVERIFY(document);
    QCOMPARE(ideaFacts(document), ideas);
    QCOMPARE(DocumentContent::of(document).links, links);
    // Opening is no step to undo, and style changes are undone back to the styles read.
    QVERIFY(!document->undoStack()->canUndo());
    Orvan::Document::TOCStyle *toc = document->documentSettings()->tocStyle();
    const int width = toc->titleColumnWidthInTOC();
    // Adding 5 to the present width guarantees a different value, so there is a change to record
    // whatever width the file brought.
    toc->setTitleColumnWidthInTOC(width + 5);
    QVERIFY(document->undoStack()->canUndo());
    document->undoStack()->undo();
    QCOMPARE(toc->titleColumnWidthInTOC(), width);
    // The ideas are compared a second time because an undo that reached back into the opening
    // would have taken some of them away.
    QCOMPARE(ideaFacts(document), ideas);
}

// The name is that of the file read, present is a file put there beforehand (a null string for
// none), and saved is where the document must end up. The content is RIS in all rows, whatever the
// suffix says.
void tst_ForeignDocuments::savingNeverWritesOverAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("saved");

    QTest::newRow("suffix of the format") << "refs.ris" << QString() << "refs.twvd";
    QTest::newRow("suffix of another format") << "refs.enw" << QString() << "refs.twvd";
    QTest::newRow("suffix in capitals") << "refs.RIS" << QString() << "refs.twvd";
    // With refs.twvd taken, the number goes between the base name and the suffix.
    QTest::newRow("a document of that name") << "refs.ris" << "refs.twvd" << "refs(1).twvd";
    // Here the file that was read itself has the name the document would get, so that name counts
    // as taken and the import stays as it was.
    QTest::newRow("named like a document") << "refs.twvd" << QString() << "refs(1).twvd";
    // A folder named like the file keeps its name: the document is saved inside it.
    QTest::newRow("folder named like the file") << "export.ris/scopus.ris" << QString() << "export.ris/scopus.twvd";
}

// Opens the row's file and saves without naming a target, then compares the bytes of the files
// that were there before with what they hold now.
void tst_ForeignDocuments::savingNeverWritesOverAFile()
{
    QFETCH(QString, name);
    QFETCH(QString, present);
    QFETCH(QString, saved);

    FileCommandsFixture fixture;
    const QDir folder(fixture.path());
    const QString path = folder.filePath(name);
    // Makes export.ris as a folder for the last row; for the others the folder exists already, and
    // mkpath reports success for that too.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(writeForeignFile(QStringLiteral("ris"), path));
    // Taken before the program touches the file, as the measure for the comparison after the save.
    const QByteArray read = TestSupport::programFileBytes(path);
    const QByteArray other("another document");
    if (!present.isEmpty()) {
        // The file object closes at the end of this block, which writes the bytes out before the
        // program looks at the folder.
        QFile file(folder.filePath(present));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(other);
    }
    DocWindow *window = fixture.openWindow();
    {
        TestSupport::FileDialogAnswerer answerer({path});
        FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_VERIFY(!window->document()->isEmpty());
    }
    auto *document = DocumentObj::toDocumentObj(window->document());
    // An imported document counts as changed from the start, having no file of its own yet. The
    // wait for the flag to clear after the save depends on that.
    QVERIFY(document->isDirty());

    // Save writes at once, under a name no file has, and leaves every file there alone.
    TestSupport::FileDialogAnswerer answerer({});
    FileCommandsFixture::runCommand(window, "filesave");
    QTRY_VERIFY(!document->isDirty());
    // The second answerer has no path to give and is there to count: the save must find its name
    // without asking.
    QCOMPARE(answerer.fileDialogs(), 0);
    // Separators are unified first, as the document may keep its name in the platform's own form.
    QCOMPARE(QDir::fromNativeSeparators(document->fileName()), folder.filePath(saved));
    QCOMPARE(TestSupport::programFileBytes(path), read);
    if (!present.isEmpty())
        QCOMPARE(TestSupport::programFileBytes(folder.filePath(present)), other);
    QVERIFY(TestSupport::programFileBytes(folder.filePath(saved)).startsWith("<?xml"));
}

// Takes the target folder away between opening and saving, so that the write itself must fail, and
// checks that the user is told and the document stays unsaved.
void tst_ForeignDocuments::failedSaveWarnsAboutTheSave()
{
    FileCommandsFixture fixture;
    QDir folder(fixture.path());
    QVERIFY(folder.mkpath(QStringLiteral("gone")));
    const QString path = folder.filePath(QStringLiteral("gone/refs.ris"));
    QVERIFY(writeForeignFile(QStringLiteral("ris"), path));
    DocWindow *window = fixture.openWindow();
    {
        TestSupport::FileDialogAnswerer answerer({path});
        FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_VERIFY(!window->document()->isEmpty());
    }
    // The folder the document would be saved in goes away before the save.
    QVERIFY(QDir(folder.filePath(QStringLiteral("gone"))).removeRecursively());

    FileCommandsFixture::runCommand(window, "filesave");
    QMessageBox *box = nullptr;
    // The lambda runs on each try; the first visible message box ends the wait and stays in box
    // for the checks below.
    QTRY_VERIFY((box = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *shown = qobject_cast<QMessageBox *>(widget); shown && shown->isVisible())
                return shown;
        }
        // The cast gives both returns the same type; a bare nullptr would make the lambda's return
        // type ambiguous and not compile.
        return static_cast<QMessageBox *>(nullptr);
    }()));
    // A warning about the save, naming the file, with nothing fatal about it.
    QCOMPARE(box->windowTitle(), QStringLiteral("Cannot Save File"));
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY2(box->text().contains(QStringLiteral("refs.twvd")), qPrintable(box->text()));
    // After a failed save the document must still count as changed, or closing it could lose the
    // import without a question.
    QVERIFY(window->document()->isDirty());
    box->close();
}

// Reads the version label in the properties dialog right after an import that created several
// ideas; had each of them counted as a change, the label would have moved on from 0.0.0.
void tst_ForeignDocuments::importedDocumentShowsItsFirstVersion()
{
    FileCommandsFixture fixture;
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("plan.csv"));
    QVERIFY(writeForeignFile(QStringLiteral("csv"), path));
    DocWindow *window = fixture.openWindow();
    {
        TestSupport::FileDialogAnswerer answerer({path});
        FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_VERIFY(!window->document()->isEmpty());
    }
    // Building its ideas was no history of changes: a new document, at the first version.
    TestSupport::PropertiesDialogDriver properties(DocumentObj::toDocumentObj(window->document()));
    QCOMPARE(properties.find<QLabel>("versionTextLabel")->text(), QStringLiteral("0.0.0"));
}

void tst_ForeignDocuments::openDialogListsEachKindOnce_data()
{
    QTest::addColumn<bool>("lastFolderGone");
    QTest::newRow("last folder") << false;
    QTest::newRow("last folder gone") << true;
}

// Looks at the open dialog itself rather than at a file: its starting folder, the empty name field
// and the list of filters.
void tst_ForeignDocuments::openDialogListsEachKindOnce()
{
    QFETCH(bool, lastFolderGone);
    FileCommandsFixture fixture;
    const QDir folder(fixture.path());
    QVERIFY(folder.mkpath(QStringLiteral("last")));
    const QString last = folder.filePath(QStringLiteral("last"));
    // The filter texts compared below begin with the product name, so it is set before the window
    // and its dialog exist.
    Orvan::OrvanBase::AppEnv::instance()->setProductName(QStringLiteral("Think Weave"));
    Orvan::OrvanBase::AppEnv::instance()->setLastVisitedDocumentFolder(last);
    // Removed only after it was remembered, which leaves the setting pointing at a folder that no
    // longer exists. The nearest one left is then the fixture's own folder.
    if (lastFolderGone)
        QVERIFY(QDir(last).removeRecursively());
    DocWindow *window = fixture.openWindow();

    TestSupport::FileDialogAnswerer answerer({});
    FileCommandsFixture::runCommand(window, "fileopen");
    QTRY_COMPARE(answerer.fileDialogs(), 1);
    // It starts in the last folder, or the nearest one above it that is left, with no name
    // typed in.
    QCOMPARE(QFileInfo(answerer.lastFolder()).canonicalFilePath(),
             QFileInfo(lastFolderGone ? fixture.path() : last).canonicalFilePath());
    QCOMPARE(answerer.lastTypedName(), QString());
    // The program's own documents head the list; every readable file shows at first.
    const QStringList filters = answerer.lastNameFilters();
    // Only the start is compared, up to the two suffixes of the program's own documents; the
    // suffixes that follow are left open.
    QVERIFY2(filters.first().startsWith(QStringLiteral("Think Weave Documents (*.twvd *.twvt ")),
             qPrintable(filters.first()));
    QVERIFY2(answerer.lastSelectedFilter().startsWith(QStringLiteral("Think Weave Readable Documents (")),
             qPrintable(answerer.lastSelectedFilter()));
    // Exactly one filter may carry the word, so a second entry for all readable files would fail
    // here.
    QCOMPARE(filters.filter(QStringLiteral("Readable")).size(), 1);
}

TW_TEST_MAIN(tst_ForeignDocuments)
#include "tst_foreigndocuments.moc"
