// The map's style commands: colours, fill style, line width, link arrows, directions, line
// styles, colour algorithms, title places, automatic colours and shapes, each one named undo
// step over the selection, or a new document default when nothing is selected.

#include "mapview/frame/MindmapViewImpl.h"

#include "core/StyleKeyTables.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/ShapeNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"

#include <QSet>

namespace Orvan {
namespace MMView {

using Document::DrawableNode;
using Document::IdeaNode;
using Document::LinkNode;
using Document::Node;
using Kinds = Document::IdeaNodeTypes::IdeaNodeType;
namespace Enums = Global::Enums;

namespace {
// Defaults set with nothing selected go to this one idea kind. setDefaultIdeaStyleFromIdea instead
// writes to the kind of the idea it copies from.
constexpr Kinds kTextIdea = Document::IdeaNodeTypes::Text;
} // namespace

// The code is a node type filter handed on to selectedNodes. The search stops at the first blank
// title, and an empty selection gives false.
bool MindmapViewImpl::selectionHasEmptyTitle(int code) const
{
    for (const DrawableNode *node : selectedNodes(code)) {
        if (node->title().isEmpty())
            return true;
    }
    return false;
}

// Collects the central ideas first and lays them out afterwards, so a branch with several selected
// ideas is arranged once. Three selected ideas, two of them under the same central idea, give two
// layouts. Ideas without a central idea on the current layer are passed over.
void MindmapViewImpl::rearrangeSelectedCentralIdeas()
{
    const int layer = currentLayer();
    QVector<IdeaNode *> centrals;
    for (IdeaNode *idea : selectedIdeas()) {
        IdeaNode *central = idea->centralIdea(layer);
        if (central && !centrals.contains(central))
            centrals.append(central);
    }
    for (IdeaNode *central : centrals)
        central->autoArrangeSubtree(layer, false, 0);
}

// --- colours, fill, width ---

void MindmapViewImpl::setFillColor(const QColor &colour)
{
    // The style commands test for blocked editing before they build the SelectionCommand, so a
    // blocked call opens no undo step and leaves the canvas updates alone.
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change fill color"));
    if (!hasSelection()) {
        if (m_ideaMapStyle)
            m_ideaMapStyle->setDefaultIdeaFillColor(kTextIdea, colour);
        return;
    }
    for (DrawableNode *node : selectedNodes(Node::DrawableNodeType)) {
        // A hand-picked fill ends automatic filling for the item, and the flag goes off before the
        // colour is stored. The automatic text colour flag is left as it was, unlike in
        // setUseAutomaticFillColor, which switches both.
        if (node->useAutomaticFillColor())
            node->setAutomaticFillColor(false);
        node->setFillColor(colour);
    }
}

// The number must be a valid FillStyle value, since the cast does not check it. Items take the
// plain number, the map style the enum.
void MindmapViewImpl::setFillStyle(int style)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change fill style"));
    const auto fillStyle = UIUtil::FillStyleEnum::FillStyle(style);
    // There are three outcomes. With no selection only the default changes; with titled items only
    // the items change; with at least one untitled item among them both change. Two titled ideas
    // and one blank one therefore all get the style, and new text ideas get it too.
    if (hasSelection()) {
        for (DrawableNode *node : selectedNodes(Node::DrawableNodeType))
            node->setFillStyle(style);
        // An untitled item shows the style as the look of new ideas would.
        if (!selectionHasEmptyTitle(Node::DrawableNodeType))
            return;
    }
    if (m_ideaMapStyle)
        m_ideaMapStyle->setDefaultIdeaFillStyle(kTextIdea, fillStyle);
}

// Reaches ideas only. The document default is set just when nothing at all is selected, so a
// selection made up of links changes neither an item nor the default.
void MindmapViewImpl::setIdeaLineColor(const QColor &colour)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change idea outline color"));
    if (!hasSelection()) {
        if (m_ideaMapStyle)
            m_ideaMapStyle->setDefaultIdeaLineColor(colour);
        return;
    }
    for (IdeaNode *idea : selectedIdeas())
        idea->setLineColor(colour);
}

// Runs through setIdeaLineColor, so with nothing selected a fully transparent outline becomes the
// default for ideas.
void MindmapViewImpl::setLineColorToTransparent()
{
    if (isEditBlocked())
        return;
    setIdeaLineColor(QColor(Qt::transparent));
}

// The two branches differ in reach: a selection sets the width on ideas and links alike, while
// without one only the default width of links changes.
void MindmapViewImpl::setItemLineWidth(int width)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change line width"));
    if (!hasSelection()) {
        if (m_ideaMapStyle)
            m_ideaMapStyle->setDefaultLinkLineWidth(width);
        return;
    }
    for (DrawableNode *node : selectedNodes(Node::DrawableNodeType))
        node->setLineWidth(width);
}

void MindmapViewImpl::setLineColor(const QColor &colour)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change line color"));
    if (!hasSelection()) {
        if (m_ideaMapStyle)
            m_ideaMapStyle->setDefaultLinkLineColor(colour);
        return;
    }
    // The picked colour is paired with LinkLineColorNone, so that the link does not stay on a
    // gradient or on a colour taken from one of its ideas. The default branch above changes the
    // colour alone and leaves the default algorithm as it is.
    for (LinkNode *link : selectedLinks()) {
        link->setLineColor(colour);
        link->setLinkLineColorAlgorithm(Enums::LinkLineColorNone);
    }
}

// --- links ---

void MindmapViewImpl::setLinkArrowStyle(Enums::ArrowStyle style)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change link arrow style"));
    if (!hasSelection()) {
        if (m_ideaMapStyle)
            m_ideaMapStyle->setDefaultLinkArrowStyle(style);
        return;
    }
    for (LinkNode *link : selectedLinks())
        link->setArrowStyle(style);
}

void MindmapViewImpl::setLinkDirection(Enums::Direction direction)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change link direction"));
    if (!hasSelection()) {
        if (m_ideaMapStyle)
            m_ideaMapStyle->setDefaultLinkDirection(direction);
        return;
    }
    for (LinkNode *link : selectedLinks())
        link->setDirection(direction);
}

// Both properties change under one step, so a single undo takes them back together.
void MindmapViewImpl::setLinkDirectionAndArrowStyle(Enums::Direction direction, Enums::ArrowStyle style)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change link direction and arrow style"));
    if (!hasSelection()) {
        if (m_ideaMapStyle) {
            m_ideaMapStyle->setDefaultLinkDirection(direction);
            m_ideaMapStyle->setDefaultLinkArrowStyle(style);
        }
        return;
    }
    for (LinkNode *link : selectedLinks()) {
        link->setDirection(direction);
        link->setArrowStyle(style);
    }
}

// Works on selected links only and sets no default when nothing is selected; the default algorithm
// has its own setter, setDefaultLinkLineColorAlgorithm.
void MindmapViewImpl::setLinkLineColorAlgorithm(Enums::LinkLineColorAlgorithm algorithm)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change link color algorithm"));
    for (LinkNode *link : selectedLinks())
        link->setLinkLineColorAlgorithm(algorithm);
}

void MindmapViewImpl::setLinkLineStyle(Enums::LineStyle style)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change link style"));
    const int layer = currentLayer();
    // Links in the selection are styled directly, while an idea passes the style on to the links
    // below it. A link reached both ways is simply given the same style twice.
    for (DrawableNode *node : selectedNodes(Node::DrawableNodeType)) {
        if (Node::hasType(node->nodeType(), Node::LinkNodeType)) {
            static_cast<LinkNode *>(node)->setLineStyle(style);
            continue;
        }
        // A selected idea restyles the links of its branch, not its own up link.
        const QList<IdeaNode *> subtree = static_cast<IdeaNode *>(node)->subtreeIdeas(layer, false);
        // Counting starts at 1 because the idea itself stands first in the list. For an idea A
        // with children B and C the list is A, B, C, so the up links of B and C change and that of
        // A stays. An idea with no up link on this layer is skipped.
        for (int i = 1; i < subtree.size(); ++i) {
            if (LinkNode *up = subtree.at(i)->upLink(layer))
                up->setLineStyle(style);
        }
    }
}

void MindmapViewImpl::setLinkTitleFillColorAlgorithm(Enums::LinkTitleFillColorAlgorithm algorithm)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change title fill color algorithm"));
    for (LinkNode *link : selectedLinks())
        link->setTitleFillColorAlgorithm(algorithm);
}

// As with the other link title settings, only selected links change; without a selection there is
// no default to fall back on here.
void MindmapViewImpl::setLinkTitleLocation(Enums::LinkTitleLocation location)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change link title location"));
    for (LinkNode *link : selectedLinks())
        link->setTitleLocation(location);
}

// The flag also picks the undo text, so the undo list tells the two directions apart.
void MindmapViewImpl::setUseGraduatedLineWidth(bool on)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, on ? tr("change link to graduated line width")
                                         : tr("change link to use constant line width"));
    for (LinkNode *link : selectedLinks())
        link->setUseGraduatedLineWidth(on);
}

// The forms without arguments, here and below, only fix a value. The edit check and the undo step
// stay in the method that takes the parameter, so a change to either belongs there.
void MindmapViewImpl::setUseGraduatedLineWidth()
{
    setUseGraduatedLineWidth(true);
}

void MindmapViewImpl::setDontUseGraduatedLineWidth()
{
    setUseGraduatedLineWidth(false);
}

void MindmapViewImpl::setLinkLineColorAlgorithmNone()
{
    setLinkLineColorAlgorithm(Enums::LinkLineColorNone);
}

void MindmapViewImpl::setLinkLineColorAlgorithmGradient()
{
    setLinkLineColorAlgorithm(Enums::LinkLineColorGradient);
}

void MindmapViewImpl::setLinkLineColorAlgorithmUpIdea()
{
    setLinkLineColorAlgorithm(Enums::LinkLineColorUpIdea);
}

void MindmapViewImpl::setLinkLineColorAlgorithmDownIdea()
{
    setLinkLineColorAlgorithm(Enums::LinkLineColorDownIdea);
}

void MindmapViewImpl::setLinkLineStyleNormal()
{
    setLinkLineStyle(Enums::LineStylePolygon);
}

void MindmapViewImpl::setLinkLineStyleOrganic()
{
    setLinkLineStyle(Enums::LineStyleOrganic);
}

void MindmapViewImpl::setLinkTitleFillColorAlgorithmNone()
{
    setLinkTitleFillColorAlgorithm(Enums::LinkTitleFillColorNone);
}

void MindmapViewImpl::setLinkTitleFillColorAlgorithmLink()
{
    setLinkTitleFillColorAlgorithm(Enums::LinkTitleFillColorLink);
}

void MindmapViewImpl::setLinkTitleFillColorAlgorithmCanvas()
{
    setLinkTitleFillColorAlgorithm(Enums::LinkTitleFillColorCanvas);
}

void MindmapViewImpl::setLinkTitleLocationCentered()
{
    setLinkTitleLocation(Enums::LinkTitleLocationCenter);
}

void MindmapViewImpl::setLinkTitleLocationAlong()
{
    setLinkTitleLocation(Enums::LinkTitleLocationAlong);
}

void MindmapViewImpl::setLinkTitleLocationHidden()
{
    setLinkTitleLocation(Enums::LinkTitleLocationHidden);
}

// --- automatic colours and titles ---

void MindmapViewImpl::setUseAutomaticFillColor(bool on)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("enable/disable automatic fill color"));
    // Fill and text colour go automatic, or stop being so, together. Both directions share one
    // undo text.
    for (DrawableNode *node : selectedNodes(Node::DrawableNodeType)) {
        node->setAutomaticFillColor(on);
        node->setAutomaticTextColor(on);
    }
}

// Ignores the selection: the algorithm belongs to the map style, so it holds for the document and
// not for single items.
void MindmapViewImpl::setAutomaticFillColorAlgorithm(Enums::AutoFillTextColorAlgorithm algorithm)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("change automatic fill color algorithm"));
    if (m_ideaMapStyle)
        m_ideaMapStyle->setAutoFillTextColorAlgorithm(algorithm);
}

// Changes selected ideas only; links are left out, and no default is set when nothing is selected.
void MindmapViewImpl::setTitleLocation(Enums::TitleLocation location)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("set title location"));
    for (IdeaNode *idea : selectedIdeas())
        idea->setTitleLocation(location);
}

// A centred title is stored as TitleLocationOnTop, meaning on the shape itself, as opposed to
// above or underneath it.
void MindmapViewImpl::centerAlignTitle()
{
    if (!isEditBlocked())
        setTitleLocation(Enums::TitleLocationOnTop);
}

void MindmapViewImpl::underneathAlignTitle()
{
    if (!isEditBlocked())
        setTitleLocation(Enums::TitleLocationUnderneath);
}

void MindmapViewImpl::aboveAlignTitle()
{
    if (!isEditBlocked())
        setTitleLocation(Enums::TitleLocationAbove);
}

// --- shapes ---

ShapeLib::Shape *MindmapViewImpl::findShape(const QUuid &id) const
{
    // The shape library is asked first, so it wins when the document's resources hold a shape with
    // the same id. The result is null when neither knows the id, or when there is no document to
    // ask.
    if (ShapeLib::Shape *shape = ShapeLib::shapeById(id))
        return shape;
    return m_documentNode ? Document::findResourceShape(m_documentNode.data(), id) : nullptr;
}

// Handles its undo step by hand instead of through SelectionCommand, because the step has to end
// before the rearrangement at the bottom. An unknown id returns before any step is opened.
void MindmapViewImpl::setShape(const QUuid &id)
{
    if (isEditBlocked())
        return;
    ShapeLib::Shape *shape = findShape(id);
    if (!shape)
        return;
    // The shape is watched through a QPointer and its name copied now, because the changes below
    // run before both are used again. Should the shape be deleted meanwhile, the pointer turns
    // null instead of dangling.
    const QPointer<ShapeLib::Shape> chosen(shape);
    const QString name = shape->name();
    OrvanUtil::OperationStack *stack = undoStack();
    OrvanUtil::OperationHandle step = stack ? stack->operation(tr("change idea shape"), false)
                                            : OrvanUtil::OperationHandle();
    // One untitled idea is enough to make the shape the default as well. With a titled and an
    // untitled idea selected, both get the shape and so do new text ideas.
    bool untitled = false;
    const bool selection = hasSelection();
    if (selection) {
        beginSelectionBatch();
        for (IdeaNode *idea : selectedIdeas()) {
            idea->setShapeFromLibrary(id, false);
            untitled = untitled || idea->title().isEmpty();
        }
        endSelectionBatch();
    }
    if ((!selection || untitled) && m_resourcesNode && m_ideaMapStyle) {
        // New ideas wear the shape: the document keeps one node holding it, reused once made.
        Document::ShapeNode *holder = Document::findEqualShapeNode(m_resourcesNode.data(), chosen.data());
        // A holder node is made only if the resources have no equal shape yet, which keeps
        // repeated choices of one shape from piling up nodes. Creation may give null, and then the
        // defaults stay untouched.
        if (!holder) {
            holder = Document::createShapeNode(m_resourcesNode.data(), QString());
            if (holder)
                holder->makeShapeFromTypeName(name);
        }
        if (holder) {
            // Name and id are set as a pair. The id is that of the holder node in the document,
            // not the library id passed in.
            m_ideaMapStyle->setDefaultIdeaShapeName(kTextIdea, name);
            m_ideaMapStyle->setDefaultIdeaShapeUuid(kTextIdea, holder->id());
        }
    }
    // Letting go of the handle here ends the named step, so the automatic layout that follows runs
    // outside it.
    step = OrvanUtil::OperationHandle();
    if (m_canvas && m_canvas->isAutoArrange())
        rearrangeSelectedCentralIdeas();
}

// --- document defaults taken from one item ---

void MindmapViewImpl::setDefaultLinkLineColorAlgorithm(int algorithm)
{
    // The number is cast unchecked, so callers must pass a valid LinkLineColorAlgorithm value.
    if (m_ideaMapStyle)
        m_ideaMapStyle->setDefaultLinkLineColorAlgorithm(Enums::LinkLineColorAlgorithm(algorithm));
}

void MindmapViewImpl::setDefaultIdeaStyleFromIdea()
{
    const QVector<DrawableNode *> items = selectedNodes(Node::DrawableNodeType);
    // Exactly one item may be selected, and it must be an idea; an idea together with a link
    // counts as two and does nothing. The size is tested first because first() must not be called
    // on an empty vector.
    if (items.size() != 1 || !Node::hasType(items.first()->nodeType(), Node::IdeaNodeType) || !m_ideaMapStyle)
        return;
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    const auto *idea = static_cast<const IdeaNode *>(items.first());
    const auto kind = Kinds(idea->ideaType());
    Document::IdeaMapStyle *style = m_ideaMapStyle.data();
    style->setDefaultIdeaFillColor(kind, idea->fillColor());
    style->setDefaultIdeaLineColor(kind, idea->lineColor());
    style->setDefaultIdeaFillStyle(kind, UIUtil::FillStyleEnum::FillStyle(idea->fillStyle()));
    style->setDefaultIdeaTextColor(kind, idea->textColor());
    style->setDefaultIdeaFont(kind, idea->font());
    // The idea may have no shape object, so the name is read only when there is one.
    if (const ShapeLib::Shape *shape = idea->shape())
        style->setDefaultIdeaShapeName(kind, shape->name());
    style->setDefaultIdeaShapeUuid(kind, idea->shapeNodeId());
}

void MindmapViewImpl::setDefaultLinkStyleFromLink()
{
    const QVector<DrawableNode *> items = selectedNodes(Node::DrawableNodeType);
    // The same guard as for ideas, in the same order, but the single item has to be a link.
    if (items.size() != 1 || !Node::hasType(items.first()->nodeType(), Node::LinkNodeType) || !m_ideaMapStyle)
        return;
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    const auto *link = static_cast<const LinkNode *>(items.first());
    Document::IdeaMapStyle *style = m_ideaMapStyle.data();
    style->setDefaultLinkFillColor(link->fillColor());
    style->setDefaultLinkTextColor(link->textColor());
    style->setDefaultLinkLineColor(link->lineColor());
    style->setDefaultLinkLineWidth(link->lineWidth());
    style->setDefaultLinkFont(link->font());
    // The node's direction, arrow and line style are cast to the enums that the map style expects.
    // The line colour algorithm is not copied along; its default stays as it was.
    style->setDefaultLinkDirection(Enums::Direction(link->direction()));
    style->setDefaultLinkArrowStyle(Enums::ArrowStyle(link->arrowStyle()));
    style->setDefaultLinkLineStyle(Enums::LineStyle(link->lineStyle()));
}

} // namespace MMView
} // namespace Orvan
