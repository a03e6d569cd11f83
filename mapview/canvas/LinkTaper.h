#pragma once

#include "mapview/canvas/HiddenPixels.h"

#include <QPainterPath>
#include <QPointF>
#include <QPair>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QVector>

class QPainter;

namespace Orvan {
namespace MMView {

class CanvasStateRoot;

// The filled form of a tapering link: one polygon around its whole centre line, as wide at
// each point as the point's width factor says, worked out once per change of the line; the
// regions of the arrow heads are cut from it only when it is first filled large enough for
// them to show. A smoothed fill costs a long band by the square of its length, so an opaque
// band is filled in short overlapping pieces, which show no seams. The pieces are worked out
// from the band's corners as they are filled, and only where the painter's clip reaches:
// kept, they would cost a long link a polygon every few units, and a map first shown close
// up crosses thousands of long links. A straight uncut band is drawn as wide lines instead,
// which the painter draws several times faster than polygons of the same shape, and a band
// drawn no longer than a piece is filled whole. Far out, where a band is a pixel or two wide,
// it is written straight into the pixels of the picture painted where they can be reached;
// elsewhere, where it bends so gently that square line ends stand where its corners do, it is
// drawn as lines along its centre too, one to a segment.
class LinkTaper
{
public:
    // The offset from a point of the line to one side: across the bisector of the turn the
    // line makes there, as long as the line width (zero where the line doubles back). The
    // first and last points take before or after equal to here.
    static QPointF cornerOffset(const QPointF &before, const QPointF &here, const QPointF &after, double lineWidth);

    // The band around a centre line in display coordinates with one width factor per point
    // (1 where none is given), worked out in map coordinates through the view, which may be
    // null for a flat one. The line's own outline is part of the band.
    void build(const QPolygonF &path, const QVector<double> &widths, double lineWidth, const CanvasStateRoot *view);
    // Only the band's bounds and widths, keeping no polygon: what a link needs to know of a
    // band that may never be filled (a whole map in view shows most bands as thin lines).
    void measure(const QPolygonF &path, const QVector<double> &widths, double lineWidth,
                 const CanvasStateRoot *view);
    // Whether bounds and widths are known, by a measure or a build.
    bool isMeasured() const { return m_measured; }
    // The end regions to cut from the band; a region without an area cuts nothing.
    void setCuts(const QPolygonF &fromCut, const QPolygonF &toCut);
    void clear();
    // Lets go of the band and what was made of it, keeping the measures: a view far out draws
    // the link as a line, and a map in view whole would otherwise keep every band it showed.
    void releaseBand();

    // Fills the band, less the end regions, with the painter's brush and no outline. Given
    // the rectangles, in the painter's device pixels, that its clip leaves out, a band drawn
    // as lines leaves out the stretches that lie wholly inside one of them.
    void fill(QPainter *painter, const HiddenPixels &hiddenPixels = HiddenPixels()) const;

    bool isEmpty() const { return m_band.size() < 3; }
    // The polygon to fill (winding rule: a tight bend folds it over itself).
    const QPolygonF &band() const { return m_band; }
    // The band less the end regions; the band itself when no region touches it.
    const QPainterPath &cutBand() const;
    bool hasCuts() const;
    // The long sides of the band without the line's outline: a selected link's marks.
    const QPolygonF &leftSide() const { return m_left; }
    const QPolygonF &rightSide() const { return m_right; }
    QRectF bounds() const { return m_bounds; }
    // The greatest and the mean width across the band, in display units.
    double widest() const { return m_widest; }
    double meanWidth() const { return m_meanWidth; }

    // The pieces an opaque band is filled in: each about this long, reaching one unit back
    // over the one before.
    static constexpr double PieceLength = 48;
    // A straight band drawn as lines of one width each: how far, in pixels, a line's side may
    // stand from the band's, and how many colour steps a line drawn in one colour may leave
    // out of the brush's gradient along it.
    static constexpr double LineSideTolerance = 1.0 / 16;
    static constexpr double LineColourSteps = 1.0;
    // A curved band drawn as lines: how wide, in pixels, it may be at most; how far, in
    // pixels, a line's square end may stand from the band's end where the line bends (the
    // ink a quarter of a pixel moves at a bend is lost in the band's smoothing); and how
    // many colour steps of the brush's gradient the lines of one colour may span (a pixel or
    // two wide, a colour within four steps of the gradient's does not show). A line a pixel
    // wide or less the painter draws fainter rather than thinner: the band must be a pixel
    // wide, give or take its rounding.
    static constexpr double ThinBandPixels = 2.5;
    static constexpr double ThinLineSideTolerance = 0.25;
    static constexpr double ThinLineColourSteps = 8.0;
    static constexpr double ThinLineLeastPixels = 0.999;
    int pieceCount(double length = PieceLength) const;
    QVector<QPolygonF> pieces() const;
    // How long, along the map, the pieces are that a band drawn at the scale is filled in:
    // never longer than PieceLength in pixels, nor shorter along the map.
    static double pieceLengthAt(double scale);

private:
    // Calls visit(index, piece) for each piece in turn, the piece in one buffer that each
    // next piece overwrites. Given an area, only the pieces along the stretches of the line
    // that may meet it are built: a long link that crosses the view shows a few pieces.
    template <typename Visit>
    void forEachPiece(Visit visit, const QRectF &area = QRectF(), double length = PieceLength) const;
    // The stretches along the line, as distances from its start in ascending order, where
    // the band may meet the area: a piece outside all of them shows nothing of itself there.
    QVector<QPair<double, double>> stretchesIn(const QRectF &area) const;
    void findCutPieces(double length) const;
    // Adds the band's outline from one distance along the line to another.
    void appendBandBetween(double from, double to, QPolygonF &out) const;
    // Draws a straight uncut band as wide lines along its centre, each standing in for its
    // stretch of the band within the tolerances above; false (nothing drawn) when the band or
    // the painter's transform does not let lines stand in for it.
    bool fillAsLines(QPainter *painter, const QRectF &shown, const HiddenPixels &hiddenPixels) const;
    // Draws a thin curved band as lines along its centre, one or a few to a segment, each as
    // wide as the band at its middle; the pieces the end regions cut are filled as they are.
    // False (nothing drawn) where lines would stand off the band's edges or colours by more
    // than the tolerances above.
    bool fillAsThinLines(QPainter *painter, const QRectF &shown, double length) const;
    // Writes a thin band straight into the pixels of the picture painted, as the painter would
    // fill its polygon (BandRaster), the stretches between the pieces the end regions cut and
    // those pieces together; false (nothing drawn) where the painter's pixels cannot be
    // reached or its brush followed.
    bool fillIntoPixels(QPainter *painter, double length, const HiddenPixels &hiddenPixels) const;
    // Works the band's outer corners out once; keeps the polygons only when asked.
    void walk(const QPolygonF &path, const QVector<double> &widths, double lineWidth, const CanvasStateRoot *view,
              bool keep);

    QPolygonF m_band;
    // The distance along the line to each of its points.
    QVector<double> m_along;
    QPolygonF m_left;
    QPolygonF m_right;
    QPolygonF m_fromCut;
    QPolygonF m_toCut;
    QRectF m_bounds;
    double m_widest = 0;
    double m_meanWidth = 0;
    double m_narrowest = 0;
    // How far, in display units, square line ends along the centre would stand from the
    // band's own ends at its points, or a line as wide as a segment's middle from its sides.
    double m_lineStandOff = 0;
    bool m_measured = false;
    mutable QPainterPath m_cutBand;
    mutable bool m_cutReady = false;
    // The pieces the end regions reach, cut, by their index in ascending order: a few at
    // either end.
    mutable QVector<int> m_cutPieceIndexes;
    mutable QVector<QPainterPath> m_cutPieces;
    // The same as polygons, to be written into pixels.
    mutable QVector<QList<QPolygonF>> m_cutPieceOutlines;
    mutable bool m_cutPiecesReady = false;
    mutable double m_cutPiecesLength = PieceLength;
};

} // namespace MMView
} // namespace Orvan
