/*
 * Checks the download classes against a small HTTP server in the same process, from a plain
 * transfer to redirects, logins, size and time limits and certificate questions. Tests set up
 * routes on the server, start a loader, a single-file handler or a queue, and compare what is
 * delivered with what the server was asked for. Several calls block in a dialog until the transfer
 * ends, so onNextModal() must be armed before them to read or answer that dialog. Server and
 * folder are new for each test, while the limits are process-wide and put back to their defaults
 * in cleanup().
 */
#include "core/Singleton.h"
#include "framework/net/AuthenticationDialog.h"
#include "framework/net/DownloadSingleFileHandler.h"
#include "framework/net/DownloadSingleFileHandlerSingleton.h"
#include "framework/net/HttpFileLoaderImpl.h"
#include "framework/net/NetPolicy.h"
#include "framework/net/UrlDownload.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/ModalStep.h"
#include "tests/support/TestRegistry.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslError>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <functional>

using namespace Orvan::UIUtil;
using TestSupport::onNextModal;

namespace {

// Receives downloads through SLOT() texts, as requesters do.
class Requester : public QObject
{
    Q_OBJECT
public:
    QList<QPair<QVariant, QByteArray>> data;
    QList<QPair<QVariant, int>> errors;
    // Filled by onBytes(), whose signature has no id. The slots with an id append to the lists
    // above instead.
    QByteArray bytes;
    int failures = 0;
    // Optional hook for a test that must look at something at the very moment data arrives.
    std::function<void()> onData;

public slots:
    void onDownloaded(const QVariant &id, const QByteArray &received)
    {
        // Stored before the hook runs, so the hook already finds the new entry.
        data.append({id, received});
        if (onData)
            onData();
    }
    void onFailed(const QVariant &id, int error) { errors.append({id, error}); }
    void onBytes(const QByteArray &received) { bytes = received; }
    void onError(int) { ++failures; }
};

// Servers that must be cut off, each with the limits that catch it and what the user is told.
void addLimitRows()
{
    // The columns are read in two places: serveLimitRow() fetches the kind and the two times,
    // while the tests fetch the reason and, for single files, the error code.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("error");

    // The 1 MiB in this text is the maxBytes that serveLimitRow() sets; the two must change
    // together.
    const QString tooLarge = QStringLiteral("the download is larger than 1 MiB, the most one download may take");
    // 300 ms of silence come long before 60000 ms in total, so only the silence limit can explain
    // the end.
    QTest::newRow("never answers") << "silent" << 300 << 60000 << "the server sent nothing for 300 ms"
                                   << int(QNetworkReply::TimeoutError);
    // The same limit must also catch a server that has already sent its 4096 bytes, so it has to
    // hold during the body and not just until the answer begins.
    QTest::newRow("stops sending midway") << "hang" << 300 << 60000 << "the server sent nothing for 300 ms"
                                          << int(QNetworkReply::TimeoutError);
    // Data keeps coming, and both time limits are far away, which leaves the size limit to end it.
    QTest::newRow("sends without end") << "endless" << 10000 << 60000 << tooLarge
                                       << int(QNetworkReply::UnknownContentError);
    // Ends on the announced length. Only a few bytes are sent, so counting received bytes would
    // not reach 1 MiB.
    QTest::newRow("declares more than may be taken") << "declared" << 10000 << 60000 << tooLarge
                                                     << int(QNetworkReply::UnknownContentError);
    // A piece every 20 ms keeps the silence limit of 10000 ms from running out, so the total of
    // 1000 ms has to stop it.
    QTest::newRow("trickles without end") << "trickle" << 10000 << 1000 << "the download took longer than 1 second"
                                          << int(QNetworkReply::TimeoutError);
}

// Serves /limit as the kind of server a row names, and sets the row's limits with 1 MiB of size.
QUrl serveLimitRow(LocalHttpServer &server)
{
    // QFETCH reads from the row of the running test, so this helper works only in tests whose data
    // function called addLimitRows().
    QFETCH(QString, kind);
    QFETCH(int, silenceMs);
    QFETCH(int, totalMs);
    LocalHttpServer::Route route;
    route.silent = kind == QLatin1String("silent");
    route.endless = kind == QLatin1String("endless");
    route.trickleMs = kind == QLatin1String("trickle") ? 20 : 0;
    if (kind == QLatin1String("declared")) {
        // Twice the limit of 1 MiB, while the body is much shorter than announced.
        route.declaredLength = 2 * 1024 * 1024;
        route.body = "the first bytes";
    }
    if (kind == QLatin1String("hang")) {
        route.hang = true;
        route.body = QByteArray(4096, 'x');
    }
    // The route is handed over after its fields are filled in.
    server.setRoute(QStringLiteral("/limit"), route);
    NetPolicy::Limits limits;
    limits.maxBytes = 1024 * 1024;
    limits.silenceMs = silenceMs;
    limits.totalMs = totalMs;
    // These limits hold for the whole process and stay until cleanup() sets the defaults again.
    NetPolicy::setLimits(limits);
    return server.url(QStringLiteral("/limit"));
}

// Gives empty bytes when the file cannot be opened, so an empty result does not tell a missing
// file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_Downloads : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The HTTP file loader.
    void loadsIntoMemory();
    void headersStayWithTheirHost();
    void parentClosedDuringADownload();
    void loadsIntoFile();
    void existingTargetIsNeverTouched();
    void unwritableTargetFails();
    void relativeRedirectIsResolved();
    void cancelRemovesThePartialFile();
    void errorStatusIsAFailure_data();
    void errorStatusIsAFailure();
    void redirectsAreBounded_data();
    void redirectsAreBounded();
    void authenticationFormIsPrefilled();

    // The framework's URL download helpers.
    void invalidUrlFailsAtOnce();
    void downloadUrlReportsTheLoader();
    void downloadUrlToFileWritesOnlyOnSuccess();

    // Single-file downloads and their queue.
    void singleFileWaitsForTheBytes();
    void singleFileFailureGivesNothing();
    void singleFileCancelGivesNothing();
    void wholeLengthReportedBeforeTheEndKeepsWaiting();
    void singleFileInTheBackground();
    void singleFileAsksForCredentials_data();
    void singleFileAsksForCredentials();
    void queueRunsOneAfterTheOther();
    void queueSkipsDeletedReceivers();

    // Size and time limits.
    void limitsCutOffTheLoader_data();
    void limitsCutOffTheLoader();
    void limitsCutOffSingleFiles_data();
    void limitsCutOffSingleFiles();
    void sizeLimitHoldsToTheByte_data();
    void sizeLimitHoldsToTheByte();
    void answeringAQuestionIsNoSilence();

    // Policy.
    void redirectPolicy_data();
    void redirectPolicy();
    void passwordsAreNeverShown();
    void targetNamesStayInTheFolder_data();
    void targetNamesStayInTheFolder();
    void sslErrorsAreListed();
    void sslWarningDefaultsToAbort_data();
    void sslWarningDefaultsToAbort();
    void authenticationDialogFields();

private:
    // A page only for "ann" with the password "right"; the URL names the user.
    QUrl secretUrl();

    // Created by init() for each test, so routes and request counts start from nothing.
    std::unique_ptr<LocalHttpServer> m_server;
    // The temporary folder for targets. Tests list it in full to prove that no file was left, so
    // nothing else may be written there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Downloads::init()
{
    m_server = std::make_unique<LocalHttpServer>();
    // Without a listening server the tests could only fail in confusing ways, so the setup stops
    // here.
    QVERIFY(m_server->isListening());
    m_dir = std::make_unique<QTemporaryDir>();
    m_server->setBody(QStringLiteral("/map.twvd"), QByteArray("<map>ideas</map>"));
}

void tst_Downloads::cleanup()
{
    // Tests lower the limits to tiny values; without this the next test's downloads would be cut
    // off by them.
    NetPolicy::setLimits(NetPolicy::Limits());
    Orvan::Util::Singleton::destroyAll();
    m_server.reset();
    // Objects given to deleteLater() would otherwise wait for the next event loop, which belongs
    // to the following test. Sending the deferred deletes now ends them with the test that made
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Registers the protected page anew on each call and returns its URL with the user but no
// password, so the loader has to ask.
QUrl tst_Downloads::secretUrl()
{
    LocalHttpServer::Route secret;
    secret.body = "members only";
    secret.credentials = "ann:right";
    m_server->setRoute(QStringLiteral("/secret"), secret);
    QUrl url = m_server->url(QStringLiteral("/secret"));
    url.setUserName(QStringLiteral("ann"));
    return url;
}

void tst_Downloads::loadsIntoMemory()
{
    HttpFileLoaderImpl loader;
    const QUrl url = m_server->url(QStringLiteral("/map.twvd"));
    // An empty target name asks for the bytes in memory, to be read from data() later.
    QVERIFY(loader.startDownload(url, QString()));
    QCOMPARE(loader.windowTitle(), QStringLiteral("Download Progress"));
    QCOMPARE(loader.labelText(), QStringLiteral("Downloading %1.").arg(url.toDisplayString()));
    // Waits with a running event loop, which both the loader and the server need, as they share
    // this thread.
    QTRY_VERIFY(loader.isFinished());
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::Finished));
    QCOMPARE(loader.data(), QByteArray("<map>ideas</map>"));
    QCOMPARE(loader.statusText(), QStringLiteral("Download of %1 finished.").arg(url.toDisplayString()));
}

void tst_Downloads::loadsIntoFile()
{
    HttpFileLoaderImpl loader;
    loader.setLabel(QStringLiteral("Fetching the map"));
    const QString target = m_dir->filePath(QStringLiteral("map.twvd"));
    const QUrl url = m_server->url(QStringLiteral("/map.twvd"));
    QVERIFY(loader.startDownload(url, target));
    // A label set beforehand replaces the default text with the URL.
    QCOMPARE(loader.labelText(), QStringLiteral("Fetching the map"));
    QTRY_VERIFY(loader.isFinished());
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::Finished));
    QCOMPARE(readFile(target), QByteArray("<map>ideas</map>"));
    // The bytes went to the file, so the loader keeps none of them in memory.
    QVERIFY(loader.data().isEmpty());
    QCOMPARE(loader.statusText(), QStringLiteral("Downloaded %1 to %2.").arg(url.toDisplayString(), target));
}

void tst_Downloads::existingTargetIsNeverTouched()
{
    const QString target = m_dir->filePath(QStringLiteral("mine.twvd"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Content that differs from the served page, so that overwriting would show.
    file.write("my own map");
    file.close();

    HttpFileLoaderImpl loader;
    QVERIFY(!loader.startDownload(m_server->url(QStringLiteral("/map.twvd")), target));
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::FileExists));
    QCOMPARE(loader.statusText(), QStringLiteral("File '%1' already exists.").arg(target));
    // Gives a request that was sent in spite of the refusal time to arrive, since the count below
    // would otherwise be zero too early.
    QTest::qWait(50);
    QCOMPARE(m_server->requestCount(QStringLiteral("/map.twvd")), 0);
    QCOMPARE(readFile(target), QByteArray("my own map"));
}

void tst_Downloads::unwritableTargetFails()
{
    // The folders in between do not exist, so opening fails. startDownload() must report that at
    // once by returning false, before the network is involved.
    const QString target = m_dir->filePath(QStringLiteral("no/such/folder/map.twvd"));
    HttpFileLoaderImpl loader;
    QVERIFY(!loader.startDownload(m_server->url(QStringLiteral("/map.twvd")), target));
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::CannotOpenFile));
    QCOMPARE(loader.statusText(), QStringLiteral("Failed to open '%1' for writing.").arg(target));
}

void tst_Downloads::relativeRedirectIsResolved()
{
    // Resolved against /old/map this leads to /new/map.bin: the last part goes, and the two dots
    // leave the folder.
    m_server->setRedirect(QStringLiteral("/old/map"), "../new/map.bin");
    m_server->setBody(QStringLiteral("/new/map.bin"), QByteArray("moved content"));
    const QString target = m_dir->filePath(QStringLiteral("map.bin"));
    HttpFileLoaderImpl loader;
    QVERIFY(loader.startDownload(m_server->url(QStringLiteral("/old/map")), target));
    QTRY_VERIFY(loader.isFinished());
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::Finished));
    QCOMPARE(readFile(target), QByteArray("moved content"));
    // Exactly one request for each address, in this order, shows that the redirect was followed
    // once and the first page not fetched again.
    QCOMPARE(m_server->requestOrder(), (QStringList{QStringLiteral("/old/map"), QStringLiteral("/new/map.bin")}));
}

void tst_Downloads::cancelRemovesThePartialFile()
{
    LocalHttpServer::Route slow;
    slow.body = QByteArray(4096, 'x');
    // The server sends the 4096 bytes and then keeps the connection open, so the download is
    // certain to be unfinished when it is cancelled.
    slow.hang = true;
    m_server->setRoute(QStringLiteral("/big.bin"), slow);
    const QString target = m_dir->filePath(QStringLiteral("big.bin"));
    HttpFileLoaderImpl loader;
    QVERIFY(loader.startDownload(m_server->url(QStringLiteral("/big.bin")), target));
    QTRY_COMPARE(loader.bytesReceived(), qint64(4096));
    // All bytes have arrived, yet the target name must not appear before the download has
    // succeeded.
    QVERIFY(!QFileInfo::exists(target));

    auto *cancel = loader.findChild<QPushButton *>();
    QVERIFY(cancel);
    // The click is handled directly, without a turn of the event loop, so the loader must be
    // finished when it returns.
    cancel->click();
    QVERIFY(loader.isFinished());
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::Cancelled));
    QVERIFY(loader.statusText().startsWith(QStringLiteral("Download error ")));
    // Neither the target nor a partial copy beside it stays.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_Downloads::errorStatusIsAFailure_data()
{
    QTest::addColumn<bool>("intoFile");
    QTest::newRow("into memory") << false;
    QTest::newRow("into a file") << true;
}

void tst_Downloads::errorStatusIsAFailure()
{
    QFETCH(bool, intoFile);
    // An empty string selects the download into memory, so one body covers both ways.
    const QString target = intoFile ? m_dir->filePath(QStringLiteral("missing.twvd")) : QString();
    HttpFileLoaderImpl loader;
    // Starting succeeds even though the page does not exist, because the server's answer comes
    // later.
    QVERIFY(loader.startDownload(m_server->url(QStringLiteral("/missing.twvd")), target));
    QTRY_VERIFY(loader.isFinished());
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::NetworkError));
    // Let the reply finish too; the error page never becomes content.
    QTRY_VERIFY(loader.statusText().startsWith(QStringLiteral("Download failed: ")));
    QVERIFY(loader.data().isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_Downloads::headersStayWithTheirHost()
{
    // Another port is another host: a key header sent to the first must not reach it.
    LocalHttpServer elsewhere;
    // A second server on the same machine, which differs from the first by its port alone.
    elsewhere.setBody(QStringLiteral("/there"), QByteArray("moved"));
    // The chain is /start, then /here on the same server, then /there on the other one. It has a
    // step that must keep the header and one that must drop it.
    m_server->setRedirect(QStringLiteral("/here"), elsewhere.url(QStringLiteral("/there")).toEncoded());
    m_server->setRedirect(QStringLiteral("/start"), "/here");
    bool ok = false;
    QString errorText;
    const QByteArray bytes = Orvan::UIUtil::downloadUrl(m_server->url(QStringLiteral("/start")), nullptr, &ok,
                                                        &errorText, QString(), {{"X-Api-Key", "secret"}});
    QVERIFY2(ok, qPrintable(errorText));
    QCOMPARE(bytes, QByteArray("moved"));
    // Both requests to the first server must carry the header, so it survives a redirect that
    // stays on the host.
    QCOMPARE(m_server->requests().size(), 2);
    for (const QByteArray &request : m_server->requests())
        QVERIFY(request.contains("X-Api-Key: secret"));
    QCOMPARE(elsewhere.requests().size(), 1);
    QVERIFY(!elsewhere.requests().first().contains("secret"));
}

void tst_Downloads::parentClosedDuringADownload()
{
    LocalHttpServer::Route slow;
    slow.body = QByteArray(64, 'x');
    slow.hang = true;
    m_server->setRoute(QStringLiteral("/slow"), slow);
    auto *window = new QWidget;
    // Deletes the window while downloadUrl() below is still waiting in its dialog. The window is
    // also the timer's context, and the hanging route makes sure that the wait has not ended by
    // itself.
    QTimer::singleShot(200, window, [window] { delete window; });
    // Starts as true, so that the check further down proves it was written.
    bool ok = true;
    QString errorText;
    const QByteArray bytes =
        Orvan::UIUtil::downloadUrl(m_server->url(QStringLiteral("/slow")), window, &ok, &errorText, QString());
    // The call must come back after its parent has gone, report a failure and name the
    // cancellation as the reason.
    QVERIFY(!ok);
    QVERIFY(bytes.isEmpty());
    QVERIFY(errorText.contains(QLatin1String("cancelled")));
}

void tst_Downloads::redirectsAreBounded_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("requests");
    // The first request plus MaxRedirects followed ones: the server is asked that often before the
    // loader gives up. The other rows stop after one request, because their target is refused at
    // once.
    QTest::newRow("endless loop") << QByteArray("/loop") << NetPolicy::MaxRedirects + 1;
    QTest::newRow("to a local file") << QByteArray("file:///etc/passwd") << 1;
    QTest::newRow("to another scheme") << QByteArray("ftp://127.0.0.1/x") << 1;
}

void tst_Downloads::redirectsAreBounded()
{
    QFETCH(QByteArray, location);
    QFETCH(int, requests);
    // The address points to itself in the loop row, so its request count equals the length of the
    // chain.
    m_server->setRedirect(QStringLiteral("/loop"), location);
    HttpFileLoaderImpl loader;
    QVERIFY(loader.startDownload(m_server->url(QStringLiteral("/loop")), QString()));
    QTRY_VERIFY(loader.isFinished());
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::NetworkError));
    QVERIFY(loader.data().isEmpty());
    QCOMPARE(m_server->requestCount(QStringLiteral("/loop")), requests);
}

void tst_Downloads::authenticationFormIsPrefilled()
{
    QUrl url = secretUrl();
    // The server refuses this password, and that is what brings up the form.
    url.setPassword(QStringLiteral("wrong"));

    QString site, user, password;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    bool warned = false;
    // Armed before the download starts, because the form blocks inside its own event loop. What it
    // shows is copied out here and compared later, when the form may no longer exist.
    onNextModal<QWidget>([&](QWidget *dialog) {
        site = dialog->findChild<QLabel *>(QStringLiteral("siteDescription"))->text();
        warned = dialog->findChild<QLabel *>(QStringLiteral("unencryptedWarning"))->isVisibleTo(dialog);
        auto *userEdit = dialog->findChild<QLineEdit *>(QStringLiteral("userEdit"));
        auto *passwordEdit = dialog->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
        user = userEdit->text();
        password = passwordEdit->text();
        echo = passwordEdit->echoMode();
        // Corrects the password, so that the accepted form leads to a successful second attempt.
        passwordEdit->setText(QStringLiteral("right"));
        static_cast<QDialog *>(dialog)->accept();
    }, "siteDescription");
    HttpFileLoaderImpl loader;
    QVERIFY(loader.startDownload(url, QString()));
    QTRY_VERIFY(loader.isFinished());
    // The site text joins the realm sent by the server with the host name.
    QCOMPARE(site, QStringLiteral("Maps at 127.0.0.1"));
    QCOMPARE(user, QStringLiteral("ann"));
    QCOMPARE(password, QStringLiteral("wrong"));
    QCOMPARE(echo, QLineEdit::Password);
    // Plain http: the form says that the password travels readable.
    QVERIFY(warned);
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::Finished));
    QCOMPARE(loader.data(), QByteArray("members only"));
    // The rejected password was part of the URL, and the final status text names that URL, so it
    // must have been left out.
    QVERIFY(!loader.statusText().contains(QStringLiteral("wrong")));
}

void tst_Downloads::invalidUrlFailsAtOnce()
{
    // Stands by to answer a dialog with Cancel, so the test would not hang if one came up.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    bool ok = true;
    QString error;
    // In strict mode the blank in the host name makes the URL invalid instead of being corrected.
    const QUrl url(QStringLiteral("http://exa mple.org/"), QUrl::StrictMode);
    QVERIFY(!url.isValid());
    QVERIFY(downloadUrl(url, nullptr, &ok, &error, QString()).isEmpty());
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("URL '%1' is not valid").arg(url.toDisplayString()));
    // No window remains either, so the refusal happened without a progress dialog being left
    // behind.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void tst_Downloads::downloadUrlReportsTheLoader()
{
    bool ok = false;
    QString error;
    QCOMPARE(downloadUrl(m_server->url(QStringLiteral("/map.twvd")), nullptr, &ok, &error, QString()),
             QByteArray("<map>ideas</map>"));
    QVERIFY(ok);

    const QUrl missing = m_server->url(QStringLiteral("/gone"));
    // ok is still true from the first download, so the check below shows that a failure resets it.
    QVERIFY(downloadUrl(missing, nullptr, &ok, &error, QString()).isEmpty());
    QVERIFY(!ok);
    // Only the beginning is compared, because the rest depends on the wording of the network
    // error.
    QVERIFY(error.startsWith(QStringLiteral("Failed to download URL '%1'. Download ").arg(missing.toDisplayString())));
}

void tst_Downloads::downloadUrlToFileWritesOnlyOnSuccess()
{
    QString error;
    const QString target = m_dir->filePath(QStringLiteral("copy.twvd"));
    QVERIFY(!downloadUrlToFile(m_server->url(QStringLiteral("/gone")), target, nullptr, &error));
    // The failed download must not leave an empty file, and the same name is used for the
    // successful one next.
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!error.isEmpty());

    QVERIFY(downloadUrlToFile(m_server->url(QStringLiteral("/map.twvd")), target, nullptr, &error));
    QCOMPARE(readFile(target), QByteArray("<map>ideas</map>"));

    // Downloaded but not written (the name is a folder's): the reason is told as well.
    error.clear();
    QVERIFY(!downloadUrlToFile(m_server->url(QStringLiteral("/map.twvd")), m_dir->path(), nullptr, &error));
    QVERIFY(!error.isEmpty());
}

void tst_Downloads::singleFileWaitsForTheBytes()
{
    // A permanent redirect, so the bytes come from the second address.
    m_server->setRedirect(QStringLiteral("/short"), "/map.twvd", 301);
    // With no receiver and false for the background flag, the call waits in its dialog and returns
    // the bytes themselves.
    const QByteArray bytes = DownloadSingleFileHandler::download(m_server->url(QStringLiteral("/short")),
                                                                 nullptr, nullptr, nullptr, nullptr,
                                                                 false, QString());
    QCOMPARE(bytes, QByteArray("<map>ideas</map>"));
    QCOMPARE(m_server->requestCount(QStringLiteral("/map.twvd")), 1);
}

void tst_Downloads::singleFileFailureGivesNothing()
{
    // The 404 page is not the content asked for.
    QVERIFY(DownloadSingleFileHandler::download(m_server->url(QStringLiteral("/gone")), nullptr, nullptr,
                                                nullptr, nullptr, false, QString())
                .isEmpty());
    // The address leads back to itself, so the handler has to stop on its own and return nothing.
    m_server->setRedirect(QStringLiteral("/loop"), "/loop");
    QVERIFY(DownloadSingleFileHandler::download(m_server->url(QStringLiteral("/loop")), nullptr, nullptr,
                                                nullptr, nullptr, false, QString())
                .isEmpty());
    // The same bound as for the loader: the first request and MaxRedirects more.
    QCOMPARE(m_server->requestCount(QStringLiteral("/loop")), NetPolicy::MaxRedirects + 1);
}

void tst_Downloads::singleFileCancelGivesNothing()
{
    LocalHttpServer::Route slow;
    slow.body = QByteArray(1024, 'x');
    // The download never completes by itself, so the call can only return because of the click
    // below.
    slow.hang = true;
    m_server->setRoute(QStringLiteral("/slow"), slow);
    QUrl url = m_server->url(QStringLiteral("/slow"));
    url.setUserName(QStringLiteral("ann"));
    url.setPassword(QStringLiteral("hidden"));
    QString label;
    // Runs while download() blocks in the dialog. The label is copied before the click, since the
    // handler may be gone once the call returns.
    onNextModal<DownloadSingleFileHandler>([&label](DownloadSingleFileHandler *handler) {
        label = handler->labelText();
        handler->findChild<QPushButton *>()->click();
    });
    QVERIFY(DownloadSingleFileHandler::download(url, nullptr, nullptr, nullptr, nullptr, false, QString())
                .isEmpty());
    // The user name stays visible in the label, but the password from the same URL is left out.
    QVERIFY(label.startsWith(QStringLiteral("Loading http://ann@127.0.0.1:")));
    QVERIFY(!label.contains(QStringLiteral("hidden")));
}

void tst_Downloads::wholeLengthReportedBeforeTheEndKeepsWaiting()
{
    LocalHttpServer::Route slow;
    slow.body = QByteArray(1024, 'x');
    // Keeps the real transfer open, so that the faked progress report is the only thing that could
    // end the wait.
    slow.hang = true;
    m_server->setRoute(QStringLiteral("/slow"), slow);
    bool waited = false;
    onNextModal<DownloadSingleFileHandler>([&waited](DownloadSingleFileHandler *handler) {
        // The network reports the last bytes and its end separately; a loaded machine can run
        // the wait's loop between the two.
        handler->onUpdateDataReadyProgress(1024, 1024);
        // Looks at the dialog right after the report: it must still be shown and still be the
        // active modal window.
        waited = handler->isVisible() && QApplication::activeModalWidget() == handler;
        // Now cancels, since the hanging server would otherwise keep the call waiting.
        handler->findChild<QPushButton *>()->click();
    });
    DownloadSingleFileHandler::download(m_server->url(QStringLiteral("/slow")), nullptr, nullptr, nullptr, nullptr,
                                        false, QString());
    QVERIFY2(waited, "a progress report of the whole length ended the wait");
}

void tst_Downloads::singleFileInTheBackground()
{
    Requester requester;
    // The true flag sends the download to the background: the call returns at once with nothing,
    // and the bytes reach the slot later.
    QVERIFY(DownloadSingleFileHandler::download(m_server->url(QStringLiteral("/map.twvd")), nullptr,
                                                &requester, SLOT(onBytes(QByteArray)), SLOT(onError(int)),
                                                true, QString())
                .isEmpty());
    QTRY_COMPARE(requester.bytes, QByteArray("<map>ideas</map>"));

    DownloadSingleFileHandler::download(m_server->url(QStringLiteral("/gone")), nullptr, &requester,
                                        SLOT(onBytes(QByteArray)), SLOT(onError(int)), true, QString());
    QTRY_COMPARE(requester.failures, 1);
    // The failure went to the error slot alone and did not overwrite the bytes of the earlier
    // download.
    QCOMPARE(requester.bytes, QByteArray("<map>ideas</map>"));
}

void tst_Downloads::singleFileAsksForCredentials_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("credentials given") << true;
    QTest::newRow("declined") << false;
}

void tst_Downloads::singleFileAsksForCredentials()
{
    QFETCH(bool, accept);
    QUrl url = secretUrl();

    QString site, user;
    bool warned = false;
    // Answers the handler's own dialog, which is a different class with other field names than the
    // form of the file loader.
    onNextModal<AuthenticationDialog>([&](AuthenticationDialog *dialog) {
        site = dialog->siteDescription();
        user = dialog->userName();
        warned = dialog->findChild<QLabel *>(QStringLiteral("unencryptedWarning"))->isVisibleTo(dialog);
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("passwordLE"));
        // Typed in both rows, so in the declined one it is the Cancel button that matters and not
        // a missing password.
        QTest::keyClicks(password, QStringLiteral("right"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    const QByteArray bytes =
        DownloadSingleFileHandler::download(url, nullptr, nullptr, nullptr, nullptr, false, QString());
    QCOMPARE(site, QStringLiteral("Maps at 127.0.0.1"));
    QCOMPARE(user, QStringLiteral("ann"));
    // The test server speaks plain http, so the dialog has to show its warning about an
    // unencrypted connection.
    QVERIFY(warned);
    // Declined: the server's refusal page is no content.
    QCOMPARE(bytes, accept ? QByteArray("members only") : QByteArray());
}

void tst_Downloads::queueRunsOneAfterTheOther()
{
    m_server->setBody(QStringLiteral("/a"), QByteArray("first"));
    m_server->setBody(QStringLiteral("/b"), QByteArray("second"));
    Requester requester;
    // Holds -1 until the first delivery, so that a later one does not replace the number.
    int requestsForBWhenAArrived = -1;
    // The first delivery records how often /b had been requested by then. Zero means that the
    // second download had not begun.
    requester.onData = [&] {
        if (requestsForBWhenAArrived < 0)
            requestsForBWhenAArrived = m_server->requestCount(QStringLiteral("/b"));
    };
    // The id is passed back to the slots unchanged, which is how the requester tells the downloads
    // apart.
    DownloadSingleFileHandlerSingleton::queueDownload(QStringLiteral("a"), m_server->url(QStringLiteral("/a")),
                                                      nullptr, &requester,
                                                      SLOT(onDownloaded(QVariant, QByteArray)),
                                                      SLOT(onFailed(QVariant, int)), QString());
    DownloadSingleFileHandlerSingleton::queueDownload(QStringLiteral("b"), m_server->url(QStringLiteral("/b")),
                                                      nullptr, &requester,
                                                      SLOT(onDownloaded(QVariant, QByteArray)),
                                                      SLOT(onFailed(QVariant, int)), QString());
    // No error slot: a failure reaches nobody, and the queue goes on.
    DownloadSingleFileHandlerSingleton::queueDownload(QStringLiteral("c"), m_server->url(QStringLiteral("/gone")),
                                                      nullptr, &requester,
                                                      SLOT(onDownloaded(QVariant, QByteArray)), nullptr,
                                                      QString());
    // Last in the queue and given an error slot, so its error also signals that the three before
    // it are done.
    DownloadSingleFileHandlerSingleton::queueDownload(QStringLiteral("d"), m_server->url(QStringLiteral("/gone")),
                                                      nullptr, &requester,
                                                      SLOT(onDownloaded(QVariant, QByteArray)),
                                                      SLOT(onFailed(QVariant, int)), QString());
    // Waiting for this single error covers the whole queue. The list would hold two entries if the
    // failure of "c" had been reported as well.
    QTRY_COMPARE(requester.errors.size(), 1);
    QCOMPARE(requester.data.size(), 2);
    QCOMPARE(requester.data.at(0).first.toString(), QStringLiteral("a"));
    QCOMPARE(requester.data.at(0).second, QByteArray("first"));
    QCOMPARE(requester.data.at(1).first.toString(), QStringLiteral("b"));
    QCOMPARE(requester.errors.at(0).first.toString(), QStringLiteral("d"));
    QCOMPARE(requestsForBWhenAArrived, 0);
    // Both failing downloads were requested, in queue order, so the silent failure of "c" did not
    // stop the one after it.
    QCOMPARE(m_server->requestOrder(),
             (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/gone"), QStringLiteral("/gone")}));
}

void tst_Downloads::queueSkipsDeletedReceivers()
{
    // On the heap so that it can be deleted while its download is still queued or running.
    auto *gone = new Requester;
    Requester stays;
    DownloadSingleFileHandlerSingleton::queueDownload(1, m_server->url(QStringLiteral("/map.twvd")), nullptr,
                                                      gone, SLOT(onDownloaded(QVariant, QByteArray)),
                                                      nullptr, QString());
    DownloadSingleFileHandlerSingleton::queueDownload(2, m_server->url(QStringLiteral("/map.twvd")), nullptr,
                                                      &stays, SLOT(onDownloaded(QVariant, QByteArray)),
                                                      nullptr, QString());
    // No event loop has run since the downloads were queued, so nothing can have been delivered to
    // this object yet.
    delete gone;
    QTRY_COMPARE(stays.data.size(), 1);
    QCOMPARE(stays.data.first().first.toInt(), 2);
    // Both downloads asked the server: the deleted receiver loses its delivery, but its request is
    // still made and the next one follows.
    QCOMPARE(m_server->requestCount(QStringLiteral("/map.twvd")), 2);
}

void tst_Downloads::limitsCutOffTheLoader_data()
{
    addLimitRows();
}

void tst_Downloads::limitsCutOffTheLoader()
{
    QFETCH(QString, reason);
    // Sets the route and the limits of the row, and must come before the loader starts.
    const QUrl url = serveLimitRow(*m_server);
    const QString target = m_dir->filePath(QStringLiteral("limit.bin"));
    HttpFileLoaderImpl loader;
    QVERIFY(loader.startDownload(url, target));
    // Allows more than the usual five seconds, because filling or timing out a download can take
    // long on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 30000);
    QCOMPARE(loader.status(), int(HttpFileLoaderImpl::NetworkError));
    // The text given to the user must name the limit that ended the download, not a general
    // network error.
    QCOMPARE(loader.statusText(), QStringLiteral("Download failed: %1.").arg(reason));
    QVERIFY(loader.data().isEmpty());
    // Nothing of what came stays on disk, under the target name or beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Into memory, and through the framework's helper, which passes the reason on.
    bool ok = true;
    // The same URL is fetched a second time; the route and the limits are still in force.
    QString error;
    QVERIFY(downloadUrl(url, nullptr, &ok, &error, QString()).isEmpty());
    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("Failed to download URL '%1'. Download failed: %2.").arg(url.toDisplayString(), reason));
}

void tst_Downloads::limitsCutOffSingleFiles_data()
{
    addLimitRows();
}

void tst_Downloads::limitsCutOffSingleFiles()
{
    QFETCH(QString, reason);
    QFETCH(int, error);
    const QUrl url = serveLimitRow(*m_server);

    // Used without its dialog here, so that signals, error code and text can be watched directly.
    DownloadSingleFileHandler handler;
    QSignalSpy failures(&handler, &DownloadSingleFileHandler::downloadError);
    QSignalSpy deliveries(&handler, &DownloadSingleFileHandler::dataDownloaded);
    handler.startRequest(url);
    // Waits for exactly one error signal; a second one arriving during the wait would not go
    // unnoticed.
    QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, 30000);
    QCOMPARE(failures.first().first().toInt(), error);
    QCOMPARE(handler.errorText(), reason);
    QVERIFY(handler.data().isEmpty());
    // Bytes that came before the cut must not be passed on as if they were the whole content.
    QCOMPARE(deliveries.count(), 0);

    // The caller waiting in the dialog gets nothing back, and gets it back at all.
    QVERIFY(DownloadSingleFileHandler::download(url, nullptr, nullptr, nullptr, nullptr, false, QString()).isEmpty());
}

void tst_Downloads::sizeLimitHoldsToTheByte_data()
{
    // The body is 1000 bytes long. A limit of 1000 takes it and a limit of 999 does not, whether
    // or not the length is announced.
    QTest::addColumn<bool>("declared");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<bool>("taken");
    QTest::newRow("length declared, at the limit") << true << qint64(1000) << true;
    QTest::newRow("length declared, one byte over") << true << qint64(999) << false;
    QTest::newRow("no length, at the limit") << false << qint64(1000) << true;
    QTest::newRow("no length, one byte over") << false << qint64(999) << false;
}

void tst_Downloads::sizeLimitHoldsToTheByte()
{
    QFETCH(bool, declared);
    QFETCH(qint64, maxBytes);
    QFETCH(bool, taken);
    const QByteArray body(1000, 'b');
    LocalHttpServer::Route route;
    route.body = body;
    // Without an announced length the excess shows only when the bytes arrive, so this goes
    // through a different check than the declared length.
    route.unsized = !declared;
    m_server->setRoute(QStringLiteral("/exact"), route);
    NetPolicy::Limits limits;
    // Only the size is changed; the time limits keep their defaults.
    limits.maxBytes = maxBytes;
    NetPolicy::setLimits(limits);

    const QUrl url = m_server->url(QStringLiteral("/exact"));
    HttpFileLoaderImpl loader;
    QVERIFY(loader.startDownload(url, QString()));
    QTRY_VERIFY(loader.isFinished());
    QCOMPARE(loader.status(), int(taken ? HttpFileLoaderImpl::Finished : HttpFileLoaderImpl::NetworkError));
    // One byte too many gives nothing at all, not the first 999 bytes.
    QCOMPARE(loader.data(), taken ? body : QByteArray());
    QCOMPARE(DownloadSingleFileHandler::download(url, nullptr, nullptr, nullptr, nullptr, false, QString()),
             taken ? body : QByteArray());
}

// The time a person takes over the password question is not the server's silence.
void tst_Downloads::answeringAQuestionIsNoSilence()
{
    NetPolicy::Limits limits;
    // The question below stays open for twice this time, so a silence timer that kept running
    // would end the download.
    limits.silenceMs = 1500;
    NetPolicy::setLimits(limits);
    QElapsedTimer asked;
    onNextModal<QWidget>([&](QWidget *dialog) {
        asked.start();
        // Polls from within the dialog's event loop, because a blocking wait would also hold back
        // the timers under test. As a child of the dialog it goes away together with it.
        auto *answer = new QTimer(dialog);
        answer->setInterval(10);
        QObject::connect(answer, &QTimer::timeout, dialog, [&asked, dialog, answer] {
            // Keeps the dialog open until 3000 ms have passed.
            if (asked.elapsed() < 2 * 1500)
                return;
            answer->stop();
            dialog->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("right"));
            static_cast<QDialog *>(dialog)->accept();
        });
        // The callback returns right after this, and the answer follows from the timer.
        answer->start();
    }, "siteDescription");
    HttpFileLoaderImpl loader;
    QVERIFY(loader.startDownload(secretUrl(), QString()));
    QTRY_VERIFY_WITH_TIMEOUT(loader.isFinished(), 30000);
    // Confirms that the question was really asked and left open long enough for the result to mean
    // something.
    QVERIFY(asked.elapsed() >= 2 * 1500);
    QCOMPARE(loader.statusText(), QStringLiteral("Download of %1 finished.").arg(secretUrl().toDisplayString()));
    QCOMPARE(loader.data(), QByteArray("members only"));
}

void tst_Downloads::redirectPolicy_data()
{
    // Http and https may lead to each other only upwards, and other schemes are refused.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("http to https") << "http://a/x" << "https://b/y" << true;
    QTest::newRow("http to http") << "http://a/x" << "http://b/y" << true;
    QTest::newRow("https to https") << "https://a/x" << "https://b/y" << true;
    // Refused even on the same host, because an encrypted request would go on in plain text.
    QTest::newRow("https down to http") << "https://a/x" << "http://a/x" << false;
    QTest::newRow("to a local file") << "http://a/x" << "file:///etc/passwd" << false;
    QTest::newRow("to ftp") << "http://a/x" << "ftp://a/x" << false;
    // QUrl turns the scheme into lower case, so capitals do not get round the rule.
    QTest::newRow("scheme in capitals") << "HTTPS://a/x" << "HTTP://a/x" << false;
}

void tst_Downloads::redirectPolicy()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(NetPolicy::isAllowedRedirect(QUrl(from), QUrl(to)), allowed);
}

void tst_Downloads::passwordsAreNeverShown()
{
    HttpFileLoaderImpl loader;
    QUrl url = m_server->url(QStringLiteral("/map.twvd"));
    url.setUserName(QStringLiteral("ann"));
    url.setPassword(QStringLiteral("s3cret"));
    QVERIFY(loader.startDownload(url, QString()));
    // Checked while the download has just begun, and the status text is checked after its end,
    // since both texts name the URL.
    QVERIFY(!loader.labelText().contains(QStringLiteral("s3cret")));
    QTRY_VERIFY(loader.isFinished());
    QVERIFY(!loader.statusText().contains(QStringLiteral("s3cret")));
    // The user name is kept, and the port is filled in from the server because it differs between
    // runs.
    QCOMPARE(NetPolicy::displayText(url), QStringLiteral("http://ann@127.0.0.1:%1/map.twvd").arg(m_server->serverPort()));
}

void tst_Downloads::targetNamesStayInTheFolder_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "http://h/maps/plan.twvd?x=1" << "plan.twvd";
    // Decoded, this reads ../../etc/passwd. Only the part behind the last slash is used, so the
    // path stays inside the folder.
    QTest::newRow("encoded slashes") << "http://h/a/..%2F..%2Fetc%2Fpasswd" << "passwd";
    // Backslashes separate names as well, so they are cut in the same way on every platform.
    QTest::newRow("encoded backslashes") << "http://h/a/..%5C..%5Cevil.twvd" << "evil.twvd";
    // Decodes to two dots, which name the parent folder and not a file, so no name is given.
    QTest::newRow("dot dot") << "http://h/a/%2E%2E" << "";
    QTest::newRow("no name") << "http://h/dir/" << "";
    // The encoded character is a line feed. Such a name is refused as a whole instead of having
    // the character removed.
    QTest::newRow("control character") << "http://h/a%0Ab.twvd" << "";
}

void tst_Downloads::targetNamesStayInTheFolder()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    const QString folder = m_dir->path();
    const QString path = NetPolicy::targetPathInFolder(folder, QUrl(url));
    // Where no usable name exists the whole path is empty, so a caller cannot mistake the folder
    // itself for the target.
    QCOMPARE(path, name.isEmpty() ? QString() : folder + QLatin1Char('/') + name);
}

void tst_Downloads::sslErrorsAreListed()
{
    // Two different errors, so that both the order and the separator are checked.
    const QList<QSslError> errors{QSslError(QSslError::SelfSignedCertificate),
                                  QSslError(QSslError::CertificateExpired)};
    QCOMPARE(NetPolicy::sslErrorsText(errors),
             errors.at(0).errorString() + QStringLiteral(", ") + errors.at(1).errorString());
}

void tst_Downloads::sslWarningDefaultsToAbort_data()
{
    QTest::addColumn<bool>("withPassword");
    // Ignore is offered only while nothing secret would be sent; with a user and password in the
    // URL the box leaves it out.
    QTest::addColumn<bool>("ignoreOffered");
    QTest::newRow("plain address") << false << true;
    QTest::newRow("credentials at stake") << true << false;
}

void tst_Downloads::sslWarningDefaultsToAbort()
{
    QFETCH(bool, withPassword);
    QFETCH(bool, ignoreOffered);
    QUrl url(QStringLiteral("https://127.0.0.1:1/x"));
    if (withPassword) {
        url.setUserName(QStringLiteral("ann"));
        url.setPassword(QStringLiteral("pw"));
    }
    HttpFileLoaderImpl loader;
    // Gives the loader its URL, from which it knows whether credentials are at stake. The test
    // does not wait for the connection itself.
    QVERIFY(loader.startDownload(url, QString()));
    QString title, text;
    // Starts as the opposite of what is expected, so that a box that never appeared would fail the
    // check.
    bool ignore = !ignoreOffered;
    bool abortIsDefault = false;
    onNextModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        ignore = box->button(QMessageBox::Ignore) != nullptr;
        // The default button is the one that Return presses, so a hasty answer must abort.
        abortIsDefault = box->defaultButton() == box->button(QMessageBox::Abort);
        box->button(QMessageBox::Abort)->click();
    });
    // Called directly and without a reply object, so that the question comes up without a real
    // encrypted connection. The call comes back after the box has been answered.
    loader.sslErrors(nullptr, {QSslError(QSslError::SelfSignedCertificate)});
    QCOMPARE(title, QStringLiteral("HTTP"));
    QCOMPARE(text, QStringLiteral("One or more SSL errors has occurred: %1")
                       .arg(QSslError(QSslError::SelfSignedCertificate).errorString()));
    QCOMPARE(ignore, ignoreOffered);
    QVERIFY(abortIsDefault);
}

void tst_Downloads::authenticationDialogFields()
{
    AuthenticationDialog dialog;
    // Contains markup on purpose, to show that it is neither interpreted nor stripped.
    dialog.setSiteDescription(QStringLiteral("<b>Maps</b>"), QStringLiteral("example.org"));
    dialog.setUserName(QStringLiteral("ann"));
    dialog.setPassword(QStringLiteral("pw"));
    QCOMPARE(dialog.siteDescription(), QStringLiteral("<b>Maps</b> at example.org"));
    // The realm comes from the server: shown as it is, never as markup.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("siteDescription"))->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("passwordLE"))->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.userName(), QStringLiteral("ann"));
    QCOMPARE(dialog.password(), QStringLiteral("pw"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Http authentication required"));
    auto *warning = dialog.findChild<QLabel *>(QStringLiteral("unencryptedWarning"));
    // Hidden until the dialog is told that the connection is not encrypted. isVisibleTo() is used
    // because the dialog itself is never shown, and isVisible() would be false in any case.
    QVERIFY(!warning->isVisibleTo(&dialog));
    dialog.setConnectionEncrypted(false);
    QVERIFY(warning->isVisibleTo(&dialog));
    // Going back to encrypted must hide the warning again, so the setter works in both directions.
    dialog.setConnectionEncrypted(true);
    QVERIFY(!warning->isVisibleTo(&dialog));
}

TW_TEST_MAIN(tst_Downloads)
#include "tst_downloads.moc"
