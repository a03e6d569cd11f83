#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QPolygonF>
#include <QVector>

namespace Orvan {
namespace MMView {
namespace LinkPath {

// Whether a subtree layout is one of the lists, whose links hang off a common spine.
bool isListLayout(int layout);

// A curve's control points padded so that every cubic segment has its three points: the
// last segment is split evenly, so the curve still ends where the points did.
QPolygonF completedCurvePoints(const QPolygonF &points);

// The drawn centre line of a link through its control points: a spline (1) or an organic
// curve (3) is flattened from cubic segments; every other style joins the points straight.
QPolygonF centreLine(const QPolygonF &points, int lineStyle);

// Half the width of the band that bounds and hits a link: an arrow widens it.
int outlineHalfWidth(int lineWidth, int arrowSize, bool withDirection);

// The four corners of the band around one segment, in whole units, written at b, b + 1 and
// c, c + 1 of the polygon.
void segmentOutline(int halfWidth, QPolygonF &polygon, int b, int c, const QPointF &p1, const QPointF &p2);

// The band around a whole centre line: the segments' corners out along one side and back
// along the other.
QPolygonF bandOutline(const QPolygonF &path, int halfWidth);

// The width factor a graduated link has where it leaves an idea of that level.
double graduatedFactor(int level);

// One width per point of the path, from start to end, spread by the distance walked.
QVector<double> graduatedWidths(const QPolygonF &path, double start, double end);

// Stored points of the link frame, where the from centre is (0, 0) and the to centre (0, 1),
// placed between two map points.
QPolygonF framePointsToMap(const QPolygonF &stored, const QPointF &from, const QPointF &to);

// The point a fraction of the way along a path, by Euclidean length; the origin for an empty
// path.
QPointF pointAlong(const QPolygonF &path, double fraction);

// The path cut in two at half its length: the first half ends and the second starts at the
// same point. A path of fewer than two points gives two copies of itself.
void splitAtHalfLength(const QPolygonF &path, QPolygonF &first, QPolygonF &second);

// The stretch of a path outside its two end regions: from where it last leaves the from region
// to where it first enters the to region, as a line too thin to clip is cut. A region of
// fewer than three points cuts nothing; a path that never leaves the from region is empty.
QPolygonF outsideEnds(const QPolygonF &path, const QPolygonF &fromRegion, const QPolygonF &toRegion);

// The path with only the points that take it further than the tolerance from the line
// between their neighbours kept, its ends always kept: as much of a line as a view far out
// can show.
QPolygonF thinnedOut(const QPolygonF &path, double tolerance);

// The part of the segment inside the rectangle (Liang-Barsky); false when none is. A long
// link across a zoomed-in view is drawn only where it shows.
bool clipSegment(QLineF &segment, const QRectF &rect);

} // namespace LinkPath
} // namespace MMView
} // namespace Orvan
