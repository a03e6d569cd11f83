// The map view frame: construction, its part as a document view, the rate monitor, wheel
// zooming, the selection batch, the undo keys and the view-state hook.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/Doc.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/undo/OperationManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/view/CanvasView.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QSplitter>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {

constexpr double kZoomInStep = 1.1;
constexpr double kZoomOutStep = 0.9;
// A wheel notch (120) scrolls this many pixels.
constexpr int kWheelScrollPixels = 60;

QUuid containerId(QObject *container)
{
    auto *owner = qobject_cast<OrvanBase::Container *>(container);
    return owner ? owner->id() : QUuid();
}

Document::LayeredNode *documentNodeOf(DocLib::Doc *document)
{
    Document::DocumentObj *doc = Document::DocumentObj::toDocumentObj(document);
    return doc ? doc->documentNode() : nullptr;
}

} // namespace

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
    setRoot(m_canvas.data());

    connect(&m_rateTimer, &QTimer::timeout, this, &MindmapViewImpl::handleCanvasRateTimerTimeout);
    m_rateTimer.start(RateTickMilliseconds);

    m_canvasView = new CanvasView(m_canvas.data(), this);
    connectCanvasView();
    registerFocus();

    auto *layout = new QVBoxLayout;
    layout->addWidget(m_canvasView.data());
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    m_scrollAnimation = new UIUtil::SmoothScrollAreaAnimation(m_canvasView.data(), this);
    connect(m_canvasView.data(), &CanvasView::wheelDelta, this, &MindmapViewImpl::handleWheelDelta,
            Qt::UniqueConnection);

    m_firstIdeaTimer.setSingleShot(true);
    m_firstIdeaTimer.setInterval(FirstIdeaDelayMilliseconds);
    connect(&m_firstIdeaTimer, &QTimer::timeout, this, &MindmapViewImpl::simulateDoubleClick);

    docChanged(nullptr, document);

    m_rotationAnimation = new QVariantAnimation(this);
    connect(m_rotationAnimation.data(), &QVariantAnimation::valueChanged, this,
            &MindmapViewImpl::handleValueChangedRotationAnimation);
}

MindmapViewImpl::~MindmapViewImpl()
{
    stopContinuousAutoArrange();
    delete m_rotationAnimation.data();
    m_rateTimer.stop();
    m_firstIdeaTimer.stop();
    // The scene's items reach the view state through the canvas; the frame's own state goes
    // first so that no notification reaches a half-destroyed frame.
    setRoot(nullptr);
    delete m_canvasView.data();
    delete m_canvas.data();
}

void MindmapViewImpl::connectCanvas()
{
    Canvas *canvas = m_canvas.data();
    const auto unique = Qt::UniqueConnection;
    connect(canvas, &Canvas::logMessage, this, &DocViewFrame::logMessage, unique);
    connect(canvas, &Canvas::showSelectionContextMenu, this, &MindmapViewImpl::showSelectionContextMenu, unique);
    connect(canvas, &Canvas::showSelectionContextPieMenu, this, &MindmapViewImpl::showSelectionContextPieMenu,
            unique);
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
    connect(view, &CanvasView::rotChanged, this, &MindmapViewImpl::rotChanged, unique);
    connect(view, &CanvasView::tiltChanged, this, &MindmapViewImpl::tiltChanged, unique);
    connect(view, &CanvasView::zoomChanged, this, &MindmapViewImpl::zoomChanged, unique);
    connect(view, &CanvasView::pinched, this, &MindmapViewImpl::handlePinched);
}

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

Document::DocumentObj *MindmapViewImpl::document() const
{
    return Document::DocumentObj::toDocumentObj(qobject_cast<DocLib::Doc *>(doc()));
}

// --- document view ---

void MindmapViewImpl::postStartup()
{
    DocViewFrame::postStartup();
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    if (!env || !env->autoFitIdeaMapToWindow())
        return;
    zoomToFit();
    QTimer::singleShot(PostStartupDelayMilliseconds, this, &MindmapViewImpl::postStartupDelayedTasks);
}

void MindmapViewImpl::postStartupDelayedTasks()
{
    if (m_canvasView)
        m_canvasView->fitToWindow();
}

void MindmapViewImpl::disconnectDocument()
{
    stopContinuousAutoArrange();
}

void MindmapViewImpl::refresh(bool)
{
    if (m_canvas)
        m_canvas->refreshItems();
    if (m_canvasView)
        m_canvasView->invalidateAll();
}

void MindmapViewImpl::reload()
{
    if (m_canvas)
        m_canvas->refreshStyleValues();
    refresh(true);
}

QImage MindmapViewImpl::image() const
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return QImage();
    const QRectF area = canvas->sceneRect();
    QImage picture(area.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    canvas->render(&painter, QRectF(QPointF(), area.size()), area);
    return picture;
}

QPicture MindmapViewImpl::picture() const
{
    QPicture recording;
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return recording;
    QPainter painter(&recording);
    canvas->render(&painter, QRectF(QPointF(), canvas->sceneRect().size()), canvas->sceneRect());
    return recording;
}

void MindmapViewImpl::commitPendingEdits()
{
    if (m_canvas)
        m_canvas->finishEditing();
}

void MindmapViewImpl::commitEdits()
{
    commitPendingEdits();
}

void MindmapViewImpl::setReadOnly(bool readOnly)
{
    if (m_canvas)
        m_canvas->setReadOnly(readOnly);
}

bool MindmapViewImpl::isEditBlocked() const
{
    return !m_canvas || m_canvas->isEditBlocked();
}

QAbstractScrollArea *MindmapViewImpl::scrollArea() const
{
    return m_canvasView.data();
}

QString MindmapViewImpl::viewName() const
{
    return tr("Ideamap View");
}

QPixmap MindmapViewImpl::viewPixmap() const
{
    return m_viewIcon;
}

void MindmapViewImpl::setLogicalDpiScale(double factor)
{
    if (m_canvas && factor > 0)
        m_canvas->setItemScale(1.0 / factor);
}

void MindmapViewImpl::onDocViewFrameDeactivated()
{
    DocViewFrame::onDocViewFrameDeactivated();
    selectedItemsTitleEditCloseAction();
}

void MindmapViewImpl::focusInEvent(QFocusEvent *event)
{
    DocViewFrame::focusInEvent(event);
    if (m_canvasView)
        m_canvasView->setFocus(Qt::OtherFocusReason);
}

void MindmapViewImpl::simulateDoubleClick()
{
    if (!m_canvasView)
        return;
    // While a dialog of the start (the first-start question, the open dialog) holds the
    // keyboard, a first idea would open its title where nobody can type, and lose it.
    if (QApplication::activeModalWidget() || !isVisible()) {
        m_firstIdeaTimer.start();
        return;
    }
    // Ideas that came another way meanwhile (typed in the text view, pasted, read in) end
    // the wait: the double click would add one more where nobody asked for it.
    Canvas *canvas = m_canvas.data();
    if (!canvas || !canvas->awaitsFirstIdea())
        return;
    if (m_documentNode && Document::IdeaNode::centralIdeaCount(currentLayer(), m_documentNode.data()) > 0) {
        canvas->awaitFirstIdea(false);
        return;
    }
    QWidget *viewport = m_canvasView->viewport();
    const QPoint at = viewport->mapFrom(this, QPoint(width() / 4, height() / 4));
    QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
}

// --- rate monitor, wheel, batches, keys ---

void MindmapViewImpl::handleCanvasChanged(const QList<QRectF> &)
{
    ++m_canvasChangeCount;
}

void MindmapViewImpl::handlePinched()
{
    ++m_pinchCount;
}

void MindmapViewImpl::handleCanvasRateTimerTimeout()
{
    if (m_showUpdateRate)
        emit logMessage(7, tr("%1 canvas changes %2 camera updates %3 pinch gestures")
                               .arg(m_canvasChangeCount, 0)
                               .arg(m_cameraUpdateCount, 0)
                               .arg(m_pinchCount, 0));
    m_canvasChangeCount = 0;
    m_cameraUpdateCount = 0;
    m_pinchCount = 0;
}

void MindmapViewImpl::handleWheelDelta(int delta, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        if (delta < 0)
            zoomOut();
        else
            zoomIn();
        return;
    }
    // Without Control the wheel scrolls, sideways with Shift.
    if (!m_scrollAnimation || delta == 0)
        return;
    const int pixels = -delta * kWheelScrollPixels / 120;
    if (modifiers & Qt::ShiftModifier)
        m_scrollAnimation->scrollBy(pixels, 0);
    else
        m_scrollAnimation->scrollBy(0, pixels);
}

void MindmapViewImpl::zoomIn()
{
    setZoom(std::min(zoomFactor() * kZoomInStep, maximumZoomFactor()));
}

void MindmapViewImpl::zoomOut()
{
    setZoom(std::max(zoomFactor() * kZoomOutStep, minimumZoomFactor()));
}

void MindmapViewImpl::zoomToFit()
{
    if (m_canvasView)
        m_canvasView->fitToWindow();
}

double MindmapViewImpl::zoomFactor() const
{
    return m_canvas ? m_canvas->zoom() : 1.0;
}

double MindmapViewImpl::maximumZoomFactor() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    return env ? env->maxZoomFactor() : CameraView::maximumZoomFactor();
}

double MindmapViewImpl::minimumZoomFactor() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    return env ? env->minZoomFactor() : CameraView::minimumZoomFactor();
}

void MindmapViewImpl::setZoom(double zoom)
{
    // Within what the options allow: the upper bound first, then the lower.
    if (m_canvas)
        m_canvas->setZoom(std::max(minimumZoomFactor(), std::min(zoom, maximumZoomFactor())));
}

void MindmapViewImpl::emitSelectionChanged()
{
    if (m_selectionBatchDepth <= 0)
        emit selectionChanged();
    else
        m_selectionChangePending = true;
}

void MindmapViewImpl::beginBulkChange()
{
    ++m_selectionBatchDepth;
    if (m_documentNode)
        m_documentNode->beginBulkChange();
}

void MindmapViewImpl::endBulkChange()
{
    --m_selectionBatchDepth;
    if (m_documentNode)
        m_documentNode->endBulkChange();
    if (m_selectionBatchDepth <= 0 && m_selectionChangePending) {
        m_selectionChangePending = false;
        emit selectionChanged();
    }
}

void MindmapViewImpl::suspendCanvasUpdates()
{
    if (m_canvas)
        m_canvas->suspendUpdates();
}

void MindmapViewImpl::resumeCanvasUpdates()
{
    if (m_canvas)
        m_canvas->resumeUpdates();
}

void MindmapViewImpl::closeCanvasTitleEditors()
{
    if (m_canvas)
        m_canvas->closeTitleEditors();
}

void MindmapViewImpl::handleUndoKeyPressed()
{
    auto *owner = qobject_cast<OrvanBase::Container *>(container());
    if (OpMan::OperationManager *operations = owner ? owner->operationManager() : nullptr)
        operations->undo();
}

void MindmapViewImpl::handleRedoKeyPressed()
{
    auto *owner = qobject_cast<OrvanBase::Container *>(container());
    if (OpMan::OperationManager *operations = owner ? owner->operationManager() : nullptr)
        operations->redo();
}

void MindmapViewImpl::handleValueChangedRotationAnimation(const QVariant &value)
{
    if (m_canvas)
        m_canvas->setRotation(value.toDouble() * 100);
}

// --- view state ---

void MindmapViewImpl::stateChanged(int flags)
{
    ++m_cameraUpdateCount;
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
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
    if (!splitter)
        return true;
    const QList<int> sizes = splitter->sizes();
    const int own = splitter->indexOf(const_cast<MindmapViewImpl *>(this));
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

void MindmapViewImpl::tick(double)
{
}

// --- undo view ---

OrvanUtil::OperationStack *MindmapViewImpl::operationStack() const
{
    return undoStack();
}

OrvanUtil::OperationStack *MindmapViewImpl::undoStack() const
{
    Document::DocumentObj *doc = document();
    return doc ? doc->undoStack() : nullptr;
}

void MindmapViewImpl::refreshDocument(int value)
{
    if (Document::DocumentObj *doc = document())
        doc->refreshStructure(value != 0);
}

void MindmapViewImpl::clearOperationStack()
{
    if (Document::DocumentObj *doc = document())
        doc->clearUndoStack();
}

bool MindmapViewImpl::hasOwnUndo() const
{
    return m_canvas && !m_canvas->itemsWithOpenTitleEdit().isEmpty();
}

void MindmapViewImpl::ownUndo()
{
    if (!m_canvas)
        return;
    for (CanvasItem *item : m_canvas->itemsWithOpenTitleEdit())
        item->hideTitleEdit();
}

QObject *MindmapViewImpl::ideaMapStyle() const
{
    return m_ideaMapStyle.data();
}

} // namespace MMView
} // namespace Orvan
