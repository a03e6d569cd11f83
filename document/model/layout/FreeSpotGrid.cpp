/*
 * Answers whether a rectangle is clear of shown ideas by filing their rectangles under hashed
 * square cells and testing those filed near it. Change notes do no geometry: they queue
 * identities, and isFree settles the asked layer's queue before it looks. Cells and the wide list
 * hold indexes into entries, so place and unplace must keep these tables and slotOf in step. The
 * parent is read when a layer's grid is built, so later questions for that layer must concern the
 * same parent until clear is called.
 */
#include "document/model/layout/FreeSpotGrid.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/Node.h"

#include <cmath>

namespace Orvan {
namespace Document {

namespace {
// Ideas measure about 100 across: a cell of 200 holds a few of them.
constexpr double FreeSpotCellSide = 200;
// A rectangle over more cells than this is kept aside and checked by every question.
constexpr qint64 FreeSpotMostCells = 64;
// Cell numbers stay far inside 32 bits, so two of them make one key.
constexpr double FreeSpotFarthestCell = 1e9;

bool freeSpotCellOf(double v, qint64 &cell)
{
    // Rounds down rather than towards zero: -50 gives cell -1, while 50 gives cell 0.
    const double c = std::floor(v / FreeSpotCellSide);
    // The negated test also turns away NaN, and it comes before the cast because converting a
    // double outside the integer's range is undefined.
    if (!(std::abs(c) < FreeSpotFarthestCell))
        return false;
    cell = qint64(c);
    return true;
}

// The cells the rectangle's edges fall into, edges included; false when they cannot be
// numbered (not finite, or very far out).
bool freeSpotCells(const QRectF &r, qint64 &left, qint64 &top, qint64 &right, qint64 &bottom)
{
    const QRectF n = r.normalized();
    return freeSpotCellOf(n.left(), left) && freeSpotCellOf(n.top(), top)
        && freeSpotCellOf(n.right(), right) && freeSpotCellOf(n.bottom(), bottom);
}

// As freeSpotCells, and false as well when the rectangle spans too many cells to be kept in
// them.
bool freeSpotFewCells(const QRectF &r, qint64 &left, qint64 &top, qint64 &right,
                      qint64 &bottom)
{
    // Edges at 0 and 1400 fall into cells 0 to 7, so a square of that size takes 8 * 8 = 64 cells
    // and still passes. The farthest cell numbers give a product near 4e18, which fits in qint64.
    return freeSpotCells(r, left, top, right, bottom)
        && (right - left + 1) * (bottom - top + 1) <= FreeSpotMostCells;
}

quint64 freeSpotKey(qint64 x, qint64 y)
{
    // Going through quint32 stops a negative y from spreading its sign bits over x: cell (1, -1)
    // becomes 0x00000001FFFFFFFF.
    return (quint64(quint32(qint32(x))) << 32) | quint64(quint32(qint32(y)));
}
} // namespace

FreeSpotGrid::FreeSpotGrid() = default;

FreeSpotGrid::~FreeSpotGrid() = default;

bool FreeSpotGrid::counts(const IdeaNode *idea, int layer)
{
    return idea && !idea->isDeleted() && !idea->isCollapsed(layer) && idea->isVisible(layer);
}

void FreeSpotGrid::noteChanged(IdeaNode *idea)
{
    if (!idea)
        return;
    const QUuid id = idea->id();
    // A later note for the same identity replaces the earlier one, so many moves between two
    // questions cost one placement per layer.
    for (Layer &grid : m_layers)
        grid.pending.insert(id, idea);
}

void FreeSpotGrid::noteDeleted(const QUuid &id)
{
    for (Layer &grid : m_layers)
        grid.pending.insert(id, QPointer<IdeaNode>());
}

void FreeSpotGrid::clear()
{
    m_layers.clear();
}

bool FreeSpotGrid::isFree(const Node *parent, int layer, const QRectF &area)
{
    auto found = m_layers.find(layer);
    if (found == m_layers.end()) {
        found = m_layers.insert(layer, Layer());
        build(found.value(), parent, layer);
    } else {
        refresh(found.value(), layer);
    }
    const Layer &grid = found.value();
    for (int slot : grid.wide) {
        // Rectangles that merely share an edge do not intersect, so a spot starting at x = 200 is
        // free beside an idea ending there.
        if (grid.entries[size_t(slot)].rect.intersects(area))
            return false;
    }
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
    if (!freeSpotFewCells(area, left, top, right, bottom)) {
        // A question over a huge area looks at every idea instead of every cell.
        for (const Slot &slot : grid.entries) {
            // Freed slots hold left 0 and right -1 and are passed over; wide ones were tested
            // above.
            if (!slot.wide && slot.right >= slot.left && slot.rect.intersects(area))
                return false;
        }
        return true;
    }
    for (qint64 x = left; x <= right; ++x) {
        for (qint64 y = top; y <= bottom; ++y) {
            const auto cell = grid.cells.constFind(freeSpotKey(x, y));
            if (cell == grid.cells.constEnd())
                continue;
            for (int slot : cell.value()) {
                if (grid.entries[size_t(slot)].rect.intersects(area))
                    return false;
            }
        }
    }
    return true;
}

void FreeSpotGrid::build(Layer &grid, const Node *parent, int layer)
{
    if (!parent)
        return;
    for (const QPointer<Node> &child : parent->childList()) {
        const IdeaNode *idea = child ? IdeaNode::castFromNode(child.data()) : nullptr;
        if (!counts(idea, layer))
            continue;
        const QRectF r = idea->rect(layer, false);
        place(grid, idea->id(), &r);
    }
}

void FreeSpotGrid::refresh(Layer &grid, int layer)
{
    if (grid.pending.isEmpty())
        return;
    // Emptied before the loop, so a note arriving while ideas are measured would wait for the next
    // question without disturbing the iteration.
    const QHash<QUuid, QPointer<IdeaNode>> pending = std::move(grid.pending);
    grid.pending.clear();
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        const IdeaNode *idea = it.value().data();
        // Gone, hidden and folded ideas lose their slot, as does an old identity whose idea now
        // carries another.
        if (!counts(idea, layer) || idea->id() != it.key()) {
            place(grid, it.key(), nullptr);
            continue;
        }
        const QRectF r = idea->rect(layer, false);
        place(grid, it.key(), &r);
    }
}

void FreeSpotGrid::place(Layer &grid, const QUuid &id, const QRectF *rect)
{
    auto existing = grid.slotOf.find(id);
    if (existing != grid.slotOf.end()) {
        const int slot = existing.value();
        // An idea that only moved within its cells keeps them.
        if (rect && !grid.entries[size_t(slot)].wide) {
            qint64 left = 0;
            qint64 top = 0;
            qint64 right = 0;
            qint64 bottom = 0;
            const Slot &kept = grid.entries[size_t(slot)];
            // A shift from 20..120 to 70..170 stays in cell 0, so updating the rectangle is
            // enough: the cell lists hold just the index.
            if (freeSpotCells(*rect, left, top, right, bottom) && left == kept.left
                && top == kept.top && right == kept.right && bottom == kept.bottom) {
                grid.entries[size_t(slot)].rect = *rect;
                return;
            }
        }
        // The old cell range is read from the slot, so this must run before the slot is reused.
        unplace(grid, slot);
        grid.slotOf.erase(existing);
        grid.freeEntries.push_back(slot);
    }
    if (!rect)
        return;
    int slot = 0;
    if (grid.freeEntries.empty()) {
        slot = int(grid.entries.size());
        grid.entries.emplace_back();
    } else {
        slot = grid.freeEntries.back();
        grid.freeEntries.pop_back();
        grid.entries[size_t(slot)] = Slot();
    }
    grid.slotOf.insert(id, slot);
    // Taken after emplace_back, which may move the entries and leave an earlier reference
    // dangling.
    Slot &s = grid.entries[size_t(slot)];
    s.rect = *rect;
    if (!freeSpotFewCells(*rect, s.left, s.top, s.right, s.bottom)) {
        s.wide = true;
        grid.wide.append(slot);
        return;
    }
    for (qint64 x = s.left; x <= s.right; ++x) {
        for (qint64 y = s.top; y <= s.bottom; ++y)
            grid.cells[freeSpotKey(x, y)].append(slot);
    }
}

void FreeSpotGrid::unplace(Layer &grid, int slot)
{
    const Slot &s = grid.entries[size_t(slot)];
    if (s.wide) {
        grid.wide.removeOne(slot);
    } else {
        for (qint64 x = s.left; x <= s.right; ++x) {
            for (qint64 y = s.top; y <= s.bottom; ++y) {
                const quint64 key = freeSpotKey(x, y);
                auto cell = grid.cells.find(key);
                if (cell == grid.cells.end())
                    continue;
                cell.value().removeOne(slot);
                if (cell.value().isEmpty())
                    grid.cells.erase(cell);
            }
        }
    }
    // Comes last, since s refers to this entry; slotOf and freeEntries are left to the caller.
    grid.entries[size_t(slot)] = Slot();
}

} // namespace Document
} // namespace Orvan
