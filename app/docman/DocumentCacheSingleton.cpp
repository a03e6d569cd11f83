/*
 * Caches preview images of documents by URL and announces them through signals. A URL not yet
 * cached is read by a runnable on the global thread pool, while a cached one is checked against
 * its file's modification time and answered in the caller's thread. The mutex guards the maps and
 * the count of running readers, and is released before files are read or signals sent. The
 * destructor waits for that count to reach zero, because the runnables hold a plain pointer to the
 * cache.
 */
#include "app/docman/DocumentCacheSingleton.h"

#include "core/FileUtils.h"
#include "persistence/native/XMLDocImporter.h"

#include <QFileInfo>
#include <QImage>
#include <QMutexLocker>
#include <QThreadPool>

namespace Orvan {
namespace DocMan {

DocumentCacheSingleton *DocumentCacheSingleton::s_instance = nullptr;

DocumentCacheSingleton *DocumentCacheSingleton::instance()
{
    if (!s_instance)
        s_instance = new DocumentCacheSingleton;
    return s_instance;
}

// Gives null before the first instance() call and after destruction, without creating a cache.
DocumentCacheSingleton *DocumentCacheSingleton::existingInstance()
{
    return s_instance;
}

DocumentCacheSingleton::DocumentCacheSingleton()
{
    setObjectName(QStringLiteral("DocumentCacheSingleton"));
    // Keeps one pool thread for the readers however busy the pool is with other work.
    QThreadPool::globalInstance()->reserveThread();
}

DocumentCacheSingleton::~DocumentCacheSingleton()
{
    {
        // The inner block releases the mutex before the members are destroyed.
        QMutexLocker lock(&m_mutex);
        while (m_runningReaders > 0)
            m_readersDone.wait(&m_mutex);
    }
    if (s_instance == this)
        s_instance = nullptr;
}

void DocumentCacheSingleton::shutdown() {}

void DocumentCacheSingleton::requestFilePreviews(const QStringList &paths)
{
    QList<QUrl> urls;
    urls.reserve(paths.size());
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    requestUrlPreviews(urls);
}

void DocumentCacheSingleton::requestUrlPreviews(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls)
        requestPreview(url);
}

void DocumentCacheSingleton::requestPreview(const QUrl &url)
{
    bool cached = false;
    {
        QMutexLocker lock(&m_mutex);
        cached = m_previews.contains(url);
        // Counted before the runnable is queued, so the destructor also waits for readers that
        // have not started.
        if (!cached)
            ++m_runningReaders;
    }
    if (!cached) {
        QThreadPool::globalInstance()->start(new DocumentReaderRunnable(this, url), 0);
        return;
    }
    // May read the file again and send cachedFileChanged first; the preview is fetched afterwards
    // so that cachedFileFound carries the newer one.
    refreshPreview(url);
    QVariant preview;
    {
        QMutexLocker lock(&m_mutex);
        preview = m_previews.value(url);
    }
    emit cachedFileFound(url, preview);
}

void DocumentCacheSingleton::storePreview(const QUrl &url, const QVariant &preview, const QDateTime &modified)
{
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        m_modified.insert(url, modified);
        // Looked up before the insert, which would make it true in any case. Two readers queued
        // for one new URL thus report it as added, then as changed.
        changed = m_previews.contains(url);
        m_previews.insert(url, preview);
    }
    if (changed)
        emit cachedFileChanged(url, preview);
    else
        emit cachedFileAdded(url, preview);
}

void DocumentCacheSingleton::refreshPreview(const QUrl &url)
{
    if (!url.isLocalFile())
        return;
    QDateTime recorded;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_previews.value(url).isValid())
            return;
        recorded = m_modified.value(url);
    }
    // Tests for a difference rather than a later time, so a file replaced by an older one is read
    // again too.
    if (QFileInfo(url.toLocalFile()).lastModified() != recorded)
        readAndStore(url);
}

// Runs on pool threads and, through refreshPreview(), in the caller's thread; storePreview() sends
// its signal from whichever it is.
void DocumentCacheSingleton::readAndStore(const QUrl &url)
{
    const QString path = url.toLocalFile();
    storePreview(url, QVariant(readPreview(path)), QFileInfo(path).lastModified());
}

void DocumentCacheSingleton::readerFinished()
{
    QMutexLocker lock(&m_mutex);
    if (--m_runningReaders == 0)
        m_readersDone.wakeAll();
}

QImage DocumentCacheSingleton::readPreview(const QString &path)
{
    // Other file types give a null image, which is stored as well, so the next request finds the
    // URL cached.
    if (!Persistence::XMLDocImporter::nativeSuffixes().contains(Util::fileSuffix(path).toLower()))
        return QImage();
    return Persistence::XMLDocImporter::previewImage(path);
}

DocumentReaderRunnable::DocumentReaderRunnable(DocumentCacheSingleton *cache, const QUrl &url)
    : m_cache(cache)
    , m_url(url)
{
}

void DocumentReaderRunnable::run()
{
    if (m_url.isLocalFile())
        m_cache->readAndStore(m_url);
    // Must run for URLs that are not local too, or the destructor would wait forever. The cache
    // may be gone after this call, so nothing may use it afterwards.
    m_cache->readerFinished();
}

} // namespace DocMan
} // namespace Orvan
