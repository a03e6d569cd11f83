#include "app/docman/DocumentManagerSingleton.h"
#include "document/model/DocumentObj.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPicture>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

using TestSupport::Journey;

namespace {

// A reading plan of one idea, the map the person gathers sources on.
bool writePlan(const QString &path)
{
    using namespace Orvan;
    DocMan::DocumentManagerSingleton *loader = DocMan::DocumentManagerSingleton::instance();
    Document::DocumentObj *document = loader->newEmptyDocument();
    TestSupport::addTitledIdea(document, QStringLiteral("Sources"));
    const bool written = loader->writeDocument(document, 0, DocMan::DocumentManagerSingleton::NativeDocument, path,
                                               true, QPicture(), QPixmap(), QString());
    delete document;
    return written;
}

// The person's web browser as the desktop starts it: a script in place of the desktop's
// opener, which leaves the address it was asked to open in a file for the journey to read.
bool writeBrowser(const QString &folder, const QString &opened)
{
    const QString path = QDir(folder).filePath(QStringLiteral("xdg-open"));
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(opened) + "'\n";
    return TestSupport::writeFile(path, script)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The status of a page the browser loads, 0 when it could not be loaded.
int browse(const QUrl &url)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(60000);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

// The number of dark pixels in a picture: letters written on a light ground.
int inkPixels(const QImage &picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    }
    return dark;
}

// The number of lines of writing in a list: bands of rows with dark pixels, parted by rows
// without.
int linesOfWriting(const QImage &picture)
{
    int rows = 0;
    bool inRow = false;
    for (int y = 0; y < picture.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        if (dark > 0 && !inRow)
            ++rows;
        inRow = dark > 0;
    }
    return rows;
}

} // namespace

// A person links an online reference library to the program: the service's address set in the
// installation's settings, the library panel shown from the Tools menu, an account added and
// agreed to in the browser, its collections shown in the panel, and a book dragged from a
// collection onto the map, where it becomes a reference idea that the saved map keeps; the
// program quit and started again, the account is still there and Refresh reads it without the
// browser.
class tst_OnlineLibrary : public QObject
{
    Q_OBJECT
private slots:
    void bookDraggedFromTheLibraryBecomesAReferenceIdea();
};

void tst_OnlineLibrary::bookDraggedFromTheLibraryBecomesAReferenceIdea()
{
    Journey j(QStringLiteral("onlinelibrary"));
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();

    // The library's service, on this machine.
    QProcess service;
    service.start(qEnvironmentVariable("TW_LIBRARY_SERVICE"), QStringList());
    QVERIFY2(service.waitForReadyRead(30000), "the library's service does not start");
    const QUrl address(QString::fromUtf8(service.readLine().trimmed()));
    QVERIFY2(address.isValid() && address.host() == QLatin1String("127.0.0.1"), qPrintable(address.toString()));

    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    const QString opened = desktop.filePath(QStringLiteral("opened.txt"));
    QVERIFY(writeBrowser(desktop.path(), opened));
    j.setEnvironment(QStringLiteral("PATH"), desktop.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    QVERIFY(j.writeSettings({QStringLiteral("showribbon\\Type=Bool"), QStringLiteral("showribbon\\Value=false")},
                            {QStringLiteral("ReferenceServiceClientKey=ck"),
                             QStringLiteral("ReferenceServiceClientSecret=cs"),
                             QStringLiteral("ReferenceServiceWebAddress=") + address.toString(),
                             QStringLiteral("ReferenceServiceApiAddress=") + address.toString()}));
    const QString plan = j.documentPath(QStringLiteral("reading.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(writePlan(plan));
    }
    QVERIFY(j.start({plan}));
    const QString window = j.waitForWindow(QStringLiteral("reading\\.twvd - "), 60000);
    QVERIFY2(!window.isEmpty(), "the plan does not open");
    const QRect frame = x.windowGeometry(window);
    const QRect whole(0, 0, frame.width(), frame.height());
    QVERIFY(j.waitForStill(window, whole));
    j.shot(QStringLiteral("opened"));

    QVERIFY(j.focus(window));
    QVERIFY(j.keysAndWaitForChange(window, {QStringLiteral("alt+t")}, QRect(0, 25, 400, 400)));
    j.shot(QStringLiteral("tools-menu"));
    QVERIFY(j.keysAndWaitForChange(window, {QStringLiteral("z")}, whole));
    QVERIFY(j.waitForStill(window, whole));
    j.shot(QStringLiteral("panel"));

    // The panel docks at the window's right, below the two rows of tool bars where the views
    // begin: its buttons in a column, the tree beside them.
    const int viewsTop = 110;
    const QRect tree(frame.width() - 254, viewsTop + 17, 250, 370);
    const QPoint add(frame.width() - 279, viewsTop + 103);
    QVERIFY(x.click(window, add));
    QString authorize;
    QTRY_VERIFY_WITH_TIMEOUT(!(authorize = QString::fromUtf8(TestSupport::programFileBytes(opened)).trimmed()).isEmpty(),
                             60000);
    const QUrl page(authorize);
    QCOMPARE(page.adjusted(QUrl::RemoveQuery), address.resolved(QUrl(QStringLiteral("/oauth/authorize"))));
    const QUrlQuery asked(page);
    QCOMPARE(asked.queryItemValue(QStringLiteral("oauth_token")), QStringLiteral("rt"));
    // The person agrees on the service's page, which sends the browser back to the program.
    QUrl callback(asked.queryItemValue(QStringLiteral("oauth_callback"), QUrl::FullyDecoded));
    QVERIFY2(callback.host() == QLatin1String("127.0.0.1"), qPrintable(callback.toString()));
    QUrlQuery agreed;
    agreed.addQueryItem(QStringLiteral("oauth_token"), QStringLiteral("rt"));
    agreed.addQueryItem(QStringLiteral("oauth_verifier"), QStringLiteral("v123"));
    callback.setQuery(agreed);
    QVERIFY(j.waitForStill(window, tree));
    const QImage empty = j.grab(window, tree);
    QCOMPARE(browse(callback), 200);
    // The account's row is renamed once linked, and gains the arrow that opens it once its
    // lists are read.
    const QRect arrow(tree.left(), tree.top(), 18, 16);
    QTRY_VERIFY_WITH_TIMEOUT(j.grab(window, tree) != empty && inkPixels(j.grab(window, arrow)) > 5, 60000);
    QVERIFY(j.waitForStill(window, tree));
    j.shot(QStringLiteral("linked"));
    // The account's row names it after the service's user.
    const QRect accountName(tree.left() + 20, tree.top(), 150, 16);
    const QImage named = j.grab(window, accountName);

    // The account's row, opened with all below it.
    QVERIFY(j.clickAndWaitForChange(window, QPoint(tree.left() + 60, tree.top() + 8), tree));
    QVERIFY(j.keysAndWaitForChange(window, {QStringLiteral("asterisk")}, tree));
    QVERIFY(j.waitForStill(window, tree));
    j.shot(QStringLiteral("collections"));
    // The account, its two collections with a book under each, and the item in none.
    QCOMPARE(linesOfWriting(j.grab(window, tree)), 6);

    // The book in the first collection, dragged onto an empty part of the map.
    const QPoint book(tree.left() + 120, tree.top() + 45);
    const QPoint onMap(150, 600);
    QVERIFY(x.drag(window, book, onMap));
    QVERIFY2(!j.waitForWindow(QStringLiteral("reading\\.twvd\\* - "), 60000).isEmpty(), "the drop changes nothing");
    // The new idea is selected and pulses: a click on the empty map lets it go.
    // The map reaches down to its scroll bar, above the status bar.
    const QRect map(5, viewsTop, frame.width() - 330, 680 - viewsTop);
    QVERIFY(x.click(window, QPoint(map.right() - 40, map.bottom() - 20)));
    QVERIFY(j.waitForStill(window, map));
    j.shot(QStringLiteral("dropped"));

    // Saved, the map keeps the reference idea with the book's details.
    QVERIFY(j.focus(window));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("reading\\.twvd - "), 60000).isEmpty());
    QFile::copy(plan, j.besideShots(QStringLiteral("reading.twvd")));
    const QString saved = QString::fromUtf8(TestSupport::programFileBytes(plan));
    const QRegularExpressionMatch reference =
        QRegularExpression(QStringLiteral("<Reference [^>]*title=\"([^\"]*)\"[^>]*>(.*?)</Reference>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(saved);
    QVERIFY2(reference.hasMatch(), "the saved map holds no reference idea");
    QCOMPARE(reference.captured(1), QStringLiteral("On the Origin of Species"));
    const QString fields = reference.captured(2);
    for (const char *field : {"name=\"author\" type=\"String\" value=\"Darwin, Charles\"",
                              "name=\"year\" type=\"String\" value=\"1859\"",
                              "name=\"publisher\" type=\"String\" value=\"John Murray\"",
                              "name=\"address\" type=\"String\" value=\"London\""})
        QVERIFY2(fields.contains(QLatin1String(field)), field);
    QVERIFY2(reference.captured(0).contains(QLatin1String("reftype=\"book\"")), qPrintable(reference.captured(0)));
    // One idea only came: the book, not the collection or the account.
    QCOMPARE(saved.count(QStringLiteral("<Reference ")), 1);

    // The map shows its title beneath it, as a reference idea's: the lowest patch of the
    // plan's colour (the plan's idea above it shows in two, parted by its title) has writing
    // below it.
    const QVector<QRect> ideas = j.findPatches(window, QColor(0xfd, 0x8a, 0x5e));
    QVERIFY(ideas.size() >= 2);
    const QRect dropped = ideas.last();
    QVERIFY(map.contains(dropped));
    QVERIFY2(inkPixels(j.grab(window, QRect(dropped.left() - 20, dropped.bottom() + 2, dropped.width() + 40, 30))) > 40,
             "the reference idea's title does not show beneath it");

    // The link is remembered: after the program is quit and started again, Refresh reads the
    // account's library without the browser.
    QVERIFY(j.focus(window));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY2(j.waitForExit(60000), j.errorOutput().right(2000).constData());
    QVERIFY(j.start({plan}));
    const QString again = j.waitForWindow(QStringLiteral("reading\\.twvd - "), 60000);
    QVERIFY2(!again.isEmpty(), "the plan does not open again");
    QVERIFY(j.waitForStill(again, whole));
    // The window's commands follow the map once it is clicked.
    QVERIFY(x.click(again, QPoint(map.center().x(), map.bottom() - 20)));
    QVERIFY(j.waitForStill(again, whole));
    QVERIFY(j.focus(again));
    QVERIFY(j.keysAndWaitForChange(again, {QStringLiteral("alt+t")}, QRect(0, 25, 400, 400)));
    QVERIFY(j.keysAndWaitForChange(again, {QStringLiteral("z")}, whole));
    QVERIFY(j.waitForStill(again, whole));
    j.shot(QStringLiteral("panel-again"));
    QVERIFY2(inkPixels(j.grab(again, arrow)) <= 5, "the library is read before Refresh");
    QVERIFY2(linesOfWriting(j.grab(again, tree)) == 1, "the account is not remembered");
    QVERIFY2(j.grab(again, accountName) == named, "the account is not remembered under its name");
    const QPoint refresh(frame.width() - 279, viewsTop + 29);
    QVERIFY(x.click(again, refresh));
    QTRY_VERIFY_WITH_TIMEOUT(inkPixels(j.grab(again, arrow)) > 5, 60000);
    QVERIFY(j.clickAndWaitForChange(again, QPoint(tree.left() + 60, tree.top() + 8), tree));
    QVERIFY(j.keysAndWaitForChange(again, {QStringLiteral("asterisk")}, tree));
    QVERIFY(j.waitForStill(again, tree));
    j.shot(QStringLiteral("refreshed"));
    QCOMPARE(linesOfWriting(j.grab(again, tree)), 6);
    QCOMPARE(TestSupport::programFileBytes(opened).count('\n'), 1);

    // The article in the other collection copied with the panel's Copy button and pasted on
    // the map.
    QVERIFY(j.clickAndWaitForChange(again, QPoint(tree.left() + 120, tree.top() + 102), tree));
    QVERIFY(x.click(again, QPoint(frame.width() - 279, viewsTop + 66)));
    QVERIFY(x.click(again, QPoint(map.center().x(), map.bottom() - 20)));
    QVERIFY(x.keys({QStringLiteral("ctrl+v")}));
    QVERIFY2(!j.waitForWindow(QStringLiteral("reading\\.twvd\\* - "), 60000).isEmpty(), "the paste changes nothing");
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("reading\\.twvd - "), 60000).isEmpty());
    QVERIFY(x.click(again, QPoint(map.right() - 40, map.bottom() - 20)));
    QVERIFY(j.waitForStill(again, map));
    j.shot(QStringLiteral("pasted"));
    const QString pasted = QString::fromUtf8(TestSupport::programFileBytes(plan));
    QCOMPARE(pasted.count(QStringLiteral("<Reference ")), 2);
    QVERIFY(pasted.contains(QLatin1String("title=\"Galapagos Finches\"")));
    QVERIFY(pasted.contains(QLatin1String("value=\"Lack, David\"")));
    QVERIFY(j.kill());
}

TW_TEST_MAIN(tst_OnlineLibrary)
#include "tst_onlinelibrary.moc"
