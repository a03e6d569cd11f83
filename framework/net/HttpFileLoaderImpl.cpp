/*
 * Runs one download as a chain of requests, each redirect being a fresh request made by
 * beginRequest after a check. Incoming bytes pass through takeBytes into m_file or m_data, with
 * m_guard counting them, and handle_httpFinished decides whether the chain goes on, fails or is
 * complete. m_reply is the request under way and null between requests, which the handlers use to
 * tell whether they still have work. m_status leaves Running when the download ends, and that is
 * what a polling caller waits for.
 */
#include "framework/net/HttpFileLoaderImpl.h"

#include "core/CheckedSaveFile.h"
#include "framework/FrameworkLogging.h"
#include "framework/net/NetPolicy.h"

#include "ui_HttpFileLoaderDialogBase.h"

#include <QAuthenticator>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkRequest>

namespace Orvan {
namespace UIUtil {

HttpFileLoaderImpl::HttpFileLoaderImpl(QWidget *parent)
    : QProgressDialog(parent)
{
    // The manager's signals cover the replies of the whole chain, so they are connected once here;
    // those of a single reply are connected in beginRequest.
    connect(&m_manager, &QNetworkAccessManager::authenticationRequired, this,
            &HttpFileLoaderImpl::slotAuthenticationRequired);
    connect(&m_manager, &QNetworkAccessManager::sslErrors, this, &HttpFileLoaderImpl::sslErrors);
    connect(this, &QProgressDialog::canceled, this, &HttpFileLoaderImpl::cancelDownload);
    connect(&m_guard, &DownloadGuard::limitReached, this, [this](const QString &reason) { cutOff(reason); });
}

HttpFileLoaderImpl::~HttpFileLoaderImpl()
{
    if (m_reply) {
        // abort() emits finished() at once, so the handlers are cut off first; otherwise they
        // would run on an object that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    discardFile();
}

bool HttpFileLoaderImpl::startDownload(const QUrl &url, const QString &fileName)
{
    m_redirects = 0;
    m_cancelled = false;
    // Judged once for the whole chain: a redirect does not reset it, and
    // slotAuthenticationRequired can only turn it on.
    m_credentialsInvolved = !url.password().isEmpty() || !m_headers.isEmpty();
    m_firstUrl = url;
    m_guard.start();
    const bool started = beginRequest(url, fileName);
    // No request is under way then, so no later handler would end the guard.
    if (!started)
        m_guard.finish();
    return started;
}

bool HttpFileLoaderImpl::beginRequest(const QUrl &url, const QString &fileName)
{
    // Only the state of a single request is reset here; the redirect count, the cancel flag and
    // the first URL belong to the chain and are set in startDownload.
    m_data.clear();
    m_bytesReceived = 0;
    m_fileName = fileName;
    m_url = url;

    if (!fileName.isEmpty()) {
        // Checked again for each redirect, so a file that appeared under the name in the meantime
        // also ends the download.
        if (QFileInfo::exists(fileName)) {
            m_status = FileExists;
            m_statusText = tr("File '%1' already exists.").arg(fileName);
            return false;
        }
        m_file = std::make_unique<Util::CheckedSaveFile>(fileName);
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_status = CannotOpenFile;
            m_statusText = tr("Failed to open '%1' for writing.").arg(fileName);
            m_file.reset();
            return false;
        }
    }

    setWindowTitle(tr("Download Progress"));
    setLabelText(m_label.isEmpty() ? tr("Downloading %1.").arg(NetPolicy::displayText(url)) : m_label);

    QNetworkRequest request(url);
    // The ports are compared as written: a URL that names port 443 gives 443 and one that leaves
    // it out gives -1, so the headers are withheld between those two even on the same host.
    if (url.scheme() == m_firstUrl.scheme() && url.host() == m_firstUrl.host() && url.port() == m_firstUrl.port()) {
        for (const QPair<QByteArray, QByteArray> &header : qAsConst(m_headers))
            request.setRawHeader(header.first, header.second);
    }
    // Redirects are followed here, one checked hop at a time.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_manager.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &HttpFileLoaderImpl::handle_httpFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &HttpFileLoaderImpl::handle_httpError);
    connect(reply, &QNetworkReply::readyRead, this, &HttpFileLoaderImpl::handle_httpReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpFileLoaderImpl::handle_downloadProgress);
    m_guard.watch(reply);

    m_status = Running;
    show();
    return true;
}

void HttpFileLoaderImpl::discardFile()
{
    // Does nothing without an open file, so failure paths call it for downloads into memory as
    // well.
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

void HttpFileLoaderImpl::cancelDownload()
{
    m_statusText = tr("Download cancelled.");
    // Set before abort(), which emits finished() at once: handle_httpFinished must already see the
    // flag to clean up as cancelled, not as failed.
    m_cancelled = true;
    m_guard.finish();
    if (m_reply)
        m_reply->abort();
    // Also covers a cancel with no request under way, when handle_httpFinished does not run.
    m_status = Cancelled;
}

void HttpFileLoaderImpl::handle_httpError(QNetworkReply::NetworkError)
{
    // Provisional: the finished() that follows lets handle_httpFinished set the final status, and
    // after a failure failRequest replaces this text.
    m_statusText = tr("Download error %1").arg(m_reply ? m_reply->errorString() : QString());
    m_status = NetworkError;
}

void HttpFileLoaderImpl::handle_httpReadyRead()
{
    if (m_reply)
        takeBytes(m_reply);
}

// False when the bytes passed the size limit: the download has then been cut off.
bool HttpFileLoaderImpl::takeBytes(QNetworkReply *reply)
{
    const QByteArray bytes = reply->readAll();
    // Counted before the limit check, so bytesReceived() includes the chunk that went over the
    // limit, although that chunk is not stored.
    m_bytesReceived += bytes.size();
    if (!m_guard.take(bytes.size()))
        return false;
    if (m_file)
        m_file->write(bytes);
    else if (m_fileName.isEmpty())
        m_data.append(bytes);
    return true;
}

void HttpFileLoaderImpl::cutOff(const QString &reason)
{
    if (QNetworkReply *reply = m_reply) {
        // The reply is detached before abort() so that handle_httpFinished does not run for it and
        // failRequest alone sets the outcome. deleteLater() is used because this can be reached
        // through takeBytes, inside one of the reply's own signals.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    hide();
    failRequest(reason);
}

void HttpFileLoaderImpl::handle_downloadProgress(qlonglong received, qlonglong total)
{
    if (m_cancelled)
        return;
    setMaximum(int(total));
    setValue(int(received));
}

void HttpFileLoaderImpl::failRequest(const QString &reason)
{
    // Ends the guard first, then drops what has arrived, so that neither a partial file nor
    // partial data is left beside the error status.
    m_guard.finish();
    discardFile();
    m_data.clear();
    m_statusText = tr("Download failed: %1.").arg(reason);
    m_status = NetworkError;
    qCWarning(lcFramework) << "download of" << NetPolicy::displayText(m_url) << "failed:" << reason;
}

void HttpFileLoaderImpl::handle_httpFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Cleared before anything else, so that a redirect can store its new reply here and a cancel
    // no longer aborts this finished one.
    m_reply = nullptr;
    reply->deleteLater();

    if (m_cancelled) {
        m_guard.finish();
        discardFile();
        m_data.clear();
        hide();
        m_status = Cancelled;
        return;
    }
    hide();

    // A reply without an HTTP status gives 0 here and so passes the check for error pages below.
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        failRequest(reply->errorString());
        return;
    }
    // An error page is never delivered as the content that was asked for.
    if (httpStatus >= 400) {
        failRequest(tr("the server answered %1 %2")
                        .arg(httpStatus)
                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        return;
    }

    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) {
        // The redirect's own body may already have been written; it is dropped before beginRequest
        // opens the same file name again.
        discardFile();
        // The target may be relative, so it is resolved against the URL that sent it, not against
        // the first one.
        const QUrl next = m_url.resolved(target.toUrl());
        // With a limit of 10, the tenth redirect is still followed and the eleventh makes the
        // count 11 and fails.
        if (++m_redirects > NetPolicy::MaxRedirects) {
            failRequest(tr("too many redirections"));
            return;
        }
        if (!NetPolicy::isAllowedRedirect(m_url, next)) {
            failRequest(tr("the redirection to %1 is not allowed").arg(NetPolicy::displayText(next)));
            return;
        }
        // The time limits go on over the chain of redirects.
        if (!beginRequest(next, m_fileName))
            m_guard.finish();
        return;
    }

    // Fetches what arrived after the last readyRead. These bytes can still break the size limit,
    // so the guard is finished only afterwards; on false, cutOff has already set the failure.
    if (!takeBytes(reply))
        return;
    m_guard.finish();
    if (m_file) {
        // The target file counts as written only once this succeeds; a failure here is reported as
        // CannotOpenFile with the file's own message.
        if (!m_file->finish()) {
            m_statusText = m_file->failureMessage();
            m_file.reset();
            m_status = CannotOpenFile;
            return;
        }
        m_file.reset();
        m_statusText = tr("Downloaded %1 to %2.").arg(NetPolicy::displayText(m_url), m_fileName);
    } else {
        m_statusText = tr("Download of %1 finished.").arg(NetPolicy::displayText(m_url));
    }
    setLabelText(m_statusText);
    m_status = Finished;
}

void HttpFileLoaderImpl::slotAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    QDialog dialog;
    Ui::HttpFileLoaderDialogBase form;
    form.setupUi(&dialog);
    connect(form.buttonBox, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(form.buttonBox, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.adjustSize();
    form.siteDescription->setText(
        tr("%1 at %2").arg(authenticator->realm(), m_url.host(QUrl::FullyDecoded)));
    form.userEdit->setText(m_url.userName());
    form.passwordEdit->setText(m_url.password());
    form.unencryptedWarning->setVisible(!NetPolicy::isEncrypted(reply ? reply->url() : m_url));
    // The time the user takes to answer is not the server's silence.
    m_guard.pause();
    // The request waits while this dialog runs, as the authenticator is read when the slot
    // returns. If the user declines, it stays unfilled and the request fails for lack of
    // authentication.
    const int answer = dialog.exec();
    m_guard.resume();
    if (answer == QDialog::Accepted) {
        // From now on sslErrors no longer offers to ignore certificate problems, redirects
        // included.
        m_credentialsInvolved = true;
        authenticator->setUser(form.userEdit->text());
        authenticator->setPassword(form.passwordEdit->text());
    }
}

void HttpFileLoaderImpl::sslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // Aborting is the default answer; with credentials at stake it is the only one.
    QMessageBox::StandardButtons buttons = QMessageBox::Abort;
    if (!m_credentialsInvolved)
        buttons |= QMessageBox::Ignore;
    m_guard.pause();
    const auto answer = QMessageBox::warning(
        this, tr("HTTP"), tr("One or more SSL errors has occurred: %1").arg(NetPolicy::sslErrorsText(errors)),
        buttons, QMessageBox::Abort);
    m_guard.resume();
    // The message box runs its own event loop, in which the download may have ended. A deleted
    // reply has turned m_reply null, so the comparison fails before the old pointer is used.
    if (answer == QMessageBox::Ignore && reply && reply == m_reply)
        reply->ignoreSslErrors();
}

} // namespace UIUtil
} // namespace Orvan
