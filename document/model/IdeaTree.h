#pragma once

#include "core/Vec2D.h"
#include "document/model/AddressMap.h"

#include <QList>
#include <QSet>
#include <QVector>

namespace Orvan {
namespace Document {

class IdeaNode;
class LinkNode;

// The walks over one layer's idea trees that links, neighbour order and structure repair
// are built on. A tree is its central idea and every idea hanging from a parent by its up
// link (the parent is the link's from-idea); reference links belong to no tree. All walks
// stop at ideas they met before, so a damaged structure cannot make them run for ever.
namespace IdeaTree {

// The trees that the tree links among a set of links make, per layer, once the reference
// flags that referencesFoundInOrder finds are set: the trees connectedIdeas would find,
// skipping references, from the ideas at the links' ends.
class LinkForest
{
public:
    // The same number for every idea of one tree on the layer; -1 for an idea that is no
    // end of these links there.
    int treeOf(const IdeaNode *idea, int layer) const;
    // How many ideas are ends of these links on the layer.
    int endCount(int layer) const;
    // Tree numbers run from 0 to below this.
    int treeNumberBound() const { return m_tree.size(); }

private:
    friend bool referencesFoundInOrder(const QVector<LinkNode *> &links,
                                       QVector<bool> &becomesReference, LinkForest *forest);
    QVector<AddressMap> m_endIndex;
    QVector<int> m_tree;
};

LinkNode *upLink(const IdeaNode *idea, int layer);
IdeaNode *upIdea(const IdeaNode *idea, int layer);
// Whether an idea above 'idea' lays its children out as a list.
bool hangsBelowList(const IdeaNode *idea, int layer);
IdeaNode *centralIdea(const IdeaNode *idea, int layer);
LinkNode *firstLink(const IdeaNode *idea, int layer);
LinkNode *firstDownLink(const IdeaNode *idea, int layer);
LinkNode *lastDownLink(const IdeaNode *idea, int layer);
bool isLastChild(const IdeaNode *idea, int layer);
// The next live link after 'link' among the idea's neighbours that is visible on the layer
// (and no reference link when asked); null at the end or at a neighbour that is no link.
LinkNode *nextLink(const IdeaNode *idea, int layer, const LinkNode *link, bool skipReferences);
// nextLink for a walk that keeps its place: 'position' is where 'link' stands in the stored
// neighbour list (a hint, checked; -1 when unknown) and becomes the place of the answer.
LinkNode *nextLinkAt(const IdeaNode *idea, int layer, const LinkNode *link, bool skipReferences,
                     int &position);
// Depth-first pre-order inside the boundary's subtree.
IdeaNode *stepInOutlineOrder(const IdeaNode *idea, int layer, const IdeaNode *boundary);
QList<IdeaNode *> subtreeIdeas(const IdeaNode *idea, int layer, bool nextLevelOnly);
int subtreeIdeaCount(const IdeaNode *idea, int layer);
// The non-reference links of the idea on the layer, in neighbour order.
QList<LinkNode *> treeLinks(const IdeaNode *idea, int layer);

bool isConnectedTo(const IdeaNode *idea, int layer, const IdeaNode *other,
                   const LinkNode *excluded = nullptr);
int connectedIdeaCount(const IdeaNode *idea, int layer, const LinkNode *excluded);
// Whether connectedIdeaCount would exceed one, found without walking the whole tree.
bool reachesOtherIdeas(const IdeaNode *idea, int layer, const LinkNode *excluded);
// The sign of connectedIdeaCount(a) - connectedIdeaCount(b), found in the time of the
// smaller of the two.
int compareConnectedIdeaCounts(const IdeaNode *a, const IdeaNode *b, int layer,
                               const LinkNode *excluded);
IdeaNode *findCentralIdeaOverLinks(const IdeaNode *idea, int layer, const LinkNode *excluded);
// A central idea of the idea's own tree, reached over non-reference links only.
IdeaNode *findCentralIdeaInTree(const IdeaNode *idea, int layer);
// The central idea of the idea's tree: found up its chain of parents where that leads to
// one, as it does in a tree in order; else by findCentralIdeaInTree.
IdeaNode *treeCentral(const IdeaNode *idea, int layer);
// The idea and every idea reachable from it over links (tree links only when asked), not
// over the excluded link.
QVector<IdeaNode *> connectedIdeas(const IdeaNode *idea, int layer, bool skipReferences,
                                   const LinkNode *excluded = nullptr);
// Which of the links (in the given order) checking each in turn with
// LinkNode::checkReference would make reference links, found in one pass. False, and
// nothing found, where the links are not plain two-ended links between ideas whose lists
// hold no other links: those are left to the check one by one. When found, 'forest' (if
// given) tells the trees the links make with those flags.
bool referencesFoundInOrder(const QVector<LinkNode *> &links, QVector<bool> &becomesReference,
                            LinkForest *forest = nullptr);
void clearCentralOverLinks(IdeaNode *idea, int layer, const LinkNode *excluded);
// clearCentralOverLinks over tree links only: the idea's own tree loses its central idea,
// and trees that reference links lead to keep theirs.
void clearCentralInTree(IdeaNode *idea, int layer, const LinkNode *excluded);
void moveLinkToFront(IdeaNode *idea, int layer, LinkNode *link);
void setLastItemLink(IdeaNode *idea, int layer, LinkNode *link);
// The unit direction from the idea towards its parent (for a central idea, its layout's
// default direction).
UIUtil::Vec2D directionToParent(const IdeaNode *idea, int layer, bool axisFromAngle);
// The same for a caller that holds the idea's up link already (null for a central idea).
UIUtil::Vec2D directionToParent(const IdeaNode *idea, const LinkNode *up, int layer,
                                bool axisFromAngle);
// The direction from an idea's children towards the idea that a subtree layout implies.
UIUtil::Vec2D defaultDirectionToParent(int layout);
int lineStyleForSubtreeLayout(int layout);

} // namespace IdeaTree
} // namespace Document
} // namespace Orvan
