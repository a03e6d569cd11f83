#pragma once

#include "mapview/canvas/CanvasItemIndex.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/view/CanvasPicture.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QTouchEvent>

class QGestureEvent;
class QPainter;
class QRegion;
class QResizeEvent;
class QTransform;

namespace Orvan {
namespace Document {
class CanvasNode;
class LayeredNode;
}
namespace MMView {

class Canvas;

// The widget that shows one map's scene. It applies the view state's zoom as its only
// transform, shows the cursor of the interaction mode, turns touch gestures into view-state
// changes and signals, scrolls while an idea is dragged to its edge, and opens the choosers
// the scene asks for. Wheel turns are handed on as a signal: whoever owns the view zooms or
// scrolls. The owner (the map's frame) makes one per map and connects its signals.
class CanvasView : public QGraphicsView, public CanvasState
{
    Q_OBJECT
public:
    // A wide image is stretched over the canvas, a narrow one tiled.
    static constexpr int StretchedImageMinimumWidth = 101;

    explicit CanvasView(Canvas *canvas, QWidget *parent = nullptr);
    ~CanvasView() override;

    Canvas *canvas() const;
    void setDocumentNode(Document::LayeredNode *node);
    Document::LayeredNode *documentNode() const;
    Document::CanvasNode *canvasNode() const;

    void fitToWindow();
    void invalidateAll();
    QRectF mapRectThroughMatrix(const QRectF &rect) const;
    // Loads the image file and gives it to the canvas with the alignment its width asks
    // for; false when the file holds no image.
    bool applyBackgroundImageFile(const QString &path);

    bool showTouchPoints() const { return m_showTouchPoints; }
    void setShowTouchPoints(bool on);
    bool lastInputMouse() const { return m_lastInputMouse; }
    bool lastInputTouch() const { return m_lastInputTouch; }
    QList<QTouchEvent::TouchPoint> touchPoints() const { return m_touchPoints; }

    // How many items in view make it keep a picture of them for zoom and scroll steps; a
    // view of fewer keeps one too when painting them last took longer than half a frame.
    // The largest int: never.
    void setPictureThreshold(int items);
    // Whether the view shows its picture scaled from an earlier zoom, to be painted afresh
    // once the zoom steps rest.
    bool awaitsRest() const { return m_pictureRest.isActive(); }

    void stateChanged(int flags) override;
    void modeChanged() override;
    void displayOptionsChanged(int) override;

signals:
    void tiltChanged(double tilt);
    void rotChanged(double rotation);
    void zoomChanged(double zoom);
    void wheelDelta(int delta, Qt::KeyboardModifiers modifiers);
    void logMessage(int level, const QString &text);
    void showCanvasContextMenu(const QPoint &globalPos);
    void showSelectionContextMenu(const QPoint &globalPos);
    void showCanvasContextPieMenu(const QPoint &globalPos);
    void showSelectionContextPieMenu(const QPoint &globalPos);
    void swipeLeft();
    void swipeRight();
    void swipeUp();
    void swipeDown();
    void pinched();

public slots:
    void onRubberBandChanged(const QRect &rect, const QPointF &fromScene, const QPointF &toScene);
    void focusOnTitleIfItExists();
    void chooseBackgroundColor();
    void chooseBackgroundImage();
    void editGridSettings();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void scrollPicture(int dx, int dy);
    bool handleGesture(QGestureEvent *event);
    // Paints the items the canvas finds in the exposed area; false when it cannot tell.
    bool paintThroughIndex(QPaintEvent *event);
    // Paints each of a few parts of the viewport lying apart on its own; false when the parts
    // are better painted together, or the canvas cannot tell what lies in one.
    bool paintPartsApart(const QRegion &exposed, const QTransform &toView);
    // Draws the kept picture of the items moved and scaled, and paints the items where it
    // does not reach.
    void paintFromPicture(QPainter &painter, const QRegion &exposed, const QTransform &toView);
    // During a drag of a crowded view: draws a picture of the items the drag leaves as they
    // are and paints the changing ones over it; false when the view paints the usual way.
    bool paintDragOverStill(QPaintEvent *event);
    // Paints the background and the items into a picture of the whole viewport, reaching a
    // margin beyond it when asked, which stays unpainted.
    void paintPicture(CanvasPicture &picture, const QVector<QGraphicsItem *> &items, const QRectF &sceneArea,
                      const QTransform &toView, bool withMargin);
    // Paints the background and the items into part of the zoom picture (in its pixels);
    // false when the canvas cannot tell what lies there.
    bool paintIntoPicture(CanvasPicture &picture, const QRegion &area,
                          CanvasItemIndex::Which which = CanvasItemIndex::AllItems);
    // The view's render hints, the clip and the view transform.
    void startPainting(QPainter &painter, const QRegion &clip, const QTransform &toView);
    // The background and the items of a scene area, painted through the clip of a painter's
    // device under the transform: the screen, or a part of a picture.
    void paintScene(QPainter &painter, const QRegion &clip, const QTransform &toDevice, const QRectF &sceneArea,
                    const QVector<QGraphicsItem *> &items);
    // What every painting ends with: the foreground and the rubber band over the exposed part.
    void paintOverlays(QPainter &painter, const QRegion &exposed, const QTransform &toView, const QRectF &sceneArea);
    void paintRubberBand(QPainter &painter);
    bool exposesWholeViewport(const QRegion &exposed) const;
    bool mayKeepPicture() const;
    // Whether painting this many items costs enough for a picture of them to stand in: many
    // of them, or the view's last whole painting took long.
    bool paintsCostly(int items) const;
    void dropPicture();
    // Drops the zoom picture and the drag's picture of the still items: items may look
    // different.
    void dropPictures();
    // Drops the picture and repaints the view from its items.
    void repaintAfresh();
    // Repaints the parts of the view, and of its picture, where the scene changed; the whole
    // view when the scene changed everywhere or in too many places to count.
    void repaintChanged(const QList<QRectF> &areas);
    void repaintViewport();
    void applyZoom();
    // Takes the canvas's new rectangle as the range the view scrolls over, widened to what
    // the view shows now; in a turned or moving view, as it is.
    void followSceneRect(const QRectF &rect);
    // Scrolls over the canvas's rectangle alone, as a zoom or a fit wants.
    void takeCanvasRect();
    // Once a layer switch's fades are over and the canvas measured after them, changes to the
    // canvas leave the view where it is again.
    void checkSwitchLater();
    void checkSwitchShown();
    // The anchor a resize or zoom step takes in place of the one asked for: under the mouse
    // only while the view knows what lies under the pointer, else the view's middle.
    ViewportAnchor anchorInUse(ViewportAnchor asked) const;
    // Runs a resize or zoom step with the anchor in use in place of the one asked for (read
    // and set through the two members given), and puts the asked one back.
    template <typename Step>
    void stepWithAnchorInUse(ViewportAnchor (QGraphicsView::*anchor)() const,
                             void (QGraphicsView::*setAnchor)(ViewportAnchor), Step step);
    void restoreModeCursor();

    bool m_lastInputMouse = false;
    bool m_lastInputTouch = false;
    // Whether the scene point the view last saw under the pointer is still under it: known
    // from a move over the viewport, and kept while resizes and zoom steps turn around it.
    bool m_pointerPointKnown = false;
    // From a layer switch until what it shows is in place (its items' fades over and the
    // canvas measured after them) or the map is pressed, the view takes the canvas as it is.
    bool m_followingSwitch = false;
    bool m_switchCheckQueued = false;
    // While the range follows the canvas, and whether its scroll bars moved meanwhile.
    bool m_holdingView = false;
    bool m_heldScrolled = false;
    QPointer<Canvas> m_canvas;
    QPointer<Document::LayeredNode> m_documentNode;
    QPointer<Document::CanvasNode> m_canvasNode;
    QElapsedTimer m_lastMoveTime;
    bool m_showTouchPoints = false;
    QList<QTouchEvent::TouchPoint> m_touchPoints;
    int m_pendingScrollX = 0;
    int m_pendingScrollY = 0;
    // Whether the cursor of a mode stands over the application: only that one is taken back.
    bool m_modeCursorSet = false;
    CanvasPicture m_picture;
    int m_pictureThreshold = CanvasPicture::DefaultManyItems;
    // Once zoom steps rest, the blurred picture is painted afresh.
    QTimer m_pictureRest;
    // The items a drag leaves as they are, while the canvas reports no other change.
    CanvasPicture m_stillPicture;
    quint32 m_stillChanges = 0;
    // How many items the view last painted over the whole viewport, and how long it took.
    int m_lastPaintedCount = 0;
    qint64 m_lastWholePaintNs = 0;
};

} // namespace MMView
} // namespace Orvan
