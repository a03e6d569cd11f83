/*
 * Fetches one URL into memory behind a progress dialog, either for a caller that waits in exec()
 * or for a receiver whose slots get the outcome. startRequest() sends each request, and
 * onHttpFinished() follows a redirect by calling it again, delivers the data or reports an error.
 * The guard runs over the whole chain and calls cutOff() when a limit is passed. m_reply names the
 * current request; clearing it before an abort makes the late signals of that reply count for
 * nothing.
 */
#include "framework/net/DownloadSingleFileHandler.h"

#include "framework/FrameworkLogging.h"
#include "framework/net/AuthenticationDialog.h"
#include "framework/net/NetPolicy.h"

#include <QAuthenticator>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Orvan {
namespace UIUtil {

DownloadSingleFileHandler::DownloadSingleFileHandler(QWidget *parent)
    : QProgressDialog(parent)
{
    // A progress report of the whole length can come before the reply's end: the dialog
    // closes when the download has ended, never by itself, or a waiting caller would take
    // the wait as a cancel and lose the bytes.
    setAutoReset(false);
    setAutoClose(false);
    connect(&m_manager, &QNetworkAccessManager::authenticationRequired, this,
            &DownloadSingleFileHandler::onAuthenticationRequired);
    connect(&m_manager, &QNetworkAccessManager::finished, this,
            &DownloadSingleFileHandler::onHttpFinished);
    connect(this, &QProgressDialog::canceled, this, &DownloadSingleFileHandler::onCancelClicked);
    connect(&m_guard, &DownloadGuard::limitReached, this, &DownloadSingleFileHandler::cutOff);
}

DownloadSingleFileHandler::~DownloadSingleFileHandler()
{
    if (m_reply) {
        // Disconnecting comes first because abort() emits finished at once, which would otherwise
        // reach a half-destroyed handler.
        m_reply->disconnect(this);
        m_manager.disconnect(this);
        m_reply->abort();
    }
}

void DownloadSingleFileHandler::showEvent(QShowEvent *)
{
}

QByteArray DownloadSingleFileHandler::download(const QUrl &url, QWidget *parent, QObject *receiver,
                                               const char *dataSlot, const char *errorSlot,
                                               bool hidden, const QString &labelText)
{
    auto *handler = new DownloadSingleFileHandler(parent);
    handler->setLabelText(labelText);

    if (receiver && dataSlot) {
        // In this mode the call returns before any data is there, and the handler deletes itself
        // in finishAsync().
        handler->m_async = true;
        // The slots are named by the requester as SLOT() texts, so only the string form fits.
        QObject::connect(handler, SIGNAL(dataDownloaded(QByteArray)), receiver, dataSlot);
        if (errorSlot)
            QObject::connect(handler, SIGNAL(downloadError(int)), receiver, errorSlot);
        if (hidden) {
            // Hidden rather than closed: closing a progress dialog means Cancel.
            handler->m_hidden = true;
            handler->hide();
        } else {
            handler->open();
        }
        handler->startRequest(url);
        return QByteArray();
    }

    handler->startRequest(url);
    // The reply's signals arrive in the event loop of exec(); accept() or reject() ends it. Any
    // failure or cancel therefore gives the caller an empty array.
    const int result = handler->exec();
    QByteArray data;
    if (result == QDialog::Accepted)
        data = handler->data();
    handler->close();
    handler->deleteLater();
    return data;
}

void DownloadSingleFileHandler::startRequest(const QUrl &url)
{
    // Redirects come here with the label already set, so it keeps showing the first address.
    if (labelText().isEmpty())
        setLabelText(tr("Loading %1").arg(NetPolicy::displayText(url)));
    m_progressOff = false;
    m_url = url;
    // Also drops what the body of a redirect may have left, so the result holds only the final
    // reply.
    m_data.clear();

    // A redirect's request goes on within the limits of the download it belongs to.
    if (!m_guard.isRunning())
        m_guard.start();
    QNetworkRequest request(url);
    // Redirects are followed by hand so that onHttpFinished() can count and check each one before
    // it is requested.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager.get(request);
    if (!m_reply)
        return;
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            &DownloadSingleFileHandler::onUpdateDataReadyProgress);
    // Read as it comes, so that the size limit holds for what is kept in memory.
    connect(m_reply, &QNetworkReply::readyRead, this, [this, reply = m_reply] {
        // A reply that is no longer the current one must not add bytes to the data of its
        // successor.
        if (reply != m_reply)
            return;
        const QByteArray bytes = reply->readAll();
        // When take() returns false, cutOff() has already run through limitReached and the error
        // has been delivered, so the bytes are dropped.
        if (m_guard.take(bytes.size()))
            m_data.append(bytes);
    });
    m_guard.watch(m_reply);
}

void DownloadSingleFileHandler::onUpdateDataReadyProgress(qlonglong received, qlonglong total)
{
    // Progress that comes in after the outcome was delivered is ignored.
    if (m_progressOff)
        return;
    setMaximum(int(total));
    setValue(int(received));
}

void DownloadSingleFileHandler::onHttpFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    // The network manager leaves finished replies to their user, so each is released here,
    // including those that a cancel or cutOff() has abandoned.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;

    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 400 or more counts as a failure even when the reply carries no error;
    // ProtocolFailure then stands in as the code.
    if (reply->error() != QNetworkReply::NoError || httpStatus >= 400) {
        deliverError(reply->error() != QNetworkReply::NoError ? int(reply->error())
                                                              : int(QNetworkReply::ProtocolFailure),
                     reply->errorString());
        return;
    }

    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) {
        // A relative target is resolved against the current address: from /a/b, the target c leads
        // to /a/c.
        const QUrl next = m_url.resolved(target.toUrl());
        // The count covers the whole chain and is raised before the comparison, so exactly
        // MaxRedirects redirects are followed and the next one fails.
        if (++m_redirects > NetPolicy::MaxRedirects) {
            deliverError(int(QNetworkReply::TooManyRedirectsError), tr("too many redirections"));
            return;
        }
        if (!NetPolicy::isAllowedRedirect(m_url, next)) {
            deliverError(int(QNetworkReply::InsecureRedirectError),
                         tr("the redirection to %1 is not allowed").arg(NetPolicy::displayText(next)));
            return;
        }
        // The time limits go on over the chain of redirects.
        startRequest(next);
        return;
    }

    const QByteArray rest = reply->readAll();
    // The unread rest counts towards the limit too. If it goes over, cutOff() finds m_reply
    // already null and only delivers the error.
    if (!m_guard.take(rest.size()))
        return;
    // Stops the timers before the slots run, so a slow receiver cannot turn a finished download
    // into a timeout.
    m_guard.finish();
    m_data.append(rest);
    m_errorText.clear();
    m_progressOff = true;
    emit dataDownloaded(m_data);
    if (m_async) {
        finishAsync();
    } else {
        // Ends the caller's modal wait with the Accepted result.
        accept();
    }
}

void DownloadSingleFileHandler::deliverError(int error, const QString &reason)
{
    // Every failure except a user's cancel ends here. The guard stops first, and partial data is
    // cleared before the receiver hears of the error.
    m_guard.finish();
    m_errorText = reason;
    qCWarning(lcFramework) << "download of" << NetPolicy::displayText(m_url) << "failed:" << reason;
    m_data.clear();
    m_progressOff = true;
    emit downloadError(error);
    if (m_async)
        finishAsync();
    else
        reject();
}

void DownloadSingleFileHandler::finishAsync()
{
    if (!m_hidden)
        hide();
    // Deferred deletion is needed because this runs inside signals of the handler's own members.
    deleteLater();
}

void DownloadSingleFileHandler::cutOff(const QString &reason, int error)
{
    if (QNetworkReply *reply = m_reply) {
        // Cleared before abort(), so that onHttpFinished() only releases the reply and the limit's
        // reason is reported instead of a cancelled operation.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
    }
    deliverError(error, reason);
}

void DownloadSingleFileHandler::onCancelClicked()
{
    m_guard.finish();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        // The finished signal from this call meets a null m_reply, so the cancel is not reported a
        // second time as a network error.
        reply->abort();
    }
    if (m_async) {
        // A receiver learns of the cancel as an error code, while a waiting caller gets the
        // rejected result below.
        emit downloadError(int(QNetworkReply::OperationCanceledError));
        finishAsync();
        return;
    }
    reject();
}

void DownloadSingleFileHandler::onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    AuthenticationDialog dialog;
    dialog.setSiteDescription(authenticator->realm(), m_url.host(QUrl::FullyDecoded));
    // The warning follows the address that asks for the credentials, with the current address as
    // fallback when there is no reply.
    dialog.setConnectionEncrypted(NetPolicy::isEncrypted(reply ? reply->url() : m_url));
    dialog.setUserName(m_url.userName());
    dialog.setPassword(m_url.password());
    // The time the user takes to answer is not the server's silence.
    m_guard.pause();
    const int answer = dialog.exec();
    // Does nothing if the download ended while the dialog was open, because the guard is then no
    // longer running.
    m_guard.resume();
    // On a rejected dialog the authenticator stays unchanged, and the network manager then fails
    // the request with an authentication error.
    if (answer == QDialog::Accepted) {
        authenticator->setUser(dialog.userName());
        authenticator->setPassword(dialog.password());
    }
}

} // namespace UIUtil
} // namespace Orvan
