#pragma once

#include "framework/managers/ContainerFactory.h"

namespace Orvan {
namespace OrvanApp {

// Makes a single-window container whose managers are created and started.
class ContainerFactoryImpl : public OrvanBase::ContainerFactory
{
public:
    OrvanBase::Container *createContainer(QObject *logTarget) override;
};

} // namespace OrvanApp
} // namespace Orvan
