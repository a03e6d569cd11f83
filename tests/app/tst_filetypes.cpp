#include "app/docman/DocumentManagerSingleton.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using Orvan::DocMan::DocumentManagerSingleton;
using TestSupport::DocWindowFixture;

class tst_FileTypes : public QObject
{
    Q_OBJECT
private slots:
    void typeIsDetected_data();
    void typeIsDetected();
    void unknownFileOffersTheTabOutline_data();
    void unknownFileOffersTheTabOutline();
    void unreadableFileIsExplained_data();
    void unreadableFileIsExplained();
    void typeIsToldFromTheHead_data();
    void typeIsToldFromTheHead();
};

namespace {

// Fixture contents by kind; the file's name says nothing about them.
QByteArray fileTypeContent(const QString &kind)
{
    if (kind == QLatin1String("csv"))
        return QByteArrayLiteral("id,title\n1,Plan\n1.1,Step\n");
    if (kind == QLatin1String("ris"))
        return QByteArrayLiteral("TY  - BOOK\nTI  - A title\nAU  - Writer, Anne\nER  - \n");
    // A first line CSV takes, then a reference RIS takes: RIS is asked first.
    if (kind == QLatin1String("ris and csv"))
        return QByteArrayLiteral("id,title\nTY  - BOOK\nTI  - A title\nER  - \n");
    if (kind == QLatin1String("html fragment"))
        return QByteArrayLiteral("<h1 id=\"plan\">Plan</h1>\n<p>Steps</p>\n");
    // Asked for after HTML: its markup must not pass for a page.
    if (kind == QLatin1String("endnote"))
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><records><record>"
                                 "<ref-type name=\"Book\">6</ref-type><titles><title>T</title></titles></record></records></xml>");
    if (kind == QLatin1String("bracketed outline"))
        return QByteArrayLiteral("<Plan>\n\t<Step>\n");
    if (kind == QLatin1String("text"))
        return QByteArrayLiteral("Plan\n\tStep\n");
    return QByteArray();
}

// What this process has read from files so far, as the kernel counts it; -1 where it does not.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// A file of several megabytes: the start of the kind, then its body repeated.
QByteArray largeFile(const QString &kind)
{
    constexpr int kSize = 8 << 20;
    QByteArray start;
    QByteArray body;
    QByteArray end;
    if (kind == QLatin1String("csv")) {
        start = "id,title\n";
        body = "17,A row of the list\n";
    } else if (kind == QLatin1String("ris")) {
        body = "TY  - JOUR\nAU  - Okafor, Chidi\nTI  - Weaving ideas\nPY  - 2004\nER  - \n";
    } else if (kind == QLatin1String("endnote")) {
        start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><records>";
        body = "<record><ref-type name=\"Book\">6</ref-type><titles><title>Weaving</title></titles></record>";
        end = "</records></xml>";
    } else if (kind == QLatin1String("pubmed")) {
        start = "<?xml version=\"1.0\"?>\n<PubmedArticleSet>\n";
        body = "<PubmedArticle><MedlineCitation><Article><ArticleTitle>Weaving</ArticleTitle></Article>"
               "</MedlineCitation></PubmedArticle>\n";
        end = "</PubmedArticleSet>\n";
    } else if (kind == QLatin1String("bookmarks")) {
        start = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
        body = "<DT><A HREF=\"https://example.org/\">Example</A>\n";
        end = "</DL><p>\n";
    } else if (kind == QLatin1String("html")) {
        start = "<html><head><title>Notes</title></head><body>\n";
        body = "<p>A paragraph of the notes.</p>\n";
        end = "</body></html>\n";
    } else if (kind == QLatin1String("text")) {
        body = "A line of notes\n\tand one below it\n";
    } else if (kind == QLatin1String("one line")) {
        body = "words without a line end ";
    }
    QByteArray bytes = start;
    bytes.reserve(kSize + 256);
    while (bytes.size() < kSize)
        bytes += body;
    return bytes + end;
}

} // namespace

void tst_FileTypes::typeIsDetected_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("asked");

    QTest::newRow("CSV named .txt") << QStringLiteral("data.txt") << QStringLiteral("csv") << 3 << false;
    QTest::newRow("RIS named .csv") << QStringLiteral("refs.csv") << QStringLiteral("ris") << 13 << false;
    QTest::newRow("RIS before CSV") << QStringLiteral("both.csv") << QStringLiteral("ris and csv") << 13 << false;
    QTest::newRow("native under another name") << QStringLiteral("plan.dat") << QStringLiteral("native") << 1 << false;
    QTest::newRow("own template suffix") << QStringLiteral("plan.twvt") << QStringLiteral("native") << 1 << false;
    QTest::newRow("native named .svg") << QStringLiteral("plan.svg") << QStringLiteral("native") << 17 << false;
    QTest::newRow("picture named .txt") << QStringLiteral("photo.txt") << QStringLiteral("png") << 16 << false;
    QTest::newRow("HTML fragment named .txt") << QStringLiteral("notes.txt") << QStringLiteral("html fragment") << 5
                                              << false;
    QTest::newRow("EndNote XML") << QStringLiteral("library.xml") << QStringLiteral("endnote") << 4 << false;
    QTest::newRow("outline in angle brackets") << QStringLiteral("plan.txt") << QStringLiteral("bracketed outline") << 0
                                               << true;
    // The suffix alone no longer makes a document: the content is asked about.
    QTest::newRow("text named like a document") << QStringLiteral("notes.twvd") << QStringLiteral("text") << 0 << true;
    QTest::newRow("missing file") << QStringLiteral("absent.twvd") << QString() << 0 << false;
}

void tst_FileTypes::typeIsDetected()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(bool, asked);

    DocWindowFixture fixture;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    const QString path = QDir(fixture.path()).filePath(name);
    if (kind == QLatin1String("png")) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path, "PNG"));
    } else if (kind == QLatin1String("native")) {
        QVERIFY(TestSupport::writeNativePlan(path));
    } else if (!kind.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileTypeContent(kind));
    }
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    QCOMPARE(loader->detectFileType(nullptr, path), type);
    QCOMPARE(answerer.answered() > 0, asked);
}

void tst_FileTypes::unknownFileOffersTheTabOutline_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("type");

    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << 15;
    QTest::newRow("no") << int(QDialogButtonBox::No) << 0;
}

void tst_FileTypes::unknownFileOffersTheTabOutline()
{
    QFETCH(int, answer);
    QFETCH(int, type);

    DocWindowFixture fixture;
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("notes.xyz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Plan\n\tStep\n");
    file.close();
    TestSupport::DialogAnswerer answerer{QDialogButtonBox::StandardButton(answer)};
    QCOMPARE(DocumentManagerSingleton::instance()->detectFileType(nullptr, path), type);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Filetype unknown, try to import as Tab Outline?"));
}

// Files no reader takes and that are no outline either get one message saying why, and no
// offer to read them as an outline.
void tst_FileTypes::unreadableFileIsExplained_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");

    QTest::newRow("empty") << QStringLiteral("empty.twvd") << QStringLiteral("empty") << QStringLiteral("is empty");
    QTest::newRow("native cut in half") << QStringLiteral("half.twvd") << QStringLiteral("half")
                                        << QStringLiteral("damaged or incomplete");
    QTest::newRow("binary bytes") << QStringLiteral("noise.txt") << QStringLiteral("binary")
                                  << QStringLiteral("not in a format");
    // A MindManager map saved with a password holds only its encrypted document.
    QTest::newRow("map with a password") << QStringLiteral("plan.mmap") << QStringLiteral("protected map")
                                         << QStringLiteral("protected with a password");
}

void tst_FileTypes::unreadableFileIsExplained()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, why);

    DocWindowFixture fixture;
    const QString path = QDir(fixture.path()).filePath(name);
    QByteArray bytes;
    if (kind == QLatin1String("half")) {
        const QString whole = QDir(fixture.path()).filePath(QStringLiteral("whole.twvd"));
        QVERIFY(TestSupport::writeNativePlan(whole));
        QFile file(whole);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        bytes.truncate(bytes.size() / 2);
    } else if (kind == QLatin1String("binary")) {
        bytes = QByteArray("PK\3\4\0\0\x08\0", 8).repeated(64);
    }
    if (kind == QLatin1String("protected map")) {
        QVERIFY(writeZipFixture(path, {{QStringLiteral("Document.xml.zencr"), QByteArray("\x8e\x11\xd0\x42\x07", 5).repeated(40)}}));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
    }

    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    answerer.setRepeat(true);
    QCOMPARE(DocumentManagerSingleton::instance()->detectFileType(nullptr, path), 0);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Cannot Open File"));
    QVERIFY2(answerer.lastText().contains(why), qPrintable(answerer.lastText()));
    QVERIFY(answerer.lastText().contains(path));
}

// However large the file, telling its kind reads its start only.
void tst_FileTypes::typeIsToldFromTheHead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");

    QTest::newRow("text named like a document") << QStringLiteral("notes.twvd") << QStringLiteral("text") << 0;
    QTest::newRow("one line without an end") << QStringLiteral("line.twvd") << QStringLiteral("one line") << 0;
    QTest::newRow("CSV of many rows") << QStringLiteral("rows.csv") << QStringLiteral("csv") << 3;
    QTest::newRow("RIS of many records") << QStringLiteral("refs.ris") << QStringLiteral("ris") << 13;
    QTest::newRow("EndNote XML of many records") << QStringLiteral("library.xml") << QStringLiteral("endnote") << 4;
    QTest::newRow("PubMed XML of many articles") << QStringLiteral("pubmed.xml") << QStringLiteral("pubmed") << 12;
    QTest::newRow("bookmarks") << QStringLiteral("bookmarks.html") << QStringLiteral("bookmarks") << 2;
    QTest::newRow("HTML page") << QStringLiteral("notes.html") << QStringLiteral("html") << 5;
}

void tst_FileTypes::typeIsToldFromTheHead()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, type);

    DocWindowFixture fixture;
    const QString path = QDir(fixture.path()).filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = largeFile(kind);
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    const qint64 before = bytesRead();
    if (before < 0)
        QSKIP("The system does not count what a process reads.");
    QCOMPARE(DocumentManagerSingleton::instance()->detectFileType(nullptr, path), type);
    const qint64 read = bytesRead() - before;
    // Every probe may look at the start of the file; none reads on to its end.
    QVERIFY2(read < (1 << 20), qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    QCOMPARE(answerer.answered() > 0, type == 0);
}

TW_TEST_MAIN(tst_FileTypes)
#include "tst_filetypes.moc"
