#include "app/docman/DocumentManager.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "references/model/BibFieldIds.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/ProgramFolders.h"
#include "tests/persistence/IsfFixtures.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using TestSupport::DocumentContent;
using TestSupport::FileCommandsFixture;

namespace {

// A file of the kind as its own program writes it, small enough to read at a glance.
bool writeForeignFile(const QString &kind, const QString &path)
{
    QByteArray bytes;
    if (kind == QLatin1String("ris")) {
        bytes = "TY  - JOUR\r\nAU  - Doe, Jane\r\nTI  - Zebra stripes\r\nJO  - Animal Patterns\r\nPY  - 2001\r\nER  - \r\n"
                "TY  - BOOK\r\nAU  - Roe, Ann\r\nTI  - Apple trees\r\nPY  - 1999\r\nER  - \r\n";
    } else if (kind == QLatin1String("enw")) {
        bytes = "%0 Journal Article\n%A Doe, Jane\n%T Zebra stripes\n%J Animal Patterns\n%D 2001\n";
    } else if (kind == QLatin1String("endnote xml")) {
        bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><records><record>"
                "<ref-type name=\"Journal Article\">17</ref-type>"
                "<contributors><authors><author>Doe, Jane</author></authors></contributors>"
                "<titles><title>Zebra stripes</title><secondary-title>Animal Patterns</secondary-title></titles>"
                "<dates><year>2001</year></dates></record></records></xml>";
    } else if (kind == QLatin1String("pubmed")) {
        bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PubmedArticleSet><PubmedArticle>"
                "<MedlineCitation Status=\"MEDLINE\" Owner=\"NLM\"><PMID Version=\"1\">10001</PMID>"
                "<Article PubModel=\"Print\"><Journal><JournalIssue CitedMedium=\"Print\"><PubDate><Year>2001</Year>"
                "</PubDate></JournalIssue><Title>Animal Patterns</Title></Journal>"
                "<ArticleTitle>Zebra stripes</ArticleTitle>"
                "<AuthorList CompleteYN=\"Y\"><Author ValidYN=\"Y\"><LastName>Doe</LastName><ForeName>Jane</ForeName>"
                "</Author></AuthorList></Article></MedlineCitation></PubmedArticle></PubmedArticleSet>\n";
    } else if (kind == QLatin1String("sources")) {
        bytes = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<b:Sources SelectedStyle=\"\" "
                "xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" "
                "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
                "<b:Source><b:Tag>Doe01</b:Tag><b:SourceType>JournalArticle</b:SourceType>"
                "<b:Author><b:Author><b:NameList><b:Person><b:Last>Doe</b:Last><b:First>Jane</b:First></b:Person>"
                "</b:NameList></b:Author></b:Author><b:Title>Zebra stripes</b:Title>"
                "<b:JournalName>Animal Patterns</b:JournalName><b:Year>2001</b:Year></b:Source></b:Sources>";
    } else if (kind == QLatin1String("html")) {
        bytes = "<html>\n<head><title>Trip</title></head>\n<body>\n<h1>Trip</h1><p>Ten days.</p>"
                "<h2>Route</h2><p>North first.</p><h2>Stay</h2><p>Two inns.</p>\n</body>\n</html>\n";
    } else if (kind == QLatin1String("html fragment")) {
        // As a Markdown converter writes it: no page around it, an id on every heading.
        bytes = "<h1 id=\"trip\">Trip</h1>\n<p>Ten days.</p>\n<h2 id=\"route\">Route</h2>\n<ul>\n<li>North first.</li>\n"
                "</ul>\n<h2 id=\"stay\">Stay</h2>\n<p>Two inns.</p>\n";
    } else if (kind == QLatin1String("html5")) {
        // A page without the tags HTML5 lets one leave out.
        bytes = "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>Trip notes</title>\n<style>h1 { color: navy }</style>\n"
                "<h1 class=\"title\">Trip</h1>\n<p>Ten days.</p>\n<h2>Route</h2>\n<h2>Stay</h2>\n";
    } else if (kind == QLatin1String("bookmarks")) {
        bytes = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
                "<DT><A HREF=\"https://example.org/\" ADD_DATE=\"86400\">Example</A>\n</DL><p>\n";
    } else if (kind == QLatin1String("csv")) {
        bytes = "id,title\n1,Budget\n1.1,Costs\n1.2,Income\n";
    } else if (kind == QLatin1String("outline")) {
        bytes = "Plan\n\tStep one\n\tStep two\n";
    } else if (kind == QLatin1String("svg")) {
        bytes = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\"><rect width=\"40\" height=\"20\"/></svg>";
    } else if (kind == QLatin1String("inspiration")) {
        IsfFixtures::IsfWriter file;
        file.record("Object", 1, IsfFixtures::IsfWriter::object(300, 200, 100, 40, 1, 11));
        file.record("Object", 2, IsfFixtures::IsfWriter::object(500, 400, 80, 30, 0, 12));
        file.record("Paragrap", 11, IsfFixtures::IsfWriter::paragraph("Alpha"));
        file.record("Paragrap", 12, IsfFixtures::IsfWriter::paragraph("Beta"));
        file.record("Link", 20, IsfFixtures::IsfWriter::link(1, 2, 2, 2, 1, 0, {}));
        bytes = file.data;
    } else if (kind == QLatin1String("mindmanager")) {
        return writeZipFixture(path, {{QStringLiteral("Document.xml"),
            "<ap:Map xmlns:ap=\"http://schemas.mindjet.com/MindManager/Application/2003\"><ap:OneTopic><ap:Topic>"
            "<ap:Text PlainText=\"Root\"/><ap:SubTopics><ap:Topic><ap:Text PlainText=\"Child\"/></ap:Topic>"
            "</ap:SubTopics></ap:Topic></ap:OneTopic></ap:Map>"}});
    } else if (kind == QLatin1String("mindgenius")) {
        return writeZipFixture(path, {{QStringLiteral("Document.xml"),
            "<mg:MindMap><mg:Core><mg:Properties><mg:Title><mg:Html>Root</mg:Html></mg:Title></mg:Properties>"
            "<mg:Children><mg:Node><mg:Properties><mg:Title><mg:Html>Child</mg:Html></mg:Title></mg:Properties>"
            "</mg:Node></mg:Children></mg:Core></mg:MindMap>"}});
    } else if (kind == QLatin1String("mindview")) {
        const QByteArray text("<branchcontent.list><branchtext><properties.list><p n=\"branchtext.text\" v=\"%1\"/>"
                              "</properties.list></branchtext></branchcontent.list>");
        return writeZipFixture(path, {{QStringLiteral("MindViewData"),
            "<root><document><docnode><subbranches.list><branch>" + QByteArray(text).replace("%1", "Root")
                + "<subbranches.list><branch>" + QByteArray(text).replace("%1", "Child")
                + "</branch></subbranches.list></branch></subbranches.list></docnode></document></root>"}});
    } else if (kind == QLatin1String("png")) {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image.save(path, "PNG");
    } else if (kind == QLatin1String("native")) {
        return TestSupport::writeNativePlan(path);
    }
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The document's ideas by title, sorted; an idea that holds a reference shows the work's
// title beside its own, so that a reference read wrongly cannot pass for one read right.
QStringList ideaFacts(const DocumentObj *document)
{
    QStringList facts;
    for (Orvan::Document::Node *node : document->documentNode()->children()) {
        const IdeaNode *idea = IdeaNode::dynamicCastFromNode(node);
        if (!idea)
            continue;
        const QString work = idea->bibRef().field(Orvan::BibRefLib::BibFieldIds::Title).toString();
        facts.append(work.isEmpty() ? idea->title() : QStringLiteral("%1 [%2]").arg(idea->title(), work));
    }
    facts.sort();
    return facts;
}

} // namespace

// Every kind of file the program reads opens through File > Open as a document of its own.
class tst_ForeignDocuments : public QObject
{
    Q_OBJECT
private slots:
    void everyReadableKindOpens_data();
    void everyReadableKindOpens();
    void savingNeverWritesOverAFile_data();
    void savingNeverWritesOverAFile();
};

void tst_ForeignDocuments::everyReadableKindOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("ideas");
    QTest::addColumn<QStringList>("links");

    const QStringList zebra{QStringLiteral("Doe01 [Zebra stripes]")};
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
    QTest::newRow("tab outline") << "outline.txt" << "outline" << QStringList({"Plan", "Step one", "Step two"})
                                 << QStringList({"Plan -> Step one", "Plan -> Step two"});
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
        QTRY_VERIFY(!window->document()->isEmpty());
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
    toc->setTitleColumnWidthInTOC(width + 5);
    QVERIFY(document->undoStack()->canUndo());
    document->undoStack()->undo();
    QCOMPARE(toc->titleColumnWidthInTOC(), width);
    QCOMPARE(ideaFacts(document), ideas);
}

void tst_ForeignDocuments::savingNeverWritesOverAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("saved");

    QTest::newRow("suffix of the format") << "refs.ris" << QString() << "refs.twvd";
    QTest::newRow("suffix of another format") << "refs.enw" << QString() << "refs.twvd";
    QTest::newRow("suffix in capitals") << "refs.RIS" << QString() << "refs.twvd";
    QTest::newRow("a document of that name") << "refs.ris" << "refs.twvd" << "refs(1).twvd";
    QTest::newRow("named like a document") << "refs.twvd" << QString() << "refs(1).twvd";
}

void tst_ForeignDocuments::savingNeverWritesOverAFile()
{
    QFETCH(QString, name);
    QFETCH(QString, present);
    QFETCH(QString, saved);

    FileCommandsFixture fixture;
    const QDir folder(fixture.path());
    const QString path = folder.filePath(name);
    QVERIFY(writeForeignFile(QStringLiteral("ris"), path));
    const QByteArray read = TestSupport::programFileBytes(path);
    const QByteArray other("another document");
    if (!present.isEmpty()) {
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
    QVERIFY(document->isDirty());

    // Save writes at once, under a name no file has, and leaves every file there alone.
    TestSupport::FileDialogAnswerer answerer({});
    FileCommandsFixture::runCommand(window, "filesave");
    QTRY_VERIFY(!document->isDirty());
    QCOMPARE(answerer.fileDialogs(), 0);
    QCOMPARE(QDir::fromNativeSeparators(document->fileName()), folder.filePath(saved));
    QCOMPARE(TestSupport::programFileBytes(path), read);
    if (!present.isEmpty())
        QCOMPARE(TestSupport::programFileBytes(folder.filePath(present)), other);
    QVERIFY(TestSupport::programFileBytes(folder.filePath(saved)).startsWith("<?xml"));
}

TW_TEST_MAIN(tst_ForeignDocuments)
#include "tst_foreigndocuments.moc"
