// The map's structure commands: central ideas, subtree layouts and their arrangement,
// orientation and renumbering, mirroring and turning ideas, link directions and shapes, link
// points, scaling, converting an idea's kind and splitting a text idea by its paragraphs.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"
#include "mapview/view/CanvasView.h"

#include <QAction>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace Orvan {
namespace MMView {

using Document::DrawableNode;
using Document::IdeaNode;
using Document::LinkNode;
using Document::Node;
namespace Enums = Global::Enums;
namespace IdeaKinds = Document::IdeaNodeTypes;

namespace {

// Scale factors this close to 1 come from the jitter of a pinch, not from a wish to resize.
bool isNoScale(double factor)
{
    // Both bounds are open: 1.01 counts as no scaling, while 0.98 and 1.02 themselves still scale.
    return factor > 0.98 && factor < 1.02;
}

// Whether the idea heads a subtree of its own on some layer: splitting it would leave its
// sub-ideas under an empty idea.
bool hasSubIdeas(const IdeaNode *idea, int layers)
{
    // One layer with a count of 2 or more is enough to stop the split, even if that layer is not
    // the one in view.
    for (int layer = 0; layer < layers; ++layer) {
        if (idea->subtreeIdeaCount(layer) >= 2)
            return true;
    }
    return false;
}

// The paragraphs of the HTML text, each as HTML of its own; blank ones as empty strings.
QStringList paragraphsOf(const QString &html)
{
    QTextDocument scratch;
    scratch.setHtml(html);
    QStringList paragraphs;
    // A blank block still takes a place in the list. Three blocks "A", blank and "B" give three
    // entries with the middle one empty, which splitIdeas() counts but does not turn into an idea.
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        if (block.text().simplified().isEmpty()) {
            paragraphs.append(QString());
            continue;
        }
        // A cursor made from a block stands at its start; moving to the end with the anchor kept
        // selects the block's text without the paragraph break. Taking the selection as HTML keeps
        // the character formatting that block.text() would lose.
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        paragraphs.append(cursor.selection().toHtml());
    }
    return paragraphs;
}

} // namespace

// --- geometry of ideas and links ---

void MindmapViewImpl::mirrorHorizontal()
{
    if (isEditBlocked())
        return;
    // The step must be a named local: it lives until the function returns and so spans the whole
    // loop, which makes flipping several ideas one step. The other commands here that build a
    // SelectionCommand before their loop rely on the same thing.
    const SelectionCommand step(this, tr("mirror left-right"));
    for (IdeaNode *idea : selectedIdeas())
        idea->flipHorizontally();
}

void MindmapViewImpl::mirrorVertical()
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("mirror up-down"));
    for (IdeaNode *idea : selectedIdeas())
        idea->flipVertically();
}

void MindmapViewImpl::rotateClockwise()
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("rotate clockwise"));
    for (IdeaNode *idea : selectedIdeas())
        idea->rotateWMatrix(90);
}

void MindmapViewImpl::rotateCounterClockwise()
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("rotate counter-clockwise"));
    for (IdeaNode *idea : selectedIdeas())
        idea->rotateWMatrix(-90);
}

void MindmapViewImpl::reverseLinkDirection()
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("reverse link direction"));
    for (LinkNode *link : selectedLinks())
        link->toggleDirection();
}

void MindmapViewImpl::turnLinkIntoCurve()
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("turn links into curves"));
    for (LinkNode *link : selectedLinks())
        link->setLineStyle(Enums::LineStyleSpline);
}

void MindmapViewImpl::turnLinkIntoPolygon()
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("turn curved links into polygons"));
    for (LinkNode *link : selectedLinks())
        link->setLineStyle(Enums::LineStylePolygon);
}

void MindmapViewImpl::scale(double factor)
{
    if (isEditBlocked())
        return;
    // Jitter is flattened to exactly 1.0 and the loop still runs with that factor. Without this,
    // small factors would add up over a gesture: ten calls with 1.01 multiply to about 1.10.
    if (isNoScale(factor))
        factor = 1.0;
    suspendCanvasUpdates();
    for (DrawableNode *node : selectedNodes(Node::DrawableNodeType)) {
        if (IdeaNode *idea = IdeaNode::castFromNode(node))
            idea->scaleWMatrix(factor);
        else if (LinkNode *link = LinkNode::toLinkNode(node))
            link->stepLineWidth(factor);
    }
    resumeCanvasUpdates();
}

// --- link points: each removal is its own step ---

void MindmapViewImpl::removeLinkPoint(double x, double y)
{
    // Only reference links lose a point; other selected links are passed over. The coordinates are
    // in the same system as the point contextMenuMapPoint() returns, since the context menu
    // command passes that on unchanged.
    suspendCanvasUpdates();
    for (LinkNode *link : selectedLinks()) {
        if (link->isReference())
            link->removeNearestControlPoint(UIUtil::Vec2D(x, y));
    }
    resumeCanvasUpdates();
}

void MindmapViewImpl::removeLinkPoint()
{
    suspendCanvasUpdates();
    for (LinkNode *link : selectedLinks()) {
        if (link->isReference())
            link->removeShortestCornerPoint();
    }
    resumeCanvasUpdates();
}

void MindmapViewImpl::removeVertexToSelectedLinkAtContextMenuPos()
{
    if (!m_canvasView)
        return;
    suspendCanvasUpdates();
    const QPointF at = contextMenuMapPoint();
    removeLinkPoint(at.x(), at.y());
    resumeCanvasUpdates();
}

// --- central ideas, orientation and layouts ---

void MindmapViewImpl::setIsCentral()
{
    if (isEditBlocked())
        return;
    const int layer = currentLayer();
    // Read once before the loop, so the ideas in this step are treated alike; without a canvas
    // nothing is arranged.
    const bool arrange = m_canvas && m_canvas->isAutoArrange();
    const SelectionCommand step(this, tr("set as central idea"));
    for (IdeaNode *idea : selectedIdeas()) {
        idea->setIsCentral(layer, true);
        emitLogMessage(2, tr("Setting %1 as central idea on layer %2").arg(idea->title()).arg(layer));
        idea->emitSetAsRotationCenter(layer);
        // The arrangement runs after setIsCentral(), so it lays out the subtree with the idea
        // already marked as central.
        if (arrange)
            idea->autoArrangeSubtree(layer, false, 0);
    }
}

void MindmapViewImpl::setOrientation(Enums::Orientation orientation)
{
    if (isEditBlocked())
        return;
    const int layer = currentLayer();
    const SelectionCommand step(this, tr("set orientation"));
    for (IdeaNode *idea : selectedIdeas())
        idea->setOrientation(layer, orientation);
}

void MindmapViewImpl::setRenumberOrientation(Enums::Orientation orientation)
{
    if (isEditBlocked())
        return;
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    const SelectionCommand step(this, tr("Change renumbering orientation"), SelectionCommand::Simple, true);
    const int layer = currentLayer();
    for (IdeaNode *root : selectedIdeas()) {
        // Reference links can close a cycle inside the subtree: each idea is set once.
        QSet<QUuid> visited;
        // Walks from the root in outline order until the next step is null or an idea seen before.
        // A repeat ends the walk rather than being skipped: A, B, C and then A again sets three
        // ideas. The set is new for each root, so overlapping selected subtrees are each walked
        // from their own root.
        for (IdeaNode *idea = root; idea && !visited.contains(idea->id());
             idea = idea->stepInOutlineOrder(layer, root, true)) {
            visited.insert(idea->id());
            idea->setOrientation(layer, orientation);
        }
    }
}

void MindmapViewImpl::setRenumberClockwise()
{
    setRenumberOrientation(Enums::OrientationClockwise);
}

void MindmapViewImpl::setRenumberCounterClockwise()
{
    setRenumberOrientation(Enums::OrientationCounterClockwise);
}

// The shared body of the layout commands below, which differ only in the value they pass. With a
// selection it works on the selected visible ideas, otherwise on the central ideas of the current
// layer. The inner braces end the step before the scene rectangle is adjusted and
// selectionChanged() is sent.
void MindmapViewImpl::setSubtreeLayout(Enums::SubtreeLayout layout)
{
    if (isEditBlocked())
        return;
    const int layer = currentLayer();
    {
        const SelectionCommand step(this, tr("set subtree layout"), SelectionCommand::Batched);
        QVector<IdeaNode *> ideas;
        if (!hasSelection()) {
            ideas = IdeaNode::centralIdeas(layer, m_documentNode.data());
        } else {
            // Deepest first, so that a parent lays out a child that has its final shape;
            // among equal levels the later-selected idea comes first.
            for (IdeaNode *idea : selectedVisibleIdeas()) {
                const int level = idea->level(layer);
                int at = 0;
                // The list is kept in falling order of level, and stopping at an equal level puts
                // the new idea in front of it. Selected levels 1, 3, 2, 3 become 3, 3, 2, 1, with
                // the fourth selected idea first.
                while (at < ideas.size() && ideas.at(at)->level(layer) > level)
                    ++at;
                ideas.insert(at, idea);
            }
        }
        for (IdeaNode *idea : ideas)
            idea->changeSubtreeLayout(layer, layout, false);
        if (Document::DocumentObj *doc = document())
            doc->setIsDirty(true);
    }
    if (m_canvas)
        m_canvas->adjustSceneRect();
    // The ribbon shows the new layout even when the selection stayed the same.
    emit selectionChanged();
}

void MindmapViewImpl::setSubtreeLayoutStar()
{
    setSubtreeLayout(Enums::SubtreeLayoutStar);
}

void MindmapViewImpl::setSubtreeLayoutTopDown()
{
    setSubtreeLayout(Enums::SubtreeLayoutTopDown);
}

void MindmapViewImpl::setSubtreeLayoutBottomUp()
{
    setSubtreeLayout(Enums::SubtreeLayoutBottomUp);
}

void MindmapViewImpl::setSubtreeLayoutLeftToRight()
{
    setSubtreeLayout(Enums::SubtreeLayoutLeftToRight);
}

void MindmapViewImpl::setSubtreeLayoutRightToLeft()
{
    setSubtreeLayout(Enums::SubtreeLayoutRightToLeft);
}

void MindmapViewImpl::setSubtreeLayoutSimpleListLeft()
{
    setSubtreeLayout(Enums::SubtreeLayoutSimpleListLeft);
}

void MindmapViewImpl::setSubtreeLayoutSimpleListRight()
{
    setSubtreeLayout(Enums::SubtreeLayoutSimpleListRight);
}

void MindmapViewImpl::setSubtreeLayoutSimpleListAlternating()
{
    setSubtreeLayout(Enums::SubtreeLayoutSimpleListAlternating);
}

void MindmapViewImpl::setSubtreeLayoutSideways()
{
    setSubtreeLayout(Enums::SubtreeLayoutSideways);
}

void MindmapViewImpl::setSubtreeLayoutSandwich()
{
    setSubtreeLayout(Enums::SubtreeLayoutSandwich);
}

void MindmapViewImpl::selectedIdeasArrange()
{
    const int layer = currentLayer();
    const SelectionCommand step(this, tr("Auto-Arrange Branches"), SelectionCommand::Simple, true);
    for (IdeaNode *idea : selectedIdeas())
        idea->autoArrangeSubtree(layer, false, 0);
}

// --- kinds and splitting ---

void MindmapViewImpl::selectedItemsConvertNode(IdeaNodeType kind)
{
    if (isEditBlocked() || !m_documentNode || m_documentNode->selectedCount() != 1)
        return;
    const QVector<IdeaNode *> ideas = selectedIdeas();
    // The one selected node may be a link, so a count of 1 does not promise an idea, and
    // constFirst() below needs a list that is not empty.
    if (ideas.isEmpty())
        return;
    const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
    IdeaNode *idea = ideas.constFirst();
    const int from = idea->ideaType();
    // Kind k is allowed when all its bits lie in the conversion mask of the current kind.
    if (!IdeaKinds::canConvertTo(from, kind))
        return;
    const SelectionCommand step(this, tr("convert idea from %1 to %2")
                                          .arg(IdeaKinds::displayName(from), IdeaKinds::displayName(kind)));
    idea->convertTo(kind);
}

void MindmapViewImpl::onConvertSelectedItemsTriggered(bool)
{
    // sender() is null when the slot is called directly rather than by a signal, and the cast
    // gives null for a sender that is no QAction; both end here.
    const auto *action = qobject_cast<const QAction *>(sender());
    if (!action)
        return;
    // toInt() on missing data would give 0 and pass for a kind, so only data stored as an int goes
    // through.
    if (action->data().type() == QVariant::Int)
        selectedItemsConvertNode(IdeaNodeType(action->data().toInt()));
}

// Turns each non-blank paragraph of a selected text idea into a linked text idea, then empties the
// source. Ideas of another kind, with sub-ideas on some layer or with fewer than two paragraphs
// are passed over. The step is made inside the loop, so splitting two ideas gives two steps.
void MindmapViewImpl::splitIdeas()
{
    const int layer = currentLayer();
    const int layers = m_documentNode ? m_documentNode->noOfLayers() : 1;
    for (IdeaNode *idea : selectedIdeas()) {
        if (idea->ideaType() != IdeaKinds::Text || hasSubIdeas(idea, layers))
            continue;
        const QStringList paragraphs = paragraphsOf(idea->text());
        if (paragraphs.size() < 2)
            continue;
        // The canvas changes the map while the parts are made. The QPointer turns null if the
        // source idea is deleted meanwhile, and the tests on it then skip the remaining work.
        const QPointer<IdeaNode> source(idea);
        const SelectionCommand step(this, tr("split idea"));
        const UIUtil::MouseCursorHandle cursor(Qt::WaitCursor);
        for (const QString &paragraph : paragraphs) {
            if (paragraph.isEmpty() || !m_canvas || !source)
                continue;
            IdeaNode *part = m_canvas->addLinkedTextIdea(source.data());
            // The canvas keeps its creation step open for a title editor; this idea has none.
            m_canvas->endCreationMacro();
            // Tested only after the creation macro is ended, so a creation that yields no idea
            // does not leave it open.
            if (!part)
                continue;
            part->setHasSeparateTitle(false);
            part->setText(paragraph);
            part->setShowTitleInTextView(layer, false);
        }
        // The source is emptied last, once the parts are made. The paragraphs were copied up
        // front, so nothing more is read from its text.
        if (source)
            source->setText(QString());
    }
}

} // namespace MMView
} // namespace Orvan
