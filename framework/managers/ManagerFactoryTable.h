#pragma once

#include "framework/managers/ManagerKind.h"

#include <QString>
#include <QVector>

#include <functional>

namespace Orvan {
namespace OrvanBase {

class Container;
class Manager;

// How a container makes each kind of manager without linking the libraries that own them:
// each library registers a creator for its kinds at start-up; a kind nobody registered
// yet is made as a stub manager that does nothing. A creator also fills the container's
// typed pointer(s) for its kind, for example:
//   ManagerFactoryTable::registerKind(ManagerKind::Find, [](Container *c) {
//       auto *manager = new FindMan::FindManager(c);
//       c->setFindManager(manager);
//       return manager;
//   });
class ManagerFactoryTable
{
public:
    using Creator = std::function<Manager *(Container *)>;

    // Replaces any earlier creator of the kind.
    static void registerKind(ManagerKind kind, Creator creator);
    // Back to the built-in behaviour (the stub, or the view-activation manager).
    static void unregisterKind(ManagerKind kind);
    static bool isRegistered(ManagerKind kind);

    static Manager *create(ManagerKind kind, Container *container);

    // The kinds in the order a container creates them (the unused position excluded).
    static QVector<ManagerKind> creationOrder();
    // "Setting up ... Manager...", translated.
    static QString progressText(ManagerKind kind);
    // The manager's translated name, as the manager itself reports it.
    static QString managerName(ManagerKind kind);
    // Whether the manager announces its start as "%1..." instead of "Starting %1...".
    static bool hasShortStartText(ManagerKind kind);

private:
    ManagerFactoryTable() = delete;
};

} // namespace OrvanBase
} // namespace Orvan
