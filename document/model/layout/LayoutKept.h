#pragma once

#include "core/Vec2D.h"

#include <QSizeF>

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
    // Whether the idea is folded away on the layer.
    bool collapsed = false;
    // Whether the up link shows its title (which no arrangement changes).
    bool upTitled = false;
    // One past the last entry of the idea's subtree: the entries were made in the order a
    // walk of the tree visits the ideas, so a subtree is the run from this entry to there.
    // Null while the runs are not known.
    const LayoutKept *subtreeEnd = nullptr;
    // The idea's working position: the one value the arrangement's steps change, kept here
    // beside the others rather than in the idea, so that walks over a subtree read and move
    // one short run of the table instead of ideas spread over the heap.
    mutable UIUtil::Vec2D position;
    // The idea's size as measured afresh and as the idea holds it, each noted on first need:
    // neither changes while ideas are only moved, and every nesting level asks again.
    mutable QSizeF measured;
    mutable QSizeF held;
    mutable bool measuredKnown = false;
    mutable bool heldKnown = false;
    // A block's arrangement stores its working positions (in single precision) for the steps
    // that read ideas where they are stored; the few such reads write them to the idea first
    // (LayoutSteps::storeHeld), and the end of the arrangement stores every idea.
    mutable bool storePending = false;
    mutable float storedX = 0;
    mutable float storedY = 0;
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
    // Where the ideas of blocks stand from their blocks' ideas (BlockPlaces), for the whole
    // arrangement: one store, emptied as it starts and kept with the thread, so that the
    // many blocks of a large arrangement ask the heap for nothing.
    static std::vector<UIUtil::Vec2D> &blockPlaces();
    // Notes each entry's subtree run, once 'visits' ideas were visited by one walk of the
    // tree that kept each as it came: only when every visit made its own entry do the
    // entries stand in the walk's order.
    static void noteSubtrees(int visits);
    // Forgets every entry (the ideas must have let go of theirs).
    static void clear();
};

} // namespace Document
} // namespace Orvan
