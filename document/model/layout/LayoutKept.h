#pragma once

#include <vector>

namespace Orvan {
namespace Document {

class IdeaNode;
class LinkNode;

// What a running arrangement keeps of one of its ideas: read once when the arrangement
// starts, since arranging moves ideas but never changes their links, and read in place by
// every walk and step after that.
struct LayoutKept
{
    IdeaNode *idea = nullptr;
    // The tree children in outline order; shownChildren leaves out the folded ones.
    IdeaNode *const *children = nullptr;
    IdeaNode *const *shownChildren = nullptr;
    LinkNode *upLink = nullptr;
    IdeaNode *upIdea = nullptr;
    // The layout of the up link's idea as the link tells it; -1 without an up link.
    int upLayout = -1;
    int childCount = 0;
    int shownCount = 0;
    int layer = 0;
    bool central = false;
};

// The entries of the running arrangement, all in one table whose room is set aside when it
// starts, so that an entry never moves and a large arrangement asks the heap for nothing
// per idea. The room stays with the thread for later arrangements.
class LayoutKeptTable
{
public:
    // Empties the table and makes room for up to 'ideas' entries.
    static void start(int ideas);
    // The entry for the idea on the layer, or null when the table has no room left (a
    // damaged map whose links outnumber its nodes): such an idea is looked up as usual.
    static const LayoutKept *keep(IdeaNode *idea, int layer);
    static const std::vector<LayoutKept> &entries();
    // Forgets every entry (the ideas must have let go of theirs).
    static void clear();
};

} // namespace Document
} // namespace Orvan
