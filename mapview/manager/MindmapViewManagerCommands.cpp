// The map view manager's commands: interaction modes, display toggles, tool-bar toggles,
// renumbering, explode, automatic fill colours, the branch and the selection commands. Each
// acts on the focused map view and does nothing without one.

#include "mapview/manager/MindmapViewManager.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/views/ToolBarProvider.h"
#include "mapview/frame/MindmapView.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "widgets/controls/AnimatedAction.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QToolBar>

namespace Orvan {
namespace MMView {

namespace Keys = Global::Enums;
namespace IdeaKinds = Document::IdeaNodeTypes;

// --- interaction modes ---

void MindmapViewManager::switchMode(ModeSetter setter, bool on)
{
    // The setter is a pointer to one of the view's mode setters, so the mode commands below share
    // this path and differ only in the pointer they pass. The value goes to the view as given; the
    // view decides whether the mode comes on, and the actions are then set from the view and not
    // from the value asked for.
    MindmapView *view = unblockedView();
    if (!view)
        return;
    (view->*setter)(on);
    // The mode replaced, or a mode the view refused, shows unchecked again.
    updateModeActions(view);
}

// Like the other mode commands, this holds no state of its own: it passes its setter to
// switchMode(), which also brings the actions of the other modes up to date.
void MindmapViewManager::setCreateLinks(bool on)
{
    switchMode(&MindmapView::setCreateLinks, on);
}

void MindmapViewManager::setCreateIdeas(bool on)
{
    switchMode(&MindmapView::setCreateIdeas, on);
}

void MindmapViewManager::setCreateLinkedIdeas(bool on)
{
    switchMode(&MindmapView::setCreateLinkedIdeas, on);
}

void MindmapViewManager::setRotateAndTilt(bool on)
{
    switchMode(&MindmapView::setRotateAndTilt, on);
}

void MindmapViewManager::setStickyIdeas(bool on)
{
    switchMode(&MindmapView::setStickyIdeas, on);
}

// Works the other way round from setCreateLinks(): it moves the action and does not call the view
// here. QAction announces toggled() only when the checked state really changes, so repeating the
// same value is silent.
void MindmapViewManager::setCreateLinksChecked(bool on)
{
    if (m_widgets && m_widgets->linkIdeas)
        m_widgets->linkIdeas->setChecked(on);
}

// --- display toggles ---

void MindmapViewManager::runOnView(void (MindmapView::*command)())
{
    // Commands without a value take the view from currentMapView(), whereas the toggles take
    // theirs from unblockedView(). Keep a new command on the path that fits it.
    if (MindmapView *view = currentMapView())
        (view->*command)();
}

void MindmapViewManager::showOnView(void (MindmapView::*setter)(bool), bool on)
{
    // A null view means the toggle changes nothing, so the setters below can be connected directly
    // and need no test of their own.
    if (MindmapView *view = unblockedView())
        (view->*setter)(on);
}

void MindmapViewManager::showLabelsOnView(int kind, bool on)
{
    // The number comes from IdeaNodeTypes and is cast to the view's own IdeaNodeType without a
    // check, so the two sets of values must agree for the right labels to change.
    if (MindmapView *view = unblockedView())
        view->setShowIdeaTypeLabels(MindmapView::IdeaNodeType(kind), on);
}

void MindmapViewManager::setShowNumberLabels(bool on)
{
    showOnView(&MindmapView::setShowNumberLabels, on);
}

// Each label toggle from here on fixes one kind and leaves the rest to showLabelsOnView(), so a
// further kind needs only another one-line method like this one.
void MindmapViewManager::setShowIdeaTypeTextLabels(bool on)
{
    showLabelsOnView(IdeaKinds::Text, on);
}

void MindmapViewManager::setShowIdeaTypeHyperlinkLabels(bool on)
{
    showLabelsOnView(IdeaKinds::Hyperlink, on);
}

void MindmapViewManager::setShowIdeaTypeTOCLabels(bool on)
{
    showLabelsOnView(IdeaKinds::TOC, on);
}

void MindmapViewManager::setShowIdeaTypeBibLabels(bool on)
{
    showLabelsOnView(IdeaKinds::Bib, on);
}

void MindmapViewManager::setShowIdeaTypeBibRefLabels(bool on)
{
    showLabelsOnView(IdeaKinds::BibRef, on);
}

void MindmapViewManager::setShowIdeaTypeTableLabels(bool on)
{
    showLabelsOnView(IdeaKinds::Table, on);
}

void MindmapViewManager::setShowIdeaTypeLOTLabels(bool on)
{
    showLabelsOnView(IdeaKinds::LOT, on);
}

void MindmapViewManager::setShowIdeaTypeImageLabels(bool on)
{
    showLabelsOnView(IdeaKinds::Image, on);
}

void MindmapViewManager::setShowIdeaTypeLOILabels(bool on)
{
    showLabelsOnView(IdeaKinds::LOI, on);
}

void MindmapViewManager::setShowIdeaPoints(bool on)
{
    showOnView(&MindmapView::setShowIdeaPoints, on);
}

void MindmapViewManager::setShowWordCount(bool on)
{
    showOnView(&MindmapView::setShowWordCount, on);
}

void MindmapViewManager::setShowLocks(bool on)
{
    showOnView(&MindmapView::setShowLocks, on);
}

void MindmapViewManager::setShowTouchPoints(bool on)
{
    showOnView(&MindmapView::setEnableShowTouchPoints, on);
}

void MindmapViewManager::setShowUpdateRate(bool on)
{
    showOnView(&MindmapView::setEnableShowUpdateRate, on);
}

void MindmapViewManager::setShowModifiedAge(bool on)
{
    showOnView(&MindmapView::setShowModifiedAge, on);
}

// --- tool bars ---

void MindmapViewManager::showToolBars(std::initializer_list<int> keys, bool show)
{
    // The tool bars belong to another manager and are looked up through the container on each call
    // instead of being kept. Either the provider or the main window may be absent, and then no bar
    // is touched.
    auto *bars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                       OrvanBase::ManagerKind::DockWidgets);
    QMainWindow *window = mainWindow();
    if (!bars || !window)
        return;
    for (int key : keys) {
        // A key without a bar is skipped, and the remaining bars are still shown or hidden.
        if (QToolBar *bar = bars->toolBar(key, window))
            bar->setVisible(show);
    }
}

bool MindmapViewManager::toolBarsShown(std::initializer_list<int> keys) const
{
    auto *bars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                       OrvanBase::ManagerKind::DockWidgets);
    QMainWindow *window = mainWindow();
    if (!bars || !window)
        return false;
    // One missing or hidden bar settles the answer as false. A bar in a window that is not itself
    // shown counts as hidden too, because isVisible() takes the parents into account.
    for (int key : keys) {
        QToolBar *bar = bars->toolBar(key, window);
        if (!bar || !bar->isVisible())
            return false;
    }
    // Reached when no bar failed the test, which also makes an empty list of keys count as shown.
    return true;
}

// The keys here must stay the same as those in updateMapStyleAction(); otherwise the toggle would
// report on bars that it does not control.
void MindmapViewManager::setShowMapStyleToolBars(bool on)
{
    showToolBars({Keys::ToolBarIdeaShapeSettings, Keys::ToolBarLinkSettings}, on);
}

// These three keys are repeated in updateMapViewAction() and have to change together with it.
void MindmapViewManager::setShowMapViewToolBars(bool on)
{
    showToolBars({Keys::ToolBarEditResize, Keys::ToolBarZoom, Keys::ToolBarView}, on);
}

// The action is checked only when both bars are visible: with the shape bar shown and the link bar
// hidden it becomes unchecked.
void MindmapViewManager::updateMapStyleAction()
{
    QAction *toggle = m_widgets ? m_widgets->showStyleToolBars.data() : nullptr;
    if (!toggle || !mainWindow())
        return;
    const QSignalBlocker blocker(this);
    toggle->setChecked(toolBarsShown({Keys::ToolBarIdeaShapeSettings, Keys::ToolBarLinkSettings}));
}

// Follows the same rule as updateMapStyleAction() for three bars, so hiding the zoom bar alone is
// enough to uncheck the action.
void MindmapViewManager::updateMapViewAction()
{
    QAction *toggle = m_widgets ? m_widgets->showViewToolBars.data() : nullptr;
    if (!toggle || !mainWindow())
        return;
    const QSignalBlocker blocker(this);
    toggle->setChecked(toolBarsShown({Keys::ToolBarEditResize, Keys::ToolBarZoom, Keys::ToolBarView}));
}

// --- renumbering, explode, automatic fill colours ---

void MindmapViewManager::renumber(void (MindmapView::*renumbering)())
{
    // The view is asked to renumber first and the number toggle is set afterwards. If the toggle
    // is already checked, setting it again sends no signal; without a view the toggle stays as it
    // was.
    MindmapView *view = currentMapView();
    if (!view)
        return;
    (view->*renumbering)();
    // Numbers just made should be seen: the toggle's signal turns them on.
    if (m_widgets && m_widgets->showSectionNumber)
        m_widgets->showSectionNumber->setChecked(true);
}

void MindmapViewManager::renumberIdeasClockwise()
{
    renumber(&MindmapView::setRenumberClockwise);
}

void MindmapViewManager::renumberIdeasCounterClockwise()
{
    renumber(&MindmapView::setRenumberCounterClockwise);
}

void MindmapViewManager::explode()
{
    runOnView(&MindmapView::explode);
}

// Chooses the algorithm by level, the next method by priority. Neither asks the view to use
// automatic colours; setSelectedItemsUseAutomaticFillColor() does that separately.
void MindmapViewManager::setAutoFillTextColorAlgorithmLevel()
{
    MindmapView *view = currentMapView();
    if (view && m_widgets)
        view->setAutomaticFillColorAlgorithm(Keys::AutoFillTextColorLevel);
}

void MindmapViewManager::setAutoFillTextColorAlgorithmPriority()
{
    MindmapView *view = currentMapView();
    if (view && m_widgets)
        view->setAutomaticFillColorAlgorithm(Keys::AutoFillTextColorPriority);
}

// Passes true on each call, so it turns automatic colours on and does not toggle them.
void MindmapViewManager::setSelectedItemsUseAutomaticFillColor()
{
    if (MindmapView *view = currentMapView())
        view->setUseAutomaticFillColor(true);
}

// --- branches ---

void MindmapViewManager::expandSubtree()
{
    MindmapView *view = unblockedView();
    if (!view)
        return;
    // The view changes the branch before selectionChanged() runs, so whatever that reads is the
    // state after expanding. Without a view neither step happens.
    view->expandSubtreeIdeas();
    selectionChanged();
}

void MindmapViewManager::collapseSubtree()
{
    MindmapView *view = unblockedView();
    if (!view)
        return;
    // Keeps the same order as expandSubtree(): change first, then selectionChanged().
    view->collapseSubtreeIdeas();
    selectionChanged();
}

// --- selection ---

void MindmapViewManager::selectSameTypeIdeas()
{
    // The selection commands hand over a view method through runOnView(), so the view alone works
    // out what gets selected, and no follow-up call is made here.
    runOnView(&MindmapView::selectSameTypeIdeas);
}

void MindmapViewManager::selectSameColorIdeas()
{
    runOnView(&MindmapView::selectSameColorIdeas);
}

void MindmapViewManager::selectSameStatusIdeas()
{
    runOnView(&MindmapView::selectSameStatusIdeas);
}

void MindmapViewManager::selectSameLevelIdeas()
{
    runOnView(&MindmapView::selectSameLevelIdeas);
}

void MindmapViewManager::selectSubtreeIdeas()
{
    runOnView(&MindmapView::selectSubtreeIdeas);
}

// Selects links where selectSubtreeIdeas() selects ideas; the two are separate view commands and
// neither calls the other here.
void MindmapViewManager::selectSubtreeLinks()
{
    runOnView(&MindmapView::selectSubtreeLinks);
}

void MindmapViewManager::selectConnectedIdeas()
{
    runOnView(&MindmapView::selectConnectedIdeas);
}

void MindmapViewManager::selectAllIdeas()
{
    runOnView(&MindmapView::selectAllIdeas);
}

void MindmapViewManager::selectAllLinks()
{
    runOnView(&MindmapView::selectAllLinks);
}

} // namespace MMView
} // namespace Orvan
