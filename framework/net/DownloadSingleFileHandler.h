#pragma once

#include "framework/net/DownloadGuard.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProgressDialog>
#include <QUrl>

class QAuthenticator;
class QNetworkReply;

namespace Orvan {
namespace UIUtil {

// A progress dialog that downloads one URL into memory, either while the caller waits in
// a modal loop (the bytes are returned) or in the background (the bytes arrive through
// the receiver's slot). Failures deliver no content: an empty result, or downloadError. A
// download past the size or time limits of NetPolicy is cut off as a failure.
class DownloadSingleFileHandler : public QProgressDialog
{
    Q_OBJECT
public:
    explicit DownloadSingleFileHandler(QWidget *parent = nullptr);
    ~DownloadSingleFileHandler() override;

    // Without receiver or data slot the call waits and returns the bytes (empty after a
    // failure or cancel). With them it returns at once; the slots are SLOT() texts taking
    // (const QByteArray &) and (int).
    static QByteArray download(const QUrl &url, QWidget *parent, QObject *receiver,
                               const char *dataSlot, const char *errorSlot, bool hidden,
                               const QString &labelText);

    void startRequest(const QUrl &url);
    QByteArray data() const { return m_data; }
    QUrl url() const { return m_url; }
    // Why the last download failed, for the log and the requester; empty after a success.
    QString errorText() const { return m_errorText; }

signals:
    void dataDownloaded(const QByteArray &data);
    void downloadError(int error);

public slots:
    void onCancelClicked();
    void onHttpFinished(QNetworkReply *reply);
    void onUpdateDataReadyProgress(qlonglong received, qlonglong total);
    void onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);

protected:
    // The progress dialog's own show handling (resize, delayed-show timer) is not wanted.
    void showEvent(QShowEvent *event) override;

private:
    void deliverError(int error, const QString &reason);
    void finishAsync();
    void cutOff(const QString &reason, int error);

    QNetworkAccessManager m_manager;
    QByteArray m_data;
    bool m_progressOff = true;
    QUrl m_url;
    bool m_hidden = false;
    bool m_async = false;
    int m_redirects = 0;
    QNetworkReply *m_reply = nullptr;
    QString m_errorText;
    DownloadGuard m_guard;
};

} // namespace UIUtil
} // namespace Orvan
