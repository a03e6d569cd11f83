/*
 * Checks the HTML page exports: which options an exporter type carries, which picture files it
 * writes beside the page, and whether an HTML parser and Chromium read the page as meant. The
 * tests that export fill the new document from init() with ideas and picture blobs, ask
 * createDocExporter() for an exporter by type number, and write into a temporary folder of their
 * own. checkPage() then parses the page and follows its links, while the Chromium test looks at
 * the text the browser ends up with. Exporters have to be registered before one is created, and
 * cleanup() takes down the document before the services and settings it was built on.
 */
#include "document/model/BlobNode.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/html/SimpleHTMLDocExporter.h"
#include "persistence/native/HTMLDocExporter.h"
#include "tests/persistence/export/ChromiumPage.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using ExportFixtures::pngBytes;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeTypes::Image;
using Orvan::Document::IdeaNodeTypes::Text;
using Orvan::Persistence::DocExporter;

namespace {

// Gives an empty string both for a file that cannot be opened and for an empty one, so checkPage()
// rejects either with a single test.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class tst_HtmlExports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typesPassTheirOptions_data();
    void typesPassTheirOptions();
    void pagePicturesAreWrittenBesideIt_data();
    void pagePicturesAreWrittenBesideIt();
    void embeddedPicturesWriteNoFolder();
    void prefixReachesEveryImage();
    void chromiumBuildsThePage_data();
    void chromiumBuildsThePage();

private:
    // Stores bytes in the document under the name that an idea's img src uses to refer to them.
    void addBlob(const QString &name, const QByteArray &bytes);
    // Checks the page with the HTML parser, and that every link inside the site names a file.
    void checkPage(const QString &path);

    // Shared by all tests of the class, but passed along just as an exporter's folder. Tests that
    // write a page make their own QTemporaryDir, so a picture left by one row cannot satisfy the
    // checks of the next.
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    // Declared last and therefore destroyed first, the same order cleanup() follows, should a test
    // object go away with these still set.
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_HtmlExports::init()
{
    // The order matters: settings, then services, then the exporters, then the document. cleanup()
    // goes the other way.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    Orvan::Persistence::registerExporters();
    m_doc = ExportFixtures::newDocument();
}

void tst_HtmlExports::cleanup()
{
    // The document goes while the services still exist, with the flush in between, so that
    // whatever the flush has to finish for the document does not outlive the services.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

void tst_HtmlExports::addBlob(const QString &name, const QByteArray &bytes)
{
    Orvan::Document::BlobNode *blob = Orvan::Document::createBlobNode(m_doc->resourcesNode());
    blob->setTitle(name);
    blob->setBlob(bytes);
}

// The QVERIFY macros return from this method alone and not from the test that called it, so the
// tests call it as their last step.
void tst_HtmlExports::checkPage(const QString &path)
{
    const QString html = fileText(path);
    QVERIFY(!html.isEmpty());
    // xmllint is optional. Without it the parser check is left out and the links are still
    // followed.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
        QProcess parser;
        parser.start(xmllint, {QStringLiteral("--html"), QStringLiteral("--noout"), path});
        QVERIFY(parser.waitForFinished(60000));
        QStringList complaints;
        const QStringList lines = QString::fromUtf8(parser.readAllStandardError()).split(QLatin1Char('\n'));
        // xmllint prints a complaint as three lines: the message, the source line and a marker
        // under the column. mid(i, 3) keeps them together for the failure text, and takes fewer
        // lines when the output ends early.
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains(QLatin1String("HTML parser error")))
                complaints << lines.mid(i, 3);
        }
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
    }
    const QRegularExpression links(QStringLiteral("(?:src|href)=\"([^\"]*)\""));
    for (auto it = links.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        // Passed over are empty links, jumps within the page, and targets with a colon, such as an
        // https: address or a data: picture, since none of them names a file of the site.
        if (target.isEmpty() || target.startsWith(QLatin1Char('#')) || target.contains(QLatin1Char(':')))
            continue;
        // Links are relative to the page's folder: "images/pic.png" in site/page.html must exist
        // as site/images/pic.png.
        QVERIFY2(QFileInfo::exists(QFileInfo(path).dir().filePath(target)), qPrintable(target));
    }
}

void tst_HtmlExports::typesPassTheirOptions_data()
{
    // The type picks the exporter and the options are the number it must report. Each outline type
    // has 4 more than its plain page: 39 against 35, and 5 against 1.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("options");
    QTest::newRow("5 page") << 5 << 35;
    QTest::newRow("6 outline page") << 6 << 39;
    QTest::newRow("16 simple page") << 16 << 1;
    QTest::newRow("17 simple outline") << 17 << 5;
    QTest::newRow("18 embedded pictures") << 18 << 129;
}

void tst_HtmlExports::typesPassTheirOptions()
{
    QFETCH(int, type);
    QFETCH(int, options);
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(type, m_dir.path()));
    QVERIFY(exporter);
    // Stays -1 when the exporter is of neither class. No row expects -1, so an unexpected class
    // fails the comparison.
    int passed = -1;
    if (auto *page = qobject_cast<Orvan::Persistence::HTMLDocExporter *>(exporter.get()))
        passed = page->htmlOptions();
    else if (auto *simple = qobject_cast<Orvan::Persistence::SimpleHTMLDocExporter *>(exporter.get()))
        passed = simple->htmlOptions();
    QCOMPARE(passed, options);
}

void tst_HtmlExports::pagePicturesAreWrittenBesideIt_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("page") << 5;
    QTest::newRow("outline page") << 6;
    QTest::newRow("simple page") << 16;
}

void tst_HtmlExports::pagePicturesAreWrittenBesideIt()
{
    QFETCH(int, type);
    const QByteArray png = pngBytes(Qt::red);
    addBlob(QStringLiteral("pic.png"), png);
    // No idea refers to this blob, but none refers to escape.png either, and that one must be
    // written. So it is the kind of file that keeps clip.wmf out, not the lack of a reference.
    addBlob(QStringLiteral("clip.wmf"), QByteArray("not written"));
    // A name from the document that would leave the folder stays inside it.
    addBlob(QStringLiteral("../escape.png"), pngBytes(Qt::blue));
    // The title holds markup characters to test escaping, and the body shows the same picture
    // twice, which is where the counts of 2 below come from.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Trip <notes>"), Text,
                             QStringLiteral("<p>See <img src=\"pic.png\"> and <img src=\"pic.png\"></p>"));
    IdeaNode *picture = addChild(m_doc.get(), root, QStringLiteral("Photo"), Image);
    QImage photo(5, 5, QImage::Format_RGB32);
    photo.fill(Qt::green);
    picture->setImage(photo);

    QTemporaryDir site;
    const QString path = site.filePath(QStringLiteral("page.html"));
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(type, site.path()));
    // The document manager's overwrite check lists the page's pictures before the export.
    const QStringList extra = exporter->extraFiles(QStringLiteral("page.html"), m_doc.get());
    exporter->exportToFile(path, m_doc.get());

    const QDir images(site.filePath(QStringLiteral("images")));
    QFile written(images.filePath(QStringLiteral("pic.png")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The blob must arrive byte for byte, not decoded and encoded again.
    QCOMPARE(written.readAll(), png);
    QVERIFY(!images.exists(QStringLiteral("clip.wmf")));
    QVERIFY(images.exists(QStringLiteral("escape.png")));
    // Taken literally, "../escape.png" inside images/ would land right here, beside the page.
    QVERIFY(!QFileInfo::exists(site.filePath(QStringLiteral("escape.png"))));
    // The idea's own picture has no blob name, so the idea is asked for the file name. Pixel (2,
    // 2) is the middle of the 5 by 5 square.
    QVERIFY(QImage(images.filePath(picture->exportImageFileName())).pixelColor(2, 2) == QColor(Qt::green));
    QVERIFY(picture->exportImageFileName().endsWith(QLatin1String(".png")));

    const QString html = fileText(path);
    QVERIFY(html.contains(QLatin1String("Trip &lt;notes&gt;")));
    // The outline page is exempt: just the two full pages are held to showing the body's pictures.
    if (type != 6) {
        QCOMPARE(html.count(QStringLiteral("src=\"images/pic.png\"")), 2);
        // The page links with a forward slash, but extraFiles() lists paths with the platform's
        // separator. It lists one entry per img, so the picture used twice is counted twice.
        const QString listed = QStringLiteral("images") + QDir::separator() + QStringLiteral("pic.png");
        QCOMPARE(extra.count(listed), 2);
    }
    checkPage(path);
}

void tst_HtmlExports::embeddedPicturesWriteNoFolder()
{
    addBlob(QStringLiteral("pic.png"), pngBytes(Qt::red));
    addIdea(m_doc.get(), QStringLiteral("Root"), Text, QStringLiteral("<p><img src=\"pic.png\"></p>"));
    QTemporaryDir site;
    const QString path = site.filePath(QStringLiteral("page.html"));
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(18, site.path()));
    // With the pictures inside the page as data: links there is nothing beside it to overwrite, so
    // the list is empty and no images folder may appear. checkPage() passes over the data: links
    // because of their colon.
    QVERIFY(exporter->extraFiles(QStringLiteral("page.html"), m_doc.get()).isEmpty());
    exporter->exportToFile(path, m_doc.get());
    QVERIFY(!QFileInfo::exists(site.filePath(QStringLiteral("images"))));
    QVERIFY(fileText(path).contains(QLatin1String("data:image/png;base64,")));
    checkPage(path);
}

void tst_HtmlExports::prefixReachesEveryImage()
{
    const QString html = QStringLiteral("<p><img src=\"a.png\"> text <IMG src=\"a.png\" alt=\"x\"><img src=\"b.png\"></p>");
    // An empty prefix must give back the text unchanged.
    QCOMPARE(DocExporter::prefixImageSources(html, QString()), html);
    const QString prefixed = DocExporter::prefixImageSources(html, QStringLiteral("images"));
    // The opening quote is part of the search, so a source prefixed twice, "images/images/a.png",
    // would not count. One of the two a.png tags is in capitals and must be reached as well.
    QCOMPARE(prefixed.count(QStringLiteral("\"images/a.png\"")), 2);
    QCOMPARE(prefixed.count(QStringLiteral("\"images/b.png\"")), 1);
    QVERIFY(prefixed.contains(QLatin1String(" text ")));
}

void tst_HtmlExports::chromiumBuildsThePage_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("page") << 5;
    QTest::newRow("simple page") << 16;
    QTest::newRow("page with embedded pictures") << 18;
}

void tst_HtmlExports::chromiumBuildsThePage()
{
    QFETCH(int, type);
    if (ChromiumPage::executable().isEmpty())
        QSKIP("Chromium is not installed: script/install-deps installs it.");
    addBlob(QStringLiteral("pic.png"), pngBytes(Qt::red));
    // Angle brackets, an ampersand and, in the next title, quotes must come out of the browser as
    // typed, which shows they were escaped once and not twice.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Trip <notes> & more"), Text,
                             QStringLiteral("<p>Packing list <img src=\"pic.png\"></p>"));
    IdeaNode *day = addChild(m_doc.get(), root, QStringLiteral("Day \"one\""), Text,
                             QStringLiteral("<table border=\"1\"><tr><td>Museum</td></tr></table>"));
    addChild(m_doc.get(), day, QStringLiteral("Evening"), Text, QStringLiteral("<ul><li>Dinner</li></ul>"));

    QTemporaryDir site;
    // The space in the name also tests that the path reaches the browser whole.
    const QString path = site.filePath(QStringLiteral("trip page.html"));
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(type, site.path()));
    exporter->exportToFile(path, m_doc.get());

    const QString dom = ChromiumPage::dom(path);
    QVERIFY2(dom.contains(QLatin1String("<body")), qPrintable(dom));
    // The titles and bodies in outline order, as the browser reads them.
    const QString shown = ChromiumPage::text(dom);
    int at = 0;
    for (const QString &text : {QStringLiteral("Trip <notes> & more"), QStringLiteral("Packing list"),
                                QStringLiteral("Day \"one\""), QStringLiteral("Museum"), QStringLiteral("Evening"),
                                QStringLiteral("Dinner")}) {
        // The search starts where the last text was found, so a text that stands too early is
        // missed and gives -1. The check below then ends the test before -1 could serve as a
        // starting point.
        at = shown.indexOf(text, at);
        QVERIFY2(at >= 0, qPrintable(text + QStringLiteral(" in order in: ") + shown));
    }
    QVERIFY(dom.contains(QLatin1String("<img")));
    QVERIFY2(ChromiumPage::unresolved(path, dom).isEmpty(), qPrintable(ChromiumPage::unresolved(path, dom).join(' ')));
}

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
TW_TEST_MAIN(tst_HtmlExports)
#include "tst_htmlexports.moc"
