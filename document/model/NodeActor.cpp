#include "document/model/NodeActor.h"

#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"

namespace Orvan {
namespace Document {

NodeActor::~NodeActor() = default;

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
