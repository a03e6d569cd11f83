#pragma once

namespace Orvan {
namespace Document {

// While one lives on the reading thread, the tree being read lies in a heap area of its own
// (parsed on another thread) that is to go back to the system whole once the tree is
// dropped. The text a node keeps from the tree is then copied out of it (keptFromTree): one
// string still shared with a node would keep the whole page it lies on. Every other reading
// shares the tree's text as it is.
class SeparateHeapRead
{
public:
    SeparateHeapRead();
    ~SeparateHeapRead();
    SeparateHeapRead(const SeparateHeapRead &) = delete;
    SeparateHeapRead &operator=(const SeparateHeapRead &) = delete;

    static bool isActive();
};

} // namespace Document
} // namespace Orvan
