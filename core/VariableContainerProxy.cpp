/*
 * Passes each call to the same form on the target, so the target's own overrides run and the
 * turning of a definition into a name is left to it. The one piece of state is the target pointer,
 * which is tested on every call because it may be null and a derived class may change it at any
 * time. No value is kept here, so after a change of target the next read comes from the new one.
 */
#include "core/VariableContainerProxy.h"

namespace Orvan {
namespace Util {

// The target must outlive the proxy or be replaced through setTarget() before it goes, since a
// plain pointer does not notice its deletion.
VariableContainerProxy::VariableContainerProxy(VariableContainer *target)
    : m_target(target)
{
}

VariableContainerProxy::~VariableContainerProxy() = default;

// The read-only forms go to the target's loading forms: m_target is a non-const
// pointer, so the calls below pick the non-const overloads even in const members.

QVariant VariableContainerProxy::value(const VariableDef &def, int index) const
{
    // The index is handed on unresolved; resolving it here would bypass a target that overrides
    // the indexed form.
    return m_target ? m_target->value(def, index) : QVariant();
}

QVariant VariableContainerProxy::value(const QString &name) const
{
    return m_target ? m_target->value(name) : QVariant();
}

QVariant VariableContainerProxy::value(const VariableDef &def) const
{
    return m_target ? m_target->value(def) : QVariant();
}

QVariant VariableContainerProxy::value(const VariableDef &def, int index)
{
    return m_target ? m_target->value(def, index) : QVariant();
}

QVariant VariableContainerProxy::value(const QString &name)
{
    return m_target ? m_target->value(name) : QVariant();
}

QVariant VariableContainerProxy::value(const VariableDef &def)
{
    return m_target ? m_target->value(def) : QVariant();
}

bool VariableContainerProxy::contains(const VariableDef &def, int index) const
{
    // Without a target the answer is false, which a caller cannot tell from a variable that is
    // missing in the target.
    return m_target ? m_target->contains(def, index) : false;
}

bool VariableContainerProxy::contains(const QString &name) const
{
    return m_target ? m_target->contains(name) : false;
}

bool VariableContainerProxy::contains(const VariableDef &def) const
{
    return m_target ? m_target->contains(def) : false;
}

bool VariableContainerProxy::contains(const VariableDef &def, int index)
{
    return m_target ? m_target->contains(def, index) : false;
}

bool VariableContainerProxy::contains(const QString &name)
{
    return m_target ? m_target->contains(name) : false;
}

bool VariableContainerProxy::contains(const VariableDef &def)
{
    return m_target ? m_target->contains(def) : false;
}

void VariableContainerProxy::addVariable(const VariableDef &def, int index, const QVariant &value)
{
    // Without a target the value is dropped, not held back for a target set later.
    if (m_target)
        m_target->addVariable(def, index, value);
}

void VariableContainerProxy::addVariable(const QString &name, const QString &defName, const QVariant &value)
{
    if (m_target)
        m_target->addVariable(name, defName, value);
}

void VariableContainerProxy::addVariable(const VariableDef &def, const QVariant &value)
{
    if (m_target)
        m_target->addVariable(def, value);
}

void VariableContainerProxy::setVariable(const VariableDef &def, int index, const QVariant &value)
{
    if (m_target)
        m_target->setVariable(def, index, value);
}

void VariableContainerProxy::setVariable(const QString &name, const QString &defName, const QVariant &value)
{
    // Both names pass through unchanged, so the target announces the name the caller gave.
    if (m_target)
        m_target->setVariable(name, defName, value);
}

void VariableContainerProxy::setVariable(const VariableDef &def, const QVariant &value)
{
    if (m_target)
        m_target->setVariable(def, value);
}

void VariableContainerProxy::removeVariable(const VariableDef &def, int index)
{
    // The definition and index go on as they are, which leaves it to the target which name it
    // announces for a numbered member.
    if (m_target)
        m_target->removeVariable(def, index);
}

void VariableContainerProxy::removeVariable(const QString &name, const QString &defName)
{
    if (m_target)
        m_target->removeVariable(name, defName);
}

void VariableContainerProxy::removeVariable(const VariableDef &def)
{
    if (m_target)
        m_target->removeVariable(def);
}

QStringList VariableContainerProxy::variableNames()
{
    // The list is the target's own; the proxy adds no names.
    return m_target ? m_target->variableNames() : QStringList();
}

} // namespace Util
} // namespace Orvan
