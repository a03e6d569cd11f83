// The menu of the selected ideas and links: the context menu of a selection, its pie menu,
// the Idea and Link menus and a title editor's menu, built afresh each time from what is
// selected. Building it changes nothing; each entry calls a command of the frame, the canvas
// or the map view manager, and an entry whose command is not offered is left out.

#include "mapview/frame/MindmapViewImpl.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/CanvasNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/MarkerDatabaseImpl.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/ManagerLookup.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/SlotMenuEntry.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/menus/PieMenuAdapter.h"
#include "mapview/menus/SubtreeLayoutActions.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QString>

namespace Orvan {
namespace MMView {

namespace {

namespace SelectionKinds = Document::IdeaNodeTypes;

// The size for the drop-down menus; the pie menu passes its own icon size to the same helpers.
const int kMenuIconSize = 16;

// In the order the layout sub-menu lists them.
const struct
{
    // The number is the layout's own value, not its place in the list: the sub-menu starts with 5
    // and ends with 0, the star layout that the renumbering entries test for. Reordering the rows
    // changes the display, while changing a number changes which layout the row stands for.
    int layout;
    const char *slot;
} kLayoutEntries[] = {
    {5, "setSubtreeLayoutSimpleListLeft()"}, {6, "setSubtreeLayoutSimpleListRight()"},
    {7, "setSubtreeLayoutSimpleListAlternating()"}, {1, "setSubtreeLayoutTopDown()"},
    {2, "setSubtreeLayoutBottomUp()"}, {3, "setSubtreeLayoutLeftToRight()"},
    {4, "setSubtreeLayoutRightToLeft()"}, {8, "setSubtreeLayoutSideways()"},
    {9, "setSubtreeLayoutSandwich()"}, {0, "setSubtreeLayoutStar()"},
};

QIcon svgIcon(const char *name, int size = kMenuIconSize)
{
    return QIcon(IconDB::SVGIconDatabase::instance()->pixmap(QLatin1String(name), size));
}

QIcon pictureIcon(const QString &name, int size = kMenuIconSize)
{
    return QIcon(IconDB::PixmapDatabaseImpl::Instance()->pixmap(name, size));
}

// The pairs of names that would overlay one icon on another show no picture.
QIcon overlayIcon()
{
    return QIcon();
}

// Keeps a menu from starting with a separator. It does not look at the last entry, so two calls in
// a row add two separators, which QMenu shows as one by default.
void separatorIfNeeded(QMenu *menu)
{
    if (!menu->isEmpty())
        menu->addSeparator();
}

QAction *addChecked(QMenu *menu, const QString &text, QObject *receiver, const char *slot, bool checked,
                    const QIcon &icon = QIcon())
{
    QAction *action = addSlotEntry(menu, icon, text, receiver, slot);
    // addSlotEntry() gives null for a command that is not offered, so the result is tested here
    // and the null is handed on to the caller.
    if (action) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
    return action;
}

// A sub-menu of the menu, added under the text only when something went into it.
void addSubMenu(QMenu *menu, QMenu *sub, const QString &text)
{
    // An empty sub-menu is deleted here, so a caller has to fill it completely before this call
    // and must not touch it afterwards.
    if (sub->isEmpty())
        delete sub;
    else
        menu->addMenu(sub)->setText(text);
}

// What the menu is built from, read once from the selection in its order.
struct SelectionSummary
{
    QVector<Document::IdeaNode *> ideas;
    QVector<Document::LinkNode *> links;
    // How many of the selected links are references; the link point entries need at least one.
    int references = 0;
    // True when exactly one selected idea is central; two central ideas give false.
    bool central = false;
    bool readOnly = false;
    int layer = 0;

    int I() const { return ideas.size(); }
    int L() const { return links.size(); }
    // The last idea in selection order stands for the whole selection wherever one value is
    // needed, such as the current layout. It is null when no idea is selected, so callers check
    // the count first.
    Document::IdeaNode *lastIdea() const { return ideas.isEmpty() ? nullptr : ideas.last(); }
    Document::LinkNode *lastLink() const { return links.isEmpty() ? nullptr : links.last(); }
    // Every selected link starts at the same idea.
    bool linksShareTheirStart() const
    {
        if (links.isEmpty())
            return false;
        // The first link sets the start to compare with. Links from ideas A, A and B fail at the
        // third one, and a first link without a start idea fails at once, so a true result means
        // there is a real common start.
        const Document::IdeaNode *start = links.first()->fromIdea();
        for (const Document::LinkNode *link : links) {
            if (!start || link->fromIdea() != start)
                return false;
        }
        return true;
    }
};

// Over the selected ideas with a branch on the layer: whether some idea below is collapsed
// (it can expand) and whether some is not (it can collapse); false when none has a branch.
bool branchState(const QVector<Document::IdeaNode *> &ideas, int layer, bool &canExpand, bool &canCollapse)
{
    // Both results are reset first, so they are valid even when the return value is ignored, as
    // the pie menu does.
    canExpand = false;
    canCollapse = false;
    bool hasSubtree = false;
    for (const Document::IdeaNode *idea : ideas) {
        // An idea without a branch says nothing about expanding or collapsing and is skipped.
        if (idea->subtreeIdeaCount(layer) <= 0)
            continue;
        hasSubtree = true;
        bool anyCollapsed = false;
        bool anyExpanded = false;
        idea->subtreeCollapseState(layer, anyCollapsed, anyExpanded);
        // The flags add up over the ideas: one idea with a collapsed branch and another with an
        // open one give true for both, so both kinds of entry are offered.
        canExpand = canExpand || anyCollapsed;
        canCollapse = canCollapse || anyExpanded;
    }
    return hasSubtree;
}

} // namespace

// Asks the frame, by name, whether the clipboard's data can become the selected idea's
// picture; no answer means no paste entry.
static bool frameCanPasteOntoIdea(MindmapViewImpl *frame, const QMimeData *data)
{
    // Both halves must exist: the slot that pastes, tested here, and the question that
    // invokeMethod() asks below. Null clipboard data is turned away first.
    if (!data || !hasSlot(frame, "pasteOntoIdea()"))
        return false;
    bool answer = false;
    // A direct call is required, because a queued one could not bring back a return value.
    // invokeMethod() gives false when the frame has no such method, and the answer then counts as
    // no.
    const bool asked = QMetaObject::invokeMethod(frame, "canPasteOntoIdea", Qt::DirectConnection,
                                                 Q_RETURN_ARG(bool, answer), Q_ARG(const QMimeData *, data));
    return asked && answer;
}

// Reads the selection once, then adds the numbered groups from top to bottom, handing the larger
// ones to the fill methods below. ideaEntries and linkEntries say which kinds the caller wants
// offered, whatever is selected; titleEditor leaves out the groups that would clash with the
// editor's own menu. At least one of the two menus must be given, and the drop-down wins if both
// are.
void MindmapViewImpl::fillSelectionMenu(QMenu *menu, UIUtil::PieMenu *pieMenu, bool ideaEntries, bool linkEntries,
                                        bool titleEditor)
{
    if (!menu && !pieMenu)
        return;
    SelectionSummary s;
    s.ideas = selectedIdeas();
    s.links = selectedLinks();
    for (const Document::LinkNode *link : qAsConst(s.links))
        s.references += link->isReference() ? 1 : 0;
    // The count comes from the frame, not from the list above, and has to be exactly one.
    s.central = selectedCentralIdeaCount() == 1;
    s.readOnly = isEditBlocked();
    s.layer = currentLayer();
    // pieMenu cannot be null here, since the guard at the top has turned away the case of two null
    // menus. The pie method reads the selection again and ignores linkEntries and titleEditor.
    if (!menu) {
        fillSelectionPieMenu(pieMenu, ideaEntries);
        return;
    }
    dropStaleSubMenus(menu);
    const int I = s.I();
    const int L = s.L();
    Document::IdeaNode *lastIdea = s.lastIdea();
    Document::LinkNode *lastLink = s.lastLink();
    // True for a single idea with no link beside it; the entries about the idea itself depend on
    // this, so one idea plus one link does not get them.
    const bool oneIdea = I == 1 && L == 0 && ideaEntries;
    OrvanBase::AppEnv *options = OrvanBase::AppEnv::instance();

    // 1. The clipboard.
    if (!titleEditor) {
        // Ideas are enough here, even with links selected beside them. Copying leaves the map as
        // it is and stays available when editing is blocked; the entries inside the inner test do
        // not.
        if (I > 0 && ideaEntries) {
            addSlotEntry(menu, svgIcon("copy"), tr("&Copy"), this, "editCopy()");
            if (!s.readOnly) {
                addSlotEntry(menu, svgIcon("cut"), tr("C&ut"), this, "editCut()");
                // The clipboard pointer is tested before its data is asked for, and
                // frameCanPasteOntoIdea() deals with the null that results otherwise.
                const QMimeData *data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
                if (I == 1 && L == 0 && frameCanPasteOntoIdea(this, data))
                    addSlotEntry(menu, svgIcon("paste"), tr("&Paste"), this, "pasteOntoIdea()");
                if (isSpellCheckerRunning())
                    SpellMan::SpellView::addSpellMenuActions(menu, false);
            }
        } else if (I == 0 && L > 0 && s.linksShareTheirStart() && !s.readOnly) {
            // A blocked map takes no new idea, whichever menu asks.
            addSlotEntry(menu, tr("&Insert New Idea"), this, "insertIdeaIntoLinks()");
        }
    }

    if (!s.readOnly) {
        // 3. Delete.
        if ((I > 0 && ideaEntries) || (L > 0 && linkEntries)) {
            separatorIfNeeded(menu);
            // Beside a title editor's own Delete, of its text, the entry names what it deletes.
            QString text = tr("&Delete");
            // The text depends on what is selected: two ideas give Delete Idea, two links give
            // Delete Link, and one of each gives Delete Selection. The command behind it is the
            // same in all three cases.
            if (titleEditor)
                text = L == 0 ? tr("Delete &Idea") : I == 0 ? tr("Delete &Link") : tr("Delete &Selection");
            addSlotEntry(menu, svgIcon("delete"), text, this, "editDelete()");
        }
        // 4. The central idea.
        if (oneIdea) {
            menu->addSeparator();
            // Only a text idea can get either entry, and both call the same slot. An idea that is
            // not central is offered to become so; one that is central gets the rotation entry
            // unless the canvas already turns around its id, and a frame without a canvas node
            // counts as not turning around it.
            if (lastIdea->ideaType() == SelectionKinds::Text) {
                if (!s.central) {
                    addSlotEntry(menu, tr("&Set As Central"), this, "setIsCentral()");
                } else if (!m_canvasNode || m_canvasNode->rotationCenterIdeaId(s.layer) != lastIdea->id()) {
                    addSlotEntry(menu, tr("&Set Rotation Center Here"), this, "setIsCentral()");
                }
            }
        }
        // 5. Layout and linking.
        if (I >= 1 && L == 0 && ideaEntries) {
            auto *layouts = new QMenu(menu);
            // With several ideas selected, the layout of the last one is passed on as the current
            // one for the whole sub-menu.
            const int current = lastIdea->subtreeLayout(s.layer);
            for (const auto &entry : kLayoutEntries)
                addSubtreeLayoutMenuAction(layouts, entry.layout, this, entry.slot, current);
            addSubMenu(menu, layouts, tr("&Layout"));
            // Linking is a mode of the frame, so the entry to leave it replaces the entries that
            // start it.
            if (isCreateLinks()) {
                addSlotEntry(menu, overlayIcon(), tr("Stop &Linking"), this, "stopLinking()");
            } else {
                addSlotEntry(menu, svgIcon("createlinks"), tr("Start &Linking"), this, "startLinkingFromSelectedIdea()");
                if (isSingleIdeaSelected())
                    addSlotEntry(menu, svgIcon("createlinkedideas"), tr("Create A&uto-Linked Ideas"), this,
                                 "startAutoLinkFromSelectedIdea()");
            }
        }
    }

    // 6. Editing the idea or link itself.
    if (!titleEditor && !s.readOnly) {
        // Remembers whether the edit entry went in, because the title entry below then joins the
        // same group and needs no separator of its own.
        bool editEntry = false;
        if (oneIdea) {
            separatorIfNeeded(menu);
            // A table idea has no edit text of its own: its entry opens the table, as a double
            // click does.
            const QString text = lastIdea->ideaType() == SelectionKinds::Table ? lastIdea->doActionText()
                                                                              : lastIdea->editActionText();
            if (!text.isEmpty())
                editEntry = addSlotEntry(menu, text, this, "selectedItemsEditAction()");
            fillConversionEntries(menu, lastIdea);
        }
        if (oneIdea || (L == 1 && I == 0 && linkEntries)) {
            if (!editEntry)
                separatorIfNeeded(menu);
            addSlotEntry(menu, tr("&Edit Title"), this, "selectedItemsTitleEditAction()");
        }
    }
    if (I == 1 && s.central)
        addSlotEntry(menu, tr("Edit Required &Word Count"), this, "enterRequiredWordCount()");

    if (!s.readOnly) {
        // The offer test is worked out here, while the method itself finds out whether there is a
        // branch to act on.
        fillBranchEntries(menu, s.ideas, s.layer, I > 0 && L == 0 && ideaEntries);
        fillTextViewEntries(menu, s.ideas, s.links, s.layer, (I > 0 && ideaEntries) || (L > 0 && linkEntries),
                            I > 0 && L == 0 && ideaEntries);
        // 9. Splitting a text idea.
        if (I == 1 && L == 0 && lastIdea->ideaType() == SelectionKinds::Text && lastIdea->subtreeIdeaCount(s.layer) <= 1)
            addSlotEntry(menu, svgIcon("textview"), tr("&Split Idea"), this, "splitIdeas()");
        // 10. Styles, tasks and locks.
        if (options->enableIdeaAndLinkStyle())
            fillStyleTaskLockEntries(menu, s.ideas, s.links, I > 0 && L == 0 && ideaEntries,
                                     L > 0 && I == 0 && linkEntries, options->enableLockIdeas());
        // 11. Size.
        if (I > 0 || L > 0) {
            addSlotEntry(menu, QIcon(IconDB::SVGIconDatabase::instance()->icon(QStringLiteral("plus"))), tr("E&xpand"),
                         this, "editExpand()");
            addSlotEntry(menu, QIcon(IconDB::SVGIconDatabase::instance()->icon(QStringLiteral("minus"))),
                         tr("Sh&rink"), this, "editShrink()");
            addSlotEntry(menu, tr("F&it Title"), this, "editFitTitle()");
        }
    }

    // 12. Arrange, on a flat canvas only: on a tilted one depth is the projection's.
    bool arranged = false;
    // Any tilt other than exactly zero leaves the sub-menu out. Without a canvas this is false, so
    // the condition below tests the canvas as well.
    const bool tilted = m_canvas && m_canvas->tilt() != 0.0;
    if (!titleEditor && !s.readOnly && I == 1 && ideaEntries && !tilted && m_canvas) {
        separatorIfNeeded(menu);
        auto *arrange = new QMenu(menu);
        // These two commands belong to the canvas, not to the frame, hence the other receiver.
        addSlotEntry(arrange, tr("Move To &Front"), m_canvas.data(), "moveToFront()");
        addSlotEntry(arrange, tr("Move To &Back"), m_canvas.data(), "moveToBack()");
        // Has to be read before addSubMenu(), which deletes the sub-menu when it is empty. The
        // result tells the appearance group that it can follow without a separator.
        arranged = !arrange->isEmpty();
        addSubMenu(menu, arrange, tr("&Arrange"));
    }

    if (!s.readOnly)
        fillAppearanceEntries(menu, s.ideas, s.links, ideaEntries, linkEntries, arranged);

    // 14. The status markers.
    if (I > 0 && !s.readOnly && m_ideaMapStyle)
        fillStatusEntries(menu, s.ideas);

    // 15. Link points, where the menu was asked for; a blocked map takes none.
    if (s.references > 0 && linkEntries && !s.readOnly) {
        addSlotEntry(menu, tr("&Add Link Point"), this, "addVertexToSelectedLinkAtContextMenuPos()");
        addSlotEntry(menu, tr("&Remove Link Point"), this, "removeVertexToSelectedLinkAtContextMenuPos()");
    }

    // 16. The map manager's entries, then the numbering direction of a star around a centre.
    if (oneIdea) {
        addMapMenuActions(menu, m_canvas ? m_canvas->isReadOnly() : false);
        // Numbering direction is offered for a central idea with layout 0, the star, on the
        // current layer; for another layout or a side idea the sub-menu is left out.
        if (!s.readOnly && lastIdea && lastIdea->subtreeLayout(s.layer) == 0 && lastIdea->isCentral(s.layer)) {
            QMenu *renumber = menu->addMenu(tr("Re&number Orientation"));
            const bool clockwise = lastIdea->orientation(s.layer) == Global::Enums::OrientationClockwise;
            QAction *cw = addSlotEntry(renumber, svgIcon("rotateclockwise"), tr("C&lockwise"), this,
                                       "setRenumberClockwise()");
            QAction *ccw = addSlotEntry(renumber, svgIcon("rotatecounterclockwise"), tr("&Counter-Clockwise"), this,
                                        "setRenumberCounterClockwise()");
            cw->setCheckable(true);
            cw->setChecked(clockwise);
            ccw->setCheckable(true);
            ccw->setChecked(!clockwise);
        }
    }

    // 17. The link's kind and shape.
    if (!s.readOnly && lastLink && I == 0 && linkEntries) {
        // The last selected link decides which of the two changes is offered, even if the links
        // before it are of the other kind.
        if (lastLink->isReference())
            addSlotEntry(menu, tr("Change To &Link"), this, "changeLinkToLink()");
        else
            addSlotEntry(menu, tr("Change To &Reference"), this, "changeLinkToReference()");
        // The line style is tested first: a link with style 1 gets the polygon entry whatever its
        // number of points. With another style, three or four points get the curve entry, and a
        // link with two or five points gets neither.
        if (lastLink->lineStyle() == 1)
            addSlotEntry(menu, tr("Turn Into &Polygon"), this, "turnLinkIntoPolygon()");
        else if (lastLink->points().count() == 3 || lastLink->points().count() == 4)
            addSlotEntry(menu, tr("Turn Into &Curve"), this, "turnLinkIntoCurve()");
        // Reversing is offered for the two direction values 1 and 2; with another value the entry
        // is left out.
        if (lastLink->direction() == 1 || lastLink->direction() == 2)
            addSlotEntry(menu, tr("Reverse D&irection"), this, "reverseLinkDirection()");
    }
}

void MindmapViewImpl::fillConversionEntries(QMenu *menu, Document::IdeaNode *idea)
{
    // More than two targets go into a sub-menu, up to two directly into the menu. If three are
    // listed and one of them is the idea's own kind, that one is skipped below, yet the other two
    // still sit in a sub-menu.
    const QList<int> kinds = SelectionKinds::conversionTargets(idea->ideaType());
    const bool hyperlinks = OrvanBase::AppEnv::instance()->enableAddHyperlinks();
    // The count before any kind is left out decides the sub-menu, so the menu keeps its shape.
    QMenu *sub = kinds.size() > 2 ? new QMenu(menu) : nullptr;
    for (int kind : kinds) {
        if (kind == idea->ideaType() || (kind == SelectionKinds::Hyperlink && !hyperlinks))
            continue;
        const QString name = SelectionKinds::displayName(kind);
        // Inside the sub-menu the name is enough, since the title already says what happens; an
        // entry placed directly in the menu needs the whole phrase.
        QAction *action = sub ? sub->addAction(name) : menu->addAction(tr("C&onvert to %1").arg(name));
        action->setData(kind);
        // The kind is captured by value, as the loop variable is gone when the entry is clicked.
        // The idea is not captured: the command works on what is selected at that moment. With the
        // frame as context object, the connection ends when the frame is destroyed.
        connect(action, &QAction::triggered, this, [this, kind]() {
            selectedItemsConvertNode(static_cast<IdeaNodeType>(kind));
        });
    }
    // Drops the sub-menu again if the loop skipped each of its kinds.
    if (sub)
        addSubMenu(menu, sub, tr("C&onvert to"));
}

void MindmapViewImpl::fillBranchEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas, int layer,
                                        bool offered)
{
    if (!offered)
        return;
    bool canExpand = false;
    bool canCollapse = false;
    // Without a branch on this layer the whole group is left out, the separator included.
    if (!branchState(ideas, layer, canExpand, canCollapse))
        return;
    separatorIfNeeded(menu);
    // Not an alternative to the collapse entry: a branch that is partly open gets both.
    if (canExpand) {
        addSlotEntry(menu, svgIcon("showsubtree"), tr("E&xpand Next Branch Level"), this, "expandSubtreeIdeas()");
        addSlotEntry(menu, svgIcon("showsubtree"), tr("Expand &All Branch Levels"), this,
                     "expandEntireSubtreeIdeas()");
    }
    if (canCollapse)
        addSlotEntry(menu, svgIcon("hidesubtree"), tr("C&ollapse Branch"), this, "collapseSubtreeIdeas()");
    // This question and the two after it go to the frame, which answers for its current selection
    // and not for the list passed in.
    if (canCollapseEverythingButSubtreeIdeas())
        addSlotEntry(menu, tr("&Show this Branch only"), this, "collapseEverythingButSubtreeIdeas()");
    if (canCollapseEverythingButNextSubtreeIdeas())
        addSlotEntry(menu, tr("Show n&ext Branch only"), this, "collapseEverythingButNextSubtreeIdeas()");
    if (canCollapseEverythingButPreviousSubtreeIdeas())
        addSlotEntry(menu, tr("Show p&revious Branch only"), this, "collapseEverythingButPreviousSubtreeIdeas()");
}

void MindmapViewImpl::fillTextViewEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas,
                                          const QVector<Document::LinkNode *> &links, int layer, bool items,
                                          bool ideasOnly)
{
    OrvanBase::AppEnv *options = OrvanBase::AppEnv::instance();
    // Set once one of the first two entries is really in the menu, so that the title entries below
    // know whether the group has already begun.
    bool added = false;
    if (items && options->enableHideIdeaInTextView()) {
        bool shown = false;
        bool hidden = false;
        // Each item sets one of the two flags, chosen by the conditional expression. An idea that
        // is shown and a link that is hidden set both, and the menu then offers hiding and showing
        // together.
        auto look = [&](const Document::DrawableNode *node) {
            (node->showInTextView(layer) ? shown : hidden) = true;
        };
        for (const Document::IdeaNode *idea : ideas)
            look(idea);
        for (const Document::LinkNode *link : links)
            look(link);
        separatorIfNeeded(menu);
        if (shown)
            added |= bool(addSlotEntry(menu, overlayIcon(), tr("Hide in Text View"), this,
                                       "hideSelectedItemsInTextView()"));
        if (hidden)
            added |= bool(addSlotEntry(menu, svgIcon("textview"), tr("Show in Text View"), this,
                                       "showSelectedItemsInTextView()"));
    }
    // One idea with a title is enough to offer the title entries for the whole selection.
    bool titled = false;
    for (const Document::IdeaNode *idea : ideas)
        titled = titled || !idea->title().isEmpty();
    if (ideasOnly && titled && options->enableHideTitleInTextView()) {
        bool shown = false;
        bool hidden = false;
        // A title counts as shown only if its idea is shown too. An idea that is hidden while its
        // title is switched on therefore counts as hidden and brings up the Show Title entry.
        for (const Document::IdeaNode *idea : ideas)
            (idea->showTitleInTextView(layer) && idea->showInTextView(layer) ? shown : hidden) = true;
        if (!added)
            menu->addSeparator();
        if (shown)
            addSlotEntry(menu, overlayIcon(), tr("Hide Title in Text View"), this,
                         "hideSelectedItemsTitleInTextView()");
        if (hidden)
            addSlotEntry(menu, svgIcon("textview"), tr("Show Title in Text View"), this,
                         "showSelectedItemsTitleInTextView()");
    }
}

void MindmapViewImpl::fillStyleTaskLockEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas,
                                               const QVector<Document::LinkNode *> &links, bool ideasOnly,
                                               bool linksOnly, bool locks)
{
    // In this group an entry appears when at least one idea would change by it: with one style
    // idea and one plain idea, both Undefine and Define are offered. The task entries follow the
    // same rule.
    if (ideasOnly) {
        bool style = false;
        bool plain = false;
        bool done = false;
        bool open = false;
        for (const Document::IdeaNode *idea : ideas) {
            (idea->isStyle() ? style : plain) = true;
            (idea->taskDone() ? done : open) = true;
        }
        separatorIfNeeded(menu);
        if (style)
            addSlotEntry(menu, overlayIcon(), tr("Undefine as Style"), this, "unsetIsStyleIdeas()");
        if (plain)
            addSlotEntry(menu, svgIcon("ideastyle"), tr("Define as Style"), this, "setIsStyleIdeas()");
        // A default can come from one idea only, so the entry needs a selection of exactly one.
        if (ideas.size() == 1)
            addSlotEntry(menu, tr("Set As Default Style"), this, "setDefaultIdeaStyleFromIdea()");
        separatorIfNeeded(menu);
        if (done)
            addSlotEntry(menu, svgIcon("tasknotdone"), tr("Set Task Not Done"), this, "taskUndoneItems()");
        if (open)
            addSlotEntry(menu, svgIcon("taskdone"), tr("Set Task Done"), this, "taskDoneItems()");
    }
    if (linksOnly) {
        bool style = false;
        bool definable = false;
        for (const Document::LinkNode *link : links) {
            style = style || link->isStyle();
            // A link needs a title before it can be defined as a style, so an untitled link that
            // is not a style sets neither flag and brings up neither entry.
            definable = definable || (!link->isStyle() && !link->title().isEmpty());
        }
        separatorIfNeeded(menu);
        if (style)
            addSlotEntry(menu, overlayIcon(), tr("Undefine as Style"), this, "unsetIsStyleLinks()");
        if (definable)
            addSlotEntry(menu, svgIcon("linkstyle"), tr("Define as Style"), this, "setIsStyleLinks()");
    }
    // Unlike the groups above, this one looks at ideas and links together, so a mixed selection
    // gets it as well.
    if (locks) {
        bool locked = false;
        bool unlocked = false;
        for (const Document::IdeaNode *idea : ideas)
            (idea->isLocked() ? locked : unlocked) = true;
        for (const Document::LinkNode *link : links)
            (link->isLocked() ? locked : unlocked) = true;
        separatorIfNeeded(menu);
        if (locked)
            addSlotEntry(menu, svgIcon("unlock"), tr("Unlock"), this, "unlockItems()");
        if (unlocked)
            addSlotEntry(menu, svgIcon("lock"), tr("Lock"), this, "lockItems()");
    }
}

void MindmapViewImpl::fillAppearanceEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas,
                                            const QVector<Document::LinkNode *> &links, bool ideaEntries,
                                            bool linkEntries, bool arranged)
{
    const int I = ideas.size();
    const int L = links.size();
    Document::LinkNode *lastLink = links.isEmpty() ? nullptr : links.last();
    if (I > 0 && L == 0 && ideaEntries) {
        // After the Arrange sub-menu the flip, rotate and align entries continue the same group;
        // otherwise they start a new one.
        if (!arranged)
            separatorIfNeeded(menu);
        auto *flip = new QMenu(menu);
        addSlotEntry(flip, tr("&Left/Right"), this, "mirrorHorizontal()");
        addSlotEntry(flip, tr("&Up/Down"), this, "mirrorVertical()");
        addSubMenu(menu, flip, tr("&Flip"));
        auto *rotate = new QMenu(menu);
        addSlotEntry(rotate, pictureIcon(QStringLiteral("rotatepageclockwise")), tr("C&lockwise"), this,
                     "rotateClockwise()");
        addSlotEntry(rotate, pictureIcon(QStringLiteral("rotatepagecounterclockwise")), tr("&Counter-Clockwise"),
                     this, "rotateCounterClockwise()");
        addSubMenu(menu, rotate, tr("&Rotate"));
        // With several ideas the location is -1, which equals none of the values compared below,
        // so no entry is checked. A single idea with location 1 has Title Underneath checked.
        const int location = I == 1 ? ideas.last()->titleLocation() : -1;
        auto *align = new QMenu(menu);
        addChecked(align, tr("&Center Title"), this, "centerAlignTitle()", location == 0);
        addChecked(align, tr("&Title Underneath"), this, "underneathAlignTitle()", location == 1);
        addChecked(align, tr("Title &Above"), this, "aboveAlignTitle()", location == 2);
        addChecked(align, tr("Title &Hidden"), this, "hideTitle()", location == 5);
        addSubMenu(menu, align, tr("&Align Title"));
    }

    // The font entries start from the one selected item's font.
    auto *text = new QMenu(menu);
    if (I + L > 0) {
        // One selected item lends its font, be it an idea or a link. With more than one, a default
        // QFont is used, so no single item's font passes for the font of the whole selection.
        const QFont font = I + L == 1 ? (I == 1 ? ideas.last()->font() : links.last()->font()) : QFont();
        EditMan::EditView::addFormatMenu(text, kMenuIconSize, &font);
    }
    // Added directly and not through addSubMenu(), so this entry is there even when nothing was
    // put into it.
    menu->addMenu(text)->setText(tr("Text &Appearance"));

    if (L > 0 && I == 0) {
        // Starts from the last link and falls to -1 at the first one that differs. Locations 0, 0
        // and 3 start from 3, drop to -1 at the first link and stay there, so nothing is checked;
        // three links at 3 keep Along checked.
        int location = lastLink->titleLocation();
        for (const Document::LinkNode *link : links) {
            if (link->titleLocation() != location)
                location = -1;
        }
        auto *where = new QMenu(menu);
        addChecked(where, tr("&Centered"), this, "setLinkTitleLocationCentered()", location == 0);
        addChecked(where, tr("&Along"), this, "setLinkTitleLocationAlong()", location == 3);
        addChecked(where, tr("&Hidden"), this, "setLinkTitleLocationHidden()", location == 5);
        addSubMenu(menu, where, tr("Title &Location"));
    }

    // The colour dialogs and the return to automatic fill are commands of the manager, found
    // through the frame's container; the other entries here call the frame.
    QObject *manager = OrvanBase::managerInterface<MindmapViewManager>(container(), OrvanBase::ManagerKind::MapView);
    auto *fill = new QMenu(menu);
    addSlotEntry(fill, tr("&Fill Color..."), manager, "fillColorDialog()");
    // One item with a fill colour of its own is enough to offer the way back to the automatic
    // colour.
    bool manual = false;
    for (const Document::IdeaNode *idea : ideas)
        manual = manual || !idea->useAutomaticFillColor();
    for (const Document::LinkNode *link : links)
        manual = manual || !link->useAutomaticFillColor();
    if (I + L > 0 && manual)
        addSlotEntry(fill, tr("Use &Automatic Fill Color"), manager, "setSelectedItemsUseAutomaticFillColor()");
    // The algorithm entries concern link titles, so one selected idea is enough to leave them out.
    // With no link either, -1 keeps the three of them unchecked.
    if (I == 0) {
        fill->addSection(tr("Color Algorithm"));
        const int algorithm = lastLink ? lastLink->titleFillColorAlgorithm() : -1;
        addChecked(fill, tr("&Solid Color"), this, "setLinkTitleFillColorAlgorithmNone()", algorithm == 0);
        addChecked(fill, tr("&Match Link Color"), this, "setLinkTitleFillColorAlgorithmLink()", algorithm == 1);
        addChecked(fill, tr("&Background Color"), this, "setLinkTitleFillColorAlgorithmCanvas()", algorithm == 2);
    }
    addSubMenu(menu, fill, tr("Fill A&ppearance"));

    if (linkEntries) {
        // The last link stands for all selected links here, without the comparison made for the
        // title location. When there is no link, -1 matches none of the styles or algorithms
        // below.
        const int style = lastLink ? lastLink->lineStyle() : -1;
        const int algorithm = lastLink ? lastLink->linkLineColorAlgorithm() : -1;
        const bool graduated = lastLink ? lastLink->useGraduatedLineWidth() : false;
        auto *line = new QMenu(menu);
        // The line colour can be picked while the last link uses algorithm 0, the solid colour, or
        // when there is no link; under the other algorithms the entry is shown but disabled.
        if (QAction *colour = addSlotEntry(line, tr("&Line Color..."), manager, "lineColorDialog()"))
            colour->setEnabled(algorithm == 0 || !lastLink);
        line->addSection(tr("Color Algorithm"));
        addChecked(line, tr("&Solid (Line) Color"), this, "setLinkLineColorAlgorithmNone()", algorithm == 0);
        addChecked(line, tr("&Gradient Color"), this, "setLinkLineColorAlgorithmGradient()", algorithm == 1);
        addChecked(line, tr("Use Fill Color of '&Up' Idea"), this, "setLinkLineColorAlgorithmUpIdea()", algorithm == 2);
        addChecked(line, tr("Use Fill Color of '&Down' Idea"), this, "setLinkLineColorAlgorithmDownIdea()",
                   algorithm == 3);
        line->addSection(tr("Line Shape"));
        addChecked(line, tr("&Organic (Curved) Style"), this, "setLinkLineStyleOrganic()", style == 3);
        // Each style other than 3 counts as normal, so the two shape entries exclude each other;
        // -1 is ruled out separately to leave both unchecked without a link.
        addChecked(line, tr("&Normal (Polygon) Style"), this, "setLinkLineStyleNormal()", style != 3 && style != -1);
        line->addSection(tr("Line Width"));
        addChecked(line, tr("&Graduated Line Width"), this, "setUseGraduatedLineWidth()", graduated);
        addChecked(line, tr("&Constant Line Width"), this, "setDontUseGraduatedLineWidth()", !graduated);
        addSubMenu(menu, line, tr("Line A&ppearance"));
    }

    // The outer test asks whether the map has styles at all. With ideas and links selected, the
    // styles of both can end up in the one sub-menu.
    if (hasStyleIdeas() || hasStyleLinks()) {
        auto *styles = new QMenu(menu);
        if (I > 0 && ideaEntries)
            fillIdeaStylePopup(styles, kMenuIconSize);
        if (L > 0 && linkEntries)
            fillLinkStylePopup(styles, kMenuIconSize);
        addSubMenu(menu, styles, tr("&Style"));
    }
}

// Needs at least one idea, as it reads the first one, and a map style; fillSelectionMenu() tests
// both before the call.
void MindmapViewImpl::fillStatusEntries(QMenu *menu, const QVector<Document::IdeaNode *> &ideas)
{
    // The list describes the latest status sub-menu, so it starts empty at each build and takes
    // one action per marker that was added.
    m_statusActions.clear();
    // Statuses 2, 2 and 2 leave 2, so that marker is checked. With 2, 3 and 2 the second idea sets
    // -1, the third differs from -1 and keeps it, and no marker is checked.
    int common = ideas.first()->status();
    for (const Document::IdeaNode *idea : ideas) {
        if (idea->status() != common)
            common = -1;
    }
    auto *status = new QMenu(menu);
    if (hasSlot(this, "handleSelectedItemsChangeIdeaStatusClicked(QAction*)")) {
        // One connection on the sub-menu serves all its markers, and the handler receives the
        // action that was clicked. The sub-menu is the sender, so the connection goes with it.
        connect(status, &QMenu::triggered, this, [this](QAction *action) {
            QMetaObject::invokeMethod(this, "handleSelectedItemsChangeIdeaStatusClicked", Qt::DirectConnection,
                                      Q_ARG(QAction *, action));
        });
    }
    const QStringList files = m_ideaMapStyle->ideaStatusMarkerFileNameList();
    const QStringList texts = m_ideaMapStyle->ideaStatusMarkerTextList();
    IconDB::MarkerDatabaseImpl *markers = IconDB::MarkerDatabaseImpl::Instance();
    // The file names and texts are matched by index, and the loop stops at the end of the shorter
    // list: five files and four texts give at most four markers.
    for (int i = 0; i < files.size() && i < texts.size(); ++i) {
        if (!markers || !markers->contains(files.at(i)))
            continue;
        QAction *action = status->addAction(QIcon(markers->pixmap(files.at(i), kMenuIconSize)), texts.at(i));
        action->setCheckable(true);
        // Compared with the index in the style's lists, not with the place in the menu, so a
        // marker skipped for want of a picture does not move the check mark to its neighbour.
        action->setChecked(i == common);
        m_statusActions.append(action);
    }
    addSubMenu(menu, status, tr("Set S&tatus"));
}

// A shorter choice of the drop-down's groups, with icons in place of nearly all texts. The step
// numbers refer to the groups of fillSelectionMenu().
void MindmapViewImpl::fillSelectionPieMenu(UIUtil::PieMenu *pie, bool ideaEntries)
{
    const QVector<Document::IdeaNode *> ideas = selectedIdeas();
    const QVector<Document::LinkNode *> links = selectedLinks();
    const int I = ideas.size();
    const int L = links.size();
    const bool readOnly = isEditBlocked();
    // Icons made by the helpers take the pie's own size instead of the menu size.
    const int size = pie->iconSize();
    PieMenuAdapter entries(pie);

    // Step 1: the clipboard.
    if (I > 0 && ideaEntries) {
        entries.insertSlotItem(svgIcon("copy", size), this, "editCopy()");
        if (!readOnly) {
            entries.insertSlotItem(svgIcon("cut", size), this, "editCut()");
            const QMimeData *data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
            if (I == 1 && L == 0 && frameCanPasteOntoIdea(this, data))
                entries.insertSlotItem(svgIcon("paste", size), this, "pasteOntoIdea()");
        }
    } else if (I == 0 && L > 0 && !readOnly) {
        // Filled with the links alone, just to use its test for a common start; its other fields
        // keep their defaults and are not read.
        SelectionSummary s;
        s.links = links;
        if (s.linksShareTheirStart())
            entries.insertSlotTextItem(tr("&Insert New Idea"), this, "insertIdeaIntoLinks()");
    }
    // What follows would change the map or its view, so a blocked map ends here, with Copy as the
    // one entry it can have.
    if (readOnly)
        return;
    // Step 3: delete.
    if (I > 0 || L > 0)
        entries.insertSlotItem(svgIcon("delete", size), this, "editDelete()");
    // Step 5: layouts in a sub-pie, then linking.
    if (I >= 1 && L == 0 && ideaEntries) {
        const int current = ideas.last()->subtreeLayout(currentLayer());
        // A child of the pie, so that it goes when the pie is closed.
        auto *layouts = new UIUtil::PieMenu(pictureIcon(Global::Enums::subtreeLayoutIconName(current), size), pie,
                                            "layoutpiemenu", 20, 90);
        for (const auto &entry : kLayoutEntries)
            addSubtreeLayoutPieAction(layouts, entry.layout, this, entry.slot);
        if (layouts->itemCount() == 0)
            delete layouts;
        else
            pie->insertItem(layouts);
        if (isCreateLinks()) {
            entries.insertSlotItem(overlayIcon(), this, "stopLinking()");
        } else {
            entries.insertSlotItem(svgIcon("createlinks", size), this, "startLinkingFromSelectedIdea()");
            entries.insertSlotItem(svgIcon("createlinkedideas", size), this, "startAutoLinkFromSelectedIdea()");
        }
    }
    // Step 7: expanding and collapsing only.
    if (I > 0 && L == 0 && ideaEntries) {
        bool canExpand = false;
        bool canCollapse = false;
        // The return value is not needed: without a branch both flags come back false and neither
        // entry is added.
        branchState(ideas, currentLayer(), canExpand, canCollapse);
        if (canExpand)
            entries.insertSlotItem(svgIcon("showsubtree", size), this, "expandSubtreeIdeas()");
        if (canCollapse)
            entries.insertSlotItem(svgIcon("hidesubtree", size), this, "collapseSubtreeIdeas()");
    }
    // Step 11: size.
    if (I > 0 || L > 0) {
        entries.insertSlotItem(IconDB::SVGIconDatabase::instance()->icon(QStringLiteral("plus")), this, "editExpand()");
        entries.insertSlotItem(IconDB::SVGIconDatabase::instance()->icon(QStringLiteral("minus")), this, "editShrink()");
    }
}

} // namespace MMView
} // namespace Orvan
