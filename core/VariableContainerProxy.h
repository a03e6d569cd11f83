#pragma once

#include "core/VariableContainer.h"

namespace Orvan {
namespace Util {

// Forwards the whole container interface to a target it does not own. Reads through
// the proxy use the target's loading forms, so they may load and keep the value there.
// Without a target every operation does nothing and answers an empty value.
class VariableContainerProxy : public VariableContainer
{
public:
    explicit VariableContainerProxy(VariableContainer *target = nullptr);
    ~VariableContainerProxy() override;

    QVariant value(const VariableDef &def, int index) const override;
    QVariant value(const QString &name) const override;
    QVariant value(const VariableDef &def) const override;
    QVariant value(const VariableDef &def, int index) override;
    QVariant value(const QString &name) override;
    QVariant value(const VariableDef &def) override;

    bool contains(const VariableDef &def, int index) const override;
    bool contains(const QString &name) const override;
    bool contains(const VariableDef &def) const override;
    bool contains(const VariableDef &def, int index) override;
    bool contains(const QString &name) override;
    bool contains(const VariableDef &def) override;

    void addVariable(const VariableDef &def, int index, const QVariant &value) override;
    void addVariable(const QString &name, const QString &defName, const QVariant &value) override;
    void addVariable(const VariableDef &def, const QVariant &value) override;

    void setVariable(const VariableDef &def, int index, const QVariant &value) override;
    void setVariable(const QString &name, const QString &defName, const QVariant &value) override;
    void setVariable(const VariableDef &def, const QVariant &value) override;

    void removeVariable(const VariableDef &def, int index) override;
    void removeVariable(const QString &name, const QString &defName) override;
    void removeVariable(const VariableDef &def) override;

    QStringList variableNames() override;

protected:
    VariableContainer *target() const { return m_target; }
    void setTarget(VariableContainer *target) { m_target = target; }

private:
    VariableContainer *m_target = nullptr;
};

} // namespace Util
} // namespace Orvan
