#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/VariableDef.h"

namespace Orvan {
namespace Util {

// A store of named setting values. Every operation comes in three forms: by definition
// and index (the member indexed(n) of a numbered family), by name, and by definition.
// Only the name forms are specific to a store; the others turn the definition into a
// name and call them. defName is the name change signals announce: the definition's
// own name, with "%1" still in it for a numbered family.
//
// The const forms of value() and contains() keep nothing they read; the non-const
// forms may load a value from the backing store and keep it.
//
// A store that overrides only the name forms should add
// "using VariableContainer::value;" (and likewise for the others) so the definition
// forms stay visible.
class VariableContainer
{
public:
    virtual ~VariableContainer();

    virtual QVariant value(const VariableDef &def, int index) const;
    virtual QVariant value(const QString &name) const = 0;
    virtual QVariant value(const VariableDef &def) const;
    virtual QVariant value(const VariableDef &def, int index);
    virtual QVariant value(const QString &name) = 0;
    virtual QVariant value(const VariableDef &def);

    virtual bool contains(const VariableDef &def, int index) const;
    virtual bool contains(const QString &name) const = 0;
    virtual bool contains(const VariableDef &def) const;
    virtual bool contains(const VariableDef &def, int index);
    virtual bool contains(const QString &name) = 0;
    virtual bool contains(const VariableDef &def);

    virtual void addVariable(const VariableDef &def, int index, const QVariant &value);
    virtual void addVariable(const QString &name, const QString &defName, const QVariant &value) = 0;
    virtual void addVariable(const VariableDef &def, const QVariant &value);

    virtual void setVariable(const VariableDef &def, int index, const QVariant &value);
    virtual void setVariable(const QString &name, const QString &defName, const QVariant &value) = 0;
    virtual void setVariable(const VariableDef &def, const QVariant &value);

    // A numbered member is removed under its own name in both arguments.
    virtual void removeVariable(const VariableDef &def, int index);
    virtual void removeVariable(const QString &name, const QString &defName) = 0;
    virtual void removeVariable(const VariableDef &def);

    virtual QStringList variableNames() = 0;

protected:
    VariableContainer() = default;
    VariableContainer(const VariableContainer &) = default;
    VariableContainer &operator=(const VariableContainer &) = default;
};

} // namespace Util
} // namespace Orvan
