#pragma once

class QObject;

namespace Orvan {
namespace OrvanBase {

class Container;

// Makes the container of each new window. The shell registers one factory for the process
// at start-up; the window registry asks it for every window.
class ContainerFactory
{
public:
    virtual ~ContainerFactory();
    virtual Container *createContainer(QObject *logTarget) = 0;
};

// Takes ownership; replaces (and deletes) a factory registered before.
void setContainerFactory(ContainerFactory *factory);
// Null before the shell registered one.
ContainerFactory *containerFactory();

} // namespace OrvanBase
} // namespace Orvan
