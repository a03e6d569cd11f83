#pragma once

#include <QRectF>
#include <QVarLengthArray>

#include <functional>

namespace Orvan {
namespace MMView {

class CanvasItem;

// The items that reach furthest out on each side of the canvas's content, as the last
// measure of every item found them: an item leaving the map moves an edge in only to the
// next item out on that side, so taking away the far ideas of a large map does not measure
// every other item again.
class CanvasEdgeItems
{
public:
    // How many items are kept on each side: taking away more of a side's outermost ones
    // than this, before the next full measure, measures the map again.
    static constexpr int EdgeItems = 8;

    // Starts a full measure; each included item is then added with its extent.
    void clear();
    void add(const CanvasItem *item, const QRectF &extent);
    // The union of every extent added since the last clear, as of the last settle.
    QRectF bounds() const { return m_bounds; }
    // An item moved or changed size since the full measure: the items on the edges are no
    // longer known.
    void forget();
    bool isKnown() const { return m_known; }

    // An item leaves the content; whether it stood on an edge, which then moves in to the
    // next item out when settled. Reads nothing of the item.
    bool remove(const CanvasItem *item);
    // The bounds from the items now on the edges, each of which must still stand where it
    // was measured (extentOf gives an item's extent now, null when it no longer counts);
    // false when that cannot be told without measuring every item again.
    bool settle(const std::function<QRectF(const CanvasItem *)> &extentOf);

private:
    struct Entry
    {
        const CanvasItem *item;
        // How far out the item reaches on the side: larger is further out on every side.
        double reach;
    };
    using Side = QVarLengthArray<Entry, EdgeItems>;

    static double reachOf(const QRectF &extent, int side);
    void addTo(Side &side, const CanvasItem *item, double reach);

    Side m_sides[4];
    QRectF m_bounds;
    bool m_known = true;
};

} // namespace MMView
} // namespace Orvan
