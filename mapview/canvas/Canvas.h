#pragma once

#include "core/Enums.h"
#include "core/VariableContainerProxy.h"
#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/model/NodeActor.h"
#include "mapview/canvas/CanvasEdgeItems.h"
#include "mapview/canvas/CanvasItemIndex.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/HiddenPixels.h"

#include <QColor>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <functional>

class QGraphicsView;
class QGraphicsLineItem;
class QMenu;
class QVariantAnimation;
class QGraphicsSceneDragDropEvent;
class QMimeData;
class QGraphicsObject;
class QImage;
class QPainter;
class QRegion;
class QTransform;

namespace Orvan {
namespace BibRefLib {
class BibRefStruct;
}
namespace ShapeLib {
class Shape;
}
namespace Document {
class CanvasNode;
class ClearSpot;
class PresentationStyle;
class DrawableNode;
class IdeaMapStyle;
class IdeaNode;
class LayeredNode;
class LinkNode;
class Node;
}
namespace OrvanUtil {
class OperationHandle;
class OperationStack;
}
namespace UIUtil {
class VariantAnimation;
}
namespace MMView {

class CanvasIdeaNode;
class CanvasGrid;
class CanvasItem;
class CanvasLinkNode;
class ThreeDTransitionAnimation;

// The scene of one map view. It mirrors the document node item by item: one idea item per
// idea, one link item per link, made when the node is registered and removed when it is
// deleted. It is also the root of the view state, so every projection and mode lives here.
class Canvas : public QGraphicsScene,
               public CanvasStateRoot,
               public Util::VariableContainerProxy,
               public Document::NodeActor
{
    Q_OBJECT
public:
    Canvas(QObject *parent, Document::LayeredNode *documentNode, CanvasStateOwner *owner,
           const QUuid &viewId);
    ~Canvas() override;

    virtual void updateScene();

    void setDocumentNode(Document::LayeredNode *documentNode);
    // The document's map style, whose display options the view copies and then follows;
    // null leaves the view's own.
    void setMapStyle(Document::IdeaMapStyle *style);
    Document::LayeredNode *documentNode() const;
    Document::CanvasNode *canvasNode() const;
    Document::IdeaMapStyle *mapStyle() const;
    void populate();
    void suspendUpdates();
    // The last resume repaints the scene, unless only the view changed meanwhile.
    void resumeUpdates(bool sceneChanged = true);
    int suspendCount() const { return m_suspendCount; }
    bool isPopulated() const { return m_populated; }
    // Whether the canvas hears the changes of this node (a direct child of its document
    // node) and hands them to the node's item: the item then needs no connection for them.
    bool hearsChangesOf(const Document::Node *node) const;
    // Stacks the item among those of equal depth where its node stands among the document's
    // nodes, as a map opened afresh stacks it.
    void stackAsInDocument(CanvasItem *item);
    // Every idea takes its colours again, as the rule of automatic colours gives them now.
    void recolourIdeas();
    // An item whose node was heard leaving the live state: the next selection change
    // removes it, unless its node comes back first.
    void noteStaleItem(CanvasItem *item);
    // How many items the selection changes have looked at so far: the selection and the
    // noted stale items, never the whole map.
    int selectionVisits() const { return m_selectionVisits; }

    CanvasIdeaNode *canvasIdeaNodeFor(const Document::Node *idea) const;
    // Dragging: the items of the ideas below an idea's item in its subtree, outline order.
    // Read from the tree once per drag, which holds still while the mouse is held; outside a
    // drag read afresh each time.
    QVector<QPointer<CanvasIdeaNode>> dragFollowers(const CanvasIdeaNode *head);
    CanvasLinkNode *canvasLinkNodeFor(const Document::Node *link) const;
    CanvasIdeaNode *findCanvasIdeaNode(const Document::Node *node) const;
    CanvasLinkNode *findCanvasLinkNode(const Document::Node *node) const;
    CanvasIdeaNode *canvasIdeaNodeWithId(const QUuid &id) const;
    // The idea items the link runs between on its own layer, from end first; false until
    // the link has both.
    bool findLinkEnds(const Document::LinkNode *link, CanvasIdeaNode *&from, CanvasIdeaNode *&to) const;
    CanvasLinkNode *canvasLinkNodeWithId(const QUuid &id) const;
    QList<CanvasIdeaNode *> canvasIdeaNodesIn(const QList<QGraphicsItem *> &items) const;
    QList<CanvasLinkNode *> canvasLinkNodesIn(const QList<QGraphicsItem *> &items) const;
    QList<CanvasIdeaNode *> selectedCanvasIdeaNodes() const;
    QList<CanvasLinkNode *> selectedCanvasLinkNodes() const;
    QList<CanvasItem *> selectedCanvasItems() const;
    // Every live item of the registries, in creation order.
    QList<CanvasIdeaNode *> canvasIdeaNodes() const;
    QList<CanvasLinkNode *> canvasLinkNodes() const;
    int selectionCount() const;
    CanvasIdeaNode *singleSelectedIdeaItem() const;
    bool allCentralIdeasSelected() const;
    bool isEditBlocked() const;
    bool isAnimating() const;
    QGraphicsView *firstView() const;
    QPointF canvasOrigin() const;
    QColor canvasColor() const;
    QPointF rotationCenter() const;
    void setRotationCenterAt(const QPointF &scenePoint);
    int defaultThreeDTilt() const;
    // Turns the map by itself while running.
    QTimer *rotationTimer() { return &m_rotationTimer; }
    void refreshItems();
    void updateIdeaItemPositions();
    void rerouteLinkItems();
    void refreshStyleValues();
    void updateCanvasRect(bool onlyGrow);
    // An item starts or stops counting for the canvas's extent (shown, folded away, hidden,
    // taken off the map): the canvas follows once the step is through, at the cost of the
    // items on its edges rather than of the whole map.
    void noteItemShown(CanvasItem *item);
    void noteItemLeft(CanvasItem *item);
    // An item's fade in or out came to its end (itemFadeEnded tells the views).
    void noteFadeEnded();
    // Whether an item is fading, or the extent waits to be measured once the step is through:
    // what a layer switch shows is not yet all in place.
    bool isItemFading() const;
    bool isExtentPending() const { return m_edgesPending; }
    // Links turned round on their way to a new central idea: once the step is through, every
    // link works out its course afresh.
    void noteTreeTurned();
    // During a drag step the canvas grows by the bounds of the ideas that moved instead of
    // measuring every item again; the release measures everything.
    void noteLocalMoved(const CanvasIdeaNode *item);
    // The links ending at an idea a drag step moved: each is worked out once when the step
    // ends, from where all its ends stand then.
    void noteLinkEndMoved(CanvasLinkNode *link, CanvasIdeaNode *end);
    bool isGatheringMoved() const { return m_gatheringMoved; }
    // The idea and link items whose shape meets the item's, topmost first, found through the
    // canvas's index rather than by testing every item of the map; given an item type, only
    // items of that type (a link's shape is costly to test against).
    QList<QGraphicsItem *> collidingCanvasItems(const QGraphicsItem *item, int onlyType = 0);
    void finishEditing();
    void closeTitleEditors();
    void closeTitleEditorsKeepingSelection();
    // The idea just made waits for its title: a document unchanged before stays unchanged.
    void keepDocumentCleanForNewIdea();
    // Every idea item made so far draws for an export while this is on.
    void setExportRendering(bool on);
    // While on, the map draws as it is exported, printed and copied: no selection, no open
    // editor, no handle, grid or line being drawn. Set only around one rendering.
    void setItemsOutputMode(bool on);
    // The scene's source area drawn into the target in the output mode.
    void renderForOutput(QPainter *painter, const QRectF &target, const QRectF &source,
                         Qt::AspectRatioMode aspectRatioMode = Qt::KeepAspectRatio);
    // The same drawn as a picture of pixels: what a pixel cannot show in detail is drawn as
    // the view far out draws it (with sketching on, the default), in the output mode.
    void paintForOutput(QPainter *painter, const QRectF &target, const QRectF &source,
                        Qt::AspectRatioMode aspectRatioMode = Qt::KeepAspectRatio);
    // The whole scene drawn by paintForOutput, at the map's own size or, by the factor of
    // mapPictureScale, smaller to stay within the map picture bound; given a valid size, drawn
    // at once at the size that picture takes scaled to fit it. RGB32 over an opaque canvas,
    // else ARGB32.
    QImage outputImage(const QSize &fit = QSize());
    void clearStickyIdeas() { m_stickyIdeaIds.clear(); }
    void addStickyIdea(const QUuid &id);
    QList<QUuid> stickyIdeaIds() const { return m_stickyIdeaIds; }
    void showLastIdeaItem();
    void toggleSelection(CanvasItem *item);
    void setItemSelected(CanvasIdeaNode *item, bool selected);
    void clearItems();
    bool isIdeaDragging() const { return m_ideaDragging; }
    void setIdeaDragging(bool on) { m_ideaDragging = on; }
    int defaultLinkLineWidth() const { return m_defaultLinkLineWidth; }
    QColor defaultLinkLineColor() const { return m_defaultLinkLineColor; }


    // --- editing commands ---
    // A new idea of the kind at a scene point, selected; null while editing is blocked.
    Document::IdeaNode *createTextIdea(const QPointF &scenePoint);
    Document::IdeaNode *createHyperlinkIdea(const QPointF &scenePoint);
    Document::IdeaNode *createTOCIdea(const QPointF &scenePoint);
    Document::IdeaNode *createBibIdea(const QPointF &scenePoint);
    Document::IdeaNode *createBibRefIdea(const QPointF &scenePoint);
    Document::IdeaNode *createTableIdea(const QPointF &scenePoint);
    Document::IdeaNode *createLOTIdea(const QPointF &scenePoint);
    Document::IdeaNode *createImageIdea(const QPointF &scenePoint);
    Document::IdeaNode *createLOIIdea(const QPointF &scenePoint);
    // Opens no undo step of its own: callers that want the idea and its first title as one
    // step open the creation macro first.
    void addTextIdeaAt(const QPointF &scenePoint);
    void newHyperlinkIdeaAt(const QPointF &scenePoint);
    void newTOCIdeaAt(const QPointF &scenePoint);
    void newBibIdeaAt(const QPointF &scenePoint);
    void newBibRefIdeaAt(const QPointF &scenePoint);
    void newTableIdeaAt(const QPointF &scenePoint);
    void newLOTIdeaAt(const QPointF &scenePoint);
    void newImageIdeaAt(const QPointF &scenePoint);
    void newLOIIdeaAt(const QPointF &scenePoint);

    // Quick creation: the spot nearest (x, y) inside the visible area where a size x size
    // square meets no item, size 0 meaning 100; (0, 0) with found false when there is none.
    // The same scene always gives the same spot.
    QPoint findFreeSpot(int x, int y, int size, bool &found);
    bool newBrainstormIdeaAt(int x, int y, int size);
    bool newBrainstormIdea(CanvasItem *item);
    bool newLinkedBrainstormIdea();
    Document::IdeaNode *addLinkedTextIdea(Document::IdeaNode *parent);
    // Where new ideas stand, in map coordinates: clear of every shown idea and link title,
    // a child where its link from the parent crosses none of them. placeNewIdea moves the
    // idea (within the step that makes it) to the clear spot nearest 'ideal', keeping room
    // for a title still to be typed when 'reserve' is set; settleNewIdea moves an idea that
    // its title made grow onto a neighbour as little as it must.
    void placeNewIdea(Document::IdeaNode *idea, const UIUtil::Vec2D &ideal, const Document::IdeaNode *parent,
                      bool reserve);
    // Where a new idea of the kind is to be made, before it is: made there, it rarely has to
    // move (an idea that moves after it is shown glides there).
    UIUtil::Vec2D newIdeaSpot(int kind, const UIUtil::Vec2D &ideal, const Document::IdeaNode *parent) const;
    void settleNewIdea(Document::IdeaNode *idea);
    // Where a new child of the parent would best stand: beyond the parent, in the direction
    // its links leave most room; and where the next idea typed after 'previous' would.
    UIUtil::Vec2D newChildSpot(const Document::IdeaNode *parent) const;
    UIUtil::Vec2D nextIdeaSpot(const Document::IdeaNode *previous) const;
    QPolygonF visibleSceneArea() const;
    void insertIdea(const QString &text, const QPointF &scenePoint);
    void insertIdeas(const QStringList &lines);

    // Drawing a link: points relative to the start item's position, the last one loose.
    // byClick: the person clicked the start; a start taken from the selection is chosen
    // again by the first click on it, not given up.
    void startLinking(CanvasIdeaNode *item, bool byClick = false);
    void startLinkingFromNode(Document::IdeaNode *idea);
    void restartLinking();
    void stopLinking();
    bool hasLinkStart() const { return !m_linkStartItem.isNull(); }
    // Whether a click on the start item now gives the link up: false for a start taken from
    // the selection until the person clicks it.
    bool isLinkStartClicked() const { return m_linkStartClicked; }
    void setLinkStartClicked() { m_linkStartClicked = true; }
    CanvasIdeaNode *linkStartItem() const;
    QVector<QPointF> linkPoints() const { return m_linkPoints; }
    int rubberBandSegmentCount() const { return m_rubberBandSegments.size(); }
    void addLinkPoint(const QPointF &scenePoint);
    void moveLastLinkPoint(const QPointF &scenePoint);
    void finishLinking(CanvasIdeaNode *target);
    bool checkLinkKinds(CanvasIdeaNode *start, const QList<CanvasIdeaNode *> &targets);
    bool hasLinkBetween(CanvasIdeaNode *a, CanvasIdeaNode *b) const;
    void linkIdeaItems(CanvasIdeaNode *from, CanvasIdeaNode *to, const UIUtil::Vec2DList &points,
                       CanvasIdeaNode *parent);
    void linkIdeaItemsStraight(CanvasIdeaNode *from, CanvasIdeaNode *to, CanvasIdeaNode *parent);
    void linkIdeaItemsWithPoints(CanvasIdeaNode *from, CanvasIdeaNode *to, const UIUtil::Vec2DList &points);
    // Drawn points, relative to the start, in the link's own frame: the start at (0, 0),
    // the end at (0, 1).
    static UIUtil::Vec2DList linkFramePoints(const QVector<QPointF> &drawn, double length);

    void deleteNode(Document::Node *node);

    // --- outside data into ideas at a scene point, each one named step ---
    // A text idea wearing the SVG picture, titled; its title editor opens.
    void insertSvgIdea(const QString &svg, const QPointF &scenePoint, const QString &title);
    // The idea-icon options: pictures are brought down to the largest side allowed and may
    // lose their background.
    static void applyIdeaIconOptions(ShapeLib::Shape *shape);
    // A text idea wearing the picture as its shape; its title editor opens.
    void insertImageIdea(const QImage &image, const QPointF &scenePoint, const QString &title);
    // An animation: an image idea holding it, or with asShape a text idea wearing its first
    // frame. Bytes that are no readable animation are refused with a message.
    void insertMovieIdea(const QByteArray &movie, const QPointF &scenePoint, const QString &title, bool asShape);
    // One central reference idea per record near the point, each its own step.
    void insertReferenceIdeas(const QList<BibRefLib::BibRefStruct> &references, const QPointF &scenePoint);
    // A table idea titled "[Table]" holding the rows.
    void insertTableIdea(const QList<QStringList> &rows, const QPointF &scenePoint);
    // Local pictures, animations, shapes and reference files become ideas wearing or holding
    // them; web pictures and references are fetched (web addresses only); web pages may
    // become references; everything left becomes a hyperlink idea.
    void insertUrls(const QList<QUrl> &urls, const QPointF &scenePoint, const QStringList &titles);
    // How insertUrls fetches a web address, and how it asks its modal question (answering a
    // standard button). Null restores the network download and the message box; tests and
    // the fuzzer put their own in place.
    using UrlFetcher = std::function<QByteArray(const QUrl &url, QWidget *parent)>;
    using ModalQuestion = std::function<int(QWidget *parent, const QString &title, const QString &text)>;
    static void setUrlFetcher(UrlFetcher fetcher);
    static void setModalQuestion(ModalQuestion question);
    // What a fetch may bring at most; anything larger is taken as nothing.
    static constexpr qint64 MaxFetchedBytes = 64 * 1024 * 1024;
    // A web address becomes a hyperlink idea; text of several lines asks whether each line
    // is an idea of its own.
    void insertText(const QString &text, const QPointF &scenePoint);

    // Set for one event each: a double-click nobody took (or a rubber band's release),
    // and a Return that closed a title editor.
    bool doubleClickGuard() const { return m_doubleClickGuard; }
    void setDoubleClickGuard(bool on) { m_doubleClickGuard = on; }
    bool returnGuard() const { return m_returnGuard; }
    void setReturnGuard(bool on) { m_returnGuard = on; }
    CanvasIdeaNode *autoLinkSource() const;
    void setAutoLinkSource(CanvasIdeaNode *item);
    // An empty map waits in the create-ideas mode for its first idea, which a double click
    // or a click on empty canvas places; switching to the mode then makes none at once.
    void awaitFirstIdea(bool on) { m_awaitFirstIdea = on; }
    bool awaitsFirstIdea() const { return m_awaitFirstIdea; }
    // The last vector from the projection centre to the mouse of a rotate-and-tilt drag.
    UIUtil::Vec2D rotateTiltDragVector() const { return m_dragVector; }
    // The undo macro a new idea keeps open while its first title is typed; the idea's
    // title editor ends it when it closes.
    void beginCreationMacro(const QString &text);
    void endCreationMacro();
    bool isCreationMacroOpen() const { return !m_creationMacroStack.isNull(); }
    // The idea made by the last creation whose title is still being typed: an editor of it
    // closed empty takes the idea back.
    QUuid newIdeaId() const { return m_newIdeaId; }
    // The items whose title editor is open, kept as they open and close so that nothing
    // walks the whole map to find them.
    void noteTitleEditOpened(CanvasItem *item);
    void noteTitleEditClosed(CanvasItem *item);
    QList<CanvasItem *> itemsWithOpenTitleEdit() const;

    // --- painting what a view shows ---
    // An item's place or size changed: the index places it again before it is next asked, and
    // the items on the canvas's edges are known again only at the next full measure.
    void noteItemGeometryChange(QGraphicsItem *item)
    {
        m_itemIndex.markDirty(item);
        m_edgeItems.forget();
    }
    // An item moved by a turn or tilt of the view, of which the index is told as a whole; the
    // canvas forgets its edge items once for the whole turn.
    void noteItemTurned(QGraphicsItem *item) { m_itemIndex.markTurned(item); }
    // Whether the projection change being told is a turn of a view untilted before and after:
    // what stands upright (a link's title) keeps its font and depth, and only moves.
    bool isTurningFlat() const { return m_turningFlat; }
    // Whether a view, or a picture of pixels, is painting the items now, through paintItems.
    bool isPaintingScreen() const { return m_paintingScreen; }
    void forgetIndexedItem(QGraphicsItem *item) { m_itemIndex.remove(item); }
    // An item looks different without changing place or size. While a drag holds the index,
    // the item is painted with the moving ones from then on.
    void noteItemRepaint(QGraphicsItem *item);
    // The top-level items whose area meets the scene rectangle, lowest first, found without
    // looking at the rest of the map. False when the scene holds items of kinds the canvas
    // does not follow: the caller then paints the usual way. During a drag a view may ask for
    // the items that stay as they are apart from those that changed (with the items the
    // canvas does not index, which may change at any time).
    bool itemsToPaint(const QRectF &sceneRect, QVector<QGraphicsItem *> &out,
                      CanvasItemIndex::Which which = CanvasItemIndex::AllItems);
    // Whether a view may keep a picture of the items a drag leaves as they are: while the
    // drag holds the index in a flat view and no grid (whose lines and centre follow the
    // canvas's size) shows.
    bool mayPaintStillApart() const;
    // Grows whenever an item first changes during the drag, or an item comes or goes.
    quint32 stillItemsChanges() const { return m_itemIndex.heldChanges(); }
    // Paints the items, each with its children, through the painter's view transform: what
    // a view shows on the screen, or a picture of pixels (paintForOutput) holds. Far out,
    // ideas and links that a pixel cannot show in detail are drawn as the pixels show them,
    // straight from the canvas (see screenDetail).
    void paintItems(QPainter *painter, const QVector<QGraphicsItem *> &items);
    // While paintItems paints, the pixels a scene unit spans under the painter's transform; 0
    // for every other painting (printing, vector pictures), which always draws the full
    // detail, since it may be enlarged.
    double screenDetail(const QPainter *painter) const;
    // While paintItems paints the items under the opaque middles of the ideas above them:
    // those middles in the painter's device pixels, which its clip leaves out; empty for
    // every other painting. A long link under a crowded view crosses dozens of them, and a
    // link that leaves out the stretches they hide is spared smoothing what never shows.
    const HiddenPixels &hiddenPixels() const { return m_hiddenPixels; }
    // Whether views draw what is too small for its detail as the pixels show it, and leave
    // out what opaque ideas hide (the default); off, they draw every item in full at any
    // zoom, as printing does, which the benchmarks and the picture comparisons measure
    // against.
    void setSketchingFarOut(bool on) { m_sketchingFarOut = on; }

    void stateChanged(int flags) override;
    void modeChanged() override;
    void displayOptionsChanged(int flags) override;

    using Document::NodeActor::visit;
    void visit(Document::DrawableNode *node) override;
    void visit(Document::IdeaNode *idea) override;
    void visit(Document::LinkNode *link) override;
    void visitIdea(Document::IdeaNode *idea);
    void visitLink(Document::LinkNode *link);
    void showNodeSelection(CanvasItem *item);
    void restackAsInDocument();

signals:
    void logMessage(int level, const QString &text);
    void linkCreated();
    void ideaCreated();
    void itemInserted(Orvan::MMView::CanvasItem *item);
    void undoKeyPressed();
    void redoKeyPressed();
    void rightClicked();
    void leftClicked();
    void doubleClicked();
    void escapeHit();
    void showCanvasContextMenu(const QPoint &pos);
    void showSelectionContextMenu(const QPoint &pos);
    void showSelectionContextPieMenu(const QPoint &pos);
    void chooseBackgroundColor();
    void chooseBackgroundImage();
    void gridVisibilityNone();
    void gridVisibilityIn3DOnly();
    void gridVisibilityAlways();
    void editGridSettings();
    void showHelpPage(const QString &page);
    void toggleFullScreenView();
    void itemFadeEnded();

public slots:
    void handleNodeAdded(const QUuid &id);
    void handleNodeDeleted(const QUuid &id);
    void handleSelectionChanged();
    void handleChildChanged(Orvan::Document::Node *child, int mask);
    // A shape node of the resources made its shape anew: the ideas wearing it draw the new one.
    void handleResourceChanged(Orvan::Document::Node *child, int mask);
    // Many ideas moved at once (an arrangement): what their own notices would have done.
    void handleChildrenMoved(const QVector<Orvan::Document::Node *> &children, int layer);
    // --- idea actions, relayed ---
    // An idea's action or edit request, handed to the idea's item.
    void handleIdeaActionAsked(const QUuid &id, int layer, const QUuid &containerId, bool edit);
    void handleSetReadOnly(bool readOnly);
    void handle3DAnimationGridColorChanged(const QColor &colour);
    void handle3DAnimationTiltRotChanged(const QPoint &tiltRotation);
    void handle3DAnimationSceneRectChanged(const QRectF &rect);
    void handle3DAnimationStarted();
    void handle3DAnimationFinished();
    void switchCanvasViewAnchorToCenter();
    void switchCanvasViewAnchorToMouse();
    void rotateTick();
    void handleCanvasRotationCenterIdeaIdChanged(const QUuid &canvasId, int layer, const QUuid &ideaId);
    void adjustSceneRect();
    // What an animation's end does: the scene rectangle follows the changes it held back.
    void adjustSceneRectAfterAnimation();
    void handleCanvasIdeaNodeMovedTo(const QUuid &id, int layer, const QPointF &pos, bool flag);
    void handleCanvasIdeaNodeLocalMovedTo(const QUuid &id, int layer, const QPointF &pos, bool flag);
    // A drag of the selected ideas: placed on the scene step by step, written into the
    // document as one undo step at the end.
    void selectedCanvasIdeasStartLocalMove();
    void selectedCanvasIdeasLocalMoveBy(const Orvan::UIUtil::Vec2D &move,
                                        Orvan::MMView::CanvasIdeaNode *except);
    void selectedCanvasIdeasEndLocalMove();
    void handleCanvasItemVisibilityChanged(const QUuid &id, int layer, bool visible);
    void setLabelSize(int size) override;
    void setShowNumberLabels(bool on) override;
    void setShowIdeaTypeLabels(Orvan::Document::IdeaNodeTypes::IdeaNodeType kind, bool on) override;
    void setShowIdeaPoints(bool on) override;
    void setShowWordCount(bool on) override;
    void setShowLocks(bool on) override;
    void setShowModifiedAge(bool on) override;

    void moveToFront();
    void moveToBack();
    void enlargeSelectedItems();
    void shrinkSelectedItems();
    void titleFitSelectedItems();
    void selectedItemsAction();
    void selectedItemsEditAction();
    void selectedItemsEditCloseAction();
    void selectedItemsTitleEditAction();
    void selectedItemsTitleEditCloseAction();
    void handleTitleEditClosed(Orvan::MMView::CanvasItem *item);
    void handleTitleEditClosedByReturn(Orvan::MMView::CanvasItem *item);
    void handleLinkStartNodeDeleted();

    // --- the background, the selection's appearance and the canvas's own menu entries ---
    // The background of the current layer, as undoable changes of the canvas node.
    void setBackgroundColor(const QColor &colour);
    void setBackgroundImage(const QImage &image);
    void setBackgroundImageAlignment(int alignment);
    void setBackgroundImageCentered();
    void setBackgroundImageStretched();
    void setBackgroundImageTiled();
    // The image, then the alignment: two steps.
    void removeBackgroundImage();
    void handleBackgroundColorChanged(const QUuid &id, int layer, const QColor &colour);
    void handleBackgroundImageChanged(const QUuid &id, int layer, const QImage &image);
    void handleBackgroundImageAlignmentChanged(const QUuid &id, int layer, int alignment);
    void handleBackgroundColorAnimationChanged(const QVariant &value);
    void handleBackgroundColorAnimationFinished();
    // The whole scene as a picture on the clipboard.
    void copyMapAsImage();
    void handleSelectedItemColorChanged(const QColor &colour);
    void handleSelectedItemLineWidthChanged(int width);

public:
    // The brush of the current layer: its colour, or its image stretched or tiled.
    void updateBackground();
    void applyBackgroundColor();
    void setBackgroundBrushColor(const QColor &colour);
    // Black on a transparent background, else the inverse of the colour.
    static QColor contrastColor(const QColor &background);
    // "Copy Idea Map as Image", the background and the grid entries; the sub-menus are made
    // with the parent. Nothing that changes the map is offered while editing is blocked.
    void addCanvasMenuActions(QMenu *menu, QWidget *parent);

public slots:
    // The answers to the question of insertText; the payload is (text, scene point, lines).
    bool insertOneIdea(const QVariant &payload);
    bool insertMultipleIdeas(const QVariant &payload);

    // --- view-state reactions, the grid commands and the image map ---
public:
    // Animated from the current zoom, at once while an undo or redo is being applied.
    void setZoom(double zoom) override;
    // The zoom's animation length; 0 sets every zoom at once.
    void setZoomAnimationDuration(int milliseconds);
    int zoomAnimationDuration() const;
    // Animated between the flat and the tilted picture.
    void setThreeD(bool on) override;
    // A finished rubber band adds what it covered to the document's selection.
    void setRubberBandSelecting(bool on) override;
    void setRect(const QRectF &rect) override;
    int gridVisibility() const;
    void ensureGrid();
    CanvasGrid *grid() const;
    virtual bool hasIdeas() const;
    virtual bool applyPresentationHighlight(Document::PresentationStyle *style);
    // The areas of the ideas, relative to the scene's corner, for a web page's picture drawn
    // at the scale given.
    virtual QString imageMap(double scale = 1.0) const;

public slots:
    void setGridLineDistance(int distance) override;
    void handleZoomAnimationChanged(const QVariant &value);
    void handleZoomAnimationStarted();
    void handleZoomAnimationFinished();
    void handleCanvasSnapToGridChanged(const QUuid &id, int layer, bool on);
    void handleCanvasGridLineDistanceChanged(const QUuid &id, int layer, int distance);
    void setGridVisibilityNone();
    void setGridVisibilityIn3DOnly();
    void setGridVisibilityAlways();
    void setGridVisibility(Orvan::Global::Enums::GridVisibility visibility);
    void setGridColor(const QColor &colour);
    void setGridLineWidth(int width);
    void toggleSnapToGrid();

private:
    UIUtil::VariantAnimation *zoomAnimation();
    void followCanvasGrid();
    bool isUndoReplaying() const;

    QPointer<CanvasGrid> m_grid;
    UIUtil::VariantAnimation *m_zoomAnimation = nullptr;
    int m_zoomAnimationDuration = 200;

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // What a new idea keeps clear of, and the rectangle on the map a scene rectangle covers.
    void takeNewIdeaObstacles(Document::ClearSpot &spot, const Document::IdeaNode *idea,
                              const Document::IdeaNode *parent) const;
    QRectF mapRectOfScene(const QRectF &sceneRect) const;
    static QSizeF reservedSize(const QSizeF &size, bool reserve);
    // The most recently registered idea item: the one made for the newest idea.
    CanvasIdeaNode *lastIdeaItem() const;
    // Selects the newest idea's item and scrolls it into view; null when it is gone.
    CanvasIdeaNode *showNewIdeaItem();
    void editTitleOfNewIdea(CanvasIdeaNode *item);
    // The idea commands that record their own step: create, title, then the afterwards.
    enum class AfterNewIdea { OpenTitleEditor, DoAction, Nothing };
    void newIdeaCommand(const QString &stepText, Document::IdeaNode *(Canvas::*create)(const QPointF &),
                        const QPointF &scenePoint, const QString &title, AfterNewIdea after);
    Document::IdeaNode *createIdea(int kind, const QPointF &scenePoint);
    bool isOneViewFullSize() const;
    void moveInDepth(bool toFront);
    void updateRubberBand();
    void deleteRubberBand();
    void discardNewIdea(CanvasItem *item, bool byReturn);
    void arrangeAround(Document::IdeaNode *idea);
    // Whether an item stands at the scene point (the identity transform).
    bool itemStandsAt(const QPointF &scenePoint) const;
    bool onEmptyCanvas(const QPointF &scenePoint) const { return !itemStandsAt(scenePoint); }
    void beginCreateIdeas();
    // An empty map waiting for its first idea makes it for the first key typed; true when the
    // key was taken.
    bool startFirstIdeaByKey(QKeyEvent *event);
    int openTitleEditorCount() const;
    void findLooseItems(int itemCount);
    // Paints a run of sorted items for a view: far out, what a pixel cannot show in detail
    // as the pixels show it, the rest through the scene.
    void paintRun(QPainter *painter, QGraphicsItem **items, int count);
    // How many of the sorted items, from the first, lie under ideas that hide part of them
    // (up to the last link: the links and whatever lies under them), with the part of the
    // view, in the painter's device coordinates, that those ideas leave uncovered; 0 when no
    // idea above the links hides anything. Covered takes the whole pixels of the painter's
    // device (through toDevice) inside every such idea, however small.
    int countHiddenUnderIdeas(const QTransform &view, const QTransform &toDevice, const QVector<QGraphicsItem *> &items,
                              QRegion &uncovered, QVector<QRect> &hiddenPixels, QVector<QRect> &covered);

    void removeItem(CanvasItem *item);
    void populateItems();
    bool includedInRect(const CanvasItem *item, const Document::DrawableNode *node) const;
    QRectF ideaExtent(const CanvasIdeaNode *item) const;
    // Tells the index how the projection changed: a turn of the untilted map keeps its cells.
    void turnItemIndex(int flags);
    static bool turnReach(const CanvasItemIndex &index, const QGraphicsItem *item, const QRectF &area,
                          CanvasItemIndex::Reach &reach);
    // What an item adds to the canvas's extent now; null when it adds nothing.
    QRectF extentOf(const CanvasItem *item) const;
    static QRectF linkExtent(const CanvasLinkNode *item);
    // The canvas follows the edges (or is measured afresh) once, after the step under way.
    void followEdgesLater(bool measure);
    void followEdges();
    bool isProjectedView() const;
    void applyCanvasRect(const QRectF &content, bool onlyGrow);
    void attachMapStyle(Document::IdeaMapStyle *style);
    static Document::CanvasNode *findCanvasNode(const Document::LayeredNode *documentNode);
    void followSelection();
    // The selected items a drag moves itself, parents first, without those that follow
    // another (inside a moved branch, or earlier siblings of a swinging list).
    QVector<QPointer<CanvasIdeaNode>> planDragMovers(CanvasIdeaNode *except) const;
    void finishLinkEndMoves();
    // The idea item with this id, else the link item with it.
    CanvasItem *canvasItemWithId(const QUuid &id) const;
    // Removes the first noted idea item whose node is still gone or deleted, else the first
    // such link item; entries no longer stale are forgotten on the way.
    void removeOneStaleItem();
    static bool isStale(const CanvasItem *item);

    // Drops, in the order the forms of the data are tried; each true when it took the drop.
    bool dropPicture(const QMimeData *data, const QPointF &scenePoint);
    bool dropHtml(const QMimeData *data, const QPointF &scenePoint);
    bool dropIdeaNodes(const QMimeData *data, const QPointF &scenePoint);
    // The selection's idea of a newly inserted item, with its title editor open.
    void showInsertedIdea();
    // Only the newest idea stays selected, scrolled into view.
    void selectOnlyNewestIdea();
    static OrvanUtil::OperationHandle stepOn(const Document::LayeredNode *node, const QString &text);
    void giveImageShape(Document::IdeaNode *idea, const QImage &picture, const QString &name);
    // The passes of insertUrls; each clears the addresses it turned into ideas.
    void insertLocalFileOrPicture(QUrl &url, const QString &title, const QPointF &scenePoint,
                                  QByteArray &fetched);
    bool insertFetchedContent(const QUrl &url, const QByteArray &bytes, const QString &title,
                              const QPointF &scenePoint);
    void insertWebPagesAsReferences(QList<QUrl> &urls, const QList<QByteArray> &fetched, const QPointF &scenePoint);
    void insertHyperlinks(QList<QUrl> &urls, const QPointF &scenePoint);
    QByteArray fetchUrl(const QUrl &url);

    bool m_doubleClickGuard = false;
    bool m_returnGuard = false;
    bool m_awaitFirstIdea = false;
    bool m_pressedWhileEditing = false;
    UIUtil::Vec2D m_dragVector;
    QPointer<CanvasIdeaNode> m_linkStartItem;
    bool m_linkStartClicked = false;
    QVector<QPointF> m_linkPoints;
    QVector<QGraphicsLineItem *> m_rubberBandSegments;
    // The grid and the link being drawn, hidden while the map is drawn in the output mode.
    QVector<QGraphicsItem *> m_hiddenForOutput;
    QPointer<CanvasIdeaNode> m_autoLinkSource;
    bool m_pendingIdeaPositionSet = false;
    QPointF m_pendingIdeaPosition;
    QPointer<OrvanUtil::OperationStack> m_creationMacroStack;
    // The document was unchanged when the quick creation began: the new idea waiting for
    // its title changes nothing yet, and taking it back leaves the document unchanged.
    bool m_creationStartedClean = false;
    QUuid m_newIdeaId;
    // The size each kind of new idea came out with, before anything was typed into it.
    QHash<int, QSizeF> m_newIdeaSizes;
    QVector<QPointer<CanvasItem>> m_openTitleEdits;
    CanvasItemIndex m_itemIndex;
    // The other top-level items (link titles and the like), found when the scene's item
    // count changes; with their stacking order for ties of depth.
    struct LooseItem
    {
        QPointer<QGraphicsObject> item;
        quint64 order = 0;
    };
    QVector<LooseItem> m_looseItems;
    int m_knownItemCount = -1;
    bool m_foreignItems = false;
    // Set while paintItems paints.
    bool m_paintingScreen = false;
    bool m_sketchingFarOut = true;
    HiddenPixels m_hiddenPixels;
    int m_defaultLinkLineWidth = 0;
    QColor m_defaultLinkLineColor;
    ThreeDTransitionAnimation *m_threeDAnimation;
    QTimer m_rotationTimer;
    // Items of nodes that came back among the others, stacked once the step is through.
    QVector<QPointer<CanvasItem>> m_restack;
    QTimer m_restackTimer;
    int m_suspendCount = 0;
    // The ordered registries walk in creation order; the indices find an item by node id
    // without walking, which keeps every look-up cheap in a map of thousands of ideas.
    QVector<QPointer<CanvasIdeaNode>> m_ideaItems;
    QVector<QPointer<CanvasLinkNode>> m_linkItems;
    QHash<QUuid, QPointer<CanvasIdeaNode>> m_ideaIndex;
    QHash<QUuid, QPointer<CanvasLinkNode>> m_linkIndex;
    QList<QUuid> m_stickyIdeaIds;
    // The items shown selected: the canvas follows the document's selection for all its
    // items, so no item needs a connection of its own for it.
    QVector<QPointer<CanvasItem>> m_shownSelection;
    // Items noted stale, in the order heard, ideas and links apart (ideas go first).
    QVector<QPointer<CanvasItem>> m_staleIdeaItems;
    QVector<QPointer<CanvasItem>> m_staleLinkItems;
    int m_selectionVisits = 0;
    bool m_populated = true;
    bool m_canvasRectPending = false;
    // The rectangle changed while an animation ran, and the scene's has yet to follow it.
    bool m_sceneRectPending = false;
    // What the last measure of every item covered, and what the ideas moved in the current
    // drag step cover (gathered only while a step is under way).
    QRectF m_contentBounds;
    // The items on each edge of m_contentBounds, the items shown since they were settled, and
    // whether the canvas is yet to follow them or to be measured afresh.
    CanvasEdgeItems m_edgeItems;
    bool m_turningFlat = false;
    QVector<QPointer<CanvasItem>> m_shownItems;
    bool m_edgesPending = false;
    bool m_remeasurePending = false;
    bool m_treeTurnPending = false;
    QRectF m_movedBounds;
    bool m_gatheringMoved = false;
    // The drag under way: the items its steps move themselves (the others follow them),
    // worked out at its first step, and the links whose ends a step moved.
    QVector<QPointer<CanvasIdeaNode>> m_dragMovers;
    bool m_dragPlanned = false;
    QHash<const CanvasIdeaNode *, QVector<QPointer<CanvasIdeaNode>>> m_dragFollowers;
    QHash<CanvasLinkNode *, QPointer<CanvasIdeaNode>> m_movedLinkEnds;
    bool m_ideaDragging = false;
    bool m_hearsChildren = false;
    QPointer<Document::LayeredNode> m_documentNode;
    QPointer<Document::CanvasNode> m_canvasNode;
    QPointer<Document::Node> m_resourcesNode;
    QPointer<Document::IdeaMapStyle> m_mapStyle;
    // Made on the first colour change; fades the background between colours.
    QPointer<QVariantAnimation> m_backgroundColorAnimation;
    void connectBackground();
    void handBackgroundColorToItems(const QColor &colour);
};

} // namespace MMView
} // namespace Orvan
