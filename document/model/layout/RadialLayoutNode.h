#pragma once

#include "core/Vec2D.h"
#include "document/model/layout/LayoutNodeLinks.h"

namespace Orvan {
namespace Util {

// One node of the radial tree: an idea, a row of link titles (no idea) or a whole block of
// another layout. angle is its direction from the arranged idea (0 up, growing clockwise on
// screen), radius the distance of its centre. The node stands upright, as ideas do: its box
// (boxWidth x boxHeight on the map) is measured where it ends up, width across the direction
// from the arranged idea and height along it.
class RadialLayoutNode : public LayoutNodeLinks<RadialLayoutNode>
{
public:
    RadialLayoutNode(Document::IdeaNode *idea, double width, double height);
    ~RadialLayoutNode();

    // Where the node's box begins, seen from the arranged idea (0 for the arranged idea).
    double innerRadius() const;
    // How far the node's box reaches from the arranged idea: its farthest corner.
    double reach() const;
    // Half the angle the node's box covers, seen from the arranged idea (0 for the arranged
    // idea): the box lies inside that wedge, between innerRadius and reach.
    double halfAngle() const;
    // The box's extents across and along the direction of an angle.
    void measureAt(double at, double &across, double &along) const;

    double angle = 0;
    double radius = 0;
    double boxWidth = 0;
    double boxHeight = 0;
    // innerRadius, reach and halfAngle, and the angle a sibling gap takes, noted at the radii
    // the nodes stand at: the walk that places the angles reads them again for every subtree
    // a node is pushed clear of, and the fan's bounds for every pass, while the radii stay.
    double walkInner = 0;
    double walkReach = 0;
    double walkHalf = 0;
    double walkGap = 0;
    // The star block the node stands for, by its place in the star's list; -1 for none.
    int block = -1;
};

// Lays the tree out in rings around the root: each node's children on a ring one ring gap
// beyond where the node reaches, neighbouring subtrees a gap apart at their inner edges, the
// whole fan within the sweep, its middle pointing at 'facing' (turning the other way round when
// not clockwise). Every node is measured as its box seen at the angle it ends at; the layout is
// worked out again until each node has the room its box needs there, so the result depends on
// the tree alone, never on where the ideas stood. Nothing happens for a null root.
void layoutRadial(RadialLayoutNode *root, double gap, double ringGap, double sweep,
                  double facing = 3.1415926535, bool clockwise = true);

} // namespace Util
} // namespace Orvan
