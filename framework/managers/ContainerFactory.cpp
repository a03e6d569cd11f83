/*
 * Holds the one container factory of the process and deletes it on replacement or at exit.
 */
#include "framework/managers/ContainerFactory.h"

#include <memory>

namespace Orvan {
namespace OrvanBase {

namespace {
std::unique_ptr<ContainerFactory> &registered()
{
    static std::unique_ptr<ContainerFactory> factory;
    return factory;
}
} // namespace

ContainerFactory::~ContainerFactory() = default;

void setContainerFactory(ContainerFactory *factory)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the factory and keep its
    // dead address.
    if (registered().get() != factory)
        registered().reset(factory);
}

ContainerFactory *containerFactory()
{
    return registered().get();
}

} // namespace OrvanBase
} // namespace Orvan
