#pragma once

namespace Orvan {
namespace Document {

// While one lives on the reading thread, the document node takes each child element out of
// the parsed tree once it has read it into a node (an idea, a link, a shape...). The element's
// memory is then freed at once and reused by the nodes made next, instead of the new nodes
// taking fresh memory beside a tree that is only dropped at the end. Only for a reader that
// owns its tree and throws it away afterwards; every other reading leaves the tree as it is.
class ConsumingRead
{
public:
    ConsumingRead();
    ~ConsumingRead();
    ConsumingRead(const ConsumingRead &) = delete;
    ConsumingRead &operator=(const ConsumingRead &) = delete;

    static bool isActive();
};

} // namespace Document
} // namespace Orvan
