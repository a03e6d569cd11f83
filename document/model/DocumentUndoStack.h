#pragma once

#include "framework/undo/UndoStack.h"

#include <QPair>
#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

namespace Orvan {
namespace Document {

class DocumentObj;
class NeighbourOrderStep;
class Node;
class NodeOp;

// The document's undo stack. A step followed by an empty step (NodeNopOp) counts as
// one. Every undo and redo of a document in use repairs its structure before it returns:
// what the recorded operations cannot give back (the order of neighbours, the direction of
// links) the repair derives again, so no caller sees trees half restored.
class DocumentUndoStack : public OpMan::UndoStack
{
    Q_OBJECT
public:
    // The document owns the stack and outlives it.
    explicit DocumentUndoStack(DocumentObj *document);
    ~DocumentUndoStack() override;

    void redo() override;
    void undo() override;
    QString undoText() const override;
    QString redoText() const override;
    void afterIndexChange() override;
    // A step made of several operations records the orders of links it changes directly,
    // whichever of its parts reorders them (placing, linking, arranging, settling a new
    // idea): its undo then gives links with equal keys their old order and its redo the
    // step's, which the repair after them cannot derive.
    void beginMacro(const QString &text) override;
    void endMacro() override;
    void clear() override;

    DocumentObj *document() const { return m_document; }
    // Whether an undo or redo of some stack is noting what its operations apply to.
    static bool notesTouches() { return s_applying != nullptr; }
    // Runs an ordering of the node's links now, or, while an undo or redo replays a step,
    // once the whole step is replayed: halfway through, ideas stand where the step never had
    // them, and an order taken there would outlast the order the step's record gives back.
    static void orderAfterReplay(Node *node, std::function<void()> ordering);

    // Notes, while an undo or redo of this stack runs, what one operation applies to:
    // ideas and links whose structure it may change, the child it creates and the
    // neighbours of the child it removes. The structure repair after the step then runs
    // around those instead of over the whole document.
    class Applying
    {
    public:
        Applying(const NodeOp *op, Node *target);
        ~Applying();
        Applying(const Applying &) = delete;
        Applying &operator=(const Applying &) = delete;

    private:
        const NodeOp *m_op;
        QPointer<Node> m_target;
        DocumentUndoStack *m_stack;
    };

private:
    // What the last undo or redo applied to.
    struct Touches
    {
        bool recorded = false;
        // The index the step left; another index means the stack moved since.
        int index = -1;
        // An operation that can change the structure ran.
        bool structural = false;
        // One ran on something other than an idea or a link: repair everything.
        bool everything = false;
        QVector<QPointer<Node>> nodes;
        // The ideas whose layout it changed.
        QVector<QPointer<Node>> relaid;
    };
    class Recording;

    bool isNopAt(int index) const;
    void runDeferredOrderings();
    // The repair after an undo or redo: around what the step applied to, or the whole pass.
    void repairAfterStep();
    void repairLiveDocument();
    void noteNode(Node *node);
    void noteNeighbours(Node *node);

    DocumentObj *m_document;
    Touches m_touches;
    // The index the last undo or redo left, repaired.
    int m_repairedIndex = -1;
    // The orderings the step being replayed asked for, in the order it asked.
    QVector<QPair<QPointer<Node>, std::function<void()>>> m_deferredOrderings;
    // The open macros, and the orders noted since the outermost one began.
    int m_macroDepth = 0;
    std::unique_ptr<NeighbourOrderStep> m_ordering;
    static DocumentUndoStack *s_applying;
};

} // namespace Document
} // namespace Orvan
