#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class DocumentUndoStack;
class DrawableNode;
class Node;

// While one lives, the ideas whose links change places directly (the ordering a step runs
// itself, which no operation records) are noted with their order before the first change;
// when it ends, each new order is recorded in the step being made. The repair after an
// undo or redo keeps links with equal keys in the order it finds them, so only a recorded
// order gives them back as they stood. Active only while the node's undo stack records; an
// inner one inside an active one leaves the noting to the outer.
class NeighbourOrderStep
{
public:
    explicit NeighbourOrderStep(Node *node);
    explicit NeighbourOrderStep(DocumentUndoStack *stack);
    ~NeighbourOrderStep();
    NeighbourOrderStep(const NeighbourOrderStep &) = delete;
    NeighbourOrderStep &operator=(const NeighbourOrderStep &) = delete;

    // Called before the node's neighbours on the layer change places.
    static void noteChange(DrawableNode *node, int layer);
    // Forgets what was noted: the history it belonged to is gone.
    void discard();

private:
    struct Noted
    {
        QPointer<DrawableNode> node;
        int layer;
        QList<QUuid> before;
    };

    QVector<Noted> m_noted;
    // The node and layer of each entry of m_noted: joining a large tree notes many.
    QSet<QPair<const DrawableNode *, int>> m_seen;
    bool m_active = false;
    // Only the nodes of this stack's document are noted: a step records nothing of another.
    DocumentUndoStack *m_stack = nullptr;
    static NeighbourOrderStep *s_current;
};

} // namespace Document
} // namespace Orvan
