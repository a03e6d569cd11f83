#pragma once

#include <cstddef>

namespace Orvan {
namespace Util {

// Storage of the engines' tree nodes: an arrangement makes one node per idea and frees them
// all at its end, so nodes are carved from large blocks and their places reused by the next
// arrangement instead of costing one heap allocation each. Nodes of one size share a list;
// the blocks stay with the thread for later arrangements.
class LayoutNodePool
{
public:
    // The nodes hold pointers and doubles; a wider alignment would only pad them.
    static constexpr std::size_t Alignment = alignof(double) > alignof(void *) ? alignof(double)
                                                                               : alignof(void *);

    static void *take(std::size_t size);
    static void give(void *place, std::size_t size) noexcept;
};

} // namespace Util
} // namespace Orvan
