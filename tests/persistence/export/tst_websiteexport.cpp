/*
 * Idea trees are exported as web sites into a temporary folder, and the files found there are
 * checked: their names, links, footers, titles and help projects. A test fills m_doc, sets options
 * through style(), which belongs to that document, and then exports, mostly through exportSite(),
 * before reading pages back with siteFileText(). Pages are named after the titles of their ideas,
 * so much of the checking is about how titles become file names and how links follow them. init()
 * empties the folder before each test, because some tests compare its whole contents. xmllint and
 * Chromium are used where they are installed.
 */
#include "core/Exception.h"
#include "document/model/BlobNode.h"
#include "document/styles/WebExportStyle.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/html/WebsiteExporter.h"
#include "tests/persistence/export/ChromiumPage.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeTypes::Text;
using Orvan::Persistence::DocExporter;
using Orvan::Persistence::WebsiteExporter;

namespace {

// A file that cannot be opened reads as empty text. A check that something is absent would pass on
// that, so pair it with one that something is present, as scriptsAreLeftOut does.
QString siteFileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Encodes a real 6 by 4 picture in memory, so the embedded image needs no fixture file.
QByteArray sitePngBytes()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every file under the folder, relative to it.
QStringList writtenFiles(const QString &folder)
{
    // Hidden files are asked for on purpose: a name such as ".._SL_Beta.qhp" starts with a dot and
    // would otherwise be passed over on Unix. Paths are relative so that they compare with the
    // names an exporter lists.
    QStringList files;
    const QDir root(folder);
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir::toNativeSeparators(root.relativeFilePath(it.next()));
    // The directory iterator promises no order, so lists are sorted before anyone compares them.
    files.sort();
    return files;
}

} // namespace

class tst_WebsiteExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveAsOffersTheSite();
    void siteParsesAndItsLinksResolve_data();
    void siteParsesAndItsLinksResolve();
    void chromiumBuildsTheSiteFromItsIndex_data();
    void chromiumBuildsTheSiteFromItsIndex();
    void footerPlaceholders_data();
    void footerPlaceholders();
    void siteNamesTheDocumentNotItsPath_data();
    void siteNamesTheDocumentNotItsPath();
    void helpProjectPerCentralIdea();
    void scriptsAreLeftOut();
    void ideaLinksBecomePageNamesAsWritten_data();
    void ideaLinksBecomePageNamesAsWritten();
    void linksInAnIdeasTextLeadToThePages_data();
    void linksInAnIdeasTextLeadToThePages();
    void pageThatCannotBeWrittenEndsTheExport();

private:
    Orvan::Document::WebExportStyle *style() { return m_doc->documentSettings()->webExportStyle(); }
    std::unique_ptr<WebsiteExporter> exportSite(const QString &fileName, bool withMapImage);
    // Parses the page as HTML and checks that every relative link and picture names a file
    // of the site.
    void checkPage(const QString &path);

    // Created once for the test object and shared by all its tests; init() clears it.
    QTemporaryDir m_site;
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_WebsiteExport::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    Orvan::Persistence::registerExporters();
    m_doc = ExportFixtures::newDocument();
    // Leftovers of the test before would show up in writtenFiles(). removeRecursively() deletes
    // the folder itself along with its contents, so it has to be made again.
    QDir(m_site.path()).removeRecursively();
    QDir().mkpath(m_site.path());
}

void tst_WebsiteExport::cleanup()
{
    // The document is released before the services it was created under, and queued deletions run
    // in between.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Exports m_doc as a site whose start page is fileName and hands back the exporter, so that a test
// can go on to ask it for pageNames() or rewriteIdeaLinks(). Options in style() must be set before
// the call. Returns null if the factory made no WebsiteExporter; a failed export leaves by
// exception.
std::unique_ptr<WebsiteExporter> tst_WebsiteExport::exportSite(const QString &fileName, bool withMapImage)
{
    std::unique_ptr<DocExporter> made(Orvan::Persistence::createDocExporter(7, m_site.path()));
    auto *site = qobject_cast<WebsiteExporter *>(made.get());
    if (!site)
        return nullptr;
    // Ownership moves over only once the cast has succeeded. On the early return above, made still
    // owns the exporter and deletes it.
    made.release();
    std::unique_ptr<WebsiteExporter> exporter(site);
    if (withMapImage) {
        QPixmap map(200, 300);
        map.fill(Qt::white);
        exporter->setMapImage(map);
        // The map canvas's areas, one per idea, as the document manager hands them over.
        QString areas = QStringLiteral("<map name=\"main\">\n");
        // Areas are stacked 30 apart and 20 high: the first covers 0 to 20, the second 30 to 50.
        // Each href carries the idea's id as a fragment, which the exporter has to turn into a
        // page name.
        int top = 0;
        for (const auto &child : m_doc->documentNode()->childList()) {
            if (const IdeaNode *idea = IdeaNode::castFromNode(child.data())) {
                areas += QStringLiteral("<area shape=\"rect\" coords=\"0,%1,100,%2\" href=\"#%3\" target=\"textFrame\">\n")
                             .arg(top)
                             .arg(top + 20)
                             .arg(idea->id().toString());
                top += 30;
            }
        }
        exporter->setImageMap(areas + QStringLiteral("</map>\n"));
    }
    exporter->exportToFile(QDir(m_site.path()).filePath(fileName), m_doc.get());
    return exporter;
}

// A failing QVERIFY here returns from this function only. The test is marked as failed, but the
// caller carries on with its next file.
void tst_WebsiteExport::checkPage(const QString &path)
{
    const QString html = siteFileText(path);
    QVERIFY2(!html.isEmpty(), qPrintable(path));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // Parsing is an extra check where xmllint is installed; the link check below runs either way.
    if (!xmllint.isEmpty()) {
        QProcess parser;
        parser.start(xmllint, {QStringLiteral("--html"), QStringLiteral("--noout"), path});
        QVERIFY(parser.waitForFinished(60000));
        const QString complaints = QString::fromUtf8(parser.readAllStandardError());
        // The messages are searched for "error" and the exit code is not used, so a complaint
        // without that word does not fail the page.
        QVERIFY2(!complaints.contains(QLatin1String("error")), qPrintable(path + QLatin1Char('\n') + complaints));
    }
    // Matches src and href in double quotes only, so a target written in single quotes would go
    // unchecked.
    const QRegularExpression links(QStringLiteral("(?:src|href)=\"([^\"]*)\""));
    for (auto it = links.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        // Skips what names no file of the site: empty targets, anchors within the page, and
        // anything with a colon, such as a web address.
        if (target.isEmpty() || target.startsWith(QLatin1Char('#')) || target.contains(QLatin1Char(':')))
            continue;
        // Links are percent-encoded and file names are not: "Day%201.html" has to be looked up as
        // "Day 1.html".
        const QString file = QUrl::fromPercentEncoding(target.toUtf8());
        QVERIFY2(QFileInfo::exists(QFileInfo(path).dir().filePath(file)), qPrintable(path + QLatin1String(": ") + target));
    }
}

void tst_WebsiteExport::saveAsOffersTheSite()
{
    // 7 is the type number of the web site, the same one exportSite() passes to the factory.
    QVERIFY(Orvan::Persistence::canMakeDocExporter(7));
    // The document manager renders the map picture and its areas for the site.
    QVERIFY(Orvan::Persistence::exporterNeedsMapImage(7));
    QVERIFY(Orvan::Persistence::exporterNeedsImageMap(7));
    QVERIFY(!Orvan::Persistence::exporterNeedsMapPicture(7));
}

void tst_WebsiteExport::siteParsesAndItsLinksResolve_data()
{
    QTest::addColumn<bool>("frames");
    QTest::addColumn<bool>("mapImage");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("mapIdeaPage");
    // The last column is the page name left for the idea titled "map". With frames the map page
    // takes map.html, so the idea gets map_(2). If the target is map.html as well, the map page
    // moves to map_(2) and the idea to map_(3). Without frames there is no separate map page and
    // the idea keeps "map".
    QTest::newRow("frames, map picture") << true << true << "index.html" << "map_(2)";
    QTest::newRow("frames, target named map") << true << true << "map.html" << "map_(3)";
    QTest::newRow("one page, list of pages") << false << false << "index.html" << "map";
}

void tst_WebsiteExport::siteParsesAndItsLinksResolve()
{
    QFETCH(bool, frames);
    QFETCH(bool, mapImage);
    QFETCH(QString, target);
    QFETCH(QString, mapIdeaPage);
    Orvan::Document::BlobNode *blob = Orvan::Document::createBlobNode(m_doc->resourcesNode());
    // The title matches the src of the picture in the second day's text. checkPage() then requires
    // a file to exist for whatever src the page ends up with.
    blob->setTitle(QStringLiteral("pic.png"));
    blob->setBlob(sitePngBytes());
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Trip & Co"));
    IdeaNode *first = addChild(m_doc.get(), root, QStringLiteral("Day 1"));
    IdeaNode *second = addChild(m_doc.get(), root, QStringLiteral("Day 1"), Text,
                                QStringLiteral("<p>Back to <a href=\"#%1\">the first day</a> <img src=\"pic.png\"></p>")
                                    .arg(first->id().toString()));
    // The question mark, percent sign and hash all have a meaning in a URL, so a link to this page
    // resolves only if they are encoded.
    addChild(m_doc.get(), second, QStringLiteral("What? 100% #1"));
    IdeaNode *mapIdea = addChild(m_doc.get(), root, QStringLiteral("map"));
    style()->setFrames(frames);
    style()->setAddLinks(true);
    style()->setEnableFooter(true);
    style()->setFooterText(QStringLiteral("<p><UP><PREVIOUS><NEXT></p>"));

    m_doc->setCaption(QStringLiteral("Trip planner"));

    const std::unique_ptr<DocExporter> probe(Orvan::Persistence::createDocExporter(7, m_site.path()));
    // The list is taken from a second exporter before anything is written. That one has been given
    // no map picture, so index.png, or the like for another target, is struck off below when the
    // export has none either.
    QStringList expected = probe->extraFiles(target, m_doc.get());
    const std::unique_ptr<WebsiteExporter> exporter = exportSite(target, mapImage);
    QVERIFY(exporter);

    // Same titles are told apart, and no page takes the name of the target or the map page.
    QCOMPARE(exporter->pageNames().value(first->id()), QStringLiteral("Day 1"));
    // Both days have the same title; the first in the tree keeps it and the second gets the suffix
    // _(2).
    QCOMPARE(exporter->pageNames().value(second->id()), QStringLiteral("Day 1_(2)"));
    QCOMPARE(exporter->pageNames().value(mapIdea->id()), mapIdeaPage);
    if (frames && target == QLatin1String("map.html"))
        QVERIFY(siteFileText(m_site.filePath(target)).contains(QLatin1String("src=\"map_(2).html\"")));

    // The overwrite check lists exactly what the export writes.
    if (!mapImage)
        expected.removeAll(QFileInfo(target).completeBaseName() + QStringLiteral(".png"));
    // Neither order nor repeats matter for an overwrite question, so the two sides are compared as
    // sorted lists without duplicates.
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(writtenFiles(m_site.path()), expected);

    for (const QString &file : writtenFiles(m_site.path())) {
        if (file.endsWith(QLatin1String(".html")))
            checkPage(m_site.filePath(file));
    }
    // The link to another idea leads to its page; the map's areas lead to the pages.
    QVERIFY(siteFileText(m_site.filePath(QStringLiteral("Day 1_(2).html"))).contains(QLatin1String("href=\"Day%201.html\"")));
    // Finds the page that shows the map or the list of pages: the target itself without frames,
    // map.html with frames, or map_(2).html when the target already is map.html.
    const QString mapPage = siteFileText(m_site.filePath(frames ? (target == QLatin1String("map.html") ? QStringLiteral("map_(2).html") : QStringLiteral("map.html")) : target));
    // The space and the ampersand of "Trip & Co" are encoded as %20 and %26.
    QVERIFY(mapPage.contains(QLatin1String("href=\"Trip%20%26%20Co.html\"")));
    // Links are aimed at the text frame only where there are frames; the single page has none to
    // aim at.
    QCOMPARE(mapPage.contains(QLatin1String("target=\"textFrame\"")), frames && mapImage);
    // The site is titled by the document's caption.
    QVERIFY2(siteFileText(m_site.filePath(target)).contains(QLatin1String("<title>Trip planner</title>")),
             qPrintable(siteFileText(m_site.filePath(target))));
}

void tst_WebsiteExport::chromiumBuildsTheSiteFromItsIndex_data()
{
    QTest::addColumn<bool>("frames");
    QTest::newRow("frames") << true;
    QTest::newRow("one page") << false;
}

void tst_WebsiteExport::chromiumBuildsTheSiteFromItsIndex()
{
    QFETCH(bool, frames);
    if (ChromiumPage::executable().isEmpty())
        QSKIP("Chromium is not installed: script/install-deps installs it.");
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Trip & Co"), Text, QStringLiteral("<p>Where we go</p>"));
    IdeaNode *first = addChild(m_doc.get(), root, QStringLiteral("Day <1>"), Text, QStringLiteral("<p>Museum</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Day 2"), Text,
             QStringLiteral("<p>Back to <a href=\"#%1\">the first day</a></p>").arg(first->id().toString()));
    // The angle brackets, ampersand and URL characters in these titles must survive both as file
    // names and as text on the page.
    addChild(m_doc.get(), first, QStringLiteral("What? 100% #1"));
    style()->setFrames(frames);
    style()->setAddLinks(true);
    // The frames flag doubles as the map flag: the site with frames gets a picture with areas, the
    // single page a list of links.
    QVERIFY(exportSite(QStringLiteral("index.html"), frames));

    // From the index, every page Chromium reaches through links and frames: each one's links
    // resolve to files written, and together they show every title.
    QStringList pages{m_site.filePath(QStringLiteral("index.html"))};
    QString shown;
    // pages grows while the loop runs, so its size is read anew each time round. Since a page is
    // appended only if it is not yet in the list, links that lead back, like the one from Day 2 to
    // the first day, do not keep it going.
    for (int i = 0; i < pages.size(); ++i) {
        const QString dom = ChromiumPage::dom(pages.at(i));
        // An empty or broken-off DOM would have no links to complain about, so the closing tag is
        // checked first.
        QVERIFY2(dom.contains(QLatin1String("</html>")), qPrintable(pages.at(i)));
        QVERIFY2(ChromiumPage::unresolved(pages.at(i), dom).isEmpty(),
                 qPrintable(pages.at(i) + QStringLiteral(": ") + ChromiumPage::unresolved(pages.at(i), dom).join(' ')));
        shown += ChromiumPage::text(dom) + QLatin1Char(' ');
        for (const QString &target : ChromiumPage::targets(dom)) {
            // Targets are resolved against the page they stand on. The fragment is dropped so that
            // two links into the same page count as one page.
            QUrl url = QUrl::fromLocalFile(pages.at(i)).resolved(QUrl(target));
            url.setFragment(QString());
            const QString file = url.toLocalFile();
            if (url.isLocalFile() && file.endsWith(QLatin1String(".html")) && !pages.contains(file))
                pages.append(file);
        }
    }
    // The index and the four idea pages make five; with frames the map page comes on top.
    QVERIFY2(pages.size() >= 5, qPrintable(pages.join(QLatin1Char('\n'))));
    for (const QString &title : {QStringLiteral("Trip & Co"), QStringLiteral("Day <1>"), QStringLiteral("Day 2"),
                                 QStringLiteral("What? 100% #1"), QStringLiteral("Museum")})
        QVERIFY2(shown.contains(title), qPrintable(title + QStringLiteral(" in: ") + shown));
    // Chromium paints the central idea's page: its title is there in dark pixels.
    const QString png = m_site.filePath(QStringLiteral("shot.png"));
    QVERIFY(ChromiumPage::screenshot(m_site.filePath(QStringLiteral("Trip & Co.html")), png));
    const QImage shot(png);
    // Counts pixels with a grey value below 100 in the top left 300 by 80. A blank page stays near
    // 0, and a screenshot that could not be loaded has size 0 and fails as well.
    int dark = 0;
    for (int y = 0; y < qMin(shot.height(), 80); ++y) {
        for (int x = 0; x < qMin(shot.width(), 300); ++x)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    }
    QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
}

void tst_WebsiteExport::footerPlaceholders_data()
{
    QTest::addColumn<bool>("links");
    QTest::newRow("links off") << false;
    QTest::newRow("links on") << true;
}

void tst_WebsiteExport::footerPlaceholders()
{
    QFETCH(bool, links);
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *first = addChild(m_doc.get(), root, QStringLiteral("First"));
    IdeaNode *second = addChild(m_doc.get(), root, QStringLiteral("Second"));
    addChild(m_doc.get(), root, QStringLiteral("Third"));
    style()->setAddLinks(links);
    style()->setEnableFooter(true);
    // The brackets and bars stay in the page, so a placeholder replaced by nothing can still be
    // seen, as "[||]" on the central idea's page.
    style()->setFooterText(QStringLiteral("[<UP>|<PREVIOUS>|<NEXT>]"));
    QVERIFY(exportSite(QStringLiteral("site.html"), false));

    // Second is the middle child, the one idea here with a parent, a previous and a next sibling,
    // so all three placeholders have something to name.
    const QString middle = siteFileText(m_site.filePath(QStringLiteral("Second.html")));
    const QString top = siteFileText(m_site.filePath(QStringLiteral("Root.html")));
    // With links off the placeholders stay in the page as they were typed.
    if (!links) {
        QVERIFY(middle.contains(QLatin1String("[<UP>|<PREVIOUS>|<NEXT>]")));
        QVERIFY(!middle.contains(QLatin1String("<ul>")));
        return;
    }
    // The spacing is part of the check: the Up and Previous links are each followed by a space,
    // the Next link is not.
    QVERIFY(middle.contains(QLatin1String("[<a href=\"Root.html\">Up (Root)</a> |<a href=\"First.html\">Previous (First)</a> "
                                          "|<a href=\"Third.html\">Next (Third)</a>]")));
    // A central idea has nothing above it and no siblings; its list shows every idea below.
    QVERIFY(top.contains(QLatin1String("[||]")));
    for (const QString &below : {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")})
        QVERIFY(top.contains(QStringLiteral("<li><a href=\"%1.html\">%1</a>").arg(below)));
    Q_UNUSED(first);
    Q_UNUSED(second);
}

void tst_WebsiteExport::siteNamesTheDocumentNotItsPath_data()
{
    QTest::addColumn<bool>("frames");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    // Without a title the name comes from the file: "/home/ann/Private notes/Essay Example.twvd"
    // loses its folders and its suffix and leaves "Essay Example". A title of the document's own
    // goes before that.
    QTest::newRow("file's name, frames") << true << QString() << "Essay Example";
    QTest::newRow("file's name, one page") << false << QString() << "Essay Example";
    QTest::newRow("document's title") << true << "Trees in towns" << "Trees in towns";
}

// A published page names the document, never where the writer keeps it.
void tst_WebsiteExport::siteNamesTheDocumentNotItsPath()
{
    QFETCH(bool, frames);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    addChild(m_doc.get(), addIdea(m_doc.get(), QStringLiteral("Trees")), QStringLiteral("Shade"));
    style()->setFrames(frames);
    // A loaded document's caption is its file's path.
    const QString privatePath = QStringLiteral("/home/ann/Private notes/Essay Example.twvd");
    m_doc->setCaption(privatePath);
    m_doc->setFileName(privatePath);
    m_doc->setTitle(title);
    QVERIFY(exportSite(QStringLiteral("index.html"), true));

    // Every written file is searched, not just the index, since the path could slip into any page
    // that prints the caption.
    for (const QString &file : writtenFiles(m_site.path())) {
        const QString text = siteFileText(m_site.filePath(file));
        QVERIFY2(!text.contains(QLatin1String("Private notes")) && !text.contains(QLatin1String(".twvd")),
                 qPrintable(file + QLatin1Char('\n') + text));
    }
    const QString index = siteFileText(m_site.filePath(QStringLiteral("index.html")));
    QVERIFY2(index.contains(QStringLiteral("<title>%1</title>").arg(shown)), qPrintable(index));
    // With frames the map is a page of its own and carries the same title.
    if (frames) {
        QVERIFY(siteFileText(m_site.filePath(QStringLiteral("map.html")))
                    .contains(QStringLiteral("<title>%1</title>").arg(shown)));
    }
}

void tst_WebsiteExport::helpProjectPerCentralIdea()
{
    IdeaNode *alpha = addIdea(m_doc.get(), QStringLiteral("Alpha"));
    IdeaNode *beta = addIdea(m_doc.get(), QStringLiteral("../Beta"));
    // Both ideas are made central on layer 0, and each of the two is expected to get its own pair
    // of help files.
    alpha->setIsCentral(0, true);
    beta->setIsCentral(0, true);
    IdeaNode *a1 = addChild(m_doc.get(), alpha, QStringLiteral("A1"));
    IdeaNode *shared = addChild(m_doc.get(), a1, QStringLiteral("Shared"));
    addChild(m_doc.get(), shared, QStringLiteral("Deep"));
    IdeaNode *b1 = addChild(m_doc.get(), beta, QStringLiteral("B1"));
    addChild(m_doc.get(), b1, QStringLiteral("B2"));
    // This option adds the .qhp and .qhcp files that the rest of the test looks for.
    style()->setGenerateXML(true);
    QVERIFY(exportSite(QStringLiteral("site.html"), false));

    QStringList projects;
    for (const QString &file : writtenFiles(m_site.path())) {
        if (file.endsWith(QLatin1String(".qhp")) || file.endsWith(QLatin1String(".qhcp")))
            projects << file;
    }
    // The title "../Beta" names a file inside the site's folder.
    QCOMPARE(projects, (QStringList{QStringLiteral(".._SL_Beta.qhcp"), QStringLiteral(".._SL_Beta.qhp"),
                                    QStringLiteral("Alpha.qhcp"), QStringLiteral("Alpha.qhp")}));
    // Collects the section targets of all projects in the sorted order of the files. A dot sorts
    // before "A", so Beta's section comes ahead of Alpha's two.
    QStringList placed;
    for (const QString &file : projects) {
        QFile xml(m_site.filePath(file));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&xml);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("section")) {
                const QString ref = reader.attributes().value(QStringLiteral("ref")).toString();
                placed << ref;
                // Each ref is decoded like a link and must name a page that was written.
                QVERIFY2(QFileInfo::exists(m_site.filePath(QUrl::fromPercentEncoding(ref.toUtf8()))), qPrintable(ref));
            }
            if (reader.isStartElement() && reader.name() == QLatin1String("startPage")) {
                // The start page is given as a longer address; the part after its last slash is
                // the name of the page.
                const QString page = reader.readElementText().section(QLatin1Char('/'), -1);
                QVERIFY2(QFileInfo::exists(m_site.filePath(QUrl::fromPercentEncoding(page.toUtf8()))), qPrintable(page));
            }
        }
        // atEnd() is also true after a parse error, so without this check a broken file would look
        // like one that was read to its end.
        QVERIFY2(!reader.hasError(), qPrintable(file + QLatin1String(": ") + reader.errorString()));
    }
    // Sections start one level below the central idea's children; the walk back up the
    // tree places nothing a second time.
    QCOMPARE(placed, (QStringList{QStringLiteral("B2.html"), QStringLiteral("Shared.html"), QStringLiteral("Deep.html")}));
    // The two tabs are the nesting depth, and the tag stays open because Shared has a section
    // below it, Deep.
    QVERIFY(siteFileText(m_site.filePath(QStringLiteral("Alpha.qhp"))).contains(QLatin1String("\t\t<section ref=\"Shared.html\" title=\"Shared\">\n")));
}

void tst_WebsiteExport::scriptsAreLeftOut()
{
    addIdea(m_doc.get(), QStringLiteral("Root"), Text,
            QStringLiteral("<p onclick=\"steal()\" class=\"x\" onmouseover='y()'>Hi <a href=\"javascript:alert(1)\">x</a></p>"
                           "<script>alert(2)</script>"));
    style()->setEnableHeader(true);
    // Capital letters and an attribute check that the script element is recognised in other
    // spellings than the plain one in the idea's text, and in the header as well.
    style()->setHeaderText(QStringLiteral("<div>Top<SCRIPT type=\"text/javascript\">evil()</SCRIPT></div>"));
    QVERIFY(exportSite(QStringLiteral("site.html"), false));
    // Lowered so that the searches below find a leftover in any case, which is also why the
    // expected header reads "<div>top</div>".
    const QString page = siteFileText(m_site.filePath(QStringLiteral("Root.html"))).toLower();
    // What stood around the scripts has to remain. It also proves that the page was written,
    // without which the checks for absence would mean nothing.
    QVERIFY(page.contains(QLatin1String("<div>top</div>")));
    QVERIFY(page.contains(QLatin1String("hi ")));
    for (const char *active : {"<script", "alert", "evil", "onclick", "onmouseover", "javascript:"})
        QVERIFY2(!page.contains(QLatin1String(active)), active);
}

void tst_WebsiteExport::ideaLinksBecomePageNamesAsWritten_data()
{
    // @1 and @2 stand for the identities of the ideas "Plan" and "Next step", @3 for Plan's in
    // upper case and @4 for its first twenty characters.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rewritten");
    // Rows use placeholders because ids come into being only with the ideas, which the test
    // creates after the table is built.
    QTest::newRow("one link") << "<a href=\"#@1\">" << "<a href=\"Plan.html\">";
    // Nothing separates the two ids, so the first replacement must end exactly at its closing
    // brace and leave the second "#" in place.
    QTest::newRow("two side by side") << "#@1#@2" << "Plan.htmlNext%20step.html";
    QTest::newRow("at the end") << "see #@2" << "see Next%20step.html";
    QTest::newRow("upper case is not the identity") << "#@3" << "#@3";
    QTest::newRow("no idea of the map") << "#{00000000-0000-0000-0000-000000000001}"
                                        << "#{00000000-0000-0000-0000-000000000001}";
    // Twenty characters are about half of the 38 an id has in the braced form of the row before,
    // so this must not count as a match.
    QTest::newRow("cut short") << "#@4" << "#@4";
    QTest::newRow("plain anchors") << "#top # ## #{" << "#top # ## #{";
}

void tst_WebsiteExport::ideaLinksBecomePageNamesAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, rewritten);
    IdeaNode *plan = addIdea(m_doc.get(), QStringLiteral("Plan"));
    IdeaNode *next = addChild(m_doc.get(), plan, QStringLiteral("Next step"));
    // The export runs first so that the exporter knows the page names, and the same object is then
    // asked to rewrite the sample text.
    const std::unique_ptr<WebsiteExporter> exporter = exportSite(QStringLiteral("index.html"), true);
    QVERIFY(exporter);
    const QString first = plan->id().toString();
    const QString second = next->id().toString();
    const auto filled = [&](const QString &pattern) {
        // replace() changes the string it is called on, so each pattern is copied first.
        return QString(pattern).replace(QLatin1String("@1"), first).replace(QLatin1String("@2"), second)
            .replace(QLatin1String("@3"), first.toUpper()).replace(QLatin1String("@4"), first.left(20));
    };
    // Both columns are filled in, since the rows that expect no change still have ids in their
    // result.
    QCOMPARE(exporter->rewriteIdeaLinks(filled(text)), filled(rewritten));
}

void tst_WebsiteExport::linksInAnIdeasTextLeadToThePages_data()
{
    // @1 and @2 stand for the identities of the ideas "Plan" and "Next step", @3 for Plan's in
    // upper case.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("written");
    QTest::newRow("fragment") << "<a href=\"#@1\">to</a>" << "<a href=\"Plan.html\">to</a>";
    // Here the whole "://#" and the id give way to the page name; replacing only the part from "#"
    // on would leave "://" in front of it.
    QTest::newRow("scheme-less") << "<a href=\"://#@2\">to</a>" << "<a href=\"Next%20step.html\">to</a>";
    QTest::newRow("both forms, both pages") << "<a href=\"://#@1\">a</a><a href=\"#@2\">b</a>"
                                            << "<a href=\"Plan.html\">a</a><a href=\"Next%20step.html\">b</a>";
    // A page that has been linked once must be found again, and the two forms of a link have to
    // end up the same.
    QTest::newRow("same page twice") << "<a href=\"#@2\">a</a> <a href=\"://#@2\">b</a>"
                                     << "<a href=\"Next%20step.html\">a</a> <a href=\"Next%20step.html\">b</a>";
    // Ids are matched exactly as they are written, so in upper case the link is left as it stands.
    QTest::newRow("upper case is not the identity") << "<a href=\"#@3\">to</a>" << "<a href=\"#@3\">to</a>";
    QTest::newRow("no idea of the map") << "<a href=\"://#{00000000-0000-0000-0000-000000000001}\">to</a>"
                                        << "<a href=\"://#{00000000-0000-0000-0000-000000000001}\">to</a>";
}

// A link in an idea's text to an idea of another tree leads to that idea's page, in either
// form the text keeps it.
void tst_WebsiteExport::linksInAnIdeasTextLeadToThePages()
{
    QFETCH(QString, link);
    QFETCH(QString, written);
    IdeaNode *plan = addIdea(m_doc.get(), QStringLiteral("Plan"));
    IdeaNode *next = addChild(m_doc.get(), plan, QStringLiteral("Next step"));
    const auto filled = [&](const QString &pattern) {
        return QString(pattern)
            .replace(QLatin1String("@1"), plan->id().toString())
            .replace(QLatin1String("@2"), next->id().toString())
            .replace(QLatin1String("@3"), plan->id().toString().toUpper());
    };
    // In a tree of its own: a link within one tree is written as a reference in words.
    addIdea(m_doc.get(), QStringLiteral("Notes"), Text, QStringLiteral("<p>See %1.</p>").arg(filled(link)));
    QVERIFY(exportSite(QStringLiteral("index.html"), true));
    const QString page = siteFileText(m_site.filePath(QStringLiteral("Notes.html")));
    // The sentence is compared from "See" to the full stop, so a change to the markup around the
    // link would be noticed too.
    QVERIFY2(page.contains(QStringLiteral("See %1.").arg(filled(written))), qPrintable(page));
}

void tst_WebsiteExport::pageThatCannotBeWrittenEndsTheExport()
{
    addIdea(m_doc.get(), QStringLiteral("Root"));
    // A folder already sits where the page for Root has to go. Opening it as a file for writing
    // fails whatever the user's permissions are.
    QVERIFY(QDir(m_site.path()).mkpath(QStringLiteral("Root.html")));
    std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(7, m_site.path()));
    bool thrown = false;
    try {
        exporter->exportToFile(m_site.filePath(QStringLiteral("site.html")), m_doc.get());
    } catch (const Orvan::Util::Exception &error) {
        // Only the program's own exception type is caught. The flag is checked after the block, so
        // an export that simply returned would fail the test.
        thrown = true;
    }
    QVERIFY(thrown);
}

TW_TEST_MAIN(tst_WebsiteExport)
#include "tst_websiteexport.moc"
