/*
 * Builds a container and brings its managers up before any window is set.
 */
#include "framework/managers/ContainerFactoryImpl.h"

#include "framework/managers/ContainerSDIImpl.h"

namespace Orvan {
namespace OrvanApp {

OrvanBase::Container *ContainerFactoryImpl::createContainer(QObject *logTarget)
{
    auto *container = new ContainerSDIImpl(logTarget);
    // Creation must come first, because initManagers() visits only existing managers.
    container->createManagers();
    container->initManagers();
    return container;
}

} // namespace OrvanApp
} // namespace Orvan
