#pragma once

#include "framework/net/NetPolicy.h"

#include <QObject>
#include <QTimer>

class QNetworkReply;

namespace Orvan {
namespace UIUtil {

// Holds one download, across its redirects, to the limits of NetPolicy: the bytes it takes in,
// the longest silence of the server and the time of the whole download. When one is passed it
// says so once, with the message for the user and the reply error code it stands for; its
// owner then cuts the download off.
class DownloadGuard : public QObject
{
    Q_OBJECT
public:
    explicit DownloadGuard(QObject *parent = nullptr);

    // A new download; the limits in force now hold for it to its end.
    void start();
    // One request of the download (the first, or a redirect's): its bytes are counted anew and
    // a declared length over the limit ends it before any body arrives.
    void watch(QNetworkReply *reply);
    // The owner took count more bytes of the current request; false when that passes the
    // size limit, which has then been reported.
    bool take(qint64 count);
    // While a question waits for the user, neither time limit runs.
    void pause();
    void resume();
    // The download ended, however it did: nothing more is reported for it.
    void finish();

    bool isRunning() const { return m_running; }
    qint64 bytesTaken() const { return m_taken; }
    NetPolicy::Limits limits() const { return m_limits; }

signals:
    void limitReached(const QString &reason, int networkError);

private:
    void heard();
    void reach(const QString &reason, int networkError);

    NetPolicy::Limits m_limits;
    QTimer m_silence;
    QTimer m_total;
    qint64 m_taken = 0;
    int m_pausedTotalMs = -1;
    bool m_running = false;
};

} // namespace UIUtil
} // namespace Orvan
