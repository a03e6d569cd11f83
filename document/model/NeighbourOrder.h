#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class AddressMap;
class IdeaNode;
class LinkNode;

// Keeps every idea's links in order on a layer: the up link first, then the down links
// by where the children stand (clockwise around a star, along the axis of a tree, along
// a list's line), and derives each child's priority and each idea's level from that order.
// Also repairs trees whose links point the wrong way.
namespace NeighbourOrder {

// Change flags of re-sequencing.
enum Change { Reordered = 1, ImageNumbers = 2, TableNumbers = 4, Everything = 255 };

// The entry point: never throws; a damaged tree is logged and left alone (result 0).
int updateNeighbourSequenceRecursive(IdeaNode *idea, int layer, bool force);
// Throws Util::Exception when the up links run in a circle.
int updateNeighbourSequence(IdeaNode *idea, int layer, QList<IdeaNode *> &visited);
int orientLinks(IdeaNode *idea, int layer, LinkNode *upLink);
// Throws Util::Exception when it meets an idea in 'seen' (the tree links run in a circle).
int sequenceSubtree(IdeaNode *idea, int layer, int level, LinkNode *excluded, AddressMap &seen);
// The key of the link among the links of the given idea (its from-idea).
double sequenceKey(const LinkNode *link, const IdeaNode *idea);

// The depth of the idea below its central idea, climbing its up links; -1 when no central
// idea is reached or the up links run in a circle.
int depthBelowCentral(const IdeaNode *idea, int layer);
// Re-sequences only where a change can have moved something: the given ideas (taken
// parents first), then the children of every idea whose level or order changed. The rest
// of each tree is taken to be as the full pass leaves it, so the result is the full
// pass's. Ideas without a central idea, or in a damaged tree, get the full pass. With
// 'wholeBelow', every level below the given ideas is re-sequenced too.
int updateNeighbourSequenceAround(const QVector<IdeaNode *> &ideas, int layer, bool wholeBelow = false);
// The part of checkTreeLinks, run from the central idea, that a new tree link below
// parentEnd can find wrong: the link's direction, the child's up link and the child's
// subtree. False when something was repaired.
bool checkNewTreeLink(IdeaNode *parentEnd, LinkNode *link, int layer);
// Orders the tree that a new tree link from parentEnd has just joined, as re-sequencing the
// whole tree would: the link and what hangs below it are mended and ordered anew, then
// the parent end's children.
void joinTree(IdeaNode *parentEnd, LinkNode *link, int layer);
// Marks the heading ids of the idea and its subtree for recomputation.
void invalidateHeadingIdsBelow(IdeaNode *idea, int layer);

// For a central idea: re-sequences the tree when any link was out of place.
void repairTree(IdeaNode *idea, int layer);
bool checkTreeLinks(IdeaNode *idea, int layer, QSet<QUuid> &visited);
void claimDownLinks(IdeaNode *idea, int layer);
// Every list of the tree below the idea ends at its flagged last item: of ideas being read,
// and with 'live' of live ideas too (the whole repair of a live document ends every list at
// its flagged item as the repair around a step does, and flags none).
void restoreLastItemFlags(IdeaNode *idea, int layer, bool live = false);
// restoreLastItemFlags for one idea, read or live: in a list, the first down link with the
// last-item flag keeps it and stands last; a live list without one flags the link standing
// last. Nothing happens where that holds already.
void settleLastItemFlag(IdeaNode *idea, int layer);
// settleLastItemFlag without flagging a list that has no flagged item.
void endAtFlaggedItem(IdeaNode *idea, int layer);
// Re-sequences the idea's parent's children, or the idea's own when it has no parent.
void updateSequenceInParent(IdeaNode *idea, int layer);

} // namespace NeighbourOrder
} // namespace Document
} // namespace Orvan
