#pragma once

#include "framework/options/SettingDefault.h"
#include "framework/options/VariableTable.h"

#include <QStringList>
#include <QVariant>

namespace Orvan {
namespace Util {
class VariableContainer;
}

namespace UIUtil {

// Base of every options area's container: binds the store that holds the values to
// the table of definitions and defaults the store falls back on. Derived containers
// add one typed getter and setter per option.
class SettingsContainer
{
public:
    // A null table gives the container a private table of its own.
    SettingsContainer(Orvan::Util::VariableContainer *store, VariableTable *table);
    virtual ~SettingsContainer();

    SettingsContainer(const SettingsContainer &) = delete;
    SettingsContainer &operator=(const SettingsContainer &) = delete;

    // Registers the definition with its default text parsed by the definition's type,
    // unless the name is registered already.
    void addVariable(const Orvan::Util::VariableDef &definition, const QString &defaultText);
    // Registers the rows in order up to the terminating row.
    void addVariables(const SettingDefault *rows);

    // Every registered name, or only those whose definition has its first flag
    // (skipSave) set. No particular order.
    QStringList variableNames(bool flaggedOnly) const;

    Orvan::Util::VariableContainer *store() const { return m_store; }
    VariableTable *variableTable() const { return m_table; }

    // The value a default text stands for under a value type code; invalid for an
    // unknown code.
    static QVariant defaultFromText(int type, const QString &text);

protected:
    // The stored value of an option, or its default; invalid without a store.
    QVariant storedOption(const Orvan::Util::VariableDef &definition) const;
    // Writes the value only when it differs from the stored one, so an unchanged option
    // announces nothing; nothing without a store.
    template<typename T>
    void setStoredOption(const Orvan::Util::VariableDef &definition, const T &value)
    {
        if (storedOption(definition).template value<T>() != value)
            writeOption(definition, QVariant::fromValue(value));
    }

private:
    void writeOption(const Orvan::Util::VariableDef &definition, const QVariant &value);

    Orvan::Util::VariableContainer *const m_store;
    VariableTable *m_table;
    bool m_ownsTable;
};

} // namespace UIUtil
} // namespace Orvan
