#pragma once

#include "core/IDItem.h"
#include "core/Vec2D.h"
#include "document/model/IdPairList.h"
#include "document/model/SignalSlotPairs.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "framework/tasks/Task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <QVector>

#include <atomic>

class QDomElement;
class QDomNode;

namespace Orvan {
namespace Document {

class DocumentObj;
class DocumentSettings;
class DocumentUndoStack;
class Node;
class NodeActor;
class NodeOp;
class NodeVectorIterator;

// One signal connection made through connect_p, kept in both nodes it joins. The texts
// are Qt's signature strings with the leading code ("2nodeChanged( int )").
struct ConnectionRecord
{
    QPointer<Node> sender;
    QString signal;
    QPointer<Node> receiver;
    QString slot;

    bool operator==(const ConnectionRecord &other) const;
};

// Base of every element of a document: identity, title, parent and ordered children,
// selection of children, life-cycle state and a bit-coded type. Every public setter
// records an undoable operation; the _p setters apply values directly.
class Node : public QObject, public Util::IDItem, public AnimMan::Task
{
    Q_OBJECT
public:
    // Type codes; a node is of a kind when its code holds all of the kind's bits.
    enum TypeCode {
        NodeType = 0x1,
        RootNodeType = 0x3,
        LayeredNodeType = 0x5,
        LayeredNodeChildType = 0x9,
        CanvasNodeType = 0x29,
        BlobNodeType = 0x41,
        ShapeNodeType = 0x81,
        DrawableNodeType = 0x109,
        IdeaNodeType = 0x309,
        LinkNodeType = 0x509,
    };

    // Life-cycle states.
    enum State { StateNew = 0, StatePrepared = 1, StateLive = 2, StateDeleted = 3 };

    explicit Node(const QUuid &id = QUuid());
    ~Node() override;

    static bool hasType(int code, int kind) { return (code & kind) == kind; }
    bool isOfType(int kind) const { return hasType(nodeType(), kind); }

    // --- virtual operations, in the order other classes rely on ---
    virtual int nodeType() const;
    virtual void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                         bool merging);
    // Points the identities read at the nodes made for them: each is mapped by idMap when it
    // holds it, else by what ids recorded while reading (IdPairList::mapId).
    virtual void postLoad(IdPairList &ids, const IdMap &idMap);
public slots:
    virtual void setTitle(const QString &title);
    // The undoable identity change; also the identity setter of IDItem.
    void setId(const QUuid &id) override;
    virtual bool setBlockSignals(bool block, int mask);

public:
    virtual QString title() const;
    virtual void setTitle_p(const QString &title);
    virtual void setId_p(const QUuid &id);
    virtual void setIdeaPositions(int layer, const QMap<QUuid, UIUtil::Vec2D> &positions,
                                  const QRectF &rect);
    virtual void replaceInTitle(const QString &before, const QString &after);
    virtual void replaceNodePointer(Node *oldNode, Node *newNode);
    // Sets the parent, detaching from the old one; never adds to the new parent's children.
    virtual void setParent(Node *parent);
    virtual void registerWithSiblings();
    // A node whose siblingRegistered does something must also answer listensToSiblings
    // with true: a newcomer is introduced only to the siblings that listen.
    virtual void siblingRegistered(Node *sibling);
    virtual bool listensToSiblings() const;
    // Changes of a node that the siblings which listen follow by a direct call instead of a
    // connection to every sibling (a canvas follows thousands of ideas).
    enum SiblingChange { SiblingVisibilityChange, SiblingCollapsedChange, SiblingRotationCenterRequest };
    virtual void siblingChanged(Node *sibling, int change, int layer);
    virtual void makeRelativeTo(const QString &folder);
    virtual void setDocument(QObject *document);
    virtual Node *clone();
    virtual void restoreReferences();
    // What restoreReferences on this node does after a child was re-created, visiting only
    // that child and the children noted as holding references by identity: the others
    // would only bind again what they hold.
    void restoreChildReferences(Node *child);
    void notePendingReferences(Node *child);
    // Children whose content names siblings by identity (an idea's body linking to other
    // ideas): a sibling's rename visits only these instead of every child.
    void noteChildReferringToSiblings(Node *child, bool refers);
    QVector<Node *> childrenReferringToSiblings() const;
    virtual void pushOp(NodeOp *op, bool execute);
    // True when an operation pushed now would only be applied and thrown away: no undo
    // stack records it (none, or one busy, as while a document is opened) and no undo or
    // redo notes what it touches. A busy setter may then apply its value directly.
    bool changesUnrecorded() const;
    virtual void beginUndoMacro(const QString &text);
    virtual void endUndoMacro();
    virtual void appendCreationOps(QVector<NodeOp *> &ops);
    virtual OrvanUtil::OperationHandle beginOperation(const QString &text);
    virtual void accept(NodeActor &actor);
    virtual void accept(NodeActor &actor) const;
    virtual void setSelected(bool selected);
    virtual void onStateChanged(int oldState, int newState);
    virtual int emitChanges(int requestMask);
    virtual void fetchSettings(Node *context);
    virtual void connectTo(Node *sender, const QString &signal, Node *receiver, const QString &slot);
    virtual void disconnectFrom(Node *sender, const QString &signal, Node *receiver,
                                const QString &slot);
    virtual void connect_p(Node *sender, const QString &signal, Node *receiver, const QString &slot);
    // Several connections between the same two nodes as one undoable operation; the ones
    // that exist already are left out (no operation when none is left).
    void connectAllTo(Node *sender, const SignalSlotPairs &pairs, Node *receiver);
    void disconnectAllFrom(Node *sender, const SignalSlotPairs &pairs, Node *receiver);
    virtual void disconnect_p(Node *sender, const QString &signal, Node *receiver,
                              const QString &slot);

    // Task side: forwarded to the live children.
    void activate(QObject *owner) override;
    void deactivate() override;
    void tick(double elapsedMs) override;

    // --- identity, title, state ---
    QString previousTitle() const { return m_previousTitle; }
    int emitTitleChanged();
    int emitContentsChanged();
    int state() const { return m_state; }
    bool isLive() const { return m_state == StateLive; }
    bool isDeleted() const { return m_state == StateDeleted; }
    void setState(int state);
    void setStateRecursive(int state);
    void setState_p(int state);
    bool setBlockSignals_p(bool block, int mask);
    void beginBulkChange();
    void endBulkChange();

    // The owning document: this node's own when set, else the parent's.
    DocumentObj *document() const;
    DocumentSettings *documentSettings() const;
    // The document's undo stack; null without a document.
    DocumentUndoStack *undoStack() const;
    // The identity of the owning document; null without one.
    QUuid documentId() const;
    // The root node of the owning document; null without one.
    Node *documentRootNode() const;
    enum DocumentLookup { DocumentFound, NoDocument, NoRoot };
    // Finds an open document by identity in the registry and gives its root node.
    static DocumentLookup findDocumentRoot(const QUuid &documentId, Node **root);
    // Whether changes made now are recorded: a document with an idle stack.
    bool isRecording() const;
    // False when the node or one of its ancestors is deleted: a stale copy of a
    // re-created node must never be taken for it.
    bool isInLiveTree() const;

    // --- tree ---
    Node *parentNode() const { return m_parentRef.data(); }
    void removeChild_p(Node *child);
    QVector<Node *> children() const;
    NodeVectorIterator childIterator() const;
    NodeVectorIterator selectionIterator() const;
    const QVector<QPointer<Node>> &childList() const { return m_childList; }
    const QVector<QPointer<Node>> &selectionList() const { return m_selectionList; }
    void requestValuesFromClients();
    QString nodeTypeName() const;
    static QString nodeTypeName(int code);

    // --- creation and deletion (undoable) ---
    // The child made, found again by identity when the creation was recorded; null when
    // none stands under this node with the identity.
    Node *createChild(int typeCode, const QUuid &id);
    Node *createPlainChild();
    void deleteChild(Node *child);
    void pushDeleteChildOp(Node *child);
    // The factory used by the redo of a child creation.
    Node *createChild_p(int typeCode, const QUuid &id);
    // The post-load pass by what ids recorded alone.
    void postLoadWithIds(IdPairList &ids);

    // Puts the child back at the place in the child list where it once stood, when nothing
    // stands there now: an undone deletion or a redone creation keeps the child's place
    // among its siblings, which the file's order and every "first in child order" rule read.
    void returnChildToPlace(Node *child, int place);

    // Room for that many more children in the child map and the identity indexes of this
    // node and its ancestors, before a known number of children is attached.
    void reserveChildren(int count);

    // --- finding and counting ---
    Node *childById(const QUuid &id) const;
    // The place in the parent's child list; -1 when detached.
    int indexInParent() const { return m_indexInParent; }
    Node *childByTitle(const QString &title, int typeCode, bool exact) const;
    bool hasChildWithTitle(const QString &title, int typeMask) const;
    Node *findById(const QUuid &id) const;
    static Node *findNodeById(const Node *node, const QUuid &id);
    Node *findByTitle(const QString &title, int typeCode, bool exact) const;
    Node *findAncestorChildByTitle(const QString &title, int typeCode, bool exact) const;
    Node *siblingById(const QUuid &id) const;
    Node *siblingByTitle(const QString &title, int typeMask) const;
    QVector<Node *> siblings() const;
    Node *rootNode() const;
    Node *documentNode() const;
    // The top of the chain of parents: this node when it has none.
    Node *topNode() const;
    int countOfType(int mask) const;
    QVector<Node *> descendantsOfType(int mask) const;
    QVector<Node *> childrenOfType(int mask) const;

    // --- selection ---
    bool isSelected() const { return m_selectedFlag; }
    Node *firstSelected() const;
    int selectedCount() const { return m_selectedCount; }
    void addToSelection(Node *node);
    void removeFromSelection(Node *node);
    void clearSelection();
    void selectNodes(const QList<QUuid> &ids, bool clearFirst);

    // --- connections ---
    QList<ConnectionRecord> connectionRecords() const;
    // Room for that many more records between the two nodes, before a group is connected.
    static void reserveConnectionRecords(Node *sender, Node *receiver, int count);
    // Whether this node, as sender, holds the record of that connection to the receiver.
    bool hasConnectionRecord(const Node *receiver, const QString &signal,
                             const QString &slot) const;

signals:
    void idChanged(const QUuid &id);
    void titleChanged(const QString &title);
    void titleChanged(const QUuid &id, const QString &title);
    void contentsChanged();
    void contentsChanged(const QUuid &id);
    void getMyValuesFromClients();
    void childRegistered(const QUuid &id);
    void childDeleted(const QUuid &id);
    void nodeChanged(int mask);
    // A direct child's nodeChanged, with the child: one connection follows all children.
    void childChanged(Orvan::Document::Node *child, int mask);
    // Several direct children moved on the layer at once, in place of each child's own
    // notices (see announceChildrenMoved).
    void childrenMoved(const QVector<Orvan::Document::Node *> &children, int layer);
    void isSelectedChanged(const QUuid &id, bool selected);
    void selectionChanged();
    void stateChanged(int state);

public slots:
    // Passes a connected node's change on as this node's own.
    void handleNodeChanged(int mask);

protected:
    // Tells the parent that attached this node (which names it in childChanged), then emits
    // nodeChanged.
    void announceNodeChanged(int mask);
    // The relay of an attached child's change: childChanged, then this node's own change.
    void relayChildChange(Node *child, int mask);

public:
    // Tells of many direct children moved on the layer at once (an arrangement, its undo and
    // redo): childrenMoved, then one change of this node up the tree, in place of each
    // child's own position signals and change. Ten thousand ideas moved one notice each
    // cost more than arranging them.
    void announceChildrenMoved(const QVector<Node *> &children, int layer, int mask);

    // The attach step of a new child: child list and map, parent, change relay, siblings.
    // Creation normally reaches it through createChild_p; it also adopts a node built
    // elsewhere.
    void attachChild(Node *child);

protected:
    // Whether anything was ever connected to a signal of this node. A document coming into
    // use sends every value of every node again before any view has connected to one, and
    // the signals nobody hears cost more than all else that sending does: they are skipped.
    bool isListenedTo() const { return m_listenedTo.load(std::memory_order_relaxed); }
    void connectNotify(const QMetaMethod &signal) override;
    // Tells the siblings that listen of a change of this node.
    void announceToSiblings(int change, int layer);
    // Called after a child left this node's children.
    virtual void childRemoved(Node *child);
    // Copies the Node part into a fresh clone.
    void copyNodePartTo(Node *target) const;
    // Reads one child element by its tag (the second step of the generic reader).
    void readChildElement(const QDomElement &child, IdPairList &ids, bool option1, bool option2,
                          bool merging);
    // Creates a child under this node through the undoable creation; marks it prepared.
    Node *createReadChild(int typeCode);

private:
    // Whether the child stands in this node's child list (by object).
    bool hasChildEntry(const Node *child) const;
    Node *findByIdScan(const QUuid &id) const;
    // The place of the child in the selection list, or -1.
    int selectionPlaceOf(const Node *node) const;
    // Keeps the ancestors' identity index in step with a subtree entering or leaving.
    void indexSubtree(Node *subtree, bool add);
    void indexEntry(const QUuid &id, Node *node, bool add);

    QPointer<QObject> m_documentRef;
    QVector<QPointer<Node>> m_selectionList;
    // Where each selected child stands in the list, so that selecting thousands of pasted
    // ideas does not search the list once per idea. An entry counts only while its place
    // still holds that node: a child destroyed under another parent leaves a stale one.
    QHash<const Node *, int> m_selectionPlaces;
    // No free place lies before this one, except places of children destroyed unseen.
    int m_selectionFreeFrom = 0;
    // Set once a node was swapped in place: the list may then hold a node twice.
    bool m_selectionMayRepeat = false;
    int m_selectedCount = 0;
    int m_state = StateNew;
    // Keyed by the node at the other end (this node for a connection to itself): a parent
    // that thousands of children report to finds one child's records without a search.
    QHash<const Node *, QVector<ConnectionRecord>> m_connectionRecords;
    QVector<QPointer<Node>> m_childList;
    QHash<QUuid, QPointer<Node>> m_childMap;
    // Every attached descendant by identity, so that findById never walks the tree.
    QMultiHash<QUuid, QPointer<Node>> m_descendantIndex;
    // The children that answered listensToSiblings when they were attached.
    QVector<QPointer<Node>> m_siblingListeners;
    QVector<QPointer<Node>> m_childrenWithPendingReferences;
    QHash<const Node *, QPointer<Node>> m_childrenReferringToSiblings;
    QPointer<Node> m_parentRef;
    // The parent that attached this node and hears of its changes (see announceNodeChanged).
    QPointer<Node> m_reportTo;
    // Where this node stands in its parent's child list; entries never move, so a detach
    // finds its own without a scan.
    int m_indexInParent = -1;
    QString m_titleText;
    QString m_previousTitle;
    bool m_selectedFlag = false;
    // Set by any connection, from any thread, and never cleared.
    std::atomic_bool m_listenedTo{false};
};

} // namespace Document
} // namespace Orvan

// The records move in memory as a plain copy would: growing a node's list needs no copies.
Q_DECLARE_TYPEINFO(Orvan::Document::ConnectionRecord, Q_MOVABLE_TYPE);
