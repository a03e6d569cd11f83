/*
 * Lets a named holder test, take and release the lock of the document its container's window
 * shows. The document is looked up anew on each call, so after the window switches documents,
 * these calls no longer reach a lock taken on the previous one.
 */
#include "framework/docs/DocGuard.h"

#include "framework/managers/Container.h"
#include "framework/docs/Doc.h"
#include "framework/docs/DocContainer.h"

namespace Orvan {
namespace DocLib {

DocGuard::DocGuard(QObject *container, const QString &name)
    : m_name(name)
    , m_container(container)
{
}

DocGuard::~DocGuard() = default;

Doc *DocGuard::currentDoc() const
{
    auto *container = qobject_cast<OrvanBase::Container *>(m_container);
    if (!container)
        return nullptr;
    // The document window is a QObject that also holds its document as a DocContainer.
    auto *window = dynamic_cast<DocContainer *>(container->docWindow());
    return window ? qobject_cast<Doc *>(window->doc()) : nullptr;
}

bool DocGuard::isDocLocked() const
{
    const Doc *doc = currentDoc();
    return doc && (!doc->lockHolder().isNull() || doc->isLocked());
}

bool DocGuard::isDocLockedByThis() const
{
    const Doc *doc = currentDoc();
    // isDocLocked is true only with a document, so doc can be dereferenced after it.
    return isDocLocked() && !doc->lockHolder().isNull() && doc->lockHolder() == m_name;
}

bool DocGuard::lockDoc()
{
    Doc *doc = currentDoc();
    // Doc::lock looks only at the holder, so the persistent flag has to be refused here.
    if (!doc || !doc->lockHolder().isNull() || doc->isLocked())
        return false;
    return doc->lock(m_name);
}

bool DocGuard::unlockDoc()
{
    Doc *doc = currentDoc();
    return doc ? doc->unlock(m_name) : false;
}

} // namespace DocLib
} // namespace Orvan
