#pragma once

#include <QVector>

namespace Orvan {
namespace Persistence {

// Where the large containers of a plain native file lie, as the light pass over its bytes
// finds them: the node elements one level under the root's node ("document" and
// "resources"), whose children (the ideas, links, shapes) make up nearly all of a file. Each
// container's content is cut, at the ends of its child elements, into runs of about RunBytes
// that a reader can parse one at a time. The positions hold for a well-formed file; a reader
// must still find out whether the file is one.
struct NativeFileLayout
{
    // Small enough that a run's tree stays in the processor's caches, large enough that
    // starting a parse per run costs next to nothing.
    static constexpr int RunBytes = 32 * 1024;

    struct Container
    {
        // The first byte after the start tag, and the '<' of the end tag.
        int contentStart = 0;
        int contentEnd = 0;
        // The child elements it holds.
        int childCount = 0;
        // Where one run ends and the next begins, in order, strictly between the two ends.
        QVector<int> cuts;

        int runCount() const { return cuts.size() + 1; }
        int runStart(int run) const { return run == 0 ? contentStart : cuts.at(run - 1); }
        int runEnd(int run) const { return run == cuts.size() ? contentEnd : cuts.at(run); }
    };

    // The bytes before the root that every run needs to be read as the file is: a byte-order
    // mark and the XML declaration (with the encoding), where the file has them.
    int prologEnd = 0;
    QVector<Container> containers;
};

} // namespace Persistence
} // namespace Orvan
