/*
 * Exercises the help viewer from the bottom up: first the plain functions that resolve page names,
 * languages and searches, then the window, then the server over a real local socket, and last the
 * built program as a child process. Tests that need pages build their own HelpFolder, so none
 * relies on files left by another. The socket and process tests wait with the QTRY macros, which
 * keep the event loop turning so that server and client can both work in one thread.
 */
#include "platform/helpviewer/HelpPageServer.h"
#include "platform/helpviewer/HelpPages.h"
#include "platform/helpviewer/HelpViewerWindow.h"
#include "tests/app/PageLinks.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace Orvan::HelpViewer;

namespace {

// Title and body go in unescaped, so callers can pass markup. The result is false when the file
// can't be opened, as with a missing parent folder, or when fewer bytes were taken than the page
// has.
bool writePage(const QString &path, const QString &title, const QString &body)
{
    QFile file(path);
    const QByteArray bytes = QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
                                 .arg(title, body)
                                 .toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A help folder beside a file outside it, as the viewer finds its pages.
struct HelpFolder
{
    // The chain stops at the first failure, so ok turns true only when the pages, the file outside
    // and the link have all been made. The link escape.html lies in the help folder but leads to
    // secret.html at the root.
    HelpFolder()
    {
        // The result isn't looked at here: without the folder the first page can't be written and
        // ok stays false.
        QDir(root.path()).mkpath(QStringLiteral("Resources/en/Manual"));
        folder = root.filePath(QStringLiteral("Resources/en/Manual"));
        ok = writePage(page(QStringLiteral("contents.html")), QStringLiteral("Help Contents"),
                       QStringLiteral("<a href=\"batch.html\">Converting</a> <a href=\"https://example.org/x\">web</a> "
                                      "<a href=\"file:///etc/passwd\">outside</a> <a href=\"ftp://example.org/f\">ftp</a>"))
            && writePage(page(QStringLiteral("batch.html")), QStringLiteral("Converting many documents"),
                         QStringLiteral("<p>The converter reads a whole folder of documents.</p>"))
            && writePage(page(QStringLiteral("options.html")), QStringLiteral("Options"),
                         QStringLiteral("<p>Folders and fonts of the program.</p>"))
            && writePage(root.filePath(QStringLiteral("secret.html")), QStringLiteral("Secret"),
                         QStringLiteral("<p>not help</p>"))
            && QFile::link(root.filePath(QStringLiteral("secret.html")), page(QStringLiteral("escape.html")));
    }
    QString page(const QString &name) const { return QDir(folder).filePath(name); }

    // Deletes the whole tree when the fixture goes, so tests declare the HelpFolder before the
    // window that reads from it; locals are destroyed in reverse order.
    QTemporaryDir root;
    QString folder;
    bool ok = false;
};

} // namespace

// The help viewer program: which file a page name means, the search, the window and its links,
// the port it listens on, and the program itself.
class tst_HelpViewer : public QObject
{
    Q_OBJECT
private slots:
    void pageNamesStayInsideTheFolder_data();
    void pageNamesStayInsideTheFolder();
    void helpFolderFollowsTheLanguages();
    void searchListsPagesHoldingEveryWord();
    void windowShowsPagesByName();
    void unknownPageIsSaidPlainly();
    void linksStayInsideOrGoToTheDesktop();
    void searchFieldListsAndOpensPages();
    void serverTakesOnePageALine();
    void serverDropsAnEndlessLine();
    void programPrintsItsPortAndEndsWithItsLastLink();
};

// An empty file column means that the name must lead to no page.
void tst_HelpViewer::pageNamesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("bare page") << "batch.html" << "batch.html";
    QTest::newRow("name without suffix") << "contents" << "contents.html";
    QTest::newRow("with a fragment") << "batch.html#steps" << "batch.html";
    // Followed literally from Resources/en/Manual this would end in Resources/Manual, which
    // doesn't exist. Finding options.html therefore shows that only the last part of the name was
    // used.
    QTest::newRow("folders dropped") << "../../Manual/options.html" << "options.html";
    QTest::newRow("backslashes too") << "..\\..\\options.html" << "options.html";
    QTest::newRow("absolute path outside") << "/etc/passwd" << "";
    // Three steps up from Resources/en/Manual is the root, where secret.html does exist, so the
    // empty answer can't come from a file that is simply absent.
    QTest::newRow("climbing to a file outside") << "../../../secret.html" << "";
    // The name itself is a proper one inside the folder; only following the link shows that its
    // target is elsewhere.
    QTest::newRow("link pointing outside") << "escape.html" << "";
    QTest::newRow("parent folder") << ".." << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no such page") << "missing.html" << "";
}

void tst_HelpViewer::pageNamesStayInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    HelpFolder help;
    QVERIFY(help.ok);
    // The canonical path has links resolved, so the test also holds where the temporary folder is
    // reached through one. An empty column is handled apart, because page() with an empty name
    // gives the folder itself, whose canonical path isn't empty.
    const QString expected = file.isEmpty() ? QString() : QFileInfo(help.page(file)).canonicalFilePath();
    QCOMPARE(helpPageFile(help.folder, name), expected);
}

// Languages are tried from the most exact to English, and the first with a Manual folder wins:
// de_AT has none here but de has, while fr_FR and fr both miss and end at en. A root without
// manuals gives an empty string.
void tst_HelpViewer::helpFolderFollowsTheLanguages()
{
    HelpFolder help;
    // No page is written here, so the choice must rest on the folder alone.
    QVERIFY(QDir(help.root.path()).mkpath(QStringLiteral("Resources/de/Manual")));
    const QString german = QDir::cleanPath(help.root.filePath(QStringLiteral("Resources/de/Manual")));
    QCOMPARE(preferredLanguages(QStringLiteral("de_AT")), (QStringList{"de_AT", "de", "en"}));
    QCOMPARE(preferredLanguages(QStringLiteral("C")), QStringList{QStringLiteral("en")});
    QCOMPARE(helpFolderFor(help.root.path(), preferredLanguages(QStringLiteral("de_AT"))), german);
    QCOMPARE(helpFolderFor(help.root.path(), preferredLanguages(QStringLiteral("fr_FR"))), QDir::cleanPath(help.folder));
    QCOMPARE(helpFolderFor(help.root.filePath(QStringLiteral("nowhere")), {QStringLiteral("en")}), QString());
}

void tst_HelpViewer::searchListsPagesHoldingEveryWord()
{
    HelpFolder help;
    // Matches "whole folder" in batch.html and "Folders and fonts" in options.html, so case is
    // ignored and part of a word counts.
    QCOMPARE(searchHelpPages(help.folder, QStringLiteral("FOLDER")).size(), 2);
    // The options page drops out, as it holds no "documents".
    const QList<HelpPageHit> both = searchHelpPages(help.folder, QStringLiteral("folder  documents"));
    QCOMPARE(both.size(), 1);
    QCOMPARE(both.first().fileName, QStringLiteral("batch.html"));
    QCOMPARE(both.first().title, QStringLiteral("Converting many documents"));
    // Words in the markup are no text of the page.
    QVERIFY(searchHelpPages(help.folder, QStringLiteral("href")).isEmpty());
    // Blanks hold no word at all. A plain "contains all words" test would be true of each page for
    // an empty list, so this case needs its own answer.
    QVERIFY(searchHelpPages(help.folder, QStringLiteral("   ")).isEmpty());
}

void tst_HelpViewer::windowShowsPagesByName()
{
    HelpFolder help;
    HelpViewerWindow window(help.folder);
    // Building the window doesn't show it; the first showPage() does.
    QVERIFY(!window.isVisible());
    window.showPage(QStringLiteral("contents"));
    QVERIFY(window.isVisible());
    QCOMPARE(window.currentPage(), QStringLiteral("contents.html"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Help Contents - Help"));

    window.showPage(QStringLiteral("batch.html"));
    QCOMPARE(window.currentPage(), QStringLiteral("batch.html"));
    // The actions are found by object name, so renaming one in the window makes findChild() return
    // null here.
    auto *back = window.findChild<QAction *>(QStringLiteral("backAction"));
    QVERIFY(back->isEnabled());
    // trigger() runs the navigation before it returns, so the page can be compared at once without
    // waiting.
    back->trigger();
    QCOMPARE(window.currentPage(), QStringLiteral("contents.html"));
    window.findChild<QAction *>(QStringLiteral("forwardAction"))->trigger();
    QCOMPARE(window.currentPage(), QStringLiteral("batch.html"));
    window.findChild<QAction *>(QStringLiteral("contentsAction"))->trigger();
    QCOMPARE(window.currentPage(), QStringLiteral("contents.html"));
}

// An unknown name leaves currentPage() empty, yet the window shows a message page whose link to
// the contents works.
void tst_HelpViewer::unknownPageIsSaidPlainly()
{
    HelpFolder help;
    HelpViewerWindow window(help.folder);
    window.showPage(QStringLiteral("<b>nothing</b>"));
    QVERIFY(window.currentPage().isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("Page not found - Help"));
    // The name is shown as it was asked for, not read as markup.
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("There is no help page called \"<b>nothing</b>\".")));
    QVERIFY(TestSupport::clickPageLink(window.browser(), QStringLiteral("contents.html")));
    QCOMPARE(window.currentPage(), QStringLiteral("contents.html"));
}

void tst_HelpViewer::linksStayInsideOrGoToTheDesktop()
{
    HelpFolder help;
    TestSupport::OpenedLinks opened;
    // Links that the window hands to the desktop land in opened instead of starting a browser. The
    // file and ftp schemes are caught as well, so a wrong hand-over of those would show up in the
    // list.
    for (const char *scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &opened, "open");
    HelpViewerWindow window(help.folder);
    window.showPage(QStringLiteral("contents"));

    QVERIFY(TestSupport::clickPageLink(window.browser(), QStringLiteral("https://example.org/x")));
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/x"))});
    QCOMPARE(window.currentPage(), QStringLiteral("contents.html"));

    // Other schemes go nowhere; a local file is only ever a page of the folder.
    QVERIFY(TestSupport::clickPageLink(window.browser(), QStringLiteral("ftp://example.org/f")));
    QCOMPARE(window.currentPage(), QStringLiteral("contents.html"));
    // The path is looked up as a page name; the folder has no such page, so the not-found page
    // appears.
    QVERIFY(TestSupport::clickPageLink(window.browser(), QStringLiteral("file:///etc/passwd")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Page not found - Help"));
    // Still only the https link from above: neither the ftp link nor the file reached a handler.
    QCOMPARE(opened.urls.size(), 1);

    // The not-found page has replaced the contents, and the next click needs a link from the
    // contents.
    window.showPage(QStringLiteral("contents"));
    QVERIFY(TestSupport::clickPageLink(window.browser(), QStringLiteral("batch.html")));
    QCOMPARE(window.currentPage(), QStringLiteral("batch.html"));
    // Handlers hold for the whole process while opened is a local object, so they must be unset
    // before it is destroyed.
    for (const char *scheme : {"http", "https", "file", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void tst_HelpViewer::searchFieldListsAndOpensPages()
{
    HelpFolder help;
    HelpViewerWindow window(help.folder);
    // The folder holds no search.html; the window answers this name with a page of its own.
    window.showPage(QStringLiteral("search"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Search - Help"));
    QLineEdit *field = window.searchField();
    // Both words occur only in batch.html, which leads to the wording for a single hit below.
    QTest::keyClicks(field, QStringLiteral("whole folder"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("One page holds all of the words \"whole folder\":")));
    QVERIFY(TestSupport::clickPageLink(window.browser(), QStringLiteral("batch.html")));
    QCOMPARE(window.currentPage(), QStringLiteral("batch.html"));

    // keyClicks() types into whatever the field already holds, so it is emptied first.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("<i>zebra</i>"));
    QTest::keyClick(field, Qt::Key_Return);
    // Had the typed words been read as markup, toPlainText() would give zebra without its angle
    // brackets.
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("No help page holds the word \"<i>zebra</i>\".")));
}

void tst_HelpViewer::serverTakesOnePageALine()
{
    HelpPageServer server;
    QVERIFY(server.listen());
    QSignalSpy pages(&server, &HelpPageServer::pageRequested);
    QSignalSpy closed(&server, &HelpPageServer::connectionsClosed);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(socket.waitForConnected(5000));
    // One whole line ending in CR LF and the start of a second. Only the first may be reported;
    // "batch." has to wait in the server until its newline comes.
    socket.write("contents\r\nbatch.");
    socket.flush();
    QTRY_COMPARE(pages.count(), 1);
    // Completes batch.html, adds an empty line that asks for nothing, and sends index with blanks
    // to be trimmed. One page before and two now make three; counting the empty line would give
    // four.
    socket.write("html\n\n  index  \n");
    QTRY_COMPARE(pages.count(), 3);
    QCOMPARE(pages.at(0).at(0).toString(), QStringLiteral("contents"));
    QCOMPARE(pages.at(1).at(0).toString(), QStringLiteral("batch.html"));
    QCOMPARE(pages.at(2).at(0).toString(), QStringLiteral("index"));
    socket.disconnectFromHost();
    QTRY_COMPARE(closed.count(), 1);
}

void tst_HelpViewer::serverDropsAnEndlessLine()
{
    HelpPageServer server;
    QVERIFY(server.listen());
    QSignalSpy pages(&server, &HelpPageServer::pageRequested);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(socket.waitForConnected(5000));
    // waitForConnected() speaks for the client only. Waiting until the server has taken the link
    // in makes the zero at the end mean that it was dropped, not that it was never there.
    QTRY_COMPARE(server.connectionCount(), 1);
    // Ten bytes over the limit and no newline: the server must cut the link instead of storing on,
    // and must not report the text as a page.
    socket.write(QByteArray(HelpPageServer::MaxLineLength + 10, 'x'));
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(pages.count(), 0);
    QCOMPARE(server.connectionCount(), 0);
}

void tst_HelpViewer::programPrintsItsPortAndEndsWithItsLastLink()
{
    QProcess viewer;
    // The path follows the build tree: two levels above this test's folder, then app.
    viewer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/helpviewer"),
                 {QStringLiteral("-server")});
    QVERIFY(viewer.waitForStarted(5000));
    // canReadLine() is true only once a newline has arrived, so the port number can't be read half
    // written.
    QTRY_VERIFY_WITH_TIMEOUT(viewer.canReadLine(), 10000);
    bool ok = false;
    const uint port = viewer.readLine().trimmed().toUInt(&ok);
    // Any text but a number clears ok, and port 0 can't be connected to.
    QVERIFY(ok && port > 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(socket.waitForConnected(5000));
    // No page was asked for, so no window is open: the viewer ends with its last link.
    socket.disconnectFromHost();
    QVERIFY(viewer.waitForFinished(10000));
    // A crash ends the process too, so the way it ended is checked apart from its exit code.
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), 0);
}

TW_TEST_MAIN(tst_HelpViewer)
#include "tst_helpviewer.moc"
