/*
 * Passes calls on the settings interface through to the store object the proxy was built with.
 * Every forwarding method asks target() for the store afresh, calls the method of the same name
 * with unchanged arguments and hands back its result. No value or store pointer is kept between
 * calls, so a proxy may outlive the store. The one piece of state is the guarded pointer m_target,
 * set in the constructor.
 */
#include "framework/settings/SettingsVariableContainerProxy.h"

#include "framework/FrameworkLogging.h"
#include "framework/settings/SettingsVariableContainerSingleton.h"

namespace Orvan {
namespace UIUtil {

using Orvan::Util::VariableDef;

SettingsVariableContainerProxy::SettingsVariableContainerProxy(QObject *target)
    : m_target(target)
{
    // A null target is reported but does not stop construction; the object then behaves like a
    // proxy whose store is gone.
    if (!target)
        qCWarning(lcFramework, "Fatal error, must supply container");
}

SettingsVariableContainerProxy::~SettingsVariableContainerProxy() = default;

SettingsVariableContainer *SettingsVariableContainerProxy::target() const
{
    // QPointer turns null when its object is destroyed, and qobject_cast gives null both for that
    // and for an object of another class. A live object of the wrong class is therefore treated
    // like a missing store, and the constructor does not log it. The cast needs the full class
    // definition, hence the include of the singleton's header.
    return qobject_cast<SettingsVariableContainerSingleton *>(m_target.data());
}

QVariant SettingsVariableContainerProxy::value(const VariableDef &def, int index) const
{
    auto *t = target();
    return t ? t->value(def, index) : QVariant();
}

QVariant SettingsVariableContainerProxy::value(const QString &name) const
{
    // target() returns a non-const pointer even from this const method, so the store's non-const
    // value() is chosen, which keeps a valid result in memory. An invalid result does not tell a
    // missing store from a variable without a value.
    auto *t = target();
    return t ? t->value(name) : QVariant();
}

QVariant SettingsVariableContainerProxy::value(const VariableDef &def) const
{
    auto *t = target();
    return t ? t->value(def) : QVariant();
}

QVariant SettingsVariableContainerProxy::value(const VariableDef &def, int index)
{
    auto *t = target();
    return t ? t->value(def, index) : QVariant();
}

QVariant SettingsVariableContainerProxy::value(const QString &name)
{
    auto *t = target();
    return t ? t->value(name) : QVariant();
}

QVariant SettingsVariableContainerProxy::value(const VariableDef &def)
{
    auto *t = target();
    return t ? t->value(def) : QVariant();
}

bool SettingsVariableContainerProxy::contains(const VariableDef &def, int index) const
{
    auto *t = target();
    return t && t->contains(def, index);
}

bool SettingsVariableContainerProxy::contains(const QString &name) const
{
    // As with value(), the store's non-const overload runs here, so even this test may load the
    // variable.
    auto *t = target();
    return t && t->contains(name);
}

bool SettingsVariableContainerProxy::contains(const VariableDef &def) const
{
    auto *t = target();
    return t && t->contains(def);
}

bool SettingsVariableContainerProxy::contains(const VariableDef &def, int index)
{
    auto *t = target();
    return t && t->contains(def, index);
}

bool SettingsVariableContainerProxy::contains(const QString &name)
{
    auto *t = target();
    return t && t->contains(name);
}

bool SettingsVariableContainerProxy::contains(const VariableDef &def)
{
    auto *t = target();
    return t && t->contains(def);
}

void SettingsVariableContainerProxy::addVariable(const VariableDef &def, int index, const QVariant &value)
{
    if (auto *t = target())
        t->addVariable(def, index, value);
}

void SettingsVariableContainerProxy::addVariable(const QString &name, const QString &defName,
                                                 const QVariant &value)
{
    // A value added or set while there is no store is dropped without a log entry, and the void
    // return gives the caller no sign of it.
    if (auto *t = target())
        t->addVariable(name, defName, value);
}

void SettingsVariableContainerProxy::addVariable(const VariableDef &def, const QVariant &value)
{
    if (auto *t = target())
        t->addVariable(def, value);
}

void SettingsVariableContainerProxy::setVariable(const VariableDef &def, int index, const QVariant &value)
{
    if (auto *t = target())
        t->setVariable(def, index, value);
}

void SettingsVariableContainerProxy::setVariable(const QString &name, const QString &defName,
                                                 const QVariant &value)
{
    if (auto *t = target())
        t->setVariable(name, defName, value);
}

void SettingsVariableContainerProxy::setVariable(const VariableDef &def, const QVariant &value)
{
    if (auto *t = target())
        t->setVariable(def, value);
}

void SettingsVariableContainerProxy::removeVariable(const VariableDef &def, int index)
{
    if (auto *t = target())
        t->removeVariable(def, index);
}

void SettingsVariableContainerProxy::removeVariable(const QString &name, const QString &defName)
{
    if (auto *t = target())
        t->removeVariable(name, defName);
}

void SettingsVariableContainerProxy::removeVariable(const VariableDef &def)
{
    if (auto *t = target())
        t->removeVariable(def);
}

QStringList SettingsVariableContainerProxy::variableNames()
{
    auto *t = target();
    return t ? t->variableNames() : QStringList();
}

void SettingsVariableContainerProxy::writeAll()
{
    if (auto *t = target())
        t->writeAll();
}

void SettingsVariableContainerProxy::clear()
{
    if (auto *t = target())
        t->clear();
}

QStringList SettingsVariableContainerProxy::exportVariables()
{
    auto *t = target();
    return t ? t->exportVariables() : QStringList();
}

bool SettingsVariableContainerProxy::importVariables(QDomDocument *document)
{
    // False means that there is no store or that the store refused the document, which it does for
    // a null one.
    auto *t = target();
    return t && t->importVariables(document);
}

bool SettingsVariableContainerProxy::reset()
{
    // The store's own reset() returns true in every case, so false here means that no store was
    // reached.
    auto *t = target();
    return t && t->reset();
}

QVariant SettingsVariableContainerProxy::storedValue(const QString &name) const
{
    // Unlike value(), this bypasses values held in memory, so a change not yet written back does
    // not show.
    auto *t = target();
    return t ? t->storedValue(name) : QVariant();
}

QVariant SettingsVariableContainerProxy::storedValue(const QString &name)
{
    auto *t = target();
    return t ? t->storedValue(name) : QVariant();
}

QVector<VariableDef> SettingsVariableContainerProxy::definitions()
{
    auto *t = target();
    return t ? t->definitions() : QVector<VariableDef>();
}

VariableDef SettingsVariableContainerProxy::definition(const QString &name)
{
    auto *t = target();
    return t ? t->definition(name) : VariableDef();
}

VariableTable *SettingsVariableContainerProxy::variableTable()
{
    // The pointer leads into the store object itself and dies with it. Ask for it again at each
    // use instead of keeping it, since the null check covers just this moment.
    auto *t = target();
    return t ? t->variableTable() : nullptr;
}

void SettingsVariableContainerProxy::addDefinition(const VariableDef &definition, const QVariant &defaultValue)
{
    if (auto *t = target())
        t->addDefinition(definition, defaultValue);
}

void SettingsVariableContainerProxy::addDefinition(const QString &name, const VariableTableEntry &entry)
{
    // The store ignores a name it already has, and that refusal is not reported through the proxy
    // either.
    if (auto *t = target())
        t->addDefinition(name, entry);
}

} // namespace UIUtil
} // namespace Orvan
