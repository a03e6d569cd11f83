#pragma once

#include "core/Vec2DList.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/canvas/LinkTaper.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <QVector>
#include <QLineF>
#include <QList>
#include <QPointer>

#include <memory>

namespace Orvan {
namespace Document {
class LinkNode;
}
namespace MMView {

class FaintInk;
class CanvasIdeaNode;
class CanvasLinkPoint;
class CanvasLinkTitle;
class CanvasLinkTitleEdit;

// The scene item of one link: drawn between the items of its two ideas, just below the
// lower of them, and redrawn whenever either end moves or changes size. Every derived
// polygon is kept, so painting and hit tests never compute geometry.
class CanvasLinkNode : public CanvasItem
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 301 };

    CanvasLinkNode(Canvas *canvas, Document::LinkNode *link);
    ~CanvasLinkNode() override;

    Document::DrawableNode *node() const override;
    Document::LinkNode *link() const;
    QRectF rectForSize(const QSizeF &size) const override;
    void refresh() override;
    void beginChange() override;
    void endChange() override;
    bool isLinkItem() const override { return true; }
    CanvasLinkNode *asLinkItem() override { return this; }
    void connectEssentials() override;
    void connectToNode() override;
    void disconnectFromNode() override;
    int lineStyle() const override { return m_lineStyle; }
    int arrowStyle() const override { return m_arrowStyle; }
    int direction() const override { return m_direction; }

    CanvasTitleEdit *titleEdit() const override;
    void createTitleEdit() override;
    void updateTitleEdit() override;

    void stateChanged(int flags) override;
    void followNodeChange() override;
    void modeChanged() override {}
    void displayOptionsChanged(int) override {}

    int type() const override { return Type; }
    // False when nothing the link paints can reach the scene area: a long link whose bounds
    // span the view need not be handed to the painter when its line passes by. True while
    // its drawn line is not known.
    bool mayShowIn(const QRectF &sceneArea) const;
    // The dotted line over a selected link: the inverse of the line's colour, a gradient
    // counting as white.
    static QColor selectionLineColor(const QPen &line);
    // The path stroked with the pen, and the path itself: the area that takes the mouse.
    static QPainterPath shapeFromPath(const QPainterPath &path, const QPen &pen);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // --- a view far out ---
    // Whether a view that spans this many pixels a scene unit shows the link as a sketch: its
    // line or band thinner than a pixel, drawn in one go as lines from what was worked out
    // for its shape, and heads shorter than a pixel left out. True as well for a link that is not
    // shown at all. Reads what changed in the node first.
    bool isSketched(double detail);
    // Draws the sketch through a painter that maps scene points; kept until the link changes.
    // A line too thin to show alone is added to the faint ink given, if any.
    void paintSketch(QPainter *painter, double detail, FaintInk *faint = nullptr);
    // How short, in pixels, an arrow head is left out of a sketch.
    static constexpr double SketchedArrowPixels = 1.0;
    // In a picture that leaves the program, a line covering more of its pixels than this is
    // drawn in full.
    static constexpr double OutputLineCoverage = 0.3;

    // --- arrow heads and graduated segments ---
    // One arrow head at tip, pointing away from from, drawn through the view's projection
    // with the painter's pen and brush; style 1 outline, 2 notched, 3 triangle, 0 none.
    void drawArrowHead(QPainter *painter, const QPointF &tip, const QPointF &from, int size, int style) const;
    // The same on flat points, corners in whole units: the link style icons draw with it.
    static void drawFlatArrowHead(QPainter *painter, const QPointF &tip, const QPointF &from, int size, int style);
    // The four corners of one segment of a tapering link, widths w0 at p0 and w1 at p1; the
    // start edge reaches one unit back so that neighbouring segments overlap without a seam.
    static QPolygonF graduatedSegmentQuad(double w0, double w1, const CanvasLinkNode *item, const QPointF &p0,
                                          const QPointF &p1, const QPointF &pPrev, const QPointF &pNext);

    // Binds the two idea items the link runs between; full also recomputes the points.
    void setEndItems(CanvasIdeaNode *from, CanvasIdeaNode *to, bool full);
    void waitForEnds();
    CanvasIdeaNode *fromItem() const;
    CanvasIdeaNode *toItem() const;
    // An end item moved, changed size or is going away (the idea items call these).
    void handleEndMoved(CanvasIdeaNode *end);
    void handleEndResized(CanvasIdeaNode *end);
    // An end shows another fill colour: a link drawn in its ends' colours is painted again.
    void handleEndRecoloured();
    // An end hides, shows or fades: the link is drawn only between ends shown.
    void handleEndShownChanged();
    void forgetEndItem(CanvasIdeaNode *end);

    // The control points in display coordinates, the drawn centre line, the band it is
    // bounded and hit in, one width per point of the line, and the end regions.
    const UIUtil::Vec2DList &displayPoints() const
    {
        catchUpTurn();
        return m_displayPoints;
    }
    QPolygonF path() const;
    QPolygonF outline() const;
    QVector<double> widths() const;
    QPolygonF fromEnd() const;
    QPolygonF toEnd() const;
    QPointF fromCrossing() const;
    QPointF toCrossing() const;
    int arrowSize() const { return m_arrowSize; }
    double handleSize() const { return m_handleSize; }
    int subtreeLayout() const { return m_subtreeLayout; }
    bool isReference() const { return m_isReference; }
    // The angle a tree link leaves its from idea at, in radians.
    double startAngle() const { return m_startAngle; }
    // The angle a tree link leaves its from-idea at, as the branch above it lies now.
    static double treeStartAngle(const Document::IdeaNode *fromIdea, int layer, int depth);

    // keepLayout: the subtree layout last read still holds, so the document is not asked.
    // turnedFlat: the view only turned, untilted, so a shown title keeps all but its place.
    void updateGeometry(bool full, bool keepLayout = false, bool turnedFlat = false);
    void updateLinkPoints();
    void computeTreePoints(bool vertical);
    void resetToStraightPoints();
    void updatePath();
    void updateEnds();
    void updateOutline();
    // The end region at one end: the arrow head's area and the idea's far side.
    QPolygonF endPolygon(const QPointF &crossing, const QPointF &neighbour, int size, int style,
                         double reach) const;
    // The width factor at a distance walked along the path; 0 beyond its end.
    double widthAt(double distance);

    // The title item: made on the first title there is to show, hidden (never deleted)
    // while there is none, placed on the link and wrapped clear of the ideas.
    CanvasLinkTitle *titleItem() const;
    void updateTitle();
    QPoint titleAnchor() const;
    void placeTitle();

    // One drag handle per display point; dragging one reshapes the link.
    QList<CanvasLinkPoint *> linkPoints() const { return m_linkPoints; }
    void handlePointsMoved();
    void handleUseDefaultShapeChanged();

public slots:
    void handleNodeStateChanged(int state) override;
    void handleTitleChanged(const QUuid &id, const QString &title) override;
    void handleLineWidthChanged(const QUuid &id, int width) override;
    void handleFontChanged(const QUuid &id, const QFont &font) override;
    void handleFillColorChanged(const QUuid &id, const QColor &colour) override;
    void handleTextColorChanged(const QUuid &id, const QColor &colour) override;
    void handleSelectedChanged(bool selected);
    // The title asked for its editor: the link is selected and its title edited in place.
    void handleOpenTitleEdit();
    // A link made while the map is shown is registered before it joins its ideas: its item
    // takes its ends when the link has both.
    void handleLinkedToNode(const QUuid &id, int layer);

protected:
    void stopFollowingOnItsOwn() override;
    void readNode() override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    // Only presses inside the link's band reach it; a click that hardly moved is its own.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void handlePointsChanged(const QUuid &id, int layer);
    // Takes the link's ends as the link now orders them; false when they were so already.
    // treeTurned: the links around are worked out again too, their branches now lying the
    // other way round.
    bool takeEndsInOrder(bool treeTurned = true);
    void handleLineStyleChanged(const QUuid &id, int layer, int style);
    bool isInside(const QPointF &point) const;
    void clipSeenThroughEnds(QPainter *painter) const;


    bool inPlainMode() const;
    // Whether the link is drawn at all: both ends shown and the item not faded below half.
    bool isPaintable() const;
    // The line's pen by the link colour scheme.
    QPen linePen(double width, bool dotted) const;
    // Whether that pen runs in a gradient from one idea's colour to the other's.
    bool hasGradientLine() const;
    // What a sketch draws, in scene coordinates: the line's segments and the heads, made once
    // for each drawn line; the pens, made again when the colours change. A view of the whole
    // map sketches every link, so a sketch keeps no more than it draws: pens of one colour and
    // width are shared by every link, and what only some links need is made when first drawn.
    struct Sketch
    {
        // The heads' pen and brush, in the line's colours: made once a head shows.
        struct Heads
        {
            QPen pen;
            QBrush brush;
        };
        // A band with corners runs along rows and columns of pixels and is filled within the
        // pixels it crosses, where Qt draws a line thinner than a pixel a pixel wide, over two
        // rows where it falls between them: those stretches are put in the middle of the
        // pixels, worked out again for each view.
        struct Snapped
        {
            QTransform view;
            QVector<QLineF> segments;
        };
        quint32 stamp = 0;
        int style = -1;
        int lineWidth = 0;
        // The octave of zoom the line was thinned out for.
        int octave = 0;
        QPointF at;
        // A line in a colour gradient: the segments from secondHalf on are its second half,
        // each half drawn in the colour at its middle, which Qt draws far faster than a
        // gradient.
        QVector<QLineF> segments;
        int secondHalf = 0;
        QPolygonF heads[2];
        double headLength[2] = {0, 0};
        bool coloured = false;
        bool snapping = false;
        QColor line;
        QColor from;
        QColor to;
        QPen pen;
        QPen secondPen;
        std::unique_ptr<Heads> headPaint;
        std::unique_ptr<Snapped> snapped;
    };
    void makeSketchLines(Sketch &sketch, int octave);
    void makeSketchPens(Sketch &sketch);
    // The arrow head at one end as paintLine draws it, and whether it has one there.
    bool headAt(int end, QPolygonF &head) const;
    // The drawn line cut short of its heads, as a stroked line is drawn.
    QPolygonF strokedLine();
    void paintSelection(QPainter *painter, bool dotted);
    // The centre line as drawn: between the outlines while the title is edited.
    QPolygonF drawnPath() const;
    // A list link other than the last is one straight piece along the list's spine; false
    // when the link is drawn the ordinary way.
    bool paintListLink(QPainter *painter, bool dotted);
    void paintLine(QPainter *painter, const QStyleOptionGraphicsItem *option, bool dotted);
    // An even or dotted line, stroked segment by segment where it shows.
    void paintStrokedLine(QPainter *painter, const QStyleOptionGraphicsItem *option, bool dotted);
    // Arrows at the path's ends when the path never crosses an idea's outline.
    void paintUncrossedArrows(QPainter *painter);
    void readLinkValues();
    bool layerMatches(int layer) const;
    QPointF mapPoint(const QPointF &display) const;
    QPointF projectPoint(const QPointF &map) const;
    void storePointsOnNode();
    void handleToMovedTo();
    void handleFromMovedTo();
    void updateBounds();
    // The drawn geometry (crossings, centre line, ends, band and bounds) follows the control
    // points when it is first read; a link with a title works out its line at once.
    // placesTitle false: the caller places the title itself once the line is current.
    void invalidateDrawn(bool placesTitle = true);
    // A link a flat turn left to be worked out when next read takes its place now, quietly,
    // as the turn would have placed it.
    void catchUpTurn() const;
    void ensureDrawn() const;
    // Only the centre line and the crossings, as a title is placed by them.
    void ensureLineDrawn() const;
    // An area sure to hold the geometry the control points will give; none (null) in a view
    // tilted nearly edge-on.
    QRectF staleBounds() const;
    // How far what the link paints (band, taper, arrow heads, handles) reaches from its line.
    double paintMargin() const;
    // An explicit partial update of a stale geometry becomes the whole one.
    bool catchUpDrawn();
    void updateDrawn();
    void updateCrossings();
    // The centre line and the title now, the band, ends and bounds when next read.
    void updateLine(bool placesTitle = true);
    void updateBand();
    void updateLinkPointHandles();
    void showLinkPointHandles();
    void deleteLinkPointHandles();
    // A selected reference link is reshaped by its handles; other links show squares.
    bool showsLinkPointHandles() const { return m_isReference && isSelected(); }
    // A title to show: the link has one and is shown, not collapsed.
    bool titleWanted() const;
    void wrapTitle();
    void endPointDrag();

    QPointer<Document::LinkNode> m_link;
    QPointer<CanvasIdeaNode> m_from;
    QPointer<CanvasIdeaNode> m_to;
    QPointF m_fromCrossing;
    QPointF m_toCrossing;
    QPointF m_fromCentre;
    QPointF m_toCentre;
    int m_direction = -1;
    int m_arrowStyle = -1;
    int m_lineStyle = -1;
    int m_arrowSize = 10;
    UIUtil::Vec2DList m_points;
    bool m_isReference = false;
    int m_subtreeLayout = -1;
    bool m_dottedReferenceLink = true;
    int m_linkLineColorAlgorithm = 0;
    bool m_useGraduatedLineWidth = false;
    double m_startAngle = 0;
    UIUtil::Vec2DList m_displayPoints;
    QPolygonF m_path;
    QPolygonF m_outline;
    QVector<double> m_widths;
    QPolygonF m_fromEnd;
    QPolygonF m_toEnd;
    bool m_fromEndIsOutline = false;
    bool m_toEndIsOutline = false;
    QPointF m_fromArrowTip;
    QPointF m_toArrowTip;
    // Whether the path crosses each idea's outline at all.
    bool m_fromCrossed = false;
    bool m_toCrossed = false;
    double m_handleSize = 0.0;
    QColor m_selectionColor{0, 0, 0};
    QRectF m_bounds;
    QPointer<CanvasLinkTitle> m_titleItem;
    CanvasLinkTitleEdit *m_titleEdit = nullptr;
    QList<CanvasLinkPoint *> m_linkPoints;
    // False while the handles are rebuilt or moved by the link itself: only a user's drag
    // reshapes the link.
    bool m_pointsReady = false;
    // One drag of a handle is one undo step: the step opened by the first move closes
    // when the button is released.
    bool m_pointDragOpen = false;
    // The drawn geometry lags the control points until it is read; while it is worked out,
    // and while the scene takes the bounds before a change, nothing else is announced or
    // worked out.
    bool m_drawnStale = false;
    // The line is current and the band, ends and bounds lag it (a titled link's turn).
    bool m_bandStale = false;
    bool m_drawing = false;
    bool m_preparingChange = false;
    // Turned flat since its points were last worked out: a link with nothing upright of its
    // own (no title, no handles) follows a turn when it is next read, so that a turn costs the
    // links that are painted, not every link of the map.
    bool m_turnPending = false;

    // --- tapering links: filled from a band kept with the geometry ---
    // The band follows the drawn line: dropped with the ends, made again when next needed,
    // and for the shorter line drawn while the title editor raises the link.
    void ensureTaper(bool raised);
    // Only its bounds and widths, for a band that may show as a thin line or not at all.
    void ensureTaperMeasured(bool raised);
    // False when the line has no width to fill.
    bool paintTaper(QPainter *painter);
    // The area the arrow heads and a tapering band paint beyond the hit band.
    QRectF paintedExtent();
    LinkTaper m_taper;
    bool m_taperRaised = false;
    // Grows whenever the drawn line, its ends or widths change: what is kept of them is
    // made again.
    quint32 m_drawnStamp = 1;
    std::unique_ptr<Sketch> m_sketch;
    // The stroked line cut short of its heads, made once for each drawn line; the segments
    // of it a painting shows, kept so that painting allocates nothing.
    QPolygonF m_stroked;
    quint32 m_strokedStamp = 0;
    bool m_strokedRaised = false;
    QVector<QLineF> m_strokedSegments;
};

} // namespace MMView
} // namespace Orvan
