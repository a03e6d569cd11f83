#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

namespace Orvan {
namespace Document {

class IdeaNode;
class Node;

// Where a new idea may stand: the spot nearest to where it would best go at which its
// outline, grown by a margin, meets none of the rectangles already taken (ideas, link
// titles), and, for an idea that will hang from a parent, at which the straight link from
// the parent's centre crosses none of them either. The same map always gives the same spot.
class ClearSpot
{
public:
    explicit ClearSpot(double margin = ClearSpot::Margin);

    // The room kept between a new idea and everything already there.
    static constexpr double Margin = 20;

    // A rectangle the new idea must keep clear of.
    void take(const QRectF &rect);
    // The parent the new idea's link will leave from: its rectangle is taken, and the link
    // starts at its centre.
    void setParent(const QRectF &parent);
    // Every shown idea of the layer among the children of 'owner' but 'except', and the
    // titles on their links where the map draws a title by default (the middle of the link's
    // last stretch). With 'parent', that idea is the parent the new idea's link leaves from.
    void takeIdeas(const Node *owner, int layer, const IdeaNode *except, const IdeaNode *parent = nullptr);

    // Only spots whose rectangle lies inside 'area' count (the view, say).
    void keepWithin(const QRectF &area) { m_within = area; }

    // Whether a rectangle meets nothing taken, margin included.
    bool isClear(const QRectF &rect) const;
    // Whether the straight link from the parent's centre to 'to' passes through nothing
    // taken but the parent (true without a parent).
    bool linkIsClear(const QPointF &to) const;

    // The centre for an idea of 'size': 'ideal' when that is clear, else the clear spot
    // nearest to it. Spots far out, beyond everything taken, are the last resort (none when
    // the spots are kept within an area).
    QPointF find(const QPointF &ideal, const QSizeF &size) const;

    // The direction in which a new child of an idea at 'centre' has most room: the middle of
    // the widest gap between the directions to the ideas it is linked to; 'fallback' when it
    // has none. A unit vector.
    static QPointF freestDirection(const QPointF &centre, const QVector<QPointF> &neighbours,
                                   const QPointF &fallback);
    // The directions to the neighbours of an idea over its links on the layer.
    static QVector<QPointF> linkedNeighbourPositions(const IdeaNode *idea, int layer);

private:
    // Whether meets(index) holds for a taken rectangle that may lie near the area: the wide
    // ones and those of the cells the area covers.
    template <typename Meets>
    bool anyTakenNear(const QRectF &area, Meets meets) const;
    bool segmentMeetsTaken(const QPointF &a, const QPointF &b) const;
    void cellsOf(const QRectF &r, qint64 &left, qint64 &top, qint64 &right, qint64 &bottom) const;

    double m_margin;
    QVector<QRectF> m_taken;
    // The taken rectangles by the square cells they cover, so that a question looks only at
    // the rectangles near it; very large ones are looked at by every question.
    QHash<quint64, QVector<int>> m_cells;
    QVector<int> m_wide;
    QRectF m_all;
    QRectF m_within;
    int m_parent = -1;
};

} // namespace Document
} // namespace Orvan
