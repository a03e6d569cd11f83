/*
 * Feeds bookmark exports to BookmarkImporter and compares the flat list of ImportedIdea records it
 * fills in. The tree is held only by each record's level, in document order, so levels and titles
 * are checked as parallel lists. Most checks pass a string straight to the parser; the probe needs
 * a path and gets a file in a temporary folder. Failure is reported by the returned bool.
 */
#include "document/ideas/ImportedIdea.h"
#include "persistence/import/BookmarkImporter.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Orvan::Document::ImportedIdea;
using Orvan::Persistence::BookmarkImporter;

namespace {

// One H1, one H3 folder and two links, so four records are expected; the DD line must add none.
// The first link has an entity and three blanks in its title, and the second has no dates.
const QString kStandardExport = QStringLiteral(
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
    "    <DT><H3 ADD_DATE=\"100\" LAST_MODIFIED=\"200\">Work</H3>\n    <DL><p>\n"
    "        <DT><A HREF=\"https://example.org/a\" ADD_DATE=\"300\" LAST_VISIT=\"400\" LAST_MODIFIED=\"500\">Tom &amp;   Jerry</A>\n"
    "        <DD>A description that is no idea\n"
    "        <DT><A HREF=\"https://example.org/b\">Second</A>\n"
    "    </DL><p>\n</DL><p>\n");

QDateTime bookmarkEpoch(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace

class tst_BookmarkImport : public QObject
{
    Q_OBJECT

private slots:
    void standardExportNestsFolders()
    {
        QList<ImportedIdea> records;
        QVERIFY(BookmarkImporter::parseBookmarkHtml(kStandardExport, &records));
        QCOMPARE(records.size(), 4);
        QList<int> levels;
        QStringList titles;
        for (const ImportedIdea &record : records) {
            levels << record.level;
            titles << record.title.trimmed();
        }
        // Levels follow the DL nesting: the H1 is 1, the folder inside the outer list 2, and both
        // links in the folder's own list 3.
        QCOMPARE(levels, QList<int>({1, 2, 3, 3}));
        // trimmed() strips only the ends, so the single blank in "Tom & Jerry" shows that the
        // parser itself folds the three blanks.
        QCOMPARE(titles, QStringList({"Bookmarks", "Work", "Tom & Jerry", "Second"}));

        const ImportedIdea &folder = records.at(1);
        QCOMPARE(folder.typeCode, 0x1309);
        QVERIFY(folder.url.isEmpty());
        QCOMPARE(folder.dateAdded, bookmarkEpoch(100));
        // Folders never take their visit and change dates.
        QCOMPARE(folder.dateModified, bookmarkEpoch(0));
        QCOMPARE(folder.dateVisited, bookmarkEpoch(0));

        const ImportedIdea &link = records.at(2);
        QCOMPARE(link.typeCode, 0x0B09);
        QCOMPARE(link.url, QUrl(QStringLiteral("https://example.org/a")));
        QCOMPARE(link.dateAdded, bookmarkEpoch(300));
        QCOMPARE(link.dateVisited, bookmarkEpoch(400));
        QCOMPARE(link.dateModified, bookmarkEpoch(500));
        // A bookmark without dates starts at 1970-01-01 UTC.
        QCOMPARE(records.at(3).dateAdded, bookmarkEpoch(0));
    }

    void lowerCaseDoctypePassesTheProbeOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bookmarks.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString lower = kStandardExport;
        lower.replace(QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>"), QStringLiteral("<!doctype netscape-bookmark-file-1>"));
        file.write(lower.toUtf8());
        // Closed before the probe opens the path by itself, so that the buffered bytes are on
        // disk.
        file.close();
        QVERIFY(BookmarkImporter::isBookmarkFile(path));
        QList<ImportedIdea> records;
        // The parser compares the declaration with its case, the probe does not; on refusal the
        // list stays empty.
        QVERIFY(!BookmarkImporter::parseBookmarkHtml(lower, &records));
        QVERIFY(records.isEmpty());
        QVERIFY(!BookmarkImporter::isBookmarkFile(dir.filePath(QStringLiteral("missing.html"))));
    }

    void brokenMarkupEnds()
    {
        QList<ImportedIdea> records;
        // The input stops inside a tag with the link still open. Parsing must return, and with
        // true, but a link that never closes gives no record.
        QVERIFY(BookmarkImporter::parseBookmarkHtml(
            QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><A HREF=\"x\">open <"), &records));
        QVERIFY(records.isEmpty());
    }
};

TW_TEST_GUILESS_MAIN(tst_BookmarkImport)
#include "tst_bookmarkimport.moc"
