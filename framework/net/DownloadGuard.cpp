/*
 * Watches a download with two single-shot timers and a byte counter. All three end in reach(),
 * which stops the guard before it emits, so a download reports at most one limit.
 */
#include "framework/net/DownloadGuard.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace Orvan {
namespace UIUtil {

DownloadGuard::DownloadGuard(QObject *parent)
    : QObject(parent)
{
    m_silence.setSingleShot(true);
    m_total.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        reach(NetPolicy::silentText(m_limits.silenceMs), QNetworkReply::TimeoutError);
    });
    connect(&m_total, &QTimer::timeout, this, [this] {
        reach(NetPolicy::tooSlowText(m_limits.totalMs), QNetworkReply::TimeoutError);
    });
}

void DownloadGuard::start()
{
    m_limits = NetPolicy::limits();
    m_running = true;
    // A value of -1 means not paused; zero or more is the total time left at the pause.
    m_pausedTotalMs = -1;
    m_taken = 0;
    m_total.start(m_limits.totalMs);
}

void DownloadGuard::watch(QNetworkReply *reply)
{
    m_taken = 0;
    if (!m_running || !reply)
        return;
    m_silence.start(m_limits.silenceMs);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        heard();
        // Only a body that is the content counts: a redirect's or an error page's is dropped.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        // A length equal to the limit passes, as it does in take().
        if (status < 300 && declared.isValid() && declared.toLongLong() > m_limits.maxBytes)
            reach(NetPolicy::tooLargeText(m_limits.maxBytes), QNetworkReply::UnknownContentError);
    });
}

bool DownloadGuard::take(qint64 count)
{
    m_taken += count;
    if (!m_running)
        return true;
    heard();
    // With a limit of 1000, chunks of 600 and 400 pass and one more byte fails.
    if (m_taken <= m_limits.maxBytes)
        return true;
    reach(NetPolicy::tooLargeText(m_limits.maxBytes), QNetworkReply::UnknownContentError);
    return false;
}

void DownloadGuard::pause()
{
    if (!m_running || m_pausedTotalMs >= 0)
        return;
    // An overdue or stopped timer must not yield a negative value, which would read as not paused.
    // With 60000 ms in total and 20000 used, 40000 is kept for resume().
    m_pausedTotalMs = qMax(0, m_total.remainingTime());
    m_total.stop();
    m_silence.stop();
}

void DownloadGuard::resume()
{
    if (!m_running || m_pausedTotalMs < 0)
        return;
    m_total.start(m_pausedTotalMs);
    m_silence.start(m_limits.silenceMs);
    m_pausedTotalMs = -1;
}

void DownloadGuard::finish()
{
    m_running = false;
    m_pausedTotalMs = -1;
    m_silence.stop();
    m_total.stop();
}

void DownloadGuard::heard()
{
    // Data arriving during a pause must not restart the silence timer, as pause() has stopped it
    // until resume().
    if (m_running && m_pausedTotalMs < 0)
        m_silence.start(m_limits.silenceMs);
}

void DownloadGuard::reach(const QString &reason, int networkError)
{
    if (!m_running)
        return;
    // Stopping first means that a slot which starts a new download is not undone afterwards.
    finish();
    emit limitReached(reason, networkError);
}

} // namespace UIUtil
} // namespace Orvan
