/*
 * Keeps a short list per side, sorted with the furthest item first, so that bounds can shrink
 * without a full measure. A measure is clear followed by add for each item; after that, remove
 * takes items out and settle rebuilds the bounds from the front entries. Once forget has run,
 * settle fails until the next clear.
 */
#include "mapview/canvas/CanvasEdgeItems.h"

namespace Orvan {
namespace MMView {

namespace {
enum { Left, Top, Right, Bottom };
} // namespace

void CanvasEdgeItems::clear()
{
    for (Side &side : m_sides)
        side.clear();
    m_bounds = QRectF();
    m_known = true;
}

void CanvasEdgeItems::forget()
{
    if (!m_known)
        return;
    // The lists are emptied but m_bounds stays, and add goes on widening it.
    m_known = false;
    for (Side &side : m_sides)
        side.clear();
}

double CanvasEdgeItems::reachOf(const QRectF &extent, int side)
{
    switch (side) {
    case Left:
        // Negated so that larger means further out: a left edge at -120 reaches 120, one at -50
        // reaches 50.
        return -extent.left();
    case Top:
        return -extent.top();
    case Right:
        return extent.right();
    default:
        return extent.bottom();
    }
}

void CanvasEdgeItems::addTo(Side &side, const CanvasItem *item, double reach)
{
    // Most items of a large map reach less far than the last one kept: one comparison each.
    if (side.size() == EdgeItems && reach <= side.at(EdgeItems - 1).reach)
        return;
    // An item added again loses its old entry first, so it stands at most once on a side.
    for (int i = 0; i < side.size(); ++i) {
        if (side.at(i).item == item) {
            side.remove(i);
            break;
        }
    }
    // The search stops at an equal reach, so a tie goes behind: 70 added to 90, 70, 50 lands at
    // index 2.
    int at = side.size();
    while (at > 0 && side.at(at - 1).reach < reach)
        --at;
    // A full list got here only with a reach above its last, so the place found is at most that
    // last index and stays valid once the last is dropped.
    if (side.size() == EdgeItems)
        side.removeLast();
    side.insert(at, Entry{item, reach});
}

void CanvasEdgeItems::add(const CanvasItem *item, const QRectF &extent)
{
    m_bounds |= extent;
    if (!m_known)
        return;
    for (int side = Left; side <= Bottom; ++side)
        addTo(m_sides[side], item, reachOf(extent, side));
}

bool CanvasEdgeItems::remove(const CanvasItem *item)
{
    bool edge = false;
    for (Side &side : m_sides) {
        for (int i = 0; i < side.size(); ++i) {
            if (side.at(i).item == item) {
                // Only the front entry defines the edge; losing one behind it moves nothing.
                edge |= i == 0;
                side.remove(i);
                break;
            }
        }
    }
    return edge;
}

bool CanvasEdgeItems::settle(const std::function<QRectF(const CanvasItem *)> &extentOf)
{
    if (!m_known)
        return false;
    for (int side = Left; side <= Bottom; ++side) {
        const Side &entries = m_sides[side];
        if (entries.isEmpty())
            return false;
        // The next item out must stand where it was measured: one that moved since might no
        // longer be the furthest out.
        const Entry &next = entries.at(0);
        const QRectF now = extentOf(next.item);
        // Exact comparison works because an unmoved item yields the same number again.
        if (now.isNull() || reachOf(now, side) != next.reach)
            return false;
    }
    // Written only after all four sides passed, so a false result leaves the old bounds. Left and
    // top are negated back: reach 120 becomes -120.
    m_bounds.setCoords(-m_sides[Left].at(0).reach, -m_sides[Top].at(0).reach, m_sides[Right].at(0).reach,
                       m_sides[Bottom].at(0).reach);
    return true;
}

} // namespace MMView
} // namespace Orvan
