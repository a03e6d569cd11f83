#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "framework/views/DocViewFrameCreator.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVector>

#include <memory>

class QAction;
class QMenu;
class QMainWindow;

class QUndoCommand;

namespace Orvan {
namespace DocLib {
class Doc;
}
namespace Document {
class IdeaMapStyle;
class Node;
}
namespace OrvanWidgets {
class AnimatedAction;
class ComboBox;
}
namespace RibbonKit {
class RibbonGalleryControl;
class RibbonGalleryGroup;
class RibbonGalleryItem;
}
namespace ShapeLib {
class Shape;
}
namespace UIUtil {
class PieMenu;
}
namespace MMView {

class MindmapView;
struct MindmapViewManagerUIWidgets;

// The map view's manager of one window. It creates the window's map views, owns the map's
// commands and style selectors in the ribbon, menus and tool bars, keeps them in step with
// the map view that has focus, and turns them into calls on that view. It never changes the
// document itself: every change goes through the view, which records it as an undo step.
class MindmapViewManager : public OrvanBase::Manager,
                           public DocLib::DocGuard,
                           public DocWindowMan::DocViewFrameCreator
{
    Q_OBJECT
public:
    static constexpr int ManagerCode = 15;

    explicit MindmapViewManager(QObject *container);
    ~MindmapViewManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void newWindow(QObject *window) override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    DocWindowMan::DocViewFrame *createDocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags,
                                                   QObject *container, DocLib::Doc *document) override;

    // The entries a map view's "Show" pie sub-menu and its context menus get from the manager;
    // nothing for a read-only view.
    void addShowPieMenuEntries(MindmapView *view, UIUtil::PieMenu *menu, bool readOnly);
    void addMapMenuEntries(MindmapView *view, QMenu *menu, bool readOnly);
    // Checks or unchecks "Create Links"; its toggle switches the focused view's mode.
    void setCreateLinksChecked(bool on);

    // The focused map view, null when none has focus.
    MindmapView *currentMapView() const;
    // A command by its registry name, null when the set-up pass did not make it.
    QAction *action(const QString &name) const;
    MindmapViewManagerUIWidgets *widgets() const { return m_widgets.get(); }

public slots:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void handleDocPtrChanged(Orvan::DocLib::Doc *oldDoc, Orvan::DocLib::Doc *newDoc);
    void setShowNumberLabels(bool on);
    void setShowIdeaTypeTextLabels(bool on);
    void setShowIdeaTypeHyperlinkLabels(bool on);
    void setShowIdeaTypeTOCLabels(bool on);
    void setShowIdeaTypeBibLabels(bool on);
    void setShowIdeaTypeBibRefLabels(bool on);
    void setShowIdeaTypeTableLabels(bool on);
    void setShowIdeaTypeLOTLabels(bool on);
    void setShowIdeaTypeImageLabels(bool on);
    void setShowIdeaTypeLOILabels(bool on);
    void setShowIdeaPoints(bool on);
    void setShowWordCount(bool on);
    void setShowLocks(bool on);
    void setCreateLinks(bool on);
    void setCreateIdeas(bool on);
    void setCreateLinkedIdeas(bool on);
    void setRotateAndTilt(bool on);
    void setStickyIdeas(bool on);
    void renumberIdeasClockwise();
    void renumberIdeasCounterClockwise();
    void setShowMapStyleToolBars(bool on);
    void setShowMapViewToolBars(bool on);
    void setShowTouchPoints(bool on);
    void setShowUpdateRate(bool on);
    void setShowModifiedAge(bool on);
    void shapeSelect(int index);
    void handleIdeaShapeSelected(Orvan::RibbonKit::RibbonGalleryItem *item);
    void handleSubtreeLayoutSelected(Orvan::RibbonKit::RibbonGalleryItem *item);
    void fillColorSelect(int index);
    void setFillColor(const QColor &colour);
    void fillStyleSelect(int index);
    void fillColorDialog();
    void lineColorDialog();
    void ideaLineColorDialog();
    void setLineColor(const QColor &colour);
    void setIdeaLineColor(const QColor &colour);
    void setLineColorToTransparent();
    void setSelectedItemsUseAutomaticFillColor();
    void expandSubtree();
    void collapseSubtree();
    void handleResourceAdded(const QUuid &id);
    void handleResourceDeleted(const QUuid &id);
    void updateMapStyleAction();
    void updateMapViewAction();
    void lineColorSelect(int index);
    void lineWidthSelect(int index);
    void linkStyleSelect(int index);
    void setAutoFillTextColorAlgorithmLevel();
    void setAutoFillTextColorAlgorithmPriority();
    void ideaMenuAboutToShow();
    void linkMenuAboutToShow();
    void mapMenuAboutToShow();
    void explode();
    void onMindMapViewSettingsClicked();
    void selectSameTypeIdeas();
    void selectSameColorIdeas();
    void selectSameStatusIdeas();
    void selectSameLevelIdeas();
    void selectSubtreeIdeas();
    void selectSubtreeLinks();
    void selectConnectedIdeas();
    void selectAllIdeas();
    void selectAllLinks();
    void refreshShapes();
    void selectionChanged();
    void defaultIdeaFillColorChanged(int kind, const QColor &colour);
    void defaultLinkLineColorChanged(const QColor &colour);
    void defaultIdeaShapeNameChanged(int kind, const QString &name);
    void defaultLinkLineWidthChanged(int width);
    void defaultIdeaFillStyleChanged(int kind, int style);
    void defaultFillColorPaletteChanged();
    void defaultLineColorPaletteChanged();
    void handleThreeDEnabledChanged(bool enabled);
    // The layer commands, each a call on the focused map view.
    void addLayer();
    void deleteLayer();
    void nextLayer();
    void previousLayer();
    void renameLayer();
    void currentLayerSelect(int index);
    void showLayerActionTriggered(QAction *action);
    void ideaVisibilityMenuAboutToShow();
    void showLayerMenuAboutToShow();
    void updateLayerControls();
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

public:
    // What a selector shows of the selection; an undone or redone step re-reads only the
    // aspects its operations touch.
    enum SelectorAspect {
        ShapeAspect = 0x1,
        FillColorAspect = 0x2,
        LineColorAspect = 0x4,
        FillStyleAspect = 0x8,
        LineWidthAspect = 0x10,
        LinkStyleAspect = 0x20,
        BranchAspect = 0x40,
        LayoutAspect = 0x80,
        AllAspects = 0xff
    };
    // The aspects a step's operations change; every aspect for a step whose kind is unknown.
    static int aspectsOfStep(const QUndoCommand *step);

private slots:
    // Undo and redo: the selectors show the values the selection holds again.
    void handleHistoryStep();

private:
    // Re-reads the selection's values for the selectors of these aspects.
    void refreshSelectors(int aspects);
    // --- set-up ---
    bool windowUsesRibbon() const;
    void createControls();
    void createDisplayActions();
    void createSelectActions();
    void createSelectors();
    void createModeActions();
    void createRibbonOnlyControls();
    void createLayerCommands();
    void placeLayerCommandsInMenu();
    RibbonKit::RibbonGalleryControl *createGallery(RibbonKit::RibbonGalleryGroup *group, const QSize &itemSize,
                                                   const int counts[4], const QString &popupText,
                                                   void (MindmapViewManager::*slot)(RibbonKit::RibbonGalleryItem *));
    void placeInRibbonWindow(QObject *window);
    void placeInMenuWindow(QObject *window);
    void fillLabelsMenu();
    QMenu *popupMenu(int id) const;
    // The pop-up menu of the id, cleared, and the map view that is to fill it (null: none).
    MindmapView *emptiedMenu(int id, QMenu **menu) const;
    QMainWindow *mainWindow() const;
    // Shows or hides the window's tool bars of the keys that exist; whether all are shown.
    void showToolBars(std::initializer_list<int> keys, bool show);
    bool toolBarsShown(std::initializer_list<int> keys) const;

    // --- following the view ---
    void attachView(QObject *view);
    void detachView();
    void refreshControls(MindmapView *view);
    void updateModeActions(MindmapView *view);
    void refreshLayerControls(MindmapView *view);
    // The view the layer commands act on: the focused map, unless another holder locks the
    // document.
    MindmapView *layerView() const;
    // The current document is locked, and not by this manager.
    bool isLockedByOther() const;
    // The current map view, null while the manager's own signals are blocked.
    MindmapView *unblockedView() const;
    using ModeSetter = void (MindmapView::*)(bool);
    void switchMode(ModeSetter setter, bool on);
    // One call on the current map view; the toggles' calls not while the manager sets them.
    void runOnView(void (MindmapView::*command)());
    void showOnView(void (MindmapView::*setter)(bool), bool on);
    void showLabelsOnView(int kind, bool on);
    void renumber(void (MindmapView::*renumbering)());
    void rebuildShapeLists();

    // --- selectors ---
    void selectColor(OrvanWidgets::ComboBox *box, const QColor &colour, int heightDivisor);
    void fillColorComboBox(OrvanWidgets::ComboBox *box, const QList<QColor> &palette, const QColor &colour,
                           int heightDivisor);
    void redrawFillStyleIcons(const QColor &colour);
    void selectFillStyle(int style);
    void selectLineWidth(int width);
    void selectLinkStyle(int direction, int arrowStyle);
    // A shape's icon is painted large and scaled down: the box and the gallery show the same
    // icons, painted once for both.
    struct ShapeIcon
    {
        ShapeLib::Shape *shape;
        QPixmap icon;
    };
    QVector<ShapeIcon> shapeIcons(MindmapView *view) const;
    void rebuildShapeSelectors(MindmapView *view);
    void rebuildShapeComboBox(MindmapView *view);
    void rebuildShapeComboBox(MindmapView *view, const QVector<ShapeIcon> &icons);
    void rebuildShapeGallery(MindmapView *view, const QVector<ShapeIcon> &icons);
    void selectShape(ShapeLib::Shape *shape);
    void fillLayoutGallery();
    void showSelectedLayout(int layout);
    void applyShape(const QUuid &id);
    void openColorDialog(const QString &title, const QColor &colour, const char *slot);
    static void addItem(OrvanWidgets::ComboBox *box, const QPixmap &pixmap, const QVariant &data);
    // The number an entry of a selector holds, -1 for none; a negative number applies nothing.
    static int entryNumber(OrvanWidgets::ComboBox *box, int index);

    QPointer<QObject> m_mapView;
    QPointer<Document::IdeaMapStyle> m_ideaMapStyle;
    QPointer<Document::Node> m_resourcesNode;
    std::unique_ptr<MindmapViewManagerUIWidgets> m_widgets;
};

} // namespace MMView
} // namespace Orvan
