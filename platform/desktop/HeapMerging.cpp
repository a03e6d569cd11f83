#include "platform/desktop/HeapMerging.h"

#include <cstdlib>
#include <cstring>

// After a C library header: it defines __GLIBC__.
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Orvan {
namespace Desktop {

#if defined(__linux__) && defined(__GLIBC__)
namespace {

// The largest block size kept in quick lists: the user's setting in the environment, or the
// C library's default.
int quickListLimit()
{
    static const char kName[] = "glibc.malloc.mxfast=";
    if (const char *tunables = std::getenv("GLIBC_TUNABLES")) {
        if (const char *found = std::strstr(tunables, kName))
            return std::atoi(found + sizeof(kName) - 1);
    }
    return int(64 * sizeof(size_t) / 4);
}

} // namespace
#endif

ImmediateHeapMerging::ImmediateHeapMerging()
{
#if defined(__linux__) && defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

ImmediateHeapMerging::~ImmediateHeapMerging()
{
#if defined(__linux__) && defined(__GLIBC__)
    mallopt(M_MXFAST, quickListLimit());
#endif
}

} // namespace Desktop
} // namespace Orvan
