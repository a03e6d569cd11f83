/*
 * Keeps a graphics scene in step with one document node, whose direct children that are ideas or
 * links get an item here. setDocumentNode takes the old content down, connects to the new node and
 * sends its children through the visit methods; handleNodeAdded later uses the same path, and
 * handleNodeDeleted ends in removeItem. An item stands in an ordered list, in a hash by node id
 * and in the spatial index, so adding and removing must touch all three. Work that would repeat
 * within one step is held back by the suspend count, the restack timer or a queued call.
 */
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
#include "widgets/controls/VariantAnimation.h"

#include <algorithm>

namespace Orvan {
namespace MMView {

using Document::CanvasNode;
using Document::IdeaNode;
using Document::LayeredNode;
using Document::LinkNode;

// Makes no idea or link items and connects to no document signals: setDocumentNode does both. The
// node is remembered here and read for the canvas rectangle.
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
    // How an item's area follows a turn of the flat map, for the index filing items there.
    m_itemIndex.setTurnReach(&Canvas::turnReach);

    const auto unique = Qt::UniqueConnection;
    connect(m_threeDAnimation, &ThreeDTransitionAnimation::gridColorChanged, this,
            &Canvas::handle3DAnimationGridColorChanged, unique);
    connect(m_threeDAnimation, &ThreeDTransitionAnimation::tiltRotChanged, this,
            &Canvas::handle3DAnimationTiltRotChanged, unique);
    connect(m_threeDAnimation, &ThreeDTransitionAnimation::sceneRectChanged, this,
            &Canvas::handle3DAnimationSceneRectChanged, unique);
    connect(m_threeDAnimation, &QAbstractAnimation::finished, this, &Canvas::handle3DAnimationFinished,
            unique);
    // An animation cut short needs the same closing work as one that ran to its end, so both
    // signals lead to one slot.
    connect(m_threeDAnimation, &UIUtil::VariantAnimation::stopped, this,
            &Canvas::handle3DAnimationFinished, unique);
    connect(m_threeDAnimation, &UIUtil::VariantAnimation::started, this,
            &Canvas::handle3DAnimationStarted, unique);
    connect(&m_rotationTimer, &QTimer::timeout, this, &Canvas::rotateTick, unique);
    m_restackTimer.setSingleShot(true);
    // With no interval the timer fires once control is back in the event loop, so the items queued
    // during one step are restacked together.
    m_restackTimer.setInterval(0);
    connect(&m_restackTimer, &QTimer::timeout, this, &Canvas::restackAsInDocument, unique);
    ensureGrid();
}

// The undo macro and the animations end while the items still stand, because stopping can run
// slots of this canvas that expect them; the items go last.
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

// Gives null for a null document, for a missing or deleted canvas child and for one of another
// type, so callers must be ready to work without a canvas node.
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

// Does nothing while updates are suspended; the last resumeUpdates makes up for it with one
// repaint. The null rectangle stands for the whole scene.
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

// Suspensions nest and only the outermost resume acts. closeTitleEditors, for example, raises the
// count to 1 and the method it calls raises it to 2; the inner resume brings it to 1 and returns,
// the outer one reaches 0 and repaints once. A resume without a suspend leaves the count at 0.
void Canvas::resumeUpdates(bool sceneChanged)
{
    if (m_suspendCount > 0)
        --m_suspendCount;
    if (m_suspendCount > 0)
        return;
    // A measure held back is done before the repaint, so that the repaint shows the new extent.
    if (m_canvasRectPending) {
        m_canvasRectPending = false;
        updateCanvasRect(false);
    }
    if (sceneChanged)
        updateScene();
}

// Replaces everything shown. The old content is closed and disconnected first, then the new nodes
// are found and connected, the items made, and finally their positions and courses worked out.
// Null is allowed and leaves a canvas without idea or link items.
void Canvas::setDocumentNode(LayeredNode *documentNode)
{
    // This comes first because it needs the old items and clears the selection of the old document
    // node, which m_documentNode still holds here.
    closeTitleEditors();
    endCreationMacro();
    clearItems();
    // Every item is made and then moved to its place: the index places them all at once when
    // first asked, instead of noting each of them on the way.
    m_itemIndex.markAllDirty();

    // Cuts all connections from the old node to this canvas; otherwise its later changes would
    // still arrive here. The same holds for the three objects below.
    if (m_documentNode)
        m_documentNode->disconnect(this);
    if (m_canvasNode)
        m_canvasNode->disconnect(this);
    if (m_resourcesNode)
        m_resourcesNode->disconnect(this);
    if (m_mapStyle)
        m_mapStyle->disconnect(this);

    m_documentNode = documentNode;
    // Turned on before any item is made, so that a new item asking hearsChangesOf already gets the
    // final answer.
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
        // The disconnect above keeps this connection single when the same canvas node is set
        // again.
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
    // Ideas take their places first, since the links routed next run between them.
    updateIdeaItemPositions();
    rerouteLinkItems();
    // The signal reports changes only, so the centre the node already has is handed over by hand.
    if (m_canvasNode)
        handleCanvasRotationCenterIdeaIdChanged(m_canvasNode->id(), layer(),
                                                m_canvasNode->rotationCenterIdeaId(layer()));
}

// Setting the same style again is harmless: its connections stay, and the unique flag keeps
// attachMapStyle from doubling them.
void Canvas::setMapStyle(Document::IdeaMapStyle *style)
{
    if (m_mapStyle && m_mapStyle.data() != style)
        m_mapStyle->disconnect(this);
    attachMapStyle(style);
    applyMapStyle(style);
    refreshStyleValues();
}

// Only remembers the style and connects it, without copying its present values, which setMapStyle
// does afterwards. The previous style is not disconnected here, so a caller must do that first, as
// setMapStyle and setDocumentNode do. Null just forgets the style.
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
    // A new rule of automatic colours reaches every idea, also those that follow their node
    // only through the canvas; once the ideas have taken the rule themselves.
    const auto queued = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(style, &Document::IdeaMapStyle::autoFillTextColorAlgorithmChanged, this, &Canvas::recolourIdeas, queued);
    connect(style, &Document::IdeaMapStyle::autoFillTextColorPaletteChanged, this, &Canvas::recolourIdeas, queued);
}

void Canvas::recolourIdeas()
{
    for (CanvasIdeaNode *item : qAsConst(m_ideaItems))
        item->updateColors();
}

void Canvas::populate()
{
    populateItems();
    // Passing false lets the canvas shrink as well as grow to fit the items.
    updateCanvasRect(false);
}

// Each child calls back the visit overload for its kind. Running it again adds no second items,
// because visitIdea and visitLink skip nodes that have one. m_populated is off meanwhile, which
// tells stackAsInDocument that the items are arriving in order.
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

// Does nothing for an idea that already has an item, so an idea may be announced more than once.
// The item enters the scene and the registries before the canvas is measured and ideaCreated is
// emitted, so listeners can already look it up.
void Canvas::visitIdea(IdeaNode *idea)
{
    if (!idea || canvasIdeaNodeFor(idea))
        return;
    if (!idea->shape())
        idea->RestoreShapePtr();
    auto *item = new CanvasIdeaNode(this, idea);
    addItem(item);
    m_itemIndex.insert(item);
    stackAsInDocument(item);
    showNodeSelection(item);
    // Noted here as well, because followSelection turns off only items on this list; without the
    // entry an item born selected would stay so.
    if (item->isSelected())
        m_shownSelection.append(item);
    m_ideaItems.append(item);
    m_ideaIndex.insert(idea->id(), item);
    updateCanvasRect(false);
    emit ideaCreated();
}

void Canvas::stackAsInDocument(CanvasItem *item)
{
    // A node an undo brings back among the others is stacked there, not on top: once the
    // undo is through, which may return it to its place after it came back.
    const Document::Node *node = item->node();
    // While populateItems runs, items are added in the order of the children and already lie
    // right, so only later arrivals are queued.
    if (!m_populated || !m_documentNode || !node)
        return;
    m_restack.append(item);
    if (!m_restackTimer.isActive())
        m_restackTimer.start();
}

// Puts the queued items between their neighbours in the child list. Say items stand at places 0, 4
// and 5, place 1 has none, and 2 and 3 are waiting. Both get item 0 as previous. Going backwards,
// 3 is put before 4, then 2 before 3, which gives 0, 2, 3, 4, 5.
void Canvas::restackAsInDocument()
{
    if (!m_documentNode || m_restack.isEmpty())
        return;
    // A node keeps its place in the child list for life, so each waiting item finds its
    // neighbours there: the cost is that of the items and of the places between them.
    const QVector<QPointer<Document::Node>> &places = m_documentNode->childList();
    // Gives null for a place whose node is gone or deleted, or has no item in this scene; the
    // searches below then step on to the next place.
    const auto itemAt = [this, &places](int place) -> CanvasItem * {
        const Document::Node *node = places.at(place).data();
        if (!node || node->isDeleted())
            return nullptr;
        CanvasItem *item = canvasItemWithId(node->id());
        return item && item->scene() == this ? item : nullptr;
    };
    struct Waiting
    {
        int place;
        CanvasItem *item;
        CanvasItem *previous;
    };
    QVector<Waiting> pending;
    // Items may have been destroyed, removed or had their node deleted since they were queued. The
    // last test also makes sure the stated index really leads back to the node; value() yields
    // null for an index out of range.
    for (const QPointer<CanvasItem> &item : qAsConst(m_restack)) {
        const Document::Node *node = item ? item->node() : nullptr;
        if (node && item->scene() == this && !node->isDeleted() && node->parentNode() == m_documentNode.data()
            && places.value(node->indexInParent()).data() == node)
            pending.append({node->indexInParent(), item.data(), nullptr});
    }
    m_restack.clear();
    std::sort(pending.begin(), pending.end(), [](const Waiting &a, const Waiting &b) { return a.place < b.place; });
    // An item can be queued twice before the timer fires. std::unique drops only adjacent equals,
    // which is why the sort has to come first.
    pending.erase(std::unique(pending.begin(), pending.end(),
                              [](const Waiting &a, const Waiting &b) { return a.place == b.place; }),
                  pending.end());
    // What each lies after: the nearest item before it that stands in its place already,
    // the places between two waiting items looked at once.
    for (int i = 0; i < pending.size(); ++i) {
        const int from = i > 0 ? pending.at(i - 1).place : -1;
        for (int place = pending.at(i).place - 1; place > from && !pending[i].previous; --place)
            pending[i].previous = itemAt(place);
        // Nothing stands between this item and the waiting one before it, so both follow the same
        // standing item. The waiting neighbour itself will not do, as it has not been placed yet.
        if (!pending.at(i).previous && i > 0)
            pending[i].previous = pending.at(i - 1).previous;
    }
    // The latest first, so that each lies before one already in its place; the last of all
    // stays on top.
    for (int i = pending.size() - 1; i >= 0; --i) {
        const Waiting &entry = pending.at(i);
        const int to = i + 1 < pending.size() ? pending.at(i + 1).place : places.size();
        CanvasItem *next = nullptr;
        for (int place = entry.place + 1; place < to && !next; ++place)
            next = itemAt(place);
        if (!next && i + 1 < pending.size())
            next = pending.at(i + 1).item;
        if (!next)
            continue;
        entry.item->stackBefore(next);
        // The index keeps a stacking order of its own, so it is told the same neighbours as the
        // scene.
        m_itemIndex.orderBetween(entry.item, entry.previous, next);
    }
    updateScene();
}

void Canvas::showNodeSelection(CanvasItem *item)
{
    // Only a made, selectable item takes a selection: a map opened on selected nodes, or a
    // second view of them, shows them selected.
    const Document::DrawableNode *node = item->node();
    if (node && node->isSelected() && item->isVisible())
        item->handleIsSelectedChanged(node->id(), true);
}

// Does nothing for a link that already has an item. Unlike an idea, a link does not have the
// canvas measured here.
void Canvas::visitLink(LinkNode *link)
{
    if (!link || canvasLinkNodeFor(link))
        return;
    CanvasIdeaNode *from = nullptr;
    CanvasIdeaNode *to = nullptr;
    auto *item = new CanvasLinkNode(this, link);
    // While populating, a link can come before one of its ideas among the children; its item is
    // made all the same and waits for the missing end.
    if (findLinkEnds(link, from, to))
        item->setEndItems(from, to, true);
    else
        item->waitForEnds();
    addItem(item);
    m_itemIndex.insert(item);
    stackAsInDocument(item);
    showNodeSelection(item);
    if (item->isSelected())
        m_shownSelection.append(item);
    m_linkItems.append(item);
    m_linkIndex.insert(link->id(), item);
    emit linkCreated();
}

// Takes the first two neighbours on the link's layer. Both outputs are written even when the
// result is false: with a single neighbour, from may be set while to is null. An end whose idea
// has no item counts as missing too.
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

// True for direct children only, and not before setDocumentNode has made the connections; the
// constructor's node alone is not enough.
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

// Takes one item off the canvas for good. It is reported as leaving while it is still visible and
// registered, then dropped from the list, the hash, the index and the scene in turn.
void Canvas::removeItem(CanvasItem *item)
{
    if (!item)
        return;
    if (item->isVisible())
        noteItemLeft(item);
    if (CanvasIdeaNode *idea = item->asIdeaItem()) {
        m_ideaItems.removeAll(idea);
        // The id may by now belong to another item, whose entry must survive the removal of this
        // one.
        if (m_ideaIndex.value(item->nodeId()) == idea)
            m_ideaIndex.remove(item->nodeId());
    } else if (CanvasLinkNode *link = item->asLinkItem()) {
        m_linkItems.removeAll(link);
        if (m_linkIndex.value(item->nodeId()) == link)
            m_linkIndex.remove(item->nodeId());
    }
    m_itemIndex.remove(item);
    // The class name is needed: this method hides the one of the scene, and a plain call would
    // recurse.
    QGraphicsScene::removeItem(item);
    item->releaseFromCanvas();
    // The scene gives up ownership of an item it removes, so the canvas must delete it. Waiting
    // for the event loop lets callers that still hold the pointer finish.
    item->deleteLater();
}

// However many turns are noted within one step, a single pass over the links is queued. With this
// canvas as context, the call is dropped if the canvas is destroyed first.
void Canvas::noteTreeTurned()
{
    if (m_treeTurnPending)
        return;
    m_treeTurnPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the loop, so that a turn noted while the links are being worked out
            // queues another pass.
            m_treeTurnPending = false;
            for (CanvasLinkNode *item : canvasLinkNodes())
                item->setEndItems(item->fromItem(), item->toItem(), true);
        },
        Qt::QueuedConnection);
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
    // The item is only noted here, not removed, so a node that comes back before its turn in
    // removeOneStaleItem keeps it.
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
    // The mask must match exactly; a notice that combines this bit with others is passed over.
    if (!shapeNode || mask != Document::ShapeNode::ShapeReplacedMask)
        return;
    // Shapes are made anew rarely (a shape change or its undo), and then for many wearers.
    for (const QPointer<CanvasIdeaNode> &item : qAsConst(m_ideaIndex)) {
        const IdeaNode *idea = item ? item->idea() : nullptr;
        // Both the item and its idea hold a shape. An item that already has the idea's present one
        // is left alone, so only wearers of the replaced shape are told.
        if (idea && idea->shapeNodeId() == shapeNode->id() && idea->shape() != item->ShapeLib::ShapeClient::shape())
            item->handleShapeIDChanged();
    }
}

// Goes through the new selection, then through the items shown selected before. If the selection
// changes from A, B to B, C, the first loop turns B and C on; the second visits A and B and turns
// off only A, as B's node is still selected. That adds 4 to m_selectionVisits.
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

// Removes at most one item per call, so several noted items go over as many selection changes.
// Noted links have their turn only when no noted idea is left to remove.
void Canvas::removeOneStaleItem()
{
    for (QVector<QPointer<CanvasItem>> *noted : {&m_staleIdeaItems, &m_staleLinkItems}) {
        while (!noted->isEmpty()) {
            CanvasItem *item = noted->takeFirst().data();
            if (!item)
                continue;
            // Cleared before the checks, so that an item whose node came back can be noted again
            // if the node is deleted later.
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

// closeTitleEditors comes last because it also clears the document's selection.
void Canvas::finishEditing()
{
    setMode(NormalMode);
    selectedItemsTitleEditCloseAction();
    closeTitleEditors();
}

void Canvas::closeTitleEditors()
{
    suspendUpdates();
    closeTitleEditorsKeepingSelection();
    if (m_documentNode)
        m_documentNode->clearSelection();
    resumeUpdates();
}

// Walks a list of its own, since closing an editor can lead to noteTitleEditClosed, which changes
// m_openTitleEdits.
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
    // Items destroyed with their editor open leave null pointers behind, which are swept out here.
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

void Canvas::setExportRendering(bool on)
{
    for (CanvasIdeaNode *item : canvasIdeaNodes())
        item->setPaintFlag(on);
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
    // This toggles, so an idea that is already selected loses its selection.
    toggleSelection(item);
    // The null rectangle means the whole item, kept 50 pixels clear of the view's edges.
    item->ensureVisible(QRectF(), 50, 50);
}

// The selection belongs to the node. The item is not touched here; it follows when the document's
// selectionChanged reaches handleSelectionChanged.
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

// Empties the registries before deleting anything, so that whatever a dying item calls on the
// canvas finds no half-deleted neighbours there.
void Canvas::clearItems()
{
    // The rubber band's segments are scene items: they go below, with everything else.
    stopLinking();
    if (m_grid)
        m_grid->clearLines();
    // These copies hold guarded pointers: an item that goes along with another reads as null, and
    // deleting null does nothing.
    const QVector<QPointer<CanvasLinkNode>> links = m_linkItems;
    const QVector<QPointer<CanvasIdeaNode>> ideas = m_ideaItems;
    m_linkItems.clear();
    m_ideaItems.clear();
    m_linkIndex.clear();
    m_ideaIndex.clear();
    m_staleIdeaItems.clear();
    m_staleLinkItems.clear();
    m_itemIndex.clear();
    m_edgeItems.forget();
    m_looseItems.clear();
    // No real item count equals -1, so the loose items are looked for afresh the next time they
    // are needed.
    m_knownItemCount = -1;
    // Links go before the ideas they run between, so that no link outlives its ends.
    for (const QPointer<CanvasLinkNode> &item : links)
        delete item.data();
    for (const QPointer<CanvasIdeaNode> &item : ideas)
        delete item.data();
    // Deletes whatever else is left in the scene.
    clear();
}

} // namespace MMView
} // namespace Orvan
