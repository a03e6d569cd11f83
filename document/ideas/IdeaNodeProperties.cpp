#include "document/ideas/IdeaNode.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/AddressMap.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/FigureNumbers.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"

#include <QMetaMethod>
#include <QPair>
#include <QSet>

namespace Orvan {
namespace Document {

// Change masks sent with nodeChanged.
namespace {
constexpr int ShapeMask = 0x2100;
constexpr int CentralMask = 0x2300;
constexpr int LayoutMask = 0x2040;
constexpr int SequenceMask = 0x2240;
constexpr int ContentMarkMask = 0x5100;
constexpr int TocMask = 0x2340;
constexpr int TaskMask = 0x5040;
constexpr int PlaceMask = 0x5080;

template <typename T>
T storedAt(const QVector<T> &list, int layer, const T &missing)
{
    return IdeaNodeOpAccess::storedAt(list, layer, missing);
}

// Every idea reached from the idea over non-reference links on the layer, the idea
// itself left out. One walk instead of asking each sibling, which keeps large maps fast.
QVector<IdeaNode *> connectedIdeas(IdeaNode *idea, int layer)
{
    QVector<IdeaNode *> result;
    QSet<const IdeaNode *> seen{idea};
    QVector<IdeaNode *> pending{idea};
    while (!pending.isEmpty()) {
        IdeaNode *current = pending.takeLast();
        for (LinkNode *link : IdeaTree::treeLinks(current, layer)) {
            IdeaNode *other = link->otherIdea(current);
            if (!other || seen.contains(other))
                continue;
            seen.insert(other);
            result.append(other);
            pending.append(other);
        }
    }
    return result;
}
// The ideas below the idea's own tree links on the layer.
void appendChildren(const IdeaNode *idea, int layer, QVector<IdeaNode *> &ideas)
{
    for (LinkNode *link : IdeaTree::treeLinks(idea, layer)) {
        IdeaNode *child = link->toIdea();
        if (child && child != idea && link->fromIdea() == idea)
            ideas.append(child);
    }
}

// The calls of a layout change below the idea it was asked of: the keys of every level
// below a changed idea can follow its layout, so the outermost call orders the whole
// subtree once, when all of it has its new layout.
thread_local int t_nestedLayoutChanges = 0;
class NestedLayoutChange
{
public:
    NestedLayoutChange() { ++t_nestedLayoutChanges; }
    ~NestedLayoutChange() { --t_nestedLayoutChanges; }
    NestedLayoutChange(const NestedLayoutChange &) = delete;
    NestedLayoutChange &operator=(const NestedLayoutChange &) = delete;
};
} // namespace

// --- public, undoable setters: nothing for an equal value, else one recorded step ---

void IdeaNode::setExamPoints(int points)
{
    if (points == m_examPoints)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("set exam points to %1").arg(points));
    pushOp(new IdeaNodeExamPointsOp(this, points), true);
    markDateModified();
}

void IdeaNode::setHasSeparateTitle(bool on)
{
    if (on == m_hasSeparateTitle)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(on ? tr("has separate title") : tr("unset has separate title"));
    pushOp(new IdeaNodeHasSeparateTitleOp(this, on), true);
    markDateModified();
}

void IdeaNode::setIsCentral(int layer, bool central)
{
    if (layer < 0 || central == isCentral(layer))
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(central ? tr("set as central") : tr("set as non-central"));
    pushOp(new IdeaNodeCentralIdeaOp(this, layer, IdeaNodeOpAccess::CentralIdea::changed(*this, layer, central)), true);
    // A folded idea that starts a tree would stay hidden with nothing above it to unfold it.
    if (central)
        setCollapsed(layer, false);
    markDateModified();
}

void IdeaNode::setLevel(int layer, int value)
{
    if (layer < 0 || value == level(layer))
        return;
    // Sequencing a document being opened sets every idea's level.
    if (changesUnrecorded()) {
        setLevel_p(layer, value);
        markDateModified();
        return;
    }
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change level"));
    pushOp(new IdeaNodeLevelOp(this, layer, value), true);
    markDateModified();
}

void IdeaNode::setOrientation(int layer, int value)
{
    if (layer < 0 || value == orientation(layer))
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(
        tr("change orientation to %1").arg(Global::Enums::orientationName(value)));
    pushOp(new IdeaNodeOrientationOp(this, layer, value), true);
    markDateModified();
}

void IdeaNode::setPriority(int layer, int value)
{
    if (layer < 0 || value == priority(layer))
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change priority"));
    pushOp(new IdeaNodePriorityOp(this, layer, value), true);
    markDateModified();
}

void IdeaNode::setRequiredWordCount(int layer, int count)
{
    if (layer < 0 || count == requiredWordCount(layer))
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("set required word count to %1").arg(count));
    pushOp(new IdeaNodeRequiredWordCountOp(this, layer, count), true);
    markDateModified();
}

void IdeaNode::setShowInTOC(bool show)
{
    // The stored flag decides, not the effective value that the signal reports.
    if (show == m_showInTOC)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(
        show ? tr("show in table of contents") : tr("dont show in table of contents"));
    pushOp(new IdeaNodeShowInTOCOp(this, show), true);
    markDateModified();
}

void IdeaNode::setShowTitleInTextView(int layer, bool show)
{
    if (layer < 0 || show == showTitleInTextView(layer))
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(show ? tr("show title in text view") : tr("dont show title in text view"));
    pushOp(new IdeaNodeShowTitleInTextViewOp(this, layer, show), true);
    markDateModified();
}

void IdeaNode::setStatus(int status)
{
    if (status == m_status)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("set status to %1").arg(status));
    pushOp(new IdeaNodeStatusOp(this, status), true);
    markDateModified();
}

void IdeaNode::setTaskDone(bool done)
{
    if (done == m_taskDone)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(done ? tr("set task done") : tr("set task not done"));
    pushOp(new IdeaNodeTaskDoneOp(this, done), true);
    markDateModified();
}

void IdeaNode::setShapeName(const QString &name)
{
    if (name != m_shapeName)
        pushOp(new IdeaNodeShapeNameOp(this, name), true);
}

void IdeaNode::setShapeNodeId(const QUuid &id)
{
    if (id != m_shapeNodeId)
        pushOp(new IdeaNodeShapeNodeIdOp(this, id), true);
}

void IdeaNode::setTitleLocation(int location)
{
    if (location != m_titleLocation)
        pushOp(new IdeaNodeTitleLocationOp(this, location), true);
}

void IdeaNode::setVxy(double vx, double vy)
{
    if (vx == m_vx && vy == m_vy)
        return;
    pushOp(new IdeaNodeVxyOp(this, qMakePair(vx, vy)), true);
}

void IdeaNode::setWMatrix(const QMatrix &matrix)
{
    if (matrix != m_wMatrix)
        pushOp(new IdeaNodeWMatrixOp(this, matrix), true);
}

void IdeaNode::setZ(int layer, double z)
{
    if (layer < 0 || double(storedAt(m_positions, layer, Xyz()).z) == z)
        return;
    pushOp(new IdeaNodeZOp(this, layer, z), true);
}

void IdeaNode::setPosition(int layer, const UIUtil::Vec2D &position, bool moveSubtree, bool quiet)
{
    const Xyz stored = storedAt(m_positions, layer, Xyz());
    if (layer < 0 || (double(stored.x) == position.x && double(stored.y) == position.y))
        return;
    pushOp(new IdeaNodeXYOp(this, layer, position, moveSubtree, quiet), true);
}

void IdeaNode::setSubtreeLayout(int layer, int layout, bool recursive)
{
    if (layer < 0)
        return;
    // A list kind's children are never laid out as a simple list; its subtree takes the
    // star instead, as the structure repair would leave it.
    if (Global::Enums::isSimpleListLayout(layout) && IdeaNodeTypes::listsIdeas(m_ideaType))
        layout = Global::Enums::SubtreeLayoutStar;
    if (layout == subtreeLayout(layer))
        return;
    pushOp(new IdeaNodeSubtreeLayoutOp(this, layer, layout), true);
    // The down links draw in the style of the new layout; the idea being set already
    // stops a walk that comes round to it again.
    for (auto down = IdeaNodeNeighbourIterator::downNeighbours(this, layer); !down.atEnd();
         down.next()) {
        LinkNode *link = down.currentLink();
        IdeaNode *child = down.current();
        if (!child || child == this)
            continue;
        if (link->lineStyle() != 3)
            link->setLineStyle(IdeaTree::lineStyleForSubtreeLayout(layout));
        link->updateSubtreeLayout();
        if (recursive) {
            const NestedLayoutChange nested;
            child->setSubtreeLayout(layer, layout, true);
        }
    }
    if (t_nestedLayoutChanges == 0)
        resequenceAfterLayoutChange(layer);
    else if (isLive())
        NeighbourOrder::settleLastItemFlag(this, layer);
}

void IdeaNode::setRemainingSeconds(int seconds)
{
    if (seconds == m_remainingSeconds)
        return;
    m_remainingSeconds = seconds;
    emit remainingSecondsChanged(seconds);
}

// --- private setters: store, then signal while live ---

void IdeaNode::setShapeNodeId_p(const QUuid &id, bool rebind)
{
    if (id == m_shapeNodeId)
        return;
    m_shapeNodeId = id;
    if (rebind)
        bindShapeNode();
    if (isLive())
        announceNodeChanged(emitShapeIdChanged());
}

void IdeaNode::setShapeName_p(const QString &name)
{
    if (name == m_shapeName)
        return;
    m_shapeName = name;
    updateShapeGeometry();
    if (isLive())
        announceNodeChanged(emitShapeNameChanged());
}

void IdeaNode::setIsCentral_p(int layer, bool central, bool propagate)
{
    if (layer < 0 || central == isCentral(layer))
        return;
    ensureLayerCount(layer + 1);
    // An idea that stops being central keeps priority 0 there.
    if (isCentral(layer))
        setPriority_p(layer, 0);
    m_isCentral[layer] = central;
    FigureNumbering::noteTreeChanged(this, layer);
    if (isLive())
        announceNodeChanged(emitIsCentralChanged(layer));
    // A central idea has no up link: its first tree link now leads down, or no longer does.
    refreshSubtreeWordCount(layer);
    if (!propagate || !central || noOfNeighbours(layer) == 0)
        return;
    // A tree keeps one central idea.
    Node *parent = parentNode();
    const QVector<IdeaNode *> members = connectedIdeas(this, layer);
    for (IdeaNode *other : members) {
        if (other->parentNode() == parent && other->isCentral(layer))
            other->setIsCentral(layer, false);
    }
    // The tree links as they point before ordering: ordering turns those on the way up to the
    // old central idea, and in a tree that had none (a join whose central idea gave way
    // first) whichever point up from here. Each idea at a turned link gains a down link or
    // loses one.
    QVector<QPair<LinkNode *, IdeaNode *>> fromBefore;
    const auto noteLinks = [&](IdeaNode *idea) {
        for (LinkNode *link : IdeaTree::treeLinks(idea, layer)) {
            if (link->fromIdea() == idea)
                fromBefore.append(qMakePair(link, idea));
        }
    };
    noteLinks(this);
    for (IdeaNode *member : members)
        noteLinks(member);
    NeighbourOrder::updateNeighbourSequenceRecursive(this, layer, false);
    QVector<IdeaNode *> turned{this};
    AddressMap seen;
    seen.insert(this);
    for (const QPair<LinkNode *, IdeaNode *> &before : qAsConst(fromBefore)) {
        IdeaNode *from = before.first->fromIdea();
        if (from == before.second)
            continue;
        for (IdeaNode *end : {before.second, from}) {
            if (end && seen.insert(end))
                turned.append(end);
        }
    }
    // Their lists end at their flagged last items, or flag one now, as the repair after an
    // undo or redo of this step settles the ends of the links it turns.
    if (turned.size() == 1)
        return;
    bool listed = false;
    for (IdeaNode *idea : qAsConst(turned)) {
        if (Global::Enums::isSimpleListLayout(idea->subtreeLayout(layer))) {
            NeighbourOrder::settleLastItemFlag(idea, layer);
            listed = true;
        }
    }
    if (listed)
        NeighbourOrder::updateNeighbourSequenceAround(turned, layer);
}

void IdeaNode::setSubtreeLayout_p(int layer, int layout)
{
    if (layer < 0 || layout == storedAt(m_subtreeLayout, layer, 0))
        return;
    ensureLayerCount(layer + 1);
    m_subtreeLayout[layer] = layout;
    if (isLive())
        announceNodeChanged(emitSubtreeLayoutChanged(layer));
}

void IdeaNode::setPriority_p(int layer, int value)
{
    if (layer < 0 || value == storedAt(m_priority, layer, 1))
        return;
    ensureLayerCount(layer + 1);
    m_priority[layer] = value;
    setHeadingIdDirty(layer, true);
    if (isLive())
        announceNodeChanged(emitPriorityChanged(layer));
}

void IdeaNode::setExamPoints_p(int points)
{
    if (points == m_examPoints)
        return;
    m_examPoints = points;
    if (isLive())
        announceNodeChanged(emitExamPointsChanged());
}

void IdeaNode::setRequiredWordCount_p(int layer, int count)
{
    if (layer < 0 || count == storedAt(m_requiredWordCount, layer, 0))
        return;
    ensureLayerCount(layer + 1);
    m_requiredWordCount[layer] = count;
    if (isLive())
        announceNodeChanged(emitRequiredWordCountChanged(layer));
    updateWordCount(true);
}

void IdeaNode::setOrientation_p(int layer, int value)
{
    if (layer < 0 || value == storedAt(m_orientation, layer, 1))
        return;
    ensureLayerCount(layer + 1);
    m_orientation[layer] = value;
    if (isLive())
        announceNodeChanged(emitOrientationChanged(layer));
    // A star family turns in its top idea's sense, so the orientation reaches every level of
    // the family below; an undo or redo orders them once the whole step is replayed.
    DocumentUndoStack::orderAfterReplay(this, [this, layer] {
        NeighbourOrder::updateNeighbourSequenceAround({this}, layer, true);
    });
}

void IdeaNode::setLevel_p(int layer, int value)
{
    if (layer < 0 || value == storedAt(m_level, layer, 1))
        return;
    ensureLayerCount(layer + 1);
    m_level[layer] = value;
    setHeadingIdDirty(layer, true);
    if (isLive())
        announceNodeChanged(emitLevelChanged(layer));
}

void IdeaNode::setTitleLocation_p(int location)
{
    if (location == m_titleLocation)
        return;
    m_titleLocation = location;
    updateShapeGeometry();
    if (isLive())
        announceNodeChanged(emitTitleLocationChanged());
}

void IdeaNode::setShowInTOC_p(bool show)
{
    if (show == m_showInTOC)
        return;
    m_showInTOC = show;
    if (isLive())
        announceNodeChanged(emitShowInTOCChanged());
}

void IdeaNode::setShowTitleInTextView_p(int layer, bool show)
{
    if (layer < 0 || show == storedAt(m_showTitleInTextView, layer, true))
        return;
    ensureLayerCount(layer + 1);
    m_showTitleInTextView[layer] = show;
    if (isLive())
        announceNodeChanged(emitShowTitleInTextViewChanged(layer));
    // The title's words count only where the title is shown.
    refreshSubtreeWordCount(layer);
}

void IdeaNode::setHasSeparateTitle_p(bool on)
{
    if (on == m_hasSeparateTitle)
        return;
    m_hasSeparateTitle = on;
    if (isLive())
        announceNodeChanged(emitHasSeparateTitleChanged());
}

void IdeaNode::setTaskDone_p(bool done)
{
    if (done == m_taskDone)
        return;
    m_taskDone = done;
    if (isLive())
        announceNodeChanged(emitTaskDoneChanged());
}

void IdeaNode::setStatus_p(int status)
{
    if (status == m_status)
        return;
    m_status = status;
    if (isLive())
        announceNodeChanged(emitStatusChanged());
}

void IdeaNode::setZ_p(int layer, double z)
{
    if (layer < 0 || double(storedAt(m_positions, layer, Xyz()).z) == z)
        return;
    ensureLayerCount(layer + 1);
    const double before = double(m_positions.at(layer).z);
    m_positions[layer].z = float(z);
    if (auto *parent = qobject_cast<LayeredNode *>(parentNode()))
        parent->ideaZChanged(layer, before, double(m_positions.at(layer).z));
    if (isLive())
        announceNodeChanged(emitZChanged(layer));
}

void IdeaNode::setWMatrix_p(const QMatrix &matrix)
{
    if (matrix == m_wMatrix)
        return;
    m_wMatrix = matrix;
    if (isLive())
        announceNodeChanged(emitWMatrixChanged());
}

void IdeaNode::setVxy_p(double vx, double vy)
{
    if (vx == m_vx && vy == m_vy)
        return;
    m_vx = vx;
    m_vy = vy;
    if (isLive())
        announceNodeChanged(emitVxyChanged());
}

void IdeaNode::setPosition_p(int layer, const UIUtil::Vec2D &position, bool moveSubtree, bool quiet)
{
    if (layer < 0)
        return;
    const Xyz before = storedAt(m_positions, layer, Xyz());
    if (double(before.x) == position.x && double(before.y) == position.y)
        return;
    ensureLayerCount(layer + 1);
    const UIUtil::Vec2D old(double(before.x), double(before.y));
    const UIUtil::Vec2D delta = position - old;
    // What the move means for the subtree: by default it follows by the same delta; the up
    // link may turn it about a centre instead (a star swings round the parent, a tree
    // mirrors when the idea crosses its parent), asked while the old position still stands.
    UIUtil::Vec2D centre = old;
    UIUtil::Vec2D shift = delta;
    double angle = 0;
    if (moveSubtree && !isCentral(layer)) {
        const int own = subtreeLayout(layer);
        if (!Global::Enums::isSimpleListLayout(own) && own <= Global::Enums::SubtreeLayoutSandwich) {
            if (const LinkNode *up = upLink(layer))
                up->moveGeometry(this, delta, angle, centre, shift);
        }
        turnListAfterMove(layer, old, position);
    }

    m_positions[layer].x = float(position.x);
    m_positions[layer].y = float(position.y);
    if (!quiet && isLive()) {
        emitRectChanged(layer);
        emitMovedTo(layer);
        emit movedBy(id(), layer, delta);
    }
    if (isLive())
        announceNodeChanged(PlaceMask);

    // Selected children are moved by their own operations.
    if (moveSubtree) {
        for (IdeaNode *child : subtreeIdeas(layer, true)) {
            if (!child->isSelected())
                child->moveSubtree(layer, centre, angle, shift, quiet);
        }
    }
    // An idea moved alone changes its place among its siblings as much as one moved with
    // its subtree. Quiet moves belong to work that orders the ideas once it is done; an
    // undo or redo orders them once it has replayed the whole step.
    if (isLive() && !quiet)
        DocumentUndoStack::orderAfterReplay(this, [this, layer] { resequenceAfterMove(layer); });
}

int IdeaNode::setPositionSilently_p(int layer, const UIUtil::Vec2D &position)
{
    if (layer < 0)
        return 0;
    const Xyz before = storedAt(m_positions, layer, Xyz());
    if (double(before.x) == position.x && double(before.y) == position.y)
        return 0;
    // The lists grow to the layer only where the places lack it: growing reads each of the
    // idea's many lists, and an arrangement stores thousands of places at once.
    if (m_positions.size() <= layer)
        ensureLayerCount(layer + 1);
    m_positions[layer].x = float(position.x);
    m_positions[layer].y = float(position.y);
    return PlaceMask;
}

// Under a simple list the items keep their shape when the last one is dragged: each
// item's own subtree turns about the item by the angle the drag turned the last item
// about the parent.
void IdeaNode::turnListAfterMove(int layer, const UIUtil::Vec2D &old, const UIUtil::Vec2D &position)
{
    const LinkNode *up = upLink(layer);
    IdeaNode *parent = up ? up->fromIdea() : nullptr;
    if (!parent || !Global::Enums::isSimpleListLayout(parent->subtreeLayout(layer))
        || up->lastChildOfFromIdea() != this)
        return;
    const UIUtil::Vec2D centre = parent->position(layer);
    const double turn = (old - centre).angleTo(position - centre);
    for (IdeaNode *item : parent->subtreeIdeas(layer, true)) {
        const UIUtil::Vec2D pivot = item->position(layer);
        const QList<IdeaNode *> subtree = item->subtreeIdeas(layer, false);
        for (IdeaNode *d : subtree) {
            if (d == item)
                continue;
            UIUtil::Vec2D offset = d->position(layer) - pivot;
            offset.rotate(turn);
            d->setPosition_p(layer, pivot + offset, false, false);
        }
    }
}

void IdeaNode::resequenceAfterMove(int layer)
{
    if (noOfNeighbours(layer) == 0)
        return;
    // A move changes the keys of the idea's links (its own and its parent's), those of its
    // children, which look towards it, and under a list layout those of its siblings, which
    // look towards the parent's last child. Re-sequencing there gives what re-sequencing
    // the whole tree would.
    QVector<IdeaNode *> around{this};
    IdeaNode *parent = IdeaTree::upIdea(this, layer);
    if (parent) {
        around.prepend(parent);
        if (Global::Enums::isSimpleListLayout(parent->subtreeLayout(layer)))
            appendChildren(parent, layer, around);
    }
    appendChildren(this, layer, around);
    NeighbourOrder::updateNeighbourSequenceAround(around, layer);
}

void IdeaNode::resequenceAfterLayoutChange(int layer)
{
    // The layout orders the idea's children; the frames the keys below are taken in follow
    // it at every level (a list turns the trees below it, a tree or a fold its branches),
    // and a layout no longer turning them leaves no trace in the layouts that stay.
    if (!isLive() || noOfNeighbours(layer) == 0)
        return;
    // A list's order ends at its last item.
    NeighbourOrder::settleLastItemFlag(this, layer);
    QVector<IdeaNode *> around{this};
    appendChildren(this, layer, around);
    NeighbourOrder::updateNeighbourSequenceAround(around, layer, true);
}

// --- the emitting parts ---

int IdeaNode::emitExamPointsChanged()
{
    if (isListenedTo())
        emit examPointsChanged(id(), m_examPoints);
    return ContentMarkMask;
}

int IdeaNode::emitHasSeparateTitleChanged()
{
    if (isListenedTo())
        emit hasSeparateTitleChanged(id(), m_hasSeparateTitle);
    return TocMask;
}

int IdeaNode::emitIsCentralChanged(int layer)
{
    if (isListenedTo())
        emit isCentralChanged(id(), layer, isCentral(layer));
    return CentralMask;
}

int IdeaNode::emitLevelChanged(int layer)
{
    if (isListenedTo())
        emit levelChanged(id(), layer, level(layer));
    return SequenceMask;
}

int IdeaNode::emitOrientationChanged(int layer)
{
    if (isListenedTo())
        emit orientationChanged(id(), layer, orientation(layer));
    return SequenceMask;
}

int IdeaNode::emitPriorityChanged(int layer)
{
    if (isListenedTo())
        emit priorityChanged(id(), layer, priority(layer));
    return SequenceMask;
}

int IdeaNode::emitRectChanged(int layer)
{
    // Working the rectangle out lays the title out again: a document coming into use
    // re-sends every idea's values before any view listens to this one.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&IdeaNode::rectChanged);
    if (isListenedTo() && isSignalConnected(signal))
        emit rectChanged(id(), layer, rect(layer, false));
    return PlaceMask;
}

int IdeaNode::emitRequiredWordCountChanged(int layer)
{
    if (isListenedTo())
        emit requiredWordCountChanged(id(), layer, requiredWordCount(layer));
    return ContentMarkMask;
}

int IdeaNode::emitShapeIdChanged()
{
    if (isListenedTo())
        emit shapeIdChanged(id(), m_shapeNodeId);
    return ShapeMask;
}

int IdeaNode::emitShapeNameChanged()
{
    emit shapeNameChanged(id(), m_shapeName);
    return ShapeMask;
}

int IdeaNode::emitShowInTOCChanged()
{
    if (isListenedTo())
        emit showInTOCChanged(id(), showInTOC());
    return TocMask;
}

int IdeaNode::emitShowTitleInTextViewChanged(int layer)
{
    if (isListenedTo())
        emit showTitleInTextViewChanged(id(), layer, showTitleInTextView(layer));
    return TocMask;
}

int IdeaNode::emitStatusChanged()
{
    if (isListenedTo())
        emit statusChanged(id(), m_status);
    return TaskMask;
}

int IdeaNode::emitSubtreeLayoutChanged(int layer)
{
    if (isListenedTo())
        emit subtreeLayoutChanged(id(), layer, subtreeLayout(layer));
    LinkNode::followEndIdea(this, layer, LinkNode::EndChange::SubtreeLayout);
    return LayoutMask;
}

int IdeaNode::emitTaskDoneChanged()
{
    if (isListenedTo())
        emit taskDoneChanged(id(), m_taskDone);
    return TaskMask;
}

int IdeaNode::emitTitleLocationChanged()
{
    if (isListenedTo())
        emit titleLocationChanged(id(), m_titleLocation);
    return LayoutMask;
}

int IdeaNode::emitVxyChanged()
{
    if (isListenedTo())
        emit vxyChanged(id(), m_vx, m_vy);
    return PlaceMask;
}

int IdeaNode::emitWMatrixChanged()
{
    if (isListenedTo())
        emit wMatrixChanged(id(), m_wMatrix);
    return ContentMarkMask;
}

int IdeaNode::emitMovedTo(int layer)
{
    if (isListenedTo())
        emit movedTo(id(), layer, position(layer));
    LinkNode::followEndIdea(this, layer, LinkNode::EndChange::Moved);
    return PlaceMask;
}

int IdeaNode::emitZChanged(int layer)
{
    if (isListenedTo())
        emit zChanged(id(), layer, z(layer));
    return PlaceMask;
}

} // namespace Document
} // namespace Orvan
