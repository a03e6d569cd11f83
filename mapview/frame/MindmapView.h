#pragma once

#include "core/Enums.h"
#include "document/ideas/IdeaNodeTypes.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QUuid>

class QAction;
class QMenu;
class QMimeData;
class QObject;
class QWidget;

namespace Orvan {
namespace ShapeLib {
class Shape;
}
namespace UIUtil {
class PieMenu;
}
namespace MMView {

// The command and query interface of a map view. The map view manager and the map's menus
// reach the focused map only through it. Operations act on the map's selection on the
// view's current layer; each changing one is one named undo step.
//
// Conventions: an int query about the selection answers -1 when the selected items differ;
// a colour query answers the colour with a flag that is false when the items differ (the
// colour is then the first one met).
class MindmapView
{
public:
    using ColorAnswer = QPair<QColor, bool>;
    using IdeaNodeType = Document::IdeaNodeTypes::IdeaNodeType;

    explicit MindmapView(QObject *container);
    virtual ~MindmapView();

    // --- interaction modes: each setter followed by its query ---
    virtual void setCreateLinks(bool on) = 0;
    virtual bool isCreateLinks() const = 0;
    virtual void setCreateIdeas(bool on) = 0;
    virtual bool isCreateIdeas() const = 0;
    virtual void setCreateLinkedIdeas(bool on) = 0;
    virtual bool isCreateLinkedIdeas() const = 0;
    virtual void setRotateAndTilt(bool on) = 0;
    virtual bool isRotateAndTilt() const = 0;
    virtual void setStickyIdeas(bool on) = 0;
    virtual bool isStickyIdeas() const = 0;
    virtual void setPresentationMode(bool on) = 0;
    virtual bool isPresentationMode() const = 0;

    // --- style queries for the selectors and galleries ---
    virtual bool hasSelectedLinks() const = 0;
    virtual int selectedLinkLineColorAlgorithm() const = 0;
    virtual int defaultLinkLineColorAlgorithm() const = 0;
    virtual void setDefaultLinkLineColorAlgorithm(int algorithm) = 0;
    virtual QList<ShapeLib::Shape *> shapeNodes() const = 0;
    virtual ShapeLib::Shape *selectedIdeasShape() const = 0;
    virtual ShapeLib::Shape *shapeNodeById(const QUuid &id) const = 0;
    virtual QList<QColor> fillColorPalette() const = 0;
    virtual QList<QColor> ideaLineColorPalette() const = 0;
    virtual QList<QColor> lineColorPalette() const = 0;
    virtual ColorAnswer selectedItemsFillColor() const = 0;
    virtual int selectedItemsFillStyle() const = 0;
    virtual int selectedItemsLineWidth() const = 0;
    virtual ColorAnswer selectedItemsLineColor() const = 0;
    virtual ColorAnswer selectedIdeasLineColor() const = 0;
    virtual int selectedLinksDirection() const = 0;
    virtual int selectedLinksArrowStyle() const = 0;
    virtual int selectedIdeasTitleLocation() const = 0;
    virtual int selectedIdeasOrientation() const = 0;
    virtual int selectedIdeasSubtreeLayout() const = 0;
    virtual int automaticFillColorAlgorithm() const = 0;
    virtual int canCollapseSelectedSubtrees() const = 0;
    virtual int canExpandSelectedSubtrees() const = 0;
    virtual bool hasStyleIdeas() const = 0;
    virtual void fillIdeaStylePopup(QMenu *menu, int iconSize) = 0;
    virtual bool hasStyleLinks() const = 0;
    virtual void fillLinkStylePopup(QMenu *menu, int iconSize) = 0;
    virtual bool isSingleIdeaSelected() const = 0;

    // --- style setters, one undo step each over the selection ---
    virtual void setFillColor(const QColor &colour) = 0;
    virtual void setFillStyle(int style) = 0;
    virtual void setLineColor(const QColor &colour) = 0;
    virtual void setIdeaLineColor(const QColor &colour) = 0;
    virtual void setItemLineWidth(int width) = 0;
    virtual void setShape(const QUuid &id) = 0;
    virtual void setLinkDirection(Global::Enums::Direction direction) = 0;
    virtual void setLinkArrowStyle(Global::Enums::ArrowStyle style) = 0;
    virtual void setLinkDirectionAndArrowStyle(Global::Enums::Direction direction,
                                               Global::Enums::ArrowStyle style) = 0;
    virtual void setLinkLineStyle(Global::Enums::LineStyle style) = 0;
    virtual void setLinkLineColorAlgorithm(Global::Enums::LinkLineColorAlgorithm algorithm) = 0;
    virtual void setLinkTitleFillColorAlgorithm(Global::Enums::LinkTitleFillColorAlgorithm algorithm) = 0;
    virtual void setLinkTitleLocation(Global::Enums::LinkTitleLocation location) = 0;
    virtual void setUseGraduatedLineWidth(bool on) = 0;
    virtual void setTitleLocation(Global::Enums::TitleLocation location) = 0;
    virtual void setOrientation(Global::Enums::Orientation orientation) = 0;
    virtual bool canSetSubtreeLayout() const = 0;
    virtual void setSubtreeLayout(Global::Enums::SubtreeLayout layout) = 0;
    virtual void setRenumberOrientation(Global::Enums::Orientation orientation) = 0;
    virtual void setIsStyleIdeas(bool on) = 0;
    virtual void setIsStyleLinks(bool on) = 0;
    virtual void setTaskDone(bool on) = 0;
    virtual void taskDoneItems() = 0;
    virtual void taskUndoneItems() = 0;
    virtual void setIsLocked(bool on) = 0;
    virtual void lockItems() = 0;
    virtual void unlockItems() = 0;
    virtual void setUseAutomaticFillColor(bool on) = 0;
    virtual void setAutomaticFillColorAlgorithm(Global::Enums::AutoFillTextColorAlgorithm algorithm) = 0;

    // --- title, geometry, layout and link kind ---
    virtual void centerAlignTitle() = 0;
    virtual void underneathAlignTitle() = 0;
    virtual void aboveAlignTitle() = 0;
    virtual void rotateClockwise() = 0;
    virtual void rotateCounterClockwise() = 0;
    virtual void mirrorHorizontal() = 0;
    virtual void mirrorVertical() = 0;
    virtual void turnLinkIntoCurve() = 0;
    virtual void turnLinkIntoPolygon() = 0;
    virtual void reverseLinkDirection() = 0;
    virtual void setIsCentral() = 0;
    virtual void setSubtreeLayoutStar() = 0;
    virtual void setSubtreeLayoutSimpleListLeft() = 0;
    virtual void setSubtreeLayoutSimpleListRight() = 0;
    virtual void setSubtreeLayoutSimpleListAlternating() = 0;
    virtual void setSubtreeLayoutTopDown() = 0;
    virtual void setSubtreeLayoutBottomUp() = 0;
    virtual void setSubtreeLayoutLeftToRight() = 0;
    virtual void setSubtreeLayoutRightToLeft() = 0;
    virtual void setSubtreeLayoutSideways() = 0;
    virtual void setSubtreeLayoutSandwich() = 0;
    virtual void setRenumberClockwise() = 0;
    virtual void setRenumberCounterClockwise() = 0;
    virtual void changeLinkToReference() = 0;
    virtual void changeLinkToLink() = 0;

    // --- selection commands, each followed by whether it can run now ---
    virtual void selectSameLevelIdeas() = 0;
    virtual bool canSelectSameLevelIdeas() const = 0;
    virtual void selectSameTypeIdeas() = 0;
    virtual bool canSelectSameTypeIdeas() const = 0;
    virtual void selectSameColorIdeas() = 0;
    virtual bool canSelectSameColorIdeas() const = 0;
    virtual void selectSameStatusIdeas() = 0;
    virtual bool canSelectSameStatusIdeas() const = 0;
    virtual void selectSubtreeIdeas() = 0;
    virtual bool canSelectSubtreeIdeas() const = 0;
    virtual void selectSubtreeLinks() = 0;
    virtual bool canSelectSubtreeLinks() const = 0;
    virtual void selectConnectedIdeas() = 0;
    virtual bool canSelectConnectedIdeas() const = 0;

    // --- collapse and expand ---
    virtual void collapseSubtreeIdeas() = 0;
    virtual void expandSubtreeIdeas() = 0;
    virtual void expandEntireSubtreeIdeas() = 0;
    virtual bool canCollapseEverythingButSubtreeIdeas() const = 0;
    virtual void collapseEverythingButSubtreeIdeas() = 0;
    virtual bool canCollapseEverythingButNextSubtreeIdeas() const = 0;
    virtual void collapseEverythingButNextSubtreeIdeas() = 0;
    virtual bool canCollapseEverythingButPreviousSubtreeIdeas() const = 0;
    virtual void collapseEverythingButPreviousSubtreeIdeas() = 0;
    virtual void selectAllIdeas() = 0;
    virtual bool canSelectAllIdeas() const = 0;
    virtual void selectAllLinks() = 0;
    virtual bool canSelectAllLinks() const = 0;

    // --- link points ---
    virtual void addLinkPoint() = 0;
    virtual void addLinkPoint(double x, double y) = 0;
    virtual bool canAddLinkPoint() const = 0;
    virtual void removeLinkPoint() = 0;
    virtual void removeLinkPoint(double x, double y) = 0;
    virtual bool canRemoveLinkPoint() const = 0;

    // --- idea operations and display switches (a query followed by its setter) ---
    virtual void explode() = 0;
    virtual void splitIdeas() = 0;
    virtual void joinIdeas() = 0;
    virtual bool showNumberLabels() const = 0;
    virtual void setShowNumberLabels(bool on) = 0;
    virtual bool showIdeaTypeLabels(IdeaNodeType kind) const = 0;
    virtual void setShowIdeaTypeLabels(IdeaNodeType kind, bool on) = 0;
    virtual bool showIdeaPoints() const = 0;
    virtual void setShowIdeaPoints(bool on) = 0;
    virtual bool showWordCount() const = 0;
    virtual void setShowWordCount(bool on) = 0;
    virtual bool showLocks() const = 0;
    virtual void setShowLocks(bool on) = 0;
    virtual bool showTouchPoints() const = 0;
    virtual void setEnableShowTouchPoints(bool on) = 0;
    virtual bool showUpdateRate() const = 0;
    virtual void setEnableShowUpdateRate(bool on) = 0;
    virtual bool showModifiedAge() const = 0;
    virtual void setShowModifiedAge(bool on) = 0;

    // --- new ideas at a view position ---
    virtual void addTextIdeaAt(const QPoint &viewPos) = 0;
    virtual void addHyperlinkIdeaAt(const QPoint &viewPos) = 0;
    virtual void addTOCIdeaAt(const QPoint &viewPos) = 0;
    virtual void addBibIdeaAt(const QPoint &viewPos) = 0;
    virtual void addBibRefIdeaAt(const QPoint &viewPos) = 0;

    // --- the selected items' editors and kinds ---
    virtual void selectedItemsAction() = 0;
    virtual void selectedItemsEditAction() = 0;
    virtual void selectedItemsEditCloseAction() = 0;
    virtual void selectedItemsTitleEditAction() = 0;
    virtual void selectedItemsTitleEditCloseAction() = 0;
    virtual void selectedItemsConvertNode(IdeaNodeType kind) = 0;

    // --- menus ---
    virtual void fillSelectionMenu(QMenu *menu, UIUtil::PieMenu *pieMenu, bool ideaEntries, bool linkEntries,
                                   bool titleEditor) = 0;
    virtual void fillNewIdeaMenu(QMenu *menu, bool contextMenu) = 0;

    // --- counts over the current layer ---
    virtual int visibleIdeaCount() const = 0;
    virtual int visibleLinkCount() const = 0;
    virtual int selectedIdeaCount() const = 0;
    virtual int selectedLinkCount() const = 0;
    virtual int selectedCentralIdeaCount() const = 0;

    // --- clipboard, fonts and arrangement ---
    // Copy, cut and delete of the selected items; select every idea and link.
    virtual void editCopy() = 0;
    virtual void editCut() = 0;
    virtual void editDelete() = 0;
    virtual void editSelectAll() = 0;
    // Paste in the middle of the shown map, at the context menu's place, or at a scene point.
    virtual void editPaste() = 0;
    virtual void editPasteAtPos() = 0;
    virtual void editPasteAtPos(const QPoint &scenePos) = 0;
    // The clipboard's picture as the shape of every selected idea.
    virtual void pasteOntoIdea() = 0;
    virtual bool canInsertFromMimeData(const QMimeData *data) const = 0;
    // Font state of the selection, else of the text ideas' default; 'same' is false when
    // the selected items differ.
    virtual QFont currentFont(bool &same) const = 0;
    virtual QString currentFontFamily() const = 0;
    virtual int currentFontSize() const = 0;
    virtual QColor currentTextColor(bool &same) const = 0;
    virtual int isFontBold() const = 0;
    virtual int isFontItalic() const = 0;
    virtual int isFontUnderline() const = 0;
    // Font commands on the selected items, else on every idea kind's default.
    virtual void setItemsFont(const QFont &font) = 0;
    virtual void setItemsFontFamily(const QString &family) = 0;
    virtual void setItemsFontBold(bool on) = 0;
    virtual void setItemsFontItalic(bool on) = 0;
    virtual void setItemsFontUnderline(bool on) = 0;
    virtual void setItemsFontSize(int pointSize) = 0;
    virtual void setItemsTextColor(const QColor &colour) = 0;
    virtual void enlargeFont() = 0;
    virtual void shrinkFont() = 0;
    // Size of the selected items' shapes.
    virtual void editExpand() = 0;
    virtual void editShrink() = 0;
    virtual void editFitTitle() = 0;
    // Arranging: once, continuously while the map is read-only, and after every edit.
    virtual bool isContinuousAutoArranging() const = 0;
    virtual void startContinuousAutoArrange() = 0;
    virtual void stopContinuousAutoArrange() = 0;
    virtual void arrangeMap() = 0;
    virtual bool isAnimated() const = 0;
    virtual void setAnimated(bool on) = 0;
    // --- structure, visibility, linking and layers of the map frame; the defaults do
    // nothing, so that a view without layers or these commands still fits ---
    virtual void selectedIdeasArrange() {}
    virtual void setSubtreeIdeasExpanded(bool) {}
    virtual void setSubtreeIdeasVisibility(bool) {}
    virtual void showAllIdeas() {}
    virtual void setSelectedItemsShowInTextView(bool) {}
    virtual void setSelectedItemsShowTitleInTextView(bool) {}
    virtual void setSelectedIdeaRequiredWordCount(int) {}
    virtual void startLinkingFromSelectedIdea() {}
    virtual void startAutoLinkFromSelectedIdea() {}
    virtual void stopLinking() {}
    virtual void setRotationCenterAtPos() {}
    virtual int noOfLayers() const { return 1; }
    virtual QStringList layerNames() const { return QStringList(); }
    virtual int currentLayer() const { return 0; }
    virtual bool canDeleteLayer() const { return false; }
    virtual bool canGoToNextLayer() const { return false; }
    virtual bool canGoToPreviousLayer() const { return false; }
    virtual void setCurrentLayer(int) {}
    virtual void setLayerName(int, const QString &) {}
    virtual void setLayerNames(const QStringList &) {}
    virtual void addEmptyLayer() {}
    virtual void addDuplicateLayer(bool) {}
    virtual void deleteLayer(int) {}
    virtual void nextLayer() {}
    virtual void previousLayer() {}
    virtual void showSelectedIdeasOnLayerActionClicked(QAction *) {}
    virtual void showSelectedIdeasOnlyOnCurrentLayerActionClicked() {}
    virtual void hideSelectedIdeasOnLayerActionClicked() {}
    virtual void createLayerForSelectedIdeas() {}

    // Hands the widget's focus changes to the window's map view manager, reporting the view.
    void watchFocus(QObject *view, QWidget *widget, bool withChildren);
    // A "Show" pie sub-menu appended to the menu, filled by the map view manager.
    void addShowPieMenu(UIUtil::PieMenu *menu, bool readOnly);
    // The map view manager's entries of a context menu.
    void addMapMenuActions(QMenu *menu, bool readOnly);

protected:
    QObject *mindmapViewContainer() const { return m_container.data(); }

private:
    QPointer<QObject> m_container;
};

} // namespace MMView
} // namespace Orvan
