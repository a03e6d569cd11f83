#include "mapview/view/CanvasView.h"

#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/icons/CursorDatabaseImpl.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/settings/GridSettingsSubWindowWidget.h"
#include "mapview/view/PinchStep.h"
#include "richtext/UIHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGesture>
#include <QGestureEvent>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QRubberBand>
#include <QStyle>
#include <QStyleOptionRubberBand>
#include <QScrollBar>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Orvan {
namespace MMView {

namespace {
// Focus reaches the editor of a selected item once the view has settled in its window.
const int kTitleFocusDelayMilliseconds = 10;
const int kTouchPointRadius = 25;
// How long zoom steps pause before a scaled picture of the items is painted afresh.
const int kPictureRestMilliseconds = 150;
// A view whose last whole painting took longer than half a frame keeps a picture for the
// zoom and scroll steps to come, and of the items a drag leaves still, once it shows this
// many items: long links crossing the view cost by their length, not their count.
const qint64 kCostlyPaintNanoseconds = 8000000;
const int kCostlyPaintItems = 100;
// A change told in more parts than this (a drag, a new style for every idea) repaints the
// whole view: adding up thousands of areas costs more than painting them all.
const int kMostChangedAreas = 64;
// A painting asked for a few parts paints each on its own, unless they lie close: the items
// between two changed ideas far apart would be painted for nothing.
const int kMostPartsPaintedApart = 8;

// The part of the scene a viewport rectangle shows, with two pixels to spare for the smoothed
// edges of items just outside it.
QRectF sceneAreaOf(const QRect &viewRect, const QTransform &toScene)
{
    return toScene.mapRect(QRectF(viewRect.adjusted(-2, -2, 2, 2)));
}

// Whether the view, given the range (low, high) along an axis of size pixels, shows no scroll
// bar and places it with the viewport showing from scroll: it centres a range that fits,
// at a whole pixel found by truncation. Decided a little away from where the rounding turns,
// since the range comes back through the view's transform.
bool fitsShowingFrom(double low, double high, int scroll, int size)
{
    const double slack = 0.005;
    const auto placed = [&](double shift) { return qint64(size / 2 - (low + high) / 2 + shift) == -qint64(scroll); };
    return qRound(low - slack) >= qRound(high - size + slack) && placed(-slack) && placed(slack);
}

// Along one axis of the view, in view pixels: the scroll range that holds the canvas
// (from, to) and leaves the viewport (size pixels from scroll) showing what it shows.
void spanKeepingView(double from, double to, int scroll, int size, double *low, double *high)
{
    // A canvas longer than the viewport by a pixel, or reaching well past what is shown, needs
    // its scroll bar. One that fills the viewport to within a pixel gets none, though a fit
    // placed it up to a pixel off the middle: a range a pixel long would show a scroll bar for
    // nothing.
    const bool fits = to - from < size + 1 && from > scroll - 1.5 && to < scroll + size + 1.5;
    if (!fits) {
        *low = std::min(from, double(scroll));
        *high = std::max(to, double(scroll + size));
        return;
    }
    // The range that fits is centred in the viewport: its middle is put half a pixel past
    // the one that keeps the view, away from zero. It holds the canvas where that leaves the
    // view as it is; otherwise it reaches out evenly, short of the viewport's size, and the
    // last fraction of a pixel of a canvas poking out stays out of reach.
    const double middle = size / 2 + scroll + (scroll >= 0 ? 0.5 : -0.5);
    const double least = (size - 1) / 2.0;
    *low = std::min(from, middle - least);
    *high = std::max(to, middle + least);
    if (fitsShowingFrom(*low, *high, scroll, size))
        return;
    const double half = std::min(std::max({least, middle - from, to - middle}), size / 2.0 - 0.01);
    *low = middle - half;
    *high = middle + half;
}

// A canvas seen as it is (from, to, in view pixels) that fills the viewport's size to within a
// pixel: the view would round it into a scroll range a pixel long. It is given a range just
// short of the viewport, about the same middle, so the view centres it with no scroll bar.
void trimFillingSpan(double *from, double *to, int size)
{
    const double length = *to - *from;
    const double most = size - 0.02;
    if (length <= most || length >= size + 1)
        return;
    const double middle = (*from + *to) / 2;
    *from = middle - most / 2;
    *to = middle + most / 2;
}
} // namespace

CanvasView::CanvasView(Canvas *canvas, QWidget *parent)
    : QGraphicsView(canvas, parent)
    , CanvasState(canvas)
    , m_canvas(canvas)
{
    if (canvas) {
        const auto unique = Qt::UniqueConnection;
        connect(canvas, &Canvas::chooseBackgroundColor, this, &CanvasView::chooseBackgroundColor, unique);
        connect(canvas, &Canvas::chooseBackgroundImage, this, &CanvasView::chooseBackgroundImage, unique);
        connect(canvas, &Canvas::editGridSettings, this, &CanvasView::editGridSettings, unique);
    }
    connect(this, &QGraphicsView::rubberBandChanged, this, &CanvasView::onRubberBandChanged);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::TapAndHoldGesture);
    grabGesture(Qt::SwipeGesture);
    grabGesture(Qt::PanGesture);
    setDragMode(QGraphicsView::RubberBandDrag);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view asks for its repaints itself, where the scene says it changed, and paints
    // through the canvas's index of where items stand.
    setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    if (canvas)
        connect(canvas, &QGraphicsScene::changed, this, &CanvasView::repaintChanged);
    m_pictureRest.setSingleShot(true);
    m_pictureRest.setInterval(kPictureRestMilliseconds);
    connect(&m_pictureRest, &QTimer::timeout, this, &CanvasView::repaintAfresh);
    if (canvas) {
        // The view scrolls over a range of its own, which follows the canvas's rectangle.
        QGraphicsView::setSceneRect(canvas->sceneRect());
        connect(canvas, &QGraphicsScene::sceneRectChanged, this, &CanvasView::followSceneRect);
        connect(canvas, &Canvas::itemFadeEnded, this, &CanvasView::checkSwitchLater);
        applyZoom();
    }
}

void CanvasView::followSceneRect(const QRectF &rect)
{
    const Canvas *canvas = m_canvas.data();
    // A canvas that grows or shrinks with what the map holds leaves in view what is in view:
    // a small map would otherwise move as the canvas centres on it anew. A zoom, a fit and a
    // 3-D view take the canvas's rectangle as it is.
    const QSize port = viewport()->size();
    // The items of another layer show and hide themselves as they fade: the canvas they
    // leave is taken as it is, as the switch took the one before.
    if (!canvas || m_followingSwitch || canvas->isThreeD() || canvas->isAnimating() || !isVisible() || port.isEmpty()
        || transform().type() > QTransform::TxScale) {
        takeCanvasRect();
        return;
    }
    const QTransform toView = transform();
    const QRectF canvasInView = toView.mapRect(rect);
    const QPointF scroll = toView.map(mapToScene(QPoint(0, 0)));
    const QPoint scrolled(qRound(scroll.x()), qRound(scroll.y()));
    double left = 0, right = 0, top = 0, bottom = 0;
    spanKeepingView(canvasInView.left(), canvasInView.right(), scrolled.x(), port.width(), &left, &right);
    spanKeepingView(canvasInView.top(), canvasInView.bottom(), scrolled.y(), port.height(), &top, &bottom);
    // A range that no longer fits starts its scroll bars where the view stands (they were idle
    // while it fitted): they pass through another place on the way, which the shown pixels
    // must not follow.
    const bool wasHolding = std::exchange(m_holdingView, true);
    m_heldScrolled = false;
    QGraphicsView::setSceneRect(toView.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))));
    horizontalScrollBar()->setValue(scrolled.x());
    verticalScrollBar()->setValue(scrolled.y());
    m_holdingView = wasHolding;
    if (std::exchange(m_heldScrolled, false))
        repaintAfresh();
}

void CanvasView::checkSwitchLater()
{
    if (!m_followingSwitch || std::exchange(m_switchCheckQueued, true))
        return;
    // Once the step is through: the fades that ended in it have shown or hidden their items.
    QMetaObject::invokeMethod(this, &CanvasView::checkSwitchShown, Qt::QueuedConnection);
}

void CanvasView::checkSwitchShown()
{
    m_switchCheckQueued = false;
    const Canvas *canvas = m_canvas.data();
    if (!m_followingSwitch || !canvas)
        return;
    // The canvas measures what the fades left once the step is through, after this check
    // was asked for: the view asks again after it.
    if (canvas->isExtentPending()) {
        checkSwitchLater();
        return;
    }
    // A fade still running tells its end.
    if (!canvas->isItemFading())
        m_followingSwitch = false;
}

void CanvasView::takeCanvasRect()
{
    if (!scene())
        return;
    const QRectF rect = scene()->sceneRect();
    const QSize port = viewport()->size();
    const QTransform toView = transform();
    if (port.isEmpty() || toView.type() > QTransform::TxScale || rect.isEmpty()) {
        QGraphicsView::setSceneRect(rect);
        return;
    }
    const QRectF inView = toView.mapRect(rect);
    double left = inView.left(), right = inView.right(), top = inView.top(), bottom = inView.bottom();
    trimFillingSpan(&left, &right, port.width());
    trimFillingSpan(&top, &bottom, port.height());
    QGraphicsView::setSceneRect(toView.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))));
}

CanvasView::~CanvasView()
{
    restoreModeCursor();
}

Canvas *CanvasView::canvas() const
{
    return m_canvas.data();
}

void CanvasView::setDocumentNode(Document::LayeredNode *node)
{
    m_documentNode = node;
    // Another document is another map: the view takes its canvas as it is.
    takeCanvasRect();
    Document::DocumentObj *doc = node ? node->document() : nullptr;
    m_canvasNode = doc ? doc->canvasNode() : nullptr;
}

Document::LayeredNode *CanvasView::documentNode() const
{
    return m_documentNode.data();
}

Document::CanvasNode *CanvasView::canvasNode() const
{
    return m_canvasNode.data();
}

void CanvasView::setShowTouchPoints(bool on)
{
    m_showTouchPoints = on;
    viewport()->update();
}

// --- the view state ---

void CanvasView::applyZoom()
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    const double zoom = canvas->zoom();
    takeCanvasRect();
    stepWithAnchorInUse(&QGraphicsView::transformationAnchor, &QGraphicsView::setTransformationAnchor, [&] {
        setInteractive(false);
        if (zoom != 1.0) {
            const QTransform current = transform();
            setTransform(QTransform::fromTranslate(current.dx(), current.dy()).scale(zoom, zoom));
        } else {
            resetTransform();
        }
        setInteractive(true);
    });
    // Whether the canvas fills the viewport to within a pixel depends on the new zoom.
    takeCanvasRect();
    repaintViewport();
}

template <typename Step>
void CanvasView::stepWithAnchorInUse(ViewportAnchor (QGraphicsView::*anchor)() const,
                                     void (QGraphicsView::*setAnchor)(ViewportAnchor), Step step)
{
    const ViewportAnchor asked = (this->*anchor)();
    const ViewportAnchor used = anchorInUse(asked);
    (this->*setAnchor)(used);
    step();
    (this->*setAnchor)(asked);
    // A step about the middle moves the scene under the pointer, and with interaction off
    // the view does not look again.
    if (used != AnchorUnderMouse)
        m_pointerPointKnown = false;
}

QGraphicsView::ViewportAnchor CanvasView::anchorInUse(ViewportAnchor asked) const
{
    // Under the mouse, the view keeps the scene point it last saw under the pointer where the
    // pointer is. A pointer resting over the view since its window opened was never seen (the
    // point would be the scene's origin), and a step about the middle moves the scene away
    // from the point seen: either would throw the map aside, so the middle holds instead.
    return asked == AnchorUnderMouse && !m_pointerPointKnown ? AnchorViewCenter : asked;
}

void CanvasView::resizeEvent(QResizeEvent *event)
{
    stepWithAnchorInUse(&QGraphicsView::resizeAnchor, &QGraphicsView::setResizeAnchor,
                        [&] { QGraphicsView::resizeEvent(event); });
}

void CanvasView::repaintViewport()
{
    viewport()->update();
}

void CanvasView::stateChanged(int flags)
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    // Whatever else changed may change how items look.
    if (flags & ~canvas->viewChangeFlags())
        dropPictures();
    // Another layer is another map: the view takes its canvas as it is, until the switch has
    // shown all of it.
    if (flags & CanvasStateRoot::LayerChanged) {
        takeCanvasRect();
        m_followingSwitch = true;
        checkSwitchLater();
    }
    if (flags & CanvasStateRoot::ZoomChanged)
        applyZoom();
    if ((flags & CanvasStateRoot::MultiTouchChanged) && canvas->mode() != CanvasStateRoot::PresentationMode) {
        if (canvas->isMultiTouch()) {
            setDragMode(QGraphicsView::NoDrag);
            canvas->clearSelection();
            canvas->closeTitleEditors();
        } else {
            setDragMode(QGraphicsView::RubberBandDrag);
        }
    }
}

void CanvasView::displayOptionsChanged(int)
{
    dropPictures();
}

void CanvasView::modeChanged()
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    const char *name = nullptr;
    switch (canvas->mode()) {
    case CanvasStateRoot::CreateLinksMode: name = "linkstart"; break;
    case CanvasStateRoot::LinkInProgressMode: name = "linkend"; break;
    case CanvasStateRoot::RotateAndTiltMode: name = "rotateandtilt"; break;
    default: break;
    }
    if (!name) {
        restoreModeCursor();
        return;
    }
    const QCursor cursor = IconDB::CursorDatabaseImpl::Instance()->cursor(QString::fromLatin1(name));
    if (m_modeCursorSet) {
        QApplication::changeOverrideCursor(cursor);
    } else {
        QApplication::setOverrideCursor(cursor);
        m_modeCursorSet = true;
    }
}

void CanvasView::restoreModeCursor()
{
    // Only the cursor this view set: a busy cursor someone else shows stays.
    if (!m_modeCursorSet)
        return;
    m_modeCursorSet = false;
    QApplication::restoreOverrideCursor();
}

void CanvasView::fitToWindow()
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    canvas->updateCanvasRect(false);
    QRectF fit = canvas->isThreeD() ? canvas->projectRect(canvas->rect(), canvas->tilt(), canvas->rotation()).boundingRect()
                                    : canvas->rect();
    fit = QRectF(fit.toRect());
    const QSize port = viewport()->size();
    double zoom = 1.0;
    if (port.width() > 0 && port.height() > 0 && !fit.isEmpty()) {
        const double ratio = std::max(fit.height() / port.height(), fit.width() / port.width());
        zoom = std::min(1.0, 1.0 / ratio);
    }
    if (!(zoom > 0) || !std::isfinite(zoom))
        zoom = 1.0;
    canvas->setZoom(zoom);
    takeCanvasRect();
    // The whole map shows only when the view looks at its middle.
    centerOn(fit.center());
}

void CanvasView::invalidateAll()
{
    if (scene())
        scene()->invalidate(scene()->sceneRect(), QGraphicsScene::AllLayers);
}

QRectF CanvasView::mapRectThroughMatrix(const QRectF &rect) const
{
    return transform().mapRect(rect);
}

// --- choosers the scene asks for ---

void CanvasView::chooseBackgroundColor()
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    UIUtil::openColorDialog(this, tr("Select Background Color"), canvas->canvasColor(), canvas,
                            SLOT(setBackgroundColor(QColor)), nullptr);
}

bool CanvasView::applyBackgroundImageFile(const QString &path)
{
    Canvas *canvas = m_canvas.data();
    if (!canvas || path.isEmpty())
        return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    canvas->setBackgroundImage(image);
    canvas->setBackgroundImageAlignment(image.width() >= StretchedImageMinimumWidth ? 2 : 3);
    return true;
}

void CanvasView::chooseBackgroundImage()
{
    if (!m_canvas)
        return;
    OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance();
    const QString folder = environment ? environment->backgroundImagesFolder() : QString();
    const bool restricted = environment && environment->restrictFileDialog();
    const QString path = UIUtil::FileDialog::getOpenFileName(restricted, this, tr("Select Background Image File"),
                                                             folder,
                                                             tr("Images (*.png *.jpg *.xpm *.gif *.bmp *.jpeg)"));
    applyBackgroundImageFile(path);
}

void CanvasView::editGridSettings()
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    // Several may be open at once, each for the layer shown when it was opened.
    auto *window = new GridSettingsSubWindowWidget(canvas->ownerWindow(), canvas->canvasNode(), canvas->layer(),
                                                   tr("Grid Settings"));
    window->raise();
    window->show();
}

// --- input ---

void CanvasView::mousePressEvent(QMouseEvent *event)
{
    m_lastInputMouse = true;
    m_lastInputTouch = false;
    Canvas *canvas = m_canvas.data();
    // Whatever a layer switch faded is long gone once the map is worked on: from here on the
    // view holds what it shows.
    m_followingSwitch = false;
    // Right and middle presses never reach the scene: menus come from the context menu event.
    if (canvas && canvas->mode() != CanvasStateRoot::PresentationMode && (event->buttons() & Qt::LeftButton)) {
        QGraphicsView::mousePressEvent(event);
        m_lastMoveTime.start();
    }
}

void CanvasView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        const qint64 elapsed = m_lastMoveTime.isValid() ? m_lastMoveTime.elapsed() : 0;
        m_lastMoveTime.start();
        // The longer the pointer dwells at the edge, the faster the view scrolls.
        const int m = std::max(1, int(double(elapsed) / 1000 * 100));
        const QPointF p = mapToScene(event->pos());
        ensureVisible(QRectF(p.x() - m / 2.0, p.y() - m / 2.0, m, m), m, m);
    }
    QGraphicsView::mouseMoveEvent(event);
    m_pointerPointKnown = isInteractive() && scene();
}

void CanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    Canvas *canvas = m_canvas.data();
    if (canvas && !rubberBandRect().isNull())
        canvas->setDoubleClickGuard(true);
    QGraphicsView::mouseReleaseEvent(event);
    // A step a drag held back is taken when it ends: the view shows where its scroll bars say.
    if ((m_pendingScrollX != 0 || m_pendingScrollY != 0) && !(canvas && canvas->isIdeaDragging())) {
        const int dx = m_pendingScrollX;
        const int dy = m_pendingScrollY;
        m_pendingScrollX = 0;
        m_pendingScrollY = 0;
        repaintViewport();
        QGraphicsView::scrollContentsBy(dx, dy);
    }
}

void CanvasView::wheelEvent(QWheelEvent *event)
{
    emit wheelDelta(event->angleDelta().y(), event->modifiers());
    event->accept();
}

void CanvasView::focusInEvent(QFocusEvent *event)
{
    QGraphicsView::focusInEvent(event);
    QTimer::singleShot(kTitleFocusDelayMilliseconds, this, &CanvasView::focusOnTitleIfItExists);
}

void CanvasView::focusOnTitleIfItExists()
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    for (CanvasItem *item : canvas->itemsWithOpenTitleEdit()) {
        if (!item->isSelected())
            continue;
        item->titleEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void CanvasView::onRubberBandChanged(const QRect &rect, const QPointF &, const QPointF &)
{
    if (Canvas *canvas = m_canvas.data())
        canvas->setRubberBandSelecting(!rect.isNull());
    repaintViewport();
}

void CanvasView::contextMenuEvent(QContextMenuEvent *event)
{
    Canvas *canvas = m_canvas.data();
    if (canvas && canvas->isAnimating()) {
        event->ignore();
        return;
    }
    event->ignore();
    QGraphicsView::contextMenuEvent(event);
    if (!event->isAccepted()) {
        emit showCanvasContextMenu(event->globalPos());
        event->accept();
    }
}

bool CanvasView::event(QEvent *event)
{
    if ((event->type() == QEvent::Gesture || event->type() == QEvent::GestureOverride) && m_lastInputTouch) {
        if (handleGesture(static_cast<QGestureEvent *>(event))) {
            event->accept();
            return true;
        }
    }
    return QGraphicsView::event(event);
}

bool CanvasView::handleGesture(QGestureEvent *event)
{
    Canvas *canvas = m_canvas.data();
    if (!canvas || canvas->isAnimating()) {
        event->ignore();
        return false;
    }
    if (auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture))) {
        const UIUtil::Vec2D centre = canvas->center();
        const PinchStep step(canvas->isThreeD(), canvas->tilt(), canvas->rotation(), QPointF(centre.x, centre.y),
                             canvas->zoom());
        const PinchStep::Result result =
            step.apply(int(pinch->totalChangeFlags()), pinch->rotationAngle(), pinch->lastRotationAngle(),
                       pinch->centerPoint(), pinch->lastCenterPoint(), pinch->scaleFactor(), viewport()->height());
        if (canvas->isThreeD())
            canvas->setTiltRotationAndZoom(result.tilt, result.rotation, result.zoom);
        else
            canvas->setCenterAndZoom(result.centre.x(), result.centre.y(), result.zoom);
        if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
            setDragMode(QGraphicsView::RubberBandDrag);
        emit pinched();
        return true;
    }
    if (auto *hold = static_cast<QTapAndHoldGesture *>(event->gesture(Qt::TapAndHoldGesture))) {
        const QPoint global = hold->position().toPoint();
        const QWidget *under = QApplication::widgetAt(global);
        if (under && QLatin1String(under->metaObject()->className()) == QLatin1String("QScrollBar"))
            return false;
        const QList<QGraphicsItem *> hit = items(viewport()->mapFromGlobal(global));
        CanvasItem *found = nullptr;
        for (CanvasIdeaNode *item : canvas->canvasIdeaNodesIn(hit)) {
            found = item;
            break;
        }
        if (!found) {
            for (CanvasLinkNode *item : canvas->canvasLinkNodesIn(hit)) {
                found = item;
                break;
            }
        }
        if (found && found->node()) {
            found->node()->setSelected(true);
            emit showSelectionContextPieMenu(global);
        } else {
            emit showCanvasContextPieMenu(global);
        }
        return true;
    }
    if (auto *swipe = static_cast<QSwipeGesture *>(event->gesture(Qt::SwipeGesture))) {
        if (swipe->state() == Qt::GestureFinished) {
            const auto horizontal = swipe->horizontalDirection();
            const auto vertical = swipe->verticalDirection();
            if (horizontal == QSwipeGesture::NoDirection && vertical == QSwipeGesture::Up)
                emit swipeUp();
            else if (horizontal == QSwipeGesture::NoDirection && vertical == QSwipeGesture::Down)
                emit swipeDown();
            else if (horizontal == QSwipeGesture::Left && vertical == QSwipeGesture::NoDirection)
                emit swipeLeft();
            else if (horizontal == QSwipeGesture::Right && vertical == QSwipeGesture::NoDirection)
                emit swipeRight();
        }
        return true;
    }
    if (auto *pan = static_cast<QPanGesture *>(event->gesture(Qt::PanGesture))) {
        // Panning moves the map under the fingers.
        const QPointF delta = pan->delta();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - int(delta.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() - int(delta.y()));
        return true;
    }
    return false;
}

bool CanvasView::viewportEvent(QEvent *event)
{
    Canvas *canvas = m_canvas.data();
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        m_touchPoints = static_cast<QTouchEvent *>(event)->touchPoints();
        if (canvas)
            canvas->setMultiTouch(m_touchPoints.size() > 1);
        m_lastInputTouch = true;
        m_lastInputMouse = false;
        if (m_showTouchPoints)
            viewport()->update();
        break;
    }
    case QEvent::Resize:
        dropPicture();
        break;
    case QEvent::Leave:
        m_pointerPointKnown = false;
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::ContextMenu:
        m_touchPoints.clear();
        if (canvas)
            canvas->setMultiTouch(false);
        break;
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}

void CanvasView::paintEvent(QPaintEvent *event)
{
    if (!paintThroughIndex(event))
        QGraphicsView::paintEvent(event);
    if (!m_showTouchPoints || m_touchPoints.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::blue, 3));
    painter.setBrush(Qt::NoBrush);
    for (const QTouchEvent::TouchPoint &point : qAsConst(m_touchPoints))
        painter.drawEllipse(point.pos(), kTouchPointRadius, kTouchPointRadius);
}

bool CanvasView::paintsCostly(int items) const
{
    if (items >= m_pictureThreshold)
        return true;
    return m_pictureThreshold < std::numeric_limits<int>::max() && items >= kCostlyPaintItems
           && m_lastWholePaintNs >= kCostlyPaintNanoseconds;
}

bool CanvasView::mayKeepPicture() const
{
    // Moving ideas change the picture at every step; a projected view is not a flat picture.
    const Canvas *canvas = m_canvas.data();
    return canvas && !canvas->isThreeD() && !canvas->isIdeaDragging();
}

void CanvasView::setPictureThreshold(int items)
{
    m_pictureThreshold = items;
    repaintAfresh();
}

void CanvasView::repaintAfresh()
{
    dropPicture();
    repaintViewport();
}

void CanvasView::repaintChanged(const QList<QRectF> &areas)
{
    // A scene updated everywhere tells its whole rectangle.
    const QRectF scene = this->scene() ? this->scene()->sceneRect() : sceneRect();
    if (areas.size() > kMostChangedAreas
        || std::any_of(areas.cbegin(), areas.cend(), [&scene](const QRectF &area) { return area.contains(scene); })) {
        repaintAfresh();
        return;
    }
    // Two pixels to spare for the smoothed edges of what changed.
    const auto pixelsOf = [](const QTransform &transform, const QRectF &area) {
        return transform.mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2);
    };
    const QTransform toView = viewportTransform();
    QRegion shown;
    for (const QRectF &area : areas)
        shown += pixelsOf(toView, area);
    // The picture is painted again where the scene changed, its margin too, before it is next
    // drawn there; a picture being scaled by a zoom step shows the change as it does the rest.
    if (!m_picture.isEmpty()) {
        const QTransform toPicture = m_picture.pictureTransform();
        QRegion inPicture;
        for (const QRectF &area : areas)
            inPicture += pixelsOf(toPicture, area);
        m_picture.forget(inPicture);
    }
    shown &= viewport()->rect();
    if (!shown.isEmpty())
        viewport()->update(shown);
}

void CanvasView::dropPicture()
{
    m_picture.clear();
    m_pictureRest.stop();
}

void CanvasView::dropPictures()
{
    dropPicture();
    m_stillPicture.clear();
}

bool CanvasView::exposesWholeViewport(const QRegion &exposed) const
{
    return QRegion(viewport()->rect()).subtracted(exposed).isEmpty();
}

void CanvasView::startPainting(QPainter &painter, const QRegion &clip, const QTransform &toView)
{
    painter.setRenderHints(renderHints(), true);
    // The clip tells items what shows: a link stroked far beyond the view costs by its length.
    painter.setClipRegion(clip);
    painter.setWorldTransform(toView);
}

void CanvasView::paintScene(QPainter &painter, const QRegion &clip, const QTransform &toDevice,
                            const QRectF &sceneArea, const QVector<QGraphicsItem *> &items)
{
    // The clip is set in the device's own coordinates, whatever a part painted before left.
    painter.resetTransform();
    startPainting(painter, clip, toDevice);
    drawBackground(&painter, sceneArea);
    m_canvas->paintItems(&painter, items);
}

void CanvasView::paintOverlays(QPainter &painter, const QRegion &exposed, const QTransform &toView,
                               const QRectF &sceneArea)
{
    painter.resetTransform();
    painter.setClipRegion(exposed);
    painter.setWorldTransform(toView);
    drawForeground(&painter, sceneArea);
    paintRubberBand(painter);
}

bool CanvasView::paintThroughIndex(QPaintEvent *event)
{
    Canvas *canvas = m_canvas.data();
    if (!canvas || scene() != canvas)
        return false;
    if (paintDragOverStill(event))
        return true;
    const QRegion exposed = event->region();
    const QTransform toView = viewportTransform();
    if (!mayKeepPicture())
        dropPicture();
    if (!m_picture.isEmpty() && m_picture.canStandIn(toView, viewport()->devicePixelRatioF(), exposed)) {
        QPainter painter(viewport());
        paintFromPicture(painter, exposed, toView);
        return true;
    }
    const bool whole = exposesWholeViewport(exposed);
    if (!whole && paintPartsApart(exposed, toView))
        return true;
    const QRectF sceneArea = sceneAreaOf(exposed.boundingRect(), toView.inverted());
    QVector<QGraphicsItem *> shown;
    if (!canvas->itemsToPaint(sceneArea, shown)) {
        dropPicture();
        return false;
    }
    // A crowded view keeps what it paints as a picture for the zoom and scroll steps to come;
    // a strip painted beside the picture leaves it as it is.
    if (whole)
        m_lastPaintedCount = shown.size();
    const bool keep = whole && mayKeepPicture() && paintsCostly(shown.size());
    QElapsedTimer painting;
    painting.start();
    if (keep) {
        paintPicture(m_picture, shown, sceneArea, toView, true);
        // Painted afresh at this very scale, the view is sharp: a rest that a step drawn from
        // the old picture asked for would paint the whole map again for nothing.
        m_pictureRest.stop();
    } else if (whole) {
        dropPicture();
    }
    QPainter painter(viewport());
    if (keep) {
        startPainting(painter, exposed, toView);
        m_picture.draw(&painter, toView, exposed);
    } else {
        paintScene(painter, exposed, toView, sceneArea, shown);
    }
    if (whole)
        m_lastWholePaintNs = painting.nsecsElapsed();
    paintOverlays(painter, exposed, toView, sceneArea);
    return true;
}

bool CanvasView::paintPartsApart(const QRegion &exposed, const QTransform &toView)
{
    const int parts = exposed.rectCount();
    if (parts < 2 || parts > kMostPartsPaintedApart)
        return false;
    qint64 partsArea = 0;
    for (const QRect &part : exposed)
        partsArea += qint64(part.width()) * part.height();
    const QRect bounds = exposed.boundingRect();
    if (2 * partsArea > qint64(bounds.width()) * bounds.height())
        return false;
    Canvas *canvas = m_canvas.data();
    const QTransform toScene = toView.inverted();
    QVector<QVector<QGraphicsItem *>> shown(parts);
    int i = 0;
    for (const QRect &part : exposed) {
        if (!canvas->itemsToPaint(sceneAreaOf(part, toScene), shown[i++]))
            return false;
    }
    QPainter painter(viewport());
    i = 0;
    for (const QRect &part : exposed)
        paintScene(painter, QRegion(part), toView, sceneAreaOf(part, toScene), shown.at(i++));
    paintOverlays(painter, exposed, toView, sceneAreaOf(bounds, toScene));
    return true;
}

void CanvasView::paintPicture(CanvasPicture &picture, const QVector<QGraphicsItem *> &items, const QRectF &sceneArea,
                              const QTransform &toView, bool withMargin)
{
    QImage &image = picture.restart(viewport()->size(), viewport()->devicePixelRatioF(), toView, withMargin);
    QPainter painter(&image);
    // As on the screen; the margin is painted when a step first shows it.
    paintScene(painter, QRegion(picture.viewportArea()), picture.pictureTransform(), sceneArea, items);
    picture.notePainted(picture.viewportArea());
}

bool CanvasView::paintIntoPicture(CanvasPicture &picture, const QRegion &area, CanvasItemIndex::Which which)
{
    Canvas *canvas = m_canvas.data();
    const QTransform toPicture = picture.pictureTransform();
    const QTransform toScene = toPicture.inverted();
    QPainter painter(&picture.image());
    for (const QRect &part : area) {
        QVector<QGraphicsItem *> shown;
        const QRectF partArea = sceneAreaOf(part, toScene);
        if (!canvas->itemsToPaint(partArea, shown, which))
            return false;
        paintScene(painter, QRegion(part), toPicture, partArea, shown);
    }
    picture.notePainted(area);
    return true;
}

bool CanvasView::paintDragOverStill(QPaintEvent *event)
{
    // Each drag step of a crowded view would paint thousands of items that did not move:
    // they are painted once into a picture, which holds until the canvas reports that one
    // of them changed (or the view zooms, or moves past its margin), and the changing items
    // are painted over it. The moving ideas and their links thus lie above the still items
    // until the drag ends. The picture reaches past the viewport: a view moved by whole pixels
    // (a canvas growing under a view that centres it) draws it moved, its margin painted as
    // it first shows, instead of painting it all again.
    Canvas *canvas = m_canvas.data();
    if (!canvas || !canvas->mayPaintStillApart()) {
        m_stillPicture.clear();
        return false;
    }
    const QRegion exposed = event->region();
    const QTransform toView = viewportTransform();
    const qreal ratio = viewport()->devicePixelRatioF();
    const QRectF sceneArea = sceneAreaOf(exposed.boundingRect(), toView.inverted());
    if (!m_stillPicture.showsWhole(toView, viewport()->size(), ratio, exposed)
        || m_stillChanges != canvas->stillItemsChanges()) {
        m_stillPicture.clear();
        // A view whose last painting cost little paints it all again, without asking twice.
        if (!paintsCostly(m_lastPaintedCount) || !exposesWholeViewport(exposed))
            return false;
        // Read before painting: an item that changes as it is painted is left out next time.
        const quint32 changes = canvas->stillItemsChanges();
        QVector<QGraphicsItem *> still;
        if (!canvas->itemsToPaint(sceneArea, still, CanvasItemIndex::StillItems) || !paintsCostly(still.size()))
            return false;
        paintPicture(m_stillPicture, still, sceneArea, toView, true);
        m_stillChanges = changes;
    }
    const QRegion unpainted = m_stillPicture.unpaintedFor(toView, exposed);
    if (!unpainted.isEmpty() && !paintIntoPicture(m_stillPicture, unpainted, CanvasItemIndex::StillItems)) {
        m_stillPicture.clear();
        return false;
    }
    QVector<QGraphicsItem *> changing;
    if (!canvas->itemsToPaint(sceneArea, changing, CanvasItemIndex::HeldItems)) {
        m_stillPicture.clear();
        return false;
    }
    QPainter painter(viewport());
    startPainting(painter, exposed, toView);
    m_stillPicture.draw(&painter, toView, exposed);
    canvas->paintItems(&painter, changing);
    paintOverlays(painter, exposed, toView, sceneArea);
    return true;
}

void CanvasView::paintFromPicture(QPainter &painter, const QRegion &exposed, const QTransform &toView)
{
    Canvas *canvas = m_canvas.data();
    const QTransform toScene = toView.inverted();
    // What the step shows of the margin for the first time is painted into the picture, where
    // the steps that follow find it.
    const QRegion unpainted = m_picture.unpaintedFor(toView, exposed);
    if (!unpainted.isEmpty() && !paintIntoPicture(m_picture, unpainted)) {
        // An item the canvas does not know of: the view paints afresh the usual way.
        repaintAfresh();
        return;
    }
    painter.setRenderHints(renderHints(), true);
    const QRegion uncovered = exposed.subtracted(m_picture.draw(&painter, toView, exposed));
    // Where the picture does not reach (the edges a zoom step out or a scroll uncovers), the
    // background and the items are painted, each part of the view on its own.
    if (!uncovered.isEmpty()) {
        painter.setClipRegion(uncovered);
        painter.setWorldTransform(toView);
        drawBackground(&painter, toScene.mapRect(QRectF(uncovered.boundingRect())));
    }
    for (const QRect &part : uncovered) {
        QVector<QGraphicsItem *> shown;
        const QRectF partArea = sceneAreaOf(part, toScene);
        if (!canvas->itemsToPaint(partArea, shown)) {
            // An item the canvas does not know of: the view paints afresh the usual way.
            repaintAfresh();
            return;
        }
        painter.resetTransform();
        painter.setClipRegion(QRegion(part));
        painter.setWorldTransform(toView);
        canvas->paintItems(&painter, shown);
    }
    paintOverlays(painter, exposed, toView, sceneAreaOf(exposed.boundingRect(), toScene));
    // Only a scaled picture is blurred: one drawn at its own scale shows what painting
    // every item would.
    if (!m_picture.isSharpFor(toView))
        m_pictureRest.start();
    else
        m_pictureRest.stop();
}

void CanvasView::paintRubberBand(QPainter &painter)
{
    const QRect band = rubberBandRect();
    if (band.isEmpty())
        return;
    painter.resetTransform();
    QStyleOptionRubberBand option;
    option.initFrom(viewport());
    option.rect = band;
    option.shape = QRubberBand::Rectangle;
    QStyleHintReturnMask mask;
    if (viewport()->style()->styleHint(QStyle::SH_RubberBand_Mask, &option, viewport(), &mask))
        painter.setClipRegion(mask.region, Qt::IntersectClip);
    viewport()->style()->drawControl(QStyle::CE_RubberBand, &option, &painter, viewport());
}

void CanvasView::scrollPicture(int dx, int dy)
{
    // The map is the same picture moved: the pixels move and only the strip they uncover is
    // painted. What the view draws in its own place (the rubber band, touch points) does not
    // move with the map, so the view is painted whole while it shows.
    if (!rubberBandRect().isEmpty() || (m_showTouchPoints && !m_touchPoints.isEmpty())) {
        repaintViewport();
        return;
    }
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy, viewport()->rect());
}

void CanvasView::scrollContentsBy(int dx, int dy)
{
    Canvas *canvas = m_canvas.data();
    if (m_holdingView) {
        m_heldScrolled = true;
        QGraphicsView::scrollContentsBy(dx, dy);
        return;
    }
    if (!canvas || !canvas->isIdeaDragging()) {
        // A step held back by a drag that has ended is taken with this one.
        dx += m_pendingScrollX;
        dy += m_pendingScrollY;
        m_pendingScrollX = 0;
        m_pendingScrollY = 0;
        scrollPicture(dx, dy);
        QGraphicsView::scrollContentsBy(dx, dy);
        return;
    }
    repaintViewport();
    // While an idea is dragged a step is held back: a step straight back cancels both, so
    // the view does not shake as the dragged idea re-centres it.
    if (m_pendingScrollX == 0 && m_pendingScrollY == 0) {
        m_pendingScrollX = dx;
        m_pendingScrollY = dy;
        return;
    }
    if (dx == -m_pendingScrollX && dy == -m_pendingScrollY) {
        m_pendingScrollX = 0;
        m_pendingScrollY = 0;
        return;
    }
    QGraphicsView::scrollContentsBy(dx + m_pendingScrollX, dy + m_pendingScrollY);
    m_pendingScrollX = 0;
    m_pendingScrollY = 0;
}

} // namespace MMView
} // namespace Orvan
