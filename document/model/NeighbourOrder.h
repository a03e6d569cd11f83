#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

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
int sequenceSubtree(IdeaNode *idea, int layer, int level, LinkNode *excluded,
                    QSet<const IdeaNode *> &seen);
// The key of the link among the links of the given idea (its from-idea).
double sequenceKey(const LinkNode *link, const IdeaNode *idea);

// For a central idea: re-sequences the tree when any link was out of place.
void repairTree(IdeaNode *idea, int layer);
bool checkTreeLinks(IdeaNode *idea, int layer, QSet<QUuid> &visited);
void claimDownLinks(IdeaNode *idea, int layer);
void restoreLastItemFlags(IdeaNode *idea, int layer);
// Re-sequences the idea's parent's children, or the idea's own when it has no parent.
void updateSequenceInParent(IdeaNode *idea, int layer);

} // namespace NeighbourOrder
} // namespace Document
} // namespace Orvan
