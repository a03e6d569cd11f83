/*
 * Works out a canvas's geometry from the ideas beside it: each layer's rectangle, the idea that is
 * its rotation centre, and free places for something new. News of siblings arrives through signals
 * and siblingChanged; followed ideas are reported to the free-spot grid, and changes in what
 * counts ask for a new rectangle. Such requests gather in m_pendingRectLayers and are answered
 * together from the event loop. Since the stored rectangle can lag behind until then, setRectSize
 * and searchFreePosition check that list first and call updateRect themselves. Rectangle updates
 * are skipped without a live parent.
 */
#include "document/model/CanvasNode.h"

#include "document/ideas/IdeaNode.h"
#include "framework/app/AppEnv.h"

#include <QMetaObject>
#include <QPointer>
#include <QSize>

#include <cmath>

namespace Orvan {
namespace Document {

namespace {
const double CanvasSizeLimit = 100000;
const int CanvasRandomMax = 32767;

double roundUpTo200(double v)
{
    // Whole steps of 200 that fit into v; an exact multiple is kept and anything between moves on
    // to the next. So 400 stays 400, while 450 holds two steps and becomes 600.
    const double steps = std::trunc(std::abs(v) / 200);
    if (steps * 200 == v)
        return v;
    return (v < 0 ? -1 : 1) * (steps + 1) * 200;
}

// An idea that the free-spot search and the canvas rectangle count: shown on the layer.
IdeaNode *shownIdea(Node *node, int layer)
{
    IdeaNode *idea = node ? IdeaNode::castFromNode(node) : nullptr;
    return FreeSpotGrid::counts(idea, layer) ? idea : nullptr;
}

bool liveParent(const CanvasNode *canvas)
{
    return canvas->parentNode() && canvas->parentNode()->isLive();
}
} // namespace

QSizeF roundSizeUpTo200(const QSizeF &size)
{
    return QSizeF(roundUpTo200(size.width()), roundUpTo200(size.height()));
}

void CanvasNode::setRectSize(int layer, const QSizeF &size)
{
    // Rounding comes before the limit is tested, so a width of 99850 becomes 100000 and is
    // refused; 99800 is the largest side accepted. A refused or unchanged size returns without
    // calling setRect.
    const QSizeF s = roundSizeUpTo200(size);
    // The size is kept about the centre the ideas' latest changes give.
    if (m_pendingRectLayers.contains(layer))
        updateRect(layer);
    const QRectF current = rect(layer);
    if (current.size() == s || s.width() >= CanvasSizeLimit || s.height() >= CanvasSizeLimit)
        return;
    const QPointF centre = current.center();
    setRect(layer, QRectF(centre.x() - s.width() * 0.5, centre.y() - s.height() * 0.5,
                          s.width(), s.height()));
}

void CanvasNode::updateRect(int layer)
{
    if (!liveParent(this))
        return;
    // Starts as a null rectangle, which united() ignores, so the origin isn't drawn into the
    // result when the ideas lie elsewhere.
    QRectF united;
    for (const QPointer<Node> &child : parentNode()->childList()) {
        if (IdeaNode *idea = shownIdea(child.data(), layer))
            united = united.united(idea->rect(layer, false));
    }
    // The border of 100 on each side also covers a layer without shown ideas: the null rectangle
    // grows to 200 by 200 about the origin. A single idea of 50 by 40 at (0, 0) gives (-100, -100)
    // with size 250 by 240.
    setRect(layer, united.adjusted(-100, -100, 100, 100));
}

// Falls back to the origin when no id is set, there is no parent or the id finds no idea, so a
// caller can't tell that from an idea standing at (0, 0).
QVector2D CanvasNode::rotationCenter(int layer) const
{
    const QUuid id = rotationCenterIdeaId(layer);
    IdeaNode *idea = id.isNull() || !parentNode() ? nullptr
                                                  : IdeaNode::findIdeaById(parentNode(), id);
    if (!idea)
        return QVector2D(0, 0);
    const UIUtil::Vec2D p = idea->position(layer);
    return QVector2D(float(p.x), float(p.y));
}

void CanvasNode::chooseRotationCenter(int layer)
{
    IdeaNode *best = nullptr;
    // Starting at 0 with a strict comparison means a central idea without connections isn't
    // chosen. If none qualifies, a null id is stored and rotationCenter answers with the origin.
    int bestCount = 0;
    if (parentNode()) {
        for (const QPointer<Node> &child : parentNode()->childList()) {
            IdeaNode *idea = shownIdea(child.data(), layer);
            if (!idea || !idea->isCentral(layer))
                continue;
            // Only a larger count replaces the best: the first of equals stays.
            const int count = idea->connectedIdeaCount(layer, nullptr);
            if (count > bestCount) {
                best = idea;
                bestCount = count;
            }
        }
    }
    setRotationCenterIdeaId(layer, best ? best->id() : QUuid());
}

// Answers in the order of the parent's child list, not by nearness. QRectF::intersects wants a
// shared area, so an idea that only touches the square's edge is passed over.
IdeaNode *CanvasNode::firstIdeaInSquare(int layer, const QVector2D &corner, double side,
                                        int typeMask) const
{
    if (!liveParent(this))
        return nullptr;
    const QRectF square(double(corner.x()), double(corner.y()), side, side);
    for (const QPointer<Node> &child : parentNode()->childList()) {
        IdeaNode *idea = shownIdea(child.data(), layer);
        if (idea && idea->isOfType(typeMask) && idea->rect(layer, false).intersects(square))
            return idea;
    }
    return nullptr;
}

UIUtil::Vec2D CanvasNode::findFreePosition(int layer, const QVector2D &start, double distance,
                                           const UIUtil::Vec2D &direction)
{
    return searchFreePosition(layer, start, distance, direction, false);
}

UIUtil::Vec2D CanvasNode::findFreePositionByScan(int layer, const QVector2D &start,
                                                 double distance, const UIUtil::Vec2D &direction)
{
    return searchFreePosition(layer, start, distance, direction, true);
}

// Takes the same way as the parent's childChanged signal, so an idea that isn't followed is
// ignored here too.
void CanvasNode::noteIdeaGeometryChanged(IdeaNode *idea)
{
    handleSiblingNodeChanged(idea);
}

// Tries two steps from the start along the direction, then a random walk, then random points in
// the rectangle, and gives back the start if all of them fail, so the result may still be
// occupied. A position is the top left corner of a square with side d. With start (300, 0),
// distance 100 and direction (1, 0), the first candidate is (500, 0). The generator moves on
// between searches, so the same question can get different answers.
UIUtil::Vec2D CanvasNode::searchFreePosition(int layer, const QVector2D &start, double distance,
                                             const UIUtil::Vec2D &direction, bool scan)
{
    const double d = distance == 0 ? 100 : distance;
    UIUtil::Vec2D u = direction;
    u.normalize();
    u.scale(d);
    UIUtil::Vec2D p = direction.perpendicular();
    p.normalize();
    p.scale(d);
    // The bounds of the search are the rectangle as the ideas' latest changes leave it.
    if (m_pendingRectLayers.contains(layer))
        updateRect(layer);
    const QRectF r = rect(layer);
    UIUtil::Vec2D s(double(start.x()), double(start.y()));
    // A start of exactly (0, 0) stands for "no start given" and is replaced by the middle of the
    // rectangle.
    if (s.x == 0 && s.y == 0)
        s = UIUtil::Vec2D(r.left() + r.width() * 0.5, r.top() + r.height() * 0.5);

    // The scan gathers the ideas' rectangles once for all candidates of this search; the
    // grid looks only at the ideas near each candidate.
    const bool live = liveParent(this);
    QVector<QRectF> taken;
    if (scan && live) {
        for (const QPointer<Node> &child : parentNode()->childList()) {
            if (IdeaNode *idea = shownIdea(child.data(), layer))
                taken.append(idea->rect(layer, false));
        }
    }
    // Without a live parent both ways call every square free: the grid isn't asked and the scan's
    // list is empty. The first candidate is then returned at once.
    const auto isFree = [this, &taken, d, scan, live, layer](const UIUtil::Vec2D &q) {
        const QRectF square(double(float(q.x)), double(float(q.y)), d, d);
        if (!scan)
            return !live || m_freeSpots.isFree(parentNode(), layer, square);
        for (const QRectF &t : taken) {
            if (t.intersects(square))
                return false;
        }
        return true;
    };
    const double h = d * 0.5;
    const auto inside = [&r, h](const UIUtil::Vec2D &q) {
        return r.left() - h <= q.x && q.x <= r.right() - h && r.top() - h <= q.y
            && q.y <= r.bottom() + h;
    };

    UIUtil::Vec2D q = s + u * 2;
    if (isFree(q))
        return q;
    // Set without testing the bounds, so the walk begins at the first candidate even if that lies
    // outside.
    UIUtil::Vec2D lastInside = q;
    for (int round = 0; round < 50; ++round) {
        switch (m_freeSpotRandom.bounded(4)) {
        case 0: q = q + u; break;
        case 1: q = q - u; break;
        case 2: q = q + p; break;
        default: q = q - p; break;
        }
        // A step over the edge is taken back and still uses up one of the 50 rounds, which bounds
        // the search when the walk is stuck in a corner.
        if (!inside(q)) {
            q = lastInside;
            continue;
        }
        lastInside = q;
        if (isFree(q))
            return q;
    }
    for (int round = 0; round < 50; ++round) {
        // bounded() leaves out its upper end, so asking for CanvasRandomMax + 1 yields 0 to
        // CanvasRandomMax and the fraction covers 0 to 1 with both ends.
        const double x = r.left() + r.width() * m_freeSpotRandom.bounded(CanvasRandomMax + 1) / double(CanvasRandomMax);
        const double y = r.top() + r.height() * m_freeSpotRandom.bounded(CanvasRandomMax + 1) / double(CanvasRandomMax);
        const UIUtil::Vec2D candidate(x, y);
        if (inside(candidate) && isFree(candidate))
            return candidate;
    }
    return s;
}

UIUtil::Vec2D CanvasNode::freePositionFor(int layer, IdeaNode *idea)
{
    if (!idea) {
        const QPointF centre = rect(layer).center();
        return findFreePosition(layer, QVector2D(float(centre.x()), float(centre.y())), 100,
                                UIUtil::Vec2D(1, 0));
    }
    const UIUtil::Vec2D at = idea->position(layer);
    // The direction to the parent is turned round, so the search starts on the side of the idea
    // that faces away from its parent. Without an idea it starts rightwards from the middle of the
    // rectangle.
    return findFreePosition(layer, QVector2D(float(at.x), float(at.y)), 100,
                            idea->directionToParent(layer, true) * -1);
}

// The context only decides whether anything happens: it must have document settings, but the size
// comes from the application environment, or is 800 by 600 without one. An initial size of 1366 by
// 768 gives each layer 1400 by 800.
void CanvasNode::fetchSettings(Node *context)
{
    if (!context || !context->documentSettings())
        return;
    const OrvanBase::AppEnv *env = OrvanBase::AppEnv::existingInstance();
    const QSize initial = env ? env->initialCanvasSize() : QSize(800, 600);
    const QSizeF size = roundSizeUpTo200(QSizeF(initial));
    for (int layer = 0; layer < noOfLayers(); ++layer)
        setRectSize(layer, size);
}

// --- following the ideas ---

void CanvasNode::registerWithSiblings()
{
    // Introduces the canvas to every idea already there: a canvas read after its ideas
    // would otherwise never follow them.
    LayeredNodeChild::registerWithSiblings();
    Node *parent = parentNode();
    if (!parent)
        return;
    // UniqueConnection lets this method run again for the same parent without a slot being called
    // twice per signal. It works because the slots are member functions; Qt can't recognise
    // repeated lambdas.
    connect(parent, &Node::childDeleted, this, &CanvasNode::handleSiblingDeleted,
            Qt::UniqueConnection);
    connect(parent, &Node::childChanged, this, &CanvasNode::handleSiblingNodeChanged,
            Qt::UniqueConnection);
    connect(parent, &Node::childrenMoved, this, &CanvasNode::handleSiblingsMoved,
            Qt::UniqueConnection);
}

void CanvasNode::siblingRegistered(Node *sibling)
{
    LayeredNodeChild::siblingRegistered(sibling);
    if (IdeaNode *idea = IdeaNode::castFromNode(sibling))
        followIdea(idea);
}

void CanvasNode::siblingChanged(Node *sibling, int change, int layer)
{
    IdeaNode *idea = IdeaNode::castFromNode(sibling);
    if (!idea || !m_followedIdeas.contains(idea->id()))
        return;
    // The sibling is at hand: every idea of a document coming into use tells its
    // visibility, and looking it up again by its identity would cost a search each.
    switch (change) {
    case SiblingVisibilityChange:
        // As the slots below count them.
        if (!idea->isCollapsed(layer))
            requestRectUpdate(layer);
        break;
    case SiblingCollapsedChange:
        // Folding matters to the rectangle only while the idea is visible, just as visibility
        // matters above only while it is unfolded.
        if (idea->isVisible(layer))
            requestRectUpdate(layer);
        break;
    case SiblingRotationCenterRequest:
        handleIdeaSetAsRotationCenter(idea->id(), layer);
        break;
    default:
        break;
    }
}

void CanvasNode::followIdea(IdeaNode *idea)
{
    // Told to the grid before the early return, so that an idea registered a second time is noted
    // again although its id is already in the set.
    m_freeSpots.noteChanged(idea);
    if (m_followedIdeas.contains(idea->id()))
        return;
    m_followedIdeas.insert(idea->id());
}

void CanvasNode::handleSiblingNodeChanged(Node *sibling)
{
    IdeaNode *idea = IdeaNode::castFromNode(sibling);
    if (idea && m_followedIdeas.contains(idea->id()))
        m_freeSpots.noteChanged(idea);
}

// A move of many siblings comes as one signal; each is handled as a single change, which informs
// the grid but asks for no new rectangle here.
void CanvasNode::handleSiblingsMoved(const QVector<Node *> &siblings)
{
    for (Node *sibling : siblings)
        handleSiblingNodeChanged(sibling);
}

void CanvasNode::handleSiblingRegistered(const QUuid &siblingId)
{
    // Followed while the document is read too: the ideas of a file attach before it is live.
    Node *parent = parentNode();
    Node *sibling = parent && !parent->isDeleted() ? parent->childById(siblingId) : nullptr;
    if (IdeaNode *idea = sibling ? IdeaNode::castFromNode(sibling) : nullptr)
        followIdea(idea);
}

void CanvasNode::handleSiblingDeleted(const QUuid &siblingId)
{
    // Only the id arrives, so membership in the followed set is what tells whether the sibling was
    // an idea. The grid is informed before the test for a live parent, so its entry is dealt with
    // even when the rectangles are left alone.
    const bool wasIdea = m_followedIdeas.remove(siblingId);
    if (wasIdea)
        m_freeSpots.noteDeleted(siblingId);
    if (!liveParent(this))
        return;
    for (int layer = 0; layer < noOfLayers(); ++layer) {
        // Only ideas count towards the rectangle.
        if (wasIdea)
            requestRectUpdate(layer);
        if (rotationCenterIdeaId(layer) == siblingId)
            chooseRotationCenter(layer);
    }
}

void CanvasNode::handleIdeaCollapsedChanged(const QUuid &ideaId, int layer, bool)
{
    // A hidden idea counts neither folded nor unfolded.
    Node *node = parentNode() ? parentNode()->childById(ideaId) : nullptr;
    const auto *idea = node ? IdeaNode::castFromNode(node) : nullptr;
    if (idea && idea->isVisible(layer))
        requestRectUpdate(layer);
}

void CanvasNode::handleIdeaVisibilityChanged(const QUuid &ideaId, int layer, bool)
{
    // A folded idea counts neither shown nor hidden.
    Node *node = parentNode() ? parentNode()->childById(ideaId) : nullptr;
    const auto *idea = node ? IdeaNode::castFromNode(node) : nullptr;
    if (idea && !idea->isCollapsed(layer))
        requestRectUpdate(layer);
}

void CanvasNode::handleIdeaSetAsRotationCenter(const QUuid &ideaId, int layer)
{
    setRotationCenterIdeaId(layer, ideaId);
}

void CanvasNode::requestRectUpdate(int layer)
{
    // Folding a branch or deleting a thousand ideas asks once per idea: the layer's
    // ideas are walked once, when control returns to the event loop.
    if (layer < 0 || !liveParent(this) || m_pendingRectLayers.contains(layer))
        return;
    // A list that isn't empty means a flush is already queued, so only the first request posts
    // one. Requests for layers 0, 1 and 0 leave two entries and one call. Passing this as the
    // context makes Qt drop the call if the canvas is destroyed first.
    const bool posted = !m_pendingRectLayers.isEmpty();
    m_pendingRectLayers.append(layer);
    if (!posted)
        QMetaObject::invokeMethod(this, [this] { flushRectUpdates(); }, Qt::QueuedConnection);
}

void CanvasNode::flushRectUpdates()
{
    const QVector<int> layers = m_pendingRectLayers;
    for (int layer : layers)
        updateRect(layer);
    m_pendingRectLayers.clear();
}

} // namespace Document
} // namespace Orvan
