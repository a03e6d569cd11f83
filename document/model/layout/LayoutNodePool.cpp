#include "document/model/layout/LayoutNodePool.h"

#include <memory>
#include <new>
#include <vector>

namespace Orvan {
namespace Util {

namespace {
constexpr std::size_t LayoutNodesPerBlock = 512;

struct LayoutFreePlace
{
    LayoutFreePlace *next;
};

struct LayoutSizeList
{
    std::size_t size = 0;
    LayoutFreePlace *free = nullptr;
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
};

// The engines have two node classes, so a short list of sizes is all there is to search.
std::vector<LayoutSizeList> &layoutSizeLists()
{
    thread_local std::vector<LayoutSizeList> lists;
    return lists;
}

std::size_t layoutPlaceSize(std::size_t size)
{
    const std::size_t align = LayoutNodePool::Alignment;
    const std::size_t atLeast = size < sizeof(LayoutFreePlace) ? sizeof(LayoutFreePlace) : size;
    return (atLeast + align - 1) / align * align;
}

LayoutSizeList &layoutListFor(std::size_t size)
{
    std::vector<LayoutSizeList> &lists = layoutSizeLists();
    for (LayoutSizeList &list : lists) {
        if (list.size == size)
            return list;
    }
    lists.emplace_back();
    lists.back().size = size;
    return lists.back();
}
} // namespace

void *LayoutNodePool::take(std::size_t size)
{
    const std::size_t placeSize = layoutPlaceSize(size);
    LayoutSizeList &list = layoutListFor(placeSize);
    if (!list.free) {
        list.blocks.emplace_back(new unsigned char[placeSize * LayoutNodesPerBlock]);
        unsigned char *block = list.blocks.back().get();
        for (std::size_t i = LayoutNodesPerBlock; i-- > 0;) {
            auto *place = reinterpret_cast<LayoutFreePlace *>(block + i * placeSize);
            place->next = list.free;
            list.free = place;
        }
    }
    LayoutFreePlace *place = list.free;
    list.free = place->next;
    return place;
}

void LayoutNodePool::give(void *place, std::size_t size) noexcept
{
    if (!place)
        return;
    LayoutSizeList &list = layoutListFor(layoutPlaceSize(size));
    auto *freed = static_cast<LayoutFreePlace *>(place);
    freed->next = list.free;
    list.free = freed;
}

} // namespace Util
} // namespace Orvan
