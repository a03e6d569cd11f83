// What the map frame answers about its modes, its selection and the map: the queries of the
// map view interface, the display switches and the counts.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NodeVectorIterator.h"
#include "document/model/ShapeNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include <algorithm>

namespace Orvan {
namespace MMView {

using Document::DrawableNode;
using Document::IdeaNode;
using Document::LinkNode;
using Document::Node;

namespace {

// The kind of idea whose style defaults answer for fill, line colour, title location and shape
// when the selection itself gives nothing to read.
constexpr int kTextIdeaKind = Document::IdeaNodeTypes::Text;

} // namespace

// --- the selection ---

bool MindmapViewImpl::hasSelection() const
{
    // The count covers whatever is selected, ideas and links alike, so this can be true while
    // selectedIdeas() or selectedLinks() is empty. Without a document node there is no selection.
    return m_documentNode && m_documentNode->selectedCount() != 0;
}

// Walks the document node's selection iterator and keeps the nodes that still say they are
// selected and that match the type code. The result follows the iterator's order, which matters to
// callers that take first(). It holds plain pointers, so it does not keep the nodes alive.
QVector<DrawableNode *> MindmapViewImpl::selectedNodes(int code) const
{
    QVector<DrawableNode *> nodes;
    if (!m_documentNode)
        return nodes;
    for (Document::NodeVectorIterator it = m_documentNode->selectionIterator(); !it.atEnd(); it.next(1)) {
        Node *node = it.current();
        // The cast is unchecked, so the code must be DrawableNodeType or a type derived from it.
        // The null and type tests have to come before it.
        if (node && node->isSelected() && Node::hasType(node->nodeType(), code))
            nodes.append(static_cast<DrawableNode *>(node));
    }
    return nodes;
}

// The second cast, from drawable node to idea, rests on the type code passed to selectedNodes();
// change one only together with the other.
QVector<IdeaNode *> MindmapViewImpl::selectedIdeas() const
{
    QVector<IdeaNode *> ideas;
    for (DrawableNode *node : selectedNodes(Node::IdeaNodeType))
        ideas.append(static_cast<IdeaNode *>(node));
    return ideas;
}

QVector<LinkNode *> MindmapViewImpl::selectedLinks() const
{
    QVector<LinkNode *> links;
    for (DrawableNode *node : selectedNodes(Node::LinkNodeType))
        links.append(static_cast<LinkNode *>(node));
    return links;
}

// Reads one number from each selected node of the given type and answers with it if they agree.
// Line widths 2, 2 give 2; 2, 2, 3 give -1 at the third node. If nothing of that type is selected,
// say only links when ideas are asked for, the fallback is returned. So -1 means either "mixed" or
// "no style to ask".
template <typename Reader>
int MindmapViewImpl::commonSelectionValue(int code, Reader read, int fallback) const
{
    if (hasSelection()) {
        // A separate flag is needed because 0 can be a real value: comparing the first node's 3
        // with the initial 0 would otherwise report a mixed selection.
        bool found = false;
        int value = 0;
        for (DrawableNode *node : selectedNodes(code)) {
            const int v = read(node);
            if (found && v != value)
                return -1;
            value = v;
            found = true;
        }
        if (found)
            return value;
    }
    return m_ideaMapStyle ? fallback : -1;
}

// The colour counterpart of commonSelectionValue(). The flag in the answer is false when the nodes
// differ, and the colour is then the first valid one found: red, blue gives red with false. With
// nothing to read, the fallback comes back with true, and it may be an invalid colour when there
// is no style.
template <typename Reader>
MindmapView::ColorAnswer MindmapViewImpl::commonSelectionColor(int code, Reader read, const QColor &fallback) const
{
    if (hasSelection()) {
        QColor first;
        for (DrawableNode *node : selectedNodes(code)) {
            const QColor colour = read(node);
            // Until a valid colour turns up there is nothing to compare with, so invalid ones at
            // the start are passed over.
            if (!first.isValid()) {
                first = colour;
                continue;
            }
            if (colour != first)
                return {first, false};
        }
        if (first.isValid())
            return {first, true};
    }
    return {fallback, true};
}

// --- modes ---

void MindmapViewImpl::setCreateLinks(bool on)
{
    // While editing is blocked the mode is left as it is, whether the caller wants link creation
    // on or off.
    if (!m_canvas || isEditBlocked())
        return;
    m_canvas->setMode(on ? CanvasStateRoot::CreateLinksMode : CanvasStateRoot::NormalMode);
}

// A link being drawn has a canvas mode of its own, and it counts as creating links too; otherwise
// the answer would turn false halfway through the gesture. A missing canvas reads as normal mode.
bool MindmapViewImpl::isCreateLinks() const
{
    const int mode = m_canvas ? m_canvas->mode() : CanvasStateRoot::NormalMode;
    return mode == CanvasStateRoot::CreateLinksMode || mode == CanvasStateRoot::LinkInProgressMode;
}

// The canvas has a single mode, so the switches in this group exclude each other: asking for one
// replaces whichever was on. Passing false asks for normal mode without checking that this mode
// was the active one.
void MindmapViewImpl::setCreateIdeas(bool on)
{
    if (m_canvas)
        m_canvas->setMode(on ? CanvasStateRoot::CreateIdeasMode : CanvasStateRoot::NormalMode);
}

bool MindmapViewImpl::isCreateIdeas() const
{
    return m_canvas && m_canvas->mode() == CanvasStateRoot::CreateIdeasMode;
}

void MindmapViewImpl::setCreateLinkedIdeas(bool on)
{
    if (m_canvas)
        m_canvas->setMode(on ? CanvasStateRoot::CreateLinkedIdeasMode : CanvasStateRoot::NormalMode);
}

bool MindmapViewImpl::isCreateLinkedIdeas() const
{
    return m_canvas && m_canvas->mode() == CanvasStateRoot::CreateLinkedIdeasMode;
}

void MindmapViewImpl::setRotateAndTilt(bool on)
{
    if (m_canvas)
        m_canvas->setMode(on ? CanvasStateRoot::RotateAndTiltMode : CanvasStateRoot::NormalMode);
}

bool MindmapViewImpl::isRotateAndTilt() const
{
    return m_canvas && m_canvas->mode() == CanvasStateRoot::RotateAndTiltMode;
}

void MindmapViewImpl::setStickyIdeas(bool on)
{
    if (m_canvas)
        m_canvas->setMode(on ? CanvasStateRoot::StickyIdeasMode : CanvasStateRoot::NormalMode);
}

bool MindmapViewImpl::isStickyIdeas() const
{
    return m_canvas && m_canvas->mode() == CanvasStateRoot::StickyIdeasMode;
}

void MindmapViewImpl::setPresentationMode(bool on)
{
    if (m_canvas)
        m_canvas->setMode(on ? CanvasStateRoot::PresentationMode : CanvasStateRoot::NormalMode);
}

bool MindmapViewImpl::isPresentationMode() const
{
    return m_canvas && m_canvas->mode() == CanvasStateRoot::PresentationMode;
}

// --- style queries ---

bool MindmapViewImpl::hasSelectedLinks() const
{
    return !selectedLinks().isEmpty();
}

// Only the first selected link is asked; the others are not compared with it, unlike in the
// common-value queries. With no link selected the answer is -1.
int MindmapViewImpl::selectedLinkLineColorAlgorithm() const
{
    const QVector<LinkNode *> links = selectedLinks();
    return links.isEmpty() ? -1 : links.first()->linkLineColorAlgorithm();
}

int MindmapViewImpl::defaultLinkLineColorAlgorithm() const
{
    return m_ideaMapStyle ? m_ideaMapStyle->defaultLinkLineColorAlgorithm() : -1;
}

QList<QColor> MindmapViewImpl::fillColorPalette() const
{
    return m_ideaMapStyle ? m_ideaMapStyle->defaultFillColorPalette().toList() : QList<QColor>();
}

QList<QColor> MindmapViewImpl::ideaLineColorPalette() const
{
    return m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaLineColorPalette().toList() : QList<QColor>();
}

QList<QColor> MindmapViewImpl::lineColorPalette() const
{
    return m_ideaMapStyle ? m_ideaMapStyle->defaultLineColorPalette().toList() : QList<QColor>();
}

// Ideas and links are compared together, so a red idea and a blue link make a mixed answer. The
// layer is read once and captured by value, since an idea's effective colour depends on it.
MindmapView::ColorAnswer MindmapViewImpl::selectedItemsFillColor() const
{
    const QColor fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaFillColor(kTextIdeaKind) : QColor();
    const int layer = currentLayer();
    return commonSelectionColor(
        Node::DrawableNodeType,
        [layer](const DrawableNode *node) {
            // An idea coloured automatically shows its level's or branch's colour, not its own.
            const auto *idea = qobject_cast<const IdeaNode *>(node);
            // For a node that is not an idea the cast gives null, and its own fill colour is used
            // whatever its automatic setting says.
            return idea && node->useAutomaticFillColor() ? idea->effectiveFillColor(layer) : node->fillColor();
        },
        fallback);
}

int MindmapViewImpl::selectedItemsFillStyle() const
{
    const int fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaFillStyle(kTextIdeaKind) : -1;
    return commonSelectionValue(
        Node::DrawableNodeType, [](const DrawableNode *node) { return node->fillStyle(); }, fallback);
}

// Reads ideas and links alike, but with nothing selected the answer is the style's width for
// links.
int MindmapViewImpl::selectedItemsLineWidth() const
{
    const int fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultLinkLineWidth() : -1;
    return commonSelectionValue(
        Node::DrawableNodeType, [](const DrawableNode *node) { return node->lineWidth(); }, fallback);
}

MindmapView::ColorAnswer MindmapViewImpl::selectedItemsLineColor() const
{
    const QColor fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultLinkLineColor() : QColor();
    return commonSelectionColor(
        Node::DrawableNodeType, [](const DrawableNode *node) { return node->lineColor(); }, fallback);
}

// Narrower than selectedItemsLineColor(): links are left out, so a selection of links alone gives
// the default line colour of a text idea.
MindmapView::ColorAnswer MindmapViewImpl::selectedIdeasLineColor() const
{
    const QColor fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaLineColor(kTextIdeaKind) : QColor();
    return commonSelectionColor(
        Node::IdeaNodeType, [](const DrawableNode *node) { return node->lineColor(); }, fallback);
}

// The reader may cast to LinkNode without a check because the type code beside it lets only links
// through. The arrow style and title location queries depend on the same pairing.
int MindmapViewImpl::selectedLinksDirection() const
{
    const int fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultLinkDirection() : -1;
    return commonSelectionValue(
        Node::LinkNodeType, [](const DrawableNode *node) { return static_cast<const LinkNode *>(node)->direction(); },
        fallback);
}

int MindmapViewImpl::selectedLinksArrowStyle() const
{
    const int fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultLinkArrowStyle() : -1;
    return commonSelectionValue(
        Node::LinkNodeType,
        [](const DrawableNode *node) { return static_cast<const LinkNode *>(node)->arrowStyle(); }, fallback);
}

int MindmapViewImpl::selectedIdeasTitleLocation() const
{
    const int fallback = m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaTitleAlignment(kTextIdeaKind) : -1;
    return commonSelectionValue(
        Node::IdeaNodeType,
        [](const DrawableNode *node) { return static_cast<const IdeaNode *>(node)->titleLocation(); }, fallback);
}

// Gives 1 when no idea is selected and 0 when the ideas disagree on the current layer; otherwise
// the orientation they share. Orientations 2, 2, 1 give 0.
int MindmapViewImpl::selectedIdeasOrientation() const
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (ideas.isEmpty())
        return 1;
    const int layer = currentLayer();
    const int first = ideas.first()->orientation(layer);
    for (const IdeaNode *idea : ideas) {
        if (idea->orientation(layer) != first)
            return 0;
    }
    return first;
}

// Here -1 stands both for no selected idea and for ideas whose layouts differ, so a caller cannot
// tell the two apart from the result.
int MindmapViewImpl::selectedIdeasSubtreeLayout() const
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (ideas.isEmpty())
        return -1;
    const int layer = currentLayer();
    const int first = ideas.first()->subtreeLayout(layer);
    for (const IdeaNode *idea : ideas) {
        if (idea->subtreeLayout(layer) != first)
            return -1;
    }
    return first;
}

int MindmapViewImpl::automaticFillColorAlgorithm() const
{
    return m_ideaMapStyle ? m_ideaMapStyle->autoFillTextColorAlgorithm() : -1;
}

namespace {

// 1 when an idea below a selected idea is (with collapsed true) collapsed, or (false) shown.
int subtreeHolds(const QVector<IdeaNode *> &ideas, int layer, bool collapsed)
{
    // -1 keeps "no idea selected" apart from 0, which means that ideas are selected but nothing
    // below them matches.
    if (ideas.isEmpty())
        return -1;
    for (const IdeaNode *idea : ideas) {
        const QList<IdeaNode *> subtree = idea->subtreeIdeas(layer, false);
        for (const IdeaNode *below : subtree) {
            // The selected idea itself is left out, so its own collapsed state does not decide the
            // answer. An idea with nothing below it adds nothing, and if that holds for the whole
            // selection the result is 0.
            if (below != idea && below->isCollapsed(layer) == collapsed)
                return 1;
        }
    }
    return 0;
}

} // namespace

// Three-valued, so compare with 1: the -1 for an empty selection would count as true if used as a
// bool. One idea below that is not yet collapsed is enough for 1.
int MindmapViewImpl::canCollapseSelectedSubtrees() const
{
    return subtreeHolds(selectedIdeas(), currentLayer(), false);
}

// Not the opposite of canCollapseSelectedSubtrees(): with one idea below collapsed and another
// not, both return 1.
int MindmapViewImpl::canExpandSelectedSubtrees() const
{
    return subtreeHolds(selectedIdeas(), currentLayer(), true);
}

// Looks at the document node's direct children, not at the selection. The type test must stay
// ahead of the unchecked cast in the condition.
bool MindmapViewImpl::hasStyleIdeas() const
{
    if (!m_documentNode)
        return false;
    for (Node *child : m_documentNode->children()) {
        if (child && Node::hasType(child->nodeType(), Node::IdeaNodeType) && static_cast<DrawableNode *>(child)->isStyle())
            return true;
    }
    return false;
}

bool MindmapViewImpl::hasStyleLinks() const
{
    if (!m_documentNode)
        return false;
    for (Node *child : m_documentNode->children()) {
        if (child && Node::hasType(child->nodeType(), Node::LinkNodeType) && static_cast<DrawableNode *>(child)->isStyle())
            return true;
    }
    return false;
}

// Links may be selected as well: one idea and three links still give true.
bool MindmapViewImpl::isSingleIdeaSelected() const
{
    return hasSelection() && selectedIdeas().size() == 1;
}

// Depends on the current layer having a central idea, not on what is selected.
bool MindmapViewImpl::canSetSubtreeLayout() const
{
    return m_documentNode && IdeaNode::centralIdeaCount(currentLayer(), m_documentNode.data()) > 0;
}

// --- shapes ---

QList<ShapeLib::Shape *> MindmapViewImpl::availableShapes() const
{
    // The library's shapes go in first, so where a shape in the resources equals one of the same
    // name, the library's object is the one returned.
    QList<ShapeLib::Shape *> shapes = ShapeLib::allShapes();
    if (m_resourcesNode) {
        // Every idea keeps a shape node of its own, nearly all alike: each is compared only
        // with the shapes of its name, or a large map costs milliseconds a query.
        QHash<QString, QVector<const ShapeLib::Shape *>> byName;
        // qAsConst keeps the loop from detaching the shared list, which would copy it.
        for (const ShapeLib::Shape *shape : qAsConst(shapes))
            byName[shape->name()].append(shape);
        for (Node *child : m_resourcesNode->children()) {
            const Document::ShapeNode *holder = Document::ShapeNode::toShapeNode(child);
            ShapeLib::Shape *shape = holder ? holder->shape() : nullptr;
            if (!shape || !shape->isListed())
                continue;
            // A name not seen before gets an empty entry here, so nothing matches and the shape is
            // taken. The reference stays valid to the end of the pass because nothing else is
            // inserted into the hash meanwhile.
            QVector<const ShapeLib::Shape *> &named = byName[shape->name()];
            const bool known = std::any_of(named.cbegin(), named.cend(),
                                           [shape](const ShapeLib::Shape *other) { return other->isEqual(shape); });
            if (known)
                continue;
            // Both lists must grow together: the first is the result, the second makes the next
            // equal shape count as known. Ten ideas with equal shapes of a new name thus add one
            // entry, not ten.
            shapes.append(shape);
            named.append(shape);
        }
    }
    // By class, then by name, as Qt orders texts.
    const auto less = [](const ShapeLib::Shape *a, const ShapeLib::Shape *b) {
        const int byClass = QString::compare(a->typeName(), b->typeName(), Qt::CaseSensitive);
        return byClass != 0 ? byClass < 0 : QString::compare(a->name(), b->name(), Qt::CaseSensitive) < 0;
    };
    // After pass i, place i holds the smallest of the remaining shapes: C, A, B becomes A, C, B
    // and then A, B, C. The number of comparisons grows with the square of the list, 780 for 40
    // shapes, which the removal of duplicates above keeps down.
    for (int i = 0; i < shapes.size(); ++i) {
        for (int j = i + 1; j < shapes.size(); ++j) {
            if (less(shapes.at(j), shapes.at(i)))
                shapes.swapItemsAt(i, j);
        }
    }
    return shapes;
}

QList<ShapeLib::Shape *> MindmapViewImpl::shapeNodes() const
{
    return availableShapes();
}

// Builds and sorts the whole list on each call, so for several ids fetch availableShapes() once
// instead. A resource shape that was unlisted or passed over as a duplicate is not itself found;
// no match gives null.
ShapeLib::Shape *MindmapViewImpl::shapeNodeById(const QUuid &id) const
{
    for (ShapeLib::Shape *shape : availableShapes()) {
        if (shape->id() == id)
            return shape;
    }
    return nullptr;
}

// Ideas without a shape are ignored, and the rest must hold the same or equal shapes, or the
// answer is null. If no selected idea has a shape, the style's default for text ideas is looked up
// instead.
ShapeLib::Shape *MindmapViewImpl::selectedIdeasShape() const
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    ShapeLib::Shape *common = nullptr;
    for (const IdeaNode *idea : ideas) {
        ShapeLib::Shape *shape = idea->shape();
        if (!shape)
            continue;
        if (common && common != shape && !common->isEqual(shape))
            return nullptr;
        // Each shape is compared with the one before it, and the last one is returned, so the
        // result relies on isEqual() being consistent across the whole chain.
        common = shape;
    }
    if (common || !m_ideaMapStyle)
        return common;
    if (m_resourcesNode) {
        // The default is sought by id among the map's own resources first, and by name in the
        // shape library only if that fails. A holder with the right id but no shape does not end
        // the search.
        const QUuid id = m_ideaMapStyle->defaultIdeaShapeUuid(kTextIdeaKind);
        for (Node *child : m_resourcesNode->children()) {
            const Document::ShapeNode *holder = Document::ShapeNode::toShapeNode(child);
            if (holder && holder->id() == id && holder->shape())
                return holder->shape();
        }
    }
    return ShapeLib::shapeByName(m_ideaMapStyle->defaultIdeaShapeName(kTextIdeaKind));
}

// --- selection queries ---

QVector<IdeaNode *> MindmapViewImpl::selectedVisibleIdeas() const
{
    QVector<IdeaNode *> ideas = selectedIdeas();
    const int layer = currentLayer();
    // remove_if moves the visible ideas to the front in their old order, and erase cuts off what
    // is left behind; neither does the job alone.
    ideas.erase(std::remove_if(ideas.begin(), ideas.end(), [layer](const IdeaNode *idea) { return !idea->isVisible(layer); }),
                ideas.end());
    return ideas;
}

bool MindmapViewImpl::canSelectSameLevelIdeas() const
{
    return !selectedVisibleIdeas().isEmpty();
}

// Exactly one visible idea must be selected; two give false even when their types are the same.
// Selected ideas hidden on this layer do not count.
bool MindmapViewImpl::canSelectSameTypeIdeas() const
{
    return selectedVisibleIdeas().size() == 1;
}

bool MindmapViewImpl::canSelectSameColorIdeas() const
{
    return selectedVisibleIdeas().size() == 1;
}

bool MindmapViewImpl::canSelectSameStatusIdeas() const
{
    return !selectedVisibleIdeas().isEmpty();
}

bool MindmapViewImpl::canSelectSubtreeIdeas() const
{
    const int layer = currentLayer();
    const QVector<IdeaNode *> ideas = selectedVisibleIdeas();
    // The subtree list can include the idea itself, which is why subtreeHolds() tests for it, so a
    // list of one does not show that there is anything below.
    return std::any_of(ideas.cbegin(), ideas.cend(),
                       [layer](const IdeaNode *idea) { return idea->subtreeIdeas(layer, false).size() >= 2; });
}

bool MindmapViewImpl::canSelectSubtreeLinks() const
{
    const int layer = currentLayer();
    const QVector<IdeaNode *> ideas = selectedIdeas();
    // One selected link is enough, and the ideas' subtrees are then not walked. Ideas hidden on
    // the layer are considered here, unlike in canSelectSubtreeIdeas().
    return !selectedLinks().isEmpty()
           || std::any_of(ideas.cbegin(), ideas.cend(),
                          [layer](const IdeaNode *idea) { return idea->subtreeIdeas(layer, false).size() >= 2; });
}

bool MindmapViewImpl::canSelectConnectedIdeas() const
{
    const int layer = currentLayer();
    const QVector<IdeaNode *> ideas = selectedIdeas();
    return std::any_of(ideas.cbegin(), ideas.cend(),
                       [layer](const IdeaNode *idea) { return idea->noOfNeighbours(layer) > 0; });
}

// The final 1 lets the count stop at the first visible idea, so a large map need not be walked to
// its end.
bool MindmapViewImpl::canSelectAllIdeas() const
{
    return countChildren(Node::IdeaNodeType, false, false, 1) > 0;
}

bool MindmapViewImpl::canSelectAllLinks() const
{
    return countChildren(Node::LinkNodeType, false, false, 1) > 0;
}

// --- display switches ---

bool MindmapViewImpl::showNumberLabels() const
{
    // These switches live in the map's style, not in the frame. Without a style each one reads as
    // false and setting it has no effect.
    return m_ideaMapStyle && m_ideaMapStyle->showNumberLabels();
}

void MindmapViewImpl::setShowNumberLabels(bool on)
{
    if (m_ideaMapStyle)
        m_ideaMapStyle->setShowNumberLabels(on);
}

bool MindmapViewImpl::showIdeaTypeLabels(IdeaNodeType kind) const
{
    return m_ideaMapStyle && m_ideaMapStyle->showIdeaTypeLabel(kind);
}

void MindmapViewImpl::setShowIdeaTypeLabels(IdeaNodeType kind, bool on)
{
    if (m_ideaMapStyle)
        m_ideaMapStyle->setShowIdeaTypeLabel(kind, on);
}

bool MindmapViewImpl::showIdeaPoints() const
{
    return m_ideaMapStyle && m_ideaMapStyle->showIdeaPoints();
}

void MindmapViewImpl::setShowIdeaPoints(bool on)
{
    if (m_ideaMapStyle)
        m_ideaMapStyle->setShowIdeaPoints(on);
}

bool MindmapViewImpl::showWordCount() const
{
    return m_ideaMapStyle && m_ideaMapStyle->showWordCount();
}

void MindmapViewImpl::setShowWordCount(bool on)
{
    if (m_ideaMapStyle)
        m_ideaMapStyle->setShowWordCount(on);
}

bool MindmapViewImpl::showLocks() const
{
    return m_ideaMapStyle && m_ideaMapStyle->showLocks();
}

void MindmapViewImpl::setShowLocks(bool on)
{
    if (m_ideaMapStyle)
        m_ideaMapStyle->setShowLocks(on);
}

bool MindmapViewImpl::showModifiedAge() const
{
    return m_ideaMapStyle && m_ideaMapStyle->showModifiedAge();
}

void MindmapViewImpl::setShowModifiedAge(bool on)
{
    if (m_ideaMapStyle)
        m_ideaMapStyle->setShowModifiedAge(on);
}

// Kept by the canvas view rather than the style, so it needs a view to be read or set.
bool MindmapViewImpl::showTouchPoints() const
{
    return m_canvasView && m_canvasView->showTouchPoints();
}

void MindmapViewImpl::setEnableShowTouchPoints(bool on)
{
    if (m_canvasView)
        m_canvasView->setShowTouchPoints(on);
}

bool MindmapViewImpl::showUpdateRate() const
{
    return m_showUpdateRate;
}

// Stored in the frame itself, so unlike the other switches it holds its value with no style or
// view present.
void MindmapViewImpl::setEnableShowUpdateRate(bool on)
{
    m_showUpdateRate = on;
}

// --- the selected items' editors ---

void MindmapViewImpl::selectedItemsAction()
{
    if (m_canvas)
        m_canvas->selectedItemsAction();
}

void MindmapViewImpl::selectedItemsEditAction()
{
    if (m_canvas)
        m_canvas->selectedItemsEditAction();
}

void MindmapViewImpl::selectedItemsEditCloseAction()
{
    if (m_canvas)
        m_canvas->selectedItemsEditCloseAction();
}

void MindmapViewImpl::selectedItemsTitleEditAction()
{
    if (m_canvas)
        m_canvas->selectedItemsTitleEditAction();
}

void MindmapViewImpl::selectedItemsTitleEditCloseAction()
{
    if (m_canvas)
        m_canvas->selectedItemsTitleEditCloseAction();
}

// --- counts over the current layer ---

int MindmapViewImpl::countChildren(int code, bool selectedOnly, bool centralOnly, int enough) const
{
    // No document node counts as an empty map.
    if (!m_documentNode)
        return 0;
    const int layer = currentLayer();
    int count = 0;
    // The child list itself is walked: the commands' states ask for these counts several
    // times while a window is made, and a copy of a large map's list each time shows.
    for (const QPointer<Node> &entry : m_documentNode->childList()) {
        const Node *child = entry.data();
        // The tracked pointer is null once its node has been destroyed, and a node marked deleted
        // can still be in the list; neither may be counted.
        if (!child || child->isDeleted() || !Node::hasType(child->nodeType(), code))
            continue;
        const auto *node = static_cast<const DrawableNode *>(child);
        if (!node->isVisible(layer) || (selectedOnly && !node->isSelected()))
            continue;
        // This cast is valid only for ideas, so centralOnly must be passed together with
        // IdeaNodeType.
        if (centralOnly && !static_cast<const IdeaNode *>(node)->isCentral(layer))
            continue;
        // Counting stops once the limit is reached, so the result is exact only below it: with a
        // limit of 1, a map of 500 visible ideas returns 1.
        if (++count >= enough)
            break;
    }
    return count;
}

int MindmapViewImpl::visibleIdeaCount() const
{
    return countChildren(Node::IdeaNodeType, false, false);
}

int MindmapViewImpl::visibleLinkCount() const
{
    return countChildren(Node::LinkNodeType, false, false);
}

// Can be lower than selectedIdeas().size(), because selected ideas that are hidden on the current
// layer are not counted.
int MindmapViewImpl::selectedIdeaCount() const
{
    return countChildren(Node::IdeaNodeType, true, false);
}

int MindmapViewImpl::selectedLinkCount() const
{
    return countChildren(Node::LinkNodeType, true, false);
}

int MindmapViewImpl::selectedCentralIdeaCount() const
{
    return countChildren(Node::IdeaNodeType, true, true);
}

} // namespace MMView
} // namespace Orvan
