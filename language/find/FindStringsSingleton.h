#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QStringList>

namespace Orvan {
namespace FindLib {

// The texts searched recently in any find tool bar of the process, without repeats, kept in
// memory only; every find tool bar shows them and follows their changes.
class FindStringsSingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    static FindStringsSingleton *instance();
    ~FindStringsSingleton() override;
    void shutdown() override {}

    QStringList strings() const { return m_strings; }
    // Stores the list without its repeats (the first occurrence stays).
    void setStrings(const QStringList &strings);
    // Adds a new non-empty text; the list stays sorted by UTF-16 code units, so upper-case
    // initials come before lower-case ones.
    void addString(const QString &text);

signals:
    void stringsChanged(const QStringList &strings);

private:
    FindStringsSingleton();

    QStringList m_strings;
    static FindStringsSingleton *s_instance;
};

} // namespace FindLib
} // namespace Orvan
