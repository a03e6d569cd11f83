#pragma once

#include "core/Vec2D.h"

namespace Orvan {
namespace Util {
class TreeLayoutNode;
}

namespace Document {

class IdeaNode;

// The layered-tree engine of the four tree layouts and of the sideways and sandwich
// layouts: the subtree as a tree of nodes in the engine's frame (depth along +y), and the
// working positions written back from it. Without parentNode the returned root belongs to
// the caller; with one, the node belongs to parentNode's tree.
Util::TreeLayoutNode *buildTreeLayout(int layer, IdeaNode *idea, Util::TreeLayoutNode *parentNode,
                                      bool skipCollapsed, bool horizontal, double angle);
void applyTreeLayout(int layer, Util::TreeLayoutNode *node, int layout,
                     const UIUtil::Vec2D &origin);

// The same tree, but a child with another layout is always turned to face away from its
// parent, as the two sides of a sideways or sandwich idea need.
Util::TreeLayoutNode *buildSidewaysLayout(int layer, IdeaNode *idea,
                                          Util::TreeLayoutNode *parentNode, bool skipCollapsed,
                                          bool horizontal, double angle);
void applySidewaysLayout(int layer, Util::TreeLayoutNode *node, int layout,
                         const UIUtil::Vec2D &origin, double angle);

} // namespace Document
} // namespace Orvan
