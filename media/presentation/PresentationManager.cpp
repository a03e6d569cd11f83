#include "media/presentation/PresentationManager.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerKind.h"

namespace Orvan {
namespace PresentationMan {

namespace {
constexpr int PresentationManagerCode = 20;
}

PresentationManager::PresentationManager(QObject *container)
    : Manager(PresentationManagerCode, container)
{
}

PresentationManager::~PresentationManager() = default;

void PresentationManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Presentation,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new PresentationManager(container);
                                                      container->setPresentationManager(manager);
                                                      return manager;
                                                  });
}

// The presenter command and its control panel are not part of this program yet: the
// manager takes part in the window's life and answers for a presentation that never runs.
void PresentationManager::setup(int, QObject *)
{
}

void PresentationManager::connectDocumentLocks()
{
}

void PresentationManager::clearUI()
{
}

QString PresentationManager::name() const
{
    return tr("PresentationManager");
}

bool PresentationManager::isPresenterActive() const
{
    return false;
}

void PresentationManager::stopPresenter()
{
}

void PresentationManager::updateButtons()
{
}

} // namespace PresentationMan
} // namespace Orvan
