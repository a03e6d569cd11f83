/*
 * Runs the core singletons' own teardown, on request or at scope exit.
 */
#include "tests/support/SingletonTeardown.h"

#include "core/Singleton.h"

namespace TestSupport {

SingletonTeardown::~SingletonTeardown()
{
    destroyAll();
}

void SingletonTeardown::destroyAll()
{
    Orvan::Util::Singleton::destroyAll();
}

} // namespace TestSupport
