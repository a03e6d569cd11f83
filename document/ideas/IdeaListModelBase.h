#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QUuid>
#include <QVector>

#include <functional>

namespace Orvan {
namespace Document {

class IdeaNode;

// What the table models over one list idea on one layer share: the list idea, held weakly
// (without it a model has no rows), the ideas whose signals a model follows, the text
// view's background and the stable sort by a column.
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

    // Equal keys keep their order; an order other than ascending (0) and descending (1)
    // moves nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A stable sort of the rows 0..count-1: the new order as old row numbers. less(a, b)
    // says row a's key comes strictly before row b's.
    static QVector<int> stableOrder(int count, const std::function<bool(int, int)> &less);

protected:
    // Whether row a's key in the column comes strictly before row b's.
    virtual bool rowLess(int a, int b, int column) const = 0;
    // Puts the rows into the order given as old row numbers.
    virtual void reorderRows(const QVector<int> &order) = 0;
    // Sorts without a model reset, for callers inside one; stores column and order.
    void sortRows(int column, int order);
    // Whether sort() was asked for: a rebuild then keeps the order the view shows.
    bool isSorted() const { return m_sorted; }

    // The text view's background for the background role; no value without settings.
    QVariant background() const;
    // Notes an idea whose signals the model connects, so that a rebuild can cut them all.
    void follow(IdeaNode *idea);
    void unfollowAll();

    int m_layer;

private:
    QPointer<IdeaNode> m_listIdea;
    QVector<QPointer<IdeaNode>> m_followed;
    int m_sortColumn = 0;
    int m_sortOrder = 0;
    bool m_sorted = false;
};

} // namespace Document
} // namespace Orvan
