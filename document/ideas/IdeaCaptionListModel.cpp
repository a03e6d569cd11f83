/*
 * Lists the images or the tables of a list idea with their numbers and titles. One flag, m_images,
 * is set at construction and chooses the signals to follow, the cache to read and the number to
 * ask for; the two small classes at the end supply only that flag, the header texts and slots that
 * forward to the shared handlers. List and content changes rebuild the rows, whereas a new number
 * or title is written into the existing row and sorted again if its column is the sort column.
 */
#include "document/ideas/IdeaCaptionListModel.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"

#include <cstdlib>

namespace Orvan {
namespace Document {

IdeaCaptionListModel::IdeaCaptionListModel(IdeaNode *listIdea, int layer, bool images,
                                           QObject *parent)
    : IdeaListModelBase(listIdea, layer, parent)
    , m_images(images)
{
    if (!listIdea)
        return;
    // fillRows reads m_images, so the flag must be set before this call. Virtual calls made during
    // this constructor stop at this class, so fillRows must not come to use headerText, which is
    // pure virtual here.
    rebuild();
    // A new set, of the list or of an item, reaches the rows through the list's cache: it
    // tells of its new rows once they are worked out.
    connect(listIdea, images ? &IdeaNode::loiIdeaListChanged : &IdeaNode::lotIdeaListChanged,
            this, &IdeaCaptionListModel::onIdeaNodeListChanged, Qt::UniqueConnection);
    // qOverload<>() picks the form of the signal without arguments, which is the one that fits the
    // slot.
    connect(listIdea, qOverload<>(&Node::contentsChanged), this,
            &IdeaCaptionListModel::onIdeaNodeContentsChanged, Qt::UniqueConnection);
    // The list idea passes its listed ideas' new numbers on.
    connect(listIdea, images ? &IdeaNode::imageNoChanged : &IdeaNode::tableNoChanged, this,
            &IdeaCaptionListModel::onNumberChanged, Qt::UniqueConnection);
}

IdeaCaptionListModel::~IdeaCaptionListModel() = default;

int IdeaCaptionListModel::columnCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent gets no columns, as Qt expects of a table.
    return parent.isValid() ? 0 : 2;
}

QVariant IdeaCaptionListModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index))
        return QVariant();
    if (role == Qt::BackgroundRole)
        return background();
    const int row = index.row();
    const bool numberColumn = index.column() == 0;
    if (role == Qt::TextAlignmentRole)
        return int((numberColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const Row &entry = m_rows.at(row);
    if (numberColumn)
        return entry.number;
    return entry.title;
}

QVariant IdeaCaptionListModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const
{
    if (!isColumnHeader(section, orientation))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return headerText(section, false);
    case Qt::ToolTipRole:
        return headerText(section, true);
    case Qt::TextAlignmentRole:
        return int(section == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

void IdeaCaptionListModel::fillRows(IdeaNode *list)
{
    m_rows.clear();
    // The accepted type, the cache and the number read below must all follow the same flag, or the
    // type check would reject the listed ideas.
    const int listedType = m_images ? IdeaNodeTypes::Image : IdeaNodeTypes::Table;
    const QList<CachedListRow> cached =
        m_images ? list->cachedListOfImagesTable(m_layer) : list->cachedListOfTablesTable(m_layer);
    // A row whose idea is gone or of another kind gives no row.
    for (const CachedListRow &listed : cached) {
        IdeaNode *idea = IdeaNode::castFromNode(list->siblingById(listed.ideaId));
        if (!idea || idea->ideaType() != listedType)
            continue;
        Row row;
        row.title = idea->title();
        row.number = m_images ? idea->imageNo(m_layer) : idea->tableNo(m_layer);
        // The base class's row and the row here are added together, after the checks, so that one
        // row number serves both lists.
        appendRow(listed);
        m_rows.append(row);
        followListed(idea);
    }
}

bool IdeaCaptionListModel::rowLess(int a, int b, int column) const
{
    const Row &x = m_rows.at(a);
    const Row &y = m_rows.at(b);
    // Numbers are compared by magnitude, so -2 sorts between 1 and 3.
    if (column == 0)
        return std::abs(x.number) < std::abs(y.number);
    if (column == 1)
        return x.title.toLower() < y.title.toLower();
    // For other columns no row goes before another, so a sort treats them all as equal.
    return false;
}

void IdeaCaptionListModel::reorderValues(const QVector<int> &order)
{
    reorderVector(m_rows, order);
}

// The id does not matter, since a rebuild reads the whole cache again; news about another layer
// cannot change these rows.
void IdeaCaptionListModel::onIdeaNodeListChanged(const QUuid &, int layer)
{
    if (listIdea() && layer == m_layer)
        rebuild();
}

// This signal names no layer, so the rows are rebuilt each time.
void IdeaCaptionListModel::onIdeaNodeContentsChanged()
{
    if (listIdea())
        rebuild();
}

void IdeaCaptionListModel::onSetChanged(const QUuid &, int)
{
    if (listIdea())
        rebuild();
}

void IdeaCaptionListModel::onNumberChanged(const QUuid &id, int layer, int number)
{
    // An idea without a row gives a negative number. It is dropped together with numbers for other
    // layers, before m_rows is indexed.
    const int row = rowOf(id);
    if (layer != m_layer || row < 0)
        return;
    m_rows[row].number = number;
    emit dataChanged(index(row, 0), index(row, 0));
    // Sorting comes last because row is valid only until the rows move.
    if (sortColumn() == 0)
        resort();
}

int IdeaCaptionListModel::titleColumn() const
{
    return 1;
}

void IdeaCaptionListModel::storeTitle(int row, const QString &title)
{
    m_rows[row].title = title;
}

// The base constructor has already filled the rows and made the connections when this body is
// reached; true makes it follow images.
IdeaLOIModel::IdeaLOIModel(IdeaNode *listIdea, int layer, QObject *parent)
    : IdeaCaptionListModel(listIdea, layer, true, parent)
{
}

IdeaLOIModel::~IdeaLOIModel() = default;

// Both arguments are passed on for form only: onSetChanged rebuilds whatever the idea or the set.
void IdeaLOIModel::onIdeaNodeImageSetChanged(const QUuid &id, int set)
{
    onSetChanged(id, set);
}

void IdeaLOIModel::onIdeaNodeImageNoChanged(const QUuid &id, int layer, int number)
{
    onNumberChanged(id, layer, number);
}

// Any section but 0 gets the title texts; headerData has already limited the section to 0 and 1.
QString IdeaLOIModel::headerText(int section, bool toolTip) const
{
    if (section == 0)
        return toolTip ? tr("Index of this image") : tr("Index");
    return toolTip ? tr("Image Idea Title") : tr("Image Title");
}

// Here false makes the shared constructor follow tables, with their own cache and number signals.
IdeaLOTModel::IdeaLOTModel(IdeaNode *listIdea, int layer, QObject *parent)
    : IdeaCaptionListModel(listIdea, layer, false, parent)
{
}

IdeaLOTModel::~IdeaLOTModel() = default;

void IdeaLOTModel::onIdeaNodeTableNoChanged(const QUuid &id, int layer, int number)
{
    onNumberChanged(id, layer, number);
}

void IdeaLOTModel::onIdeaNodeTableSetChanged(const QUuid &id, int set)
{
    onSetChanged(id, set);
}

QString IdeaLOTModel::headerText(int section, bool toolTip) const
{
    if (section == 0)
        return toolTip ? tr("Index of this table") : tr("Index");
    return toolTip ? tr("Table Idea Title") : tr("Table Title");
}

} // namespace Document
} // namespace Orvan
