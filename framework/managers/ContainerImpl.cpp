#include "framework/managers/ContainerImpl.h"

#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/MetaConnect.h"
#include "framework/app/SplashScreen.h"

#include <QCoreApplication>

namespace Orvan {
namespace OrvanApp {

using OrvanBase::Manager;
using OrvanBase::ManagerKind;
using OrvanBase::connectByName;

ContainerImpl::ContainerImpl(QObject *logTarget)
    : m_logTarget(logTarget)
{
    setObjectName(QStringLiteral("Container"));
}

ContainerImpl::~ContainerImpl()
{
    // Managers go in broadcast order, so the ribbon manager, created second, goes last.
    for (QPointer<Manager> &entry : m_managers) {
        if (Manager *manager = entry.data())
            delete manager;
        entry.clear();
    }
    m_logTarget.clear();
}

QObject *ContainerImpl::logTarget() const
{
    return m_logTarget.data();
}

void ContainerImpl::setLogTarget(QObject *target)
{
    m_logTarget = target;
}

Manager *ContainerImpl::manager(ManagerKind kind) const
{
    const int index = int(kind);
    if (index < 0 || index >= OrvanBase::ManagerKindCount)
        return nullptr;
    return m_managers[std::size_t(index)].data();
}

QVector<Manager *> ContainerImpl::managers() const
{
    QVector<Manager *> list;
    for (const QPointer<Manager> &entry : m_managers) {
        if (entry)
            list.append(entry.data());
    }
    return list;
}

void ContainerImpl::createManagers()
{
    connectByName(this, "logMessage(int,QString)", logTarget(), "logMessage(int,QString)", Qt::UniqueConnection);
    // During start-up the progress texts also appear on the splash screen.
    if (UIUtil::SplashScreen *splash = UIUtil::SplashScreen::instance())
        connect(this, &ContainerImpl::logMessage, splash,
                qOverload<int, const QString &>(&UIUtil::SplashScreen::showLogMessage), Qt::UniqueConnection);

    const QVector<ManagerKind> order = OrvanBase::ManagerFactoryTable::creationOrder();
    for (ManagerKind kind : order) {
        const std::size_t index = std::size_t(kind);
        // Each kind is made once per container, even if its manager has been deleted since.
        if (m_created[index])
            continue;
        // The splash screen shows it whatever its level; the Messages window keeps it for
        // developers, below the Info messages a person is shown.
        emit logMessage(2, OrvanBase::ManagerFactoryTable::progressText(kind));
        Manager *manager = OrvanBase::ManagerFactoryTable::create(kind, this);
        m_created[index] = true;
        if (!manager)
            continue;
        m_managers[index] = manager;
        // Typed pointers are plain pointers: clear them when the manager goes, so no
        // other manager ever reaches a deleted one.
        connect(manager, &QObject::destroyed, this, [this, kind] { clearManagerPointers(kind); });
    }
}

void ContainerImpl::setupManagers(QObject *window)
{
    if (!window)
        return;
    // Every manager finishes a pass before any starts the next, so pass n finds all that
    // the earlier passes built.
    for (int pass = 0; pass < 4; ++pass) {
        for (Manager *manager : managers()) {
            manager->setObjectName(manager->name());
            manager->setup(pass, window);
        }
    }
    for (Manager *manager : managers())
        manager->updateButtons();
}

void ContainerImpl::broadcastHook()
{
    for (Manager *manager : managers())
        manager->spareHook();
}

void ContainerImpl::initManagers()
{
    for (const QPointer<Manager> &entry : m_managers) {
        if (!entry)
            continue;
        if (UIUtil::SplashScreen *splash = UIUtil::SplashScreen::instance())
            connect(entry.data(), &Manager::message, splash,
                    qOverload<int, const QString &>(&UIUtil::SplashScreen::showLogMessage));
        entry->init();
        // Lets the splash screen repaint between managers.
        QCoreApplication::processEvents();
        if (entry)
            entry->connectDocumentLocks();
    }
}

void ContainerImpl::broadcastClearUI()
{
    for (Manager *manager : managers())
        manager->clearUI();
}

void ContainerImpl::viewChanged(QObject *view)
{
    for (const QPointer<Manager> &entry : m_managers) {
        if (entry)
            entry->viewChanged(view);
    }
}

void ContainerImpl::viewRemoved(QObject *view)
{
    for (const QPointer<Manager> &entry : m_managers) {
        if (entry)
            entry->viewRemoved(view);
    }
}

void ContainerImpl::connectWindow(QObject *window)
{
    connectByName(window, "logMessage(int,QString)", logTarget(), "logMessage(int,QString)", Qt::UniqueConnection);
    for (Manager *manager : managers()) {
        manager->connectMessage(window);
        connectByName(manager, "message(int,QString)", logTarget(), "logMessage(int,QString)",
                      Qt::UniqueConnection);
    }
}

void ContainerImpl::newWindow(QObject *window)
{
    for (const QPointer<Manager> &entry : m_managers) {
        if (entry)
            entry->newWindow(window);
    }
}

void ContainerImpl::connectWindowCommands(QObject *window)
{
    for (Manager *manager : managers()) {
        connectByName(manager, "message(int,QString)", window, "emitLogMessage(int,QString)", Qt::UniqueConnection);
        connectByName(window, "updateButtons()", manager, "updateButtons()", Qt::UniqueConnection);
    }
}

} // namespace OrvanApp
} // namespace Orvan
