#pragma once

#include <QVector>

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
} // namespace Document
namespace DocMan {

// The sections of a document's word counts: each central idea on the first layer directly
// under the document, and below every listed idea the text ideas one level deeper in its
// subtree, in outline order. An idea of another kind is left out with everything below it.
struct WordCountSection
{
    Document::IdeaNode *idea;
    // The index of the section this one is listed under; -1 for a central idea.
    int parent;
};
using WordCountSections = QVector<WordCountSection>;

// The central ideas on the first layer directly under the document, in child order: the trees
// the word counts are given for.
QVector<Document::IdeaNode *> wordCountTrees(const Document::DocumentObj *document);

// One walk through each tree: costs the size of the trees.
WordCountSections wordCountSections(const Document::DocumentObj *document);

// The same list as each section's own search of its subtree for the next level finds it, which
// walks a subtree once for every section above it. Kept as the reference that the walk is
// checked against.
WordCountSections wordCountSectionsBySubtreeSearch(const Document::DocumentObj *document);

} // namespace DocMan
} // namespace Orvan
