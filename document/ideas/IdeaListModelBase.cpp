/*
 * Carries what the list models share: the listed rows, the map from idea id to row, sorting, and
 * the connections to the listed ideas. A rebuild clears all of this and lets the subclass fill it
 * through fillRows. Subclasses keep their own values in a parallel list, so each new order passes
 * through applyOrder, which moves both lists and renews the map. Sorting either resets the model
 * or, in resortInPlace, moves the rows while persistent indexes stay on their ideas.
 */
#include "document/ideas/IdeaListModelBase.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"

#include <QColor>

namespace Orvan {
namespace Document {

IdeaListModelBase::IdeaListModelBase(IdeaNode *listIdea, int layer, QObject *parent)
    : QAbstractTableModel(parent)
    , m_layer(layer)
    , m_listIdea(listIdea)
{
}

IdeaListModelBase::~IdeaListModelBase() = default;

IdeaNode *IdeaListModelBase::listIdea() const
{
    return m_listIdea.data();
}

int IdeaListModelBase::rowCount(const QModelIndex &parent) const
{
    // Without its list idea the model reports no rows, even if m_listed still holds some.
    if (parent.isValid() || !m_listIdea)
        return 0;
    return m_listed.size();
}

void IdeaListModelBase::refresh()
{
    rebuild();
}

void IdeaListModelBase::setLayer(int layer)
{
    if (layer == m_layer)
        return;
    m_layer = layer;
    rebuild();
}

QUuid IdeaListModelBase::ideaIdAt(int row) const
{
    if (row < 0 || row >= m_listed.size())
        return QUuid();
    return m_listed.at(row).ideaId;
}

QUuid IdeaListModelBase::listedIdeaIdAt(int row, int i) const
{
    if (row < 0 || row >= m_listed.size())
        return QUuid();
    const QList<QUuid> &referring = m_listed.at(row).referringIdeaIds;
    return i >= 0 && i < referring.size() ? referring.at(i) : QUuid();
}

void IdeaListModelBase::rebuild()
{
    IdeaNode *list = m_listIdea.data();
    if (!list)
        return;
    beginResetModel();
    // The old connections must go before fillRows, which follows the newly listed ideas; the other
    // way round the new ones would be cut.
    unfollowAll();
    m_listed.clear();
    fillRows(list);
    // The map is needed even when no sort follows; a sort renews it again through applyOrder.
    reindex();
    // sortRows is called and not sort(), which would begin a second reset inside this one.
    if (sortsOnRebuild())
        sortRows(m_sortColumn, m_sortOrder);
    endResetModel();
}

void IdeaListModelBase::reindex()
{
    m_rowById.clear();
    m_rowById.reserve(m_listed.size());
    for (int i = 0; i < m_listed.size(); ++i)
        m_rowById.insert(m_listed.at(i).ideaId, i);
}

bool IdeaListModelBase::isCell(const QModelIndex &index) const
{
    return index.isValid() && index.column() < columnCount() && index.row() < rowCount();
}

bool IdeaListModelBase::isColumnHeader(int section, Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal && section >= 0 && section < columnCount();
}

void IdeaListModelBase::resort()
{
    sort(m_sortColumn, Qt::SortOrder(m_sortOrder));
}

void IdeaListModelBase::sort(int column, Qt::SortOrder order)
{
    beginResetModel();
    m_sorted = true;
    sortRows(column, int(order));
    endResetModel();
}

QVector<int> IdeaListModelBase::stableOrder(int count, const std::function<bool(int, int)> &less)
{
    // A bottom-up merge sort: it gives what repeated swaps of neighbours out of order give,
    // in n log n, and never reads outside the rows whatever the comparison answers.
    QVector<int> order(count);
    // An entry gives the old row that moves to that place. For the values 3, 1, 2 the order goes
    // from 0, 1, 2 to 1, 0, 2 at width 1 and to 1, 2, 0 at width 2.
    for (int i = 0; i < count; ++i)
        order[i] = i;
    QVector<int> merged(count);
    for (int width = 1; width < count; width *= 2) {
        for (int start = 0; start < count; start += 2 * width) {
            const int middle = qMin(start + width, count);
            const int end = qMin(start + 2 * width, count);
            int left = start;
            int right = middle;
            int out = start;
            while (left < middle && right < end) {
                // Only a right-hand row strictly before the left-hand one goes first.
                if (less(order.at(right), order.at(left)))
                    merged[out++] = order.at(right++);
                else
                    merged[out++] = order.at(left++);
            }
            while (left < middle)
                merged[out++] = order.at(left++);
            while (right < end)
                merged[out++] = order.at(right++);
        }
        order.swap(merged);
    }
    return order;
}

QVector<int> IdeaListModelBase::sortedOrder(int column, int order, bool listTies) const
{
    // The accepted values are Qt's ascending (0) and descending (1). Anything else gives an empty
    // order, which sortRows takes as leave the rows alone.
    if (order != 0 && order != 1)
        return QVector<int>();
    return stableOrder(m_listed.size(), [this, column, order, listTies](int a, int b) {
        // Descending swaps the arguments instead of reversing the result, so that equal rows keep
        // their current order in both directions.
        const bool before = order == 0 ? rowLess(a, b, column) : rowLess(b, a, column);
        if (before || !listTies)
            return before;
        const bool after = order == 0 ? rowLess(b, a, column) : rowLess(a, b, column);
        // rowTieLess decides only when neither row goes before the other.
        return !after && rowTieLess(a, b);
    });
}

void IdeaListModelBase::applyOrder(const QVector<int> &order)
{
    reorderVector(m_listed, order);
    reorderValues(order);
    reindex();
}

void IdeaListModelBase::sortRows(int column, int order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    const QVector<int> sorted = sortedOrder(column, order);
    if (!sorted.isEmpty())
        applyOrder(sorted);
}

void IdeaListModelBase::resortInPlace()
{
    m_sorted = true;
    const QVector<int> sorted = sortedOrder(m_sortColumn, m_sortOrder, true);
    bool moves = false;
    // If each row is already in its place, no signal is sent and views have nothing to redo.
    for (int row = 0; row < sorted.size() && !moves; ++row)
        moves = sorted.at(row) != row;
    if (!moves)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // This is the inverse of sorted, from old row to new: sorted 2, 0, 1 gives newRow 1, 2, 0.
    QVector<int> newRow(sorted.size());
    for (int row = 0; row < sorted.size(); ++row)
        newRow[sorted.at(row)] = row;
    applyOrder(sorted);
    // The list is read after layoutAboutToBeChanged, since views and proxies may create persistent
    // indexes in answer to that signal. They must be changed before layoutChanged, when they are
    // used again.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from)
        to.append(this->index(newRow.value(index.row(), index.row()), index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant IdeaListModelBase::background() const
{
    const IdeaNode *idea = m_listIdea.data();
    const DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    const TextViewStyle *style = settings ? settings->textViewStyle() : nullptr;
    // Each link from the idea to its style may be missing; the invalid value then leaves the
    // background to the view.
    if (!style)
        return QVariant();
    return style->textViewBackgroundColor();
}

void IdeaListModelBase::follow(IdeaNode *idea)
{
    if (idea)
        m_followed.append(idea);
}

void IdeaListModelBase::followListed(IdeaNode *idea)
{
    connect(idea, qOverload<const QUuid &, const QString &>(&Node::titleChanged), this,
            &IdeaListModelBase::onIdeaNodeTitleChanged, Qt::UniqueConnection);
    follow(idea);
}

void IdeaListModelBase::onIdeaNodeTitleChanged(const QUuid &id, const QString &title)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    storeTitle(row, title);
    const int column = titleColumn();
    // The change is reported before the sort, while row still points at this idea.
    emit dataChanged(index(row, column), index(row, column));
    if (m_sortColumn == column)
        resort();
}

void IdeaListModelBase::unfollowAll()
{
    for (const QPointer<IdeaNode> &idea : qAsConst(m_followed)) {
        // The list idea is spared because its connections are made once, in the subclass
        // constructors. For the others everything bound to this model is cut, including what a
        // subclass connected. Ideas deleted meanwhile are null here.
        if (idea && idea != m_listIdea)
            disconnect(idea.data(), nullptr, this, nullptr);
    }
    m_followed.clear();
}

} // namespace Document
} // namespace Orvan
