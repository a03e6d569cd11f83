#pragma once

#include "framework/managers/ManagerFactoryTable.h"
#include "ribbon/edit/EditManager.h"

namespace TestSupport {

// The window's Edit commands, whose keys (Delete, Ctrl+C, Ctrl+V) the map answers, for as
// long as a test runs.
class EditCommands
{
public:
    EditCommands() { Orvan::EditMan::EditManager::registerKind(); }
    ~EditCommands() { Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Edit); }
    EditCommands(const EditCommands &) = delete;
    EditCommands &operator=(const EditCommands &) = delete;
};

} // namespace TestSupport
