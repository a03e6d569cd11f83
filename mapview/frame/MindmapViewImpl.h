#pragma once

#include "framework/docs/DocContainer.h"
#include "framework/docs/DocGuard.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/tasks/Task.h"
#include "framework/undo/UndoView.h"
#include "framework/views/AnimView.h"
#include "framework/views/CameraView.h"
#include "framework/views/DockView.h"
#include "framework/views/DocViewFrame.h"
#include "framework/views/EditView.h"
#include "framework/views/FindView.h"
#include "framework/views/IdeaStatusView.h"
#include "framework/views/PrintView.h"
#include "framework/views/RealCameraView.h"
#include "framework/views/RefView.h"
#include "framework/views/ScribbleView.h"
#include "framework/views/SpeechView.h"
#include "framework/views/SpellView.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/frame/MindmapView.h"

#include <QColor>
#include <QImage>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRandomGenerator>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <climits>
#include <functional>

class QAction;
class QMimeData;
class QTextEdit;
class QVariantAnimation;

namespace Orvan {
namespace DocLib {
class Doc;
}
namespace Document {
class CanvasNode;
class DocumentObj;
class DrawableNode;
class IdeaNode;
class LinkNode;
class DocumentSettings;
class IdeaMapStyle;
class LayeredNode;
class Node;
class PresentationStyle;
}
namespace OrvanUtil {
class OperationStack;
}
namespace UIUtil {
class SmoothScrollAreaAnimation;
}
namespace MMView {
class StartupFitFollower;

class Canvas;
class CanvasView;

// The frame that shows one document as a map inside a document window: it owns the scene
// and the view widget, takes part in every feature manager of the window through its
// mix-ins, and turns the map's commands into named undo steps on the document.
class MindmapViewImpl : public DocWindowMan::DocViewFrame,
                        public MindmapView,
                        public DocLib::DocContainer,
                        public OpMan::UndoView,
                        public AnimMan::AnimView,
                        public AnimMan::Task,
                        public RefMan::RefView,
                        public CameraMan::CameraView,
                        public PrintMan::PrintView,
                        public EditMan::EditView,
                        public DocLib::DocGuard,
                        public DockWidgetMan::DockView,
                        public SpellMan::SpellView,
                        public SpeechMan::SpeechView,
                        public Scribble::ScribbleView,
                        public CanvasState,
                        public FindMan::FindView,
                        public IdeaStatusMan::IdeaStatusView,
                        public RealCameraMan::RealCameraView,
                        public ViewMan::ManagedFocusView,
                        public CanvasStateOwner
{
    Q_OBJECT
public:
    // How long an attached empty map waits before it opens its first idea.
    static constexpr int FirstIdeaDelayMilliseconds = 1000;
    static constexpr int RateTickMilliseconds = 1000;
    static constexpr int PostStartupDelayMilliseconds = 100;
    // Whether the fit made a moment after the document was attached has been made.
    bool postStartupTasksDone() const { return m_postStartupTasksDone; }

    MindmapViewImpl(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                    DocLib::Doc *document);
    ~MindmapViewImpl() override;

    Canvas *canvas() const;
    CanvasView *canvasView() const;
    // The held document, null when there is none or it is of another kind.
    Document::DocumentObj *document() const;
    Document::LayeredNode *documentNode() const;
    Document::IdeaMapStyle *mapStyle() const;
    QPoint contextMenuPos() const { return m_contextMenuPos; }
    int selectionBatchDepth() const { return m_selectionBatchDepth; }
    int canvasChangeCount() const { return m_canvasChangeCount; }
    int cameraUpdateCount() const { return m_cameraUpdateCount; }
    int pinchCount() const { return m_pinchCount; }
    QTimer *rateTimer() { return &m_rateTimer; }

    // --- the selection command frame ---
    bool hasSelection() const override;
    OrvanUtil::OperationStack *undoStack() const;
    // The layer the view shows.
    int currentLayer() const override;
    // A batch holds back selectionChanged() until its outermost end, which emits it once
    // when a change was reported inside.
    void beginSelectionBatch();
    void endSelectionBatch();
    void suspendCanvasUpdates();
    void resumeCanvasUpdates();
    void closeCanvasTitleEditors();
    // Arranges again, each once, the subtrees of the central ideas of the selected ideas.
    void rearrangeSelectedCentralIdeas();
    void setZoom(double zoom);

    // --- printing: the whole map scaled onto one page ---
    QList<QPicture> printPages(const QRect &page, bool withAllTitles, QProgressDialog *progress) override;
    QObject *printSettings() override;
    QString printDocName() override;
    void printMessage(int level, const QString &text) override;
    bool prefersLandscape() override;
    QString orientationNote() override;

    // --- document view ---
    void postStartup() override;
    void disconnectDocument() override;
    QImage image() const override;
    QImage imageFitting(const QSize &size) const override;
    bool hasImage() const override { return true; }
    QPicture picture(bool exportMode) const override;
    bool hasPicture() const override { return true; }
    // --- the image map a web export puts over the map's picture ---
    // The ideas' areas when the document has a web export style, else empty.
    QString imageMap() const override;
    void commitPendingEdits() override;
    void setReadOnly(bool readOnly) override;
    bool isEditBlocked() const override;
    QAbstractScrollArea *scrollArea() const override;
    QString viewName() const override;
    QPixmap viewPixmap() const override;
    void setLogicalDpiScale(double factor) override;

    // --- document container ---
    void commitEdits() override;
    void docChanged(QObject *oldDoc, QObject *newDoc) override;

    // --- undo view ---
    OrvanUtil::OperationStack *operationStack() const override;
    void refreshDocument(int value) override;
    void clearOperationStack() override;
    // True while a title editor is open: the first Undo only closes it.
    bool hasOwnUndo() const override;
    void ownUndo() override;

    // --- animation: the animation manager's names for the arrangement commands ---
    bool isAnimating() const override;
    void startAnimation() override;
    void stopAnimation() override;
    void autoArrange() override;
    bool isContinuousAutoArrange() const override;
    void setContinuousAutoArrange(bool on) override;
    void activate(QObject *owner) override;
    void deactivate() override;
    void tick(double elapsedMs) override;

    // --- camera: the zoom steps the wheel uses ---
    bool canZoom() const override { return true; }
    void zoomIn() override;
    void zoomOut() override;
    void zoomToFit() override;
    bool canZoomToFit() const override { return true; }
    bool hasZoomFactor() const override { return true; }
    double zoomFactor() const override;
    double maximumZoomFactor() const override;
    double minimumZoomFactor() const override;

    // --- presentation and camera hooks: the presenter steps through the ideas, unfolding,
    // turning towards and fitting as it goes; the camera manager zooms, turns and tilts ---
    bool hasPresentableContent() override;
    bool preparePresentation(Document::PresentationStyle *style) override;
    bool beginPresentation() override;
    bool endPresentation() override;
    bool firstIdea() override;
    bool nextIdea() override;
    bool previousIdea() override;
    bool presentationZoomIn() override;
    bool presentationZoomOut() override;
    // Set by the presenter's zoom buttons until the next preparation: steps then keep the
    // zoom the presenter chose.
    bool isPresentationZoomedByUser() const { return m_presentationZoomedByUser; }
    QVariantAnimation *rotationAnimation() const;
    // The turn towards an idea standing at (dx, dy) from its central idea, in degrees;
    // straight below is 0, to the right 90.
    static double turnAngle(double dx, double dy);
    // How long a turn from one angle to another lasts; the longer the turn, the slower.
    static int turnDuration(double fromDegrees, double toDegrees);
    void findRotationCenter() override;
    bool canFindRotationCenter() const override { return true; }
    void setZoomFactor(double zoom) override;
    bool supportsThreeD() const override { return true; }
    bool canEnableThreeD() const override { return true; }
    bool isThreeDEnabled() const override;
    void setThreeDEnabled(bool on) override;
    bool canRotate() const override { return true; }
    bool canTilt() const override { return true; }
    void setRotation(int hundredths) override;
    void setRotation(double hundredths) override;
    void setTilt(int hundredths) override;
    void setTilt(double hundredths) override;
    double rotation() const override;
    double tilt() const override;
    // Turning by itself only shows in 3-D.
    bool canAutoRotate() const override { return isThreeDEnabled(); }
    bool isAutoRotating() const override;
    void setAutoRotating(bool on) override;
    void setRotationCenter(const QPointF &scenePoint);
    QPointF rotationCenter() const override;
    void centerOn(const QPointF &scenePoint) override;
    // Scrolls so that the rectangle shows with 50 pixels to spare each way.
    void ensureVisible(const QPointF &topLeft, int width, int height);

    // --- selection feature hooks: find, idea status, tool bars, references, the webcam
    // and the paint window ---
    QString searchText() const override;
    bool canFind() const override;
    bool canReplace() const override { return false; }
    bool canFindBackward() const override { return true; }
    bool canMarkAll() const override { return true; }
    // flags: 0x1 whole words, 0x2 case sensitive, 0x4 forward, 0x8 select all matches,
    // 0x10 from the beginning. Answers how many were selected.
    int find(const QString &text, int flags) override;
    void clearFind() override;
    // Whether the title matches the text as find() takes it: a text with "*" is a wildcard
    // pattern found anywhere.
    static bool titleMatches(const QString &title, const QString &text, int flags);
    int currentStatus() const override;
    bool canSetStatus() const override;
    void setStatus(int status) override;
    QObject *ideaMapStyle() const override;
    QList<Global::Enums::ToolBarKey> toolBars() const override;
    // A reference idea titled "[Reference Title]" beside the selection or the canvas's middle;
    // the null QUuid when none was made.
    QUuid addReferenceIdea();
    QUuid newBibRef() override { return addReferenceIdea(); }
    bool canNewBibRef() const override { return !isEditBlocked(); }
    bool canInsertImage() const override { return true; }
    void insertImage(const QImage &picture) override;
    // Spell checking and reading aloud: a run starts by listing its ideas and hands out their
    // title editors one at a time; a position is the index of the last one given, -1 first.
    QVariant firstSpellPosition();
    QVariant firstSpeechPosition();
    int spellChunkCount() const { return m_spellCheckIdeaIds.size(); }
    QVector<QUuid> spellCheckIdeaIds() const { return m_spellCheckIdeaIds; }
    QVector<QUuid> speechIdeaIds() const { return m_speechIdeaIds; }
    // The next title to read, with its position in next; null, and an invalid next, at the end.
    QTextEdit *nextSpellChunk(const QVariant &position, QVariant *next);
    QTextEdit *nextSpeechChunk(const QVariant &position, QVariant *next);
    bool canStartTextRun() const;
    // The map as the spell-check job of a run (hasSelection above answers for it too): the
    // titles above, each through its title editor's spelling adapter.
    QVariant startJob() override;
    QPair<QVariant, SpellCheckerLib::SpellCheckChunk *> nextChunk(const QVariant &position) override;
    void finishJob(bool) override {}
    // Read aloud as a speech job: the titles listed at the start, each read in its open title
    // editor.
    QVariant speechJobStart() override;
    std::pair<QVariant, SpeechLib::SpeechChunk *> speechJobChunk(const QVariant &position) override;
    // The picture of the one selected idea to paint on; null for none or several.
    QImage image(const QSize &size) const override;
    // The painted picture becomes the one selected idea's shape, or a new image idea in the
    // middle of the view when none is selected; refused while editing is blocked or with
    // several ideas selected.
    bool setImage(const QImage &picture) override;
    // The one selected idea's identity; null for none or several.
    QUuid imageSource() const override;
    // The picture goes to the idea it was painted for, even when the selection moved on; with
    // no such idea (none, or deleted meanwhile) it becomes a new image idea.
    bool setImageFor(const QUuid &source, const QImage &picture) override;

    // --- view state ---
    using DocWindowMan::DocViewFrame::stateChanged;
    void stateChanged(int flags) override;
    void modeChanged() override;
    void displayOptionsChanged(int) override {}
    QWidget *ownerWindow() const override;
    QWidget *ownerWidget() const override;
    bool isOneViewFullSize() const override;
    OrvanBase::Container *ownerContainer() const override;
    bool isTextViewShown() const override;

    // --- interface: modes ---
    bool isCreateLinks() const override;
    bool isCreateIdeas() const override;
    bool isCreateLinkedIdeas() const override;
    bool isRotateAndTilt() const override;
    bool isStickyIdeas() const override;
    bool isPresentationMode() const override;

    // --- interface: style queries ---
    bool hasSelectedLinks() const override;
    int selectedLinkLineColorAlgorithm() const override;
    int defaultLinkLineColorAlgorithm() const override;
    QList<ShapeLib::Shape *> shapeNodes() const override;
    ShapeLib::Shape *selectedIdeasShape() const override;
    ShapeLib::Shape *shapeNodeById(const QUuid &id) const override;
    QList<QColor> fillColorPalette() const override;
    QList<QColor> ideaLineColorPalette() const override;
    QList<QColor> lineColorPalette() const override;
    ColorAnswer selectedItemsFillColor() const override;
    int selectedItemsFillStyle() const override;
    int selectedItemsLineWidth() const override;
    ColorAnswer selectedItemsLineColor() const override;
    ColorAnswer selectedIdeasLineColor() const override;
    int selectedLinksDirection() const override;
    int selectedLinksArrowStyle() const override;
    int selectedIdeasTitleLocation() const override;
    int selectedIdeasOrientation() const override;
    int selectedIdeasSubtreeLayout() const override;
    int automaticFillColorAlgorithm() const override;
    int canCollapseSelectedSubtrees() const override;
    int canExpandSelectedSubtrees() const override;
    bool hasStyleIdeas() const override;
    bool hasStyleLinks() const override;
    bool isSingleIdeaSelected() const override;
    bool canSetSubtreeLayout() const override;

    // --- interface: selection queries ---
    bool canSelectSameLevelIdeas() const override;
    bool canSelectSameTypeIdeas() const override;
    bool canSelectSameColorIdeas() const override;
    bool canSelectSameStatusIdeas() const override;
    bool canSelectSubtreeIdeas() const override;
    bool canSelectSubtreeLinks() const override;
    bool canSelectConnectedIdeas() const override;
    bool canCollapseEverythingButSubtreeIdeas() const override;
    bool canCollapseEverythingButNextSubtreeIdeas() const override;
    bool canCollapseEverythingButPreviousSubtreeIdeas() const override;
    bool canSelectAllIdeas() const override;
    bool canSelectAllLinks() const override;
    bool canAddLinkPoint() const override;
    bool canRemoveLinkPoint() const override;

    // --- interface: display switches ---
    bool showNumberLabels() const override;
    bool showIdeaTypeLabels(IdeaNodeType kind) const override;
    bool showIdeaPoints() const override;
    bool showWordCount() const override;
    bool showLocks() const override;
    bool showTouchPoints() const override;
    bool showUpdateRate() const override;
    bool showModifiedAge() const override;

    // --- interface: menus and counts ---
    void fillIdeaStylePopup(QMenu *menu, int iconSize) override;
    void fillLinkStylePopup(QMenu *menu, int iconSize) override;
    void fillSelectionMenu(QMenu *menu, UIUtil::PieMenu *pieMenu, bool ideaEntries, bool linkEntries,
                           bool titleEditor) override;
    void fillNewIdeaMenu(QMenu *menu, bool contextMenu) override;
    int visibleIdeaCount() const override;
    int visibleLinkCount() const override;
    int selectedIdeaCount() const override;
    int selectedLinkCount() const override;
    int selectedCentralIdeaCount() const override;

signals:
    void layerChanged();
    void layerChanged(int layer);
    void layerNameChanged(int layer, const QString &name);
    void selectionChanged();
    void textChanged();
    void cursorPositionChanged();
    void rotChanged(double rotation);
    void tiltChanged(double tilt);
    void zoomChanged(double zoom);
    void threeDEnabledChanged(bool on);
    void rightClicked();
    void leftClicked();
    void doubleClicked();
    void escapeHit();
    void swipeLeft();
    void swipeRight();
    void swipeUp();
    void swipeDown();

public slots:
    void refresh(bool force) override;
    void reload() override;
    void onDocViewFrameDeactivated() override;
    void postStartupDelayedTasks();
    void simulateDoubleClick();

    void handleCanvasChanged(const QList<QRectF> &region);
    void handlePinched();
    void handleCanvasRateTimerTimeout();
    void handleWheelDelta(int delta, Qt::KeyboardModifiers modifiers);
    void emitSelectionChanged();
    void handleDocumentSelectionChanged();
    void handleLayerDeleted();
    void handleUndoKeyPressed();
    void handleRedoKeyPressed();
    void handleValueChangedRotationAnimation(const QVariant &value);
    void showCanvasContextMenu(const QPoint &pos);
    void showCanvasContextPieMenu(const QPoint &pos);
    void showSelectionContextMenu(const QPoint &pos);
    void showSelectionContextPieMenu(const QPoint &pos);

    // --- modes ---
    void setCreateLinks(bool on) override;
    void setCreateIdeas(bool on) override;
    void setCreateLinkedIdeas(bool on) override;
    void setRotateAndTilt(bool on) override;
    void setStickyIdeas(bool on) override;
    void setPresentationMode(bool on) override;

    // --- style commands ---
    void setDefaultLinkLineColorAlgorithm(int algorithm) override;
    void setFillColor(const QColor &colour) override;
    void setFillStyle(int style) override;
    void setLineColor(const QColor &colour) override;
    void setIdeaLineColor(const QColor &colour) override;
    void setLineColorToTransparent();
    void setItemLineWidth(int width) override;
    void setShape(const QUuid &id) override;
    void setLinkDirection(Orvan::Global::Enums::Direction direction) override;
    void setLinkArrowStyle(Orvan::Global::Enums::ArrowStyle style) override;
    void setLinkDirectionAndArrowStyle(Orvan::Global::Enums::Direction direction,
                                       Orvan::Global::Enums::ArrowStyle style) override;
    void setLinkLineStyle(Orvan::Global::Enums::LineStyle style) override;
    void setLinkLineColorAlgorithm(Orvan::Global::Enums::LinkLineColorAlgorithm algorithm) override;
    void setLinkTitleFillColorAlgorithm(Orvan::Global::Enums::LinkTitleFillColorAlgorithm algorithm) override;
    void setLinkTitleLocation(Orvan::Global::Enums::LinkTitleLocation location) override;
    void setUseGraduatedLineWidth(bool on) override;
    void setUseGraduatedLineWidth();
    void setDontUseGraduatedLineWidth();
    void setTitleLocation(Orvan::Global::Enums::TitleLocation location) override;
    void setUseAutomaticFillColor(bool on) override;
    void setAutomaticFillColorAlgorithm(Orvan::Global::Enums::AutoFillTextColorAlgorithm algorithm) override;
    void setLinkLineColorAlgorithmNone();
    void setLinkLineColorAlgorithmGradient();
    void setLinkLineColorAlgorithmUpIdea();
    void setLinkLineColorAlgorithmDownIdea();
    void setLinkLineStyleNormal();
    void setLinkLineStyleOrganic();
    void setLinkTitleFillColorAlgorithmNone();
    void setLinkTitleFillColorAlgorithmLink();
    void setLinkTitleFillColorAlgorithmCanvas();
    void setLinkTitleLocationCentered();
    void setLinkTitleLocationAlong();
    void setLinkTitleLocationHidden();
    void setDefaultIdeaStyleFromIdea();
    void setDefaultLinkStyleFromLink();
    void centerAlignTitle() override;
    void underneathAlignTitle() override;
    void aboveAlignTitle() override;

    // --- display switches ---
    void setShowNumberLabels(bool on) override;
    void setShowIdeaTypeLabels(Orvan::Document::IdeaNodeTypes::IdeaNodeType kind, bool on) override;
    void setShowIdeaPoints(bool on) override;
    void setShowWordCount(bool on) override;
    void setShowLocks(bool on) override;
    void setEnableShowTouchPoints(bool on) override;
    void setEnableShowUpdateRate(bool on) override;
    void setShowModifiedAge(bool on) override;

    // --- the selected items' editors ---
    void selectedItemsAction() override;
    void selectedItemsEditAction() override;
    void selectedItemsEditCloseAction() override;
    void selectedItemsTitleEditAction() override;
    void selectedItemsTitleEditCloseAction() override;

    // --- commands of the structure, visibility, arrangement and link Parts, which come
    // with their own changes: until then they do nothing ---
    void setOrientation(Orvan::Global::Enums::Orientation orientation) override;
    void setSubtreeLayout(Orvan::Global::Enums::SubtreeLayout layout) override;
    void setRenumberOrientation(Orvan::Global::Enums::Orientation orientation) override;
    void setIsStyleIdeas(bool on) override;
    void setIsStyleLinks(bool on) override;
    void setTaskDone(bool on) override;
    void taskDoneItems() override;
    void taskUndoneItems() override;
    void setIsLocked(bool on) override;
    void lockItems() override;
    void unlockItems() override;
    void rotateClockwise() override;
    void rotateCounterClockwise() override;
    void mirrorHorizontal() override;
    void mirrorVertical() override;
    void turnLinkIntoCurve() override;
    void turnLinkIntoPolygon() override;
    void reverseLinkDirection() override;
    void setIsCentral() override;
    void setSubtreeLayoutStar() override;
    void setSubtreeLayoutSimpleListLeft() override;
    void setSubtreeLayoutSimpleListRight() override;
    void setSubtreeLayoutSimpleListAlternating() override;
    void setSubtreeLayoutTopDown() override;
    void setSubtreeLayoutBottomUp() override;
    void setSubtreeLayoutLeftToRight() override;
    void setSubtreeLayoutRightToLeft() override;
    void setSubtreeLayoutSideways() override;
    void setSubtreeLayoutSandwich() override;
    void setRenumberClockwise() override;
    void setRenumberCounterClockwise() override;
    void changeLinkToReference() override;
    void changeLinkToLink() override;
    void selectSameLevelIdeas() override;
    void selectSameTypeIdeas() override;
    void selectSameColorIdeas() override;
    void selectSameStatusIdeas() override;
    void selectSubtreeIdeas() override;
    void selectSubtreeLinks() override;
    void selectConnectedIdeas() override;
    void collapseSubtreeIdeas() override;
    void expandSubtreeIdeas() override;
    void expandEntireSubtreeIdeas() override;
    void collapseEverythingButSubtreeIdeas() override;
    void collapseEverythingButNextSubtreeIdeas() override;
    void collapseEverythingButPreviousSubtreeIdeas() override;
    void selectAllIdeas() override;
    void selectAllLinks() override;
    void addLinkPoint() override;
    void addLinkPoint(double x, double y) override;
    void removeLinkPoint() override;
    void removeLinkPoint(double x, double y) override;
    void explode() override;
    void splitIdeas() override;
    void joinIdeas() override;
    void addTextIdeaAt(const QPoint &viewPos) override;
    void addHyperlinkIdeaAt(const QPoint &viewPos) override;
    void addTOCIdeaAt(const QPoint &viewPos) override;
    void addBibIdeaAt(const QPoint &viewPos) override;
    void addBibRefIdeaAt(const QPoint &viewPos) override;
    void selectedItemsConvertNode(Orvan::Document::IdeaNodeTypes::IdeaNodeType kind) override;

    // --- structure, visibility and marking commands of the interface's frame block ---
    void selectedIdeasArrange() override;
    void setSubtreeIdeasExpanded(bool expand) override;
    void setSubtreeIdeasVisibility(bool visible) override;
    void showAllIdeas() override;
    void setSelectedItemsShowInTextView(bool show) override;
    void setSelectedItemsShowTitleInTextView(bool show) override;
    void setSelectedIdeaRequiredWordCount(int count) override;

    // --- layers: the manager's queries and commands, the shown layer being this view's own ---
    int noOfLayers() const override;
    QStringList layerNames() const override;
    Document::LayeredNode *mapNode() const;
    bool canDeleteLayer() const override;
    bool canGoToNextLayer() const override;
    bool canGoToPreviousLayer() const override;
    void setCurrentLayer(int layer) override;
    void setLayerName(int layer, const QString &name) override;
    void setLayerNames(const QStringList &names) override;
    void addEmptyLayer() override;
    void addDuplicateLayer(bool showIdeas) override;
    void addDuplicateLayer();
    void deleteLayer(int layer) override;
    void nextLayer() override;
    void previousLayer() override;
    void showSelectedIdeasOnLayerActionClicked(QAction *action) override;
    void showSelectedIdeasOnlyOnCurrentLayerActionClicked() override;

    // --- linking from the selection and the rotation centre ---
    void startLinkingFromSelectedIdea() override;
    void startAutoLinkFromSelectedIdea() override;
    void stopLinking() override;
    void setRotationCenterAtPos() override;

    // --- visibility, text view and marking commands beyond the interface ---
    void showSelectedItemsInTextView();
    void showSelectedItemsTitleInTextView();
    void setIsStyleIdeas();
    void unsetIsStyleIdeas();
    void setIsStyleLinks();
    void unsetIsStyleLinks();
    // Fills the body of every selected text idea that has none.
    void setText(const QString &text);

    // --- structure commands beyond the interface ---
    // Removes from the selected reference links the point nearest where the menu was asked for.
    void removeVertexToSelectedLinkAtContextMenuPos();
    // Scales ideas and steps the line width of links; factors near 1 change nothing.
    void scale(double factor);
    // For the convert menu: the sending action's data is the kind.
    void onConvertSelectedItemsTriggered(bool checked);

    // --- clipboard, fonts and arrangement ---
    void editCopy() override;
    void editCut() override;
    void editDelete() override;
    void editSelectAll() override;
    void editPaste() override;
    void editPasteAtPos() override;
    void editPasteAtPos(const QPoint &scenePos) override;
    void pasteOntoIdea() override;
    void setItemsFont(const QFont &font) override;
    void setItemsFontFamily(const QString &family) override;
    void setItemsFontBold(bool on) override;
    void setItemsFontItalic(bool on) override;
    void setItemsFontUnderline(bool on) override;
    void setItemsFontSize(int pointSize) override;
    void setItemsTextColor(const QColor &colour) override;
    void enlargeFont() override;
    void shrinkFont() override;
    void editExpand() override;
    void editShrink() override;
    void editFitTitle() override;
    void startContinuousAutoArrange() override;
    void stopContinuousAutoArrange() override;
    void arrangeMap() override;
    void setAnimated(bool on) override;

public:
    bool canInsertFromMimeData(const QMimeData *data) const override;
    QFont currentFont(bool &same) const override;
    QString currentFontFamily() const override;
    int currentFontSize() const override;
    QColor currentTextColor(bool &same) const override;
    int isFontBold() const override;
    int isFontItalic() const override;
    int isFontUnderline() const override;
    bool isContinuousAutoArranging() const override;
    bool isAnimated() const override;
    // The deletion pass of Cut and Delete; its callers open the undo step.
    void deleteSelectedItems();
    // The edit manager's names for the same commands.
    bool canCopy() const override;
    void copy() override { editCopy(); }
    bool canPaste() const override;
    void paste() override { editPaste(); }
    bool canPasteAtPos() const override { return canPaste(); }
    void pasteAtPos() override { editPasteAtPos(); }
    bool canCut() const override;
    void cut() override { editCut(); }
    bool canDelete() const override;
    void deleteSelection() override { editDelete(); }
    bool canExpand() const override;
    void expand() override { editExpand(); }
    bool canShrink() const override { return canExpand(); }
    void shrink() override { editShrink(); }
    bool canFitTitle() const override { return canExpand(); }
    void fitTitle() override { editFitTitle(); }
    bool canSelectAll() const override;
    void selectAll() override { editSelectAll(); }
    bool canInsertMimeData(const QMimeData *data) const override { return canInsertFromMimeData(data); }
    bool canFormatText() const override;
    QFont currentFont() const override;
    QColor currentTextColor() const override;
    int isBold() const override { return isFontBold(); }
    int isItalic() const override { return isFontItalic(); }
    int isUnderlined() const override { return isFontUnderline(); }
    void setFont(const QFont &font) override { setItemsFont(font); }
    void setFontFamily(const QString &family) override { setItemsFontFamily(family); }
    using EditMan::EditView::setBold;
    using EditMan::EditView::setItalic;
    using EditMan::EditView::setUnderlined;
    void setBold(bool on) override { setItemsFontBold(on); }
    void setItalic(bool on) override { setItemsFontItalic(on); }
    void setUnderlined(bool on) override { setItemsFontUnderline(on); }
    void setFontSize(int pointSize) override { setItemsFontSize(pointSize); }
    void setTextColor(const QColor &colour) override { setItemsTextColor(colour); }
    void increaseFontSize() override { enlargeFont(); }
    void decreaseFontSize() override { shrinkFont(); }

private:
    // Applies the setter to every selected item, else the default setter to the map style,
    // inside one step; re-arranges the touched trees after a size change.
    template <typename ItemSetter, typename DefaultSetter>
    void formatItems(const QString &text, bool resizes, ItemSetter perItem, DefaultSetter perDefault);
    // The three size commands: one step around the canvas call.
    void resizeItems(const QString &text, void (Canvas::*command)());
    // The font of the selected items read through the reader: 1 when it holds for all, 0 when
    // for none, -1 when mixed.
    template <typename Reader>
    int selectedFontFlag(Reader read) const;
    bool pasteIdeaNodes(const QMimeData *data, const QPointF &scenePos);
    bool m_continuousAutoArrange = false;
    bool m_readOnlyBeforeArrange = false;
    QPointer<OrvanUtil::OperationStack> m_arrangeStack;

public:
    // A hyperlink idea titled "[Title]" next to the selection, opened for editing; the null
    // QUuid when none was made.
    QUuid addHyperlinkIdea();

    // --- the map's menus: the canvas menus and the ideas made at the menu's position ---
    // The canvas's pie menu: new ideas (context menus only), then the managers' entries.
    virtual void fillCanvasPieMenu(UIUtil::PieMenu *pie, bool contextMenu);

    // --- the frame's commands on the selection: new ideas at the context menu's place,
    // folding branches, hiding ideas on layers, and what may be pasted onto an idea ---
    int layerCount() const;
    bool canPasteOntoIdea(const QMimeData *data) const;
    void addImageIdeaAt(const QPoint &viewPos);
    void addLOIIdeaAt(const QPoint &viewPos);
    void addTableIdeaAt(const QPoint &viewPos);
    void addLOTIdeaAt(const QPoint &viewPos);
    // Collapses every idea of the selected ideas' trees that is neither on the way up to
    // one of them nor inside one.
    void collapseAllButSelectedBranches();
    // The point of the border that h in [0, 4) names, running clockwise from the top left
    // corner one side per unit.
    static QPointF explosionPoint(const QRectF &border, double h);
    void seedExplosion(quint32 seed) { m_explosionRandom.seed(seed); }
public slots:
    void addTextIdeaAtPos();
    void addHyperlinkIdeaAtPos();
    void addTOCIdeaAtPos();
    void addBibIdeaAtPos();
    void addBibRefIdeaAtPos();
    void addImageIdeaAtPos();
    void addLOIIdeaAtPos();
    void addTableIdeaAtPos();
    void addLOTIdeaAtPos();
    void createLayerForSelectedIdeas() override;
    void hideSelectedIdeasOnLayerActionClicked() override;
    // The answer Yes to the hiding question: only the ideas that blocked it stay selected.
    void handleYesPressed();
    // The status action's place among the status actions the selection menu showed last is
    // the status set on the selected ideas.
    void handleSelectedItemsChangeIdeaStatusClicked(QAction *action);
    void setStatusActions(const QVector<QAction *> &actions);
    // The menu's owner reads the chosen action's data; the map itself does nothing here.
    void stylePopupActivated();
    void insertIdeaIntoLinks();
    void hideTitle();
    void ensureIdeaVisible(const QUuid &id);
private:
    void addIdeaAtViewPoint(const QPoint &viewPos, void (Canvas::*make)(const QPointF &));
    void rearrangeIfAutoArranging();
    QRandomGenerator m_explosionRandom{QRandomGenerator::securelySeeded()};

public:
    // Whether some idea or link of the map is hidden on the current layer.
    bool hasHiddenItems() const;

private:
    // The parts of the selection menu, each over the selection in its order.
    void fillSelectionPieMenu(UIUtil::PieMenu *pie, bool ideaEntries);
    void fillConversionEntries(QMenu *menu, Document::IdeaNode *idea);
    void fillBranchEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas, int layer, bool offered);
    void fillTextViewEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas,
                             const QVector<Document::LinkNode *> &links, int layer, bool items, bool ideasOnly);
    void fillStyleTaskLockEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas,
                                  const QVector<Document::LinkNode *> &links, bool ideasOnly, bool linksOnly,
                                  bool locks);
    void fillAppearanceEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas,
                               const QVector<Document::LinkNode *> &links, bool ideaEntries, bool linkEntries,
                               bool arranged);
    void fillStatusEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void connectCanvas();
    void connectCanvasView();
    void registerFocus();
    void attachDocument(Document::DocumentObj *doc);
    // The selection-or-default rule of the int style queries: the common value of the
    // selected nodes the reader accepts, -1 when they differ, the default without any.
    template <typename Reader>
    int commonSelectionValue(int code, Reader read, int fallback) const;
    template <typename Reader>
    ColorAnswer commonSelectionColor(int code, Reader read, const QColor &fallback) const;
    // The live selected nodes of the type code, in selection order.
    QVector<Document::DrawableNode *> selectedNodes(int code) const;
    QVector<Document::IdeaNode *> selectedIdeas() const;
    QVector<Document::LinkNode *> selectedLinks() const;
    QVector<Document::IdeaNode *> selectedVisibleIdeas() const;
    // Counts the document's children of the type visible on the current layer, stopping
    // once enough are found.
    int countChildren(int code, bool selectedOnly, bool centralOnly, int enough = INT_MAX) const;
    QList<ShapeLib::Shape *> availableShapes() const;
    // The shape of the factory with the identity, else that of a shape node of the document.
    ShapeLib::Shape *findShape(const QUuid &id) const;
    // Whether a selected node of the type code has an empty title.
    bool selectionHasEmptyTitle(int code) const;
    // --- helpers of linking ---
    // The menu's global position, kept in the coordinates of the view's viewport.
    void rememberContextMenuPos(const QPoint &globalPos);
    // The one selected idea, links aside; null when none or several are selected.
    Document::IdeaNode *singleSelectedIdea() const;
    void setCreateLinksActionChecked(bool on);
    // --- helpers of the layer commands ---
    // Repaints suspended, a selection batch and the wait cursor around the operation; a
    // committing one ends the pending edits first.
    void runLayerOperation(bool commitEdits, const std::function<void()> &operation);
    void showLayer(int layer);
    // --- helpers of the visibility and selection commands ---
    void collapseSelectedSubtrees(const QString &text, bool collapse);
    // Whether a marking command may run: edits allowed, title edits ended, a selection left.
    bool closeTitleEditsForMarking();
    // The ideas among the map node's children that the layer shown shows: a person selects
    // only what they see.
    QVector<Document::IdeaNode *> mapIdeas() const;
    static bool isShownOnMap(const Document::DrawableNode *node, int layer);
    template <typename MakeRule>
    void selectMatchingIdeas(const QVector<Document::IdeaNode *> &sources, MakeRule makeRule);

    QPointer<Canvas> m_canvas;
    QPointer<CanvasView> m_canvasView;
    // Fits the map again while the window settles after start-up.
    QPointer<StartupFitFollower> m_fitFollower;
    int m_canvasChangeCount = 0;
    int m_cameraUpdateCount = 0;
    int m_pinchCount = 0;
    QTimer m_rateTimer;
    int m_selectionBatchDepth = 0;
    bool m_selectionChangePending = false;
    bool m_showUpdateRate = false;
    QPixmap m_viewIcon;
    QVector<QPointer<QAction>> m_statusActions;
    QPointer<QVariantAnimation> m_rotationAnimation;
    QPointer<UIUtil::SmoothScrollAreaAnimation> m_scrollAnimation;
    QPointer<Document::CanvasNode> m_canvasNode;
    QPointer<Document::Node> m_resourcesNode;
    QPointer<Document::LayeredNode> m_documentNode;
    QPointer<Document::DocumentSettings> m_documentSettings;
    QPointer<Document::IdeaMapStyle> m_ideaMapStyle;
    QPoint m_contextMenuPos;
    QTimer m_firstIdeaTimer;
    // Each document clears its undo history once, when a view first shows it after loading.
    bool m_attachedOnce = false;
    bool m_postStartupTasksDone = false;

    // --- presentation state ---
    struct CameraState
    {
        QPointF rotationCenter;
        double rotation = 0;
        double tilt = 0;
        bool threeD = false;
        double zoom = 1.0;
    };
    bool unfoldSelectedIdea();
    void turnTowardsNeighbourIdea(bool forward);
    // Scrolls the idea a step selected into view; answers whether the step moved.
    bool showSteppedIdea(bool moved);
    // Closes the open title editors, keeping the selection.
    void closeOpenTitleEdits();
    QVector<QUuid> textRunIdeas(bool spelling) const;
    QTextEdit *nextTitleChunk(const QVector<QUuid> &ids, const QVariant &position, QVariant *next);
    QVector<QUuid> m_spellCheckIdeaIds;
    QVector<QUuid> m_speechIdeaIds;
    // Leaving sticky mode unfolds and arranges what was stuck together, as one step.
    void endStickyMode();
    // A new idea made by the canvas beside the first selected idea, else beside the middle of
    // the canvas, titled and opened; the null QUuid when none was made.
    QUuid addIdeaBesideSelection(Document::IdeaNode *(Canvas::*create)(const QPointF &), const QString &title);
    // The middle of what the view shows, in whole scene units.
    QPointF viewCentreInScene() const;
    void giveIdeaPaintedPicture(Document::IdeaNode *idea, const QImage &picture);
    bool m_rotateInPresentation = false;
    bool m_fitMapInPresentation = false;
    bool m_tiltInPresentation = false;
    bool m_presentationZoomedByUser = false;
    CameraState m_savedCameraState;
    // --- the neighbour branch and link points at the menu's position ---
public slots:
    // Adds to the selected reference links a point where the last context menu was asked for.
    void addVertexToSelectedLinkAtContextMenuPos();
private:
    void collapseEverythingButNeighbourBranch(bool next);
    // Where the last context menu was asked for, as the map's own point.
    QPointF contextMenuMapPoint() const;
};

} // namespace MMView
} // namespace Orvan
