#include "platform/desktop/HeapTrim.h"

#include <cstdlib>

// After a C library header: it defines __GLIBC__.
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Orvan {
namespace Desktop {

void giveFreedHeapBack()
{
#if defined(__linux__) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Desktop
} // namespace Orvan
