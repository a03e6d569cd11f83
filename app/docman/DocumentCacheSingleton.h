#pragma once

#include "core/Singleton.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QRunnable>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWaitCondition>

class QImage;

namespace Orvan {
namespace DocMan {

// The previews of the open dialog, keyed by file URL. Missing ones are read on Qt's global
// thread pool, one reader per file; a cached one is answered at once and read again on the
// calling thread only when its file changed since. Entries stay while the program runs.
class DocumentCacheSingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    static DocumentCacheSingleton *instance();
    static DocumentCacheSingleton *existingInstance();
    // Waits for the readers still running, which report to this object.
    ~DocumentCacheSingleton() override;

    void shutdown() override;

    void requestFilePreviews(const QStringList &paths);
    void requestUrlPreviews(const QList<QUrl> &urls);
    void requestPreview(const QUrl &url);
    // Called by the readers, from their threads.
    void storePreview(const QUrl &url, const QVariant &preview, const QDateTime &modified);
    void refreshPreview(const QUrl &url);

    // The picture stored in a native document; a null image for another kind of file,
    // an empty one for a missing or empty native file.
    static QImage readPreview(const QString &path);
    // Reads the local file's preview and stores it; what a reader runs.
    void readAndStore(const QUrl &url);

signals:
    void cachedFileFound(const QUrl &url, const QVariant &preview);
    void cachedFileChanged(const QUrl &url, const QVariant &preview);
    void cachedFileAdded(const QUrl &url, const QVariant &preview);
    void fileList(const QList<QUrl> &urls);

private:
    DocumentCacheSingleton();
    void readerFinished();

    friend class DocumentReaderRunnable;

    static DocumentCacheSingleton *s_instance;

    QMap<QUrl, QVariant> m_previews;
    QMap<QUrl, QDateTime> m_modified;
    mutable QMutex m_mutex;
    int m_runningReaders = 0;
    QWaitCondition m_readersDone;
};

// Reads one file's preview on a pool thread; the pool deletes it after it ran.
class DocumentReaderRunnable : public QRunnable
{
public:
    DocumentReaderRunnable(DocumentCacheSingleton *cache, const QUrl &url);
    void run() override;

private:
    DocumentCacheSingleton *m_cache;
    QUrl m_url;
};

} // namespace DocMan
} // namespace Orvan
