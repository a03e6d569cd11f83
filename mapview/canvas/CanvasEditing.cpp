// The editing commands of the map's scene: new ideas of every kind, quick creation one
// idea after another, text turned into ideas, ordering, sizes and the selection's actions.

#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "core/Enums.h"
#include "editors/windows/DocUISubWindowWidget.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationHandle.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
namespace IdeaTypes = Document::IdeaNodeTypes;

namespace {
UIUtil::Vec2D vecOfScenePoint(const QPointF &p)
{
    return UIUtil::Vec2D(p.x(), p.y());
}
} // namespace

// --- idea creation ---

IdeaNode *Canvas::createIdea(int kind, const QPointF &scenePoint)
{
    if (isEditBlocked() || !m_documentNode)
        return nullptr;
    closeTitleEditors();
    const UIUtil::Vec2D at = vecOfScenePoint(mapPoint(scenePoint));
    Document::LayeredNode *parent = m_documentNode.data();
    IdeaNode *idea = nullptr;
    switch (kind) {
    case IdeaTypes::Hyperlink: idea = IdeaNode::addHyperlinkIdea(parent, layer(), at); break;
    case IdeaTypes::TOC: idea = IdeaNode::addTOCIdea(parent, layer(), at); break;
    case IdeaTypes::Bib: idea = IdeaNode::addBibIdea(parent, layer(), at); break;
    case IdeaTypes::BibRef: idea = IdeaNode::addBibRefIdea(parent, layer(), at); break;
    case IdeaTypes::Table: idea = IdeaNode::addTableIdea(parent, layer(), at); break;
    case IdeaTypes::LOT: idea = IdeaNode::addLOTIdea(parent, layer(), at); break;
    case IdeaTypes::Image: idea = IdeaNode::addImageIdea(parent, layer(), at, QImage(), QString()); break;
    case IdeaTypes::LOI: idea = IdeaNode::addLOIIdea(parent, layer(), at); break;
    default: idea = IdeaNode::addTextIdea(parent, layer(), at); break;
    }
    if (idea)
        idea->setSelected(true);
    return idea;
}

IdeaNode *Canvas::createTextIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::Text, scenePoint);
}

IdeaNode *Canvas::createHyperlinkIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::Hyperlink, scenePoint);
}

IdeaNode *Canvas::createTOCIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::TOC, scenePoint);
}

IdeaNode *Canvas::createBibIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::Bib, scenePoint);
}

IdeaNode *Canvas::createBibRefIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::BibRef, scenePoint);
}

IdeaNode *Canvas::createTableIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::Table, scenePoint);
}

IdeaNode *Canvas::createLOTIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::LOT, scenePoint);
}

IdeaNode *Canvas::createImageIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::Image, scenePoint);
}

IdeaNode *Canvas::createLOIIdea(const QPointF &scenePoint)
{
    return createIdea(IdeaTypes::LOI, scenePoint);
}

CanvasIdeaNode *Canvas::lastIdeaItem() const
{
    for (int i = m_ideaItems.size() - 1; i >= 0; --i) {
        if (CanvasIdeaNode *item = m_ideaItems.at(i).data())
            return item;
    }
    return nullptr;
}

CanvasIdeaNode *Canvas::showNewIdeaItem()
{
    CanvasIdeaNode *item = lastIdeaItem();
    if (!item || !item->node())
        return nullptr;
    item->node()->setSelected(true);
    // The item is made with only what places and shows it; an edit follows every change.
    item->ensureConnected();
    item->ensureVisible(QRectF(), 50, 50);
    return item;
}

void Canvas::editTitleOfNewIdea(CanvasIdeaNode *item)
{
    if (!item)
        return;
    // An editor of this idea closed empty takes the idea back again.
    m_newIdeaId = item->nodeId();
    keepDocumentCleanForNewIdea();
    item->showTitleEdit();
}

void Canvas::keepDocumentCleanForNewIdea()
{
    Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    if (doc && m_creationStartedClean && m_creationMacroStack)
        doc->setClean();
}

void Canvas::addTextIdeaAt(const QPointF &scenePoint)
{
    if (isEditBlocked())
        return;
    QPointF at = scenePoint;
    if (snapToGrid()) {
        const UIUtil::Vec2D snapped = snapPoint(vecOfScenePoint(at));
        at = QPointF(snapped.x, snapped.y);
    }
    const UIUtil::Vec2D ideal = vecOfScenePoint(mapPoint(at));
    const UIUtil::Vec2D spot = newIdeaSpot(IdeaTypes::Text, ideal, nullptr);
    IdeaNode *idea = createTextIdea(project(QPointF(spot.x, spot.y)));
    if (!idea)
        return;
    placeNewIdea(idea, ideal, nullptr, true);
    updateScene();
    editTitleOfNewIdea(showNewIdeaItem());
}

bool Canvas::isOneViewFullSize() const
{
    return owner() && owner()->isOneViewFullSize();
}

void Canvas::newIdeaCommand(const QString &stepText, IdeaNode *(Canvas::*create)(const QPointF &),
                            const QPointF &scenePoint, const QString &title, AfterNewIdea after)
{
    if (isEditBlocked())
        return;
    Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    const OrvanUtil::OperationHandle step =
        doc && doc->undoStack() ? doc->undoStack()->operation(stepText, false) : OrvanUtil::OperationHandle();
    IdeaNode *idea = (this->*create)(scenePoint);
    if (!idea)
        return;
    if (!title.isEmpty())
        idea->setTitle(title);
    if (idea->ideaType() == IdeaTypes::LOI)
        idea->setImageSet(0);
    // With its title it has its size: it keeps clear of what is there already.
    placeNewIdea(idea, vecOfScenePoint(mapPoint(scenePoint)), nullptr, title.isEmpty());
    updateScene();
    CanvasIdeaNode *item = showNewIdeaItem();
    if (!item)
        return;
    if (after == AfterNewIdea::OpenTitleEditor) {
        // Only an idea that comes without a title is taken back when its editor closes empty.
        if (title.isEmpty())
            m_newIdeaId = item->nodeId();
        item->showTitleEdit();
    } else if (after == AfterNewIdea::DoAction && isOneViewFullSize()) {
        item->doAction();
        // The window the new idea opened takes what is typed next as its name.
        if (DocUI::DocUISubWindowWidget *editor = item->floatingEditor())
            editor->focusTitle();
    }
}

void Canvas::newHyperlinkIdeaAt(const QPointF &scenePoint)
{
    newIdeaCommand(tr("Add Hyperlink Idea"), &Canvas::createHyperlinkIdea, scenePoint, tr("[Hyperlink]"),
                   AfterNewIdea::DoAction);
}

void Canvas::newTOCIdeaAt(const QPointF &scenePoint)
{
    newIdeaCommand(tr("Add Table of Contents Idea"), &Canvas::createTOCIdea, scenePoint, tr("Table of Contents"),
                   AfterNewIdea::OpenTitleEditor);
}

void Canvas::newBibIdeaAt(const QPointF &scenePoint)
{
    newIdeaCommand(tr("Add Bibliographic Idea"), &Canvas::createBibIdea, scenePoint, QString(),
                   AfterNewIdea::OpenTitleEditor);
}

void Canvas::newBibRefIdeaAt(const QPointF &scenePoint)
{
    // The step's text is kept as it stands: translations are found by it.
    newIdeaCommand(tr("Add Bibliographic Refence Idea"), &Canvas::createBibRefIdea, scenePoint,
                   tr("[Bibliographic Reference]"), AfterNewIdea::DoAction);
}

void Canvas::newTableIdeaAt(const QPointF &scenePoint)
{
    newIdeaCommand(tr("Add Table Idea"), &Canvas::createTableIdea, scenePoint, tr("[Table]"), AfterNewIdea::DoAction);
}

void Canvas::newLOTIdeaAt(const QPointF &scenePoint)
{
    newIdeaCommand(tr("Add List of Tables Idea"), &Canvas::createLOTIdea, scenePoint, tr("List of Tables"),
                   AfterNewIdea::Nothing);
}

void Canvas::newImageIdeaAt(const QPointF &scenePoint)
{
    newIdeaCommand(tr("Add Image Idea"), &Canvas::createImageIdea, scenePoint, tr("[Image]"), AfterNewIdea::DoAction);
}

void Canvas::newLOIIdeaAt(const QPointF &scenePoint)
{
    QString set = tr("Image");
    Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    Document::DocumentSettings *settings = doc ? doc->existingDocumentSettings() : nullptr;
    if (settings && settings->imageStyle() && !settings->imageStyle()->imageSetNames().isEmpty())
        set = settings->imageStyle()->imageSetNames().first();
    newIdeaCommand(tr("Add List of Images Idea"), &Canvas::createLOIIdea, scenePoint, tr("List of %1s").arg(set),
                   AfterNewIdea::DoAction);
}

// --- quick creation ---

QPolygonF Canvas::visibleSceneArea() const
{
    QGraphicsView *view = firstView();
    if (view && view->isVisible())
        return view->mapToScene(view->viewport()->rect());
    return QPolygonF(sceneRect());
}

bool Canvas::itemStandsAt(const QPointF &scenePoint) const
{
    return itemAt(scenePoint, QTransform()) != nullptr;
}

void Canvas::beginCreationMacro(const QString &text)
{
    endCreationMacro();
    Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    m_creationStartedClean = doc && !doc->isDirty();
    OrvanUtil::OperationStack *stack = doc ? doc->undoStack() : nullptr;
    if (!stack)
        return;
    stack->beginMacro(text);
    m_creationMacroStack = stack;
}

void Canvas::endCreationMacro()
{
    // Only the macro this canvas opened is ended: closing another would split a command's
    // own step.
    if (OrvanUtil::OperationStack *stack = m_creationMacroStack.data()) {
        // The new idea has its title now, and the size it gives it: it keeps clear of its
        // neighbours within the same step.
        Document::Node *made = m_newIdeaId.isNull() || !m_documentNode ? nullptr : m_documentNode->childById(m_newIdeaId);
        if (IdeaNode *idea = made ? IdeaNode::castFromNode(made) : nullptr) {
            if (!idea->title().isEmpty())
                settleNewIdea(idea);
        }
        stack->endMacro();
    }
    m_creationMacroStack.clear();
}

bool Canvas::newBrainstormIdeaAt(int x, int y, int size)
{
    bool found = false;
    const QPoint spot = findFreeSpot(x, y, size, found);
    if (!found)
        return false;
    if (isEditBlocked())
        return false;
    beginCreationMacro(tr("add text idea"));
    m_newIdeaId = QUuid();
    addTextIdeaAt(spot);
    if (m_newIdeaId.isNull()) {
        // Nothing was made: no macro may stay open waiting for an editor.
        endCreationMacro();
        return false;
    }
    return true;
}

bool Canvas::newBrainstormIdea(CanvasItem *item)
{
    CanvasIdeaNode *ideaItem = item ? item->asIdeaItem() : nullptr;
    if (ideaItem && ideaItem->idea()) {
        // The next idea goes below the one just typed, where the list a person types grows.
        const UIUtil::Vec2D at = project(nextIdeaSpot(ideaItem->idea()));
        setItemSelected(ideaItem, false);
        return newBrainstormIdeaAt(int(std::lround(at.x)), int(std::lround(at.y)), 0);
    }
    const QPointF centre = sceneRect().center();
    return newBrainstormIdeaAt(int(centre.x()), int(centre.y()), 0);
}

CanvasIdeaNode *Canvas::autoLinkSource() const
{
    return m_autoLinkSource.data();
}

void Canvas::setAutoLinkSource(CanvasIdeaNode *item)
{
    m_autoLinkSource = item;
}

bool Canvas::newLinkedBrainstormIdea()
{
    CanvasIdeaNode *source = m_autoLinkSource.data();
    if (!source || !source->idea())
        return false;
    source->idea()->emitTitleEditCloseAction();
    closeTitleEditors();
    IdeaNode *idea = addLinkedTextIdea(source->idea());
    if (!idea)
        return false;
    idea->setSelected(true);
    if (CanvasIdeaNode *item = canvasIdeaNodeFor(idea)) {
        m_newIdeaId = idea->id();
        keepDocumentCleanForNewIdea();
        item->ensureConnected();
        // The idea and its title editor are in view.
        item->ensureVisible(QRectF(), 50, 50);
    }
    idea->emitTitleEditAction(layer(), viewId());
    // The step stays open only for a title editor that closes it: with none open on the map
    // (no item yet, the title edited elsewhere) it closes here.
    CanvasIdeaNode *item = canvasIdeaNodeFor(idea);
    if (!item || !item->isTitleEditVisible())
        endCreationMacro();
    return true;
}

IdeaNode *Canvas::addLinkedTextIdea(IdeaNode *parent)
{
    if (!parent || isEditBlocked() || !m_documentNode)
        return nullptr;
    Document::LayeredNode *docNode = m_documentNode.data();
    beginCreationMacro(tr("add linked text idea"));
    const UIUtil::Vec2D ideal = newChildSpot(parent);
    IdeaNode *idea = IdeaNode::addTextIdea(
        docNode, layer(), isAutoArrange() ? parent->position(layer()) : newIdeaSpot(IdeaTypes::Text, ideal, parent));
    if (!idea) {
        endCreationMacro();
        return nullptr;
    }
    // An arranged map places the idea by its layout below.
    if (!isAutoArrange())
        placeNewIdea(idea, ideal, parent, true);
    docNode->setState(Document::Node::StatePrepared);
    Document::addLink(docNode, layer(), parent->id(), idea->id(), UIUtil::Vec2DList(), QUuid());
    docNode->setState(Document::Node::StateLive);
    if (!isAutoArrange()) {
        // Drawn from a picture or a table, the new idea takes the parent's place: its tree,
        // the old one below it now, is ordered from it.
        if (idea->isCentral(layer())) {
            Document::NeighbourOrder::updateNeighbourSequenceRecursive(idea, layer(), false);
        } else {
            Document::NeighbourOrder::updateSequenceInParent(idea, layer());
            // A branch laid out as a tree, list or other arrangement keeps it as it grows: the
            // new idea takes its place there. Only a star leaves its ideas where they are put.
            if (parent->subtreeLayout(layer()) != Global::Enums::SubtreeLayoutStar)
                parent->branchTop(layer(), parent->subtreeLayout(layer()))->arrangeBranch(layer(), true);
        }
    } else {
        if (Global::Enums::isSimpleListLayout(parent->subtreeLayout(layer())))
            Document::NeighbourOrder::updateSequenceInParent(idea, layer());
        int priority = 1;
        for (IdeaNode *child : parent->subtreeIdeas(layer(), true)) {
            if (child != idea)
                child->setPriority(layer(), priority++);
        }
        idea->setPriority(layer(), priority);
        arrangeAround(idea);
    }
    return idea;
}

void Canvas::arrangeAround(IdeaNode *idea)
{
    if (!idea)
        return;
    if (IdeaNode *central = idea->centralIdea(layer()))
        central->autoArrangeSubtree(layer(), false, 0);
}

// --- text into ideas ---

void Canvas::insertIdea(const QString &text, const QPointF &scenePoint)
{
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    IdeaNode *idea = createTextIdea(scenePoint);
    if (!idea)
        return;
    QString title = text.trimmed().toHtmlEscaped();
    title.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    idea->setTitle(title);
    idea->setText(QStringLiteral("<html>%1</html>").arg(title));
}

void Canvas::insertIdeas(const QStringList &lines)
{
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    static const QRegularExpression wordAndRest(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\w+)\\s*[\\-\\:\\;]\\s*(.*)")));
    for (const QString &line : lines) {
        if (line.simplified().isEmpty())
            continue;
        if (!newBrainstormIdea(nullptr))
            return;
        CanvasIdeaNode *item = lastIdeaItem();
        IdeaNode *idea = item ? item->idea() : nullptr;
        if (idea) {
            const QRegularExpressionMatch match = wordAndRest.match(line);
            if (match.hasMatch()) {
                idea->setTitle(match.captured(1).trimmed());
                idea->setText(QStringLiteral("<html>%1</html>").arg(match.captured(2).trimmed().toHtmlEscaped()));
            } else {
                idea->setTitle(line);
            }
        }
        // Each line is its own step: the idea with its title; closing the editor ends it.
        if (item)
            item->hideTitleEdit(false);
        endCreationMacro();
    }
}

// --- deletion, order and size ---

void Canvas::deleteNode(Document::Node *node)
{
    if (!node || isEditBlocked() || !m_documentNode)
        return;
    suspendUpdates();
    m_documentNode->deleteChild(node);
    resumeUpdates();
    updateScene();
}

namespace {
// The idea items the item overlaps, by their shapes.
QList<CanvasIdeaNode *> overlappedIdeaItems(CanvasIdeaNode *item)
{
    QList<CanvasIdeaNode *> out;
    for (QGraphicsItem *other : item->collidingItems(Qt::IntersectsItemShape)) {
        if (other->type() == CanvasIdeaNode::Type)
            out.append(static_cast<CanvasIdeaNode *>(other));
    }
    return out;
}
} // namespace

// A selected idea stands above every other item while it is selected, so the ideas are
// compared by the depth they keep on the layer, not by where the selection put them.
void Canvas::moveToFront()
{
    moveInDepth(true);
}

void Canvas::moveToBack()
{
    moveInDepth(false);
}

void Canvas::moveInDepth(bool toFront)
{
    CanvasIdeaNode *item = singleSelectedIdeaItem();
    IdeaNode *idea = item ? item->idea() : nullptr;
    Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
    if (!idea || isEditBlocked())
        return;
    const OrvanUtil::OperationHandle step =
        doc && doc->undoStack()
            ? doc->undoStack()->operation(toFront ? tr("move idea to front") : tr("move idea to back"), false)
            : OrvanUtil::OperationHandle();
    CanvasIdeaNode *extreme = nullptr;
    for (CanvasIdeaNode *other : overlappedIdeaItems(item)) {
        if (!other->idea())
            continue;
        const double z = other->idea()->z(layer());
        if (!extreme || (toFront ? z > extreme->idea()->z(layer()) : z < extreme->idea()->z(layer())))
            extreme = other;
    }
    if (extreme) {
        const double own = idea->z(layer());
        const double other = extreme->idea()->z(layer());
        if (toFront ? own <= other : own >= other) {
            const int offset = toFront ? 1 : -1;
            item->setZValue(extreme->zValue() + offset);
            idea->setZ(layer(), int(other) + offset);
        }
    }
    updateScene();
}

void Canvas::enlargeSelectedItems()
{
    for (CanvasIdeaNode *item : selectedCanvasIdeaNodes())
        item->enlarge();
}

void Canvas::shrinkSelectedItems()
{
    for (CanvasIdeaNode *item : selectedCanvasIdeaNodes())
        item->shrink();
}

void Canvas::titleFitSelectedItems()
{
    for (CanvasIdeaNode *item : selectedCanvasIdeaNodes()) {
        // The fit measures the title the item holds: it reads its idea first.
        item->ensureConnected();
        item->fitText();
    }
}

// --- the selection's actions ---

namespace {
// The live selected nodes of the document node, copied: an action may change the selection.
QVector<Document::Node *> selectedNodesOf(Document::LayeredNode *documentNode)
{
    QVector<Document::Node *> out;
    if (!documentNode)
        return out;
    for (const QPointer<Document::Node> &node : documentNode->selectionList()) {
        if (node && node->isSelected())
            out.append(node.data());
    }
    return out;
}
} // namespace

void Canvas::selectedItemsAction()
{
    for (Document::Node *node : selectedNodesOf(m_documentNode.data())) {
        if (IdeaNode *idea = IdeaNode::castFromNode(node))
            idea->doAction(layer(), viewId());
    }
}

void Canvas::selectedItemsEditAction()
{
    for (Document::Node *node : selectedNodesOf(m_documentNode.data())) {
        if (IdeaNode *idea = IdeaNode::castFromNode(node))
            idea->editAction(layer(), viewId());
    }
}

void Canvas::selectedItemsEditCloseAction()
{
    for (Document::Node *node : selectedNodesOf(m_documentNode.data())) {
        if (IdeaNode *idea = IdeaNode::castFromNode(node))
            idea->closeAction(layer(), viewId());
    }
}

void Canvas::selectedItemsTitleEditAction()
{
    if (isEditBlocked())
        return;
    for (Document::Node *node : selectedNodesOf(m_documentNode.data())) {
        if (auto *drawable = qobject_cast<Document::DrawableNode *>(node)) {
            // An item follows its node's title-edit action once it is connected.
            if (CanvasItem *item = canvasItemWithId(drawable->id()))
                item->ensureConnected();
            drawable->emitTitleEditAction(layer(), viewId());
        }
    }
}

void Canvas::selectedItemsTitleEditCloseAction()
{
    for (Document::Node *node : selectedNodesOf(m_documentNode.data())) {
        if (auto *drawable = qobject_cast<Document::DrawableNode *>(node))
            drawable->emitTitleEditCloseAction();
    }
}

// --- title editors closing during quick creation ---

void Canvas::handleTitleEditClosed(CanvasItem *item)
{
    if (!item)
        return;
    discardNewIdea(item, false);
}

void Canvas::handleTitleEditClosedByReturn(CanvasItem *item)
{
    if (!item)
        return;
    discardNewIdea(item, true);
}

void Canvas::discardNewIdea(CanvasItem *item, bool byReturn)
{
    const QPointer<CanvasItem> guard(item);
    const bool wasNew = !m_newIdeaId.isNull() && item->nodeId() == m_newIdeaId;
    if (wasNew)
        m_newIdeaId = QUuid();
    Document::DrawableNode *node = item->node();
    const QString title = node ? node->title() : item->title();
    const int startMode = mode();
    if ((startMode == CreateIdeasMode || startMode == CreateLinkedIdeasMode) && title.isEmpty()) {
        CanvasIdeaNode *source = m_autoLinkSource.data();
        if (startMode == CreateLinkedIdeasMode && isAutoArrange() && source && source->idea())
            arrangeAround(source->idea());
        setMode(NormalMode);
    }
    CanvasIdeaNode *ideaItem = guard ? guard->asIdeaItem() : nullptr;
    // Only the idea that this canvas just made is taken back: an older idea without a title
    // keeps its place, and the step below it stays.
    if (ideaItem && ideaItem->idea() && ideaItem->idea()->title().isEmpty() && wasNew) {
        Document::DocumentObj *doc = m_documentNode ? m_documentNode->document() : nullptr;
        if (doc && doc->undoStack()) {
            doc->undoStack()->undo();
            // The idea is gone for good: Redo must not bring it back, and no empty step
            // stays behind for Undo to take.
            doc->undoStack()->discardRedo();
            if (m_creationStartedClean)
                doc->setClean();
        }
        if (byReturn)
            m_returnGuard = true;
        return;
    }
    if (!byReturn || !guard)
        return;
    if (startMode == CreateIdeasMode && mode() == CreateIdeasMode) {
        IdeaNode *idea = ideaItem ? ideaItem->idea() : nullptr;
        if (idea && (idea->ideaType() == IdeaTypes::BibRef || idea->ideaType() == IdeaTypes::Hyperlink)) {
            if (isOneViewFullSize())
                idea->editAction(layer(), viewId());
        } else if (!newBrainstormIdea(guard.data())) {
            QApplication::beep();
        }
    } else if (startMode == CreateLinkedIdeasMode && mode() == CreateLinkedIdeasMode) {
        if (!newLinkedBrainstormIdea())
            QApplication::beep();
    }
}

} // namespace MMView
} // namespace Orvan
