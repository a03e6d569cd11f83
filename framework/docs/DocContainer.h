#pragma once

#include <QObject>
#include <QPointer>

namespace Orvan {
namespace DocLib {

// The mix-in through which a window (key 0) or a view (key 1) holds a document. A
// document goes when no holder is left, and also when its last window closes, so a
// closing window takes its document with it while its views are still being torn down.
class DocContainer
{
public:
    enum Key { WindowKey = 0, ViewKey = 1 };

    DocContainer(QObject *doc, int key);
    virtual ~DocContainer();

    DocContainer(const DocContainer &) = delete;
    DocContainer &operator=(const DocContainer &) = delete;

    virtual QObject *doc() const;
    // Finishes pending edits so that the document holds them.
    virtual void commitEdits() = 0;
    virtual void setDoc(QObject *doc);
    // Called after a switch, with the old document still alive.
    virtual void docChanged(QObject *oldDoc, QObject *newDoc) = 0;

    int key() const { return m_key; }

private:
    int m_key;
    QPointer<QObject> m_doc;
};

} // namespace DocLib
} // namespace Orvan
