/*
 * Carries out changes to a drawable node as operations that can be done and undone. A single-value
 * operation holds one value and swaps it with the node's, through the current() and apply() pair
 * its class supplies, so one routine serves both directions. The operations on neighbours can't
 * rely on a swap: ordering keeps both lists, while linking and unlinking do opposite things and
 * look the neighbour up again at each run. Redo and undo have to alternate, since the held value,
 * and the places an unlink remembers, are those left by the last run.
 */
#include "document/model/DrawableNodeOps.h"

#include "document/model/DrawableNode.h"
#include "document/model/NodeOpTypes.h"

namespace Orvan {
namespace Document {

// Only stores the value; the node gets it when redo_p runs. The text comes here already settled,
// because the derived constructors pass theirs through textOr first.
template <typename T>
DrawableNodeValueOp<T>::DrawableNodeValueOp(DrawableNode *node, const T &value, const QString &text)
    : NodeOp(node, text)
    , m_value(value)
{
}

// Swaps the held value with the node's. With a line width of 1 on the node and 4 held, the first
// run sets 4 and holds 1; undo calls this same method, sets 1 and holds 4 again. So value() gives
// the new value before the redo and the replaced one after it, and two redos in a row would put
// the old value back.
template <typename T>
void DrawableNodeValueOp<T>::redo_p(Node *node)
{
    DrawableNode *drawable = DrawableNode::castFromNode(node);
    // Leaves before the swap, so the held value stays as it was.
    if (!drawable)
        return;
    // A copy taken before the node changes; once apply() has run, the replaced value can no longer
    // be read from the node.
    const T old = current(drawable);
    apply(drawable, m_value);
    // Must come after apply(), which receives m_value by reference: storing the old value first
    // would hand the node the value it already has.
    m_value = old;
}

// The layer is fixed here and is not part of the swap; redo and undo both work on that same layer.
template <typename T>
DrawableNodeLayerValueOp<T>::DrawableNodeLayerValueOp(DrawableNode *node, int layer, const T &value,
                                                      const QString &text)
    : NodeOp(node, text)
    , m_layer(layer)
    , m_value(value)
{
}

template <typename T>
void DrawableNodeLayerValueOp<T>::redo_p(Node *node)
{
    DrawableNode *drawable = DrawableNode::castFromNode(node);
    if (!drawable)
        return;
    // Read and write use the same m_layer. If they differed, undo would bring one layer's value
    // into another.
    const T old = current(drawable, m_layer);
    apply(drawable, m_layer, m_value);
    m_value = old;
}

// The template bodies stand in this source file and not in the header, so other sources can link
// only against the types instantiated here. An operation on a new value type needs its own line,
// placed after the definitions above, as an instantiation covers only members already defined.
template class DrawableNodeValueOp<QColor>;
template class DrawableNodeValueOp<bool>;
template class DrawableNodeValueOp<int>;
template class DrawableNodeValueOp<QFont>;
template class DrawableNodeValueOp<QString>;
template class DrawableNodeValueOp<QDateTime>;
// The layer template is a separate one and needs its own list: bool serves the three per-layer
// flags, the identity list serves the neighbour list.
template class DrawableNodeLayerValueOp<bool>;
template class DrawableNodeLayerValueOp<QList<QUuid>>;

// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for Qt's translation tools,
// under the context given. The same literal stands in actionText(), so both have to change
// together; as it is the key of the translations, even a changed letter needs new entries. The
// operations below follow the same pattern.
DrawableNodeLineColorOp::DrawableNodeLineColorOp(DrawableNode *node, const QColor &value, const QString &text)
    : DrawableNodeValueOp<QColor>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change line color")))
{
}

QColor DrawableNodeLineColorOp::current(const DrawableNode *node) const
{
    return node->lineColor();
}

// Const because it changes the node and not the operation; keeping the replaced value is left to
// redo_p.
void DrawableNodeLineColorOp::apply(DrawableNode *node, const QColor &value) const
{
    node->setLineColor_p(value);
}

// TW_NODE_OP_IDENTITY declares these three methods in the class, and each operation defines them
// by hand. The class name is a plain literal, so renaming the class doesn't change it.
int DrawableNodeLineColorOp::opType() const { return NodeOpType::DrawableNodeLineColorOp; }
QString DrawableNodeLineColorOp::className() const { return QStringLiteral("DrawableNodeLineColorOp"); }
QString DrawableNodeLineColorOp::actionText() const { return translate("change line color"); }

DrawableNodeFillColorOp::DrawableNodeFillColorOp(DrawableNode *node, const QColor &value, const QString &text)
    : DrawableNodeValueOp<QColor>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change fill color")))
{
}

QColor DrawableNodeFillColorOp::current(const DrawableNode *node) const
{
    return node->fillColor();
}

void DrawableNodeFillColorOp::apply(DrawableNode *node, const QColor &value) const
{
    node->setFillColor_p(value);
}

int DrawableNodeFillColorOp::opType() const { return NodeOpType::DrawableNodeFillColorOp; }
QString DrawableNodeFillColorOp::className() const { return QStringLiteral("DrawableNodeFillColorOp"); }
QString DrawableNodeFillColorOp::actionText() const { return translate("change fill color"); }

// The value is the state to set, not a request to flip. Given true on a node that already has
// true, both redo and undo leave it true. Only the flag is held; the colour itself belongs to
// DrawableNodeFillColorOp.
DrawableNodeUseAutomaticFillColor::DrawableNodeUseAutomaticFillColor(DrawableNode *node, bool value, const QString &text)
    : DrawableNodeValueOp<bool>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "toogle automatic fill color")))
{
}

bool DrawableNodeUseAutomaticFillColor::current(const DrawableNode *node) const
{
    return node->useAutomaticFillColor();
}

// Takes the bool by const reference since it overrides apply() for a general T; a plain bool
// parameter would be another function and leave the class abstract.
void DrawableNodeUseAutomaticFillColor::apply(DrawableNode *node, const bool &value) const
{
    node->setAutomaticFillColor_p(value);
}

int DrawableNodeUseAutomaticFillColor::opType() const { return NodeOpType::DrawableNodeUseAutomaticFillColor; }
QString DrawableNodeUseAutomaticFillColor::className() const { return QStringLiteral("DrawableNodeUseAutomaticFillColor"); }
QString DrawableNodeUseAutomaticFillColor::actionText() const { return translate("toogle automatic fill color"); }

// Holds only the flag for the text, apart from the one for the fill; the text colour has its own
// operation below.
DrawableNodeUseAutomaticTextColor::DrawableNodeUseAutomaticTextColor(DrawableNode *node, bool value, const QString &text)
    : DrawableNodeValueOp<bool>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "toogle automatic Text color")))
{
}

bool DrawableNodeUseAutomaticTextColor::current(const DrawableNode *node) const
{
    return node->useAutomaticTextColor();
}

void DrawableNodeUseAutomaticTextColor::apply(DrawableNode *node, const bool &value) const
{
    node->setAutomaticTextColor_p(value);
}

int DrawableNodeUseAutomaticTextColor::opType() const { return NodeOpType::DrawableNodeUseAutomaticTextColor; }
QString DrawableNodeUseAutomaticTextColor::className() const { return QStringLiteral("DrawableNodeUseAutomaticTextColor"); }
QString DrawableNodeUseAutomaticTextColor::actionText() const { return translate("toogle automatic Text color"); }

DrawableNodeTextColorOp::DrawableNodeTextColorOp(DrawableNode *node, const QColor &value, const QString &text)
    : DrawableNodeValueOp<QColor>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change text color")))
{
}

QColor DrawableNodeTextColorOp::current(const DrawableNode *node) const
{
    return node->textColor();
}

void DrawableNodeTextColorOp::apply(DrawableNode *node, const QColor &value) const
{
    node->setTextColor_p(value);
}

int DrawableNodeTextColorOp::opType() const { return NodeOpType::DrawableNodeTextColorOp; }
QString DrawableNodeTextColorOp::className() const { return QStringLiteral("DrawableNodeTextColorOp"); }
QString DrawableNodeTextColorOp::actionText() const { return translate("change text color"); }

// The width is not checked against any range here; it reaches setLineWidth_p as given.
DrawableNodeLineWidthOp::DrawableNodeLineWidthOp(DrawableNode *node, int value, const QString &text)
    : DrawableNodeValueOp<int>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change line width")))
{
}

int DrawableNodeLineWidthOp::current(const DrawableNode *node) const
{
    return node->lineWidth();
}

void DrawableNodeLineWidthOp::apply(DrawableNode *node, const int &value) const
{
    node->setLineWidth_p(value);
}

int DrawableNodeLineWidthOp::opType() const { return NodeOpType::DrawableNodeLineWidthOp; }
QString DrawableNodeLineWidthOp::className() const { return QStringLiteral("DrawableNodeLineWidthOp"); }
QString DrawableNodeLineWidthOp::actionText() const { return translate("change line width"); }

DrawableNodeFillStyleOp::DrawableNodeFillStyleOp(DrawableNode *node, int value, const QString &text)
    : DrawableNodeValueOp<int>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change fill style")))
{
}

// The style travels as a plain int in both directions, so this operation shares the int
// instantiation with the line width.
int DrawableNodeFillStyleOp::current(const DrawableNode *node) const
{
    return node->fillStyle();
}

void DrawableNodeFillStyleOp::apply(DrawableNode *node, const int &value) const
{
    node->setFillStyle_p(value);
}

int DrawableNodeFillStyleOp::opType() const { return NodeOpType::DrawableNodeFillStyleOp; }
QString DrawableNodeFillStyleOp::className() const { return QStringLiteral("DrawableNodeFillStyleOp"); }
QString DrawableNodeFillStyleOp::actionText() const { return translate("change fill style"); }

// Holds a whole QFont, not a single attribute. To change only the size, the caller passes the full
// font with the new size, and undo puts back every attribute of the old one.
DrawableNodeFontOp::DrawableNodeFontOp(DrawableNode *node, const QFont &value, const QString &text)
    : DrawableNodeValueOp<QFont>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change font")))
{
}

QFont DrawableNodeFontOp::current(const DrawableNode *node) const
{
    return node->font();
}

void DrawableNodeFontOp::apply(DrawableNode *node, const QFont &value) const
{
    node->setFont_p(value);
}

int DrawableNodeFontOp::opType() const { return NodeOpType::DrawableNodeFontOp; }
QString DrawableNodeFontOp::className() const { return QStringLiteral("DrawableNodeFontOp"); }
QString DrawableNodeFontOp::actionText() const { return translate("change font"); }

// Affects the one layer given: with layer 2 and false, redo reads and sets only layer 2's flag,
// and the other layers need operations of their own.
DrawableNodeShowInTextViewOp::DrawableNodeShowInTextViewOp(DrawableNode *node, int layer, bool value, const QString &text)
    : DrawableNodeLayerValueOp<bool>(node, layer, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change visibility in text view")))
{
}

bool DrawableNodeShowInTextViewOp::current(const DrawableNode *node, int layer) const
{
    return node->showInTextView(layer);
}

void DrawableNodeShowInTextViewOp::apply(DrawableNode *node, int layer, const bool &value) const
{
    node->setShowInTextView_p(layer, value);
}

int DrawableNodeShowInTextViewOp::opType() const { return NodeOpType::DrawableNodeShowInTextViewOp; }
QString DrawableNodeShowInTextViewOp::className() const { return QStringLiteral("DrawableNodeShowInTextViewOp"); }
QString DrawableNodeShowInTextViewOp::actionText() const { return translate("change visibility in text view"); }

DrawableNodeIsStyleOp::DrawableNodeIsStyleOp(DrawableNode *node, bool value, const QString &text)
    : DrawableNodeValueOp<bool>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set as style")))
{
}

bool DrawableNodeIsStyleOp::current(const DrawableNode *node) const
{
    return node->isStyle();
}

void DrawableNodeIsStyleOp::apply(DrawableNode *node, const bool &value) const
{
    node->setIsStyle_p(value);
}

int DrawableNodeIsStyleOp::opType() const { return NodeOpType::DrawableNodeIsStyleOp; }
QString DrawableNodeIsStyleOp::className() const { return QStringLiteral("DrawableNodeIsStyleOp"); }
QString DrawableNodeIsStyleOp::actionText() const { return translate("set as style"); }

// The value path in redo_p tests only whether the node is a drawable, not whether it is locked, so
// an unlock gets as far as its setter in the same way as a lock.
DrawableNodeIsLockedOp::DrawableNodeIsLockedOp(DrawableNode *node, bool value, const QString &text)
    : DrawableNodeValueOp<bool>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "lock/unlock")))
{
}

bool DrawableNodeIsLockedOp::current(const DrawableNode *node) const
{
    return node->isLocked();
}

void DrawableNodeIsLockedOp::apply(DrawableNode *node, const bool &value) const
{
    node->setIsLocked_p(value);
}

int DrawableNodeIsLockedOp::opType() const { return NodeOpType::DrawableNodeIsLockedOp; }
QString DrawableNodeIsLockedOp::className() const { return QStringLiteral("DrawableNodeIsLockedOp"); }
QString DrawableNodeIsLockedOp::actionText() const { return translate("lock/unlock"); }

// Both strings have the same type, so the compiler won't notice if they change places: the value
// is the tip put on the node, the text describes the operation.
DrawableNodeTipOp::DrawableNodeTipOp(DrawableNode *node, const QString &value, const QString &text)
    : DrawableNodeValueOp<QString>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change tip")))
{
}

QString DrawableNodeTipOp::current(const DrawableNode *node) const
{
    return node->tip();
}

void DrawableNodeTipOp::apply(DrawableNode *node, const QString &value) const
{
    node->setTip_p(value);
}

int DrawableNodeTipOp::opType() const { return NodeOpType::DrawableNodeTipOp; }
QString DrawableNodeTipOp::className() const { return QStringLiteral("DrawableNodeTipOp"); }
QString DrawableNodeTipOp::actionText() const { return translate("change tip"); }

// Works on a flag apart from the text view one: this operation goes through isVisible and
// setVisible_p, the other through showInTextView and setShowInTextView_p.
DrawableNodeVisibleOp::DrawableNodeVisibleOp(DrawableNode *node, int layer, bool value, const QString &text)
    : DrawableNodeLayerValueOp<bool>(node, layer, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change visibility")))
{
}

bool DrawableNodeVisibleOp::current(const DrawableNode *node, int layer) const
{
    return node->isVisible(layer);
}

void DrawableNodeVisibleOp::apply(DrawableNode *node, int layer, const bool &value) const
{
    node->setVisible_p(layer, value);
}

int DrawableNodeVisibleOp::opType() const { return NodeOpType::DrawableNodeVisibleOp; }
QString DrawableNodeVisibleOp::className() const { return QStringLiteral("DrawableNodeVisibleOp"); }
QString DrawableNodeVisibleOp::actionText() const { return translate("change visibility"); }

// One label names both directions, because the value decides: true collapses the node in that
// layer, false expands it.
DrawableNodeCollapsedOp::DrawableNodeCollapsedOp(DrawableNode *node, int layer, bool value, const QString &text)
    : DrawableNodeLayerValueOp<bool>(node, layer, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "collapse/expand")))
{
}

bool DrawableNodeCollapsedOp::current(const DrawableNode *node, int layer) const
{
    return node->isCollapsed(layer);
}

void DrawableNodeCollapsedOp::apply(DrawableNode *node, int layer, const bool &value) const
{
    node->setCollapsed_p(layer, value);
}

int DrawableNodeCollapsedOp::opType() const { return NodeOpType::DrawableNodeCollapsedOp; }
QString DrawableNodeCollapsedOp::className() const { return QStringLiteral("DrawableNodeCollapsedOp"); }
QString DrawableNodeCollapsedOp::actionText() const { return translate("collapse/expand"); }

// The date comes from the caller and no clock is read here, so a later redo gives the node the
// same moment again and not the time of the redo.
DrawableNodeDateAddedOp::DrawableNodeDateAddedOp(DrawableNode *node, const QDateTime &value, const QString &text)
    : DrawableNodeValueOp<QDateTime>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change added date")))
{
}

QDateTime DrawableNodeDateAddedOp::current(const DrawableNode *node) const
{
    return node->dateAdded();
}

void DrawableNodeDateAddedOp::apply(DrawableNode *node, const QDateTime &value) const
{
    node->setDateAdded_p(value);
}

int DrawableNodeDateAddedOp::opType() const { return NodeOpType::DrawableNodeDateAddedOp; }
QString DrawableNodeDateAddedOp::className() const { return QStringLiteral("DrawableNodeDateAddedOp"); }
QString DrawableNodeDateAddedOp::actionText() const { return translate("change added date"); }

// Swaps the modified date as a value like the others; undo brings back the exact date that stood
// before.
DrawableNodeDateModifiedOp::DrawableNodeDateModifiedOp(DrawableNode *node, const QDateTime &value, const QString &text)
    : DrawableNodeValueOp<QDateTime>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change modified date")))
{
}

QDateTime DrawableNodeDateModifiedOp::current(const DrawableNode *node) const
{
    return node->dateModified();
}

void DrawableNodeDateModifiedOp::apply(DrawableNode *node, const QDateTime &value) const
{
    node->setDateModified_p(value);
}

int DrawableNodeDateModifiedOp::opType() const { return NodeOpType::DrawableNodeDateModifiedOp; }
QString DrawableNodeDateModifiedOp::className() const { return QStringLiteral("DrawableNodeDateModifiedOp"); }
QString DrawableNodeDateModifiedOp::actionText() const { return translate("change modified date"); }

// The date is not tested for validity, so if the node had an invalid QDateTime, undo gives that
// back too.
DrawableNodeDateVisitedOp::DrawableNodeDateVisitedOp(DrawableNode *node, const QDateTime &value, const QString &text)
    : DrawableNodeValueOp<QDateTime>(node, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change visited date")))
{
}

QDateTime DrawableNodeDateVisitedOp::current(const DrawableNode *node) const
{
    return node->dateVisited();
}

void DrawableNodeDateVisitedOp::apply(DrawableNode *node, const QDateTime &value) const
{
    node->setDateVisited_p(value);
}

int DrawableNodeDateVisitedOp::opType() const { return NodeOpType::DrawableNodeDateVisitedOp; }
QString DrawableNodeDateVisitedOp::className() const { return QStringLiteral("DrawableNodeDateVisitedOp"); }
QString DrawableNodeDateVisitedOp::actionText() const { return translate("change visited date"); }

// Replaces a layer's whole list of identities and adds nothing to it: with [A] on the node and [B,
// C] held, redo leaves [B, C] on the node and [A] held. It works with identities alone and doesn't
// look up the neighbours, unlike the link operations below.
DrawableNodeNeighbourListOp::DrawableNodeNeighbourListOp(DrawableNode *node, int layer, const QList<QUuid> &value, const QString &text)
    : DrawableNodeLayerValueOp<QList<QUuid>>(node, layer, value, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set neighbours")))
{
}

QList<QUuid> DrawableNodeNeighbourListOp::current(const DrawableNode *node, int layer) const
{
    return node->neighbourIds(layer);
}

void DrawableNodeNeighbourListOp::apply(DrawableNode *node, int layer, const QList<QUuid> &value) const
{
    node->setNeighbourIds_p(layer, value);
}

int DrawableNodeNeighbourListOp::opType() const { return NodeOpType::DrawableNodeNeighbourListOp; }
QString DrawableNodeNeighbourListOp::className() const { return QStringLiteral("DrawableNodeNeighbourListOp"); }
QString DrawableNodeNeighbourListOp::actionText() const { return translate("set neighbours"); }

// The only operation here that passes true as the base's last argument. redo_p has no test of its
// own for a first run, so leaving that run out is up to the base.
DrawableNodeNeighbourOrderOp::DrawableNodeNeighbourOrderOp(DrawableNode *node, int layer,
                                                           const QList<QUuid> &before,
                                                           const QList<QUuid> &after, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "order neighbours")), true)
    , m_layer(layer)
    , m_before(before)
    , m_after(after)
{
}

// Sets a stored list and reads nothing from the node, so the two orders stay fixed however often
// the operation runs. With [A, B, C] before and [C, A, B] after, redo always asks for the second
// and undo for the first. A swap would instead pick up entries that other operations had added or
// removed meanwhile.
void DrawableNodeNeighbourOrderOp::redo_p(Node *node)
{
    if (DrawableNode *drawable = DrawableNode::castFromNode(node))
        drawable->setNeighbourOrder_p(m_layer, m_after);
}

void DrawableNodeNeighbourOrderOp::undo_p(Node *node)
{
    if (DrawableNode *drawable = DrawableNode::castFromNode(node))
        drawable->setNeighbourOrder_p(m_layer, m_before);
}

int DrawableNodeNeighbourOrderOp::opType() const { return NodeOpType::DrawableNodeNeighbourOrderOp; }
QString DrawableNodeNeighbourOrderOp::className() const { return QStringLiteral("DrawableNodeNeighbourOrderOp"); }
QString DrawableNodeNeighbourOrderOp::actionText() const { return translate("order neighbours"); }

// --- linking ---

namespace {
// The neighbour by identity anywhere in the node's tree; null unless it is a drawable.
DrawableNode *findNeighbour(Node *node, const QUuid &id, DrawableNode *hint)
{
    // The hint saves a search, but counts only if it still exists, still has the identity and is
    // in the live tree. An object can outlive its place in the tree, and a re-created one with the
    // same identity may have taken over; linking to the old one would miss the node in use.
    if (hint && hint->id() == id && hint->isInLiveTree())
        return hint;
    // Starts at the top node, since a neighbour can be in a quite different branch. The node is
    // dereferenced here, so it must not be null when the hint fails.
    return DrawableNode::castFromNode(node->topNode()->findById(id));
}
} // namespace

// Takes the identity now, while the neighbour is at hand; without a neighbour it is a null QUuid.
// The QPointer beside it doesn't own the object and becomes null when that is deleted.
DrawableNodeLinkOp::DrawableNodeLinkOp(DrawableNode *node, int layer, DrawableNode *neighbour,
                                       const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "link node")))
    , m_neighbourId(neighbour ? neighbour->id() : QUuid())
    , m_neighbourRef(neighbour)
    , m_layer(layer)
{
}

void DrawableNodeLinkOp::redo_p(Node *node)
{
    // The neighbour is looked up at each run, as the object may have been re-created since the
    // last one. If none is found, null is passed on to linkToNode_p.
    if (DrawableNode *drawable = DrawableNode::castFromNode(node))
        drawable->linkToNode_p(m_layer, findNeighbour(node, m_neighbourId, m_neighbourRef.data()));
}

// No places are kept, unlike in the unlink operation: before the link there were no entries whose
// order could be lost, and a new redo links just as the first one did.
void DrawableNodeLinkOp::undo_p(Node *node)
{
    if (DrawableNode *drawable = DrawableNode::castFromNode(node))
        drawable->unlinkFromNode_p(m_layer, findNeighbour(node, m_neighbourId, m_neighbourRef.data()));
}

// Gives the other end of the link by the same lookup as redo and undo, so the answer depends on
// the tree at the time of the call and can be null.
Node *DrawableNodeLinkOp::neighbourOf(Node *node) const
{
    return findNeighbour(node, m_neighbourId, m_neighbourRef.data());
}

int DrawableNodeLinkOp::opType() const { return NodeOpType::DrawableNodeLinkOp; }
QString DrawableNodeLinkOp::className() const { return QStringLiteral("DrawableNodeLinkOp"); }
QString DrawableNodeLinkOp::actionText() const { return translate("link node"); }

// The two places are still -1 after construction; redo_p fills them in, so undo depends on a redo
// having run.
DrawableNodeUnlinkOp::DrawableNodeUnlinkOp(DrawableNode *node, int layer, DrawableNode *neighbour,
                                           const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "unlink node")))
    , m_neighbourId(neighbour ? neighbour->id() : QUuid())
    , m_neighbourRef(neighbour)
    , m_layer(layer)
{
}

// Notes both places, then unlinks. If the node's list is [A, B, C] and B's list is [X, node],
// unlinking B records 1 for B in the node's list and 1 for the node in B's.
void DrawableNodeUnlinkOp::redo_p(Node *node)
{
    DrawableNode *drawable = DrawableNode::castFromNode(node);
    if (!drawable)
        return;
    DrawableNode *neighbour = findNeighbour(node, m_neighbourId, m_neighbourRef.data());
    // Has to be read before the unlink, which takes the entries away. Each redo reads the places
    // anew, so they fit the lists as they are at that run.
    m_indexInNode = drawable->neighbourIndex(m_layer, neighbour);
    // Without a neighbour there is no second list to search, and -1 stands for that.
    m_indexInNeighbour = neighbour ? neighbour->neighbourIndex(m_layer, drawable) : -1;
    drawable->unlinkFromNode_p(m_layer, neighbour);
}

// Links first and moves afterwards, since an entry must be in the list before it can be moved.
// Places are right only if several unlinks are undone in reverse. From [A, B, C], unlinking A
// records 0, then unlinking B from [B, C] records 0 too. Undoing B and then A gives [B, C] and [A,
// B, C]; the other way round would end in [B, A, C].
void DrawableNodeUnlinkOp::undo_p(Node *node)
{
    DrawableNode *drawable = DrawableNode::castFromNode(node);
    if (!drawable)
        return;
    DrawableNode *neighbour = findNeighbour(node, m_neighbourId, m_neighbourRef.data());
    drawable->linkToNode_p(m_layer, neighbour);
    // With no neighbour there is nothing to move, and the second move below would dereference
    // null.
    if (!neighbour)
        return;
    // Each list has its own order, so each entry is moved separately; restoring only this side
    // would leave the node wherever the link put it in the neighbour's list.
    drawable->moveNeighbourTo(m_layer, neighbour, m_indexInNode);
    neighbour->moveNeighbourTo(m_layer, drawable, m_indexInNeighbour);
}

// Uses the same lookup as redo and undo, so it can name the neighbour even while the two are
// unlinked.
Node *DrawableNodeUnlinkOp::neighbourOf(Node *node) const
{
    return findNeighbour(node, m_neighbourId, m_neighbourRef.data());
}

int DrawableNodeUnlinkOp::opType() const { return NodeOpType::DrawableNodeUnlinkOp; }
QString DrawableNodeUnlinkOp::className() const { return QStringLiteral("DrawableNodeUnlinkOp"); }
QString DrawableNodeUnlinkOp::actionText() const { return translate("unlink node"); }

} // namespace Document
} // namespace Orvan
