#pragma once

#include "framework/managers/Container.h"
#include "framework/managers/ManagerKind.h"

#include <QPointer>

#include <array>

namespace Orvan {
namespace OrvanBase {
class Manager;
}

namespace OrvanApp {

// The concrete container: creates one manager of each kind in a fixed order, keeps them in
// the fixed broadcast order, wires their log and button-update signals and deletes them
// with itself.
class ContainerImpl : public OrvanBase::Container
{
    Q_OBJECT
public:
    explicit ContainerImpl(QObject *logTarget);
    ~ContainerImpl() override;

    QObject *logTarget() const override;
    void setLogTarget(QObject *target) override;

    void createManagers() override;
    void setupManagers(QObject *window) override;
    void broadcastHook() override;
    void initManagers() override;
    void broadcastClearUI() override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;
    void connectWindow(QObject *window) override;
    void newWindow(QObject *window) override;
    void connectWindowCommands(QObject *window) override;

    // The manager at a broadcast position; null when empty or deleted.
    OrvanBase::Manager *manager(OrvanBase::ManagerKind kind) const;
    // The live managers in broadcast order.
    QVector<OrvanBase::Manager *> managers() const;

signals:
    void logMessage(int level, const QString &text);

private:
    std::array<QPointer<OrvanBase::Manager>, OrvanBase::ManagerKindCount> m_managers;
    std::array<bool, OrvanBase::ManagerKindCount> m_created {};
    QPointer<QObject> m_logTarget;
};

} // namespace OrvanApp
} // namespace Orvan
