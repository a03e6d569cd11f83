#include "platform/desktop/SeparateHeap.h"

#include "platform/desktop/HeapMerging.h"

#include <cstdlib>
#include <exception>
#include <thread>

// After a C library header: it defines __GLIBC__.
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Orvan {
namespace Desktop {

namespace {

#if defined(__linux__) && defined(__GLIBC__)
// A thread's heap area is reserved in pieces of this size; the C library's default padding
// is what the pad goes back to.
constexpr int WholeHeapArea = 64 * 1024 * 1024;
constexpr int DefaultTopPad = 128 * 1024;

// While one lives, a heap area made is usable whole at once: grown page by page, only small
// pages can back it. Not while the tree is freed: the area would then keep as much free.
class WholeAreas
{
public:
    WholeAreas() { mallopt(M_TOP_PAD, WholeHeapArea); }
    ~WholeAreas() { mallopt(M_TOP_PAD, DefaultTopPad); }
    WholeAreas(const WholeAreas &) = delete;
    WholeAreas &operator=(const WholeAreas &) = delete;
};
#else
class WholeAreas
{
public:
    WholeAreas() {}
};
#endif

void runOnOwnThread(const std::function<void()> &work)
{
    std::exception_ptr failure;
    std::thread worker([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void buildInSeparateHeap(const std::function<void()> &work)
{
    const WholeAreas whole;
    runOnOwnThread(work);
}

void dropInSeparateHeap(const std::function<void()> &work)
{
    // Blocks merged as they are freed reach the area's top, which goes back at once; kept
    // aside in quick lists, they would wait for a request that never comes to that area.
    const ImmediateHeapMerging mergedAtOnce;
    runOnOwnThread(work);
}

} // namespace Desktop
} // namespace Orvan
