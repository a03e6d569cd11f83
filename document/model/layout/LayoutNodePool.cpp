#include "document/model/layout/LayoutNodePool.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Orvan {
namespace Util {

namespace {
constexpr std::size_t LayoutNodesPerBlock = 512;

struct LayoutFreePlace
{
    LayoutFreePlace *next;
};

// A free list of one size and the blocks its places come from.
struct LayoutSizeList
{
    LayoutFreePlace *free = nullptr;
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
};

// A node is taken and given back once per idea of every arrangement, so even a short search
// for its size showed: sizes in steps of the alignment up to this many steps find their free
// list by index, in a plain array the thread reaches directly. The blocks behind them, and
// the lists of larger sizes (no node class comes near), are only reached to carve a block.
constexpr std::size_t LayoutIndexedSizes = 64;

thread_local LayoutFreePlace *layoutFreeHeads[LayoutIndexedSizes] = {};

struct LayoutBlocks
{
    std::vector<std::unique_ptr<unsigned char[]>> indexed[LayoutIndexedSizes];
    std::vector<std::pair<std::size_t, LayoutSizeList>> larger;
};

LayoutBlocks &layoutBlocks()
{
    thread_local LayoutBlocks blocks;
    return blocks;
}

std::size_t layoutPlaceSize(std::size_t size)
{
    const std::size_t align = LayoutNodePool::Alignment;
    const std::size_t atLeast = size < sizeof(LayoutFreePlace) ? sizeof(LayoutFreePlace) : size;
    return (atLeast + align - 1) / align * align;
}

LayoutSizeList &layoutLargerList(std::size_t placeSize)
{
    std::vector<std::pair<std::size_t, LayoutSizeList>> &larger = layoutBlocks().larger;
    for (auto &entry : larger) {
        if (entry.first == placeSize)
            return entry.second;
    }
    larger.emplace_back();
    larger.back().first = placeSize;
    return larger.back().second;
}

// A fresh block of places of the size, threaded onto the (empty) free list.
void carveBlock(std::vector<std::unique_ptr<unsigned char[]>> &blocks, LayoutFreePlace *&free,
                std::size_t placeSize)
{
    blocks.emplace_back(new unsigned char[placeSize * LayoutNodesPerBlock]);
    unsigned char *block = blocks.back().get();
    for (std::size_t i = LayoutNodesPerBlock; i-- > 0;) {
        auto *place = reinterpret_cast<LayoutFreePlace *>(block + i * placeSize);
        place->next = free;
        free = place;
    }
}

void *takeFrom(LayoutFreePlace *&free)
{
    LayoutFreePlace *place = free;
    free = place->next;
    return place;
}

void giveTo(LayoutFreePlace *&free, void *place)
{
    auto *freed = static_cast<LayoutFreePlace *>(place);
    freed->next = free;
    free = freed;
}
} // namespace

void *LayoutNodePool::take(std::size_t size)
{
    const std::size_t placeSize = layoutPlaceSize(size);
    const std::size_t index = placeSize / Alignment;
    if (index < LayoutIndexedSizes) {
        LayoutFreePlace *&free = layoutFreeHeads[index];
        if (!free)
            carveBlock(layoutBlocks().indexed[index], free, placeSize);
        return takeFrom(free);
    }
    LayoutSizeList &list = layoutLargerList(placeSize);
    if (!list.free)
        carveBlock(list.blocks, list.free, placeSize);
    return takeFrom(list.free);
}

void LayoutNodePool::give(void *place, std::size_t size) noexcept
{
    if (!place)
        return;
    const std::size_t placeSize = layoutPlaceSize(size);
    const std::size_t index = placeSize / Alignment;
    if (index < LayoutIndexedSizes)
        giveTo(layoutFreeHeads[index], place);
    else
        giveTo(layoutLargerList(placeSize).free, place);
}

} // namespace Util
} // namespace Orvan
