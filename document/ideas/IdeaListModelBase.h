#pragma once

#include "document/ideas/CachedListRow.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QVector>

#include <functional>

namespace Orvan {
namespace Document {

class IdeaNode;

// What the table models over one list idea on one layer share: the list idea, held weakly
// (without it a model has no rows), one row per listed idea with the ideas referring to
// it, the ideas whose signals a model follows, the text view's background and the stable
// sort by a column. A subclass keeps what it shows of each row in a vector of its own, in
// row order.
class IdeaListModelBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    IdeaListModelBase(IdeaNode *listIdea, int layer, QObject *parent);
    ~IdeaListModelBase() override;

    IdeaNode *listIdea() const;
    int layer() const { return m_layer; }
    int sortColumn() const { return m_sortColumn; }
    int sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Equal keys keep their order; an order other than ascending (0) and descending (1)
    // moves nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void refresh();
    // Shows the list of another layer, taking the rows afresh; nothing when it is the same.
    void setLayer(int layer);
    // Null for a row out of range.
    QUuid ideaIdAt(int row) const;
    // The i-th idea referring to the row's idea; null when the row or i is out of range.
    QUuid listedIdeaIdAt(int row, int i) const;

    // A stable sort of the rows 0..count-1: the new order as old row numbers. less(a, b)
    // says row a's key comes strictly before row b's.
    static QVector<int> stableOrder(int count, const std::function<bool(int, int)> &less);

public slots:
    // Shows the idea's new title in its row and keeps an order by titles.
    void onIdeaNodeTitleChanged(const QUuid &id, const QString &title);

protected:
    // Appends the rows of the listed ideas that are still there (with appendRow and the
    // subclass's own values), connecting and following each; the list idea is alive.
    virtual void fillRows(IdeaNode *listIdea) = 0;
    // Whether row a's key in the column comes strictly before row b's.
    virtual bool rowLess(int a, int b, int column) const = 0;
    // Puts the subclass's values into the order given as old row numbers.
    virtual void reorderValues(const QVector<int> &order) = 0;
    // Whether a rebuild sorts the new rows by the current column: by default once the view
    // has sorted, so that the rows keep the order it shows; before that they come in the
    // list's own order.
    virtual bool sortsOnRebuild() const { return m_sorted; }
    // The column that shows each row's title, and storing a row's new title.
    virtual int titleColumn() const = 0;
    virtual void storeTitle(int row, const QString &title) = 0;

    template <typename T>
    static void reorderVector(QVector<T> &values, const QVector<int> &order)
    {
        QVector<T> sorted;
        sorted.reserve(order.size());
        for (int from : order)
            sorted.append(values.at(from));
        values.swap(sorted);
    }

    // Takes the rows afresh from the list idea inside one model reset.
    void rebuild();
    void appendRow(const CachedListRow &row) { m_listed.append(row); }
    int rowOf(const QUuid &id) const { return m_rowById.value(id, -1); }
    // Sorts without a model reset, for callers inside one; stores column and order.
    void sortRows(int column, int order);
    // Sorts again by the current column, inside a model reset.
    void resort();
    // Sorts again by the current column as a change of layout: only when rows really move,
    // and views keep their current and selected rows. Rows of equal keys go in the order a
    // fresh model gives them (rowTieLess), as after a rebuild.
    void resortInPlace();
    // Whether row a comes before row b in the list's own order; by default the current one.
    virtual bool rowTieLess(int a, int b) const { return a < b; }
    // Whether the index names a cell of the table.
    bool isCell(const QModelIndex &index) const;
    // Whether the section names a column and the orientation is the horizontal one.
    bool isColumnHeader(int section, Qt::Orientation orientation) const;

    // The text view's background for the background role; no value without settings.
    QVariant background() const;
    // Notes an idea whose signals the model connects, so that a rebuild can cut them all.
    void follow(IdeaNode *idea);
    // Follows a listed idea whose row shows its title: its title changes reach the row.
    void followListed(IdeaNode *idea);

    int m_layer;

private:
    void unfollowAll();
    void reindex();
    // The stable order of the rows by the column (old row numbers); empty for an order that
    // sorts nothing.
    QVector<int> sortedOrder(int column, int order, bool listTies = false) const;
    void applyOrder(const QVector<int> &order);

    QPointer<IdeaNode> m_listIdea;
    QVector<CachedListRow> m_listed;
    QHash<QUuid, int> m_rowById;
    QVector<QPointer<IdeaNode>> m_followed;
    int m_sortColumn = 0;
    int m_sortOrder = 0;
    bool m_sorted = false;
};

} // namespace Document
} // namespace Orvan
