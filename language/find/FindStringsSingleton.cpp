/*
 * Keeps one list of searched texts for the process and sends the whole list out each time it is
 * stored. addString stores through setStrings, so listeners need only one signal for both.
 */
#include "language/find/FindStringsSingleton.h"

#include <algorithm>

namespace Orvan {
namespace FindLib {

FindStringsSingleton *FindStringsSingleton::s_instance = nullptr;

FindStringsSingleton *FindStringsSingleton::instance()
{
    if (!s_instance)
        s_instance = new FindStringsSingleton;
    return s_instance;
}

FindStringsSingleton::FindStringsSingleton()
{
    setObjectName(QStringLiteral("FindStringsSingleton"));
}

FindStringsSingleton::~FindStringsSingleton()
{
    // Lets a later instance() call make a new, empty object instead of returning a dangling
    // pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

void FindStringsSingleton::setStrings(const QStringList &strings)
{
    m_strings = strings;
    m_strings.removeDuplicates();
    emit stringsChanged(m_strings);
}

void FindStringsSingleton::addString(const QString &text)
{
    if (text.isEmpty() || m_strings.contains(text, Qt::CaseSensitive))
        return;
    QStringList strings = m_strings;
    strings.append(text);
    std::sort(strings.begin(), strings.end());
    setStrings(strings);
}

} // namespace FindLib
} // namespace Orvan
