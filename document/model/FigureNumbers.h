#pragma once

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QVector>

namespace Orvan {
namespace Document {

class DocumentObj;
class IdeaNode;
class Node;

// The numbers of the images and tables that their captions and lists show: each tree counts
// its figures of one set from 1 in the order its text gives them. A central idea that is a
// figure counts first when it has a caption (or cites a source), so that no caption reads
// number 0.
namespace FigureNumbers {

// The numbers a walk of the whole tree of the central idea gives its figures on the layer,
// in text order. What FigureNumbering keeps must always equal this; only checks call it.
QVector<QPair<IdeaNode *, int>> numbersByWalk(IdeaNode *central, int layer);

} // namespace FigureNumbers

// Keeps the figure numbers of one document current without walking its trees: it knows the
// document's figures, and numbers them by their paths up to their central ideas, so a
// change costs the figures and their depth, not the size of the map. Changes are gathered
// and numbered once, when control returns to the event loop or when a number is read,
// whichever comes first: a drag's release, a paste or an undo that re-orders a thousand
// ideas numbers once.
class FigureNumbering
{
public:
    explicit FigureNumbering(DocumentObj *document);
    ~FigureNumbering();
    FigureNumbering(const FigureNumbering &) = delete;
    FigureNumbering &operator=(const FigureNumbering &) = delete;

    // An image or table came into the document, or changed its kind, set, caption or cited
    // source: every layer is numbered again.
    void noteFigure(IdeaNode *idea);
    // A tree of the layer may have changed its order or its members. Costs nothing in a
    // document without figures.
    void noteReordered(int layer);
    // The same for the document of the node (a list of neighbours reordered, a link made or
    // undone, an idea made central or no longer), and for every layer when layers come or go.
    static void noteTreeChanged(const Node *node, int layer);
    static void noteLayersChanged(const Node *node);
    // Whether an image or table ever came into the document.
    bool holdsFigures() const { return !m_figures.isEmpty(); }
    // Brings the numbers up to date now, when a change is waiting.
    void update();

private:
    // A figure's way down from its central idea.
    struct Path;

    void schedule();
    void numberLayer(int layer);
    static bool climb(IdeaNode *figure, int layer, int ideaBound, Path &path);

    DocumentObj *m_document;
    // Every figure that came into the document, deleted ones too (an undo brings them back),
    // by address: the pointer tells an idea since destroyed from a new one at that address.
    QHash<const IdeaNode *, QPointer<IdeaNode>> m_figures;
    QVector<int> m_pendingLayers;
    bool m_everyLayerPending = false;
    bool m_scheduled = false;
    bool m_numbering = false;
    // Kept from pass to pass: a block asked for anew makes the allocator tidy up all that was
    // freed since, which would cost more than the numbering.
    QVector<Path> m_paths;
    QVector<const Path *> m_order;
};

} // namespace Document
} // namespace Orvan
