#pragma once

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <QVector>

#include <vector>

namespace Orvan {
namespace Document {

class IdeaNode;
class Node;

// Where the shown ideas of each layer lie, in square cells, so that asking whether a spot
// is free looks only at the ideas near it. A layer's grid is made from the ideas the first
// time it is asked about; after that only the ideas reported changed are looked at again,
// when the next question comes.
class FreeSpotGrid
{
public:
    FreeSpotGrid();
    ~FreeSpotGrid();
    FreeSpotGrid(const FreeSpotGrid &) = delete;
    FreeSpotGrid &operator=(const FreeSpotGrid &) = delete;

    // The idea's place, size, folding or visibility may have changed; a deleted idea is
    // reported by its identity alone.
    void noteChanged(IdeaNode *idea);
    void noteDeleted(const QUuid &id);
    // Forgets every layer, as when layers are inserted or removed.
    void clear();

    // Whether the rectangle meets no shown idea among the children of parent on the layer.
    bool isFree(const Node *parent, int layer, const QRectF &area);

    // The idea counts on the layer (shown there) and the rectangle it takes.
    static bool counts(const IdeaNode *idea, int layer);

private:
    struct Slot
    {
        QRectF rect;
        qint64 left = 0;
        qint64 top = 0;
        qint64 right = -1;
        qint64 bottom = -1;
        // Too large or too odd for cells: looked at by every question.
        bool wide = false;
    };
    struct Layer
    {
        QHash<QUuid, int> slotOf;
        std::vector<Slot> entries;
        std::vector<int> freeEntries;
        QHash<quint64, QVector<int>> cells;
        QVector<int> wide;
        // What changed since the last question: a null pointer for a deleted idea.
        QHash<QUuid, QPointer<IdeaNode>> pending;
    };

    void build(Layer &grid, const Node *parent, int layer);
    void refresh(Layer &grid, int layer);
    void place(Layer &grid, const QUuid &id, const QRectF *rect);
    void unplace(Layer &grid, int slot);

    QHash<int, Layer> m_layers;
};

} // namespace Document
} // namespace Orvan
