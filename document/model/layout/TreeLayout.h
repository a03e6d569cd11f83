#pragma once

#include "core/Vec2D.h"

namespace Orvan {
namespace Util {
class TreeLayoutNode;
}

namespace Document {

class IdeaNode;

// The layered-tree engine of the four tree layouts and of the sideways and sandwich
// layouts: the subtree as a tree of nodes in the engine's frame (depth along +y), measured
// along the horizontal or the vertical axis, with every child of another layout arranged in
// place facing blockFacing and hung as one block; and the working positions written back from
// it. Without parentNode the returned root belongs to the caller; with one, the node belongs
// to parentNode's tree.
Util::TreeLayoutNode *buildTreeLayout(int layer, IdeaNode *idea, Util::TreeLayoutNode *parentNode,
                                      bool skipCollapsed, bool horizontal, double blockFacing);
void applyTreeLayout(int layer, Util::TreeLayoutNode *node, int layout,
                     const UIUtil::Vec2D &origin);
// The folded tree of a sideways or sandwich idea, already in the map's frame: blocks in the
// families the fold mirrored turn round.
void applySidewaysLayout(int layer, Util::TreeLayoutNode *node, const UIUtil::Vec2D &origin,
                         bool skipCollapsed);

} // namespace Document
} // namespace Orvan
