#pragma once

#include "core/Singleton.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

class QWidget;

namespace Orvan {
namespace UIUtil {

// Runs background downloads one after the other and hands each result, with the
// requester's id, to the slot that requester named.
class DownloadSingleFileHandlerSingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    struct QueuedDownload
    {
        bool hidden = true;
        QVariant id;
        QUrl url;
        QPointer<QObject> receiver;
        // SLOT() texts: (const QVariant, const QByteArray) and (const QVariant, int).
        QString dataSlot;
        QString errorSlot;
        QString label;
    };

    // The parent is not used: queued downloads never show a dialog.
    static void queueDownload(const QVariant &id, const QUrl &url, QWidget *parent,
                              QObject *receiver, const char *dataSlot, const char *errorSlot,
                              const QString &label);
    static DownloadSingleFileHandlerSingleton *instance();

    void enqueue(bool hidden, const QVariant &id, const QUrl &url, QObject *receiver,
                 const char *dataSlot, const char *errorSlot, const QString &label);

    bool isBusy() const { return !m_current.url.isEmpty(); }
    int pendingCount() const { return m_queue.size(); }

    void shutdown() override;

signals:
    void message(const QString &text, int level);
    void dataDownloaded(const QVariant &id, const QByteArray &data);
    void dataDownloadError(const QVariant &id, int error);

public slots:
    void onDataDownloaded(const QByteArray &data);
    void onDownloadError(int error);
    void processQueue();

private:
    DownloadSingleFileHandlerSingleton();
    ~DownloadSingleFileHandlerSingleton() override;
    void finishCurrent();

    static DownloadSingleFileHandlerSingleton *s_instance;
    QList<QueuedDownload> m_queue;
    QueuedDownload m_current;
};

} // namespace UIUtil
} // namespace Orvan
