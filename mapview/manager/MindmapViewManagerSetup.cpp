// The set-up passes of the map view manager: the map's commands and selectors made and
// registered for the ribbon (pass 0), and placed in the window (pass 1).

#include "mapview/manager/MindmapViewManager.h"

#include "core/Enums.h"
#include "core/StyleKeyTables.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/views/DocViewFrameCreatorRegistry.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"
#include "mapview/manager/MapStyleIcons.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "platform/ribbon/OfficePopupMenu.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "widgets/ProgramOptions.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>

namespace Orvan {
namespace MMView {

namespace {

using namespace MapCommandKeys;
// Key under which pass 0 of setup registers this manager as a creator of document view frames.
const char kViewName[] = "mmview";

// Yields an empty icon when there is no icon database, so callers can pass the result straight to
// an action or menu without a test.
QIcon mapSvgIcon(const char *name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(QLatin1String(name)) : QIcon();
}

// A null result is an ordinary case here: the helpers that create controls test for it and then
// build the control without registering it.
OrvanBase::UIWidgetRegistry *registryOf(OrvanBase::Container *container)
{
    return container ? container->registry() : nullptr;
}

// A new command of the map, named and registered under its name for the ribbon.
QAction *newCommand(OrvanBase::UIWidgetRegistry *registry, const char *name, const QIcon &icon,
                    const QString &text, bool checkable)
{
    // The action has no parent, and adding it to a menu or tool bar later does not transfer
    // ownership either, so its lifetime is not tied to the places that show it.
    auto *action = new QAction(icon, text, nullptr);
    action->setObjectName(QLatin1String(name));
    // Set before any caller connects or checks the action, because an action that is not checkable
    // does not emit toggled.
    action->setCheckable(checkable);
    if (registry)
        registry->registerAction(action, QLatin1String(Group), QLatin1String(name));
    return action;
}

// Skips a missing bar or action, so the placing code can list its controls in order without
// testing each one. The bar shows the action but does not own it.
void addToMapBar(QToolBar *bar, QAction *action)
{
    if (bar && action)
        bar->addAction(action);
}

// Unlike an action, a widget is taken over by the bar: QToolBar::addWidget reparents the box, so
// from then on it is deleted together with that bar.
void addToMapBar(QToolBar *bar, OrvanWidgets::ComboBox *box)
{
    if (bar && box)
        bar->addWidget(box);
}

// Tolerates a null menu or action in the same way as the tool bar helpers. An action already in
// the menu is moved to the end, not shown twice.
void addToMapMenu(QMenu *menu, QAction *action)
{
    if (menu && action)
        menu->addAction(action);
}

} // namespace

bool MindmapViewManager::windowUsesRibbon() const
{
    // The cast goes sideways from the window class to an interface, hence dynamic_cast. A null
    // main window, or one without the interface, gives null and so counts as a window with menus
    // and tool bars.
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(mainWindow());
    return ribbonWindow && ribbonWindow->isRibbonWindow();
}

// Has to run with pass 0 before pass 1, since pass 1 only places what pass 0 created and stored in
// m_widgets. The view creator is registered ahead of the early return, so that happens even
// without widgets or a window. After that, signals emitted by the manager itself are held back
// until the method returns. Passes other than 0 and 1 do nothing more.
void MindmapViewManager::setup(int pass, QObject *window)
{
    if (pass == 0) {
        // The registry is looked up through the container and may be absent, in which case the map
        // view is simply not registered.
        if (auto *views = OrvanBase::managerInterface<DocWindowMan::DocViewFrameCreatorRegistry>(
                container(), OrvanBase::ManagerKind::DocWindows))
            views->registerDocViewFrameCreator(QLatin1String(kViewName), this);
    }
    // Building and placing the controls must not reach the manager's own slots.
    const QSignalBlocker blocker(this);
    if (!m_widgets || !window)
        return;
    if (pass == 0) {
        popupMenu(MapMenu);
        createControls();
    } else if (pass == 1) {
        // The window kind decides only where the controls go. The labels menu is filled afterwards
        // for both kinds, because its actions are the same in a ribbon and in a menu window.
        if (windowUsesRibbon())
            placeInRibbonWindow(window);
        else
            placeInMenuWindow(window);
        fillLabelsMenu();
    }
}

void MindmapViewManager::createControls()
{
    // linkIdeas, which createModeActions sets, serves as the mark that the controls exist. A
    // repeated pass 0 stops here, so commands are not created and registered a second time.
    // Whoever moves or drops that action needs another mark.
    if (m_widgets->linkIdeas)
        return;
    createDisplayActions();
    createSelectActions();
    createSelectors();
    createModeActions();
    createLayerCommands();
    // The galleries, the automatic colour commands and the settings command are built only for a
    // ribbon window, so their fields stay unset by this method in a menu window.
    if (windowUsesRibbon())
        createRibbonOnlyControls();
}

void MindmapViewManager::createDisplayActions()
{
    MindmapViewManagerUIWidgets &w = *m_widgets;
    OrvanBase::UIWidgetRegistry *registry = registryOf(container());
    // Builds a checkable command whose toggled signal drives one slot of the manager. Because
    // toggled follows every change of the checked state, the slot runs for a setChecked call from
    // code as well as for a click. The name is both the object name and the key in the registry.
    auto toggle = [&](const char *name, const QString &text, void (MindmapViewManager::*slot)(bool), bool unique,
                      const QIcon &icon = QIcon()) {
        QAction *action = newCommand(registry, name, icon, text, true);
        connect(action, &QAction::toggled, this, slot, unique ? Qt::UniqueConnection : Qt::AutoConnection);
        return action;
    };
    w.showTouchPoints = toggle("showtouchpoints", tr("Show &Touch Points"), &MindmapViewManager::setShowTouchPoints,
                               false);
    // A new action is already unchecked, so this call changes nothing and emits no toggled signal;
    // setShowTouchPoints does not run during creation.
    w.showTouchPoints->setChecked(false);
    w.showUpdateRate = toggle("showupdaterate", tr("Show &Update Rate"), &MindmapViewManager::setShowUpdateRate,
                              false);
    w.showUpdateRate->setChecked(false);

    // The menu is created and registered while still empty. Its entries are the actions made
    // below, and fillLabelsMenu adds them in pass 1.
    auto *labels = new QMenu(tr("&Labels"));
    labels->setObjectName(QStringLiteral("ideatypelabelsmenu"));
    // The ribbon shows the menu among buttons of pictures alone.
    labels->setIcon(mapSvgIcon("ideatypelabels"));
    w.ideaTypeLabelsMenu = labels;
    if (registry)
        registry->registerMenu(labels, QLatin1String(Group), QStringLiteral("ideatypelabelsmenu"));

    namespace Kinds = Document::IdeaNodeTypes;
    // Takes the picture from the table of idea kinds, so a label command shows the icon of the
    // kind of idea it switches.
    auto kindIcon = [](int kind) { return QIcon(Kinds::icon(kind, 0)); };
    w.textIdeas = toggle("textideas", tr("&Text Ideas"), &MindmapViewManager::setShowIdeaTypeTextLabels, true,
                         kindIcon(Kinds::Text));
    w.hyperlinkIdeas = toggle("hyperlinkideas", tr("&Hyperlink Ideas"),
                              &MindmapViewManager::setShowIdeaTypeHyperlinkLabels, true, kindIcon(Kinds::Hyperlink));
    w.tableOfContentsIdeas = toggle("tableofcontentsideas", tr("&Table of Contents Ideas"),
                                    &MindmapViewManager::setShowIdeaTypeTOCLabels, true, kindIcon(Kinds::TOC));
    w.referenceListIdeas = toggle("referencelistideas", tr("&Reference List Ideas"),
                                  &MindmapViewManager::setShowIdeaTypeBibLabels, true, kindIcon(Kinds::Bib));
    w.referenceIdeas = toggle("referenceideas", tr("&Reference Ideas"), &MindmapViewManager::setShowIdeaTypeBibRefLabels,
                              true, kindIcon(Kinds::BibRef));
    w.tableIdeas = toggle("tableideas", tr("&Table Ideas"), &MindmapViewManager::setShowIdeaTypeTableLabels, true,
                          kindIcon(Kinds::Table));
    w.listOfTableIdeas = toggle("listoftableideas", tr("&List of Tables Ideas"),
                                &MindmapViewManager::setShowIdeaTypeLOTLabels, true, kindIcon(Kinds::LOT));
    w.imageIdeas = toggle("imageideas", tr("&Image Ideas"), &MindmapViewManager::setShowIdeaTypeImageLabels, true,
                          kindIcon(Kinds::Image));
    w.listOfImageIdeas = toggle("listofimageideas", tr("&List of Images Ideas"),
                                &MindmapViewManager::setShowIdeaTypeLOILabels, true, kindIcon(Kinds::LOI));
    // This toggle and the three after it concern properties of an idea and not a kind of idea, so
    // they pass no icon and get the empty default.
    w.showLockedItems = toggle("showlockeditems", tr("&Locked Items"), &MindmapViewManager::setShowLocks, true);
    w.showWordCount = toggle("showwordcount", tr("&Word Count"), &MindmapViewManager::setShowWordCount, true);
    w.showModificationDate = toggle("showmodificationdate", tr("Date &Modified"),
                                    &MindmapViewManager::setShowModifiedAge, true);
    w.showSectionNumber = toggle("showsectionnumber", tr("&Section Number"), &MindmapViewManager::setShowNumberLabels,
                                 true);
}

void MindmapViewManager::createSelectActions()
{
    MindmapViewManagerUIWidgets &w = *m_widgets;
    OrvanBase::UIWidgetRegistry *registry = registryOf(container());
    // These commands hold no state, so they are not checkable and connect triggered, which a
    // user's click or shortcut emits, to a slot without arguments.
    auto plain = [&](const char *name, const QString &text, void (MindmapViewManager::*slot)()) {
        QAction *action = newCommand(registry, name, QIcon(), text, false);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    w.selectAllIdeas = plain("selectallideas", tr("Select All &Ideas"), &MindmapViewManager::selectAllIdeas);
    w.selectAllLinks = plain("selectalllinks", tr("Select All &Links"), &MindmapViewManager::selectAllLinks);
    w.selectSameLevelIdeas = plain("selectsamelevelideas", tr("Select Same &Level Ideas"),
                                   &MindmapViewManager::selectSameLevelIdeas);
    w.selectSameStatusIdeas = plain("selectsamestatusideas", tr("Select Same &Status Ideas"),
                                    &MindmapViewManager::selectSameStatusIdeas);
    w.selectSameTypeIdeas = plain("selectsametypeideas", tr("Select Same &Type Ideas"),
                                  &MindmapViewManager::selectSameTypeIdeas);
    w.selectSameColorIdeas = plain("selectsamecolorideas", tr("Select Same C&olor Ideas"),
                                   &MindmapViewManager::selectSameColorIdeas);
    w.selectSubtreeIdeas = plain("selectsubtreeideas", tr("B&ranch Ideas"), &MindmapViewManager::selectSubtreeIdeas);
    w.selectSubtreeLinks = plain("selectsubtreelinks", tr("Branch L&inks"), &MindmapViewManager::selectSubtreeLinks);
    w.selectConnectedIdeas = plain("selectconnectedideas", tr("&Connected Ideas"),
                                   &MindmapViewManager::selectConnectedIdeas);
}

void MindmapViewManager::createSelectors()
{
    MindmapViewManagerUIWidgets &w = *m_widgets;
    OrvanBase::UIWidgetRegistry *registry = registryOf(container());
    // One icon size is read once and used for the boxes and for the icons drawn into them, so
    // pictures and boxes match.
    const int side = selectorIconSide();
    // Builds one selector and ties its activated signal to a slot that receives an int. Two
    // objects are involved: the manager keeps the outer box with its label, while the registry
    // receives the inner combo box. Both carry the same object name, so a lookup by name has to
    // consider the type as well.
    auto selector = [&](const char *name, const QString &label, const QString &toolTip, const QString &whatsThis,
                        const QString &description, void (MindmapViewManager::*slot)(int), bool unique) {
        auto *box = new OrvanWidgets::ComboBox(label, side, nullptr);
        box->setObjectName(QLatin1String(name));
        box->comboBox()->setObjectName(QLatin1String(name));
        box->setToolTip(toolTip);
        box->setWhatsThis(whatsThis);
        connect(box, qOverload<int>(&OrvanWidgets::ComboBox::activated), this, slot,
                unique ? Qt::UniqueConnection : Qt::AutoConnection);
        if (registry)
            registry->registerComboBox(box->comboBox(), QLatin1String(Group), QLatin1String(name), description);
        return box;
    };

    w.ideaShapeComboBox = selector(
        "ideashapecombobox", tr("Shapes"), tr("Idea shape"),
        tr("Click here to select a shape for the currently selected ideas. If no idea is selected this dropdown "
           "changes the default shape to be used for new ideas."),
        tr("Idea Shape Selection Menu"), &MindmapViewManager::shapeSelect, false);
    // The shape box uses a list widget as its drop-down, so shapes appear as a grid of icons.
    // Static movement stops the user dragging them about, and Adjust lays the grid out again when
    // the list is resized.
    auto *shapes = new QListWidget;
    shapes->setViewMode(QListView::IconMode);
    shapes->setIconSize(QSize(50, 50));
    shapes->resize(300, 500);
    shapes->setMinimumWidth(300);
    shapes->setResizeMode(QListView::Adjust);
    shapes->setMovement(QListView::Static);
    // The box shares the list's own model, so an item put into shapeList is also an item of the
    // box. The model goes in before the view because a QListWidget does not accept a foreign
    // model; the box must already be using the list's model when it receives the list as its view.
    w.ideaShapeComboBox->setModel(shapes->model());
    w.ideaShapeComboBox->setView(shapes);
    w.shapeList = shapes;

    w.ideaShapeColorComboBox = selector(
        "ideashapecolorcombobox", tr("Fill Color"), tr("Fill color"),
        tr("Click here to select a color for your ideas.<br><br>The color of a currently selected item is set to the "
           "selected color.<br><br>You can also select the <b>Fill color</b> command from the <b>Edit</b> menu."),
        tr("Idea Colour Selection Menu"), &MindmapViewManager::fillColorSelect, false);
    w.ideaFillStyleComboBox = selector("ideafillstylecombobox", tr("Fill Style"), tr("Fill style"),
                                       tr("Click here to select a fill style for the ideas."),
                                       tr("Idea Fill Style Selection Menu"), &MindmapViewManager::fillStyleSelect, false);
    redrawFillStyleIcons(QColor(QStringLiteral("red")));
    w.linkLineColorComboBox = selector(
        "linklinecolorcombobox", tr("Line Color"), tr("Line color"),
        tr("Click here to select a color for your lines.<br><br>The color of a currently selected line is set to the "
           "selected color.<br><br>You can also select the <b>Link color</b> command from the <b>Edit</b> menu."),
        tr("Link Color Selection Menu"), &MindmapViewManager::lineColorSelect, true);

    w.linkLineWidthComboBox = selector("linklinewidthcombobox", tr("Line Width"), tr("Link width"),
                                       tr("Click here to change the width of the selected links."),
                                       tr("Link Line Width Selection Menu"), &MindmapViewManager::lineWidthSelect, true);
    QFont font = w.linkLineWidthComboBox->comboFont();
    // Text is half as high as the icons: a side of 32 gives 16 pixels. The lower bound matters for
    // a side of 0 or 1, where the division gives 0, a pixel size that QFont rejects.
    font.setPixelSize(std::max(1, side / 2));
    w.linkLineWidthComboBox->setComboFont(font);
    // Each entry stores its width as item data as well as text, so the value can be read without
    // parsing the label. The entry for width 3 shows "3" and carries the number 3.
    for (int width = 1; width <= 9; ++width) {
        w.linkLineWidthComboBox->insertItem(lineWidthIcon(side, width), QStringLiteral("%1").arg(width, 0, 10),
                                            QVariant(width));
    }
    // The last entry has no text and carries -1, outside the range 1 to 9. Code that reads the
    // item data has to deal with it separately and not use it as a line width.
    w.linkLineWidthComboBox->insertItem(lineWidthIcon(side, -1), QString(), QVariant(-1));

    w.linkStyleComboBox = selector("linkstylecombobox", tr("Link Style"), tr("Link style and direction"),
                                   tr("Click here to change the style and type of the selected links."),
                                   tr("Link Style Selection Menu"), &MindmapViewManager::linkStyleSelect, true);
    // With neither direction nor arrow there is just one combination, so it is added by itself
    // ahead of the loops, with 0 as its data.
    addItem(w.linkStyleComboBox, linkStyleIcon(side, Global::Enums::DirectionNone, Global::Enums::ArrowStyleNone),
            QVariant(0));
    // Adds one entry for each pair of arrow style and direction, with all directions of one style
    // next to each other. Both loops count through enum values, so the enums must keep these
    // ranges without gaps; a value inserted between the end points would turn up in the selector.
    for (int arrow = Global::Enums::ArrowStyleOutline; arrow <= Global::Enums::ArrowStyleTriangle; ++arrow) {
        // Packs both choices into one number: the arrow style in the lower 16 bits and the
        // direction above them. An arrow value of 2 with a direction value of 1 gives 2 + 65536 =
        // 65538; the remainder by 65536 is 2 again and the quotient is 1. This holds as long as
        // arrow values are from 0 to 65535.
        for (int direction = Global::Enums::DirectionLeftToRight; direction <= Global::Enums::DirectionBothWays;
             ++direction)
            addItem(w.linkStyleComboBox, linkStyleIcon(side, direction, arrow), QVariant(arrow + 65536 * direction));
    }
    // The data -1 is not a packed pair, so a reader has to test for it before splitting the number
    // into arrow and direction.
    addItem(w.linkStyleComboBox, linkStyleIcon(side, -1, -1), QVariant(-1));
}

void MindmapViewManager::createModeActions()
{
    MindmapViewManagerUIWidgets &w = *m_widgets;
    OrvanBase::UIWidgetRegistry *registry = registryOf(container());
    // Makes the checkable mode buttons. It repeats the registration done in newCommand because
    // these are AnimatedAction objects, which that helper does not create. The registered name and
    // the icon name are separate arguments and may differ, as they do for createideas and
    // orvansflying.
    auto mode = [&](const char *name, const char *icon, const QString &text, const QString &toolTip,
                    const QString &whatsThis, void (MindmapViewManager::*slot)(bool), bool unique) {
        auto *action = new OrvanWidgets::AnimatedAction(icon, text, QKeySequence(), nullptr, icon);
        action->setCheckable(true);
        action->setToolTip(toolTip);
        action->setWhatsThis(whatsThis);
        connect(action, &QAction::toggled, this, slot, unique ? Qt::UniqueConnection : Qt::AutoConnection);
        if (registry)
            registry->registerAction(action, QLatin1String(Group), QLatin1String(name));
        return action;
    };
    // Commands with a picture, a tool tip and a help text that act once per click. They go through
    // newCommand, so they are registered before the tool tip and help text are set.
    auto plain = [&](const char *name, const char *icon, const QString &text, const QString &toolTip,
                     const QString &whatsThis, void (MindmapViewManager::*slot)()) {
        QAction *action = newCommand(registry, name, mapSvgIcon(icon), text, false);
        action->setToolTip(toolTip);
        action->setWhatsThis(whatsThis);
        connect(action, &QAction::triggered, this, slot, Qt::UniqueConnection);
        return action;
    };
    OptionsUI::OptionsSignaller *options = OrvanWidgets::programOptionsSignaller();
    // Shows or hides the action whenever the given program option changes, which affects every bar
    // and menu holding it. Only changes are passed on: the visibility at the start is not set
    // here. Without an options signaller the action is left as it is.
    auto followOption = [&](QAction *action, void (OptionsUI::OptionsSignaller::*changed)(bool)) {
        if (options)
            connect(options, changed, action, &QAction::setVisible, Qt::UniqueConnection);
    };

    w.createIdeas = mode("createideas", "orvansflying", tr("C&reate Ideas"), tr("Create Ideas/Brainstorm Mode"),
                         tr("When pressed, new ideas can be added quickly. Everytime you hit the Enter key a new idea "
                            "will be added."),
                         &MindmapViewManager::setCreateIdeas, false);
    followOption(w.createIdeas, &OptionsUI::OptionsSignaller::enableOrvansFlyingChanged);
    w.createLinkedIdeas = mode("createlinkedideas", "createlinkedideas", tr("Auto-&Link"), tr("Auto-Link Mode"),
                               tr("Enable Auto-Link Mode: When you click this button when only one idea is selected "
                                  "all new ideas will be connected to the selected ideas. Everytime you hit the Enter "
                                  "key a new idea will be added."),
                               &MindmapViewManager::setCreateLinkedIdeas, true);
    followOption(w.createLinkedIdeas, &OptionsUI::OptionsSignaller::enableCreateLinkedIdeasChanged);
    // Unlike its neighbours this mode follows no program option. Storing it also sets the mark
    // that createControls tests.
    w.linkIdeas = mode("linkideas", "createlinks", tr("Create Links"), tr("Create Links Mode"),
                       tr("When pressed, you can create links between ideas by selecting one and clicking on the "
                          "other."),
                       &MindmapViewManager::setCreateLinks, true);

    // Toggles that show or hide a set of tool bars. They are ordinary actions with a fixed
    // picture, so newCommand is enough and no AnimatedAction is needed.
    auto toolBarToggle = [&](const char *name, const char *icon, const QString &text,
                             void (MindmapViewManager::*slot)(bool)) {
        QAction *action = newCommand(registry, name, mapSvgIcon(icon), text, true);
        connect(action, &QAction::toggled, this, slot, Qt::UniqueConnection);
        return action;
    };
    w.showStyleToolBars = toolBarToggle("showstyletoolbars", "ideastyle", tr("&Show Style Toolbars"),
                                        &MindmapViewManager::setShowMapStyleToolBars);
    // Called only once the action is stored in its field. The toggled signal is connected by then,
    // so a change of the checked state from here on reaches setShowMapStyleToolBars.
    updateMapStyleAction();
    w.showViewToolBars = toolBarToggle("showviewtoolbars", "mapview", tr("&Show View Toolbars"),
                                       &MindmapViewManager::setShowMapViewToolBars);
    updateMapViewAction();

    w.showSubtree = plain("showsubtree", "showsubtree", tr("&Show Branch"), tr("Show sub-branches"),
                          tr("Show sub-branches of the selected ideas"), &MindmapViewManager::expandSubtree);
    w.hideSubtree = plain("hidesubtree", "hidesubtree", tr("&Hide Branch"), tr("Hide sub-branches"),
                          tr("Hide sub-branches of the selected ideas"), &MindmapViewManager::collapseSubtree);

    w.rotateAndTiltMode = mode("rotateandtiltmode", "rotateandtilt", tr("Rotate/Tilt"), tr("Rotate/Tilt"),
                               tr("When pressed, the idea map can be rotated and tilted by click-and-drag."),
                               &MindmapViewManager::setRotateAndTilt, false);
    followOption(w.rotateAndTiltMode, &OptionsUI::OptionsSignaller::enableThreeDeeViewChanged);
    w.stickyIdeasMode = mode("stickyideasmode", "stickyideas", tr("Sticky Ideas"), tr("Sticky Ideas"),
                             tr("When pressed, ideas can be dropped on top of each other to be connected and hidden."),
                             &MindmapViewManager::setStickyIdeas, false);
    followOption(w.stickyIdeasMode, &OptionsUI::OptionsSignaller::enableStickyIdeasChanged);

    // Has no picture and, in a menu window, goes to the map menu and not to a tool bar.
    w.explodeIdeas = newCommand(registry, "explodeideas", QIcon(), tr("&Explode Ideas Outwards"), false);
    connect(w.explodeIdeas, &QAction::triggered, this, &MindmapViewManager::explode);
}

void MindmapViewManager::createRibbonOnlyControls()
{
    MindmapViewManagerUIWidgets &w = *m_widgets;
    OrvanBase::UIWidgetRegistry *registry = registryOf(container());
    IconDB::PixmapDatabaseImpl *pictures = IconDB::PixmapDatabaseImpl::Instance();
    // The name doubles as the key of the picture. The action is checkable, yet the slot hangs on
    // triggered: a setChecked call from code can update the mark without recolouring the map, and
    // only an actual activation runs the algorithm. The slot gets no checked state, so it runs the
    // same way whether the click checks or unchecks the action.
    auto algorithm = [&](const char *name, const QString &text, const QString &toolTip,
                         void (MindmapViewManager::*slot)()) {
        QAction *action = newCommand(registry, name, QIcon(pictures->pixmap(QLatin1String(name))), text, true);
        action->setToolTip(toolTip);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    w.autoFillColorLevel = algorithm("autofillcolorlevel", tr("Color by Level"),
                                     tr("Automatic fill color by level e.g. Document, Chapter, Section, etc."),
                                     &MindmapViewManager::setAutoFillTextColorAlgorithmLevel);
    w.autoFillColorPriority = algorithm("autofillcolorpriority", tr("Color by Chapter"),
                                        tr("Automatic fill color by chapter."),
                                        &MindmapViewManager::setAutoFillTextColorAlgorithmPriority);

    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Rendered at the side used for the selectors. Without an icon database the command gets an
    // empty picture but still works.
    const QPixmap settingsPicture =
        icons ? icons->pixmap(QStringLiteral("mindmapsettings"), selectorIconSide()) : QPixmap();
    w.mindmapSettings = newCommand(registry, "mindmapsettings", QIcon(settingsPicture), tr("Ideamap Settings"), false);
    connect(w.mindmapSettings, &QAction::triggered, this, &MindmapViewManager::onMindMapViewSettingsClicked);

    auto *shapeGroup = new RibbonKit::RibbonGalleryGroup;
    w.shapeGalleryGroup = shapeGroup;
    // Numbers of items shown at the large, medium, small and pop-up size, in the order of the
    // stages in createGallery.
    const int shapeCounts[4] = {8, 4, 2, 4};
    w.shapeGallery = createGallery(shapeGroup, QSize(72, 56), shapeCounts, tr("&Styles"),
                                   &MindmapViewManager::handleIdeaShapeSelected);
    auto *layoutGroup = new RibbonKit::RibbonGalleryGroup;
    w.layoutGalleryGroup = layoutGroup;
    // createGallery sets the same size again, but only after the group is filled; setting it here
    // means the size is already in place while fillLayoutGallery adds the items.
    layoutGroup->setSize(QSize(48, 48));
    fillLayoutGallery();
    // Has to follow fillLayoutGallery, because the counts depend on how many layouts the group
    // holds. Seven layouts give 7 at the large size, 7 / 2 = 3 at the medium size, then the fixed
    // 1 and 4.
    const int layouts = layoutGroup->itemCount();
    const int layoutCounts[4] = {layouts, layouts / 2, 1, 4};
    w.layoutGallery = createGallery(layoutGroup, QSize(48, 48), layoutCounts, tr("&Layouts"),
                                    &MindmapViewManager::handleSubtreeLayoutSelected);
    // Galleries are registered as whole controls, with their own call, after both are complete.
    // Their registered names differ from the names of the fields that hold them.
    if (registry) {
        registry->registerGalleryControl(w.shapeGallery, QLatin1String(Group), QStringLiteral("ideashapes"),
                                         tr("&Shapes"));
        registry->registerGalleryControl(w.layoutGallery, QLatin1String(Group), QStringLiteral("subtreelayouts"),
                                         tr("&Layouts"));
    }
}

// Builds a ribbon gallery together with a pop-up gallery over the same item group, so both offer
// the same items and one slot handles a press in either. The group should be created by the
// caller, and counts must have four entries, one for each stage.
RibbonKit::RibbonGalleryControl *
MindmapViewManager::createGallery(RibbonKit::RibbonGalleryGroup *group, const QSize &itemSize, const int counts[4],
                                  const QString &popupText,
                                  void (MindmapViewManager::*slot)(RibbonKit::RibbonGalleryItem *))
{
    using Size = RibbonKit::RibbonControlSizeDefinition;
    group->setSize(itemSize);
    auto *control = new RibbonKit::RibbonGalleryControl;
    const Size::GroupSize stages[4] = {Size::GroupLarge, Size::GroupMedium, Size::GroupSmall, Size::GroupPopup};
    // Setting the minimum and the maximum to the same value fixes the number of items at each
    // size, so the gallery moves between four set widths and does not stretch in between. For the
    // shapes this means 8, 4, 2 and 4 items.
    for (int i = 0; i < 4; ++i) {
        control->sizeDefinition(stages[i])->setMinimumItemCount(counts[i]);
        control->sizeDefinition(stages[i])->setMaximumItemCount(counts[i]);
    }
    RibbonKit::RibbonGallery *gallery = control->gallery();
    gallery->setTransparent(false);
    gallery->setBorderVisible(true);
    gallery->setMinimumHeight(itemSize.height());
    gallery->setGalleryGroup(group);
    // The first item is selected before the slot is connected, so this initial choice cannot reach
    // the manager as if the user had pressed it.
    gallery->setCurrentIndex(0);
    connect(gallery, &RibbonKit::RibbonGallery::itemPressed, this, slot);

    auto *popup = new RibbonKit::OfficePopupMenu(mainWindow());
    // The text goes on the action that the gallery returns for its pop-up; if it returns none, the
    // pop-up is still used but gets no caption.
    if (QAction *popupAction = gallery->setPopupMenu(popup))
        popupAction->setText(popupText);
    auto *popupGallery = new RibbonKit::RibbonGallery;
    popupGallery->setMinimumSize(107, 168);
    popupGallery->resize(107, 168);
    popupGallery->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    popupGallery->setGalleryGroup(group);
    popupGallery->setCurrentIndex(0);
    connect(popupGallery, &RibbonKit::RibbonGallery::itemPressed, this, slot);
    popup->addWidget(popupGallery);
    // The pop-up belongs to the main window; it goes with the control it serves.
    connect(control, &QObject::destroyed, popup, &QObject::deleteLater);
    return control;
}

// Places only the mode buttons, as permanent actions in the status bar. The other commands are not
// placed here; they were registered by name in pass 0 for the ribbon to pick up.
void MindmapViewManager::placeInRibbonWindow(QObject *window)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    if (!mainWindow)
        return;
    // QMainWindow::statusBar creates a plain status bar when there is none, so the cast is a test
    // of type and not of presence. A bar of another kind is replaced; the window deletes the old
    // one and takes over the new.
    auto *status = qobject_cast<RibbonKit::RibbonStatusBar *>(mainWindow->statusBar());
    if (!status) {
        status = new RibbonKit::RibbonStatusBar(mainWindow);
        mainWindow->setStatusBar(status);
    }
    const MindmapViewManagerUIWidgets &w = *m_widgets;
    // The order of this list is the order in which the buttons are added. The casts give all
    // entries the same type, which a braced list in a range loop needs.
    for (QAction *action : {static_cast<QAction *>(w.rotateAndTiltMode.data()), static_cast<QAction *>(w.linkIdeas.data()),
                            static_cast<QAction *>(w.createIdeas.data()),
                            static_cast<QAction *>(w.createLinkedIdeas.data())}) {
        if (action)
            status->addPermanentAction(action);
    }
}

// Spreads the controls made in pass 0 over the menus and tool bars. Entries are appended, so the
// order of the calls is the order on screen. A missing menu, bar or control is passed over and the
// rest is still placed.
void MindmapViewManager::placeInMenuWindow(QObject *window)
{
    const MindmapViewManagerUIWidgets &w = *m_widgets;
    auto *main = qobject_cast<QMainWindow *>(window);
    auto *bars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                       OrvanBase::ManagerKind::DockWidgets);
    // Gives null when there is no tool bar provider or the window is not a QMainWindow. The
    // addToMapBar helpers accept that, so the menus are still filled when there are no bars.
    auto bar = [&](int key) { return bars && main ? bars->toolBar(key, main) : nullptr; };

    QMenu *map = popupMenu(MapMenu);
    // The separator sets the map's own entries, added at the end of this method, apart from those
    // already present. An empty menu gets none, so it does not begin with a line.
    if (map && !map->actions().isEmpty())
        map->addSeparator();
    if (QMenu *view = popupMenu(ViewMenu)) {
        view->addSeparator();
        addToMapMenu(view, w.showTouchPoints);
        addToMapMenu(view, w.showUpdateRate);
    }
    QToolBar *mindmap = bar(Global::Enums::ToolBarMindMap);
    popupMenu(EditMenu);
    // The menus are fetched and not created anew on each call, so a second pass 1 may meet the
    // same ones. The unique connection keeps the slot from running twice each time the menu opens.
    if (QMenu *idea = popupMenu(IdeaMenu))
        connect(idea, &QMenu::aboutToShow, this, &MindmapViewManager::ideaMenuAboutToShow, Qt::UniqueConnection);
    if (QMenu *link = popupMenu(LinkMenu))
        connect(link, &QMenu::aboutToShow, this, &MindmapViewManager::linkMenuAboutToShow, Qt::UniqueConnection);
    if (map)
        connect(map, &QMenu::aboutToShow, this, &MindmapViewManager::mapMenuAboutToShow, Qt::UniqueConnection);
    // The selectors go to two bars, one for ideas and one for links, apart from the mode buttons
    // on the mind map bar. Each box then belongs to its bar.
    QToolBar *shapeSettings = bar(Global::Enums::ToolBarIdeaShapeSettings);
    addToMapBar(shapeSettings, w.ideaShapeComboBox);
    addToMapBar(shapeSettings, w.ideaShapeColorComboBox);
    addToMapBar(shapeSettings, w.ideaFillStyleComboBox);
    QToolBar *linkSettings = bar(Global::Enums::ToolBarLinkSettings);
    addToMapBar(linkSettings, w.linkLineColorComboBox);
    addToMapBar(linkSettings, w.linkLineWidthComboBox);
    addToMapBar(linkSettings, w.linkStyleComboBox);
    addToMapBar(mindmap, w.createIdeas);
    addToMapBar(mindmap, w.createLinkedIdeas);
    addToMapBar(mindmap, w.linkIdeas);
    addToMapBar(mindmap, w.showStyleToolBars);
    addToMapBar(mindmap, w.showViewToolBars);
    // Showing and hiding a branch are a pair: the resize bar is asked for only if both exist, so
    // neither appears without the other.
    if (w.showSubtree && w.hideSubtree) {
        QToolBar *resize = bar(Global::Enums::ToolBarEditResize);
        addToMapBar(resize, w.showSubtree);
        addToMapBar(resize, w.hideSubtree);
    }
    addToMapBar(mindmap, w.rotateAndTiltMode);
    addToMapBar(mindmap, w.stickyIdeasMode);
    // Comes after the separator added above, followed by the layer commands, which therefore need
    // to be created in pass 0 as well.
    addToMapMenu(map, w.explodeIdeas);
    placeLayerCommandsInMenu();
}

// Fills the menu that createDisplayActions registered empty. Since adding an action again only
// moves it, a second run leaves the menu with the same entries in the same order.
void MindmapViewManager::fillLabelsMenu()
{
    const MindmapViewManagerUIWidgets &w = *m_widgets;
    QMenu *labels = w.ideaTypeLabelsMenu;
    if (!labels)
        return;
    // The list sets the order in the menu: first the kinds of idea, then the four toggles without
    // icons. Null entries are skipped by addToMapMenu. A new label toggle has to be added here
    // too, or it is registered but does not appear in this menu.
    for (QAction *action : {w.textIdeas.data(), w.hyperlinkIdeas.data(), w.tableOfContentsIdeas.data(),
                            w.referenceListIdeas.data(), w.referenceIdeas.data(), w.tableIdeas.data(),
                            w.listOfTableIdeas.data(), w.imageIdeas.data(), w.listOfImageIdeas.data(),
                            w.showLockedItems.data(), w.showWordCount.data(), w.showModificationDate.data(),
                            w.showSectionNumber.data()})
        addToMapMenu(labels, action);
}

} // namespace MMView
} // namespace Orvan
