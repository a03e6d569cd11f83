#pragma once

#include "core/VariableContainer.h"
#include "framework/options/VariableTable.h"

#include <QStringList>
#include <QVector>

class QDomDocument;

namespace Orvan {
namespace UIUtil {

// The interface of the program's setting variables store: the variable container
// plus write-back, export and import, and the table of definitions and defaults that
// the options containers register into.
class SettingsVariableContainer : public Orvan::Util::VariableContainer
{
public:
    ~SettingsVariableContainer() override;

    using Orvan::Util::VariableContainer::value;
    using Orvan::Util::VariableContainer::contains;
    using Orvan::Util::VariableContainer::addVariable;
    using Orvan::Util::VariableContainer::setVariable;
    using Orvan::Util::VariableContainer::removeVariable;

    virtual void writeAll() = 0;
    virtual void clear() = 0;
    // XML lines of the exportable variables held in memory, sorted by name.
    virtual QStringList exportVariables() = 0;
    virtual bool importVariables(QDomDocument *document) = 0;
    virtual bool reset() = 0;
    // The value as stored, or the registered default when nothing is stored.
    virtual QVariant storedValue(const QString &name) const = 0;
    virtual QVariant storedValue(const QString &name) = 0;
    virtual QVector<Orvan::Util::VariableDef> definitions() = 0;
    // The table's definition, else the catalogue's, else an empty definition.
    virtual Orvan::Util::VariableDef definition(const QString &name) = 0;
    virtual VariableTable *variableTable() = 0;
    virtual void addDefinition(const Orvan::Util::VariableDef &definition, const QVariant &defaultValue) = 0;
    // The first registration of a name wins.
    virtual void addDefinition(const QString &name, const VariableTableEntry &entry) = 0;

protected:
    SettingsVariableContainer() = default;
};

} // namespace UIUtil
} // namespace Orvan
