// The canvas's own entries of the map's context menus: the picture of the map, the
// background and the grid.

#include "mapview/canvas/Canvas.h"

#include "document/model/CanvasNode.h"
#include "mapview/canvas/SlotMenuEntry.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace Orvan {
namespace MMView {

namespace {

// Hands on a null from addSlotEntry, so a caller that uses the returned action has to test it
// first.
QAction *addCheckEntry(QMenu *menu, const QString &text, QObject *receiver, const char *signature, bool checked)
{
    QAction *action = addSlotEntry(menu, text, receiver, signature);
    if (action) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
    return action;
}

} // namespace

// The slots are named by strings, so the compiler does not notice when one of them is renamed: the
// texts here must be changed along with it.
void Canvas::addCanvasMenuActions(QMenu *menu, QWidget *parent)
{
    if (!menu)
        return;
    addSlotEntry(menu, tr("Copy Idea &Map as Image"), this, "copyMapAsImage()");
    menu->addSeparator();
    // The background and the grid are the document's: a blocked map offers no change of them.
    if (isEditBlocked())
        return;

    // QMenu::addMenu does not take ownership of a menu passed to it, so the parent given here is
    // what deletes the submenu.
    auto *background = new QMenu(parent);
    addSlotEntry(background, tr("&Color..."), this, "chooseBackgroundColor()");
    addSlotEntry(background, tr("&Choose Image..."), this, "chooseBackgroundImage()");
    const int alignment = m_canvasNode ? m_canvasNode->imageAlignment(layer()) : 1;
    // The image options appear only when the current layer has an image, so the fallback alignment
    // of 1 is never shown.
    if (m_canvasNode && !m_canvasNode->image(layer()).isNull()) {
        auto *image = new QMenu(parent);
        addCheckEntry(image, tr("&Stretched"), this, "setBackgroundImageStretched()", alignment == 2);
        addCheckEntry(image, tr("&Tiled"), this, "setBackgroundImageTiled()", alignment == 3);
        addSlotEntry(image, tr("Remove &Background Image"), this, "removeBackgroundImage()");
        background->addMenu(image)->setText(tr("&Image", "leads to background image options"));
    }
    menu->addMenu(background)->setText(tr("&Background", "leads to canvas background options"));

    auto *grid = new QMenu(parent);
    // Owned by the grid menu, the group goes when the menu goes.
    auto *group = new QActionGroup(grid);
    group->setExclusive(true);
    // Without a canvas node the 0 matches none of the rows below, so no entry is checked; a
    // visibility of 2 checks only the second.
    const int visibility = m_canvasNode ? m_canvasNode->gridVisibility(layer()) : 0;
    const struct
    {
        const char *text;
        const char *slot;
        int visibility;
    } shows[] = {
        {QT_TR_NOOP("Grid &Hidden"), "setGridVisibilityNone()", 1},
        {QT_TR_NOOP("Grid &Visible in 3D only"), "setGridVisibilityIn3DOnly()", 2},
        {QT_TR_NOOP("Grid &Always Visible"), "setGridVisibilityAlways()", 3},
    };
    // QT_TR_NOOP only marks the texts for translation; tr looks them up here.
    for (const auto &show : shows) {
        if (QAction *action = addCheckEntry(grid, tr(show.text), this, show.slot, visibility == show.visibility))
            group->addAction(action);
    }
    // Kept out of the exclusive group, so that snapping switches independently of the visibility
    // chosen above.
    addCheckEntry(grid, tr("&Snap to Grid"), this, "toggleSnapToGrid()", snapToGrid());
    // No separator is added when nothing stands above it.
    if (!grid->isEmpty())
        grid->addSeparator();
    addSlotEntry(grid, tr("Grid S&ettings..."), this, "editGridSettings()");
    menu->addMenu(grid)->setText(tr("Gri&d", "leads to grid options"));
}

} // namespace MMView
} // namespace Orvan
