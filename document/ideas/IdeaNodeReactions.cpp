/*
 * Keeps an idea in step with the nodes around it and turns its own changes into signals. Links
 * found in the body text are cached per layer and summarised to the parent, so that a retitled
 * idea can find the siblings whose text must be rewritten. List ideas connect to the parent and to
 * sibling ideas when registered, and each such event is then filtered by list kind before a
 * refresh. Link changes may also move the canvas rotation centre and refresh reference lists. User
 * actions end as signals, some of them repeated through a layered parent.
 */
#include "document/ideas/IdeaNode.h"

#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/FigureNumbers.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "richtext/HtmlFragments.h"

namespace Orvan {
namespace Document {

// --- nodes the content refers to ---

void IdeaNode::updateReferencedNodeIds()
{
    const int layers = layerValueCount();
    for (int layer = 0; layer < layers; ++layer) {
        // The cached lists are indexed by layer just below, so the layer count is ensured before
        // the first access.
        ensureLayerCount(layer + 1);
        // Only a text idea's body refers to other ideas.
        const QList<QUuid> ids = m_ideaType == IdeaNodeTypes::Text ? textLinkedIdeaIds(layer)
                                                                     : QList<QUuid>();
        // QList equality takes order into account, so the same ids in a different order count as a
        // change and are announced.
        if (ids == m_referencedNodeIdLists.at(layer))
            continue;
        m_referencedNodeIdLists[layer] = ids;
        emit referencedNodeIdsChanged(id(), layer);
    }
    // Runs even when no layer changed, so the parent's note always matches the cache after an
    // update.
    noteReferencesWithParent();
}

// Reduces the cached lists to one flag for the parent: a single non-empty layer is enough. False
// is reported as well, so the parent hears when the last reference is gone. Without a parent
// nothing is reported, which is why registerWithSiblings calls this again.
void IdeaNode::noteReferencesWithParent()
{
    Node *parent = parentNode();
    if (!parent)
        return;
    bool refers = false;
    for (const QList<QUuid> &ids : qAsConst(m_referencedNodeIdLists))
        refers = refers || !ids.isEmpty();
    parent->noteChildReferringToSiblings(this, refers);
}

// Answers from the cache that updateReferencedNodeIds fills; a layer outside the cached range
// gives an empty list.
QList<QUuid> IdeaNode::referencedNodeIds(int layer) const
{
    return layer >= 0 && layer < m_referencedNodeIdLists.size() ? m_referencedNodeIdLists.at(layer)
                                                                 : QList<QUuid>();
}

// Reads the links from the text itself, not from the cache. Ids that match no child of the parent,
// or a child outside the mask, are dropped, so the result can be shorter than the list of ids.
QVector<Node *> IdeaNode::referencedNodes(int layer, int mask) const
{
    QVector<Node *> nodes;
    const Node *parent = parentNode();
    if (!parent || m_ideaType != IdeaNodeTypes::Text)
        return nodes;
    for (const QUuid &referred : textLinkedIdeaIds(layer)) {
        Node *node = parent->childById(referred);
        if (node && node->isOfType(mask))
            nodes.append(node);
    }
    return nodes;
}

// --- renaming links ---

void IdeaNode::renameLinksInSiblings()
{
    const Node *parent = parentNode();
    if (!parent)
        return;
    // Each idea keeps the ideas its body links to, and the parent the ideas that keep any:
    // only those are asked whether they link here.
    for (Node *child : parent->childrenReferringToSiblings()) {
        IdeaNode *sibling = castFromNode(child);
        // The cached ids of layer 0 decide here, so they must have been updated since the
        // sibling's text last changed.
        if (sibling && sibling != this && !sibling->isDeleted()
            && sibling->referencedNodeIds(0).contains(id()))
            sibling->renameLinksInText(this);
    }
}

void IdeaNode::renameLinksInText(const IdeaNode *other)
{
    if (!other || m_ideaType != IdeaNodeTypes::Text)
        return;
    const QString body = text();
    const QString renamed = UIUtil::replaceAnchorText(body, other->id(), other->title());
    // Setting the text only when it differs spares an idea whose anchors already show the title a
    // needless change.
    if (renamed != body)
        setText(renamed);
}

// --- parent and siblings ---

namespace {
// The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a signature. These
// strings are matched at run time, so renaming the slot without changing them still compiles but
// loses the connection.
const char ParentChangedSignal[] = "2nodeChanged( int )";
const char ParentChangedSlot[] = "1handleParentNodeChanged( int )";
} // namespace

bool IdeaNode::isListIdea() const
{
    return m_ideaType == IdeaNodeTypes::TOC || m_ideaType == IdeaNodeTypes::Bib
        || m_ideaType == IdeaNodeTypes::LOT || m_ideaType == IdeaNodeTypes::LOI;
}

// Gives null when there is no parent, and also when the id belongs to a node that is not an idea,
// so callers must check the result.
IdeaNode *IdeaNode::siblingIdea(const QUuid &siblingId) const
{
    return parentNode() ? castFromNode(siblingById(siblingId)) : nullptr;
}

void IdeaNode::setParent(Node *parent)
{
    // The old parent is read before the base class replaces it; it is needed both to detect an
    // unchanged parent and to disconnect once there is none.
    Node *old = parentNode();
    DrawableNode::setParent(parent);
    if (!IdeaNodeTypes::followsParent(m_ideaType) || parentNode() == old)
        return;
    if (Node *current = parentNode())
        followParent(current, true);
    else
        followParent(old, false);
}

void IdeaNode::followParent(Node *parent, bool on)
{
    if (!parent)
        return;
    // Connecting and disconnecting use the same pair of strings, since a string-based disconnect
    // finds only the signature that was connected.
    const QString signal = QLatin1String(ParentChangedSignal);
    const QString slot = QLatin1String(ParentChangedSlot);
    if (on)
        connectTo(parent, signal, this, slot);
    else
        disconnectFrom(parent, signal, this, slot);
}

void IdeaNode::registerWithSiblings()
{
    DrawableNode::registerWithSiblings();
    attachToMapStyle();
    // References gathered while the idea had no parent were not reported to anyone; they are
    // passed on now.
    noteReferencesWithParent();
    if (isListIdea())
        attachToListSiblings();
    if (isFigure())
        noteFigureNumbersChanged();
}

bool IdeaNode::isFigure() const
{
    return m_ideaType == IdeaNodeTypes::Image || m_ideaType == IdeaNodeTypes::Table;
}

void IdeaNode::noteFigureNumbersChanged()
{
    if (DocumentObj *held = document())
        held->figureNumbering()->noteFigure(this);
}

void IdeaNode::bringFigureNumbersUpToDate() const
{
    // Figure numbering belongs to the document, so an idea outside a document has nothing to bring
    // up to date.
    if (DocumentObj *held = document())
        held->figureNumbering()->update();
}

void IdeaNode::attachToListSiblings()
{
    Node *parent = parentNode();
    if (!parent)
        return;
    // The unique connections here and in followSibling let registration run again without a
    // handler being called twice for one event.
    connect(parent, &Node::childRegistered, this, &IdeaNode::handleSiblingRegistered,
            Qt::UniqueConnection);
    connect(parent, &Node::childDeleted, this, &IdeaNode::handleSiblingDeleted,
            Qt::UniqueConnection);
    for (Node *sibling : parent->children()) {
        if (sibling != this && !sibling->isDeleted()) {
            // Siblings that were there before the list follow it as newcomers do, so that
            // a list reacts to renames whatever order the ideas were made or read in.
            followSibling(castFromNode(sibling));
            attachSibling(sibling);
        }
    }
}

void IdeaNode::followSibling(IdeaNode *sibling)
{
    if (!sibling)
        return;
    connect(sibling, qOverload<const QUuid &, const QString &>(&Node::titleChanged), this,
            &IdeaNode::handleSiblingTitleChanged, Qt::UniqueConnection);
    connect(sibling, qOverload<const QUuid &>(&Node::contentsChanged), this,
            &IdeaNode::handleSiblingContentsChanged, Qt::UniqueConnection);
}

// Adds the connections particular to one kind of list. A contents list needs none beyond those of
// followSibling and falls through to the default.
void IdeaNode::attachSibling(Node *sibling)
{
    if (!castFromNode(sibling))
        return;
    switch (m_ideaType) {
    case IdeaNodeTypes::Bib:
        attachBibListSibling(sibling);
        break;
    case IdeaNodeTypes::LOT:
        attachTableListSibling(sibling);
        break;
    case IdeaNodeTypes::LOI:
        attachImageListSibling(sibling);
        break;
    default:
        break;
    }
}

void IdeaNode::handleSiblingRegistered(const QUuid &siblingId)
{
    IdeaNode *sibling = siblingIdea(siblingId);
    if (!sibling || sibling == this || !isListIdea())
        return;
    followSibling(sibling);
    // The newcomer is attached here: only the parent announces it to a list idea.
    attachSibling(sibling);
    // Unlike the siblings found by attachToListSiblings, a newcomer also triggers a refresh, once
    // its connections are in place.
    reactToListedSibling(sibling, false);
}

void IdeaNode::handleSiblingDeleted(const QUuid &siblingId)
{
    // The parent is checked separately because siblingIdea also returns null without one, and that
    // null would be taken below for a deleted child of unknown kind.
    if (!isListIdea() || !parentNode())
        return;
    // A child removed from the parent can no longer be looked up, nor its kind known:
    // the lists refresh as they would for a listed kind.
    IdeaNode *sibling = siblingIdea(siblingId);
    if (sibling == this)
        return;
    reactToListedSibling(sibling, true);
}

void IdeaNode::handleSiblingTitleChanged(const QUuid &siblingId, const QString &)
{
    IdeaNode *sibling = siblingIdea(siblingId);
    if (sibling && sibling != this)
        reactToSiblingTitle(sibling);
}

void IdeaNode::handleSiblingContentsChanged(const QUuid &) {}

void IdeaNode::handleSiblingReferencedNodeIdsChanged(const QUuid &siblingId, int layer)
{
    if (!siblingIdea(siblingId))
        return;
    // Only the layer that changed is rebuilt, whereas reactToListedSibling refreshes every layer.
    switch (m_ideaType) {
    case IdeaNodeTypes::Bib:
        updateCachedBibTable(layer);
        break;
    case IdeaNodeTypes::LOT:
        updateCachedListOfTablesTable(layer);
        break;
    case IdeaNodeTypes::LOI:
        updateCachedListOfImagesTable(layer);
        break;
    default:
        break;
    }
}

// Refreshes this list if it covers the sibling's kind. A null sibling means the kind is unknown,
// and every kind of list then refreshes.
void IdeaNode::reactToListedSibling(IdeaNode *sibling, bool deleted)
{
    // The 0 for a null sibling is never compared with a kind: each case tests the pointer first.
    const int kind = sibling ? sibling->ideaType() : 0;
    switch (m_ideaType) {
    case IdeaNodeTypes::TOC:
        if (!sibling || !IdeaNodeTypes::isHyperlinkReferenceTableOrImage(kind)) {
            // The list change is announced once per layer, followed by a single contents change
            // for the whole idea.
            for (int layer = 0; layer < layerValueCount(); ++layer)
                emit tocIdeaListChanged(id(), layer);
            emit contentsChanged();
        }
        break;
    case IdeaNodeTypes::Bib:
        if (!sibling || kind == IdeaNodeTypes::BibRef)
            emitBibIdeaListChangedOnEveryLayer();
        break;
    case IdeaNodeTypes::LOT:
    case IdeaNodeTypes::LOI: {
        const bool images = m_ideaType == IdeaNodeTypes::LOI;
        // For example, a Table sibling stops here in an LOI, which wants Image, but goes on to the
        // rebuild in an LOT.
        if (sibling && kind != (images ? IdeaNodeTypes::Image : IdeaNodeTypes::Table))
            break;
        // The null signal and slot act as wildcards, so every connection from the deleted sibling
        // to this list goes, whichever method made it. An unknown sibling leaves no sender to
        // name.
        if (deleted && sibling)
            disconnect(sibling, nullptr, this, nullptr);
        if (images)
            updateCachedListOfImagesTables();
        else
            updateCachedListOfTablesTables();
        break;
    }
    default:
        break;
    }
}

// The sibling must not be null; handleSiblingTitleChanged checks that. Table and image lists only
// announce changed contents here and do not rebuild their cached tables, since the set of listed
// ideas is the same.
void IdeaNode::reactToSiblingTitle(IdeaNode *sibling)
{
    const int kind = sibling->ideaType();
    switch (m_ideaType) {
    case IdeaNodeTypes::TOC:
        // The contents list titles: a new one changes the list as a new idea would.
        reactToListedSibling(sibling, false);
        break;
    case IdeaNodeTypes::Bib:
        if (kind == IdeaNodeTypes::BibRef) {
            for (int layer = 0; layer < layerValueCount(); ++layer)
                emit bibContentsChanged(id(), layer);
        }
        break;
    case IdeaNodeTypes::LOT:
        if (kind == IdeaNodeTypes::Table)
            emitContentsChanged();
        break;
    case IdeaNodeTypes::LOI:
        if (kind == IdeaNodeTypes::Image)
            emitContentsChanged();
        break;
    default:
        break;
    }
}

void IdeaNode::handleParentNodeChanged(int mask)
{
    if (!isListIdea())
        return;
    const bool listsOthers = m_ideaType != IdeaNodeTypes::TOC;
    // Bit 0x200 concerns every list idea, bit 0x400 all but the TOC. With mask 0x400 a Bib emits
    // and a TOC stays silent; with 0x600 both emit, once each.
    if ((mask & 0x200) || (listsOthers && (mask & 0x400)))
        emitContentsChanged();
}

// --- links ---

void IdeaNode::unlinkFromNode_p(int layer, DrawableNode *other)
{
    LinkNode *link = LinkNode::toLinkNode(other);
    // Anything but a link attached on this layer is ignored, and the base class is not called
    // either.
    if (!link || !isLinkedTo(layer, link))
        return;
    // Must be read before the base class unlinks, as afterwards the removed link could no longer
    // be recognised as the last one. With A and B linked and B last, removing B announces a move
    // and removing A does not.
    const LinkNode *lastDown = lastDownLink(layer);
    DrawableNode::unlinkFromNode_p(layer, other);
    if (link == lastDown)
        announceLastDownLinkMoved(layer);
}

// Linking and unlinking both end in the same two checks, because either can change which idea is
// central and which references a list shows.
void IdeaNode::emitLinkedToNode(const QUuid &other, int layer)
{
    DrawableNode::emitLinkedToNode(other, layer);
    checkRotationCenter(layer);
    refreshBibListsAtLink(other, layer);
}

void IdeaNode::emitUnlinkedFromNode(const QUuid &other, int layer)
{
    DrawableNode::emitUnlinkedFromNode(other, layer);
    checkRotationCenter(layer);
    refreshBibListsAtLink(other, layer);
}

void IdeaNode::announceLastDownLinkMoved(int layer)
{
    emit lastDownLinkNodeMoved(id(), layer);
    LinkNode::followEndIdea(this, layer, LinkNode::EndChange::LastDownLinkMoved);
}

void IdeaNode::handleLinkNodeMoved(const QUuid &linkId, int layer)
{
    // Moves of other links are ignored; an idea without a last down link has nothing to announce.
    const LinkNode *last = lastDownLink(layer);
    if (last && last->id() == linkId)
        announceLastDownLinkMoved(layer);
}

// The model's linking decides centrality and repairs the trees it touches; an idea that
// made itself central here, in the middle of that work, would leave a tree with two.
// A reference list lists only the references linked by tree links.
void IdeaNode::handleLinkNodeIsReferenceChanged(const QUuid &linkId, int layer, bool)
{
    refreshBibListsAtLink(linkId, layer);
}

// Hands the rotation centre on when the canvas still names this idea but it is no longer central
// on the layer. If X holds the centre and is linked below Y, the central idea Y asks to take over.
void IdeaNode::checkRotationCenter(int layer)
{
    // A tree outside any document (copied ideas on their way in) has no canvas; looking for
    // one among all its siblings on every link made would cost the square of its size.
    if (!document())
        return;
    // An undo or redo gives back the rotation centre its step recorded. Asked here, half
    // way through the step, the tree's central idea can be one the step has not settled yet.
    if (const DocumentUndoStack *stack = undoStack(); stack && !stack->isIdle())
        return;
    const Node *canvasNode = siblingByTitle(QStringLiteral("canvas"), CanvasNodeType);
    const auto *canvas = qobject_cast<const CanvasNode *>(canvasNode);
    if (!canvas || isCentral(layer) || canvas->rotationCenterIdeaId(layer) != id())
        return;
    // When the layer yields no central idea, the canvas keeps the centre it has.
    if (IdeaNode *central = centralIdea(layer))
        central->emitSetAsRotationCenter(layer);
}

void IdeaNode::emitSetAsRotationCenter(int layer)
{
    emit setAsRotationCenter(id(), layer);
    announceToSiblings(SiblingRotationCenterRequest, layer);
}

void IdeaNode::setSelected(bool selected)
{
    DrawableNode::setSelected(selected);
    // Reset on deselection as well as on selection.
    setVxy(0, 0);
}

// --- actions ---

void IdeaNode::doAction(int layer, const QUuid &containerId)
{
    // Hyperlinks are followed directly, while other kinds only ask through signals. A kind whose
    // type code is 0 does nothing here, although editAction still asks for it.
    if (m_ideaType == IdeaNodeTypes::Hyperlink)
        followHyperlink(layer, containerId);
    else if (IdeaNodeTypes::nodeTypeCode(m_ideaType) != 0)
        askAction(layer, containerId, false);
}

QString IdeaNode::doActionText() const
{
    // The ampersand marks the keyboard mnemonic of a Qt menu entry. Kinds without a text give an
    // empty string.
    switch (m_ideaType) {
    case IdeaNodeTypes::Text: return tr("&Edit Idea");
    case IdeaNodeTypes::Hyperlink: return tr("&Follow Hyperlink");
    case IdeaNodeTypes::TOC: return tr("&Show Table of Contents");
    case IdeaNodeTypes::Bib: return tr("Show Reference &List");
    case IdeaNodeTypes::BibRef: return tr("Edit &Reference");
    case IdeaNodeTypes::Table: return tr("Edit &Table");
    case IdeaNodeTypes::LOT: return tr("Show Tables &List");
    case IdeaNodeTypes::Image: return tr("Edit &Image");
    case IdeaNodeTypes::LOI: return tr("Show Images &List");
    default: return QString();
    }
}

void IdeaNode::editAction(int layer, const QUuid &containerId)
{
    askAction(layer, containerId, true);
}

void IdeaNode::askAction(int layer, const QUuid &containerId, bool edit)
{
    if (edit)
        emit editActionSignal(id(), layer, containerId);
    else
        emit doActionSignal(id(), layer, containerId);
    // The request is repeated from the layered parent, so one connection there hears the requests
    // of all its ideas. A missing parent, or one of another type, makes the cast null and is
    // skipped.
    if (auto *layered = qobject_cast<LayeredNode *>(parentNode()))
        emit layered->ideaActionAsked(id(), layer, containerId, edit);
}

QString IdeaNode::editActionText() const
{
    switch (m_ideaType) {
    case IdeaNodeTypes::Hyperlink: return tr("Edit H&yperlink");
    // A table has no separate edit text, as doActionText already offers editing; the default
    // reuses that method's wording for the remaining kinds.
    case IdeaNodeTypes::Table: return QString();
    default: return doActionText();
    }
}

void IdeaNode::closeAction(int layer, const QUuid &containerId)
{
    // Only the idea's own signal is sent; unlike askAction, the layered parent does not repeat it.
    emit closeActionSignal(id(), layer, containerId);
}

void IdeaNode::editBodyTextAction(int layer)
{
    emit editBodyTextActionSignal(id(), layer);
}

} // namespace Document
} // namespace Orvan
