/*
 * Checks the export of a document's ideas as a Netscape bookmark page. Some tests compare the
 * string from documentBookmarks() directly, while the round trip writes a file through the
 * exporter factory and reads it back with BookmarkImporter into a second document. The tests build
 * their maps in m_doc, which init() makes anew and cleanup() destroys, and addLink() gives
 * hyperlinks fixed dates so that the written seconds can be predicted.
 */
#include "document/ideas/ImportedIdea.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/bookmarks/BookmarkExporter.h"
#include "persistence/import/BookmarkImporter.h"
#include "tests/persistence/ImporterFixtures.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeTypes::Hyperlink;
using Orvan::Document::IdeaNodeTypes::Image;
using Orvan::Persistence::BookmarkExporter;

// Qt Test finds the tests through the private slots and runs init() and cleanup() around each test
// function, and around each data row of one that has a table.
class tst_BookmarkExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void largestTreeNestsFoldersAndLinks();
    void importerReadsTheSameLinks();
    void loneCentralIdeaWritesTheFrameOnly();
    // Qt Test pairs this slot with the test by its name plus "_data", so the two have to be
    // renamed together.
    void datesAsUnsignedSeconds_data();
    void datesAsUnsignedSeconds();

private:
    IdeaNode *addLink(IdeaNode *parent, const QString &title, const QString &url);

    // Lives as long as the test object, unlike the members below, so files written by one test are
    // still there for the next.
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order of declaration, so the document goes before the
    // services and the services before the sandbox, the same order as in cleanup().
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_BookmarkExport::init()
{
    // The sandbox comes before the services, so that they start with the test's settings already
    // in place.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // The round trip asks the factory for an exporter by number, so registration has to come
    // before the test body.
    Orvan::Persistence::registerExporters();
    m_doc = ExportFixtures::newDocument();
}

void tst_BookmarkExport::cleanup()
{
    // The document goes first, while the services and the settings sandbox still exist, and the
    // flush follows before either of them is taken down.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Adds a hyperlink idea below the parent with three dates a minute apart: 1700000000 added,
// 1700000060 visited and 1700000120 modified. As the values differ, an exporter or importer that
// mixes them up is noticed.
IdeaNode *tst_BookmarkExport::addLink(IdeaNode *parent, const QString &title, const QString &url)
{
    IdeaNode *link = addChild(m_doc.get(), parent, title, Hyperlink);
    link->setURL(QUrl(url));
    const QDateTime added = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    link->setDateAdded(added);
    link->setDateVisited(added.addSecs(60));
    link->setDateModified(added.addSecs(120));
    return link;
}

// The second tree has seven ideas against two in the first, and only the second is expected in the
// output. Its central idea "Root" is not written either: its children stand directly in the
// outermost list.
void tst_BookmarkExport::largestTreeNestsFoldersAndLinks()
{
    // Created first, so an exporter that simply took the first central idea would fail here.
    IdeaNode *small = addIdea(m_doc.get(), QStringLiteral("Small tree"));
    addLink(small, QStringLiteral("Not written"), QStringLiteral("https://small.example/"));
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *folder = addChild(m_doc.get(), root, QStringLiteral("News & views"));
    // A folder line carries ADD_DATE too, so the folder needs a fixed date for the exact
    // comparison.
    folder->setDateAdded(QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC));
    // The title and the address hold characters that HTML reserves; they are expected as
    // "&lt;1&gt;" and "a=1&amp;b=2".
    addLink(folder, QStringLiteral("Ex <1>"), QStringLiteral("https://example.org/?a=1&b=2"));
    IdeaNode *inner = addChild(m_doc.get(), folder, QStringLiteral("Inner"));
    inner->setDateAdded(QDateTime::fromSecsSinceEpoch(1600000001, Qt::UTC));
    addLink(inner, QStringLiteral("Deep"), QStringLiteral("https://deep.example/"));
    // An image idea cuts the link below it out of the file.
    IdeaNode *picture = addChild(m_doc.get(), root, QStringLiteral("Picture"), Image);
    // Neither title appears in the expected text: the picture gets no folder line, although it has
    // a child as a folder does.
    addLink(picture, QStringLiteral("Below the picture"), QStringLiteral("https://cut.example/"));

    BookmarkExporter exporter;
    // Compared character for character, line ends included. Each level is indented by four more
    // spaces: "News & views" by 4, "Inner" by 8 and "Deep" by 12.
    const QString expected = QStringLiteral(
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<TITLE>Bookmarks</TITLE>\n"
        "<H1>Bookmarks</H1>\n"
        "<DL><p>\n"
        "    <DT><H3 FOLDED ADD_DATE=\"1600000000\">News &amp; views</H3>\n"
        "    <DL><p>\n"
        "        <DT><A HREF=\"https://example.org/?a=1&amp;b=2\" ADD_DATE=\"1700000000\" LAST_VISIT=\"1700000060\" "
        "LAST_MODIFIED=\"1700000120\">Ex &lt;1&gt;</A>\n"
        "        <DT><H3 FOLDED ADD_DATE=\"1600000001\">Inner</H3>\n"
        "        <DL><p>\n"
        "            <DT><A HREF=\"https://deep.example/\" ADD_DATE=\"1700000000\" LAST_VISIT=\"1700000060\" "
        "LAST_MODIFIED=\"1700000120\">Deep</A>\n"
        "        </DL><p>\n"
        "    </DL><p>\n"
        "</DL><p>\n");
    QCOMPARE(exporter.documentBookmarks(m_doc.get()), expected);
}

void tst_BookmarkExport::importerReadsTheSameLinks()
{
    // Titles and addresses that would break the markup come back as they were.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *folder = addChild(m_doc.get(), root, QStringLiteral("A \"quoted\" <folder>"));
    addLink(folder, QStringLiteral("Query & more"), QStringLiteral("https://example.org/find?q=a&n=2#top"));
    // The quotation mark would end an attribute early if written raw, and the rest of the title
    // would then read as another attribute.
    addLink(folder, QStringLiteral("Quote\" onmouseover=\"x"), QStringLiteral("https://example.org/a\"b c"));
    // Letters outside ASCII show whether the writer and the reader agree on the file's encoding.
    addLink(root, QStringLiteral("Überall"), QStringLiteral("https://example.org/über"));
    // Escapes and markers that look like the line's own placeholders.
    addLink(root, QStringLiteral("Half %1 of %2"), QStringLiteral("https://example.org/a%2Fb%3Ac%41"));

    const QString path = m_dir.filePath(QStringLiteral("bookmarks.html"));
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(19, m_dir.path()));
    exporter->exportToFile(path, m_doc.get());
    QVERIFY(Orvan::Persistence::BookmarkImporter::isBookmarkFile(path));

    auto reopened = std::make_unique<DocumentObj>(nullptr);
    // The importer takes the address of a document pointer, so it gets a plain copy. Ownership
    // stays with reopened, and the checks below read that object.
    DocumentObj *target = reopened.get();
    Orvan::Persistence::BookmarkImporter importer;
    importer.import(path, &target, 0);
    // The expected lines are taken from the source document rather than written out, so both sides
    // pass through QUrl and are spelled alike, with a space as %20 and "ü" as %C3%BC.
    QStringList expected;
    QStringList read;
    for (IdeaNode *idea : ImporterFixtures::ideas(*m_doc)) {
        if (idea->ideaType() == Hyperlink)
            expected << idea->title() + QLatin1Char(' ') + idea->url().toString(QUrl::FullyEncoded);
    }
    for (IdeaNode *idea : ImporterFixtures::ideas(*reopened)) {
        if (idea->ideaType() == Hyperlink) {
            // Title and address form one entry, so a link that came back with another link's
            // address does not match.
            read << idea->title() + QLatin1Char(' ') + idea->url().toString(QUrl::FullyEncoded);
            QCOMPARE(idea->dateVisited().toSecsSinceEpoch(), qint64(1700000060));
        }
    }
    // Sorting takes the order of ideas out of the comparison. A lost or doubled link still fails,
    // because the lists must also have the same length.
    expected.sort();
    read.sort();
    QCOMPARE(read, expected);
    // Folders are not in the two lists, so the folder's title is looked up separately.
    QVERIFY(ImporterFixtures::idea(*reopened, QStringLiteral("A \"quoted\" <folder>")));
}

void tst_BookmarkExport::loneCentralIdeaWritesTheFrameOnly()
{
    addIdea(m_doc.get(), QStringLiteral("Alone"));
    BookmarkExporter exporter;
    QCOMPARE(exporter.documentBookmarks(m_doc.get()),
             QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
                            "<DL><p>\n</DL><p>\n"));
    // The ideas are all on layer 0. For a layer without ideas the result is an empty string, not
    // the empty frame expected above.
    exporter.setLayer(9);
    QVERIFY(exporter.documentBookmarks(m_doc.get()).isEmpty());
}

// 4294967295 is the largest quint32, and dates that do not fit the unsigned range are expected to
// give it.
void tst_BookmarkExport::datesAsUnsignedSeconds_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<quint32>("seconds");
    QTest::newRow("invalid") << QDateTime() << quint32(4294967295u);
    QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC) << quint32(4294967295u);
    // This moment is second 4323283200. Cut to 32 bits it would become 28315904, which looks like
    // a valid early date.
    QTest::newRow("after 2106") << QDateTime(QDate(2107, 1, 1), QTime(0, 0), Qt::UTC) << quint32(4294967295u);
    // Zero is a real date and must stay distinct from the value for an invalid one.
    QTest::newRow("start") << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC) << quint32(0);
    // 01:00 at an offset of 3600 seconds is midnight UTC, so the offset has to be taken off before
    // counting.
    QTest::newRow("other zone") << QDateTime(QDate(2020, 1, 1), QTime(1, 0), QTimeZone(3600)) << quint32(1577836800);
}

void tst_BookmarkExport::datesAsUnsignedSeconds()
{
    QFETCH(QDateTime, date);
    QFETCH(quint32, seconds);
    QCOMPARE(BookmarkExporter::bookmarkSeconds(date), seconds);

    // Written that way into the bookmark line.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *link = addChild(m_doc.get(), root, QStringLiteral("Dated"), Hyperlink);
    link->setURL(QUrl(QStringLiteral("https://example.org/")));
    link->setDateAdded(date);
    BookmarkExporter exporter;
    // Only the one attribute is searched for, because this link's other dates are not set here.
    // For the invalid row the text is ADD_DATE="4294967295", so the attribute is written even
    // without a usable date.
    QVERIFY(exporter.documentBookmarks(m_doc.get()).contains(QStringLiteral("ADD_DATE=\"%1\"").arg(seconds)));
}

TW_TEST_MAIN(tst_BookmarkExport)
#include "tst_bookmarkexport.moc"
