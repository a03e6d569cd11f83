#include "persistence/native/PreviewTextCache.h"

#include "platform/desktop/HeapTrim.h"
#include "richtext/TextForms.h"

#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace Orvan {
namespace Persistence {

namespace {

// A document or two open, each saved now and then: a few pictures cover them.
constexpr std::size_t KeptPictures = 4;

struct PreviewEntry
{
    QImage picture;
    QString text;
    bool ready = false;
};

struct PreviewTexts
{
    std::mutex mutex;
    std::condition_variable encoded;
    // The most recently asked for first.
    std::deque<std::shared_ptr<PreviewEntry>> entries;

    // Under the lock: the entry of a picture with those pixels, moved to the front.
    std::shared_ptr<PreviewEntry> find(const QImage &picture)
    {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->picture == picture) {
                std::shared_ptr<PreviewEntry> entry = *it;
                entries.erase(it);
                entries.push_front(entry);
                return entry;
            }
        }
        return nullptr;
    }
    // Under the lock.
    void keep(const std::shared_ptr<PreviewEntry> &entry)
    {
        entries.push_front(entry);
        while (entries.size() > KeptPictures)
            entries.pop_back();
    }
};

PreviewTexts &previewTexts()
{
    // Never destroyed: an encoding still running as the program ends may yet report to it.
    static auto *texts = new PreviewTexts;
    return *texts;
}

QString encoded(const QImage &picture)
{
    return UIUtil::imageToBase64Compressed(picture, "PNG");
}

} // namespace

QString PreviewTextCache::textOf(const QImage &picture)
{
    if (picture.isNull())
        return QString();
    PreviewTexts &texts = previewTexts();
    std::unique_lock<std::mutex> lock(texts.mutex);
    if (const std::shared_ptr<PreviewEntry> entry = texts.find(picture)) {
        texts.encoded.wait(lock, [&entry] { return entry->ready; });
        return entry->text;
    }
    lock.unlock();
    auto entry = std::make_shared<PreviewEntry>();
    entry->picture = picture;
    entry->text = encoded(picture);
    entry->ready = true;
    lock.lock();
    texts.keep(entry);
    return entry->text;
}

void PreviewTextCache::prepare(const QImage &picture)
{
    if (picture.isNull())
        return;
    PreviewTexts &texts = previewTexts();
    auto entry = std::make_shared<PreviewEntry>();
    {
        const std::lock_guard<std::mutex> lock(texts.mutex);
        if (texts.find(picture))
            return;
        entry->picture = picture;
        texts.keep(entry);
    }
    QThreadPool::globalInstance()->start([entry] {
        const QString text = encoded(entry->picture);
        PreviewTexts &kept = previewTexts();
        {
            const std::lock_guard<std::mutex> lock(kept.mutex);
            entry->text = text;
            entry->ready = true;
        }
        kept.encoded.notify_all();
        // The pages the encoding and the drawing before it freed go back: this runs once the
        // map rests, and the worker's own heap area would keep them for good.
        Desktop::giveFreedHeapBack();
    });
}

} // namespace Persistence
} // namespace Orvan
