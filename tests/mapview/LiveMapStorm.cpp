/*
 * Puts a live map window through random commands, given mostly as a person gives them, and checks
 * the map after each one. run() alternates step(), which picks a command by weight and returns a
 * line for the log, with check(), which lets the animations finish, compares the map with a fresh
 * one and probes where hidden ideas stand. The choices draw on choose(), which the model's own
 * commands share, so an added or dropped draw changes what a seed does from there on. fillMap()
 * stands apart, with a generator of its own, and prepares a document to storm.
 */
#include "tests/mapview/LiveMapStorm.h"

#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "mapview/view/CanvasView.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "tests/mapview/MapWindowSession.h"
#include "widgets/controls/ComboBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

namespace TestSupport {

using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::MMView::CanvasStateRoot;
using Orvan::UIUtil::Vec2D;

namespace {

// Layers enough to find what a switch breaks; each costs a copy of every idea's values.
const int StormLayers = 3;

// Takes null, which anyShownIdea() gives when the layer shows no idea.
QString quoted(const IdeaNode *idea)
{
    return idea ? QStringLiteral("'%1'").arg(idea->title()) : QStringLiteral("nothing");
}

// A person's choice in a ribbon selector: the entry made current and announced.
void chooseEntry(Orvan::OrvanWidgets::ComboBox *box, int index)
{
    QComboBox *combo = box ? box->comboBox() : nullptr;
    // An empty box is turned away here too: callers then pass index 0, and 0 >= count() holds.
    if (!combo || index < 0 || index >= combo->count())
        return;
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so whatever
    // listens for that signal would miss the change without this line.
    emit combo->activated(index);
}

} // namespace

// The model gets choose() as its source of chance, so its commands and the storm's come from one
// sequence. The lambda holds this, so the storm must outlive any use of m_model and stay where it
// was built.
LiveMapStorm::LiveMapStorm(MapWindowSession &session, quint32 seed)
    : m_session(session)
    , m_seed(seed)
    , m_random(seed)
    , m_model(session.map, [this](quint32 bound) { return choose(bound); })
{
}

// Grows one to three trees: the first ideas become centres 900 apart, and each later one hangs
// from a random idea made before it, so no cycle can arise. With 5 ideas and 2 trees, ideas 1 and
// 2 stand at x 0 and 900, and idea 3 goes below one of them, at most 200 across and 150 down or up
// from it. With fewer ideas than trees, all are centres.
void LiveMapStorm::fillMap(Orvan::Document::DocumentObj *document, int ideas, quint32 seed)
{
    QRandomGenerator random(seed);
    Orvan::Document::LayeredNode *map = document->documentNode();
    QVector<IdeaNode *> made;
    const int trees = 1 + int(random.bounded(3));
    for (int i = 0; i < ideas; ++i) {
        const bool central = i < trees;
        // At least one centre has been made once i reaches trees, so the bound is not zero here.
        IdeaNode *parent = central ? nullptr : made.at(int(random.bounded(made.size())));
        const Vec2D at = central ? Vec2D(i * 900.0, 0) : parent->position(0) + Vec2D(random.bounded(400) - 200.0, random.bounded(300) - 150.0);
        IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, map, 0, at);
        idea->setTitle(QStringLiteral("idea %1").arg(i + 1));
        if (parent)
            Orvan::Document::addLink(map, 0, parent->id(), idea->id(), Orvan::UIUtil::Vec2DList(), parent->id());
        made.append(idea);
    }
    // Arranging has to wait until all links exist, as it works on whole subtrees; the random
    // places above are just a start.
    for (IdeaNode *central : IdeaNode::centralIdeas(0, map))
        central->autoArrangeSubtree(0, true, 0);
    // Without this an undo during the storm could take the prepared map apart again.
    document->clearUndoStack();
}

// Live ideas that are visible on the current layer and not folded away. hiddenIdeas() is the exact
// rest of the live ones, so a change to one condition needs the same change in the other.
QVector<IdeaNode *> LiveMapStorm::shownIdeas() const
{
    QVector<IdeaNode *> found;
    const int layer = m_session.canvas()->layer();
    for (Node *child : m_session.document->documentNode()->children()) {
        IdeaNode *idea = IdeaNode::castFromNode(child);
        if (idea && idea->isLive() && idea->isVisible(layer) && !idea->isCollapsed(layer))
            found.append(idea);
    }
    return found;
}

QVector<IdeaNode *> LiveMapStorm::hiddenIdeas() const
{
    QVector<IdeaNode *> found;
    const int layer = m_session.canvas()->layer();
    for (Node *child : m_session.document->documentNode()->children()) {
        IdeaNode *idea = IdeaNode::castFromNode(child);
        if (idea && idea->isLive() && (!idea->isVisible(layer) || idea->isCollapsed(layer)))
            found.append(idea);
    }
    return found;
}

// Null when nothing is shown; in that case choose() is not called, as it would get a bound of
// zero.
IdeaNode *LiveMapStorm::anyShownIdea()
{
    const QVector<IdeaNode *> shown = shownIdeas();
    return shown.isEmpty() ? nullptr : shown.at(int(choose(quint32(shown.size()))));
}

// Returns whether the click was sent, not whether the idea ended up selected. Null, an idea
// without an item, a point off the viewport or a lack of empty paper give false before any click,
// so the selection is then as it was, though the map may have scrolled.
bool LiveMapStorm::clickIdea(IdeaNode *idea, Qt::KeyboardModifiers modifiers)
{
    Orvan::MMView::CanvasIdeaNode *item = idea ? m_session.canvas()->canvasIdeaNodeFor(idea) : nullptr;
    if (!item)
        return false;
    // The map scrolls to the idea as a person would before clicking it.
    m_session.map->canvasView()->ensureVisible(item, 10, 10);
    // Read after the scrolling, which moves the idea within the viewport.
    const QPoint at = m_session.viewPointOf(idea);
    if (!m_session.viewport()->rect().contains(at))
        return false;
    // A click on a selected idea opens its title: a person clicks the paper first.
    if (idea->isSelected() && modifiers == Qt::NoModifier) {
        const QPoint paper = emptyPaper();
        if (paper.isNull())
            return false;
        m_session.clickView(paper);
        m_session.clock.run(300);
    }
    m_session.clickView(at, modifiers);
    m_session.clock.run(300);
    // A click on the title opens it for typing; Escape leaves it selected.
    if (m_session.openEditors() > 0) {
        QTest::keyClick(m_session.viewport(), Qt::Key_Escape);
        m_session.clock.run(300);
    }
    return true;
}

// Tries up to 40 random points at least 20 pixels from the edges; in a viewport 800 wide, x runs
// from 20 to 779. A null point means none was free, and cannot be mistaken for a find because
// those start at (20, 20). The viewport must be more than 40 pixels each way, or the bound passed
// to choose() is not a usable one.
QPoint LiveMapStorm::emptyPaper()
{
    Orvan::MMView::CanvasView *view = m_session.map->canvasView();
    QWidget *viewport = m_session.viewport();
    for (int tries = 0; tries < 40; ++tries) {
        const QPoint candidate(20 + int(choose(quint32(viewport->width() - 40))),
                               20 + int(choose(quint32(viewport->height() - 40))));
        if (!view->itemAt(candidate))
            return candidate;
    }
    return QPoint();
}

// Returns the words for the log. "nothing" means that no click was sent: an earlier selection then
// still stands, and the calling command goes on with it.
QString LiveMapStorm::selectSome()
{
    // A click on one idea, and now and then Ctrl-clicks on more.
    IdeaNode *first = anyShownIdea();
    // The idea is already the sole selection, so the detour over the empty paper can be spared.
    if (first && first->isSelected() && m_session.canvas()->selectionCount() == 1)
        return quoted(first);
    if (!clickIdea(first))
        return QStringLiteral("nothing");
    QStringList picked{quoted(first)};
    // Of the draws 0, 1 and 2 only 2 enters the loop, and for one round: one time in three a
    // second idea is tried.
    for (int more = int(choose(3)); more > 1; --more) {
        IdeaNode *other = anyShownIdea();
        if (other != first && clickIdea(other, Qt::ControlModifier))
            picked << quoted(other);
    }
    return picked.join(QLatin1Char(' '));
}

// One to three words from a counter that keeps rising across steps and runs: with m_made at 4, a
// count of two gives "t5 t6". No word comes twice, so a title in the log points to one typed idea.
QString LiveMapStorm::words()
{
    QStringList list;
    const int count = 1 + int(choose(3));
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("t%1").arg(++m_made);
    return list.join(QLatin1Char(' '));
}

// Stops at the first step whose check fails and returns the report; an empty string means all
// steps passed. A second call carries on with the random sequence and does not start it anew.
QString LiveMapStorm::run(int steps)
{
    m_done.clear();
    for (int i = 1; i <= steps; ++i) {
        m_done << step();
        const QString wrong = check(i);
        if (!wrong.isEmpty()) {
            // A failure at step 20 lists steps 9 to 20. The last two texts go in through one arg()
            // call, so a percent sign and digit within the first is not taken for a place to fill.
            return QStringLiteral("seed %1, step %2: %3\nthe last steps:\n  %4")
                .arg(m_seed)
                .arg(i)
                .arg(wrong, m_done.mid(qMax(0, m_done.size() - 12)).join(QStringLiteral("\n  ")));
        }
    }
    return QString();
}

// The returned text is a log line, not a verdict: a command that finds nothing to work on says so
// and the storm goes on, since run() stops just for what check() finds.
QString LiveMapStorm::step()
{
    struct Command
    {
        int weight;
        QString (LiveMapStorm::*run)();
    };
    // The weights here add up to 30, and the model's 8 make 38. Changing a weight or the order
    // gives old seeds a different course.
    static const Command commands[] = {
        {3, &LiveMapStorm::typeIdea},     {3, &LiveMapStorm::autoLink},      {3, &LiveMapStorm::galleryLayout},
        {2, &LiveMapStorm::galleryShape}, {2, &LiveMapStorm::fillColour},    {2, &LiveMapStorm::fillPattern},
        {1, &LiveMapStorm::bold},         {3, &LiveMapStorm::drag},          {2, &LiveMapStorm::branchVisibility},
        {3, &LiveMapStorm::layerStep},    {1, &LiveMapStorm::selectAll},     {4, &LiveMapStorm::undoOrRedo},
        {1, &LiveMapStorm::zoom},
    };
    // The model's own commands through the frame: links, deletions, the clipboard, folding,
    // kinds and more.
    const int modelWeight = 8;
    int total = modelWeight;
    for (const Command &command : commands)
        total += command.weight;
    // Each entry passed takes its weight off the pick: 7 becomes 4 after typeIdea and 1 after
    // autoLink, which is below 3, so galleryLayout runs. Picks of 30 and up outlast the table and
    // go to the model.
    int pick = int(choose(quint32(total)));
    for (const Command &command : commands) {
        if (pick < command.weight)
            return (this->*command.run)();
        pick -= command.weight;
    }
    const QString done = m_model.step();
    m_session.clock.run(300);
    return QStringLiteral("frame: ") + done;
}

QString LiveMapStorm::check(int step)
{
    // Must come first: a move or fade still under way would show up as a difference from the fresh
    // map.
    m_session.clock.run();
    // Every step ends with the map at rest and no title open, as a person leaves it.
    if (m_session.openEditors() > 0) {
        const Orvan::MMView::CanvasItem *open = m_session.canvas()->itemsWithOpenTitleEdit().first();
        return QStringLiteral("the title editor of '%1' stays open").arg(open->node() ? open->node()->title() : QString());
    }
    const QString stem = QStringLiteral("livemap-seed%1-step%2").arg(m_seed).arg(step);
    QString wrong = m_session.freshDifference(stem);
    if (!wrong.isEmpty())
        return wrong;
    // Comes last because its clicks can change the map, by unfolding a branch for instance. Such a
    // change is compared after the next step, and it leaves no line in the log.
    return hiddenClicks();
}

// Looks first for hidden ideas that are selected, before its own clicks can alter the selection,
// then probes the spot where each one stands. Returns an empty string when all is well.
QString LiveMapStorm::hiddenClicks()
{
    const QVector<IdeaNode *> hidden = hiddenIdeas();
    const int layer = m_session.canvas()->layer();
    for (IdeaNode *idea : hidden) {
        if (idea->isSelected())
            return QStringLiteral("the hidden idea %1 is selected").arg(quoted(idea));
    }
    // A click where a hidden idea stands reaches only what is shown there; a handful of
    // them, chosen by the seed, are clicked for real, every one is hit-tested.
    Orvan::MMView::CanvasView *view = m_session.map->canvasView();
    int clicks = 3;
    for (IdeaNode *idea : hidden) {
        // A click before may have reached what shows it again: the fold mark of its branch.
        if (idea->isVisible(layer) && !idea->isCollapsed(layer))
            continue;
        // Worked out anew for each idea, since an earlier click may have scrolled the map. Ideas
        // whose spot lies outside the viewport are passed over.
        const Vec2D at = idea->position(layer);
        const QPoint point = view->mapFromScene(m_session.canvas()->project(QPointF(at.x, at.y)));
        if (!m_session.viewport()->rect().contains(point))
            continue;
        QGraphicsItem *hit = view->itemAt(point);
        Orvan::MMView::CanvasIdeaNode *item = m_session.canvas()->canvasIdeaNodeFor(idea);
        // A hit on a part inside the idea's item counts as a hit on the idea; anything else shown
        // at that spot may rightly take the click.
        if (hit && item && (hit == item || item->isAncestorOf(hit)))
            return QStringLiteral("the hidden idea %1 takes a click").arg(quoted(idea));
        // One idea in four is clicked until three clicks are spent. After that choose() is no
        // longer called.
        if (clicks > 0 && choose(4) == 0) {
            --clicks;
            m_session.clickView(point);
            m_session.clock.run(300);
            if (idea->isSelected())
                return QStringLiteral("a click selects the hidden idea %1").arg(quoted(idea));
            // The click may have opened the title of a shown idea, and check() has already made
            // its test for open editors.
            if (m_session.openEditors() > 0)
                QTest::keyClick(m_session.viewport(), Qt::Key_Escape);
        }
    }
    return QString();
}

// --- the person's commands ---

QString LiveMapStorm::typeIdea()
{
    // A double click on the empty paper, a title, Return, and Return on the next one offered.
    const QPoint at = emptyPaper();
    if (at.isNull())
        return QStringLiteral("no empty paper to type on");
    QTest::mouseDClick(m_session.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const QString title = words();
    if (!m_session.typeTitle(title))
        return QStringLiteral("double click at (%1, %2) opens no new idea").arg(at.x()).arg(at.y());
    // Return on the title offers a further idea, and Return on that one while empty ends the
    // typing. The results of both waits are left aside: an editor that stays open is reported by
    // check().
    if (m_session.waitFor([this] { return m_session.openEditors() == 1; }, 3000))
        QTest::keyClick(m_session.viewport(), Qt::Key_Return);
    m_session.waitFor([this] { return m_session.canvas()->mode() == int(CanvasStateRoot::NormalMode); }, 3000);
    return QStringLiteral("type the idea '%1' at (%2, %3)").arg(title).arg(at.x()).arg(at.y());
}

// Falls back to typeIdea() on a map that shows nothing, so that there is something to work on
// again.
QString LiveMapStorm::autoLink()
{
    IdeaNode *parent = anyShownIdea();
    if (!parent)
        return typeIdea();
    QStringList titles{words()};
    if (choose(2))
        titles << words();
    QAbstractButton *button = MapWindowFixture::ribbonButton(m_session.window, "createlinkedideas");
    // The order matters: the click selects the parent before the button is asked whether it is
    // enabled.
    if (!button || !clickIdea(parent) || !button->isEnabled())
        return QStringLiteral("no auto-link from %1").arg(quoted(parent));
    QTest::mouseClick(button, Qt::LeftButton);
    for (const QString &title : titles) {
        if (!m_session.typeTitle(title))
            return QStringLiteral("auto-link from %1 opens no new idea").arg(quoted(parent));
    }
    // The last title's Return has offered one idea more; left empty, it ends the run as in
    // typeIdea().
    if (m_session.waitFor([this] { return m_session.openEditors() == 1; }, 3000))
        QTest::keyClick(m_session.viewport(), Qt::Key_Return);
    m_session.waitFor([this] { return m_session.canvas()->mode() == int(CanvasStateRoot::NormalMode); }, 3000);
    return QStringLiteral("auto-link %1 below %2").arg(titles.join(QStringLiteral(", ")), quoted(parent));
}

// A number that no gallery entry carries changes nothing in pickLayout(), yet the log still names
// it.
QString LiveMapStorm::galleryLayout()
{
    const QString picked = selectSome();
    const int layout = int(choose(10));
    m_session.pickLayout(layout);
    return QStringLiteral("layout %1 for %2").arg(layout).arg(picked);
}

QString LiveMapStorm::galleryShape()
{
    const QString picked = selectSome();
    Orvan::MMView::MindmapViewManagerUIWidgets *w = m_session.manager()->widgets();
    Orvan::RibbonKit::RibbonGalleryGroup *group = w->shapeGalleryGroup;
    // An empty group would give choose() a bound of zero.
    if (!group || group->itemCount() == 0)
        return QStringLiteral("no shapes");
    const int entry = int(choose(quint32(group->itemCount())));
    emit w->shapeGallery->gallery()->itemPressed(group->item(entry));
    return QStringLiteral("shape %1 for %2").arg(group->item(entry)->toolTip(), picked);
}

QString LiveMapStorm::fillColour()
{
    const QString picked = selectSome();
    Orvan::OrvanWidgets::ComboBox *box = m_session.manager()->widgets()->ideaShapeColorComboBox;
    // An empty box still yields a bound of 1 and so entry 0, which chooseEntry() then turns down.
    const int entry = int(choose(quint32(qMax(1, box->comboBox()->count()))));
    chooseEntry(box, entry);
    return QStringLiteral("fill colour %1 for %2").arg(entry).arg(picked);
}

QString LiveMapStorm::fillPattern()
{
    const QString picked = selectSome();
    Orvan::OrvanWidgets::ComboBox *box = m_session.manager()->widgets()->ideaFillStyleComboBox;
    const int entry = int(choose(quint32(qMax(1, box->comboBox()->count()))));
    chooseEntry(box, entry);
    return QStringLiteral("fill pattern %1 for %2").arg(entry).arg(picked);
}

QString LiveMapStorm::bold()
{
    const QString picked = selectSome();
    // Asked after selectSome(), as the answer concerns the new selection. Any answer but 1 turns
    // bold on.
    const bool on = m_session.map->isFontBold() != 1;
    m_session.map->setBold(on);
    return QStringLiteral("bold %1 for %2").arg(on).arg(picked);
}

// Moves an idea by -150 to 149 pixels each way. clickIdea() comes first, to bring the idea into
// view and select it, and the starting point is read after that because of the scrolling.
QString LiveMapStorm::drag()
{
    IdeaNode *idea = anyShownIdea();
    if (!clickIdea(idea))
        return QStringLiteral("nothing to drag");
    const QPoint from = m_session.viewPointOf(idea);
    const QPoint by(int(choose(300)) - 150, int(choose(300)) - 150);
    QWidget *viewport = m_session.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Four moves in equal parts: by (100, -60) they reach (25, -15), (50, -30), (75, -45) and
    // (100, -60), where the button is released. The events are built by hand so that they carry
    // the left button as held down, which tells a drag from mere hovering.
    for (int part = 1; part <= 4; ++part) {
        const QPoint at = from + by * part / 4;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + by);
    return QStringLiteral("drag %1 by (%2, %3)").arg(quoted(idea)).arg(by.x()).arg(by.y());
}

// Hides in two cases of three and shows in the third. A disabled action is not triggered, though
// the log line reads the same.
QString LiveMapStorm::branchVisibility()
{
    const QString picked = selectSome();
    Orvan::MMView::MindmapViewManagerUIWidgets *w = m_session.manager()->widgets();
    const bool hide = choose(3) != 0;
    QAction *command = hide ? w->hideSubtree.data() : w->showSubtree.data();
    if (command && command->isEnabled())
        command->trigger();
    return QStringLiteral("%1 the branch of %2").arg(hide ? QStringLiteral("hide") : QStringLiteral("show"), picked);
}

QString LiveMapStorm::layerStep()
{
    Orvan::MMView::MindmapViewManagerUIWidgets *w = m_session.manager()->widgets();
    Orvan::MMView::MindmapViewImpl *map = m_session.map;
    switch (choose(6)) {
    case 0:
        // At the limit of layers, or with the action disabled, the step goes on to show a layer
        // instead.
        if (map->documentNode()->noOfLayers() < StormLayers && w->addLayer->isEnabled()) {
            w->addLayer->trigger();
            return QStringLiteral("add a layer");
        }
        Q_FALLTHROUGH();
    case 1: {
        QComboBox *shown = w->currentLayerBox;
        const int to = int(choose(quint32(qMax(1, shown->count()))));
        shown->setCurrentIndex(to);
        // Announced by hand for the same reason as in chooseEntry().
        emit shown->activated(to);
        return QStringLiteral("show layer %1").arg(to);
    }
    case 2:
        w->nextLayer->trigger();
        return QStringLiteral("next layer");
    case 3:
        w->previousLayer->trigger();
        return QStringLiteral("previous layer");
    case 4: {
        // The selected ideas shown on another layer too, as the Idea Visibility menu does.
        const QString picked = selectSome();
        const int layers = map->documentNode()->noOfLayers();
        // Stands in for the menu's entry, with the layer's number as its data; the current layer
        // may be drawn too. It lives just until this case ends, so the slot must not keep the
        // pointer.
        QAction entry(nullptr);
        entry.setData(int(choose(quint32(layers))));
        map->showSelectedIdeasOnLayerActionClicked(&entry);
        return QStringLiteral("show %1 on layer %2 too").arg(picked).arg(entry.data().toInt());
    }
    default: {
        const QString picked = selectSome();
        map->hideSelectedIdeasOnLayerActionClicked();
        return QStringLiteral("hide %1 on this layer").arg(picked);
    }
    }
}

// Leaves the whole selection to the next command. Should a hidden idea be caught in it, the first
// loop of hiddenClicks() reports that.
QString LiveMapStorm::selectAll()
{
    QTest::keyClick(m_session.viewport(), Qt::Key_A, Qt::ControlModifier);
    return QStringLiteral("select all");
}

QString LiveMapStorm::undoOrRedo()
{
    // Two draws in three undo, so the storm steps back more often than it returns.
    const bool undo = choose(3) != 0;
    auto *command = qobject_cast<QAction *>(MapWindowFixture::command(
        m_session.window, undo ? QStringLiteral("undoactionopman") : QStringLiteral("redoactionopman")));
    if (!command || !command->isEnabled())
        return undo ? QStringLiteral("nothing to undo") : QStringLiteral("nothing to redo");
    command->trigger();
    return undo ? QStringLiteral("undo") : QStringLiteral("redo");
}

QString LiveMapStorm::zoom()
{
    Orvan::MMView::MindmapViewImpl *map = m_session.map;
    switch (choose(4)) {
    case 0:
        map->zoomIn();
        return QStringLiteral("zoom in");
    case 1:
        map->zoomOut();
        return QStringLiteral("zoom out");
    case 2:
        map->zoomToFit();
        return QStringLiteral("zoom to fit");
    default: {
        QScrollBar *bar = choose(2) ? map->canvasView()->horizontalScrollBar() : map->canvasView()->verticalScrollBar();
        // From the minimum up to one below the maximum: a bar from -200 to 300 gives -200 to 299.
        // A bar without any range gets a bound of 1 and stays at its minimum.
        const int to = bar->minimum() + int(choose(quint32(qMax(1, bar->maximum() - bar->minimum()))));
        bar->setValue(to);
        return QStringLiteral("scroll to %1").arg(to);
    }
    }
}

} // namespace TestSupport
