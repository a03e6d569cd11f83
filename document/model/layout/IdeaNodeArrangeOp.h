#pragma once

#include "core/Vec2D.h"
#include "document/model/NodeOp.h"

#include <QPointer>
#include <QUuid>
#include <QVector>

#include <utility>
#include <vector>

namespace Orvan {
namespace Document {

class IdeaNode;

// One record for a whole arrangement: every moved idea with its position before and after.
// A command per idea made the undo step cost more than the arrangement itself. The ideas
// are noted as the arrangement starts and the unmoved ones dropped at its end, so that it
// needs no list of its own beside the record.
class IdeaNodeArrangeOp : public NodeOp
{
public:
    IdeaNodeArrangeOp(IdeaNode *top, int layer);
    ~IdeaNodeArrangeOp() override;

    // Positions are stored in single precision, so the record keeps them so.
    struct Place
    {
        float x = 0;
        float y = 0;
    };

    // Notes the idea with its stored position as the place it leaves.
    void noteStart(IdeaNode *idea);
    // Room for as many ideas as the walk may note.
    void reserve(int ideas) { m_moves.reserve(ideas); }
    // Keeps the noted ideas for which settle(idea, before, after) returns true, in order;
    // settle fills in where the idea goes.
    template <typename Settle>
    void keepMoved(Settle settle)
    {
        int kept = 0;
        Move *moves = m_moves.data();
        for (int i = 0; i < m_moves.size(); ++i) {
            Move &move = moves[i];
            if (!settle(move.idea.data(), move.before, move.after))
                continue;
            if (kept != i)
                moves[kept] = std::move(move);
            ++kept;
        }
        m_moves.resize(kept);
        // Room noted for ideas that stayed is given back unless it is most of the record;
        // pages never written cost nothing, and copying a large record would.
        if (kept * 4 < m_moves.capacity())
            m_moves.squeeze();
    }
    bool isEmpty() const { return m_moves.isEmpty(); }
    int moveCount() const { return m_moves.size(); }

    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    struct Move
    {
        QPointer<IdeaNode> idea;
        QUuid id;
        Place before;
        Place after;
    };

    void apply(bool forward);
    void followMovedIdeas(const std::vector<IdeaNode *> &moved) const;
    void announceMovedIdeas(const std::vector<IdeaNode *> &moved, int change) const;
    IdeaNode *ideaOf(const Move &move) const;

    int m_layer;
    QVector<Move> m_moves;
};

} // namespace Document
} // namespace Orvan
