#pragma once

#include "framework/settings/FeatureManager.h"
#include "tests/support/SingletonTeardown.h"

namespace TestSupport {

// What the program sets up at start-up before any document exists: its feature switches,
// which the settings a document reaches ask. Create it inside a settings sandbox; it tears
// every singleton down before the sandbox goes.
struct ProgramServices
{
    ProgramServices() { Orvan::FeatureMan::FeatureManager::create(); }
    ~ProgramServices() { SingletonTeardown::destroyAll(); }
    ProgramServices(const ProgramServices &) = delete;
    ProgramServices &operator=(const ProgramServices &) = delete;
};

} // namespace TestSupport
