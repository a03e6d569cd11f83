/*
 * Turns mouse input on an idea item into selecting, dragging, title editing, expanding, resizing
 * and linking. Moves shift the selected ideas through the canvas, and the release decides in a
 * fixed order what the gesture was: the end of a drag, a double click, a button, a Shift-click
 * link, or a click read by the canvas mode. During a drag in the editing modes, lookForHoverTarget
 * notes the idea or links beneath and starts a countdown, whose intervals retest the choice and
 * whose end makes the link. The steps share m_localMoving and Handling, in which target idea and
 * target links exclude each other.
 */
#include "mapview/canvas/CanvasIdeaNode.h"

#include "core/DateIntervalUtils.h"
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "core/Enums.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LinkNode.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/undo/OperationHandle.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "widgets/controls/CountdownMouseCursor.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/editors/CanvasTitleEdit.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {

// Farther than this between press and release, a press is no click.
constexpr double kClickDistance = 10;

bool isModified(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool editsInPlace(int mode)
{
    return mode == CanvasStateRoot::NormalMode || mode == CanvasStateRoot::CreateIdeasMode;
}

} // namespace

// Accepting without the base call leaves the selection as it is, yet this item still receives the
// moves and the release. Ignoring hands the press on to what lies beneath.
void CanvasIdeaNode::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    Canvas *scene = canvas();
    if (scene && scene->isAnimating()) {
        event->ignore();
        return;
    }
    if (scene && event->button() == Qt::LeftButton && !isModified(event->modifiers()))
        scene->setIdeaDragging(true);
    if (root() && root()->isMultiTouch())
        return;
    cancelHoverToLink();
    if (!isVisible() || isCollapsed() || isTitleEditVisible()) {
        event->ignore();
        return;
    }
    // A Shift-click links; the selection it links from must stay as it is.
    if (root() && editsInPlace(root()->mode()) && event->button() == Qt::LeftButton
        && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        return;
    }
    // A click that ends a link being drawn chooses its end, not a selection.
    if (drawsLinkEnd(event)) {
        event->accept();
        return;
    }
    CanvasItem::mousePressEvent(event);
}

// Shifts the selected ideas by the step since the last move, then looks for something to link to.
// The search comes after the shift, so it tests the item where it now stands.
void CanvasIdeaNode::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    Canvas *scene = canvas();
    if (!scene || scene->isAnimating()) {
        event->ignore();
        return;
    }
    // The selection stays as it is during a drag: it is asked about before the first step.
    if ((!m_localMoving && scene->allCentralIdeasSelected()) || !isVisible() || isCollapsed() || isTitleEditVisible())
        return;
    if (root() && root()->isMultiTouch()) {
        root()->setMultiTouch(false);
        return;
    }
    // The press chose a link's end: the pointer draws the link, it moves no idea.
    if (root() && root()->mode() == CanvasStateRoot::LinkInProgressMode)
        return;
    if ((event->buttons() & Qt::LeftButton) && !scene->isEditBlocked()) {
        setCursor(Qt::ClosedHandCursor);
        // Both ends of the step are mapped before they are subtracted, which gives the step in the
        // coordinates of itemCanvasPosition. Without a root, a pointer going from (10, 10) to (14,
        // 9) moves the ideas by (4, -1).
        const QPointF before = root() ? root()->mapPoint(event->lastScenePos()) : event->lastScenePos();
        const QPointF now = root() ? root()->mapPoint(event->scenePos()) : event->scenePos();
        scene->selectedCanvasIdeasLocalMoveBy(UIUtil::Vec2D(now.x() - before.x(), now.y() - before.y()),
                                              nullptr);
    }
    if (root() && editsInPlace(root()->mode()) && scene->selectionCount() > 0)
        lookForHoverTarget();
    CanvasItem::mouseMoveEvent(event);
}

// The first step that recognises the release ends it, so the order matters: a finished drag must
// not count as a click, and a click on a button must not open the title editor.
void CanvasIdeaNode::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    Canvas *scene = canvas();
    if (!scene || scene->isAnimating()) {
        event->ignore();
        return;
    }
    scene->setIdeaDragging(false);
    if ((root() && root()->isMultiTouch()) || !m_idea)
        return;
    cancelHoverToLink();
    if (m_localMoving) {
        scene->selectedCanvasIdeasEndLocalMove();
        unsetCursor();
        event->accept();
        if (scene->mode() == CanvasStateRoot::StickyIdeasMode) {
            if (CanvasIdeaNode *target = singleIdeaItemUnder())
                stickSelectionOnto(target);
        }
        return;
    }
    if (!isVisible() || isCollapsed() || isTitleEditVisible())
        return;
    const QPointF at = event->pos();
    // Clicks on the corner buttons stay out of the double-click test, so that quick clicks on
    // enlarge or shrink do not run doAction instead.
    const bool onButton = expandButtonRect().contains(at) || enlargeButtonRect().contains(at)
                          || shrinkButtonRect().contains(at);
    if (event->button() == Qt::LeftButton && !isModified(event->modifiers()) && !onButton) {
        QElapsedTimer &lastClick = handling().lastClick;
        const bool second = lastClick.isValid()
                            && lastClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Restarted by a second click too: with an interval of 400 ms, clicks that get this far at
        // 0, 300 and 600 ms run doAction at 300 and again at 600. Each item has its own timer.
        lastClick.start();
        if (second) {
            doAction();
            event->accept();
            return;
        }
    }
    if (releaseOnButton(event) || releaseShiftLinks(event))
        return;
    // Qt's handler may narrow the selection to the clicked item, which a click that ends a link
    // must not do.
    if (!drawsLinkEnd(event))
        QGraphicsObject::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        releaseInMode(event);
}

bool CanvasIdeaNode::drawsLinkEnd(const QGraphicsSceneMouseEvent *event) const
{
    return root() && root()->mode() == CanvasStateRoot::LinkInProgressMode && event->button() == Qt::LeftButton;
}

bool CanvasIdeaNode::releaseOnButton(QGraphicsSceneMouseEvent *event)
{
    if (isModified(event->modifiers()) || !contains(event->pos()))
        return false;
    const int layer = currentLayer();
    if (expandButtonRect().contains(event->pos())) {
        {
            // Set by the last painting, so the click does what the icon shown promised. The
            // operation handle closes with this inner block, before any automatic arranging
            // begins.
            const bool expand = m_expandButtonShowsHidden;
            OrvanUtil::OperationHandle step
                = m_idea->beginOperation(expand ? tr("Expand Branch") : tr("Collapse Branch"));
            m_idea->setSubtreeExpanded(layer, expand, false);
        }
        event->accept();
        if (root() && root()->isAutoArrange() && m_idea) {
            if (Document::IdeaNode *central = m_idea->centralIdea(layer))
                central->autoArrangeSubtree(layer, true, 0);
        }
        return true;
    }
    if (!root() || !editsInPlace(root()->mode()))
        return false;
    const bool enlarging = enlargeButtonRect().contains(event->pos());
    if (!enlarging && !shrinkButtonRect().contains(event->pos()))
        return false;
    // The button's place before the resize. layoutActionButtons has to run before the second
    // measurement, because the button rectangles are computed from the values it stores.
    const QPointF before = (enlarging ? enlargeButtonRect() : shrinkButtonRect()).center();
    if (enlarging)
        enlarge();
    else
        shrink();
    layoutActionButtons();
    // The pointer stays on the button that moved with the item's new size.
    const QPointF after = (enlarging ? enlargeButtonRect() : shrinkButtonRect()).center();
    // Item units times the zoom give screen pixels: at zoom 2, a button centre going from (-40,
    // -20) to (-50, -25) takes the pointer 20 pixels left and 10 up.
    const QPointF shift = (after - before) * root()->zoom();
    QCursor::setPos(QCursor::pos() + shift.toPoint());
    event->accept();
    return true;
}

// Links the other selected ideas to the clicked one. False, as when checkLinkKinds refuses, lets
// mouseReleaseEvent carry on with its remaining steps.
bool CanvasIdeaNode::releaseShiftLinks(QGraphicsSceneMouseEvent *event)
{
    Canvas *scene = canvas();
    if (!root() || !editsInPlace(root()->mode()) || event->button() != Qt::LeftButton
        || event->modifiers() != Qt::ShiftModifier || scene->isEditBlocked())
        return false;
    const QList<CanvasIdeaNode *> selected = scene->selectedCanvasIdeaNodes();
    scene->selectedItemsTitleEditCloseAction();
    if (!scene->checkLinkKinds(this, selected))
        return false;
    const int layer = currentLayer();
    // Asked before the linking, because a new link can change the answer: the idea may then have a
    // child or no longer be a central one.
    const bool joinsLoneCentral = selected.size() == 1 && m_idea->isVisibleCentral(layer)
                                  && m_idea->lastDownLink(layer) == nullptr;
    // With several ideas selected this one is the parent side of every link.
    CanvasIdeaNode *parent = selected.size() >= 2 ? this : nullptr;
    for (CanvasIdeaNode *item : selected) {
        if (item != this)
            scene->linkIdeaItemsStraight(item, this, parent);
    }
    if (root()->isAutoArrange() && m_idea) {
        if (joinsLoneCentral)
            m_idea->placeAmongSiblings(layer);
        if (Document::IdeaNode *central = m_idea->centralIdea(layer))
            central->autoArrangeSubtree(layer, true, 0);
    }
    event->accept();
    return true;
}

void CanvasIdeaNode::releaseInMode(QGraphicsSceneMouseEvent *event)
{
    Canvas *scene = canvas();
    const int mode = scene->mode();
    if (mode == CanvasStateRoot::CreateLinksMode) {
        scene->startLinking(this, true);
        return;
    }
    // Say a link was started from idea A because A was selected: the first click on A confirms it
    // as the start, a second click on A gives the link up, and a click on B finishes it there.
    if (mode == CanvasStateRoot::LinkInProgressMode) {
        if (scene->linkStartItem() == this && !scene->isLinkStartClicked()) {
            // The link started from the selected idea: the person's click chooses it again.
            scene->setLinkStartClicked();
        } else if (scene->linkStartItem() == this) {
            scene->stopLinking();
            scene->setMode(CanvasStateRoot::CreateLinksMode);
        } else {
            // Another link may start from the same idea at once.
            scene->finishLinking(this);
            scene->restartLinking();
        }
        return;
    }
    // Measured in scene units: from (0, 0), a release at (6, 7), about 9.2 away, is a click, while
    // one at (6, 8), exactly 10 away, is not.
    const double moved = QLineF(event->buttonDownScenePos(Qt::LeftButton), event->scenePos()).length();
    if (!isModified(event->modifiers()) && moved < kClickDistance) {
        if (editsInPlace(mode)) {
            // An idea cut by the view's edge may show only a strip beside its title: a click
            // there is a click on the idea, and its editor comes into sight.
            const QRectF text = titleRect();
            const bool cut = titleCutByView();
            if (text.isEmpty() || text.contains(event->pos()) || cut) {
                showTitleEdit();
                if (cut && titleEdit())
                    titleEdit()->ensureVisible(QRectF(), 20, 20);
            }
        }
        event->accept();
        return;
    }
    if (mode == CanvasStateRoot::NormalMode)
        dropReferencesOnBibliography();
}

// One view that does not hold the whole title is enough for true, even if another shows it in
// full. Without a title rectangle or a scene the answer is false.
bool CanvasIdeaNode::titleCutByView() const
{
    const QRectF text = titleRect();
    if (text.isEmpty() || !scene())
        return false;
    const QRectF area = mapRectToScene(text);
    for (const QGraphicsView *view : scene()->views()) {
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
        if (!shown.contains(area))
            return true;
    }
    return false;
}

// Null unless exactly one idea lies beneath: over two ideas a drop has no clear target, and the
// callers then link nothing.
CanvasIdeaNode *CanvasIdeaNode::singleIdeaItemUnder() const
{
    const QList<CanvasIdeaNode *> under = canvas()->canvasIdeaNodesIn(collidingItems(Qt::IntersectsItemShape));
    return under.size() == 1 ? under.first() : nullptr;
}

void CanvasIdeaNode::stickSelectionOnto(CanvasIdeaNode *target)
{
    Canvas *scene = canvas();
    Document::IdeaNode *parent = target->idea();
    if (!parent || scene->isEditBlocked())
        return;
    const QList<CanvasIdeaNode *> selected = scene->selectedCanvasIdeaNodes();
    scene->selectedItemsTitleEditCloseAction();
    const int layer = currentLayer();
    Document::DocumentObj *doc = parent->document();
    // Held to the end of the method, so it spans all the links made in the loop. Without a
    // document or an undo stack the handle is empty and the linking still goes ahead.
    const OrvanUtil::OperationHandle step = doc && doc->undoStack()
                                                ? doc->undoStack()->operation(tr("stick ideas together"), false)
                                                : OrvanUtil::OperationHandle();
    for (CanvasIdeaNode *item : selected) {
        Document::IdeaNode *idea = item->idea();
        if (!idea || item == target)
            continue;
        // A list keeps its last item last: the stuck idea goes in before it.
        Document::LinkNode *lastLink = parent->lastDownLink(layer);
        const bool list = lastLink && lastLink->toIdea()
                          && Global::Enums::isSimpleListLayout(parent->subtreeLayout(layer));
        scene->linkIdeaItemsStraight(target, item, nullptr);
        // In a list A, B, C the new idea X would end up after C; making C's link the last one
        // again gives A, B, X, C.
        if (list)
            parent->setLastItemLink(layer, lastLink);
        idea->setSelected(false);
        idea->setCollapsed(layer, true);
        scene->addStickyIdea(parent->id());
    }
}

// All or nothing: one selected idea that is not a BibRef stops the method before anything has
// changed. The target, being a Bib, can therefore not be among the ideas linked to it.
bool CanvasIdeaNode::dropReferencesOnBibliography()
{
    Canvas *scene = canvas();
    CanvasIdeaNode *target = singleIdeaItemUnder();
    if (!target || target->kind() != Document::IdeaNodeTypes::Bib || scene->isEditBlocked())
        return false;
    const QList<CanvasIdeaNode *> selected = scene->selectedCanvasIdeaNodes();
    for (const CanvasIdeaNode *item : selected) {
        if (item->kind() != Document::IdeaNodeTypes::BibRef)
            return false;
    }
    scene->selectedItemsTitleEditCloseAction();
    const int layer = currentLayer();
    for (CanvasIdeaNode *item : selected) {
        scene->linkIdeaItemsStraight(target, item, nullptr);
        if (Document::IdeaNode *idea = item->idea()) {
            idea->setSelected(false);
            idea->setCollapsed(layer, true);
        }
    }
    return true;
}

// --- hover-to-link ---

bool CanvasIdeaNode::overlaps(const QGraphicsItem *other, double fraction) const
{
    if (!other)
        return false;
    const QRectF a = other->sceneBoundingRect();
    const QRectF b = sceneBoundingRect();
    const QRectF common = a & b;
    // The overlap is a share of the smaller rectangle: 100 x 40 and 50 x 20 with 10 x 20 in common
    // give 200 / 1000 = 0.2, which does not pass a fraction of 0.2. A rectangle without area
    // counts as no overlap, which also avoids dividing by zero.
    const double smaller = std::min(a.width() * a.height(), b.width() * b.height());
    return smaller > 0 && common.width() * common.height() / smaller > fraction;
}

void CanvasIdeaNode::lookForHoverTarget()
{
    Canvas *scene = canvas();
    const int layer = currentLayer();
    const QList<CanvasIdeaNode *> ideas =
        scene->canvasIdeaNodesIn(scene->collidingCanvasItems(this, CanvasIdeaNode::Type));
    if (ideas.size() == 1 && !ideas.first()->isSelected()) {
        CanvasIdeaNode *target = ideas.first();
        Document::IdeaNode *other = target->idea();
        if (!other || m_idea->isConnectedTo(layer, other))
            return;
        Handling &hover = handling();
        // A new target drops the noted links, just as a newly noted link drops the target below:
        // handleHoverToLinkDo asks for the target first and would otherwise act on an outdated
        // one.
        if (target != hover.hoverTarget) {
            hover.hoverTarget = target;
            hover.hoverLinks.clear();
        }
        // retestHoverToLink measures from this position whether the item has rested. It also wants
        // more overlap than the start does: at 0.22 a countdown starts, but the next retest ends
        // it.
        hover.hoverStartPos = pos();
        if (overlaps(target, 0.2))
            startHoverCountdown();
        return;
    }
    const bool alone = m_idea->lastDownLink(layer) == nullptr;
    // Only an idea dragged alone goes into a link. The selected ideas are found by walking
    // the map, and the links under the idea by testing their shapes: asked only then.
    const auto onlyThisSelected = [&]() {
        const QList<CanvasIdeaNode *> selected = scene->selectedCanvasIdeaNodes();
        return selected.size() == 1 && selected.first() == this;
    };
    QList<CanvasLinkNode *> links;
    if (alone && onlyThisSelected()) {
        // The item's own links always run under it; it cannot be put into one of them.
        const QList<QGraphicsItem *> under = scene->collidingCanvasItems(this, CanvasLinkNode::Type);
        for (CanvasLinkNode *link : scene->canvasLinkNodesIn(under)) {
            if (link->fromItem() != this && link->toItem() != this)
                links.append(link);
        }
    }
    if (!links.isEmpty()) {
        CanvasLinkNode *first = links.first();
        Handling &hover = handling();
        // A link noted already leaves the set as it is. Otherwise an unselected link is taken
        // alone, while a selected one brings all selected links, so that the idea goes into them
        // together.
        if (!hover.hoverLinks.contains(first)) {
            hover.hoverTarget.clear();
            hover.hoverLinks.clear();
            if (first->isSelected()) {
                for (CanvasLinkNode *link : scene->selectedCanvasLinkNodes())
                    hover.hoverLinks.append(link);
            } else {
                hover.hoverLinks.append(first);
            }
        }
        hover.hoverStartPos = pos();
        // Where the item overlaps an end of the link by more than half, it is over that idea
        // rather than over the link.
        if (!overlaps(first->fromItem(), 0.5) && !overlaps(first->toItem(), 0.5))
            startHoverCountdown();
        return;
    }
    if (!alone)
        cancelHoverToLink();
}

// Made on first use. The methods that merely look at the hover state or clear it test m_handling
// themselves, so they do not create it.
CanvasIdeaNode::Handling &CanvasIdeaNode::handling()
{
    if (!m_handling)
        m_handling = std::make_unique<Handling>();
    return *m_handling;
}

// The wait is counted in tenths of a second: without an environment, 5 leads to start(500, 5). The
// countdown is made and connected once and then reused; connecting on every start would run the
// slots several times.
void CanvasIdeaNode::startHoverCountdown()
{
    const OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance();
    const int tenths = environment ? environment->linkHoverTime() : 5;
    UIUtil::CountdownMouseCursor *&countdown = handling().hoverCountdown;
    if (!countdown) {
        countdown = new UIUtil::CountdownMouseCursor(this, true);
        connect(countdown, &UIUtil::CountdownMouseCursor::intervalReached, this,
                &CanvasIdeaNode::handleHoverToLinkRetest);
        connect(countdown, &UIUtil::CountdownMouseCursor::zero, this, &CanvasIdeaNode::handleHoverToLinkDo);
    }
    // Every start restarts it: the countdown only runs out while the mouse rests.
    countdown->start(tenths * 100, tenths);
}

bool CanvasIdeaNode::isHoverToLinkRunning() const
{
    return m_handling && m_handling->hoverCountdown && m_handling->hoverCountdown->isRunning();
}

bool CanvasIdeaNode::retestHoverToLink() const
{
    Canvas *scene = canvas();
    const Handling *hover = m_handling.get();
    if (!scene || !hover)
        return false;
    const bool rested = QLineF(hover->hoverStartPos, pos()).length() < kClickDistance;
    const QList<QGraphicsItem *> under = scene->collidingCanvasItems(this);
    if (hover->hoverTarget) {
        const QList<CanvasIdeaNode *> ideas = scene->canvasIdeaNodesIn(under);
        return ideas.size() == 1 && ideas.first() == hover->hoverTarget && rested
               && overlaps(hover->hoverTarget, 0.25);
    }
    if (hover->hoverLinks.isEmpty())
        return false;
    QList<CanvasLinkNode *> links;
    for (CanvasLinkNode *link : scene->canvasLinkNodesIn(under)) {
        if (link->fromItem() != this && link->toItem() != this)
            links.append(link);
    }
    // Stricter than the search that started the countdown: exactly one link other than the item's
    // own may now lie beneath, and it must be among those noted.
    if (links.size() != 1 || !hover->hoverLinks.contains(links.first()) || !rested)
        return false;
    return !overlaps(links.first()->fromItem(), 0.5) && !overlaps(links.first()->toItem(), 0.5);
}

void CanvasIdeaNode::cancelHoverToLink()
{
    if (!m_handling)
        return;
    if (m_handling->hoverCountdown)
        m_handling->hoverCountdown->stop();
    m_handling->hoverTarget.clear();
    m_handling->hoverLinks.clear();
}

void CanvasIdeaNode::handleHoverToLinkRetest()
{
    if (!retestHoverToLink())
        cancelHoverToLink();
}

// Tests the choice once more at the moment of linking. Whatever comes of it, the choice is cleared
// at the end, so a countdown leads to one attempt at most.
void CanvasIdeaNode::handleHoverToLinkDo()
{
    Canvas *scene = canvas();
    if (scene && m_idea && retestHoverToLink()) {
        const int layer = currentLayer();
        if (CanvasIdeaNode *target = m_handling->hoverTarget.data()) {
            const QList<CanvasIdeaNode *> selected = scene->selectedCanvasIdeaNodes();
            if (scene->checkLinkKinds(target, selected)) {
                for (CanvasIdeaNode *item : selected) {
                    // Caught separately for each idea, so that a failed link brings a warning and
                    // the remaining ideas are still tried.
                    try {
                        scene->linkIdeaItemsStraight(target, item, nullptr);
                    } catch (const Util::Exception &error) {
                        UIUtil::MsgBox::showWarning(root() ? root()->ownerWidget() : nullptr,
                                                    tr("Failed to link ideas"),
                                                    tr("Failed to link ideas.\n") + error.message());
                    }
                }
            }
        } else {
            QList<Document::LinkNode *> links;
            for (const QPointer<CanvasLinkNode> &item : qAsConst(m_handling->hoverLinks)) {
                if (item && item->link())
                    links.append(item->link());
            }
            // The test covers the whole set of links: if it refuses, the idea goes into none of
            // them.
            if (!links.isEmpty() && Document::canInsertIdeaIntoLinks(layer, links, m_idea))
                Document::insertExistingIdeaIntoLinks(layer, links, m_idea);
        }
    }
    cancelHoverToLink();
}

void CanvasIdeaNode::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (!isVisible() || isCollapsed()) {
        event->ignore();
        return;
    }
    ensureConnected();
    CanvasItem::hoverEnterEvent(event);
    setHovered(true);
    if (m_kind == Document::IdeaNodeTypes::Text)
        setToolTip(toolTipText());
}

void CanvasIdeaNode::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    CanvasItem::hoverMoveEvent(event);
    if (!m_idea)
        return;
    const QPointF at = event->pos();
    const QRectF text = titleRect();
    // The title is asked first, so the text cursor wins wherever the title reaches under a button.
    // Over an expand button with a subtree count below 2 the open hand stays.
    if (!text.isEmpty() && text.contains(at))
        setCursor(Qt::IBeamCursor);
    else if (enlargeButtonRect().contains(at) || shrinkButtonRect().contains(at))
        setCursor(Qt::ArrowCursor);
    else if (expandButtonRect().contains(at) && m_idea->subtreeIdeaCount(currentLayer()) >= 2)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::OpenHandCursor);
}

void CanvasIdeaNode::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    CanvasItem::hoverLeaveEvent(event);
    setHovered(false);
    setToolTip(QString());
}

QString CanvasIdeaNode::toolTipText() const
{
    if (!m_idea)
        return QString();
    const int layer = currentLayer();
    QString t = m_idea->title();
    if (root() && root()->showWordCount()) {
        const int words = m_idea->subtreeWordCount(layer);
        const Document::IdeaNode *central = m_idea->centralIdea(layer);
        if (central && central != m_idea) {
            const int all = central->subtreeWordCount(layer);
            const double share = all > 0 ? words * 100.0 / all : 0.0;
            // arg() fills the lowest marker first, so the words go to %2 and the share to %3: 50
            // of 200 words read as 25%. It works on the added piece alone, so a percent sign in
            // the title stays untouched.
            t += tr(" (%2 words, %3%)").arg(words).arg(share, 0, 'g', 6);
        } else {
            t += tr(" (%2 words)").arg(words);
        }
    }
    if (root() && root()->showModifiedAge() && m_idea->dateModified().isValid())
        t += tr(" (modified %1)").arg(Util::DateIntervalUtils::relativeTimeText(m_idea->dateModified()));
    // Titles are plain text: escaped, so that markup in them stays visible as typed.
    t = t.toHtmlEscaped();
    const QString tip = m_idea->tip();
    // The idea's tip takes precedence over its first sentence. Both texts go in with one arg()
    // call, so a %2 typed in the title is not taken for a marker.
    if (!tip.isEmpty())
        return QStringLiteral("<b>%1</b><br>%2").arg(t, tip.toHtmlEscaped());
    const QString sentence = m_idea->hasSeparateTitle() ? m_idea->firstSentence() : QString();
    if (!sentence.isEmpty())
        return QStringLiteral("<b>%1</b><br>%2 ...").arg(t, sentence.toHtmlEscaped());
    return QStringLiteral("<b>%1</b>").arg(t);
}

} // namespace MMView
} // namespace Orvan
