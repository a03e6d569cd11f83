#pragma once

#include "document/model/layout/LayoutNodeLinks.h"

namespace Orvan {
namespace Util {

// One node of the layered tree: an idea, a row of link titles (no idea) or a whole block of
// another layout. In the tree's own frame depth grows along +y and siblings follow each other
// along +x; x and y are the node's centre, width its extent along x, height along y.
class TreeLayoutNode : public LayoutNodeLinks<TreeLayoutNode>
{
public:
    TreeLayoutNode(Document::IdeaNode *idea, double width, double height);
    ~TreeLayoutNode();

    // Applied to this node and all its descendants.
    void negateX();
    void negateY();
    void addToX(double dx);
    void addToY(double dy);
    void exchangeXY();

    double x = 0;
    double y = 0;
    // The fold of a sideways or sandwich idea mirrored this subtree to the other side.
    bool flipped = false;
};

// Lays the tree out in its own frame: every node centred over its children, children a level
// gap below their parent's lower edge, neighbouring subtrees at least a sibling gap apart;
// the root ends at x = 0, y = 0. Nothing happens for a null root.
void layoutTree(TreeLayoutNode *root, double siblingGap, double levelGap);

} // namespace Util
} // namespace Orvan
