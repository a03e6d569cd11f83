/*
 * Turns the reference rows that a list idea has cached for one layer into a table. The base class
 * runs rebuild, which calls fillRows to copy each reference's record, title and type into m_rows
 * and to work out the field columns; the cell texts are then answered from these copies. A change
 * of the list or of a reference's type causes a full rebuild, while a changed field value or title
 * is patched into its row. Row i of m_rows belongs to row i of the base class's list, so the two
 * must be filled and reordered together.
 */
#include "document/ideas/IdeaBibRefsModel.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"

#include <QSet>

#include <cstdlib>

namespace Orvan {
namespace Document {

namespace {
// BibFirstField is both the number of fixed columns and the offset of the field columns: section 4
// shows m_fieldColumns[1]. A new fixed column must go before it.
enum BibColumn { BibIndex, BibTitle, BibType, BibFirstField };
}

IdeaBibRefsModel::IdeaBibRefsModel(IdeaNode *bibIdea, int layer, QObject *parent)
    : IdeaListModelBase(bibIdea, layer, parent)
{
    if (!bibIdea)
        return;
    // This must run in this constructor and not in the base one, where the virtual call would not
    // yet reach this class's fillRows.
    rebuild();
    // The list idea's signals are connected once here and not in fillRows, because unfollowAll
    // spares the list idea when a rebuild drops the other connections.
    connect(bibIdea, &IdeaNode::bibContentsChanged, this,
            &IdeaBibRefsModel::onBibIdeaNodeContentsChanged, Qt::UniqueConnection);
    connect(bibIdea, &IdeaNode::bibIdeaListChanged, this,
            &IdeaBibRefsModel::onBibIdeaNodeContentsChanged, Qt::UniqueConnection);
}

IdeaBibRefsModel::~IdeaBibRefsModel() = default;

int IdeaBibRefsModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return BibFirstField + m_fieldColumns.size();
}

QVariant IdeaBibRefsModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index))
        return QVariant();
    if (role == Qt::BackgroundRole)
        return background();
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return int((column == BibIndex ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const Row &entry = m_rows.at(row);
    switch (column) {
    case BibIndex:
        if (entry.index >= 0)
            return entry.index;
        return tr("unused");
    case BibTitle:
        return entry.title;
    case BibType:
        return BibRefLib::BibUtils::refTypeName(entry.type);
    default:
        return entry.record.field(m_fieldColumns.at(column - BibFirstField));
    }
}

QVariant IdeaBibRefsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!isColumnHeader(section, orientation))
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(section == BibIndex ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const bool tip = role == Qt::ToolTipRole;
    switch (section) {
    case BibIndex:
        return tip ? tr("Index of this reference") : tr("Index");
    case BibTitle:
        return tip ? tr("Reference Idea Title") : tr("Reference Title");
    case BibType:
        return tip ? tr("Reference Idea Type") : tr("Reference Type");
    default: {
        const BibRefLib::BibUtils::FieldType field = m_fieldColumns.at(section - BibFirstField);
        return tip ? BibRefLib::BibUtils::fieldDescription(field)
                   : BibRefLib::BibUtils::fieldName(field);
    }
    }
}

void IdeaBibRefsModel::fillRows(IdeaNode *bib)
{
    m_rows.clear();
    m_fieldColumns.clear();
    // The set only answers quickly whether a field has a column; the list keeps the order of first
    // appearance. Records with fields A, B and then B, C give the columns A, B, C.
    QSet<BibRefLib::BibUtils::FieldType> seenFields;
    int counter = 1;
    // A row whose reference idea is gone gives no row and takes no index.
    for (const CachedListRow &listed : bib->cachedBibTable(m_layer)) {
        IdeaNode *idea = IdeaNode::castFromNode(bib->siblingById(listed.ideaId));
        if (!idea || idea->ideaType() != IdeaNodeTypes::BibRef)
            continue;
        Row row;
        row.record = idea->bibRef();
        row.title = idea->title();
        row.type = idea->refType();
        // The sign tells whether the reference is cited and the magnitude keeps its position. An
        // uncited one still uses up a number: with the second of three uncited, the indexes are 1,
        // -2, 3 and the column shows 1, unused, 3.
        row.index = listed.referringIdeaIds.isEmpty() ? -counter : counter;
        ++counter;
        for (BibRefLib::BibUtils::FieldType field : row.record.fieldIds()) {
            if (!seenFields.contains(field)) {
                seenFields.insert(field);
                m_fieldColumns.append(field);
            }
        }
        // Both lists grow in the same step, and an idea skipped above enters neither, so row
        // numbers stay valid for both.
        appendRow(listed);
        m_rows.append(row);
        // These connections last until the next rebuild, when unfollowAll drops all that come from
        // ideas recorded by followListed.
        connect(idea, &IdeaNode::refTypeChanged, this, &IdeaBibRefsModel::onIdeaNodeRefTypeChanged,
                Qt::UniqueConnection);
        connect(idea, &IdeaNode::refFieldValueChanged, this,
                &IdeaBibRefsModel::onIdeaNodeRefFieldValueChanged, Qt::UniqueConnection);
        followListed(idea);
    }
}

bool IdeaBibRefsModel::rowLess(int a, int b, int column) const
{
    const Row &x = m_rows.at(a);
    const Row &y = m_rows.at(b);
    switch (column) {
    case BibIndex:
        return std::abs(x.index) < std::abs(y.index);
    case BibTitle:
        return x.title.toLower() < y.title.toLower();
    case BibType:
        return BibRefLib::BibUtils::refTypeName(x.type) < BibRefLib::BibUtils::refTypeName(y.type);
    default: {
        const int field = column - BibFirstField;
        // The base class keeps its sort column across rebuilds, but the field columns may become
        // fewer, so the column may no longer exist. Answering false for each pair then makes the
        // rows count as equal.
        if (field < 0 || field >= m_fieldColumns.size())
            return false;
        // The comparison is asked of y against x, so a positive answer puts row a first.
        return y.record.compareField(x.record, m_fieldColumns.at(field)) > 0;
    }
    }
}

void IdeaBibRefsModel::reorderValues(const QVector<int> &order)
{
    reorderVector(m_rows, order);
}

void IdeaBibRefsModel::onBibIdeaNodeContentsChanged(const QUuid &, int layer)
{
    if (listIdea() && layer == m_layer)
        rebuild();
}

// Neither argument is used: the rebuild reads the type again from each listed idea.
void IdeaBibRefsModel::onIdeaNodeRefTypeChanged(const QUuid &, BibRefLib::BibUtils::RefType)
{
    if (listIdea())
        rebuild();
}

int IdeaBibRefsModel::titleColumn() const
{
    return BibTitle;
}

void IdeaBibRefsModel::storeTitle(int row, const QString &title)
{
    m_rows[row].title = title;
}

void IdeaBibRefsModel::onIdeaNodeRefFieldValueChanged(const QUuid &id,
                                                      BibRefLib::BibUtils::FieldType field,
                                                      const QVariant &value)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    m_rows[row].record.setField(field, value, true);
    // The field columns stay as the last rebuild made them; a new field shows after refresh.
    const int column = BibFirstField + m_fieldColumns.indexOf(field);
    // For a field without a column indexOf gives -1, which makes column 2. The record is updated
    // all the same, but there is no cell to report.
    if (column >= BibFirstField)
        emit dataChanged(index(row, column), index(row, column));
    // The sort comes after dataChanged because it may move the idea to another row, which would
    // make row stale.
    if (sortColumn() >= BibFirstField)
        resort();
}

} // namespace Document
} // namespace Orvan
