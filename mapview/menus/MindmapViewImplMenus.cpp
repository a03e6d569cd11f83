// The map's canvas menus: the context menu and pie menu of an empty spot and the Map menu,
// each built afresh when it opens; and the ideas they make where the menu was asked for.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/SlotMenuEntry.h"
#include "mapview/menus/PieMenuAdapter.h"
#include "mapview/view/CanvasView.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace Orvan {
namespace MMView {

namespace MenuIdeaKinds = Document::IdeaNodeTypes;

namespace {

// One row serves both the canvas menu and its pie: the text is only marked for translation here
// and goes through tr() while the menu is being built, the kind picks the icon and decides whether
// the row is left out, and the slot is looked up by name. The translation context has to stay the
// class whose tr() reads it, or the lookup finds no translation.
struct NewIdeaEntry
{
    const char *text;
    int kind;
    // Written as a signature without arguments, so the slot gets the spot from the frame's
    // remembered position and not from the menu.
    const char *slot;
};

// In the order of the menu; the pie offers the same kinds but a text idea.
const NewIdeaEntry kNewIdeaEntries[] = {
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "&Text Idea"), MenuIdeaKinds::Text, "addTextIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "&Hyperlink"), MenuIdeaKinds::Hyperlink, "addHyperlinkIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "Table of &Contents"), MenuIdeaKinds::TOC, "addTOCIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "&Bibliography Reference"), MenuIdeaKinds::BibRef,
     "addBibRefIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "L&ist of References"), MenuIdeaKinds::Bib, "addBibIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "&Image"), MenuIdeaKinds::Image, "addImageIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "L&ist of Images"), MenuIdeaKinds::LOI, "addLOIIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "&Table"), MenuIdeaKinds::Table, "addTableIdeaAtPos()"},
    {QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewImpl", "L&ist of Tables"), MenuIdeaKinds::LOT, "addLOTIdeaAtPos()"},
};

QIcon kindIcon(int kind)
{
    return QIcon(MenuIdeaKinds::icon(kind, 0));
}

// Asked again at each build, so a change of the option shows the next time a menu opens.
bool offersHyperlinks()
{
    return OrvanBase::AppEnv::instance()->enableAddHyperlinks();
}

} // namespace

// --- opening the menus ---

void MindmapViewImpl::showCanvasContextMenu(const QPoint &pos)
{
    // Stored before the menu is filled and shown, because the entries that add an idea carry no
    // position of their own and run long after this method has returned.
    rememberContextMenuPos(pos);
    QWidget *owner = ownerWidget();
    auto *menu = new QMenu(owner ? owner : this);
    // popup() returns at once while the menu stays open, so the menu has to live on the heap and
    // delete itself when it closes; its parent is the fallback owner.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillNewIdeaMenu(menu, true);
    // Added here and not in fillNewIdeaMenu(), so another user of that method does not get the
    // window entries.
    DocWindowMan::DocViewFrame::addWindowMenuEntries(menu);
    menu->popup(pos);
}

void MindmapViewImpl::showCanvasContextPieMenu(const QPoint &pos)
{
    rememberContextMenuPos(pos);
    QWidget *owner = ownerWidget();
    auto *pie = new UIUtil::PieMenu(tr("Context"), owner ? owner : this, nullptr, 20, 90);
    pie->setAttribute(Qt::WA_DeleteOnClose);
    fillCanvasPieMenu(pie, true);
    pie->popup(pos);
}

void MindmapViewImpl::showSelectionContextMenu(const QPoint &pos)
{
    rememberContextMenuPos(pos);
    // A blocked map, or a frame without a canvas, opens no menu, yet the position has already been
    // stored by then.
    if (isEditBlocked() || !m_canvas)
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The entries of a kind are offered only if the canvas has selected nodes of that kind: with
    // two links and no idea selected the flags are false and true.
    fillSelectionMenu(menu, nullptr, !m_canvas->selectedCanvasIdeaNodes().isEmpty(),
                      !m_canvas->selectedCanvasLinkNodes().isEmpty(), false);
    menu->popup(pos);
}

void MindmapViewImpl::showSelectionContextPieMenu(const QPoint &pos)
{
    // The stored position stays: the pie's entries act on the selection, not on a spot.
    if (isEditBlocked())
        return;
    auto *pie = new UIUtil::PieMenu(tr("Context"), this, nullptr, 20, 90);
    pie->setAttribute(Qt::WA_DeleteOnClose);
    // The null menu sends fillSelectionMenu() down its pie branch.
    fillSelectionMenu(nullptr, pie, true, true, false);
    pie->popup(pos);
}

// --- the canvas menus ---

bool MindmapViewImpl::hasHiddenItems() const
{
    // Looks at the direct children of the map's document node and stops at the first one that is
    // hidden on the current layer. Without a document node nothing counts as hidden.
    const Document::LayeredNode *documentNode = m_documentNode.data();
    if (!documentNode)
        return false;
    const int layer = currentLayer();
    for (Document::Node *child : documentNode->children()) {
        if (!child || child->isDeleted())
            continue;
        // The type test must come before the cast below, since static_cast checks nothing at run
        // time.
        if (!child->isOfType(Document::Node::DrawableNodeType))
            continue;
        if (!static_cast<const Document::DrawableNode *>(child)->isVisible(layer))
            return true;
    }
    return false;
}

// With contextMenu false, the New sub-menu and the edit and undo entries stay out, and the view
// entries that follow are the same for both uses.
void MindmapViewImpl::fillNewIdeaMenu(QMenu *menu, bool contextMenu)
{
    if (!menu)
        return;
    // The sub-menus made below are children of the menu, and clearing a QMenu does not delete
    // child menus, so this has to run before new ones are added to a menu that is filled again.
    dropStaleSubMenus(menu);
    if (!isEditBlocked() && contextMenu) {
        auto *newMenu = new QMenu(menu);
        const bool hyperlinks = offersHyperlinks();
        for (const NewIdeaEntry &entry : kNewIdeaEntries) {
            if (entry.kind == MenuIdeaKinds::Hyperlink && !hyperlinks)
                continue;
            addSlotEntry(newMenu, kindIcon(entry.kind), tr(entry.text), this, entry.slot);
        }
        // The sub-menu already belongs to the menu as a child, so an unused one is deleted here
        // and does not linger until the menu goes.
        if (newMenu->isEmpty())
            delete newMenu;
        else
            menu->addMenu(newMenu)->setText(tr("&New", "Context menu, leads to new text idea/hyperlink idea"));
    }
    // Every manager hears the view's blocked state and decides itself what it offers.
    if (contextMenu) {
        EditMan::EditView::addToContextMenu(menu, isEditBlocked());
        OpMan::UndoView::addToContextMenu(menu, isEditBlocked());
    }
    CameraMan::CameraView::addToContextMenu(menu, isEditBlocked());
    DocWindowMan::DocViewFrame::addToContextMenu(menu, isEditBlocked());
    addMapMenuActions(menu, isEditBlocked());
    AnimMan::AnimView::addToContextMenu(menu, isEditBlocked());
    PrintMan::PrintView::addPrintMenuActions(menu, isEditBlocked());
    SpellMan::SpellView::addSpellMenuActions(menu, isEditBlocked());
    // The blocked state is tested first, so the walk over the map's nodes is skipped when the
    // entry could not be offered anyway.
    if (!isEditBlocked() && hasHiddenItems()) {
        if (!menu->isEmpty())
            menu->addSeparator();
        addSlotEntry(menu, tr("Sh&ow all items"), this, "showAllIdeas()");
    }
    if (m_canvas) {
        if (!menu->isEmpty())
            menu->addSeparator();
        m_canvas->addCanvasMenuActions(menu, menu);
    }
}

void MindmapViewImpl::fillCanvasPieMenu(UIUtil::PieMenu *pie, bool contextMenu)
{
    if (!pie)
        return;
    if (!isEditBlocked() && contextMenu) {
        // A child of the pie, so that it goes when the pie is closed.
        auto *newPie = new UIUtil::PieMenu(tr("&New"), pie, "newpiemenu", 20, 90);
        PieMenuAdapter entries(newPie);
        const bool hyperlinks = offersHyperlinks();
        for (const NewIdeaEntry &entry : kNewIdeaEntries) {
            // A text idea is a click on the canvas away: the pie keeps its room for the rest.
            if (entry.kind == MenuIdeaKinds::Text || (entry.kind == MenuIdeaKinds::Hyperlink && !hyperlinks))
                continue;
            entries.insertSlotItem(kindIcon(entry.kind), this, entry.slot);
        }
        if (newPie->itemCount() == 0)
            delete newPie;
        else
            pie->insertItem(newPie);
    }
    // The adapter wraps the pie for the managers that add to it; it is a local object, needed only
    // while the pie is being filled.
    PieMenuAdapter managers(pie);
    if (contextMenu) {
        EditMan::EditView::addToPieMenu(&managers, isEditBlocked());
        OpMan::UndoView::addToPieMenu(&managers, isEditBlocked());
    }
    addShowPieMenu(pie, isEditBlocked());
    AnimMan::AnimView::addToPieMenu(&managers, isEditBlocked());
    CameraMan::CameraView::addToPieMenu(&managers, isEditBlocked());
    PrintMan::PrintView::addPrintAction(&managers, isEditBlocked());
}

} // namespace MMView
} // namespace Orvan
