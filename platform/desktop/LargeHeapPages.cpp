#include "platform/desktop/LargeHeapPages.h"

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace Orvan {
namespace Desktop {

void useLargeHeapPages(char **argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    static const char kName[] = "glibc.malloc.hugetlb";
    const char *current = std::getenv("GLIBC_TUNABLES");
    if (!argv || !argv[0] || (current && std::strstr(current, kName)))
        return;
    std::string value = std::string(kName) + "=1";
    if (current && *current)
        value = std::string(current) + ':' + value;
    // The setting stays in the environment either way, so a failed start is never retried.
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
#else
    (void)argv;
#endif
}

} // namespace Desktop
} // namespace Orvan
