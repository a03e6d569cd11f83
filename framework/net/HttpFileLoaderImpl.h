#pragma once

#include "framework/net/DownloadGuard.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QPointer>
#include <QProgressDialog>
#include <QSslError>
#include <QUrl>

#include <memory>

class QAuthenticator;

namespace Orvan {
namespace Util {
class CheckedSaveFile;
}
namespace UIUtil {

// A non-modal progress dialog that downloads one URL into memory or into a new local file.
// Callers poll isFinished() while they keep the event loop running, then read status().
// A download past the size or time limits of NetPolicy is cut off as a network error.
class HttpFileLoaderImpl : public QProgressDialog
{
    Q_OBJECT
public:
    enum Status {
        Running = 0,
        Finished = 1,
        FileExists = 2,
        CannotOpenFile = 3,
        Cancelled = 4,
        NetworkError = 5,
    };

    explicit HttpFileLoaderImpl(QWidget *parent = nullptr);
    ~HttpFileLoaderImpl() override;

    // An empty file name downloads into data(). An existing file is never replaced.
    bool startDownload(const QUrl &url, const QString &fileName);
    bool isFinished() const { return m_status != Running; }

    int status() const { return m_status; }
    QString statusText() const { return m_statusText; }
    QByteArray data() const { return m_data; }
    // Bytes of the current request read so far, also while the progress signal is choked.
    qint64 bytesReceived() const { return m_bytesReceived; }
    QString label() const { return m_label; }
    // Set before startDownload; an empty label shows "Downloading <url>."
    void setLabel(const QString &label) { m_label = label; }
    // Headers sent with the request, set before startDownload. They may carry a secret (an
    // API key), so they go only to the first URL's scheme, host and port, never along a
    // redirect elsewhere, and certificate problems are then never waved through.
    void setRawHeaders(const QList<QPair<QByteArray, QByteArray>> &headers) { m_headers = headers; }

public slots:
    void cancelDownload();
    void handle_httpFinished();
    void handle_httpError(QNetworkReply::NetworkError code);
    void handle_httpReadyRead();
    void handle_downloadProgress(qlonglong received, qlonglong total);
    void slotAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void sslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    bool beginRequest(const QUrl &url, const QString &fileName);
    void discardFile();
    void failRequest(const QString &reason);
    bool takeBytes(QNetworkReply *reply);
    void cutOff(const QString &reason);

    int m_status = Running;
    QString m_statusText;
    QUrl m_url;
    QUrl m_firstUrl;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QString m_fileName;
    QByteArray m_data;
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    // Written beside the target and renamed only on success, so a failed or cancelled
    // download never leaves a partial file under the target name.
    std::unique_ptr<Util::CheckedSaveFile> m_file;
    bool m_cancelled = false;
    QString m_label;
    int m_redirects = 0;
    qint64 m_bytesReceived = 0;
    // Credentials were offered for this download; certificate problems are then never
    // waved through.
    bool m_credentialsInvolved = false;
    DownloadGuard m_guard;
};

} // namespace UIUtil
} // namespace Orvan
