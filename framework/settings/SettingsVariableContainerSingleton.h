#pragma once

#include "core/Singleton.h"
#include "framework/settings/SettingsVariableContainer.h"

#include <QHash>
#include <QObject>

class QTimer;

namespace Orvan {
namespace UIUtil {

// The process-wide store of every setting variable. Values read or written in this
// run are kept in memory; a value never written reads from the user settings store,
// else as its registered default. Changes are written back every 2000 ms and at
// shutdown.
class SettingsVariableContainerSingleton : public QObject,
                                           public Orvan::Util::Singleton,
                                           public SettingsVariableContainer
{
    Q_OBJECT
public:
    // Creates the store on first use and starts its write-back timer.
    static SettingsVariableContainerSingleton *instance();
    ~SettingsVariableContainerSingleton() override;

    using SettingsVariableContainer::value;
    using SettingsVariableContainer::contains;
    using SettingsVariableContainer::addVariable;
    using SettingsVariableContainer::setVariable;
    using SettingsVariableContainer::removeVariable;

    QVariant value(const QString &name) const override;
    QVariant value(const QString &name) override;
    bool contains(const QString &name) const override;
    bool contains(const QString &name) override;
    void addVariable(const QString &name, const QString &defName, const QVariant &value) override;
    void setVariable(const QString &name, const QString &defName, const QVariant &value) override;
    void removeVariable(const QString &name, const QString &defName) override;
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

    // Whether unsaved changes are waiting for the next write-back.
    bool isDirty() const { return m_dirty; }

    // Profiles carry preferences only: never folder or file locations, the options
    // password or the protection switches, which decide what the program loads and
    // what the user may change.
    static bool isImportable(const Orvan::Util::VariableDef &definition);
    // The options password never leaves the program in a profile.
    static bool isExportable(const Orvan::Util::VariableDef &definition);

signals:
    void variableChanged(const QString &name);
    void variableAdded(const QString &name);
    void variableRemoved(const QString &name);   // declared for listeners; never emitted
    void variableChanged(int group);
    void variableChanged(int group, const QString &name);

public slots:
    void startup();
    void sync();
    void shutdown() override;

private:
    SettingsVariableContainerSingleton();
    void writeVariable(const QString &name, const QVariant &value);

    static SettingsVariableContainerSingleton *s_instance;

    QHash<QString, QVariant> m_values;
    VariableTable m_table;
    bool m_dirty = false;
    QTimer *m_writeBackTimer = nullptr;
};

} // namespace UIUtil
} // namespace Orvan
