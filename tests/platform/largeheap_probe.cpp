// Started by tst_largeheappages: asks for large heap pages, then prints what it runs with.

#include "platform/desktop/LargeHeapPages.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv)
{
    Orvan::Desktop::useLargeHeapPages(argv);
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("%ld\n%s\n", long(getpid()), tunables ? tunables : "");
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
