#pragma once

#include "document/model/LayeredNodeChild.h"
#include "document/model/SharedLayerDefault.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QVector>

#include <iterator>

namespace Orvan {
namespace Document {

class DrawableNode;

// A live view of one layer's neighbour list without a copy: the neighbours that are
// present (alive and not deleted), in order. It reads the stored list, so it is valid only
// until that list changes (a link, unlink, swap or move); a caller that changes neighbour
// lists while walking takes the copy, DrawableNode::neighbours.
class NeighbourView
{
public:
    using Entry = QPointer<DrawableNode>;

    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DrawableNode *;
        using difference_type = std::ptrdiff_t;
        using pointer = DrawableNode **;
        using reference = DrawableNode *;

        Iterator(const Entry *at, const Entry *end) : m_at(at), m_end(end) { skipAbsent(); }
        DrawableNode *operator*() const { return m_at->data(); }
        Iterator &operator++()
        {
            ++m_at;
            skipAbsent();
            return *this;
        }
        bool operator==(const Iterator &other) const { return m_at == other.m_at; }
        bool operator!=(const Iterator &other) const { return m_at != other.m_at; }
        // The place in the stored list, counting absent entries too.
        const Entry *entry() const { return m_at; }

    private:
        inline void skipAbsent();
        const Entry *m_at;
        const Entry *m_end;
    };

    NeighbourView() = default;
    NeighbourView(const Entry *begin, const Entry *end) : m_begin(begin), m_end(end) {}

    Iterator begin() const { return Iterator(m_begin, m_end); }
    Iterator end() const { return Iterator(m_end, m_end); }
    bool isEmpty() const { return begin() == end(); }
    int count() const;
    // The i-th present neighbour (counted from the start); null past the end.
    DrawableNode *at(int i) const;
    DrawableNode *first() const { return at(0); }
    bool contains(const DrawableNode *node) const;
    // The stored entries, absent ones included.
    const Entry *rawBegin() const { return m_begin; }
    const Entry *rawEnd() const { return m_end; }
    // An entry counts only while its node exists and is not deleted: a removed node
    // lingers until the event loop destroys it.
    static inline bool isPresent(const Entry &entry);

private:
    const Entry *m_begin = nullptr;
    const Entry *m_end = nullptr;
};

// Base of everything drawn on the map (ideas and links): appearance, flags, tip, dates,
// and per layer the visible, collapsed and shown-in-text-view flags and an ordered list
// of neighbours. Neighbourhood is mutual: linking and unlinking change both nodes.
class DrawableNode : public LayeredNodeChild
{
    Q_OBJECT
public:
    explicit DrawableNode(const QUuid &id = QUuid());
    ~DrawableNode() override;

    // --- overrides of the node base ---
    int nodeType() const override;
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    void postLoad(IdPairList &ids, const IdMap &idMap) override;
    void replaceNodePointer(Node *oldNode, Node *newNode) override;
    void restoreReferences() override;
    void appendCreationOps(QVector<NodeOp *> &ops) override;
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;
    void setSelected(bool selected) override;
    int emitChanges(int requestMask) override;

    // --- per-layer operations (isLinkNode stays with the subclasses) ---
    void emitLayerSwitch(int from, int to) override;
    void ensureLayerCount(int count) override;
    int layerValueCount() const override;
    void insertLayerCopy(int at, int from) override;
    void removeLayer(int layer) override;
    void appendLayerOps(int layer) override;
    QList<int> visibleLayers() const override;
    void setVisibleOnLayer(int layer, bool visible) override;

    // --- drawable virtual operations ---
    virtual void setFont_p(const QFont &font);
    virtual void linkToNode(int layer, DrawableNode *other);
    virtual void unlinkFromNode(int layer, DrawableNode *other);
    virtual void linkToNode_p(int layer, DrawableNode *other);
    virtual void unlinkFromNode_p(int layer, DrawableNode *other);
    virtual void emitLinkedToNode(const QUuid &other, int layer);
    virtual void emitUnlinkedFromNode(const QUuid &other, int layer);
    virtual void swapNeighbours(int layer, const QUuid &a, const QUuid &b);
    // Where the other node stands in the layer's neighbour list (counting every entry);
    // -1 when it is not there.
    int neighbourIndex(int layer, const DrawableNode *other) const;
    // Moves the other node's entry to that place in the list, as an undone unlink leaves
    // it where it stood; nothing when either is out of range.
    void moveNeighbourTo(int layer, const DrawableNode *other, int index);
    // The neighbours named in 'order' take that order among the places they hold; the others
    // stay where they are.
    void setNeighbourOrder_p(int layer, const QList<QUuid> &order);
    // The 'count' neighbours 'was' names, standing in the list in that order, take the order
    // 'now' gives them among the places they hold, as that many swaps would leave them; the
    // change is recorded and told once. Nothing when 'was' is not in the list in that order.
    void placeNeighbours(int layer, DrawableNode *const *was, DrawableNode *const *now, int count);
    virtual void appendLinkToNode_p(int layer, DrawableNode *other);
    // Adds each node to the end of the other's list, for a pair known to be apart: a new link
    // joining its ends, where nothing records and the lists need no search (an idea with a
    // million links would cost a million comparisons per link).
    void joinNewNeighbour_p(int layer, DrawableNode *other);

    // --- single values ---
    QFont font() const { return m_font; }
    QColor fillColor() const { return m_fillColor; }
    bool useAutomaticFillColor() const { return m_useAutomaticFillColor; }
    bool useAutomaticTextColor() const { return m_useAutomaticTextColor; }
    QColor textColor() const { return m_textColor; }
    QColor lineColor() const { return m_lineColor; }
    int lineWidth() const { return m_lineWidth; }
    int fillStyle() const { return m_fillStyle; }
    bool isStyle() const { return m_isStyle; }
    bool isLocked() const { return m_isLocked; }
    QString tip() const { return m_tip; }
    QDateTime dateAdded() const { return m_dateAdded; }
    QDateTime dateModified() const { return m_dateModified; }
    QDateTime dateVisited() const { return m_dateVisited; }
    // The one layer the node is visible on; -1 for none or several.
    int onlyLayer() const { return m_onlyLayer; }

    // --- per-layer values ---
    bool isVisible(int layer) const;
    bool isCollapsed(int layer) const;
    bool showInTextView(int layer) const;
    QVector<bool> visibleList() const { return m_visibleList; }
    QVector<bool> collapsedList() const { return m_collapsedList; }
    QVector<bool> expandedList() const;
    QVector<bool> showInTextViewList() const { return m_showInTextViewList; }

    // --- undoable setters ---
    void setLineColor(const QColor &color);
    void setFillColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setAutomaticFillColor(bool on);
    void setAutomaticTextColor(bool on);
    void setLineWidth(int width);
    void setFillStyle(int style);
    void setFont(const QFont &font);
    void setIsStyle(bool on);
    void setIsLocked(bool on);
    void setTip(const QString &tip);
    void setDateAdded(const QDateTime &date);
    void setDateModified(const QDateTime &date);
    void setDateVisited(const QDateTime &date);
    // Also shows or hides the node in that layer's text view.
    void setVisible(int layer, bool visible);
    void setCollapsed(int layer, bool collapsed);
    void setShowInTextView(int layer, bool show);
    void setNeighbourIds(int layer, const QList<QUuid> &ids);

    // Font helpers, each going through setFont.
    void setFontString(const QString &text);
    void setFontWeight(bool bold);
    void setFontStyle(bool italic);
    void setFontUnderline(bool underline);
    void setFontFamily(const QString &family);
    void decreaseFontSize();
    void increaseFontSize();
    // One step thicker for a factor above 1, one thinner (never below 1) for one below.
    void stepLineWidth(double factor);
    // The next point size down or up from 'current' among the ascending standard sizes;
    // outside them (or at an edge) the size shrinks by 0.8 or grows by 1.25.
    static double steppedFontSize(double current, const QList<int> &standardSizes, bool increase);

    // --- list setters used by reading and copying: no undo, no signals ---
    void setVisibleList(const QVector<bool> &list);
    void setCollapsedList(const QVector<bool> &list);
    void setShowInTextViewList(const QVector<bool> &list);
    void setExpandedList(const QVector<bool> &list);

    // --- layers, copies, title editing ---
    void moveToLayer(int layer);
    void copyAttributesFrom(DrawableNode *other);
    void emitTitleEditAction(int action, const QUuid &other);
    void emitTitleEditCloseAction();

    // --- neighbours ---
    DrawableNode *neighbour(int layer, int i) const;
    // A copy, safe to hold while lists change; walks that change nothing use neighbourView.
    QVector<DrawableNode *> neighbours(int layer) const;
    NeighbourView neighbourView(int layer) const;
    int noOfNeighbours(int layer) const;
    QList<QUuid> neighbourIds(int layer) const;
    bool isLinkedTo(int layer, const DrawableNode *node) const;
    DrawableNode *adjacentNeighbour(int layer, DrawableNode *node, bool forward) const;
    // Neighbours named by identity, waiting for restoreReferences.
    QList<QUuid> pendingNeighbourIds(int layer) const;
    void setNeighbourIds_p(int layer, const QList<QUuid> &ids);
    void restoreNeighbours();

    // The node as a drawable when its code holds 0x109; null otherwise.
    static DrawableNode *castFromNode(Node *node);

public slots:
    void setTitle(const QString &title) override;

    void setLineColor_p(const QColor &color);
    void setFillColor_p(const QColor &color);
    void setAutomaticFillColor_p(bool on);
    void setAutomaticTextColor_p(bool on);
    void setTextColor_p(const QColor &color);
    void setLineWidth_p(int width);
    void setFillStyle_p(int style);
    void setVisible_p(int layer, bool visible);
    void setCollapsed_p(int layer, bool collapsed);
    void setExpanded_p(int layer, bool expanded);
    void setShowInTextView_p(int layer, bool show);
    void setIsStyle_p(bool on);
    void setIsLocked_p(bool on);
    void setTip_p(const QString &tip);
    void setDateAdded_p(const QDateTime &date);
    void setDateModified_p(const QDateTime &date);
    void setDateVisited_p(const QDateTime &date);

    void markDateAdded();
    void markDateModified();
    void markDateVisited();

signals:
    void visibilityChanged(const QUuid &id, int layer, bool visible);
    void collapsedChanged(const QUuid &id, int layer, bool collapsed);
    void textColorChanged(const QUuid &id, const QColor &color);
    void fillColorChanged(const QUuid &id, const QColor &color);
    void useAutomaticFillColorChanged(const QUuid &id, bool on);
    void useAutomaticTextColorChanged(const QUuid &id, bool on);
    void lineColorChanged(const QUuid &id, const QColor &color);
    void fontChanged(const QUuid &id, const QFont &font);
    void lineWidthChanged(const QUuid &id, int width);
    void fillStyleChanged(const QUuid &id, int style);
    void showInTextViewChanged(const QUuid &id, int layer, bool show);
    void isStyleChanged(const QUuid &id, bool on);
    void isLockedChanged(const QUuid &id, bool on);
    void tipChanged(const QUuid &id, const QString &tip);
    void dateAddedChanged(const QUuid &id, const QDateTime &date);
    void dateModifiedChanged(const QUuid &id, const QDateTime &date);
    void dateVisitedChanged(const QUuid &id, const QDateTime &date);
    void titleEditActionSignal(const QUuid &id, int action, const QUuid &other);
    void titleEditCloseActionSignal(const QUuid &id);
    // The identity is the neighbour's, not this node's.
    void linkedToNode(const QUuid &other, int layer);
    void unlinkedFromNode(const QUuid &other, int layer);
    void neighbourOrderChanged(const QUuid &id, int layer);

protected:
    // Runs before the announcement of a change of what a layer's text view shows, so that
    // the node's own bookkeeping is current when followers hear of it.
    virtual void showInTextViewChanging(int layer);
    // Runs after the order of the node's neighbours on the layer changed: for an idea, which
    // link leads up and which lead down.
    virtual void neighbourOrderChanging(int) {}
    // Whether the layer has an entry in the lists.
    bool hasLayerEntry(int layer) const { return layer >= 0 && layer < m_visibleList.size(); }
    void recomputeOnlyLayer();
    // Emits a value's change and nodeChanged only while live.
    void announce(int mask);
    // Reads the drawable attributes of one element (the class part of readXML).
    void readDrawableAttributes(const QDomNode &element, bool option2);
    // Creates an operation that holds the node's current value of every property
    // recorded on creation; used by appendCreationOps and by subclasses.
    void appendDrawableCreationOps(QVector<NodeOp *> &ops);

private:
    void growToLayerCount();
    // Tells everyone who follows the folding on the layer: the signal, the links at an idea
    // and the siblings.
    void announceCollapsed(int layer);
    // The per-layer visible, collapsed and shown-in-text flags of the other node, each
    // change an undoable step.
    void copyLayerFlagsFrom(const DrawableNode *other);
    // Shared body of linkToNode_p and appendLinkToNode_p.
    void link_p(int layer, DrawableNode *other, bool reuseDeadEntry);

    QFont m_font;
    QColor m_fillColor = Qt::white;
    bool m_useAutomaticFillColor = true;
    bool m_useAutomaticTextColor = true;
    QColor m_textColor = Qt::black;
    QColor m_lineColor = Qt::black;
    int m_lineWidth = 2;
    int m_fillStyle = 0;
    bool m_isStyle = false;
    bool m_isLocked = false;
    QString m_tip;
    QDateTime m_dateAdded;
    QDateTime m_dateModified;
    QDateTime m_dateVisited;
    int m_onlyLayer = 0;

    QVector<bool> m_visibleList = sharedLayerDefault<bool, true>();
    QVector<bool> m_collapsedList = sharedLayerDefault<bool, false>();
    QVector<bool> m_showInTextViewList = sharedLayerDefault<bool, true>();
    QVector<QVector<QPointer<DrawableNode>>> m_neighbours = sharedLayerDefault<QVector<QPointer<DrawableNode>>>();
    QVector<QList<QUuid>> m_pendingNeighbourIds = sharedLayerDefault<QList<QUuid>>();
    // The nodes post-load found for the pending identities, kept in the ReadReferences scope
    // of that serial from keptAt on, one per identity in layer order (see restoreNeighbours).
    quint32 m_keptSerial = 0;
    int m_keptAt = 0;
    int m_keptCount = 0;
};

inline bool NeighbourView::isPresent(const Entry &entry)
{
    return entry && !entry->isDeleted();
}

inline void NeighbourView::Iterator::skipAbsent()
{
    while (m_at != m_end && !isPresent(*m_at))
        ++m_at;
}

} // namespace Document
} // namespace Orvan
