#pragma once

namespace Orvan {
namespace Document {

class IdeaNode;

// The numbers of the images and tables that their captions and lists show: each tree counts
// its figures of one set from 1 in the order its text gives them. A central idea that is a
// figure counts first when it has a caption (or cites a source), so that no caption reads
// number 0.
namespace FigureNumbers {

// Numbers the figures of the tree the idea belongs to on the layer. Costs a walk of that
// tree, and nothing in a document that has never held a figure.
void numberTree(IdeaNode *idea, int layer);
// The same on every layer of the idea.
void numberTrees(IdeaNode *idea);

} // namespace FigureNumbers
} // namespace Document
} // namespace Orvan
