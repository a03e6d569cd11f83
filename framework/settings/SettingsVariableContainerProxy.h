#pragma once

#include "framework/settings/SettingsVariableContainer.h"

#include <QPointer>

class QObject;

namespace Orvan {
namespace UIUtil {

class SettingsVariableContainerSingleton;

// Forwards the store interface to the setting variables store while it lives. Reads
// use the store's loading forms, so reading through a proxy may load the variable
// into the store's memory. Once the store is gone every operation does nothing and
// answers false, an invalid value, an empty list or definition, or a null table.
class SettingsVariableContainerProxy : public SettingsVariableContainer
{
public:
    // target must be the setting variables store; null is logged and kept.
    explicit SettingsVariableContainerProxy(QObject *target);
    ~SettingsVariableContainerProxy() override;

    QVariant value(const Orvan::Util::VariableDef &def, int index) const override;
    QVariant value(const QString &name) const override;
    QVariant value(const Orvan::Util::VariableDef &def) const override;
    QVariant value(const Orvan::Util::VariableDef &def, int index) override;
    QVariant value(const QString &name) override;
    QVariant value(const Orvan::Util::VariableDef &def) override;

    bool contains(const Orvan::Util::VariableDef &def, int index) const override;
    bool contains(const QString &name) const override;
    bool contains(const Orvan::Util::VariableDef &def) const override;
    bool contains(const Orvan::Util::VariableDef &def, int index) override;
    bool contains(const QString &name) override;
    bool contains(const Orvan::Util::VariableDef &def) override;

    void addVariable(const Orvan::Util::VariableDef &def, int index, const QVariant &value) override;
    void addVariable(const QString &name, const QString &defName, const QVariant &value) override;
    void addVariable(const Orvan::Util::VariableDef &def, const QVariant &value) override;

    void setVariable(const Orvan::Util::VariableDef &def, int index, const QVariant &value) override;
    void setVariable(const QString &name, const QString &defName, const QVariant &value) override;
    void setVariable(const Orvan::Util::VariableDef &def, const QVariant &value) override;

    void removeVariable(const Orvan::Util::VariableDef &def, int index) override;
    void removeVariable(const QString &name, const QString &defName) override;
    void removeVariable(const Orvan::Util::VariableDef &def) override;

    QStringList variableNames() override;

    void writeAll() override;
    void clear() override;
    QStringList exportVariables() override;
    bool importVariables(QDomDocument *document) override;
    bool reset() override;
    QVariant storedValue(const QString &name) const override;
    QVariant storedValue(const QString &name) override;
    QVector<Orvan::Util::VariableDef> definitions() override;
    Orvan::Util::VariableDef definition(const QString &name) override;
    VariableTable *variableTable() override;
    void addDefinition(const Orvan::Util::VariableDef &definition, const QVariant &defaultValue) override;
    void addDefinition(const QString &name, const VariableTableEntry &entry) override;

protected:
    // The store's interface, or null once it is gone.
    SettingsVariableContainer *target() const;

private:
    QPointer<QObject> m_target;
};

} // namespace UIUtil
} // namespace Orvan
