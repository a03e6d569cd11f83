/*
 * Keeps a window's map commands, selectors and menus in step with the map view in focus. Focus
 * attaches a view, whose signals then lead to refreshControls for a full update or to the layer
 * controls alone. Undo and redo take a shorter path: aspectsOfStep reduces the step to a set of
 * bits, and refreshSelectors reads just those selectors again. Changes of document move the
 * connections to the new document's style, resources and undo stack. While controls are being
 * written the manager blocks its own signals, and unblockedView returns null for that time, so a
 * slot set off by a control finds no view to change.
 */
#include "mapview/manager/MindmapViewManager.h"

#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/Node.h"
#include "document/model/NodeOp.h"
#include "document/model/NodeOpTypes.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/docs/DocContainer.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/CameraView.h"
#include "framework/views/PopupMenuProvider.h"
#include "mapview/frame/MindmapView.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QUndoCommand>

namespace Orvan {
namespace MMView {

namespace {

using namespace MapCommandKeys;

// Compares first, so a control already in the wanted state gets no call. Callers name the type
// themselves: the widget members are smart pointers, from which Control could not be deduced, but
// they convert to the plain pointer.
template <class Control>
void setEnabledIfChanged(Control *control, bool enabled)
{
    if (control && control->isEnabled() != enabled)
        control->setEnabled(enabled);
}

void setEnabled(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

void setChecked(QAction *action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

} // namespace

MindmapViewManager::MindmapViewManager(QObject *container)
    : Manager(ManagerCode, container)
    , DocGuard(container, tr("IdeamapViewManager"))
    , m_widgets(new MindmapViewManagerUIWidgets)
{
    setObjectName(QStringLiteral("MindmapViewManager"));
}

MindmapViewManager::~MindmapViewManager()
{
    // Runs while m_widgets still exists, since members are destroyed only after this body.
    clearUI();
}

// Stores a factory function, so nothing is created yet. When the table runs it for a container,
// the new manager is also set on that container before it is handed back.
void MindmapViewManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::MapView, [](OrvanBase::Container *container) {
        auto *manager = new MindmapViewManager(container);
        container->setMindmapViewManager(manager);
        return manager;
    });
}

// docLocked and docUnlocked compare a lock's holder with this text, and the constructor passes the
// same text to DocGuard. Change both together, or the manager no longer recognises its own locks.
QString MindmapViewManager::name() const
{
    return tr("IdeamapViewManager");
}

DocWindowMan::DocViewFrame *MindmapViewManager::createDocViewFrame(QWidget *parent, const char *name,
                                                                  Qt::WindowFlags flags, QObject *container,
                                                                  DocLib::Doc *document)
{
    return new MindmapViewImpl(parent, name, flags, container, document);
}

void MindmapViewManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

// Deletes the controls but leaves m_widgets itself in place. An entry that was never created is
// null, and deleting null does nothing. A new control of this manager has to be added to the list
// to be deleted here.
void MindmapViewManager::clearUI()
{
    if (!m_widgets)
        return;
    MindmapViewManagerUIWidgets &w = *m_widgets;
    const QList<QObject *> controls = {
        w.showSectionNumber,    w.textIdeas,           w.hyperlinkIdeas,      w.tableOfContentsIdeas,
        w.referenceListIdeas,   w.referenceIdeas,      w.tableIdeas,          w.listOfTableIdeas,
        w.imageIdeas,           w.listOfImageIdeas,    w.ideaTypeLabelsMenu,  w.showLockedItems,
        w.showWordCount,        w.linkIdeas,           w.createIdeas,         w.createLinkedIdeas,
        w.rotateAndTiltMode,    w.stickyIdeasMode,     w.showSubtree,         w.hideSubtree,
        w.showStyleToolBars,    w.showViewToolBars,    w.ideaShapeComboBox,   w.ideaShapeColorComboBox,
        w.ideaFillStyleComboBox, w.linkLineColorComboBox, w.linkLineWidthComboBox, w.linkStyleComboBox,
        w.autoFillColorLevel,   w.autoFillColorPriority, w.showTouchPoints,   w.showModificationDate,
        w.showUpdateRate,       w.explodeIdeas,        w.shapeGallery,        w.shapeGalleryGroup,
        w.layoutGallery,        w.layoutGalleryGroup,  w.mindmapSettings,     w.selectSameLevelIdeas,
        w.selectSameStatusIdeas, w.selectSameTypeIdeas, w.selectSameColorIdeas, w.selectSubtreeIdeas,
        w.selectSubtreeLinks,   w.selectConnectedIdeas, w.selectAllIdeas,     w.selectAllLinks,
        w.addLayer,             w.deleteLayer,         w.nextLayer,           w.previousLayer,
        w.renameLayer,          w.ideaVisibilityMenu,  w.currentLayerBox};
    // Deleting one control can take others with it (the shape list goes with its box): hold
    // them weakly while deleting.
    QList<QPointer<QObject>> alive;
    for (QObject *control : controls)
        alive.append(control);
    for (const QPointer<QObject> &control : qAsConst(alive))
        delete control.data();
}

// The registry is keyed by the command's name with the Group suffix, so callers pass the bare
// name. The result is null without a container, for an unknown name, and when the registered
// object is not an action.
QAction *MindmapViewManager::action(const QString &name) const
{
    OrvanBase::Container *owner = container();
    const OrvanBase::UIWidgetRegistry::Entry *entry =
        owner ? owner->registry()->entry(name + QLatin1String(Group)) : nullptr;
    return entry ? qobject_cast<QAction *>(entry->object.data()) : nullptr;
}

// m_mapView is held as a plain QObject, so the view's interface is reached by a dynamic_cast. The
// result is null while no view is attached, which callers have to expect.
MindmapView *MindmapViewManager::currentMapView() const
{
    return dynamic_cast<MindmapView *>(m_mapView.data());
}

// The manager's blocked signals double as a flag that it is writing to its controls. A slot that
// changes the map should ask for the view here: when refreshControls checks an action and its
// toggled signal comes back, the answer is null and the map stays untouched.
MindmapView *MindmapViewManager::unblockedView() const
{
    return signalsBlocked() ? nullptr : currentMapView();
}

QMainWindow *MindmapViewManager::mainWindow() const
{
    OrvanBase::Container *owner = container();
    return owner ? owner->mainWindow() : nullptr;
}

// Null when the container has no pop-up menu manager or no main window, so each caller tests the
// result before using it.
QMenu *MindmapViewManager::popupMenu(int id) const
{
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                          OrvanBase::ManagerKind::PopupMenus);
    QMainWindow *window = mainWindow();
    return menus && window ? menus->menu(id, window) : nullptr;
}

// --- document tracking ---

void MindmapViewManager::newWindow(QObject *window)
{
    Manager::newWindow(window);
    auto *documents = dynamic_cast<DocLib::DocContainer *>(window);
    if (!documents)
        return;
    OrvanBase::connectByName(window, "docPtrChanged(Orvan::DocLib::Doc*,Orvan::DocLib::Doc*)", this,
                             "handleDocPtrChanged(Orvan::DocLib::Doc*,Orvan::DocLib::Doc*)", Qt::UniqueConnection);
    // The window may already hold a document, for which no change signal will come, so it is taken
    // up here as if it had just replaced none.
    handleDocPtrChanged(nullptr, qobject_cast<DocLib::Doc *>(documents->doc()));
}

// Lets go of the old document before taking up the new one; otherwise undo steps and style changes
// of a document no longer shown would still refresh the controls. Either argument may be null or
// another kind of document, in which case its half is skipped.
void MindmapViewManager::handleDocPtrChanged(DocLib::Doc *oldDoc, DocLib::Doc *newDoc)
{
    if (auto *old = qobject_cast<Document::DocumentObj *>(oldDoc)) {
        if (Document::DocumentSettings *settings = old->documentSettings()) {
            if (Document::IdeaMapStyle *style = settings->ideaMapStyle())
                style->disconnect(this);
        }
        if (Document::Node *resources = old->resourcesNode())
            resources->disconnect(this);
        if (OrvanUtil::OperationStack *stack = old->undoStack())
            stack->disconnect(this);
    }
    auto *document = qobject_cast<Document::DocumentObj *>(newDoc);
    if (!document)
        return;
    Document::DocumentSettings *settings = document->documentSettings();
    m_ideaMapStyle = settings ? settings->ideaMapStyle() : nullptr;
    if (Document::IdeaMapStyle *style = m_ideaMapStyle.data()) {
        using Style = Document::IdeaMapStyle;
        // The same document can be announced more than once, by newWindow and by the window's
        // signal. Unique connections keep a handler from running twice for one change; Qt supports
        // them for member functions, not for lambdas.
        const auto unique = Qt::UniqueConnection;
        connect(style, &Style::defaultIdeaFillColorChanged, this, &MindmapViewManager::defaultIdeaFillColorChanged,
                unique);
        connect(style, &Style::defaultLinkLineColorChanged, this, &MindmapViewManager::defaultLinkLineColorChanged,
                unique);
        connect(style, &Style::defaultIdeaShapeNameChanged, this, &MindmapViewManager::defaultIdeaShapeNameChanged,
                unique);
        connect(style, &Style::defaultLinkLineWidthChanged, this, &MindmapViewManager::defaultLinkLineWidthChanged,
                unique);
        connect(style, &Style::defaultIdeaFillStyleChanged, this, &MindmapViewManager::defaultIdeaFillStyleChanged,
                unique);
        connect(style, qOverload<>(&Style::defaultFillColorPaletteChanged), this,
                &MindmapViewManager::defaultFillColorPaletteChanged, unique);
        connect(style, qOverload<>(&Style::defaultLineColorPaletteChanged), this,
                &MindmapViewManager::defaultLineColorPaletteChanged, unique);
    }
    if (OrvanUtil::OperationStack *stack = document->undoStack())
        connect(stack, &OrvanUtil::OperationStack::indexChanged, this, &MindmapViewManager::handleHistoryStep,
                Qt::UniqueConnection);
    m_resourcesNode = document->resourcesNode();
    if (Document::Node *resources = m_resourcesNode.data()) {
        connect(resources, &Document::Node::childRegistered, this, &MindmapViewManager::handleResourceAdded,
                Qt::UniqueConnection);
        connect(resources, &Document::Node::childDeleted, this, &MindmapViewManager::handleResourceDeleted,
                Qt::UniqueConnection);
    }
}

// An undone or redone step changes the selection's look without changing the selection.
// A new step is left alone: the command that made it has set the selectors already (a new
// default, for one, shows the default rather than the selection's value).
void MindmapViewManager::handleHistoryStep()
{
    // sender() is set only while a signal is being delivered, so this slot does nothing when
    // called directly. Both depths are 0 for a newly made step, which ends here as well.
    auto *stack = qobject_cast<OrvanUtil::OperationStack *>(sender());
    if (!stack || (stack->undoDepth() == 0 && stack->redoDepth() == 0))
        return;
    // The step undone now stands at the new index; the one redone just below it.
    const int at = stack->undoDepth() > 0 ? stack->index() : stack->index() - 1;
    // Undoing the step at position 4 leaves the index at 4, and redoing it moves the index to 5;
    // in both cases at is 4. When the stack has no command there, the null step counts as a change
    // of everything.
    const int aspects = aspectsOfStep(stack->command(at));
    if (aspects != 0)
        refreshSelectors(aspects);
    // A step may bring back or take away a layer; the layer controls cost only the layers.
    refreshLayerControls(currentMapView());
}

// Turns a step into the set of selectors that may show something else after it. Steps can be
// nested, so it calls itself for the children and joins their bits. A step grouping a fill colour
// change with a title change gives only the fill colour and fill style bits, as the title adds 0.
int MindmapViewManager::aspectsOfStep(const QUndoCommand *step)
{
    if (!step)
        return AllAspects;
    // A kind listed below answers for the whole step, without a look at its children. A kind that
    // is not listed falls through to the children, or gives 0 if it has none.
    if (const auto *op = dynamic_cast<const Document::NodeOp *>(step)) {
        namespace T = Document::NodeOpType;
        switch (op->opType()) {
        case T::IdeaNodeShapeNodeIdOp:
        case T::IdeaNodeShapeNameOp:
        case T::ShapeNodeMakeShapeFromTypeNameOp:
        case T::ShapeNodeMakeShapeFromStringListOp:
            return ShapeAspect;
        // The fill style selector's icons are drawn in the fill colour, so both selectors are read
        // again.
        case T::DrawableNodeFillColorOp:
        case T::DrawableNodeUseAutomaticFillColor:
            return FillColorAspect | FillStyleAspect;
        case T::DrawableNodeLineColorOp:
        case T::LinkNodeLinkLineColorAlgorithmOp:
            return LineColorAspect;
        case T::DrawableNodeFillStyleOp:
            return FillStyleAspect;
        case T::DrawableNodeLineWidthOp:
        case T::LinkNodeUseGraduatedLineWidthOp:
            return LineWidthAspect;
        case T::LinkNodeDirectionOp:
        case T::LinkNodeArrowStyleOp:
        case T::LinkNodeLineStyleOp:
            return LinkStyleAspect;
        // These change which subtrees can be shown or hidden, and BranchAspect refreshes just
        // those two actions.
        case T::DrawableNodeCollapsedOp:
        case T::DrawableNodeVisibleOp:
        case T::DrawableNodeNeighbourListOp:
        case T::LinkNodeLastDownLinkOp:
            return BranchAspect;
        case T::IdeaNodeSubtreeLayoutOp:
        case T::IdeaNodeCentralIdeaOp:
            return LayoutAspect | BranchAspect;
        // What makes or removes nodes or links, or turns an idea into another kind, may
        // change anything the selectors show.
        case T::NodeCreateChildOp:
        case T::NodeDeleteChildOp:
        case T::NodeConnectToOp:
        case T::NodeDisconnectFromOp:
        case T::DrawableNodeLinkOp:
        case T::DrawableNodeUnlinkOp:
        case T::IdeaNodeConvertOp:
            return AllAspects;
        default:
            // Titles, texts, places, dates and the like: nothing a selector shows.
            if (step->childCount() == 0)
                return 0;
            break;
        }
    } else if (step->childCount() == 0) {
        // A step of a kind the selectors do not know (a style's, a table's) is read whole.
        return step->text().isEmpty() ? 0 : AllAspects;
    }
    // Stops as soon as the full set is reached, since further children could add nothing.
    int aspects = 0;
    for (int i = 0; i < step->childCount() && aspects != AllAspects; ++i)
        aspects |= aspectsOfStep(step->child(i));
    return aspects;
}

// --- focus tracking ---

void MindmapViewManager::viewChanged(QObject *view)
{
    // The null test matters: with no view attached m_mapView is null too, and a null argument
    // would pass for the attached view.
    if (view && view == m_mapView.data())
        updateButtons();
}

void MindmapViewManager::viewRemoved(QObject *view)
{
    // Passes null rather than the view that is going, so the first pass puts the controls into
    // their state without a view.
    if (view && view == m_mapView.data())
        refreshControls(nullptr);
}

void MindmapViewManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // Only another map view changes the attachment. When the focus goes to some other object, or
    // returns to the view already attached, the controls keep their view.
    if (!dynamic_cast<MindmapView *>(object) || object == m_mapView.data())
        return;
    // The old view must be detached first, because detachView works on m_mapView, which attachView
    // overwrites. Otherwise the old view's signals would go on refreshing the controls.
    if (m_mapView)
        detachView();
    attachView(object);
}

void MindmapViewManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (dynamic_cast<MindmapView *>(object) && object == m_mapView.data())
        detachView();
}

void MindmapViewManager::attachView(QObject *view)
{
    // Signals and slots are named by text and matched at run time, so renaming one of them on
    // either side breaks the connection without a compile error.
    OrvanBase::connectByName(view, "selectionChanged()", this, "updateButtons()", Qt::UniqueConnection);
    OrvanBase::connectByName(view, "stateChanged()", this, "updateButtons()", Qt::UniqueConnection);
    OrvanBase::connectByName(view, "threeDEnabledChanged(bool)", this, "handleThreeDEnabledChanged(bool)");
    OrvanBase::connectByName(view, "layerChanged()", this, "updateLayerControls()", Qt::UniqueConnection);
    OrvanBase::connectByName(view, "layerNameChanged(int,QString)", this, "updateLayerControls()",
                             Qt::UniqueConnection);
    // Set before the refresh, because refreshControls and the selector update after it ask
    // currentMapView() again besides using their argument.
    m_mapView = view;
    // The modes must show at once what the newly focused view is in.
    refreshControls(currentMapView());
}

void MindmapViewManager::detachView()
{
    // Drops the view's connections to this manager in one go, including those made by name, so
    // attaching it again later starts afresh.
    if (QObject *view = m_mapView.data())
        view->disconnect(this);
    // Cleared before the update, so that updateButtons finds no view and sets the controls
    // accordingly.
    m_mapView.clear();
    updateButtons();
}

// --- document locks ---

void MindmapViewManager::docLocked(const QString &holder)
{
    // The manager's own locks do not change what it offers, so only another holder's lock leads to
    // a refresh.
    if (holder != name())
        updateButtons();
}

void MindmapViewManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

// A lock held by this manager itself does not count, or it would disable its own controls during
// its own changes.
bool MindmapViewManager::isLockedByOther() const
{
    return isDocLocked() && !isDocLockedByThis();
}

// --- keeping the controls in step ---

void MindmapViewManager::updateButtons()
{
    refreshControls(currentMapView());
}

// The full update: it first gathers what is allowed into local flags, then lowers them for a
// foreign lock, and only then writes them to the controls. Keep that order, as flags raised after
// the lock test would offer changes to a locked document. Each control may be missing, so each is
// tested before use.
void MindmapViewManager::refreshControls(MindmapView *view)
{
    if (!m_widgets)
        return;
    MindmapViewManagerUIWidgets &w = *m_widgets;
    {
        // Covers the inner block only. The selectionChanged() call after it sets its own blocker
        // in refreshSelectors.
        const QSignalBlocker blocker(this);
        bool viewAvailable = false;
        bool createLinkedAllowed = false;
        bool shapeEnabled = false;
        bool fillColorEnabled = false;
        bool fillStyleEnabled = false;
        bool lineColorEnabled = false;
        bool lineWidthEnabled = false;
        bool linkStyleEnabled = false;
        bool expandAllowed = false;
        bool collapseAllowed = false;
        bool autoFillEnabled = true;
        // Pairs each select action with the view's question that decides it, so a new select
        // command needs one more row. The rows start as true: without a view the actions are
        // enabled, and a foreign lock does not lower them.
        struct SelectState
        {
            QAction *action;
            bool (MindmapView::*allowed)() const;
            bool enabled;
        } selects[] = {{w.selectAllIdeas, &MindmapView::canSelectAllIdeas, true},
                       {w.selectAllLinks, &MindmapView::canSelectAllLinks, true},
                       {w.selectSameLevelIdeas, &MindmapView::canSelectSameLevelIdeas, true},
                       {w.selectSameStatusIdeas, &MindmapView::canSelectSameStatusIdeas, true},
                       {w.selectSameTypeIdeas, &MindmapView::canSelectSameTypeIdeas, true},
                       {w.selectSameColorIdeas, &MindmapView::canSelectSameColorIdeas, true},
                       {w.selectSubtreeIdeas, &MindmapView::canSelectSubtreeIdeas, true},
                       {w.selectSubtreeLinks, &MindmapView::canSelectSubtreeLinks, true},
                       {w.selectConnectedIdeas, &MindmapView::canSelectConnectedIdeas, true}};
        // Used twice, to check the actions from the view and later to enable them, so each action
        // and its idea kind are paired in one place.
        const struct
        {
            QAction *action;
            Document::IdeaNodeTypes::IdeaNodeType kind;
        } labels[] = {{w.textIdeas, Document::IdeaNodeTypes::Text},
                      {w.hyperlinkIdeas, Document::IdeaNodeTypes::Hyperlink},
                      {w.tableOfContentsIdeas, Document::IdeaNodeTypes::TOC},
                      {w.referenceListIdeas, Document::IdeaNodeTypes::Bib},
                      {w.referenceIdeas, Document::IdeaNodeTypes::BibRef},
                      {w.tableIdeas, Document::IdeaNodeTypes::Table},
                      {w.listOfTableIdeas, Document::IdeaNodeTypes::LOT},
                      {w.imageIdeas, Document::IdeaNodeTypes::Image},
                      {w.listOfImageIdeas, Document::IdeaNodeTypes::LOI}};

        if (view) {
            viewAvailable = true;
            expandAllowed = view->canExpandSelectedSubtrees() == 1;
            collapseAllowed = view->canCollapseSelectedSubtrees() == 1;
            createLinkedAllowed = view->isSingleIdeaSelected();
            setChecked(w.showSectionNumber, view->showNumberLabels());
            setChecked(w.showLockedItems, view->showLocks());
            for (const auto &label : labels)
                setChecked(label.action, view->showIdeaTypeLabels(label.kind));
            setChecked(w.showWordCount, view->showWordCount());
            setChecked(w.showTouchPoints, view->showTouchPoints());
            setChecked(w.showUpdateRate, view->showUpdateRate());
            setChecked(w.showModificationDate, view->showModifiedAge());
            if (w.ideaShapeComboBox) {
                shapeEnabled = true;
                rebuildShapeSelectors(view);
            }
            if (w.ideaShapeColorComboBox) {
                fillColorEnabled = true;
                fillColorComboBox(w.ideaShapeColorComboBox, view->fillColorPalette(), Qt::white, 1);
            }
            if (w.ideaFillStyleComboBox) {
                fillStyleEnabled = true;
                redrawFillStyleIcons(Qt::black);
            }
            if (w.linkLineColorComboBox) {
                lineColorEnabled = true;
                fillColorComboBox(w.linkLineColorComboBox, view->lineColorPalette(), Qt::black, 4);
            }
            if (w.ideaFillStyleComboBox)
                selectFillStyle(view->selectedItemsFillStyle());
            if (w.linkLineWidthComboBox) {
                lineWidthEnabled = true;
                selectLineWidth(view->selectedItemsLineWidth());
            }
            if (w.linkStyleComboBox) {
                linkStyleEnabled = true;
                selectLinkStyle(view->selectedLinksDirection(), view->selectedLinksArrowStyle());
            }
            updateModeActions(view);
            for (auto &select : selects)
                select.enabled = (view->*select.allowed)();
        } else if (w.ideaShapeComboBox) {
            rebuildShapeSelectors(nullptr);
        }

        // The menus and the word count follow the view even while another holder locks.
        const bool viewPresent = viewAvailable;
        // Another holder's lock switches off what would change the document, whatever the view
        // answered above. viewPresent was copied before this, which is why the lock does not reach
        // it.
        if (isLockedByOther()) {
            viewAvailable = createLinkedAllowed = false;
            shapeEnabled = fillColorEnabled = fillStyleEnabled = false;
            lineColorEnabled = lineWidthEnabled = linkStyleEnabled = false;
            expandAllowed = collapseAllowed = autoFillEnabled = false;
        }
        // Rotating also needs the view to be in 3D if it is a camera view; for a view that is not,
        // the presence of a view decides alone.
        bool rotateAllowed = viewAvailable;
        if (auto *camera = dynamic_cast<CameraMan::CameraView *>(currentMapView()))
            rotateAllowed = viewAvailable && camera->isThreeDEnabled();

        setEnabledIfChanged<QAction>(w.linkIdeas, viewAvailable);
        setEnabledIfChanged<QAction>(w.createIdeas, viewAvailable);
        setEnabledIfChanged<QAction>(w.stickyIdeasMode, viewAvailable);
        setEnabledIfChanged<QAction>(w.createLinkedIdeas, createLinkedAllowed);
        setEnabledIfChanged<QAction>(w.rotateAndTiltMode, rotateAllowed);
        setEnabledIfChanged<QWidget>(w.ideaShapeComboBox, shapeEnabled);
        setEnabledIfChanged<QWidget>(w.ideaShapeColorComboBox, fillColorEnabled);
        setEnabledIfChanged<QWidget>(w.ideaFillStyleComboBox, fillStyleEnabled);
        setEnabledIfChanged<QWidget>(w.linkLineColorComboBox, lineColorEnabled);
        setEnabledIfChanged<QWidget>(w.linkLineWidthComboBox, lineWidthEnabled);
        setEnabledIfChanged<QWidget>(w.linkStyleComboBox, linkStyleEnabled);

        setEnabled(w.showSectionNumber, viewAvailable);
        for (const auto &label : labels)
            setEnabled(label.action, viewAvailable);
        setEnabled(w.showLockedItems, viewAvailable);
        setEnabled(w.showWordCount, viewPresent);
        setEnabled(w.showSubtree, expandAllowed);
        setEnabled(w.hideSubtree, collapseAllowed);
        for (const auto &select : selects)
            setEnabled(select.action, select.enabled);

        if (mainWindow()) {
            for (int id : {MapMenu, IdeaMenu, LinkMenu}) {
                if (QMenu *menu = popupMenu(id))
                    menu->menuAction()->setVisible(viewPresent);
            }
        }

        setEnabled(w.autoFillColorLevel, autoFillEnabled);
        setEnabled(w.autoFillColorPriority, autoFillEnabled);
        if (w.autoFillColorLevel && w.autoFillColorPriority) {
            // Without a view the algorithm is -1, which is meant to match neither action, so both
            // are unchecked.
            const int algorithm = view ? view->automaticFillColorAlgorithm() : -1;
            w.autoFillColorLevel->setChecked(algorithm == Global::Enums::AutoFillTextColorLevel);
            w.autoFillColorPriority->setChecked(algorithm == Global::Enums::AutoFillTextColorPriority);
        }
        updateMapStyleAction();
        updateMapViewAction();
    }
    // Outside the block on purpose: the selection's own values are put in after the lists have
    // been rebuilt, since choosing an entry first would be lost when its list is filled again.
    selectionChanged();
}

void MindmapViewManager::selectionChanged()
{
    refreshSelectors(AllAspects);
}

// Reads again only the selectors whose bits are set. After an undone line width change, for
// instance, LineWidthAspect alone is set, and the view is asked for the line width and nothing
// else. The palettes are not refilled here; that is left to refreshControls.
void MindmapViewManager::refreshSelectors(int aspects)
{
    if (!m_widgets)
        return;
    // True only for the full set, unlike the single bit tests below. Modes, layers and the linked
    // idea command are refreshed only then.
    const bool all = aspects == AllAspects;
    const bool branches = aspects & BranchAspect;
    MindmapViewManagerUIWidgets &w = *m_widgets;
    const QSignalBlocker blocker(this);
    bool expandAllowed = false;
    bool collapseAllowed = false;
    bool createLinkedAllowed = false;
    bool layoutsAllowed = false;
    if (MindmapView *view = currentMapView()) {
        if (w.showSubtree && branches)
            expandAllowed = view->canExpandSelectedSubtrees() == 1;
        if (w.hideSubtree && branches)
            collapseAllowed = view->canCollapseSelectedSubtrees() == 1;
        if (w.ideaShapeComboBox && (aspects & ShapeAspect))
            selectShape(view->selectedIdeasShape());
        if (w.createLinkedIdeas && all)
            createLinkedAllowed = view->isSingleIdeaSelected();
        // The second half of the answer says whether there is a colour to show. If not, the colour
        // selector gets white, while the fill style icons are drawn in black.
        if (w.ideaShapeColorComboBox && (aspects & FillColorAspect)) {
            const MindmapView::ColorAnswer fill = view->selectedItemsFillColor();
            selectColor(w.ideaShapeColorComboBox, fill.second ? fill.first : QColor(Qt::white), 1);
            redrawFillStyleIcons(fill.second ? fill.first : QColor(Qt::black));
        }
        if (w.linkLineColorComboBox && (aspects & LineColorAspect)) {
            const MindmapView::ColorAnswer line = view->selectedItemsLineColor();
            selectColor(w.linkLineColorComboBox, line.second ? line.first : QColor(Qt::black), 4);
        }
        if (aspects & FillStyleAspect)
            selectFillStyle(view->selectedItemsFillStyle());
        if (aspects & LineWidthAspect)
            selectLineWidth(view->selectedItemsLineWidth());
        if (aspects & LinkStyleAspect)
            selectLinkStyle(view->selectedLinksDirection(), view->selectedLinksArrowStyle());
        if (all)
            updateModeActions(view);
        if (w.layoutGalleryGroup && (aspects & LayoutAspect)) {
            layoutsAllowed = view->canSetSubtreeLayout();
            showSelectedLayout(view->selectedIdeasSubtreeLayout());
        }
    } else if (w.ideaShapeComboBox && all) {
        rebuildShapeSelectors(nullptr);
    }
    if (isLockedByOther())
        expandAllowed = collapseAllowed = createLinkedAllowed = false;
    // The flags are written only for the bits asked for. Otherwise a step that changed just a
    // colour would leave expandAllowed at its initial false and wrongly disable both actions.
    if (branches) {
        setEnabled(w.showSubtree, expandAllowed);
        setEnabled(w.hideSubtree, collapseAllowed);
    }
    if (all) {
        setEnabled(w.createLinkedIdeas, createLinkedAllowed);
        refreshLayerControls(currentMapView());
    }
    if (aspects & LayoutAspect) {
        // The layouts stay in sight and are offered only while the selection takes one.
        if (w.layoutGalleryGroup && w.layoutGalleryGroup->itemCount() == 0)
            fillLayoutGallery();
        // layoutsAllowed is still false when no view is attached, so the gallery is then disabled
        // with its entries in place.
        setEnabledIfChanged<QWidget>(w.layoutGallery, layoutsAllowed);
    }
}

void MindmapViewManager::updateModeActions(MindmapView *view)
{
    // Without a view the actions keep the state they had, rather than all being unchecked.
    if (!view || !m_widgets)
        return;
    MindmapViewManagerUIWidgets &w = *m_widgets;
    // The actions' own toggled signals reach this manager's slots, blocked here.
    const QSignalBlocker blocker(this);
    setChecked(w.linkIdeas, view->isCreateLinks());
    setChecked(w.createIdeas, view->isCreateIdeas());
    setChecked(w.createLinkedIdeas, view->isCreateLinkedIdeas());
    setChecked(w.rotateAndTiltMode, view->isRotateAndTilt());
    setChecked(w.stickyIdeasMode, view->isStickyIdeas());
}

void MindmapViewManager::handleThreeDEnabledChanged(bool enabled)
{
    if (!m_widgets || !m_widgets->rotateAndTiltMode)
        return;
    MindmapView *view = currentMapView();
    // A view cannot stay in rotate and tilt mode once 3D is off, so the mode is ended on the view
    // first and the actions are then read back from it.
    if (!enabled && view && view->isRotateAndTilt()) {
        view->setRotateAndTilt(false);
        updateModeActions(view);
    }
    m_widgets->rotateAndTiltMode->setEnabled(enabled);
}

// --- menus ---

void MindmapViewManager::addShowPieMenuEntries(MindmapView *view, UIUtil::PieMenu *menu, bool readOnly)
{
    if (readOnly || !view || !menu || !m_widgets)
        return;
    const MindmapViewManagerUIWidgets &w = *m_widgets;
    // QT_TR_NOOP only marks the texts for the translators; tr() in the loop below does the
    // translation. Both use the class's context, so the texts must stay inside its methods.
    const struct
    {
        QAction *action;
        const char *text;
    } entries[] = {{w.showSectionNumber, QT_TR_NOOP("Sequence")},
                   {w.showWordCount, QT_TR_NOOP("Word count")},
                   {w.showLockedItems, QT_TR_NOOP("Locks")}};
    for (const auto &entry : entries) {
        if (entry.action)
            menu->insertAction(entry.action, entry.action->icon(), tr(entry.text));
    }
}

void MindmapViewManager::addMapMenuEntries(MindmapView *view, QMenu *menu, bool readOnly)
{
    if (readOnly || !view || !menu || !m_widgets)
        return;
    const MindmapViewManagerUIWidgets &w = *m_widgets;
    // The menu may come with entries from the caller; an empty one gets no separator at its top.
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    if (w.ideaTypeLabelsMenu)
        menu->addMenu(w.ideaTypeLabelsMenu);
    auto *select = new QMenu(tr("&Select"), menu);
    for (QAction *command : {w.selectAllIdeas.data(), w.selectAllLinks.data(), w.selectSubtreeIdeas.data(),
                             w.selectSubtreeLinks.data(), w.selectConnectedIdeas.data(),
                             w.selectSameLevelIdeas.data(), w.selectSameStatusIdeas.data(),
                             w.selectSameTypeIdeas.data(), w.selectSameColorIdeas.data()}) {
        // Relies on the enabled states last set by refreshControls, so a command the view refused
        // is left out of the submenu instead of being shown in grey.
        if (command && command->isEnabled())
            select->addAction(command);
    }
    // With no command to offer, the submenu is deleted at once; as a child of the menu it would
    // otherwise stay unused until the menu itself goes.
    if (select->actions().isEmpty())
        delete select;
    else
        menu->addMenu(select);
}

// Hands the menu back through the pointer and the view as the result, and a view comes back only
// together with a menu. The menu is emptied even when there is no view, so that entries from an
// earlier opening do not remain.
MindmapView *MindmapViewManager::emptiedMenu(int id, QMenu **menu) const
{
    *menu = popupMenu(id);
    if (!*menu)
        return nullptr;
    (*menu)->clear();
    return currentMapView();
}

void MindmapViewManager::ideaMenuAboutToShow()
{
    QMenu *menu = nullptr;
    if (MindmapView *view = emptiedMenu(IdeaMenu, &menu))
        view->fillSelectionMenu(menu, nullptr, true, false, false);
}

void MindmapViewManager::linkMenuAboutToShow()
{
    QMenu *menu = nullptr;
    if (MindmapView *view = emptiedMenu(LinkMenu, &menu))
        view->fillSelectionMenu(menu, nullptr, false, true, false);
}

void MindmapViewManager::mapMenuAboutToShow()
{
    QMenu *menu = nullptr;
    // The menu is filled anew at each opening, as the view's offers may have changed since the
    // last one.
    if (MindmapView *view = emptiedMenu(MapMenu, &menu)) {
        view->fillNewIdeaMenu(menu, false);
        if (m_widgets && m_widgets->explodeIdeas)
            menu->addAction(m_widgets->explodeIdeas);
    }
}

void MindmapViewManager::onMindMapViewSettingsClicked()
{
    // The settings manager lives in a library beside this one: reached by its slot's name.
    OrvanBase::Manager *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings);
    // The signature is looked up first, so a settings manager without this slot is passed over
    // quietly. The text and the Q_ARG types must both match the slot, since the compiler checks
    // neither.
    if (settings && settings->metaObject()->indexOfMethod("launchSettings(int,bool,int)") >= 0)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, 1), Q_ARG(bool, false), Q_ARG(int, -1));
}

} // namespace MMView
} // namespace Orvan
