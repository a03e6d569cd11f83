/*
 * Supplies the default bodies for two parallel sets of overloads, one for mutable and one for
 * const nodes. A body casts its pointer to a base class and calls visit again, and virtual
 * dispatch sends that call to the actor's own override if there is one. Both chains end in an
 * empty node entry, so unhandled nodes are ignored.
 */
#include "document/model/NodeActor.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/RootNode.h"
#include "document/model/ShapeNode.h"

namespace Orvan {
namespace Document {

NodeActor::~NodeActor() = default;

// Each entry falls back to a more general one. A drawable is no layered node, so drawables
// and the canvas fall back to the node entry.

void NodeActor::visit(BlobNode *node)
{
    visit(static_cast<Node *>(node));
}

void NodeActor::visit(CanvasNode *node)
{
    visit(static_cast<Node *>(node));
}

void NodeActor::visit(IdeaNode *node)
{
    // The cast picks the overload; with the plain pointer this entry would call itself without
    // end. In an actor that overrides only the drawable entry, ideas and links arrive there, while
    // shapes bypass it.
    visit(static_cast<DrawableNode *>(node));
}

void NodeActor::visit(LinkNode *node)
{
    visit(static_cast<DrawableNode *>(node));
}

void NodeActor::visit(ShapeNode *node)
{
    visit(static_cast<Node *>(node));
}

void NodeActor::visit(RootNode *node)
{
    visit(static_cast<Node *>(node));
}

void NodeActor::visit(DrawableNode *node)
{
    visit(static_cast<Node *>(node));
}

void NodeActor::visit(LayeredNode *node)
{
    visit(static_cast<Node *>(node));
}

void NodeActor::visit(Node *)
{
}

// Const pointers stay within this set, so an actor meant for both must override both.
void NodeActor::visit(const BlobNode *node)
{
    visit(static_cast<const Node *>(node));
}

void NodeActor::visit(const CanvasNode *node)
{
    visit(static_cast<const Node *>(node));
}

void NodeActor::visit(const IdeaNode *node)
{
    visit(static_cast<const DrawableNode *>(node));
}

void NodeActor::visit(const LinkNode *node)
{
    visit(static_cast<const DrawableNode *>(node));
}

void NodeActor::visit(const ShapeNode *node)
{
    visit(static_cast<const Node *>(node));
}

void NodeActor::visit(const RootNode *node)
{
    visit(static_cast<const Node *>(node));
}

void NodeActor::visit(const DrawableNode *node)
{
    visit(static_cast<const Node *>(node));
}

void NodeActor::visit(const LayeredNode *node)
{
    visit(static_cast<const Node *>(node));
}

void NodeActor::visit(const Node *)
{
}

} // namespace Document
} // namespace Orvan
