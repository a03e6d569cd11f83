/*
 * Serves background downloads strictly in turn: requests wait in m_queue, the one under way sits
 * in m_current, and a non-empty m_current.url is what marks the object busy. processQueue starts a
 * download with this object's own slots as receiver; the outcome goes to the requester through a
 * connection made for that one signal, and finishCurrent then frees the place and schedules the
 * next request.
 */
#include "framework/net/DownloadSingleFileHandlerSingleton.h"

#include "framework/net/DownloadSingleFileHandler.h"

#include <QTimer>

namespace Orvan {
namespace UIUtil {

DownloadSingleFileHandlerSingleton *DownloadSingleFileHandlerSingleton::s_instance = nullptr;

DownloadSingleFileHandlerSingleton::DownloadSingleFileHandlerSingleton() = default;

DownloadSingleFileHandlerSingleton::~DownloadSingleFileHandlerSingleton()
{
    if (s_instance == this)
        s_instance = nullptr;
}

DownloadSingleFileHandlerSingleton *DownloadSingleFileHandlerSingleton::instance()
{
    if (!s_instance)
        s_instance = new DownloadSingleFileHandlerSingleton();
    return s_instance;
}

void DownloadSingleFileHandlerSingleton::shutdown()
{
}

void DownloadSingleFileHandlerSingleton::queueDownload(const QVariant &id, const QUrl &url,
                                                       QWidget *, QObject *receiver,
                                                       const char *dataSlot, const char *errorSlot,
                                                       const QString &label)
{
    instance()->enqueue(true, id, url, receiver, dataSlot, errorSlot, label);
}

void DownloadSingleFileHandlerSingleton::enqueue(bool hidden, const QVariant &id, const QUrl &url,
                                                 QObject *receiver, const char *dataSlot,
                                                 const char *errorSlot, const QString &label)
{
    QueuedDownload record;
    record.hidden = hidden;
    record.id = id;
    record.url = url;
    record.receiver = receiver;
    // Kept as text because the request may wait long after the caller's pointers are gone; a null
    // slot becomes an empty string, and that outcome is then not passed on.
    record.dataSlot = dataSlot ? QString::fromLatin1(dataSlot) : QString();
    record.errorSlot = errorSlot ? QString::fromLatin1(errorSlot) : QString();
    record.label = label;
    m_queue.append(record);
    if (!isBusy())
        processQueue();
}

void DownloadSingleFileHandlerSingleton::processQueue()
{
    if (m_queue.isEmpty() || isBusy())
        return;
    // Filled before the download starts, so isBusy() is already true if a new request arrives
    // during the call.
    m_current = m_queue.takeFirst();
    DownloadSingleFileHandler::download(m_current.url, nullptr, this,
                                        SLOT(onDataDownloaded(QByteArray)),
                                        SLOT(onDownloadError(int)), m_current.hidden,
                                        m_current.label);
}

void DownloadSingleFileHandlerSingleton::onDataDownloaded(const QByteArray &data)
{
    // A receiver destroyed in the meantime turns the QPointer null: its result is dropped, but
    // finishCurrent still runs so that the queue moves on.
    if (m_current.receiver && !m_current.dataSlot.isEmpty()) {
        // Connected for this one result only, so no other requester hears it.
        const QByteArray slot = m_current.dataSlot.toLatin1();
        const QMetaObject::Connection connection =
            connect(this, SIGNAL(dataDownloaded(QVariant,QByteArray)), m_current.receiver.data(),
                    slot.constData());
        emit dataDownloaded(m_current.id, data);
        disconnect(connection);
    }
    finishCurrent();
}

void DownloadSingleFileHandlerSingleton::onDownloadError(int error)
{
    if (m_current.receiver && !m_current.errorSlot.isEmpty()) {
        const QByteArray slot = m_current.errorSlot.toLatin1();
        const QMetaObject::Connection connection =
            connect(this, SIGNAL(dataDownloadError(QVariant,int)), m_current.receiver.data(),
                    slot.constData());
        emit dataDownloadError(m_current.id, error);
        disconnect(connection);
    }
    finishCurrent();
}

void DownloadSingleFileHandlerSingleton::finishCurrent()
{
    // Clearing the record ends the busy state. The next start waits for the event loop, so it is
    // not nested in the finished download's slot call; if enqueue starts one before the timer
    // fires, processQueue sees the busy state and returns.
    m_current = QueuedDownload();
    QTimer::singleShot(0, this, &DownloadSingleFileHandlerSingleton::processQueue);
}

} // namespace UIUtil
} // namespace Orvan
