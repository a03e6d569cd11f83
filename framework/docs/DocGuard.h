#pragma once

#include <QString>

class QObject;

namespace Orvan {
namespace DocLib {

class Doc;

// The mix-in through which a feature manager tests and takes the lock of the document
// shown in its window.
class DocGuard
{
public:
    // name: the owning manager's translated name, used as the lock holder.
    DocGuard(QObject *container, const QString &name);
    virtual ~DocGuard();

    // Held by anyone, or carrying the persistent locked flag.
    bool isDocLocked() const;
    bool isDocLockedByThis() const;
    bool lockDoc();
    bool unlockDoc();

    QString guardName() const { return m_name; }
    QObject *guardContainer() const { return m_container; }

protected:
    // The document of the container's document window, or null.
    Doc *currentDoc() const;

private:
    QString m_name;
    QObject *m_container;
};

} // namespace DocLib
} // namespace Orvan
