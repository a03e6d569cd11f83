#pragma once

#include "document/model/layout/LayoutNodeLinks.h"

namespace Orvan {
namespace Util {

// One node of the radial tree: an idea, a row of link titles (no idea) or a whole block of
// another layout. angle is its direction from the arranged idea (0 up, growing clockwise on
// screen), radius the distance of its centre; width is its extent across that direction and
// height along it.
class RadialLayoutNode : public LayoutNodeLinks<RadialLayoutNode>
{
public:
    RadialLayoutNode(Document::IdeaNode *idea, double width, double height);
    ~RadialLayoutNode();

    // Half the angle the node covers at its radius; 0 when it reaches the centre.
    double halfAngle() const;

    double angle = 0;
    double radius = 0;
};

// Lays the tree out in rings around the root: children on a ring one ring gap beyond their
// parent's band, neighbouring subtrees a gap apart at their radius, the whole fan fitted into
// the sweep with its middle pointing down. Nothing happens for a null root.
void layoutRadial(RadialLayoutNode *root, double gap, double ringGap, double sweep);

} // namespace Util
} // namespace Orvan
