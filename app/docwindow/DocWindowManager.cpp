#include "app/docwindow/DocWindowManager.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"

namespace Orvan {
namespace DocWindowMan {

DocWindowManager::DocWindowManager(QObject *container)
    : Manager(0, container)
{
    setObjectName(QStringLiteral("DocWindowManager"));
}

DocWindowManager::~DocWindowManager()
{
    clearUI();
}

void DocWindowManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::DocWindows,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new DocWindowManager(container);
                                                      container->setDocWindowManager(manager);
                                                      return manager;
                                                  });
}

void DocWindowManager::setup(int, QObject *)
{
}

void DocWindowManager::connectDocumentLocks()
{
}

void DocWindowManager::clearUI()
{
}

QString DocWindowManager::name() const
{
    return tr("DocWindowManager");
}

void DocWindowManager::registerDocViewFrameCreator(const QString &name, DocViewFrameCreator *creator)
{
    m_creators.insert(name, creator);
}

DocViewFrameCreator *DocWindowManager::docViewFrameCreator(const QString &name) const
{
    return m_creators.value(name, nullptr);
}

void DocWindowManager::updateButtons()
{
}

} // namespace DocWindowMan
} // namespace Orvan
