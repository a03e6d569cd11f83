#pragma once

#include "core/Vec2D.h"

namespace Orvan {
namespace Util {
class RadialLayoutNode;
}

namespace Document {

class IdeaNode;

// The radial engine of the star layout: the subtree as a tree of nodes in angle and
// radius, and the working positions written back around the arranged idea. Without
// parentNode the returned root belongs to the caller.
Util::RadialLayoutNode *buildStarLayout(int layer, IdeaNode *idea,
                                        Util::RadialLayoutNode *parentNode, bool skipCollapsed,
                                        double angle);
void applyStarLayout(int layer, Util::RadialLayoutNode *node, bool clockwise,
                     const UIUtil::Vec2D &origin);

} // namespace Document
} // namespace Orvan
