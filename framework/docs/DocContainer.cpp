#include "framework/docs/DocContainer.h"

#include "framework/docs/Doc.h"

namespace Orvan {
namespace DocLib {

DocContainer::DocContainer(QObject *doc, int key)
    : m_key(key)
    , m_doc(doc)
{
    if (auto *held = qobject_cast<Doc *>(doc))
        held->addContainerRef(m_key);
}

DocContainer::~DocContainer()
{
    auto *held = qobject_cast<Doc *>(m_doc.data());
    if (!held)
        return;
    held->releaseContainerRef(m_key);
    // A closing window takes its document along even while its views still hold it;
    // a closing view must not take it from the window that still shows it.
    if (held->containerRefCount(m_key) == 0 && (m_key == WindowKey || held->totalContainerRefs() == 0))
        delete held;
}

QObject *DocContainer::doc() const
{
    return m_doc.data();
}

void DocContainer::setDoc(QObject *doc)
{
    QPointer<QObject> oldDoc = m_doc;
    m_doc = doc;
    if (auto *held = qobject_cast<Doc *>(doc))
        held->addContainerRef(m_key);
    docChanged(oldDoc.data(), doc);
    // The hook may have let the old document go already.
    if (auto *old = qobject_cast<Doc *>(oldDoc.data())) {
        old->releaseContainerRef(m_key);
        if (old->totalContainerRefs() == 0)
            delete old;
    }
}

} // namespace DocLib
} // namespace Orvan
