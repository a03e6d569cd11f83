#pragma once

namespace Orvan {
namespace Desktop {

// While one lives, each small block freed is merged with its free neighbours at once. By
// default the C library keeps small freed blocks aside in quick lists and merges them all at
// the next larger request; after a tree of a million small blocks is dropped (a parsed
// document), that later pass jumps around memory and costs more than the drop itself, while
// merging at once follows the blocks in the order they are freed. The setting is the whole
// program's: keep the scope to where a large tree is dropped. Does nothing where the C
// library has no such setting.
class ImmediateHeapMerging
{
public:
    ImmediateHeapMerging();
    ~ImmediateHeapMerging();
    ImmediateHeapMerging(const ImmediateHeapMerging &) = delete;
    ImmediateHeapMerging &operator=(const ImmediateHeapMerging &) = delete;
};

} // namespace Desktop
} // namespace Orvan
