#pragma once

#include "core/Vec2D.h"
#include "document/model/layout/LayoutSteps.h"

#include <QVector>

namespace Orvan {
namespace Util {
class RadialLayoutNode;
}

namespace Document {

class IdeaNode;

// A child of a star idea with a layout of its own: arranged in place by that layout, facing
// the way it ends up from the star idea, and moved whole.
struct StarBlock
{
    IdeaNode *idea = nullptr;
    Util::RadialLayoutNode *node = nullptr;
    // The angle it was last arranged facing, and whether it was arranged at all.
    double facing = 0;
    bool arranged = false;
    // Where each idea of its subtree stands from its idea, in the order of a subtree walk.
    LayoutSteps::BlockPlaces relative;
};

// The radial engine of the star layout: the subtree as a tree of nodes in angle and radius,
// every child of another layout hung as one block (listed in 'blocks'), and the working
// positions written back around the arranged idea. The returned root belongs to the caller.
Util::RadialLayoutNode *buildStarLayout(int layer, IdeaNode *idea, bool skipCollapsed,
                                        QVector<StarBlock> &blocks);
void applyStarLayout(int layer, Util::RadialLayoutNode *root, const UIUtil::Vec2D &origin,
                     const QVector<StarBlock> &blocks, bool skipCollapsed);

} // namespace Document
} // namespace Orvan
