#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace DocLib {

class Doc;

// The process-wide list of open documents. Slots of deleted documents are reused; the
// registry also hands out the numbers of untitled documents.
class DocRegistrySingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    static DocRegistrySingleton *instance();
    // The registry if it was created, without creating it.
    static DocRegistrySingleton *existingInstance();
    ~DocRegistrySingleton() override;

    void shutdown() override;

    int registerDoc(QObject *doc);
    void unregisterDoc(Doc *doc);

    // Compares after converting both names to native separators, case-sensitively.
    Doc *findByFileName(const QString &fileName) const;
    Doc *findById(const QUuid &id) const;
    Doc *docAt(int index) const;
    bool containsFileName(const QString &fileName) const { return findByFileName(fileName); }
    bool containsId(const QUuid &id) const { return findById(id); }
    int slotCount() const { return m_docs.size(); }

    // Read for the caption of a restored untitled document; taken with post-increment
    // for each new empty one.
    int untitledCounter() const { return m_untitledCounter; }
    int takeUntitledNumber() { return m_untitledCounter++; }

signals:
    void docUnregistered(const QString &autoSaveFileName);

private:
    DocRegistrySingleton();

    static DocRegistrySingleton *s_instance;

    QVector<QPointer<QObject>> m_docs;
    int m_untitledCounter = 1;
};

} // namespace DocLib
} // namespace Orvan
