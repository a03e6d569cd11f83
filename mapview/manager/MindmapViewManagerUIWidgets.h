#pragma once

#include <QPointer>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;

namespace Orvan {
namespace OrvanWidgets {
class AnimatedAction;
class ComboBox;
}
namespace RibbonKit {
class RibbonGalleryControl;
class RibbonGalleryGroup;
}
namespace MMView {

// The registry group of the map's commands and the ids of the window's pop-up menus they use.
namespace MapCommandKeys {
constexpr char Group[] = "mindmapview";
constexpr int EditMenu = 1;
constexpr int ViewMenu = 2;
constexpr int IdeaMenu = 8;
constexpr int LinkMenu = 9;
constexpr int MapMenu = 10;
constexpr int LayersMenu = 11;
// The layer commands keep the keys the ribbon's Layers page names them by.
constexpr char LayerGroup[] = "layerman";
} // namespace MapCommandKeys

// The map's commands and selectors of one window, made by the set-up pass. Each is a weak
// pointer: a control that was not made (a menu-bar window has no galleries) or is gone is
// skipped by every user.
struct MindmapViewManagerUIWidgets
{
    QPointer<QAction> showSectionNumber;
    QPointer<QAction> textIdeas;
    QPointer<QAction> hyperlinkIdeas;
    QPointer<QAction> tableOfContentsIdeas;
    QPointer<QAction> referenceListIdeas;
    QPointer<QAction> referenceIdeas;
    QPointer<QAction> tableIdeas;
    QPointer<QAction> listOfTableIdeas;
    QPointer<QAction> imageIdeas;
    QPointer<QAction> listOfImageIdeas;
    QPointer<QMenu> ideaTypeLabelsMenu;
    QPointer<QAction> showLockedItems;
    QPointer<QAction> showWordCount;
    QPointer<OrvanWidgets::AnimatedAction> linkIdeas;
    QPointer<OrvanWidgets::AnimatedAction> createIdeas;
    QPointer<OrvanWidgets::AnimatedAction> createLinkedIdeas;
    QPointer<OrvanWidgets::AnimatedAction> rotateAndTiltMode;
    QPointer<OrvanWidgets::AnimatedAction> stickyIdeasMode;
    QPointer<QAction> showSubtree;
    QPointer<QAction> hideSubtree;
    QPointer<QAction> showStyleToolBars;
    QPointer<QAction> showViewToolBars;
    QPointer<OrvanWidgets::ComboBox> ideaShapeComboBox;
    QPointer<QListWidget> shapeList;
    QPointer<OrvanWidgets::ComboBox> ideaShapeColorComboBox;
    QPointer<OrvanWidgets::ComboBox> ideaFillStyleComboBox;
    QPointer<OrvanWidgets::ComboBox> linkLineColorComboBox;
    QPointer<OrvanWidgets::ComboBox> linkLineWidthComboBox;
    QPointer<OrvanWidgets::ComboBox> linkStyleComboBox;
    QPointer<QAction> autoFillColorLevel;
    QPointer<QAction> autoFillColorPriority;
    QPointer<QAction> showTouchPoints;
    QPointer<QAction> showModificationDate;
    QPointer<QAction> showUpdateRate;
    QPointer<QAction> explodeIdeas;
    QPointer<RibbonKit::RibbonGalleryGroup> shapeGalleryGroup;
    QPointer<RibbonKit::RibbonGalleryControl> shapeGallery;
    QPointer<RibbonKit::RibbonGalleryGroup> layoutGalleryGroup;
    QPointer<RibbonKit::RibbonGalleryControl> layoutGallery;
    QPointer<QAction> mindmapSettings;
    QPointer<QAction> selectSameLevelIdeas;
    QPointer<QAction> selectSameStatusIdeas;
    QPointer<QAction> selectSameTypeIdeas;
    QPointer<QAction> selectSameColorIdeas;
    QPointer<QAction> selectSubtreeIdeas;
    QPointer<QAction> selectSubtreeLinks;
    QPointer<QAction> selectConnectedIdeas;
    QPointer<QAction> selectAllIdeas;
    QPointer<QAction> selectAllLinks;
    QPointer<QAction> addLayer;
    QPointer<QAction> deleteLayer;
    QPointer<QAction> nextLayer;
    QPointer<QAction> previousLayer;
    QPointer<QAction> renameLayer;
    QPointer<QMenu> ideaVisibilityMenu;
    QPointer<QComboBox> currentLayerBox;
    // Menu-bar windows: the layers to show, as a sub-menu of the Layers menu.
    QPointer<QMenu> showLayerMenu;
};

} // namespace MMView
} // namespace Orvan
