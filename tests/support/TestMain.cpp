#include "tests/support/TestRegistry.h"

#include <cstring>

// The one main of every topic's executable, compiled once: the executable is named
// tst_<topic>, and its name says which registered class to run.
int main(int argc, char **argv)
{
    const char *name = argc > 0 && argv[0] ? argv[0] : "";
    if (const char *slash = std::strrchr(name, '/'))
        name = slash + 1;
    if (std::strncmp(name, "tst_", 4) == 0)
        name += 4;
    return TestSupport::runRegisteredTest(name, argc, argv);
}
