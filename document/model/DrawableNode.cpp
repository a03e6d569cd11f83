/*
 * Holds the look and the per-layer flags of a node and reports their changes. The undoable setters
 * compare a value with the stored one and push an operation for a difference; the _p setters write
 * the field itself and, on a live node, emit the matching signal and announce a change mask. Font,
 * date and title helpers build on the undoable setters. Layer flags sit in lists indexed by layer,
 * which grow when a _p setter reaches past their end. emitChanges sends the stored values again,
 * and the copy methods carry another node's values over through the undoable path.
 */
#include "document/model/DrawableNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNodeOps.h"
#include "document/model/LinkNode.h"
#include "document/model/NodeActor.h"
#include "richtext/FormatTexts.h"

#include <QFontDatabase>

namespace Orvan {
namespace Document {

namespace {
constexpr int AppearanceMask = 0x5100;
// AppearanceMask plus bit 0x40: 0x5100 | 0x40 = 0x5140. A flag change therefore also carries every
// bit of an appearance change.
constexpr int FlagMask = 0x5140;
} // namespace

DrawableNode::DrawableNode(const QUuid &id)
    : LayeredNodeChild(id)
{
}

DrawableNode::~DrawableNode() = default;

int DrawableNode::nodeType() const
{
    return DrawableNodeType;
}

DrawableNode *DrawableNode::castFromNode(Node *node)
{
    // The isOfType test is what makes the static_cast valid; null and nodes of another type both
    // give null.
    return node && node->isOfType(DrawableNodeType) ? static_cast<DrawableNode *>(node) : nullptr;
}

void DrawableNode::accept(NodeActor &actor)
{
    // The static type of this selects the visit overload, so the call has to be written in this
    // class; the const version below hands the actor a pointer to const.
    actor.visit(this);
}

void DrawableNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

void DrawableNode::announce(int mask)
{
    if (isLive())
        announceNodeChanged(mask);
}

// --- per-layer getters ---

bool DrawableNode::isVisible(int layer) const
{
    return hasLayerEntry(layer) ? m_visibleList.at(layer) : false;
}

bool DrawableNode::isCollapsed(int layer) const
{
    return layer >= 0 && layer < m_collapsedList.size() ? m_collapsedList.at(layer) : false;
}

bool DrawableNode::showInTextView(int layer) const
{
    // A layer without an entry, negative ones included, counts as shown here, while isVisible and
    // isCollapsed answer false for it. The undoable setters compare with these answers.
    return layer >= 0 && layer < m_showInTextViewList.size() ? m_showInTextViewList.at(layer) : true;
}

QVector<bool> DrawableNode::expandedList() const
{
    // Only the collapsed flags are stored. The expanded ones are their negation, built anew on
    // each call, and setExpanded_p turns a value round the same way before storing it.
    QVector<bool> expanded;
    expanded.reserve(m_collapsedList.size());
    for (bool collapsed : m_collapsedList)
        expanded.append(!collapsed);
    return expanded;
}

// --- undoable setters ---

void DrawableNode::setLineColor(const QColor &color)
{
    // An equal value pushes nothing, so setting the same color twice records one operation at
    // most. The simple setters below work alike.
    if (color != m_lineColor)
        pushOp(new DrawableNodeLineColorOp(this, color), true);
}

void DrawableNode::setFillColor(const QColor &color)
{
    if (color != m_fillColor)
        pushOp(new DrawableNodeFillColorOp(this, color), true);
}

void DrawableNode::setTextColor(const QColor &color)
{
    if (color != m_textColor)
        pushOp(new DrawableNodeTextColorOp(this, color), true);
}

void DrawableNode::setAutomaticFillColor(bool on)
{
    if (on != m_useAutomaticFillColor)
        pushOp(new DrawableNodeUseAutomaticFillColor(this, on), true);
}

void DrawableNode::setAutomaticTextColor(bool on)
{
    if (on != m_useAutomaticTextColor)
        pushOp(new DrawableNodeUseAutomaticTextColor(this, on), true);
}

void DrawableNode::setLineWidth(int width)
{
    if (width != m_lineWidth)
        pushOp(new DrawableNodeLineWidthOp(this, width), true);
}

void DrawableNode::setFillStyle(int style)
{
    // -1 is refused here and once more in setFillStyle_p, so neither way can store it.
    if (style != m_fillStyle && style != -1)
        pushOp(new DrawableNodeFillStyleOp(this, style), true);
}

void DrawableNode::setFont(const QFont &font)
{
    if (font != m_font)
        pushOp(new DrawableNodeFontOp(this, font), true);
}

void DrawableNode::setIsStyle(bool on)
{
    if (on != m_isStyle)
        pushOp(new DrawableNodeIsStyleOp(this, on), true);
}

void DrawableNode::setIsLocked(bool on)
{
    if (on != m_isLocked)
        pushOp(new DrawableNodeIsLockedOp(this, on), true);
}

void DrawableNode::setTip(const QString &tip)
{
    if (tip != m_tip)
        pushOp(new DrawableNodeTipOp(this, tip), true);
}

void DrawableNode::setDateAdded(const QDateTime &date)
{
    if (date != m_dateAdded)
        pushOp(new DrawableNodeDateAddedOp(this, date), true);
}

void DrawableNode::setDateModified(const QDateTime &date)
{
    if (date != m_dateModified)
        pushOp(new DrawableNodeDateModifiedOp(this, date), true);
}

void DrawableNode::setDateVisited(const QDateTime &date)
{
    if (date != m_dateVisited)
        pushOp(new DrawableNodeDateVisitedOp(this, date), true);
}

void DrawableNode::setVisible(int layer, bool visible)
{
    if (layer < 0 || visible == isVisible(layer))
        return;
    pushOp(new DrawableNodeVisibleOp(this, layer, visible), true);
    // The text view flag follows the visibility as an operation of its own. A call that leaves the
    // visibility unchanged has returned above and does not touch that flag.
    setShowInTextView(layer, visible);
}

void DrawableNode::setCollapsed(int layer, bool collapsed)
{
    if (layer < 0 || collapsed == isCollapsed(layer))
        return;
    // Nothing stands above a central idea to unfold it again.
    const IdeaNode *idea = IdeaNode::castFromNode(this);
    // Only collapsing is refused; expanding a central idea still goes through.
    if (collapsed && idea && idea->isCentral(layer))
        return;
    pushOp(new DrawableNodeCollapsedOp(this, layer, collapsed), true);
}

void DrawableNode::setShowInTextView(int layer, bool show)
{
    if (layer < 0 || show == showInTextView(layer))
        return;
    pushOp(new DrawableNodeShowInTextViewOp(this, layer, show), true);
}

void DrawableNode::setNeighbourIds(int layer, const QList<QUuid> &ids)
{
    // Lists are equal only with the same ids in the same order, so a mere reordering counts as a
    // change.
    if (layer < 0 || ids == neighbourIds(layer))
        return;
    // While changes go unrecorded the list is written directly and no operation is pushed.
    if (changesUnrecorded()) {
        setNeighbourIds_p(layer, ids);
        return;
    }
    pushOp(new DrawableNodeNeighbourListOp(this, layer, ids), true);
}

// --- font helpers ---

void DrawableNode::setFontString(const QString &text)
{
    // Starts from a default font, not from m_font, so the text alone decides the result and
    // nothing of the node's current font carries over.
    QFont font;
    font.fromString(text);
    setFont(font);
}

void DrawableNode::setFontWeight(bool bold)
{
    // Changes a copy, because setFont compares its argument with m_font: altering the member in
    // place would make the two equal and nothing would be recorded. The copy also keeps the font's
    // other attributes.
    QFont font = m_font;
    // 75 and 50 are the values of QFont::Bold and QFont::Normal on Qt's weight scale from 0 to 99.
    font.setWeight(bold ? 75 : 50);
    setFont(font);
}

void DrawableNode::setFontStyle(bool italic)
{
    QFont font = m_font;
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    setFont(font);
}

void DrawableNode::setFontUnderline(bool underline)
{
    QFont font = m_font;
    font.setUnderline(underline);
    setFont(font);
}

void DrawableNode::setFontFamily(const QString &family)
{
    // The current family goes through UIUtil::fontFamily before the comparison, so what counts as
    // unchanged is the name that function gives, not the raw one in the font.
    if (family.isEmpty() || UIUtil::fontFamily(QFont(m_font.family())) == family)
        return;
    QFont font = m_font;
    font.setFamily(family);
    setFont(font);
}

// Finds the next size up or down and changes nothing itself. With the sizes 10, 11, 12, 14, a
// current 12 steps up to 14 and down to 11. The list has to be in ascending order for the steps to
// go the right way.
double DrawableNode::steppedFontSize(double current, const QList<int> &standardSizes, bool increase)
{
    // The size is rounded for the lookup, so 12.4 is treated as 12 and steps up to 14 or down to
    // 11.
    const int position = standardSizes.indexOf(qRound(current));
    if (increase && position >= 0 && position < standardSizes.size() - 1)
        return standardSizes.at(position + 1);
    if (!increase && position > 0)
        return standardSizes.at(position - 1);
    // Reached for a size that is not in the list or has no neighbour there in the wanted
    // direction. 13 lies between 12 and 14 and goes to one of these two.
    for (int i = 0; i + 1 < standardSizes.size(); ++i) {
        if (standardSizes.at(i) < current && current < standardSizes.at(i + 1))
            return increase ? standardSizes.at(i + 1) : standardSizes.at(i);
    }
    // Outside the list the size changes by a factor: 14 as the largest entry grows to 17.5, and 10
    // as the smallest shrinks to 8. An empty list ends here too.
    return increase ? current * 1.25 : current * 0.8;
}

void DrawableNode::decreaseFontSize()
{
    // A locked node keeps its size. pointSizeF() is -1 for a font sized in pixels, which leaves no
    // point size to step from.
    if (m_isLocked || m_font.pointSizeF() <= 0)
        return;
    QFont font = m_font;
    font.setPointSizeF(steppedFontSize(font.pointSizeF(), QFontDatabase::standardSizes(), false));
    if (font != m_font)
        setFont(font);
}

void DrawableNode::increaseFontSize()
{
    if (m_isLocked || m_font.pointSizeF() <= 0)
        return;
    QFont font = m_font;
    font.setPointSizeF(steppedFontSize(font.pointSizeF(), QFontDatabase::standardSizes(), true));
    if (font != m_font)
        setFont(font);
}

void DrawableNode::stepLineWidth(double factor)
{
    // The factor gives only the direction: width 3 becomes 4 for 1.1 and for 2.0 alike. Exactly
    // 1.0 does nothing, and a width of 1 is not reduced further.
    if (factor > 1.0)
        setLineWidth(m_lineWidth + 1);
    else if (factor < 1.0 && m_lineWidth > 1)
        setLineWidth(m_lineWidth - 1);
}

// --- private setters ---

void DrawableNode::setLineColor_p(const QColor &color)
{
    // The _p setters share this order: leave on an equal value, store, then emit. A slot that
    // reads the node back during the signal finds the new value, and a node that is not live
    // changes silently.
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    if (isLive()) {
        emit lineColorChanged(id(), color);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setFillColor_p(const QColor &color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    if (isLive()) {
        emit fillColorChanged(id(), color);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setAutomaticFillColor_p(bool on)
{
    if (on == m_useAutomaticFillColor)
        return;
    m_useAutomaticFillColor = on;
    if (isLive()) {
        emit useAutomaticFillColorChanged(id(), on);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setAutomaticTextColor_p(bool on)
{
    if (on == m_useAutomaticTextColor)
        return;
    m_useAutomaticTextColor = on;
    if (isLive()) {
        emit useAutomaticTextColorChanged(id(), on);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setTextColor_p(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    if (isLive()) {
        emit textColorChanged(id(), color);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setLineWidth_p(int width)
{
    if (width == m_lineWidth)
        return;
    m_lineWidth = width;
    if (isLive()) {
        emit lineWidthChanged(id(), width);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setFillStyle_p(int style)
{
    if (style == -1 || style == m_fillStyle)
        return;
    m_fillStyle = style;
    if (isLive()) {
        emit fillStyleChanged(id(), style);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setFont_p(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    if (isLive()) {
        emit fontChanged(id(), font);
        announceNodeChanged(AppearanceMask);
    }
}

void DrawableNode::setVisible_p(int layer, bool visible)
{
    if (layer < 0)
        return;
    // Beyond the lists the new-layer values come first; the value is compared with those.
    ensureLayerCount(layer + 1);
    if (visible == isVisible(layer))
        return;
    m_visibleList[layer] = visible;
    // Brought up to date before the signals go out, so that listeners do not meet an only layer
    // that belongs to the old visibilities.
    recomputeOnlyLayer();
    if (isLive()) {
        emit visibilityChanged(id(), layer, visible);
        announceToSiblings(SiblingVisibilityChange, layer);
        announceNodeChanged(FlagMask);
    }
}

void DrawableNode::setCollapsed_p(int layer, bool collapsed)
{
    if (layer < 0)
        return;
    // Beyond the lists the new-layer values come first; the value is compared with those.
    ensureLayerCount(layer + 1);
    if (collapsed == isCollapsed(layer))
        return;
    m_collapsedList[layer] = collapsed;
    if (isLive()) {
        announceCollapsed(layer);
        announceNodeChanged(FlagMask);
    }
}

// Shared by setCollapsed_p and emitChanges, so a real change and a repeated report reach the same
// receivers: first the listeners of the signal, then the links by way of LinkNode, then the
// siblings. The flag must be stored already, since it is read back here.
void DrawableNode::announceCollapsed(int layer)
{
    emit collapsedChanged(id(), layer, isCollapsed(layer));
    LinkNode::followEndIdea(IdeaNode::castFromNode(this), layer, LinkNode::EndChange::Collapsed);
    announceToSiblings(SiblingCollapsedChange, layer);
}

void DrawableNode::setExpanded_p(int layer, bool expanded)
{
    setCollapsed_p(layer, !expanded);
}

// Does nothing here. It is called once the flag is stored and before showInTextViewChanged is
// emitted; emitChanges calls it for each layer even when nobody listens.
void DrawableNode::showInTextViewChanging(int)
{
}

void DrawableNode::setShowInTextView_p(int layer, bool show)
{
    if (layer < 0)
        return;
    // Beyond the lists the new-layer values come first; the value is compared with those.
    ensureLayerCount(layer + 1);
    if (show == showInTextView(layer))
        return;
    m_showInTextViewList[layer] = show;
    if (isLive()) {
        showInTextViewChanging(layer);
        emit showInTextViewChanged(id(), layer, show);
        announceNodeChanged(FlagMask);
    }
}

void DrawableNode::setIsStyle_p(bool on)
{
    if (on == m_isStyle)
        return;
    m_isStyle = on;
    if (isLive()) {
        emit isStyleChanged(id(), on);
        announceNodeChanged(FlagMask);
    }
}

void DrawableNode::setIsLocked_p(bool on)
{
    if (on == m_isLocked)
        return;
    m_isLocked = on;
    if (isLive()) {
        emit isLockedChanged(id(), on);
        announceNodeChanged(FlagMask);
    }
}

void DrawableNode::setTip_p(const QString &tip)
{
    if (tip == m_tip)
        return;
    m_tip = tip;
    if (isLive()) {
        emit tipChanged(id(), tip);
        announceNodeChanged(FlagMask);
    }
}

void DrawableNode::setDateAdded_p(const QDateTime &date)
{
    if (date == m_dateAdded)
        return;
    m_dateAdded = date;
    if (isLive()) {
        emit dateAddedChanged(id(), date);
        announceNodeChanged(FlagMask);
    }
}

void DrawableNode::setDateModified_p(const QDateTime &date)
{
    if (date == m_dateModified)
        return;
    m_dateModified = date;
    if (isLive()) {
        emit dateModifiedChanged(id(), date);
        announceNodeChanged(FlagMask);
    }
}

void DrawableNode::setDateVisited_p(const QDateTime &date)
{
    if (date == m_dateVisited)
        return;
    m_dateVisited = date;
    if (isLive()) {
        emit dateVisitedChanged(id(), date);
        announceNodeChanged(FlagMask);
    }
}

// --- dates ---

namespace {
// The local time now. Turning the clock into local time is slow and bulk edits stamp
// many nodes within one millisecond, so the last answer is kept for its millisecond.
QDateTime drawableNow()
{
    // The clock never reads -1 in practice, so the first call fills the cache.
    static qint64 lastMs = -1;
    static QDateTime last;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms != lastMs) {
        last = QDateTime::fromMSecsSinceEpoch(ms);
        lastMs = ms;
    }
    return last;
}
} // namespace

void DrawableNode::markDateAdded()
{
    // Without both conditions the node keeps the date it has. The stamp goes through the undoable
    // setter and is thus recorded like other edits; the two methods below do the same.
    if (isLive() && isRecording())
        setDateAdded(drawableNow());
}

void DrawableNode::markDateModified()
{
    if (isLive() && isRecording())
        setDateModified(drawableNow());
}

void DrawableNode::markDateVisited()
{
    if (isLive() && isRecording())
        setDateVisited(drawableNow());
}

// --- title, selection, change reports ---

void DrawableNode::setTitle(const QString &title)
{
    if (title == this->title())
        return;
    // The handle lives until the method returns, so the title change and the date stamp both
    // happen while this operation is open.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change title"));
    Node::setTitle(title);
    markDateModified();
}

void DrawableNode::setSelected(bool selected)
{
    if (selected == isSelected())
        return;
    Node::setSelected(selected);
    // Deselecting also closes title editing. emitTitleEditAction sends nothing for an unselected
    // node, whereas the close signal does not depend on the selection.
    if (!selected)
        emit titleEditCloseActionSignal(id());
}

void DrawableNode::emitTitleEditAction(int action, const QUuid &other)
{
    if (isSelected())
        emit titleEditActionSignal(id(), action, other);
}

void DrawableNode::emitTitleEditCloseAction()
{
    emit titleEditCloseActionSignal(id());
}

int DrawableNode::emitChanges(int requestMask)
{
    int result = Node::emitChanges(requestMask);
    // Bit 0x100 asks for everything, 0x40 for the flags alone. A request of 0x40 repeats the layer
    // flags, style, lock, tip and dates but no colors, font or line values.
    const bool flags = requestMask & (0x100 | 0x40);
    // Spares emitting most signals when nobody is connected. The siblings, the text view hook and
    // announceCollapsed are served regardless, since they do not rely on such listeners.
    const bool listened = isListenedTo();
    if (flags) {
        for (int layer = 0; layer < noOfLayers(); ++layer) {
            if (listened)
                emit visibilityChanged(id(), layer, isVisible(layer));
            announceToSiblings(SiblingVisibilityChange, layer);
            showInTextViewChanging(layer);
            if (listened)
                emit showInTextViewChanged(id(), layer, showInTextView(layer));
            announceCollapsed(layer);
        }
        result |= FlagMask;
    }
    if ((requestMask & 0x100) && listened) {
        emit textColorChanged(id(), m_textColor);
        emit fillColorChanged(id(), m_fillColor);
        emit useAutomaticFillColorChanged(id(), m_useAutomaticFillColor);
        emit useAutomaticTextColorChanged(id(), m_useAutomaticTextColor);
        emit lineColorChanged(id(), m_lineColor);
        emit fontChanged(id(), m_font);
        emit lineWidthChanged(id(), m_lineWidth);
        emit fillStyleChanged(id(), m_fillStyle);
    }
    // The returned mask follows the request, not the signals sent, so it is the same whether or
    // not anyone listens.
    if (requestMask & 0x100)
        result |= AppearanceMask;
    if (flags && listened) {
        emit isStyleChanged(id(), m_isStyle);
        emit isLockedChanged(id(), m_isLocked);
        emit tipChanged(id(), m_tip);
        emit dateAddedChanged(id(), m_dateAdded);
        emit dateModifiedChanged(id(), m_dateModified);
        emit dateVisitedChanged(id(), m_dateVisited);
    }
    if (flags)
        result |= FlagMask;
    return result;
}

// --- layer placement and copies ---

void DrawableNode::moveToLayer(int layer)
{
    // -1 only resets m_onlyLayer: no visibility changes and no operation is pushed.
    if (layer == -1) {
        m_onlyLayer = -1;
        return;
    }
    if (layer < 0 || layer >= noOfLayers())
        return;
    // The target layer is shown before the others are hidden, so the node is not taken off every
    // layer in between.
    setVisible(layer, true);
    // With a node visible on layers 0 and 2, a move to layer 1 shows 1, then hides 0 and 2 in
    // turn. Layers where it is hidden already are skipped, their links included.
    for (int other = 0; other < m_visibleList.size(); ++other) {
        if (other == layer || !isVisible(other))
            continue;
        // An idea's neighbours are its links: they cannot stay on a layer it leaves.
        if (isOfType(IdeaNodeType)) {
            // Links are deleted through the idea's parent. An idea without one keeps them but is
            // still hidden on the layer.
            Node *parent = parentNode();
            for (DrawableNode *neighbour : neighbours(other)) {
                if (parent && neighbour->isOfType(LinkNodeType))
                    parent->deleteChild(neighbour);
            }
        }
        setVisible(other, false);
    }
}

void DrawableNode::copyLayerFlagsFrom(const DrawableNode *other)
{
    // The lists as their setters would leave them, a layer the other node lacks taking the
    // value a new layer has; but each flag that changes is recorded. A copy made inside a
    // step (a paste) is undone and redone with the rest of it: flags changed unrecorded
    // would leave the recorded exchanges after them wrong, and a redone paste finds its
    // links hidden on the layer that holds their ends.
    const auto flag = [](const QVector<bool> &list, int layer, bool missing) {
        return layer < list.size() ? list.at(layer) : missing;
    };
    // Covers the longer of the two nodes. With three layers here and one in the other node, layers
    // 1 and 2 end up visible, expanded and shown in the text view.
    const int layers = qMax(noOfLayers(), other->m_visibleList.size());
    for (int layer = 0; layer < layers; ++layer) {
        const bool visible = flag(other->m_visibleList, layer, true);
        // Pushed directly instead of through setVisible and setCollapsed: the first would pull the
        // text view flag along, and the second refuses to collapse a central idea.
        if (visible != isVisible(layer))
            pushOp(new DrawableNodeVisibleOp(this, layer, visible), true);
        const bool collapsed = flag(other->m_collapsedList, layer, false);
        if (collapsed != isCollapsed(layer))
            pushOp(new DrawableNodeCollapsedOp(this, layer, collapsed), true);
        const bool shown = flag(other->m_showInTextViewList, layer, true);
        if (shown != showInTextView(layer))
            pushOp(new DrawableNodeShowInTextViewOp(this, layer, shown), true);
    }
}

void DrawableNode::copyAttributesFrom(DrawableNode *other)
{
    if (!other || other == this)
        return;
    setTitle(other->title());
    setFont(other->font());
    setTextColor(other->textColor());
    setLineColor(other->lineColor());
    setLineWidth(other->lineWidth());
    setFillColor(other->fillColor());
    setAutomaticFillColor(other->useAutomaticFillColor());
    setAutomaticTextColor(other->useAutomaticTextColor());
    setFillStyle(other->fillStyle());
    copyLayerFlagsFrom(other);
    setIsStyle(other->isStyle());
    setIsLocked(other->isLocked());
    setTip(other->tip());
    // The dates have to come after setTitle, which may stamp the modification date with the
    // current time; copied earlier, the other node's date would be overwritten.
    setDateAdded(other->dateAdded());
    setDateModified(other->dateModified());
    setDateVisited(other->dateVisited());
    // Comes after the layer flags are copied, because it reads them to decide which layers to
    // hide, and a layer this node does not have is ignored.
    moveToLayer(other->onlyLayer());
}

} // namespace Document
} // namespace Orvan
