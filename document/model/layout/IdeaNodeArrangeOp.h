#pragma once

#include "core/Vec2D.h"
#include "document/model/NodeOp.h"

#include <QPointer>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class IdeaNode;

// One record for a whole arrangement: every moved idea with its position before and after.
// A command per idea made the undo step cost more than the arrangement itself.
class IdeaNodeArrangeOp : public NodeOp
{
public:
    IdeaNodeArrangeOp(IdeaNode *top, int layer);
    ~IdeaNodeArrangeOp() override;

    // Notes a move of the idea from its stored position to 'target'.
    void addMove(IdeaNode *idea, const UIUtil::Vec2D &target);
    void reserve(int moves) { m_moves.reserve(moves); }
    bool isEmpty() const { return m_moves.isEmpty(); }
    int moveCount() const { return m_moves.size(); }

    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    int opType() const override;
    QString className() const override;
    QString actionText() const override;

private:
    struct Move
    {
        QPointer<IdeaNode> idea;
        QUuid id;
        UIUtil::Vec2D before;
        UIUtil::Vec2D after;
    };

    void apply(bool forward);
    IdeaNode *ideaOf(const Move &move) const;

    int m_layer;
    QVector<Move> m_moves;
};

} // namespace Document
} // namespace Orvan
