/*
 * Holds what automation objects share: property access forwarded to the virtual readProperty and
 * writeProperty, objects wrapped as variants, and errors sent out through the exception signal.
 */
#include "platform/office/automation/AutomationObject.h"

namespace Orvan {
namespace Office {

AutomationObject::AutomationObject(QObject *parent)
    : QObject(parent)
{
}

AutomationObject::~AutomationObject() = default;

QVariant AutomationObject::property(const char *name) const
{
    return readProperty(name);
}

bool AutomationObject::setProperty(const char *name, const QVariant &value)
{
    return writeProperty(name, value);
}

// The variant holds a bare pointer: it neither owns the object nor keeps it alive.
QVariant AutomationObject::asVariant() const
{
    return QVariant::fromValue(const_cast<AutomationObject *>(this));
}

AutomationObject *AutomationObject::fromVariant(const QVariant &value)
{
    if (!value.canConvert<QObject *>())
        return nullptr;
    return qobject_cast<AutomationObject *>(value.value<QObject *>());
}

// Static because argumentAt hands out a reference, which must stay valid after the call.
const QVariant &AutomationObject::noArgument()
{
    static const QVariant none;
    return none;
}

void AutomationObject::raise(int code, const QString &description)
{
    emit exception(code, serverName(), description, QString());
}

void AutomationObject::raiseUnknown(const QString &name)
{
    raise(UnknownName, QStringLiteral("Unknown name: %1").arg(name));
}

} // namespace Office
} // namespace Orvan
