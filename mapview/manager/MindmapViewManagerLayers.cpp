// The map's layer commands: adding, deleting, renaming and walking the layers, choosing the
// layer shown and which layers the selected ideas show on. The layers are the document's; the
// layer shown is the focused view's own, so every command is a call on that view.

#include "mapview/manager/MindmapViewManager.h"

#include "framework/managers/Container.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "mapview/frame/MindmapView.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "widgets/IconLookup.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>

namespace Orvan {
namespace MMView {

namespace {

using namespace MapCommandKeys;

// What a person reads for a layer: its name, or its number from 1 while it has none.
QString layerDisplayName(const QStringList &names, int layer)
{
    // QStringList::value() gives an empty string for a position past the end, so a list shorter
    // than the number of layers is allowed. Layer 0 without a name reads "Layer 1", and layer 2
    // reads "Layer 3".
    const QString name = names.value(layer);
    return name.isEmpty() ? MindmapViewManager::tr("Layer %1").arg(layer + 1) : name;
}

} // namespace

void MindmapViewManager::createLayerCommands()
{
    // Requires m_widgets to exist, since it is dereferenced without a test. Run this before
    // placeLayerCommandsInMenu(), which skips the actions that are still null.
    MindmapViewManagerUIWidgets &w = *m_widgets;
    OrvanBase::UIWidgetRegistry *registry = container() ? container()->registry() : nullptr;
    // Makes one action and connects it to its slot. The name given serves twice, as the object
    // name and as the key in the registry, so changing it changes both.
    auto command = [&](const char *name, const char *icon, const QString &text, const QString &toolTip,
                       void (MindmapViewManager::*slot)()) {
        // The action gets no parent here, so no parent object deletes it, and adding it to a menu
        // later does not hand it over either.
        auto *action = new QAction(OrvanWidgets::databaseIcon(QLatin1String(icon)), text, nullptr);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(toolTip);
        action->setStatusTip(toolTip);
        connect(action, &QAction::triggered, this, slot);
        // Without a container there is no registry; the action is still made, connected and
        // returned.
        if (registry)
            registry->registerAction(action, QLatin1String(LayerGroup), QLatin1String(name));
        return action;
    };
    w.addLayer = command("addlayer", "layeradd", tr("&Add Layer"),
                         tr("Add a layer on which every idea is hidden until you show it there."),
                         &MindmapViewManager::addLayer);
    w.nextLayer = command("nextlayer", "layerup", tr("&Next Layer"), tr("Show the next layer."),
                          &MindmapViewManager::nextLayer);
    w.previousLayer = command("previouslayer", "layerdown", tr("&Previous Layer"), tr("Show the previous layer."),
                              &MindmapViewManager::previousLayer);
    w.deleteLayer = command("deletelayer", "layerdelete", tr("&Delete Layer"),
                            tr("Delete the layer shown; the first layer stays."), &MindmapViewManager::deleteLayer);
    w.renameLayer = command("showeditlayers", "layerlist", tr("&Rename Layer..."), tr("Rename the layer shown."),
                            &MindmapViewManager::renameLayer);

    // Starts empty. Its entries depend on the selection and on the layers, so they are built in
    // ideaVisibilityMenuAboutToShow() each time the menu opens.
    auto *visibility = new QMenu(tr("Idea &Visibility"));
    visibility->setObjectName(QStringLiteral("showchangeideavisibility"));
    visibility->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("layerideavisibility")));
    // QMenu leaves out the tool tips of its actions by default, and the entries added later
    // explain themselves through theirs.
    visibility->setToolTipsVisible(true);
    visibility->menuAction()->setToolTip(tr("Choose the layers the selected ideas show on."));
    connect(visibility, &QMenu::aboutToShow, this, &MindmapViewManager::ideaVisibilityMenuAboutToShow);
    w.ideaVisibilityMenu = visibility;
    if (registry)
        registry->registerMenu(visibility, QLatin1String(LayerGroup), QStringLiteral("showchangeideavisibility"));

    auto *shown = new QComboBox;
    shown->setObjectName(QStringLiteral("currentlayer"));
    shown->setToolTip(tr("The layer shown"));
    // The box widens for long layer names but keeps room for at least twelve characters, so it
    // does not shrink to nothing while empty.
    shown->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    shown->setMinimumContentsLength(12);
    // activated() comes only from a choice made by the user. When refreshLayerControls() sets the
    // index, the view is therefore not asked to change layer again.
    connect(shown, qOverload<int>(&QComboBox::activated), this, &MindmapViewManager::currentLayerSelect);
    w.currentLayerBox = shown;
    if (registry)
        registry->registerComboBox(shown, QLatin1String(LayerGroup), QStringLiteral("currentlayer"),
                                   tr("Layer Selection Menu"));
}

void MindmapViewManager::placeLayerCommandsInMenu()
{
    MindmapViewManagerUIWidgets &w = *m_widgets;
    // A null menu ends the method before anything is placed, and showLayerMenu is then not set;
    // the code that uses that menu tests for it.
    QMenu *layers = popupMenu(LayersMenu);
    if (!layers)
        return;
    for (QAction *action : {w.addLayer.data(), w.deleteLayer.data(), w.renameLayer.data()}) {
        if (action)
            layers->addAction(action);
    }
    layers->addSeparator();
    for (QAction *action : {w.nextLayer.data(), w.previousLayer.data()}) {
        if (action)
            layers->addAction(action);
    }
    auto *shown = new QMenu(tr("&Show Layer"), layers);
    shown->setObjectName(QStringLiteral("showlayer"));
    // The entries are remade as the menu opens, so they need no connections of their own:
    // triggered() of the menu reports whichever entry was chosen.
    connect(shown, &QMenu::aboutToShow, this, &MindmapViewManager::showLayerMenuAboutToShow);
    connect(shown, &QMenu::triggered, this, &MindmapViewManager::showLayerActionTriggered);
    layers->addMenu(shown);
    w.showLayerMenu = shown;
    // This is the same menu object that createLayerCommands() registered, not a copy, so one
    // handler fills it wherever it is opened.
    if (w.ideaVisibilityMenu) {
        layers->addSeparator();
        layers->addMenu(w.ideaVisibilityMenu);
    }
}

// The gate for commands that change layers or what shows on them: it gives null both without a
// focused view and while the map is locked by someone else. Commands that only choose the layer
// shown use currentMapView() and so still work on a locked map.
MindmapView *MindmapViewManager::layerView() const
{
    return isLockedByOther() ? nullptr : currentMapView();
}

// --- the commands ---

void MindmapViewManager::addLayer()
{
    // The new layer is shown at once, empty, for the person to fill.
    if (MindmapView *view = layerView()) {
        // The count is read after the layer has been added, and the new one is taken to be the
        // last. With three layers the count becomes four, and layer 3 is shown.
        view->addEmptyLayer();
        view->setCurrentLayer(view->noOfLayers() - 1);
    }
}

void MindmapViewManager::deleteLayer()
{
    MindmapView *view = layerView();
    if (!view || !view->canDeleteLayer())
        return;
    // The number and the name are taken before the question opens, so that the answer can be held
    // against the layer the person was asked about.
    const int layer = view->currentLayer();
    const QString name = layerDisplayName(view->layerNames(), layer);
    const QMessageBox::StandardButton answer = QMessageBox::question(
        mainWindow(), tr("Delete Layer"),
        tr("Delete the layer \"%1\"? Its ideas stay on the other layers; where they stand and whether "
           "they show on this layer go with it.")
            .arg(name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The view may have gone, or shown another layer, while the question was open.
    view = layerView();
    // The first tests are repeated because the question runs its own event loop, in which the
    // lock, the layer shown and the number of layers may change. If any of them no longer fits,
    // the answer is dropped without a message.
    if (answer == QMessageBox::Yes && view && view->currentLayer() == layer && view->canDeleteLayer())
        view->deleteLayer(layer);
}

void MindmapViewManager::nextLayer()
{
    // Asks currentMapView() and not layerView(), as moving to another layer leaves the layers
    // themselves alone. At the end of the row the view's test fails and nothing happens.
    MindmapView *view = currentMapView();
    if (view && view->canGoToNextLayer())
        view->nextLayer();
}

void MindmapViewManager::previousLayer()
{
    MindmapView *view = currentMapView();
    if (view && view->canGoToPreviousLayer())
        view->previousLayer();
}

void MindmapViewManager::renameLayer()
{
    MindmapView *view = layerView();
    if (!view)
        return;
    const int layer = view->currentLayer();
    // The question opens on the name the layer goes by, selected, so that typing replaces it.
    QInputDialog question(mainWindow());
    question.setWindowTitle(tr("Rename Layer"));
    question.setLabelText(tr("&Name of the layer:"));
    question.setTextValue(layerDisplayName(view->layerNames(), layer));
    // The zero timer fires once exec() has shown the dialog and runs its event loop, by which time
    // the line edit can be found. The dialog is also the timer's context, so the reference to it
    // cannot be used after the dialog is gone.
    QTimer::singleShot(0, &question, [&question] {
        if (auto *edit = question.findChild<QLineEdit *>())
            edit->selectAll();
    });
    const bool accepted = question.exec() == QDialog::Accepted;
    const QString name = question.textValue();
    // The view may have gone, or shown another layer, while the question was open.
    view = layerView();
    // Spaces around the name are removed, so an entry of blanks goes to the view as an empty name,
    // and a layer with an empty name is displayed by its number.
    if (accepted && view && view->currentLayer() == layer)
        view->setLayerName(layer, name.trimmed());
}

// Both the box and the Show Layer menu end here. The index is the layer number; the range test
// drops -1 and a number left over from a map with more layers.
void MindmapViewManager::currentLayerSelect(int index)
{
    MindmapView *view = currentMapView();
    if (view && index >= 0 && index < view->noOfLayers())
        view->setCurrentLayer(index);
}

void MindmapViewManager::showLayerActionTriggered(QAction *action)
{
    // Relies on showLayerMenuAboutToShow() having stored the layer in the entry. An entry without
    // data would convert to 0 and select the first layer.
    if (action)
        currentLayerSelect(action->data().toInt());
}

// --- the menus, made as they open ---

void MindmapViewManager::showLayerMenuAboutToShow()
{
    QMenu *menu = m_widgets ? m_widgets->showLayerMenu.data() : nullptr;
    if (!menu)
        return;
    // Emptied before the view is looked up, so without a view the menu opens with no entries from
    // an earlier map.
    menu->clear();
    MindmapView *view = currentMapView();
    if (!view)
        return;
    auto *group = new QActionGroup(menu);
    const QStringList names = view->layerNames();
    for (int layer = 0; layer < view->noOfLayers(); ++layer) {
        QAction *entry = menu->addAction(layerDisplayName(names, layer));
        entry->setCheckable(true);
        entry->setChecked(layer == view->currentLayer());
        // The number is stored beside the text because names may repeat or be missing, and the
        // text alone would not identify a layer.
        entry->setData(layer);
        // An action group is exclusive by default, so one layer at a time carries the mark.
        group->addAction(entry);
    }
}

void MindmapViewManager::ideaVisibilityMenuAboutToShow()
{
    QMenu *menu = m_widgets ? m_widgets->ideaVisibilityMenu.data() : nullptr;
    if (!menu)
        return;
    menu->clear();
    MindmapView *view = layerView();
    // A locked map, a missing view and an empty selection lead to the same single disabled entry,
    // and nothing in the menu can then be triggered.
    if (!view || view->selectedIdeaCount() == 0) {
        menu->addAction(tr("Select ideas first"))->setEnabled(false);
        return;
    }
    const int current = view->currentLayer();
    const QStringList names = view->layerNames();
    // The slots read the chosen layer from the entry itself, so each entry calls with itself.
    auto *showOn = menu->addMenu(tr("&Show on Layer"));
    for (int layer = 0; layer < view->noOfLayers(); ++layer) {
        // The layer shown is left out, but the others keep their real numbers: with three layers
        // and layer 1 shown, the entries carry 0 and 2.
        if (layer == current)
            continue;
        QAction *entry = showOn->addAction(layerDisplayName(names, layer));
        entry->setData(layer);
        // The view is looked up again on the click instead of being captured, since the focus or
        // the lock may have changed after the menu was built.
        connect(entry, &QAction::triggered, this, [this, entry]() {
            if (MindmapView *target = layerView())
                target->showSelectedIdeasOnLayerActionClicked(entry);
        });
    }
    // A map with one layer leaves the submenu without entries, so it is shown disabled.
    showOn->setEnabled(!showOn->actions().isEmpty());
    // Wraps a view command into a handler for triggered(). The handler keeps its own copies of
    // this and of the method pointer, so it stays usable after this method has returned, and it
    // looks up the view only when it runs.
    auto onView = [this](void (MindmapView::*command)()) {
        return [this, command]() {
            if (MindmapView *target = layerView())
                (target->*command)();
        };
    };
    QAction *only = menu->addAction(tr("Show &Only on This Layer"));
    only->setToolTip(tr("Show the selected ideas on the layer shown and hide them on every other layer."));
    connect(only, &QAction::triggered, this, onView(&MindmapView::showSelectedIdeasOnlyOnCurrentLayerActionClicked));
    QAction *hide = menu->addAction(tr("&Hide on This Layer"));
    hide->setToolTip(tr("Hide the selected ideas on the layer shown; each stays on another layer."));
    connect(hide, &QAction::triggered, this, onView(&MindmapView::hideSelectedIdeasOnLayerActionClicked));
    menu->addSeparator();
    QAction *own = menu->addAction(tr("&New Layer for Each Idea"));
    own->setToolTip(tr("Give each selected idea a layer of its own, named after it."));
    connect(own, &QAction::triggered, this, onView(&MindmapView::createLayerForSelectedIdeas));
}

// --- keeping the controls in step ---

void MindmapViewManager::updateLayerControls()
{
    // Refreshes for the focused view; refreshLayerControls() can also be given a view directly, or
    // null to disable the controls.
    refreshLayerControls(currentMapView());
}

void MindmapViewManager::refreshLayerControls(MindmapView *view)
{
    if (!m_widgets)
        return;
    MindmapViewManagerUIWidgets &w = *m_widgets;
    // False without a view, so the later conditions that start with it never reach through a null
    // pointer. Changes need this flag, whereas walking and choosing layers need only a view.
    const bool editable = view && !isLockedByOther();
    if (w.addLayer)
        w.addLayer->setEnabled(editable);
    if (w.deleteLayer)
        w.deleteLayer->setEnabled(editable && view->canDeleteLayer());
    if (w.renameLayer)
        w.renameLayer->setEnabled(editable);
    if (w.nextLayer)
        w.nextLayer->setEnabled(view && view->canGoToNextLayer());
    if (w.previousLayer)
        w.previousLayer->setEnabled(view && view->canGoToPreviousLayer());
    if (w.ideaVisibilityMenu)
        w.ideaVisibilityMenu->menuAction()->setEnabled(editable && view->selectedIdeaCount() > 0);
    // With a single layer there is nothing to choose between, so both the menu and the box below
    // need at least two.
    if (w.showLayerMenu)
        w.showLayerMenu->menuAction()->setEnabled(view && view->noOfLayers() > 1);
    if (QComboBox *box = w.currentLayerBox.data()) {
        // Clearing, filling and setting the index each make the box announce index changes; the
        // blocker keeps these from its listeners until the box is complete.
        const QSignalBlocker blocker(box);
        box->clear();
        if (view) {
            const QStringList names = view->layerNames();
            // Entries are added in layer order from 0, so an entry's index equals its layer
            // number. currentLayerSelect() depends on this, as it takes the index for the layer.
            for (int layer = 0; layer < view->noOfLayers(); ++layer)
                box->addItem(layerDisplayName(names, layer), layer);
            box->setCurrentIndex(view->currentLayer());
        }
        box->setEnabled(view && view->noOfLayers() > 1);
    }
}

} // namespace MMView
} // namespace Orvan
