#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/ShapeNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/ThreeDTransitionAnimation.h"
#include "mapview/editors/CanvasTitleEdit.h"

#include <QGraphicsView>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::CanvasNode;
using Document::IdeaNode;
using Document::LayeredNode;
using Document::LinkNode;

namespace {
// Shared by every canvas: they guard against recursion through the view state's
// notifications, not against threads.
int g_canvasRectDepth = 0;
int g_sceneRectDepth = 0;

// Each idea counts at least this wide and high when the canvas rectangle is measured.
const double kMinIdeaExtent = 100;
const double kCanvasMargin = 100;

class DepthGuard
{
public:
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};
} // namespace

Canvas::Canvas(QObject *parent, LayeredNode *documentNode, CanvasStateOwner *owner, const QUuid &viewId)
    : QGraphicsScene(parent)
    , CanvasStateRoot(owner, viewId)
    , m_threeDAnimation(new ThreeDTransitionAnimation(this))
    , m_documentNode(documentNode)
{
    setBackgroundBrush(Qt::white);
    setReadOnly(false);
    m_canvasNode = findCanvasNode(documentNode);
    setSceneRect(m_canvasNode ? m_canvasNode->rect(layer()) : QRectF());
    // Item painting and removal must not wait on a spatial index rebuilt for every move.
    setItemIndexMethod(QGraphicsScene::NoIndex);

    const auto unique = Qt::UniqueConnection;
    connect(m_threeDAnimation, &ThreeDTransitionAnimation::gridColorChanged, this,
            &Canvas::handle3DAnimationGridColorChanged, unique);
    connect(m_threeDAnimation, &ThreeDTransitionAnimation::tiltRotChanged, this,
            &Canvas::handle3DAnimationTiltRotChanged, unique);
    connect(m_threeDAnimation, &ThreeDTransitionAnimation::sceneRectChanged, this,
            &Canvas::handle3DAnimationSceneRectChanged, unique);
    connect(m_threeDAnimation, &QAbstractAnimation::finished, this, &Canvas::handle3DAnimationFinished,
            unique);
    connect(m_threeDAnimation, &UIUtil::VariantAnimation::stopped, this,
            &Canvas::handle3DAnimationFinished, unique);
    connect(m_threeDAnimation, &UIUtil::VariantAnimation::started, this,
            &Canvas::handle3DAnimationStarted, unique);
    connect(&m_rotationTimer, &QTimer::timeout, this, &Canvas::rotateTick, unique);
    ensureGrid();
}

Canvas::~Canvas()
{
    endCreationMacro();
    m_threeDAnimation->stop();
    if (m_zoomAnimation)
        m_zoomAnimation->stop();
    m_rotationTimer.stop();
    clearItems();
}

LayeredNode *Canvas::documentNode() const
{
    return m_documentNode.data();
}

CanvasNode *Canvas::canvasNode() const
{
    return m_canvasNode.data();
}

Document::IdeaMapStyle *Canvas::mapStyle() const
{
    return m_mapStyle.data();
}

CanvasNode *Canvas::findCanvasNode(const LayeredNode *documentNode)
{
    if (!documentNode)
        return nullptr;
    Document::Node *child =
        documentNode->childByTitle(QStringLiteral("canvas"), Document::Node::CanvasNodeType, true);
    if (!child || child->isDeleted() || child->nodeType() != Document::Node::CanvasNodeType)
        return nullptr;
    return qobject_cast<CanvasNode *>(child);
}

void Canvas::updateScene()
{
    if (m_suspendCount > 0)
        return;
    update(QRectF());
}

void Canvas::suspendUpdates()
{
    ++m_suspendCount;
}

void Canvas::resumeUpdates(bool sceneChanged)
{
    if (m_suspendCount > 0)
        --m_suspendCount;
    if (m_suspendCount > 0)
        return;
    if (m_canvasRectPending) {
        m_canvasRectPending = false;
        updateCanvasRect(false);
    }
    if (sceneChanged)
        updateScene();
}

void Canvas::setDocumentNode(LayeredNode *documentNode)
{
    closeTitleEditors();
    endCreationMacro();
    clearItems();

    if (m_documentNode)
        m_documentNode->disconnect(this);
    if (m_canvasNode)
        m_canvasNode->disconnect(this);
    if (m_resourcesNode)
        m_resourcesNode->disconnect(this);
    if (m_mapStyle)
        m_mapStyle->disconnect(this);

    m_documentNode = documentNode;
    m_hearsChildren = documentNode;
    if (documentNode) {
        const auto unique = Qt::UniqueConnection;
        connect(documentNode, &Document::Node::childRegistered, this, &Canvas::handleNodeAdded, unique);
        connect(documentNode, &Document::Node::childDeleted, this, &Canvas::handleNodeDeleted, unique);
        connect(documentNode, &Document::Node::selectionChanged, this, &Canvas::handleSelectionChanged,
                unique);
        connect(documentNode, &Document::Node::childChanged, this, &Canvas::handleChildChanged, unique);
        connect(documentNode, &Document::Node::childrenMoved, this, &Canvas::handleChildrenMoved,
                unique);
        connect(documentNode, &Document::LayeredNode::ideaActionAsked, this, &Canvas::handleIdeaActionAsked,
                unique);
    }
    m_resourcesNode = documentNode && documentNode->document() ? documentNode->document()->resourcesNode() : nullptr;
    if (m_resourcesNode)
        connect(m_resourcesNode.data(), &Document::Node::childChanged, this, &Canvas::handleResourceChanged,
                Qt::UniqueConnection);
    m_canvasNode = findCanvasNode(documentNode);
    ensureGrid();
    // The map style comes with the document settings; a document without them keeps the
    // view's own display options.
    attachMapStyle(nullptr);

    const QRectF rect = m_canvasNode ? m_canvasNode->rect(layer()) : QRectF();
    setSceneRect(rect);
    setRect(rect);
    if (m_canvasNode) {
        setSnapToGrid(m_canvasNode->snapToGrid(layer()));
        connect(m_canvasNode.data(), &CanvasNode::rotationCenterIdeaIdChanged, this,
                &Canvas::handleCanvasRotationCenterIdeaIdChanged);
    }

    // The positions pass measures the canvas once all items stand, so the items are made
    // without measuring it first.
    populateItems();
    connectBackground();
    updateBackground();
    handBackgroundColorToItems(canvasColor());
    refreshStyleValues();
    updateIdeaItemPositions();
    rerouteLinkItems();
    if (m_canvasNode)
        handleCanvasRotationCenterIdeaIdChanged(m_canvasNode->id(), layer(),
                                                m_canvasNode->rotationCenterIdeaId(layer()));
}

void Canvas::setMapStyle(Document::IdeaMapStyle *style)
{
    if (m_mapStyle && m_mapStyle.data() != style)
        m_mapStyle->disconnect(this);
    attachMapStyle(style);
    applyMapStyle(style);
    refreshStyleValues();
}

void Canvas::attachMapStyle(Document::IdeaMapStyle *style)
{
    m_mapStyle = style;
    if (!style)
        return;
    const auto unique = Qt::UniqueConnection;
    connect(style, &Document::IdeaMapStyle::showNumberLabelsChanged, this, &Canvas::setShowNumberLabels,
            unique);
    connect(style, &Document::IdeaMapStyle::showIdeaTypeLabelsChanged, this,
            &Canvas::setShowIdeaTypeLabels, unique);
    connect(style, &Document::IdeaMapStyle::showLocksChanged, this, &Canvas::setShowLocks, unique);
    connect(style, &Document::IdeaMapStyle::showIdeaPointsChanged, this, &Canvas::setShowIdeaPoints,
            unique);
    connect(style, &Document::IdeaMapStyle::showWordCountChanged, this, &Canvas::setShowWordCount,
            unique);
    connect(style, &Document::IdeaMapStyle::labelsSizeChanged, this, &Canvas::setLabelSize, unique);
    connect(style, &Document::IdeaMapStyle::showModifiedAgeChanged, this, &Canvas::setShowModifiedAge,
            unique);
    connect(style, &Document::IdeaMapStyle::selectedItemColorChanged, this,
            &Canvas::handleSelectedItemColorChanged, unique);
    connect(style, &Document::IdeaMapStyle::selectedItemLineWidthChanged, this,
            &Canvas::handleSelectedItemLineWidthChanged, unique);
}

void Canvas::populate()
{
    populateItems();
    updateCanvasRect(false);
}

void Canvas::populateItems()
{
    suspendUpdates();
    m_populated = false;
    if (m_documentNode) {
        for (Document::Node *child : m_documentNode->children()) {
            if (child)
                child->accept(*this);
        }
    }
    m_populated = true;
    resumeUpdates();
}

void Canvas::visit(Document::DrawableNode *node)
{
    // Idea kinds may reach the visitor as plain drawables.
    if (auto *idea = qobject_cast<IdeaNode *>(node))
        visitIdea(idea);
}

void Canvas::visit(IdeaNode *idea)
{
    visitIdea(idea);
}

void Canvas::visit(LinkNode *link)
{
    visitLink(link);
}

void Canvas::visitIdea(IdeaNode *idea)
{
    if (!idea || canvasIdeaNodeFor(idea))
        return;
    if (!idea->shape())
        idea->RestoreShapePtr();
    auto *item = new CanvasIdeaNode(this, idea);
    addItem(item);
    m_itemIndex.insert(item);
    if (item->isSelected())
        m_shownSelection.append(item);
    m_ideaItems.append(item);
    m_ideaIndex.insert(idea->id(), item);
    updateCanvasRect(false);
    emit ideaCreated();
}

void Canvas::visitLink(LinkNode *link)
{
    if (!link || canvasLinkNodeFor(link))
        return;
    CanvasIdeaNode *from = nullptr;
    CanvasIdeaNode *to = nullptr;
    auto *item = new CanvasLinkNode(this, link);
    if (findLinkEnds(link, from, to))
        item->setEndItems(from, to, true);
    else
        item->waitForEnds();
    addItem(item);
    m_itemIndex.insert(item);
    if (item->isSelected())
        m_shownSelection.append(item);
    m_linkItems.append(item);
    m_linkIndex.insert(link->id(), item);
    emit linkCreated();
}

bool Canvas::findLinkEnds(const LinkNode *link, CanvasIdeaNode *&from, CanvasIdeaNode *&to) const
{
    CanvasIdeaNode *ends[2] = {nullptr, nullptr};
    int found = 0;
    for (Document::DrawableNode *end : link->neighbourView(link->onlyLayer())) {
        if (found == 2)
            break;
        ends[found++] = canvasIdeaNodeFor(end);
    }
    from = ends[0];
    to = ends[1];
    return from && to;
}

bool Canvas::hearsChangesOf(const Document::Node *node) const
{
    return m_hearsChildren && node && m_documentNode && node->parentNode() == m_documentNode.data();
}

void Canvas::handleNodeAdded(const QUuid &id)
{
    if (!m_documentNode)
        return;
    if (Document::Node *child = m_documentNode->childById(id))
        child->accept(*this);
}

void Canvas::removeItem(CanvasItem *item)
{
    if (!item)
        return;
    if (CanvasIdeaNode *idea = item->asIdeaItem()) {
        m_ideaItems.removeAll(idea);
        if (m_ideaIndex.value(item->nodeId()) == idea)
            m_ideaIndex.remove(item->nodeId());
    } else if (CanvasLinkNode *link = item->asLinkItem()) {
        m_linkItems.removeAll(link);
        if (m_linkIndex.value(item->nodeId()) == link)
            m_linkIndex.remove(item->nodeId());
    }
    m_itemIndex.remove(item);
    QGraphicsScene::removeItem(item);
    item->releaseFromCanvas();
    item->deleteLater();
}

void Canvas::handleNodeDeleted(const QUuid &id)
{
    if (CanvasItem *item = canvasItemWithId(id))
        removeItem(item);
}

void Canvas::handleChildrenMoved(const QVector<Document::Node *> &children, int)
{
    // An item sees from its idea whether its place on this canvas's layer changed.
    for (Document::Node *child : children)
        handleChildChanged(child, 0);
}

void Canvas::handleChildChanged(Document::Node *child, int)
{
    if (!child)
        return;
    CanvasItem *item = canvasItemWithId(child->id());
    if (!item)
        return;
    if (child->isDeleted()) {
        noteStaleItem(item);
        return;
    }
    item->followNodeChange();
    item->noteNodeChanged();
}

void Canvas::handleResourceChanged(Document::Node *child, int mask)
{
    // Only a new shape object matters; changes inside a shape reach the items through it.
    const Document::ShapeNode *shapeNode = Document::ShapeNode::toShapeNode(child);
    if (!shapeNode || mask != Document::ShapeNode::ShapeReplacedMask)
        return;
    // Shapes are made anew rarely (a shape change or its undo), and then for many wearers.
    for (const QPointer<CanvasIdeaNode> &item : qAsConst(m_ideaIndex)) {
        const IdeaNode *idea = item ? item->idea() : nullptr;
        if (idea && idea->shapeNodeId() == shapeNode->id() && idea->shape() != item->ShapeLib::ShapeClient::shape())
            item->handleShapeIDChanged();
    }
}

void Canvas::followSelection()
{
    if (!m_documentNode)
        return;
    // Newly selected nodes, then the items whose nodes left the selection: the cost follows
    // the selection, not the map.
    QVector<QPointer<CanvasItem>> shown;
    for (const QPointer<Document::Node> &entry : m_documentNode->selectionList()) {
        Document::Node *node = entry.data();
        if (!node || !node->isSelected())
            continue;
        CanvasItem *item = canvasItemWithId(node->id());
        if (!item)
            continue;
        ++m_selectionVisits;
        shown.append(item);
        item->handleIsSelectedChanged(node->id(), true);
    }
    for (const QPointer<CanvasItem> &item : qAsConst(m_shownSelection)) {
        m_selectionVisits += item ? 1 : 0;
        Document::DrawableNode *node = item ? item->node() : nullptr;
        if (node && !node->isSelected())
            item->handleIsSelectedChanged(node->id(), false);
    }
    m_shownSelection = shown;
}

void Canvas::handleSelectionChanged()
{
    followSelection();
    removeOneStaleItem();
}

bool Canvas::isStale(const CanvasItem *item)
{
    return !item->node() || item->node()->isDeleted();
}

void Canvas::noteStaleItem(CanvasItem *item)
{
    // The item's own flag keeps a branch of many deleted ideas from searching the list.
    if (!item || item->scene() != this || item->isNotedStale())
        return;
    item->setNotedStale(true);
    (item->isLinkItem() ? m_staleLinkItems : m_staleIdeaItems).append(item);
}

void Canvas::removeOneStaleItem()
{
    for (QVector<QPointer<CanvasItem>> *noted : {&m_staleIdeaItems, &m_staleLinkItems}) {
        while (!noted->isEmpty()) {
            CanvasItem *item = noted->takeFirst().data();
            if (!item)
                continue;
            item->setNotedStale(false);
            if (item->scene() != this)
                continue;
            ++m_selectionVisits;
            if (isStale(item)) {
                removeItem(item);
                return;
            }
        }
    }
}

CanvasIdeaNode *Canvas::canvasIdeaNodeWithId(const QUuid &id) const
{
    CanvasIdeaNode *item = m_ideaIndex.value(id).data();
    return item && item->node() ? item : nullptr;
}

CanvasLinkNode *Canvas::canvasLinkNodeWithId(const QUuid &id) const
{
    CanvasLinkNode *item = m_linkIndex.value(id).data();
    return item && item->node() ? item : nullptr;
}

CanvasItem *Canvas::canvasItemWithId(const QUuid &id) const
{
    if (CanvasIdeaNode *idea = canvasIdeaNodeWithId(id))
        return idea;
    return canvasLinkNodeWithId(id);
}

CanvasIdeaNode *Canvas::canvasIdeaNodeFor(const Document::Node *idea) const
{
    if (!idea)
        return nullptr;
    CanvasIdeaNode *item = canvasIdeaNodeWithId(idea->id());
    return item && item->node() == idea ? item : nullptr;
}

CanvasLinkNode *Canvas::canvasLinkNodeFor(const Document::Node *link) const
{
    if (!link)
        return nullptr;
    CanvasLinkNode *item = canvasLinkNodeWithId(link->id());
    return item && item->node() == link ? item : nullptr;
}

CanvasIdeaNode *Canvas::findCanvasIdeaNode(const Document::Node *node) const
{
    return node ? canvasIdeaNodeWithId(node->id()) : nullptr;
}

CanvasLinkNode *Canvas::findCanvasLinkNode(const Document::Node *node) const
{
    return node ? canvasLinkNodeWithId(node->id()) : nullptr;
}

QList<CanvasIdeaNode *> Canvas::canvasIdeaNodesIn(const QList<QGraphicsItem *> &items) const
{
    QList<CanvasIdeaNode *> out;
    for (QGraphicsItem *g : items) {
        if (g && g->type() == CanvasIdeaNode::Type) {
            auto *item = static_cast<CanvasIdeaNode *>(g);
            if (item->isVisible() && !item->isCollapsed())
                out.append(item);
        }
    }
    return out;
}

QList<CanvasLinkNode *> Canvas::canvasLinkNodesIn(const QList<QGraphicsItem *> &items) const
{
    QList<CanvasLinkNode *> out;
    for (QGraphicsItem *g : items) {
        if (g && g->type() == CanvasLinkNode::Type) {
            auto *item = static_cast<CanvasLinkNode *>(g);
            if (item->isVisible() && !item->isCollapsed())
                out.append(item);
        }
    }
    return out;
}

QList<CanvasIdeaNode *> Canvas::canvasIdeaNodes() const
{
    QList<CanvasIdeaNode *> out;
    for (const QPointer<CanvasIdeaNode> &item : m_ideaItems) {
        if (item)
            out.append(item);
    }
    return out;
}

QList<CanvasLinkNode *> Canvas::canvasLinkNodes() const
{
    QList<CanvasLinkNode *> out;
    for (const QPointer<CanvasLinkNode> &item : m_linkItems) {
        if (item)
            out.append(item);
    }
    return out;
}

QList<CanvasIdeaNode *> Canvas::selectedCanvasIdeaNodes() const
{
    QList<CanvasIdeaNode *> out;
    for (CanvasIdeaNode *item : canvasIdeaNodes()) {
        if (item->isSelected())
            out.append(item);
    }
    return out;
}

QList<CanvasLinkNode *> Canvas::selectedCanvasLinkNodes() const
{
    QList<CanvasLinkNode *> out;
    for (CanvasLinkNode *item : canvasLinkNodes()) {
        if (item->isSelected())
            out.append(item);
    }
    return out;
}

QList<CanvasItem *> Canvas::selectedCanvasItems() const
{
    QList<CanvasItem *> out;
    for (CanvasIdeaNode *item : selectedCanvasIdeaNodes())
        out.append(item);
    for (CanvasLinkNode *item : selectedCanvasLinkNodes())
        out.append(item);
    return out;
}

int Canvas::selectionCount() const
{
    if (!m_documentNode)
        return 0;
    int count = 0;
    for (const QPointer<Document::Node> &node : m_documentNode->selectionList()) {
        if (node && node->isSelected())
            ++count;
    }
    return count;
}

CanvasIdeaNode *Canvas::singleSelectedIdeaItem() const
{
    if (!m_documentNode || selectionCount() != 1)
        return nullptr;
    for (const QPointer<Document::Node> &node : m_documentNode->selectionList()) {
        if (node && node->isSelected())
            return qobject_cast<IdeaNode *>(node.data()) ? canvasIdeaNodeFor(node.data()) : nullptr;
    }
    return nullptr;
}

bool Canvas::allCentralIdeasSelected() const
{
    for (CanvasIdeaNode *item : canvasIdeaNodes()) {
        if (item->idea() && item->idea()->isCentral(layer()) && !item->isSelected())
            return false;
    }
    return true;
}

bool Canvas::isEditBlocked() const
{
    if (isReadOnly() || mode() == PresentationMode)
        return true;
    const Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    return doc && (!doc->lockHolder().isNull() || doc->isLocked());
}

bool Canvas::isAnimating() const
{
    return m_threeDAnimation->state() == QAbstractAnimation::Running
           || (m_zoomAnimation && m_zoomAnimation->state() == QAbstractAnimation::Running);
}

QGraphicsView *Canvas::firstView() const
{
    const QList<QGraphicsView *> all = views();
    return all.isEmpty() ? nullptr : all.first();
}

QPointF Canvas::canvasOrigin() const
{
    return m_canvasNode ? m_canvasNode->rect(layer()).topLeft() : QPointF();
}

QColor Canvas::canvasColor() const
{
    return m_canvasNode ? m_canvasNode->color(layer()) : QColor(Qt::white);
}

QPointF Canvas::rotationCenter() const
{
    const UIUtil::Vec2D c = center();
    return QPointF(c.x, c.y);
}

void Canvas::setRotationCenterAt(const QPointF &scenePoint)
{
    const QPointF flat = mapPoint(scenePoint);
    // Moving the centre re-projects everything, so both angles and the centre are announced;
    // a flat view moves nothing by it, and setCenter announces the centre alone.
    CanvasStateRoot::setCenter(flat.x(), flat.y());
    if (rotation() != 0 || tilt() != 0)
        notifyStateChanged(TiltChanged | RotationChanged | CenterChanged);
}

int Canvas::defaultThreeDTilt() const
{
    double a = 0;
    if (QGraphicsView *view = firstView()) {
        const double viewportHeight = view->viewport()->height();
        const double rectHeight = rect().height();
        if (rectHeight > 0 && viewportHeight < rectHeight)
            a = qRadiansToDegrees(std::acos(viewportHeight / rectHeight));
    }
    return int(-100 * std::max(60.0, a));
}

void Canvas::refreshItems()
{
    updateIdeaItemPositions();
    rerouteLinkItems();
}

void Canvas::updateIdeaItemPositions()
{
    // Each item reports its move; the rectangle is measured once afterwards, not per item.
    const bool populated = m_populated;
    m_populated = false;
    for (CanvasIdeaNode *item : canvasIdeaNodes())
        item->updatePosition();
    m_populated = populated;
    updateCanvasRect(false);
}

void Canvas::rerouteLinkItems()
{
    for (CanvasLinkNode *item : canvasLinkNodes()) {
        LinkNode *link = item->link();
        if (link && link->onlyLayer() != layer() && link->onlyLayer() >= 0)
            continue;
        // Hiding and showing again is seen only by a link that is hidden, selected, grabbing
        // the mouse or showing handles; for any other it is a repaint, which new ends cause.
        const bool bounce = !item->isVisible() || item->isSelected() || mouseGrabberItem() == item
                            || !item->childItems().isEmpty();
        if (bounce)
            item->hide();
        item->setEndItems(item->fromItem(), item->toItem(), false);
        if (bounce)
            item->show();
    }
}

void Canvas::refreshStyleValues()
{
    if (!m_mapStyle)
        return;
    m_defaultLinkLineWidth = m_mapStyle->defaultLinkLineWidth();
    m_defaultLinkLineColor = m_mapStyle->defaultLinkLineColor();
}

bool Canvas::includedInRect(const CanvasItem *item, const Document::DrawableNode *node) const
{
    if (!item->isVisible())
        return false;
    if (node->isCollapsed(layer()) || !node->isVisible(layer()))
        return item->opacity() > 0;
    return true;
}

void Canvas::updateCanvasRect(bool onlyGrow)
{
    if (g_canvasRectDepth > 0 || !m_populated)
        return;
    // Measured once when the updates resume: a paste of many ideas would measure each time.
    if (m_suspendCount > 0) {
        m_canvasRectPending = true;
        return;
    }
    DepthGuard guard(g_canvasRectDepth);

    // Measuring changes no registry, so it walks them in place.
    QRectF united;
    for (const QPointer<CanvasIdeaNode> &entry : qAsConst(m_ideaItems)) {
        const CanvasIdeaNode *item = entry.data();
        const Document::DrawableNode *node = item ? item->node() : nullptr;
        if (node && includedInRect(item, node))
            united |= ideaExtent(item);
    }
    for (const QPointer<CanvasLinkNode> &entry : qAsConst(m_linkItems)) {
        const CanvasLinkNode *item = entry.data();
        const Document::DrawableNode *node = item ? item->node() : nullptr;
        if (!node || !includedInRect(item, node))
            continue;
        const UIUtil::Vec2DList &points = item->displayPoints();
        for (int i = 0; i < points.count(); ++i)
            united |= QRectF(points.point(i).x - 1, points.point(i).y - 1, 2, 2);
    }
    m_contentBounds = united;
    applyCanvasRect(united, onlyGrow);
}

QRectF Canvas::ideaExtent(const CanvasIdeaNode *item) const
{
    const QPointF at = mapPoint(item->pos());
    const double w = std::max(double(item->width()), kMinIdeaExtent);
    const double h = std::max(double(item->height()), kMinIdeaExtent);
    return QRectF(at.x() - w / 2, at.y() - h / 2, w, h);
}

void Canvas::noteLocalMoved(const CanvasIdeaNode *item)
{
    if (m_gatheringMoved && item->node() && includedInRect(item, item->node()))
        m_movedBounds |= ideaExtent(item);
}

void Canvas::applyCanvasRect(const QRectF &content, bool onlyGrow)
{
    QRectF united = content;
    united.adjust(-kCanvasMargin, -kCanvasMargin, kCanvasMargin, kCanvasMargin);
    const QPointF middle = united.center();
    const QSizeF rounded = Document::roundSizeUpTo200(united.size());
    const double w = rounded.width();
    const double h = rounded.height();
    const QRectF candidate(middle.x() - w / 2, middle.y() - h / 2, w, h);

    if (onlyGrow && (rect().width() > candidate.width() || rect().height() > candidate.height()))
        return;
    setRect(candidate);
    if (m_grid)
        m_grid->handleRectChanged(QUuid(), layer(), candidate);
}

void Canvas::adjustSceneRect()
{
    if (g_sceneRectDepth > 0)
        return;
    DepthGuard guard(g_sceneRectDepth);
    QRectF target = rect();
    if (isThreeD()) {
        target = QRectF();
        for (double turn = -18000; turn < 18000; turn += 4500)
            target |= projectRect(rect(), tilt(), turn).boundingRect();
    }
    if (sameRect(sceneRect(), target))
        return;
    suspendUpdates();
    setSceneRect(target);
    resumeUpdates();
    // A title being typed stays in sight as the canvas grows around its new idea: when the
    // editor first asked, the view could not scroll past the old edge.
    QGraphicsItem *focused = focusItem();
    if (auto *edit = qobject_cast<CanvasTitleEdit *>(focused ? focused->toGraphicsObject() : nullptr))
        edit->ensureVisible(QRectF(), 50, 50);
}

void Canvas::stateChanged(int flags)
{
    // A layer shown while the view zooms or tilts still brings its own values.
    if ((flags & LayerChanged) && m_canvasNode) {
        m_canvasNode->emitLayerSwitch(previousLayer(), layer());
        // The node tells no snap flag on a switch: the new layer's is read here.
        setSnapToGrid(m_canvasNode->snapToGrid(layer()));
    }
    // The items hear only changes that move them; an open title editor follows the zoom.
    if (!(flags & ~viewChangeFlags())) {
        for (CanvasItem *item : itemsWithOpenTitleEdit())
            item->updateTitleEdit();
    }
    if (isAnimating())
        return;
    if (flags & 0x41f)
        adjustSceneRect();
}

void Canvas::displayOptionsChanged(int)
{
    updateScene();
}

void Canvas::handleCanvasRotationCenterIdeaIdChanged(const QUuid &, int onLayer, const QUuid &ideaId)
{
    if (onLayer != layer())
        return;
    QPointF point;
    if (CanvasIdeaNode *item = canvasIdeaNodeWithId(ideaId)) {
        point = item->pos();
    } else {
        const QPointF c = sceneRect().center();
        point = QPointF(int(c.x()), int(c.y()));
    }
    setRotationCenterAt(point);
}

void Canvas::rotateTick()
{
    setRotation(rotation() + 100);
}

void Canvas::handleSetReadOnly(bool readOnly)
{
    suspendUpdates();
    setReadOnly(readOnly);
    resumeUpdates();
}

void Canvas::handle3DAnimationGridColorChanged(const QColor &colour)
{
    if (m_grid)
        m_grid->setLineColor(colour);
}

void Canvas::handle3DAnimationTiltRotChanged(const QPoint &tiltRotation)
{
    suspendUpdates();
    setTiltAndRotation(tiltRotation.x(), tiltRotation.y());
    resumeUpdates();
}

void Canvas::handle3DAnimationSceneRectChanged(const QRectF &rect)
{
    suspendUpdates();
    setSceneRect(rect);
    resumeUpdates();
}

void Canvas::handle3DAnimationStarted()
{
    switchCanvasViewAnchorToCenter();
    if (m_grid)
        m_grid->set3DAnimation(true);
}

void Canvas::handle3DAnimationFinished()
{
    switchCanvasViewAnchorToMouse();
    if (m_grid)
        m_grid->set3DAnimation(false);
}

void Canvas::switchCanvasViewAnchorToCenter()
{
    if (QGraphicsView *view = firstView()) {
        view->setResizeAnchor(QGraphicsView::AnchorViewCenter);
        view->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    }
}

void Canvas::switchCanvasViewAnchorToMouse()
{
    if (QGraphicsView *view = firstView()) {
        view->setResizeAnchor(QGraphicsView::AnchorUnderMouse);
        view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    }
}

void Canvas::handleCanvasIdeaNodeMovedTo(const QUuid &, int, const QPointF &, bool flag)
{
    if (flag)
        updateCanvasRect(false);
}

void Canvas::handleCanvasIdeaNodeLocalMovedTo(const QUuid &, int, const QPointF &, bool flag)
{
    if (flag)
        updateCanvasRect(true);
}

void Canvas::handleCanvasItemVisibilityChanged(const QUuid &, int, bool)
{
    updateCanvasRect(false);
}

void Canvas::setLabelSize(int size)
{
    CanvasStateRoot::setLabelSize(size);
}

void Canvas::setShowNumberLabels(bool on)
{
    CanvasStateRoot::setShowNumberLabels(on);
}

void Canvas::setShowIdeaTypeLabels(Document::IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    CanvasStateRoot::setShowIdeaTypeLabels(kind, on);
}

void Canvas::setShowIdeaPoints(bool on)
{
    CanvasStateRoot::setShowIdeaPoints(on);
}

void Canvas::setShowWordCount(bool on)
{
    CanvasStateRoot::setShowWordCount(on);
}

void Canvas::setShowLocks(bool on)
{
    CanvasStateRoot::setShowLocks(on);
}

void Canvas::setShowModifiedAge(bool on)
{
    CanvasStateRoot::setShowModifiedAge(on);
}

void Canvas::finishEditing()
{
    setMode(NormalMode);
    selectedItemsTitleEditCloseAction();
    closeTitleEditors();
}

void Canvas::closeTitleEditors()
{
    suspendUpdates();
    for (CanvasItem *item : itemsWithOpenTitleEdit())
        item->hideTitleEdit(false);
    if (m_documentNode)
        m_documentNode->clearSelection();
    resumeUpdates();
}

void Canvas::closeTitleEditorsKeepingSelection()
{
    suspendUpdates();
    for (CanvasItem *item : itemsWithOpenTitleEdit())
        item->hideTitleEdit(false);
    resumeUpdates();
}

void Canvas::noteTitleEditOpened(CanvasItem *item)
{
    if (item && !m_openTitleEdits.contains(item))
        m_openTitleEdits.append(item);
}

void Canvas::noteTitleEditClosed(CanvasItem *item)
{
    m_openTitleEdits.removeAll(item);
    m_openTitleEdits.removeAll(nullptr);
}

QList<CanvasItem *> Canvas::itemsWithOpenTitleEdit() const
{
    QList<CanvasItem *> out;
    for (const QPointer<CanvasItem> &item : m_openTitleEdits) {
        if (item && item->isTitleEditVisible())
            out.append(item.data());
    }
    return out;
}

void Canvas::setExportRendering(bool)
{
}

void Canvas::addStickyIdea(const QUuid &id)
{
    if (!m_stickyIdeaIds.contains(id))
        m_stickyIdeaIds.append(id);
}

void Canvas::showLastIdeaItem()
{
    if (m_ideaItems.isEmpty())
        return;
    CanvasIdeaNode *item = m_ideaItems.last();
    if (!item)
        return;
    toggleSelection(item);
    item->ensureVisible(QRectF(), 50, 50);
}

void Canvas::toggleSelection(CanvasItem *item)
{
    if (item && item->node())
        item->node()->setSelected(!item->node()->isSelected());
}

void Canvas::setItemSelected(CanvasIdeaNode *item, bool selected)
{
    if (item && item->node())
        item->node()->setSelected(selected);
}

void Canvas::clearItems()
{
    // The rubber band's segments are scene items: they go below, with everything else.
    stopLinking();
    if (m_grid)
        m_grid->clearLines();
    const QVector<QPointer<CanvasLinkNode>> links = m_linkItems;
    const QVector<QPointer<CanvasIdeaNode>> ideas = m_ideaItems;
    m_linkItems.clear();
    m_ideaItems.clear();
    m_linkIndex.clear();
    m_ideaIndex.clear();
    m_staleIdeaItems.clear();
    m_staleLinkItems.clear();
    m_itemIndex.clear();
    m_looseItems.clear();
    m_knownItemCount = -1;
    for (const QPointer<CanvasLinkNode> &item : links)
        delete item.data();
    for (const QPointer<CanvasIdeaNode> &item : ideas)
        delete item.data();
    clear();
}

} // namespace MMView
} // namespace Orvan
