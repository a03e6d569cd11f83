/*
 * Presents the ideas a contents idea lists on one layer as table rows, served from cached values
 * instead of the live ideas. fillRows reads every listed idea and connects its change signals;
 * afterwards the slots patch the cached row, emit dataChanged and sort again where the sorted
 * column is affected. Heading changes pass through updateHeading to renumber, which falls back to
 * a rebuild when different ideas are listed. m_rows stands in display order, which sorting
 * changes, while m_listedIds stays in outline order, so an id is turned into a row with rowOf and
 * never by its place in the list.
 */
#include "document/ideas/IdeaTOCModel.h"

#include "core/HeadingIdStyle.h"
#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"

#include <QSet>

#include <algorithm>

namespace Orvan {
namespace Document {

namespace {
// The values are the column numbers, and their order matters. The word count columns come last so
// that a columnCount of 3 cuts off exactly those, and the dataChanged ranges rely on TocNumber
// being next to TocId and TocSectionWords next to TocPercent.
enum TocColumn { TocNumber, TocId, TocTitle, TocSectionWords, TocPercent, TocIdeaWords };
}

IdeaTOCModel::IdeaTOCModel(IdeaNode *tocIdea, int layer, QObject *parent)
    : IdeaListModelBase(tocIdea, layer, parent)
{
    if (!tocIdea)
        return;
    DocumentSettings *settings = tocIdea->documentSettings();
    // Without settings or a style the limit keeps its default of 1 and no style signal is
    // connected; the rows are built all the same.
    if (TOCStyle *style = settings ? settings->tocStyle() : nullptr) {
        m_showWordCountMaxLevel = style->showWordCountMaxLevel();
        connect(style, &TOCStyle::includeIdeaTypeInTOCChanged, this,
                &IdeaTOCModel::onIdeaTypeInTOCChanged, Qt::UniqueConnection);
        connect(style, &TOCStyle::ideaTypeUsesLabelChanged, this,
                &IdeaTOCModel::onIdeaTypeUsesLabelChanged, Qt::UniqueConnection);
        connect(style, &TOCStyle::showWordCountMaxLevelChanged, this,
                &IdeaTOCModel::onShowWordCountMaxLevelChanged, Qt::UniqueConnection);
    }
    // Called here because fillRows is virtual: during the base constructor a call would not reach
    // this class's version. The level limit above is already set by then.
    rebuild();
    connect(tocIdea, &IdeaNode::tocIdeaListChanged, this, &IdeaTOCModel::onIdeaListChanged,
            Qt::UniqueConnection);
}

IdeaTOCModel::~IdeaTOCModel() = default;

int IdeaTOCModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return TOCStyle::showWordCount() ? 6 : 3;
}

bool IdeaTOCModel::showsWordCounts(const Row &row) const
{
    // With a limit of 1, rows of levels 1 and 2 show their section count and percentage, and a row
    // of level 3 leaves both blank.
    return row.level <= m_showWordCountMaxLevel + 1;
}

QVariant IdeaTOCModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index))
        return QVariant();
    if (role == Qt::BackgroundRole)
        return background();
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        const bool left = column == TocId || column == TocTitle;
        return int((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    const bool display = role == Qt::DisplayRole;
    // The edit role yields the plain number, id and title; the three word count columns answer the
    // display role only.
    if (!display && role != Qt::EditRole)
        return QVariant();
    const Row &entry = m_rows.at(row);
    switch (column) {
    case TocNumber:
        return QString::number(entry.number);
    case TocId: {
        const IdeaNode *toc = listIdea();
        if (!toc)
            return QVariant();
        // The style comes from the contents idea, not from the listed idea, so all rows are
        // formatted alike.
        return toc->headingIdStyle().format(entry.heading, false, true);
    }
    case TocTitle:
        return entry.title;
    case TocSectionWords:
        if (!display || !showsWordCounts(entry))
            return QVariant();
        return QString::number(entry.subtreeWordCount);
    case TocPercent: {
        // A total below 1 leaves the cell blank, which also keeps the division below from dividing
        // by zero.
        if (!display || !showsWordCounts(entry) || m_total < 1)
            return QVariant();
        // A section of 250 words in a total of 1000 gives 25.0, and one of 1 word in 3 gives 33.3.
        const double share = double(float(entry.subtreeWordCount)) * 100.0 / double(float(m_total));
        return QString::number(share, 'f', 1);
    }
    case TocIdeaWords:
        return display ? QVariant(QString::number(entry.wordCount)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant IdeaTOCModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!isColumnHeader(section, orientation))
        return QVariant();
    if (role == Qt::BackgroundRole)
        return background();
    if (role == Qt::TextAlignmentRole) {
        if (section == TocId || section == TocTitle)
            return QVariant();
        return int(Qt::AlignCenter);
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case TocNumber:
            return tr("Number");
        case TocId:
            return tr("Id");
        case TocTitle:
            return tr("Title");
        case TocSectionWords:
            return tr("# Words / Section");
        case TocPercent:
            return tr("% Words");
        default:
            return tr("# Words / Idea");
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case TocNumber:
            return tr("Sequence number of this section");
        case TocId:
            return tr("Chapter, section, subsection number");
        case TocTitle:
            return tr("Section Title");
        case TocSectionWords:
            return tr("Number of words contained in this section and contained sub-sections.");
        case TocPercent:
            return tr("Percent of words contained in this section of the total.");
        default:
            return tr("Number of words contained in this idea only.");
        }
    }
    return QVariant();
}

void IdeaTOCModel::fillRows(IdeaNode *toc)
{
    m_total = 0;
    // The central idea's subtree count is the 100 percent of the percentage column. Without a
    // central idea the total stays 0 and that column is blank.
    if (IdeaNode *central = toc->centralIdea(m_layer)) {
        m_total = central->subtreeWordCount(m_layer);
        // This method runs again on each rebuild, so the connections here and below are unique;
        // otherwise a slot would run once more per change after each rebuild.
        connect(central, &IdeaNode::subtreeWordCountChanged, this,
                &IdeaTOCModel::onTotalWordCountChanged, Qt::UniqueConnection);
        follow(central);
    }
    m_listedIds = toc->tocIdeaIds(m_layer);
    m_rows.clear();
    // An id that finds no idea gives no row, so that every row stands for a live idea.
    for (int i = 0; i < m_listedIds.size(); ++i) {
        const QUuid &id = m_listedIds.at(i);
        IdeaNode *idea = ideaWithId(toc, id);
        if (!idea)
            continue;
        Row row;
        // The number is the place in m_listedIds, counting ids that gave no row: if the second of
        // three ids finds no idea, the rows are numbered 1 and 3. renumber counts the same way.
        row.number = i + 1;
        row.heading = idea->headingId(m_layer);
        row.level = idea->level(m_layer);
        row.title = idea->title();
        row.wordCount = idea->wordCount();
        row.subtreeWordCount = idea->subtreeWordCount(m_layer);
        // The base's row and the one in m_rows are appended as a pair, because one row index has
        // to find both. An early exit between the two would shift all later rows.
        appendRow(CachedListRow{id, {}});
        m_rows.append(row);
        connect(idea, &IdeaNode::levelChanged, this, &IdeaTOCModel::onIdeaNodeLevelChanged,
                Qt::UniqueConnection);
        connect(idea, &IdeaNode::priorityChanged, this, &IdeaTOCModel::onIdeaNodePriorityChanged,
                Qt::UniqueConnection);
        connect(idea, &IdeaNode::headingIdChanged, this,
                &IdeaTOCModel::onIdeaNodeHeadingIdChanged, Qt::UniqueConnection);
        connect(idea, &IdeaNode::wordCountChanged, this,
                &IdeaTOCModel::onIdeaNodeWordCountChanged, Qt::UniqueConnection);
        connect(idea, &IdeaNode::subtreeWordCountChanged, this,
                &IdeaTOCModel::onIdeaNodeSubtreeWordCountChanged, Qt::UniqueConnection);
        followListed(idea);
    }
}

// Compares the stored values, not the displayed text, so 9 sorts before 10.
bool IdeaTOCModel::rowLess(int a, int b, int column) const
{
    const Row &x = m_rows.at(a);
    const Row &y = m_rows.at(b);
    switch (column) {
    case TocNumber:
        return x.number < y.number;
    case TocId:
        return x.heading < y.heading;
    case TocTitle:
        return x.title.toLower() < y.title.toLower();
    case TocSectionWords:
        return x.subtreeWordCount < y.subtreeWordCount;
    case TocPercent: {
        // A total of 0 is replaced by 1, since 0 divided by 0 gives NaN, which has no place in a
        // sort order.
        const float total = m_total == 0 ? 1.0f : float(m_total);
        return float(x.subtreeWordCount) / total < float(y.subtreeWordCount) / total;
    }
    case TocIdeaWords:
        return x.wordCount < y.wordCount;
    default:
        return false;
    }
}

bool IdeaTOCModel::rowTieLess(int a, int b) const
{
    return m_rows.at(a).number < m_rows.at(b).number;
}

void IdeaTOCModel::reorderValues(const QVector<int> &order)
{
    // Has to apply the same order as the base's rows get, or ids would point to other ideas'
    // values.
    reorderVector(m_rows, order);
}

void IdeaTOCModel::onIdeaListChanged(const QUuid &, int)
{
    rebuild();
}

int IdeaTOCModel::titleColumn() const
{
    return TocTitle;
}

void IdeaTOCModel::storeTitle(int row, const QString &title)
{
    m_rows[row].title = title;
}

void IdeaTOCModel::onIdeaNodeWordCountChanged(const QUuid &id, int count)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    // The count is stored even while the column is hidden; only the signal is held back, because a
    // table of 3 columns has no index at column 5.
    m_rows[row].wordCount = count;
    if (columnCount() > TocIdeaWords)
        emit dataChanged(index(row, TocIdeaWords), index(row, TocIdeaWords));
    // Sorting comes after dataChanged, as it can move the row away from the index just announced.
    if (sortColumn() == TocIdeaWords)
        resort();
}

void IdeaTOCModel::onIdeaNodeSubtreeWordCountChanged(const QUuid &id, int layer, int count)
{
    const int row = rowOf(id);
    if (layer != m_layer || row < 0)
        return;
    m_rows[row].subtreeWordCount = count;
    // One subtree count feeds both the section count and the percentage, hence the range of two
    // columns.
    if (columnCount() > TocPercent)
        emit dataChanged(index(row, TocSectionWords), index(row, TocPercent));
    if (sortColumn() == TocSectionWords || sortColumn() == TocPercent)
        resort();
}

void IdeaTOCModel::onTotalWordCountChanged(const QUuid &, int layer, int count)
{
    if (layer != m_layer)
        return;
    m_total = count;
    // A new total changes the share of every row although their own counts stay, so the whole
    // column is announced.
    if (!m_rows.isEmpty() && columnCount() > TocPercent)
        emit dataChanged(index(0, TocPercent), index(m_rows.size() - 1, TocPercent));
    if (sortColumn() == TocPercent)
        resort();
}

void IdeaTOCModel::onIdeaNodeLevelChanged(const QUuid &id, int layer, int)
{
    updateHeading(id, layer);
}

void IdeaTOCModel::onIdeaNodePriorityChanged(const QUuid &id, int layer, int)
{
    updateHeading(id, layer);
}

void IdeaTOCModel::onIdeaNodeHeadingIdChanged(const QUuid &id, int layer, const QString &)
{
    updateHeading(id, layer);
}

void IdeaTOCModel::updateHeading(const QUuid &id, int layer)
{
    const int row = rowOf(id);
    IdeaNode *toc = listIdea();
    if (layer != m_layer || row < 0 || !toc)
        return;
    const IdeaNode *idea = ideaWithId(toc, id);
    if (idea)
        m_rows[row].heading = idea->headingId(m_layer);
    // Announced here because renumber compares with the heading stored just above and would pass
    // over this row if its number is unchanged.
    emit dataChanged(index(row, TocId), index(row, TocId));
    // Numbers start at 1 and places in the list at 0; this is the idea's place before the change.
    renumber(m_rows.at(row).number - 1);
}

IdeaNode *IdeaTOCModel::ideaWithId(IdeaNode *toc, const QUuid &id)
{
    return id == toc->id() ? toc : IdeaNode::castFromNode(toc->siblingById(id));
}

void IdeaTOCModel::renumber(int changedAt)
{
    IdeaNode *toc = listIdea();
    if (!toc)
        return;
    const QVector<QUuid> ids = toc->tocIdeaIds(m_layer);
    const int count = ids.size();
    // A different count means rows have to be added or removed, which renumbering in place cannot
    // do.
    if (count != m_listedIds.size()) {
        rebuild();
        return;
    }
    // Nothing before the first place where the outline differs moved, and nothing before
    // the changed idea changed its heading number: only the rows from there on are read.
    int first = 0;
    while (first < count && ids.at(first) == m_listedIds.at(first))
        ++first;
    // Equal counts can still hide an exchanged idea: A B C turned into A B D differs from place 2
    // on, and D is not among the old ids from there, so a rebuild follows. A C B only reorders
    // known ids and is renumbered in place.
    if (first < count) {
        QSet<QUuid> listed;
        listed.reserve(count - first);
        for (int i = first; i < count; ++i)
            listed.insert(m_listedIds.at(i));
        for (int i = first; i < count; ++i) {
            if (!listed.contains(ids.at(i))) {
                rebuild();
                return;
            }
        }
    }
    m_listedIds = ids;

    QVector<int> changed;
    // If the order is unchanged, first equals count and changedAt decides: with five ideas and
    // changedAt 2, places 2 to 4 are read. The bounds keep a place outside the list from being
    // used as an index.
    for (int i = qBound(0, qMin(first, changedAt), count); i < count; ++i) {
        const int row = rowOf(ids.at(i));
        // An id for which fillRows found no idea has no row, yet it still uses up its number.
        if (row < 0)
            continue;
        Row &entry = m_rows[row];
        const IdeaNode *idea = ideaWithId(toc, ids.at(i));
        const Util::HeadingId heading = idea ? idea->headingId(m_layer) : entry.heading;
        // Rows that already hold the right values are left out, so views are told only about real
        // changes.
        if (entry.number == i + 1 && entry.heading == heading)
            continue;
        entry.number = i + 1;
        entry.heading = heading;
        changed.append(row);
    }
    if (changed.isEmpty())
        return;
    // Rows were collected in outline order, which under another sort is not ascending. Sorted,
    // neighbours merge into runs: rows 2, 3, 4 and 7 give two signals, one for 2 to 4 and one for
    // 7.
    std::sort(changed.begin(), changed.end());
    for (int start = 0; start < changed.size();) {
        int end = start;
        while (end + 1 < changed.size() && changed.at(end + 1) == changed.at(end) + 1)
            ++end;
        emit dataChanged(index(changed.at(start), TocNumber), index(changed.at(end), TocId));
        start = end + 1;
    }
    // Only the numbers changed: an order by another column stays as it is.
    if (sortColumn() == TocNumber || sortColumn() == TocId)
        resortInPlace();
}

void IdeaTOCModel::onIdeaTypeInTOCChanged(int, bool)
{
    rebuild();
}

void IdeaTOCModel::onIdeaTypeUsesLabelChanged(int, bool)
{
    rebuild();
}

void IdeaTOCModel::onShowWordCountMaxLevelChanged(int level)
{
    // Stored before the rebuild, since cells asked for from then on are judged by it in
    // showsWordCounts.
    m_showWordCountMaxLevel = level;
    rebuild();
}

} // namespace Document
} // namespace Orvan
