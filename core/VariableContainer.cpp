/*
 * Turns each definition, with or without an index, into a name and passes it to the name forms
 * that a store implements. Const members reach the const name forms and non-const members the
 * loading ones, so the constness of the caller's object decides whether a read may keep the value.
 */
#include "core/VariableContainer.h"

namespace Orvan {
namespace Util {

VariableContainer::~VariableContainer() = default;

// Goes through the virtual definition form, so a store that overrides that one also catches
// indexed reads.
QVariant VariableContainer::value(const VariableDef &def, int index) const
{
    return value(def.indexed(index));
}

QVariant VariableContainer::value(const VariableDef &def) const
{
    return value(def.name());
}

QVariant VariableContainer::value(const VariableDef &def, int index)
{
    return value(def.indexed(index));
}

QVariant VariableContainer::value(const VariableDef &def)
{
    return value(def.name());
}

bool VariableContainer::contains(const VariableDef &def, int index) const
{
    return contains(def.indexed(index));
}

bool VariableContainer::contains(const VariableDef &def) const
{
    return contains(def.name());
}

bool VariableContainer::contains(const VariableDef &def, int index)
{
    return contains(def.indexed(index));
}

bool VariableContainer::contains(const VariableDef &def)
{
    return contains(def.name());
}

void VariableContainer::addVariable(const VariableDef &def, int index, const QVariant &value)
{
    // For a definition named "Row%1" and index 3, the value is stored under "Row3" while "Row%1"
    // is announced.
    addVariable(def.indexed(index).name(), def.name(), value);
}

void VariableContainer::addVariable(const VariableDef &def, const QVariant &value)
{
    addVariable(def.name(), def.name(), value);
}

void VariableContainer::setVariable(const VariableDef &def, int index, const QVariant &value)
{
    setVariable(def.indexed(index).name(), def.name(), value);
}

void VariableContainer::setVariable(const VariableDef &def, const QVariant &value)
{
    setVariable(def.name(), def.name(), value);
}

void VariableContainer::removeVariable(const VariableDef &def, int index)
{
    // indexed() yields a definition whose own name is already "Row3", so the family name is lost
    // here.
    removeVariable(def.indexed(index));
}

void VariableContainer::removeVariable(const VariableDef &def)
{
    removeVariable(def.name(), def.name());
}

} // namespace Util
} // namespace Orvan
