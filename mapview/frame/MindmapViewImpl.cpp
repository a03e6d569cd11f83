// The map view frame: construction, the view-state hook, the task the window's scheduler
// runs and its part as an undo view.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/docs/Doc.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/frame/StartupFitFollower.h"
#include "mapview/view/CanvasView.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWindow>

namespace Orvan {
namespace MMView {

namespace {

// A container that is null or of another class gives a null id, as qobject_cast answers null in
// both cases.
QUuid containerId(QObject *container)
{
    auto *owner = qobject_cast<OrvanBase::Container *>(container);
    return owner ? owner->id() : QUuid();
}

// Null when the document does not convert to a DocumentObj; the canvas is then built with a null
// node.
Document::LayeredNode *documentNodeOf(DocLib::Doc *document)
{
    Document::DocumentObj *doc = Document::DocumentObj::toDocumentObj(document);
    return doc ? doc->documentNode() : nullptr;
}

} // namespace

// The parts are created in the order they depend on each other: the canvas, the view that shows
// it, then the fit follower and the scroll animation, which both take the view. The CanvasState
// base starts with a null root because no canvas exists while the bases are built.
MindmapViewImpl::MindmapViewImpl(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                                 DocLib::Doc *document)
    : DocViewFrame(parent, name, flags, container, true)
    , MindmapView(container)
    , DocContainer(document, ViewKey)
    , UndoView(container)
    , AnimView(container)
    , Task(nullptr)
    , RefView(container)
    , CameraView(container)
    , PrintView(container)
    , EditView(container)
    , DocGuard(container, QStringLiteral("MindmapViewImpl"))
    , DockView(container)
    , SpellView(container)
    , SpeechView(container)
    , ScribbleView(container)
    , CanvasState(nullptr)
    , FindView(container)
    , IdeaStatusView(container)
    , RealCameraView(container)
    , ManagedFocusView(container)
{
    setObjectName(QStringLiteral("MindmapViewImpl"));
    if (auto *icons = IconDB::SVGIconDatabase::instance())
        m_viewIcon = icons->pixmap(QStringLiteral("mindmapview"));

    m_canvas = new Canvas(this, documentNodeOf(document), this, containerId(container));
    connectCanvas();
    // Makes up for the null root given to CanvasState above: from here on the frame belongs to the
    // canvas's view state. The destructor undoes this with a null root before it deletes the
    // canvas.
    setRoot(m_canvas.data());

    connect(&m_rateTimer, &QTimer::timeout, this, &MindmapViewImpl::handleCanvasRateTimerTimeout);
    m_rateTimer.start(RateTickMilliseconds);

    m_canvasView = new CanvasView(m_canvas.data(), this);
    connectCanvasView();
    // The full-size test is passed as a callback, so its answer reflects the panes at the moment
    // it is asked for and not at construction, when their sizes may still change.
    m_fitFollower = new StartupFitFollower(m_canvasView.data(), [this] { return isOneViewFullSize(); }, this);
    registerFocus();

    auto *layout = new QVBoxLayout;
    layout->addWidget(m_canvasView.data());
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    m_scrollAnimation = new UIUtil::SmoothScrollAreaAnimation(m_canvasView.data(), this);
    connect(m_canvasView.data(), &CanvasView::wheelDelta, this, &MindmapViewImpl::handleWheelDelta,
            Qt::UniqueConnection);

    // Only set up here, not started; being single shot, each start leads to at most one simulated
    // double click.
    m_firstIdeaTimer.setSingleShot(true);
    m_firstIdeaTimer.setInterval(FirstIdeaDelayMilliseconds);
    connect(&m_firstIdeaTimer, &QTimer::timeout, this, &MindmapViewImpl::simulateDoubleClick);

    // A window gives its views the scale of its screen when it is shown. Built at the scale of
    // the screen the window will show on, the items are built once, not built and then all
    // told of another scale as the window first shows.
    if (parent) {
        // A window has no handle until its native window has been created, so the primary screen
        // stands in for the one it will show on. With no screen at all the scale is left
        // untouched.
        const QWindow *handle = parent->window()->windowHandle();
        const QScreen *screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
        // The scale is relative to 96 dots per inch: a screen of 96 gives 1.0, one of 144 gives
        // 1.5.
        if (screen)
            setLogicalDpiScale(screen->logicalDotsPerInch() / 96.0);
    }
    docChanged(nullptr, document);

    m_rotationAnimation = new QVariantAnimation(this);
    connect(m_rotationAnimation.data(), &QVariantAnimation::valueChanged, this,
            &MindmapViewImpl::handleValueChangedRotationAnimation);
}

MindmapViewImpl::~MindmapViewImpl()
{
    // Arranging, the rotation animation and both timers end first, while the canvas and the view
    // they work with still exist.
    stopContinuousAutoArrange();
    delete m_rotationAnimation.data();
    m_rateTimer.stop();
    m_firstIdeaTimer.stop();
    // The scene's items reach the view state through the canvas; the frame's own state goes
    // first so that no notification reaches a half-destroyed frame.
    setRoot(nullptr);
    // The view goes before the canvas it shows. Both are deleted here because children left to the
    // QObject base destructor would outlive this class's own members, and anything they still
    // reported would reach a frame that is partly gone.
    delete m_canvasView.data();
    delete m_canvas.data();
}

// Each connection is made with Qt::UniqueConnection, so calling this again for the same canvas
// adds no second delivery of a signal. That check needs member function pointers; it does not work
// with lambdas as receivers.
void MindmapViewImpl::connectCanvas()
{
    Canvas *canvas = m_canvas.data();
    const auto unique = Qt::UniqueConnection;
    connect(canvas, &Canvas::logMessage, this, &DocViewFrame::logMessage, unique);
    connect(canvas, &Canvas::showSelectionContextMenu, this, &MindmapViewImpl::showSelectionContextMenu, unique);
    connect(canvas, &Canvas::showSelectionContextPieMenu, this, &MindmapViewImpl::showSelectionContextPieMenu,
            unique);
    // Qt gathers scene changes and emits this once control returns to the event loop, so the
    // handler runs after a batch of edits and not in the middle of one.
    connect(canvas, &QGraphicsScene::changed, this, &MindmapViewImpl::handleCanvasChanged, unique);
    connect(canvas, &Canvas::undoKeyPressed, this, &MindmapViewImpl::handleUndoKeyPressed, unique);
    connect(canvas, &Canvas::redoKeyPressed, this, &MindmapViewImpl::handleRedoKeyPressed, unique);
}

void MindmapViewImpl::connectCanvasView()
{
    CanvasView *view = m_canvasView.data();
    const auto unique = Qt::UniqueConnection;
    connect(view, &CanvasView::logMessage, this, &DocViewFrame::logMessage, unique);
    connect(view, &CanvasView::showCanvasContextPieMenu, this, &MindmapViewImpl::showCanvasContextPieMenu, unique);
    connect(view, &CanvasView::showCanvasContextMenu, this, &MindmapViewImpl::showCanvasContextMenu, unique);
    connect(view, &CanvasView::showSelectionContextPieMenu, this, &MindmapViewImpl::showSelectionContextPieMenu,
            unique);
    connect(view, &CanvasView::swipeLeft, this, &MindmapViewImpl::swipeLeft, unique);
    connect(view, &CanvasView::swipeRight, this, &MindmapViewImpl::swipeRight, unique);
    connect(view, &CanvasView::swipeUp, this, &MindmapViewImpl::swipeUp, unique);
    connect(view, &CanvasView::swipeDown, this, &MindmapViewImpl::swipeDown, unique);
    // The view's rotation, tilt and zoom signals are passed on as the frame's own. stateChanged
    // emits the same three from the canvas's values, so a listener can hear of a change by either
    // route.
    connect(view, &CanvasView::rotChanged, this, &MindmapViewImpl::rotChanged, unique);
    connect(view, &CanvasView::tiltChanged, this, &MindmapViewImpl::tiltChanged, unique);
    connect(view, &CanvasView::zoomChanged, this, &MindmapViewImpl::zoomChanged, unique);
    connect(view, &CanvasView::pinched, this, &MindmapViewImpl::handlePinched);
}

// Several base classes bring their own watchFocus, so each call names its class; an unqualified
// call would be ambiguous. Children are included because the canvas view fills the frame and the
// keyboard focus can sit there instead of on the frame. A view interface added to the bases needs
// its line here, or its manager is not told of this view's focus.
void MindmapViewImpl::registerFocus()
{
    AnimView::watchFocus(this, this, true);
    CameraView::watchFocus(this, this, true);
    DockView::watchFocus(this, this, true);
    SpellView::watchFocus(this, this, true);
    SpeechView::watchFocus(this, this, true);
    ScribbleView::watchFocus(this, this, true);
    MindmapView::watchFocus(this, this, true);
    UndoView::watchFocus(this, this, true);
    EditView::watchFocus(this, this, true);
    FindView::watchFocus(this, this, true);
    PrintView::watchFocus(this, this, true);
    RefView::watchFocus(this, this, true);
    IdeaStatusView::watchFocus(this, this, true);
    RealCameraView::watchFocus(this, this, true);
    ManagedFocusView::watchFocus(this, this, true);
}

Canvas *MindmapViewImpl::canvas() const
{
    return m_canvas.data();
}

CanvasView *MindmapViewImpl::canvasView() const
{
    return m_canvasView.data();
}

Document::LayeredNode *MindmapViewImpl::documentNode() const
{
    return m_documentNode.data();
}

Document::IdeaMapStyle *MindmapViewImpl::mapStyle() const
{
    return m_ideaMapStyle.data();
}

// Null when there is no document or it is of another kind; the undo methods below test for this
// before each use.
Document::DocumentObj *MindmapViewImpl::document() const
{
    return Document::DocumentObj::toDocumentObj(qobject_cast<DocLib::Doc *>(doc()));
}

// --- view state ---

void MindmapViewImpl::stateChanged(int flags)
{
    // Counted before the canvas is checked, so every call adds one, whatever its flags.
    ++m_cameraUpdateCount;
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    // The flags are bits tested one by one, so a single call can announce several changes: with
    // zoom and tilt both set, zoom goes out first, then tilt. Each new value is read from the
    // canvas and sent twice, as a Qt signal and through a notify call.
    if (flags & CanvasStateRoot::ZoomChanged) {
        emit zoomChanged(canvas->zoom());
        notifyZoomChanged(canvas->zoom());
    }
    if (flags & CanvasStateRoot::TiltChanged) {
        emit tiltChanged(canvas->tilt());
        notifyTiltChanged(canvas->tilt());
    }
    if (flags & CanvasStateRoot::RotationChanged) {
        emit rotChanged(canvas->rotation());
        notifyRotationChanged(canvas->rotation());
    }
    if (flags & CanvasStateRoot::ThreeDChanged) {
        emit threeDEnabledChanged(canvas->isThreeD());
        notifyThreeDEnabledChanged(canvas->isThreeD());
    }
    // The qualified name selects the base frame's signal without arguments; the plain name would
    // find this method, which takes the flags.
    if (flags & CanvasStateRoot::ReadOnlyChanged)
        emit DocViewFrame::stateChanged();
    // A layer shown for the first time is shown whole.
    if (flags & CanvasStateRoot::LayerFirstShown)
        zoomToFit();
}

QWidget *MindmapViewImpl::ownerWindow() const
{
    return window();
}

QWidget *MindmapViewImpl::ownerWidget() const
{
    return const_cast<MindmapViewImpl *>(this);
}

bool MindmapViewImpl::isOneViewFullSize() const
{
    // The window's views share a splitter: the map has the window to itself when every other
    // pane is closed.
    auto *splitter = qobject_cast<QSplitter *>(parentWidget());
    // Outside a splitter there are no sibling panes to share the room with, so the map counts as
    // alone.
    if (!splitter)
        return true;
    const QList<int> sizes = splitter->sizes();
    // The cast is needed only because indexOf takes a non-const widget; nothing is changed through
    // it.
    const int own = splitter->indexOf(const_cast<MindmapViewImpl *>(this));
    // A closed pane has size 0. With the map at index 1, sizes of 0, 800, 0 answer true, while
    // 200, 600, 0 answer false because the first pane is open. The map's own size is not looked
    // at.
    for (int i = 0; i < sizes.size(); ++i) {
        if (i != own && sizes.at(i) > 0)
            return false;
    }
    return true;
}

// --- the task the window's scheduler runs ---

void MindmapViewImpl::activate(QObject *owner)
{
    start(2, owner);
}

void MindmapViewImpl::deactivate()
{
    stop();
}

// Empty, so a running task does no work per tick; the canvas rate handler is driven by m_rateTimer
// instead.
void MindmapViewImpl::tick(double)
{
}

// --- undo view ---

OrvanUtil::OperationStack *MindmapViewImpl::operationStack() const
{
    // The undo view works on the document's own stack, so the answer is null whenever undoStack
    // finds no document.
    return undoStack();
}

OrvanUtil::OperationStack *MindmapViewImpl::undoStack() const
{
    // Asked from the document on every call and not kept, so the stack always belongs to the
    // document shown now.
    Document::DocumentObj *doc = document();
    return doc ? doc->undoStack() : nullptr;
}

void MindmapViewImpl::refreshDocument(int value)
{
    // Any value but 0 counts as true, so 1 and -1 have the same effect.
    if (Document::DocumentObj *doc = document())
        doc->refreshStructure(value != 0);
}

void MindmapViewImpl::clearOperationStack()
{
    if (Document::DocumentObj *doc = document())
        doc->clearUndoStack();
}

// True while at least one title editor is open on the canvas; ownUndo is its counterpart and acts
// on those same items.
bool MindmapViewImpl::hasOwnUndo() const
{
    return m_canvas && !m_canvas->itemsWithOpenTitleEdit().isEmpty();
}

void MindmapViewImpl::ownUndo()
{
    if (!m_canvas)
        return;
    // Hides every open title editor in one step, not just the one opened last, and does not touch
    // the document's undo stack directly.
    for (CanvasItem *item : m_canvas->itemsWithOpenTitleEdit())
        item->hideTitleEdit();
}

// The same object as mapStyle returns, typed as a plain QObject; it can be null.
QObject *MindmapViewImpl::ideaMapStyle() const
{
    return m_ideaMapStyle.data();
}

} // namespace MMView
} // namespace Orvan
