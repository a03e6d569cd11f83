#pragma once

#include "mapview/canvas/CanvasItem.h"
#include "shapes/client/ShapeClient.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QVector>

#include <memory>

class QMimeData;

namespace Orvan {
namespace DocUI {
class DocUISubWindowWidget;
}
namespace Document {
class IdeaNode;
}
namespace ShapeLib {
class Shape;
}
namespace UIUtil {
class ColorAnimation;
class CountdownMouseCursor;
class VariantAnimation;
}
namespace MMView {

class FaintInk;
class CanvasIdeaTitleEdit;
class CanvasLinkNode;

// The scene item of one idea: its shape drawing state follows the idea's title, font,
// colours and matrix, and it stands at the idea's position on the current layer as the
// view state projects it.
class CanvasIdeaNode : public CanvasItem, public ShapeLib::ShapeClient
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 201 };
    // The move animation's length: a new position bounces into place.
    static constexpr int MoveAnimationMilliseconds = 1000;

    CanvasIdeaNode(Canvas *canvas, Document::IdeaNode *idea);
    ~CanvasIdeaNode() override;

    Document::DrawableNode *node() const override;
    Document::IdeaNode *idea() const;
    QRectF rectForSize(const QSizeF &size) const override;
    void refresh() override;
    bool isIdeaItem() const override { return true; }
    CanvasIdeaNode *asIdeaItem() override { return this; }
    void connectEssentials() override;
    void connectToNode() override;
    QColor fillColor() const override;
    int width() const override { return int(ShapeDrawData::size().width()); }
    int height() const override { return int(ShapeDrawData::size().height()); }
    QSizeF size() const override { return ShapeDrawData::size(); }
    void setCanvasSuggestedTextColor(const QColor &colour) override;
    void setMatrix(const QMatrix &matrix) override;

    CanvasTitleEdit *titleEdit() const override;
    void createTitleEdit() override;
    void updateTitleEdit() override;
    // The item's font, larger by the zoom when the map is zoomed in.
    QFont titleEditFont() const;
    void doAction() override;
    void editAction() override;
    void closeAction() override;

    void stateChanged(int flags) override;
    void followNodeChange() override;
    // The fill and text colours as the idea and the rule of automatic colours give them now.
    void updateColors();
    void modeChanged() override;
    void displayOptionsChanged(int flags) override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A bigger title while it still fits at full scale, else a bigger shape.
    void enlarge();
    // A smaller title down to the kind's default size, then a smaller shape.
    void shrink();
    void fitText();
    // Gives the idea a shape of the library, as an undoable step.
    void setShape(ShapeLib::Shape *shape);
    // Takes the idea's current position on the current layer again.
    void updatePosition();
    // The idea's flat map position on the current layer.
    QPointF canvasPosition() const;
    bool isCentral() const { return m_isCentral; }
    int kind() const { return m_kind; }
    int priority() const { return m_priority; }
    int level() const { return m_level; }
    // The depth the item lies at while it is not selected: its place's in a turned view.
    double restingDepth() const { return -m_placedDivisor; }
    int subtreeWordCount() const { return m_subtreeWordCount; }
    int requiredWordCount() const { return m_requiredWordCount; }
    bool isLocalMoving() const { return m_localMoving; }
    // Clearing the flag commits the item's place into its idea (snapped when it is central).
    void setLocalMoving(bool on);
    // Where the item stands now, mapped back onto the flat map; differs from the idea's
    // position while a drag runs.
    QPointF itemCanvasPosition() const;
    // One step of a drag: the item is placed without touching the document and, with
    // follow, the ideas attached to it go along.
    void localMoveBy(const UIUtil::Vec2D &move, bool follow);
    void localMoveTo(const QPointF &position, bool follow);
    // A local move placed the item: tells the canvas and the links ending here.
    void emitLocalMovedTo();
    bool isMoveAnimationRunning() const;
    // Its links are drawn only while it shows: they are painted again as it hides, shows or
    // fades.
    void repaintLinks();
    QColor canvasBackgroundColor() const { return m_canvasBackgroundColor; }
    void setCanvasBackgroundColor(const QColor &colour);
    void setHovered(bool on);
    bool isHovered() const { return m_hovered; }

    // --- a view far out ---
    // Whether a view that spans this many pixels a scene unit shows the idea as a plain
    // block in its colours: its title too small to read. True as well for an idea that is
    // not shown at all. Reads what changed in the node first.
    bool isSketched(double detail);
    // Draws the block through a painter that maps scene points; one too small for its fill
    // to show alone is added to the faint ink given, if any.
    void paintSketch(QPainter *painter, double detail, FaintInk *faint = nullptr);
    // The parts of the scene that painting the idea for a view now covers whole, hiding what
    // lies under them: its shape's opaque fill (ShapeClient::wholeFillRects, the middle
    // first), for an idea painted as it stands, neither selected, faded, turned nor
    // presented; none otherwise. Reads what changed in the node first.
    QVector<QRectF> hidingRects();
    // Whether what lies under the idea shows through it: a fill with gaps or none, a
    // see-through colour, a shape that fills nothing whole, a fade or a selection pulse.
    bool showsWhatLiesUnder() const;
    bool readsQuietlyWhilePainted() const override { return true; }

    // The corner buttons and the label square in item coordinates, for the given perspective
    // divisor; painting and the mouse handling share them.
    void layoutActionButtons();
    QRectF expandButtonRect() const;
    QRectF enlargeButtonRect() const;
    QRectF shrinkButtonRect() const;
    QSizeF labelSize() const { return m_labelSquare; }
    // The squares of the idea-kind label (bottom right) and of the task, status, lock and style
    // labels (bottom left): the shape's lower corners, above a title set beneath the shape.
    QRectF kindLabelRect() const;
    QRectF cornerLabelRect() const { return shrinkButtonRect(); }
    bool expandButtonShowsHidden() const { return m_expandButtonShowsHidden; }
    // The badge of the word count: where it stands and the pie of the requirement met, in
    // sixteenths of a degree (0 when there is no requirement or it is met).
    static QRectF wordCountBadgeRect(const QPointF &topLeft, const QSizeF &label, int count);
    static int wordCountPieSpan(int count, int required);

    // The idea's outline at the item's position, and where a line between two scene points
    // crosses it.
    QPolygonF outlinePolygon() const;
    bool outlineIntersection(const QPointF &from, const QPointF &to, QPointF &out) const;

    // The link items that end at this idea hear its moves and size changes directly.
    void addLinkEnd(CanvasLinkNode *link);
    void removeLinkEnd(CanvasLinkNode *link);

    void setSelectedItemColor(const QColor &colour);
    void setSelectedItemLineWidth(int width);
    void setPresentationHighlightCurrentIdeaColor(const QColor &colour);
    void setPresentationHighlightCurrentIdeaLineWidth(int width);

    // Hover-to-link: whether the item still rests on what it started over, and the end of
    // the countdown.
    bool overlaps(const QGraphicsItem *other, double fraction) const;
    bool retestHoverToLink() const;
    void cancelHoverToLink();
    bool isHoverToLinkRunning() const;

    // --- floating editors ---
    // The idea's floating editor window while it lives; it outlives the item's interest in it.
    DocUI::DocUISubWindowWidget *floatingEditor() const;
    // Shows, raises and focuses the floating editor when there is one.
    void showFloatingEditor();

public slots:
    // The idea's action or edit request, when this view sent it, opens its kind's editor.
    void handleDoAction(const QUuid &id, int layer, const QUuid &originator);
    void handleEditAction(const QUuid &id, int layer, const QUuid &originator);
    // Idea links clicked in the floating editor: select the linked idea, or open its editor.
    void handleAnchorClicked(const QUuid &id);
    void handleAnchorDoubleClicked(const QUuid &id);
    void handleHoverToLinkRetest();
    void handleHoverToLinkDo();
    void handleNodeStateChanged(int state) override;
    void handleIsSelectedChanged(const QUuid &id, bool selected) override;
    void handleTitleChanged(const QUuid &id, const QString &title) override;
    void handleFontChanged(const QUuid &id, const QFont &font) override;
    void handleFillColorChanged(const QUuid &id, const QColor &colour) override;
    void handleUseAutomaticFillColorChanged(const QUuid &id, bool on) override;
    void handleUseAutomaticTextColorChanged(const QUuid &id, bool on) override;
    void handleTextColorChanged(const QUuid &id, const QColor &colour) override;
    void handleLineColorChanged(const QUuid &id, const QColor &colour) override;
    void handleFillStyleChanged(const QUuid &id, int style) override;

signals:
    void movedTo(const QUuid &id, int layer, const QPointF &pos, bool shown);
    void localMovedTo(const QUuid &id, int layer, const QPointF &pos, bool shown);
    void sizeChanged(const QUuid &id, int layer, const QSizeF &size);
    void shapeChanged();

protected:
    void stopFollowingOnItsOwn() override;
    bool showsFolded(bool collapsed) const override;
    void readNode() override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    // Ends a drag; otherwise clicks: a double click, the corner buttons, Shift-linking,
    // the title editor, and the clicks of the link-drawing modes.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    // Pictures dropped on the idea become its picture or its shape.
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

public:
    // Draws the shape the idea wears now: another shape node, or the node's new shape.
    void handleShapeIDChanged();

private:
    void handleXYChanged(const QUuid &id, int layer, const UIUtil::Vec2D &position);
    void handleWMatrixChanged(const QUuid &id, const QMatrix &matrix);
    void handleTitleLocationChanged(const QUuid &id, int location);
    void handleLayerValueChanged(int layer, int &field, int value);
    // The idea's place in its tree changed (its level, whether it is central): the links it
    // starts are drawn again.
    void redrawDownLinks();
    void handleMoveAnimationValueChanged(const QVariant &value);
    void handleFillColorAnimationChanged(const QVariant &value);
    // The fill colour the idea is drawn in.
    void showFillColor(const QColor &colour);
    // A label's or button's square with its corner at the point.
    QRectF labelsSquareAt(double x, double y) const;
    void handleTypeConverted();
    // Turned: moved by a turn of the map, which the canvas tells its index of as a whole.
    void placeAt(const QPointF &flat, bool animate, bool turned = false);
    // Sets the item's position and tells the canvas's index: an idea sends no geometry
    // notices of its own.
    void standAt(const QPointF &point, bool turned = false);
    void translateSubtree(const QPointF &move);
    void turnSubtreeAboutParent();
    void swingList();
    void project(const QPointF &flat, QPointF &point, double &divisor) const;
    void readIdeaState();
    void readStyleValues();
    void rebuildTitleText();
    void updateFillColor();
    void updateTextColor();
    void emitMovedTo();
    void emitSizeChanged();
    bool isShown() const;
    // The release steps after the drag and the double click.
    // Sticky ideas: the dragged selection dropped on one idea hangs under it, collapsed.
    void stickSelectionOnto(CanvasIdeaNode *target);
    // Reference ideas dropped on a bibliography idea join it, collapsed.
    bool dropReferencesOnBibliography();
    CanvasIdeaNode *singleIdeaItemUnder() const;
    bool releaseOnButton(QGraphicsSceneMouseEvent *event);
    // A left press or release while a link is drawn: it picks the link's end and leaves the
    // selection alone.
    bool drawsLinkEnd(const QGraphicsSceneMouseEvent *event) const;
    // Whether a view of the scene shows the title only in part.
    bool titleCutByView() const;
    bool releaseShiftLinks(QGraphicsSceneMouseEvent *event);
    void releaseInMode(QGraphicsSceneMouseEvent *event);
    QString toolTipText() const;
    // The dragged data, unless the map is read-only or the idea locked (then the event is
    // ignored and the result null).
    const QMimeData *droppedData(QGraphicsSceneDragDropEvent *event) const;
    bool dropSvg(const QByteArray &svg, const QString &name);
    // The picture as the idea's shape with the title underneath, one "paste image" step;
    // false for an image idea, which keeps its own picture.
    bool dropShape(ShapeLib::Shape *shape);
    bool dropFile(const QString &path);
    void dropImage(const QImage &image);
    void lookForHoverTarget();
    void startHoverCountdown();
    void paintLabels(QPainter *painter);
    // Whether the idea is painted at all: alive, on the layer and not collapsed.
    bool isShownNow() const;
    // Whether the title would be too small to read this far out.
    bool isTiny(double detail) const;
    // The shape's outline filled in its colours, in place of the shape and its title when
    // the title would be too small to read; the painter maps scene points.
    void paintPlain(QPainter *painter, double detail, FaintInk *faint = nullptr);
    // The expand marker of a collapsed branch, and while hovered the buttons and the title frame.
    void paintButtons(QPainter *painter, bool hovered);
    void openFloatingEditor();
    DocUI::DocUISubWindowWidget *createFloatingEditor();
    void hideFloatingEditor();

    QPointer<Document::IdeaNode> m_idea;
    // Made on first use and kept, hidden, between edits.
    CanvasIdeaTitleEdit *m_titleEdit = nullptr;
    bool m_isCentral = true;
    // The links the idea starts wait to be drawn again once the step is through.
    bool m_downLinksPending = false;
    bool m_localMoving = false;
    bool m_hovered = false;
    // The outline a view far out fills, about the idea's centre, with only the points that
    // octave of zoom can tell apart: shared by the ideas that look alike, since a whole map
    // in view fills every one, and made again when the idea's shape or size changes.
    struct SketchOutline;
    std::shared_ptr<const SketchOutline> m_sketchOutline;
    // What a person's handling of the idea leaves: made on first use, since most items of a
    // large map are never pressed, dragged or opened.
    struct Handling
    {
        // When the last click ended, for the double click the release recognises.
        QElapsedTimer lastClick;
        // Hover-to-link: the idea or the links the dragged item rests on, where it stood
        // when the countdown started, and the countdown (made on first use).
        QPointer<CanvasIdeaNode> hoverTarget;
        QList<QPointer<CanvasLinkNode>> hoverLinks;
        QPointF hoverStartPos;
        UIUtil::CountdownMouseCursor *hoverCountdown = nullptr;
        QPointer<DocUI::DocUISubWindowWidget> floatingEditor;
    };
    Handling &handling();
    std::unique_ptr<Handling> m_handling;
    bool m_expandButtonShowsHidden = false;
    bool m_taskDone = false;
    bool m_showInTOC = false;
    bool m_showTitleInTextView = true;
    int m_kind = 1;
    int m_priority = 0;
    int m_level = 0;
    // The level the links below the idea were drawn for.
    int m_linkedLevel = -1;
    int m_examPoints = 0;
    int m_wordCount = 0;
    int m_subtreeWordCount = 0;
    int m_requiredWordCount = 0;
    int m_status = 0;
    int m_orientation = 0;
    // The perspective divisor the item was last laid out for; none yet.
    double m_placedDivisor = -1;
    QColor m_shownFillColor;
    QUuid m_shapeNodeId;
    QColor m_canvasBackgroundColor;
    // Made on first use: most items of a large map never animate.
    UIUtil::ColorAnimation *m_fillColorAnimation = nullptr;
    UIUtil::VariantAnimation *m_moveAnimation = nullptr;
    // The labels' and buttons' square, and where the last laying out of them put their rows
    // and columns: thousands of ideas keep these rather than a rectangle for each.
    QSizeF m_labelSquare;
    double m_labelsWidth = 0;
    double m_labelsTop = 0;
    double m_labelsBottom = 0;
    QVector<CanvasLinkNode *> m_linkEnds;
    // The idea's position on the layer last followed: a move is a change of it, which the
    // canvas hands over with the idea's other changes.
    QPointF m_followedPosition;
    int m_followedLayer = -1;
};

} // namespace MMView
} // namespace Orvan
