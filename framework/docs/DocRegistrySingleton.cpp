/*
 * Tracks documents through weak pointers in numbered slots and finds them by file name, id or slot
 * number. A Doc registers while it is constructed and unregisters in its destructor. instance
 * creates the registry on first use, while existingInstance may return null.
 */
#include "framework/docs/DocRegistrySingleton.h"

#include "framework/docs/Doc.h"

#include <QDir>

namespace Orvan {
namespace DocLib {

DocRegistrySingleton *DocRegistrySingleton::s_instance = nullptr;

DocRegistrySingleton *DocRegistrySingleton::instance()
{
    if (!s_instance)
        s_instance = new DocRegistrySingleton;
    return s_instance;
}

DocRegistrySingleton *DocRegistrySingleton::existingInstance()
{
    return s_instance;
}

DocRegistrySingleton::DocRegistrySingleton() = default;

DocRegistrySingleton::~DocRegistrySingleton()
{
    // Documents destroyed after the registry then get null from existingInstance and skip
    // unregistering.
    if (s_instance == this)
        s_instance = nullptr;
}

void DocRegistrySingleton::shutdown()
{
}

int DocRegistrySingleton::registerDoc(QObject *doc)
{
    for (int i = 0; i < m_docs.size(); ++i) {
        // Freed slots are refilled and the list never shrinks, so other documents keep their
        // index: with slot 1 of three free, the next document gets 1, not 3.
        if (m_docs.at(i).isNull()) {
            m_docs[i] = doc;
            return i;
        }
    }
    m_docs.append(QPointer<QObject>(doc));
    return m_docs.size() - 1;
}

void DocRegistrySingleton::unregisterDoc(Doc *doc)
{
    if (!doc)
        return;
    for (QPointer<QObject> &slot : m_docs) {
        if (slot.data() == doc)
            slot = nullptr;
    }
    // Sent after the slot is cleared, so a receiver's lookup no longer finds the document.
    emit docUnregistered(doc->autoSaveFileName());
}

Doc *DocRegistrySingleton::findByFileName(const QString &fileName) const
{
    // Untitled documents have no name; asking for none must not find one of them.
    if (fileName.isEmpty())
        return nullptr;
    const QString wanted = QDir::toNativeSeparators(fileName);
    for (const QPointer<QObject> &slot : m_docs) {
        auto *doc = qobject_cast<Doc *>(slot.data());
        if (doc && QDir::toNativeSeparators(doc->fileName()) == wanted)
            return doc;
    }
    return nullptr;
}

Doc *DocRegistrySingleton::findById(const QUuid &id) const
{
    for (const QPointer<QObject> &slot : m_docs) {
        auto *doc = qobject_cast<Doc *>(slot.data());
        if (doc && doc->id() == id)
            return doc;
    }
    return nullptr;
}

Doc *DocRegistrySingleton::docAt(int index) const
{
    if (index < 0 || index >= m_docs.size())
        return nullptr;
    // A freed slot also gives null, just like an index out of range.
    return qobject_cast<Doc *>(m_docs.at(index).data());
}

} // namespace DocLib
} // namespace Orvan
