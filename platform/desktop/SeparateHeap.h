#pragma once

#include <functional>

namespace Orvan {
namespace Desktop {

// Runs work on a thread of its own and waits for it; an exception it throws is thrown again
// here. The C library gives a new thread a heap area of its own: a large tree of small blocks
// built there lies apart from what the calling thread makes meanwhile, and once the tree is
// freed the area is free in whole pages that go back to the system. Built in the calling
// thread's heap, the blocks made between the tree's would keep its pages resident. The area
// is made usable whole as it is taken rather than page by page, so that the system backs it
// with large pages.
void buildInSeparateHeap(const std::function<void()> &work);

// Runs work that frees such a tree on a thread of its own, its blocks merged as they are
// freed, and waits for it. Freed on the calling thread, some of the tree's blocks would be
// kept for that thread's next requests and pin the area; freed here, the area goes back to
// the system as it empties.
void dropInSeparateHeap(const std::function<void()> &work);

} // namespace Desktop
} // namespace Orvan
