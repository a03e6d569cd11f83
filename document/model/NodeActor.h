#pragma once

namespace Orvan {
namespace Document {

class BlobNode;
class CanvasNode;
class DrawableNode;
class IdeaNode;
class LayeredNode;
class LinkNode;
class Node;
class RootNode;
class ShapeNode;

// Visitor over the node classes. Each entry forwards to a more general one by default,
// so an actor overrides only the classes it cares about.
class NodeActor
{
public:
    virtual ~NodeActor();

    virtual void visit(BlobNode *node);
    virtual void visit(ShapeNode *node);
    virtual void visit(CanvasNode *node);
    virtual void visit(DrawableNode *node);
    virtual void visit(IdeaNode *node);
    virtual void visit(LinkNode *node);
    virtual void visit(LayeredNode *node);
    virtual void visit(RootNode *node);
    virtual void visit(Node *node);

    virtual void visit(const BlobNode *node);
    virtual void visit(const ShapeNode *node);
    virtual void visit(const CanvasNode *node);
    virtual void visit(const DrawableNode *node);
    virtual void visit(const IdeaNode *node);
    virtual void visit(const LinkNode *node);
    virtual void visit(const LayeredNode *node);
    virtual void visit(const RootNode *node);
    virtual void visit(const Node *node);
};

} // namespace Document
} // namespace Orvan
