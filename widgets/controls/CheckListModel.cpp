/*
 * Holds keys, texts and check flags in parallel lists with one entry per row, and serves them as a
 * table. Changes to rows run between beginChange and endChange, whose depth counter merges nested
 * calls into one model reset. Flag changes from setData, addItem and setItems all end in
 * setChecked, which stores the flag and emits the item signal while the reset is still open.
 */
#include "widgets/controls/CheckListModel.h"

namespace Orvan {
namespace UIUtil {

CheckListModel::CheckListModel(QObject *parent)
    : CheckListModel(parent, 1, 1)
{
}

// The sizes of the title lists are the column counts, so no separate counters exist. Negative
// counts become 0.
CheckListModel::CheckListModel(QObject *parent, int checkColumns, int textColumns)
    : QAbstractTableModel(parent)
    , m_checkTitles(qMax(0, checkColumns))
    , m_checkToolTips(qMax(0, checkColumns))
    , m_textTitles(qMax(0, textColumns))
    , m_textToolTips(qMax(0, textColumns))
{
}

void CheckListModel::beginChange()
{
    // Only the outermost call opens the reset. Each beginChange needs its endChange, which is why
    // the methods do their early returns before calling it.
    if (m_resetDepth++ == 0)
        beginResetModel();
}

void CheckListModel::endChange()
{
    if (--m_resetDepth == 0)
        endResetModel();
}

void CheckListModel::setCheckColumnCount(int count)
{
    // Existing rows hold flag lists of the old width, and data would index past their end after a
    // growth.
    if (!m_items.isEmpty() || count < 0)
        return;
    beginChange();
    m_checkTitles.resize(count);
    m_checkToolTips.resize(count);
    endChange();
}

void CheckListModel::setCheckColumnHeader(int column, const QString &title, const QString &toolTip)
{
    if (column < 0 || column >= m_checkTitles.size())
        return;
    m_checkTitles[column] = title;
    m_checkToolTips[column] = toolTip;
}

void CheckListModel::setTextColumnHeader(int column, const QString &title, const QString &toolTip)
{
    if (column < 0 || column >= m_textTitles.size())
        return;
    m_textTitles[column] = title;
    m_textToolTips[column] = toolTip;
}

int CheckListModel::rowCount(const QModelIndex &parent) const
{
    // Items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_items.size();
}

int CheckListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : checkColumnCount() + textColumnCount();
}

QVariant CheckListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    if (!index.isValid() || row >= m_items.size() || column >= columnCount())
        return QVariant();
    const int nc = checkColumnCount();
    if (column < nc) {
        const bool checked = m_checks.at(row).at(column);
        switch (role) {
        case Qt::DisplayRole:
            // The check delegates paint this boolean and send back its negation in the edit role.
            return checked;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        case Qt::CheckStateRole:
            return checked ? Qt::Checked : Qt::Unchecked;
        default:
            return QVariant();
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        // With one check column, table column 1 is text 0. A row may hold fewer texts than there
        // are columns; value() then yields an empty string instead of failing.
        return m_texts.at(row).value(column - nc);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant CheckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    const int nc = checkColumnCount();
    if (role == Qt::DisplayRole)
        return section < nc ? m_checkTitles.at(section) : m_textTitles.at(section - nc);
    if (role == Qt::ToolTipRole)
        return section < nc ? m_checkToolTips.at(section) : m_textToolTips.at(section - nc);
    return QVariant();
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // The flag only informs views and delegates; setData does not test userCheckable.
    if (userCheckable && index.isValid() && index.column() < checkColumnCount())
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool CheckListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int row = index.row();
    const int column = index.column();
    // Text columns are read-only here, as their numbers start at the check column count.
    if (!index.isValid() || row >= m_items.size() || column >= checkColumnCount())
        return false;
    bool checked = false;
    if (role == Qt::CheckStateRole)
        checked = value.toInt() != 0;
    else if (role == Qt::EditRole)
        checked = value.toBool();
    else
        return false;

    beginChange();
    if (checked && column == 0 && exclusive) {
        // Clears the target row too, before it is set below. With three rows, checking row 1 emits
        // itemUnchecked for rows 0, 1 and 2 and then itemChecked for row 1, all within one reset.
        for (int r = 0; r < m_items.size(); ++r)
            setChecked(r, false, 0);
    }
    setChecked(row, checked, column);
    endChange();
    return true;
}

void CheckListModel::addItem(const QString &key, bool checked)
{
    // A key already present keeps its row, texts and check state.
    if (m_items.contains(key))
        return;
    beginChange();
    m_items.append(key);
    QStringList texts;
    if (textColumnCount() > 0) {
        texts.append(key);
        for (int i = 1; i < textColumnCount(); ++i)
            texts.append(QString());
    }
    m_texts.append(texts);
    m_checks.append(QVector<bool>(checkColumnCount(), false));
    // The three lists are already in step here, so a slot can look up the new row. It still finds
    // it unchecked; the requested state follows with its own signal, itemUnchecked when the state
    // is false.
    emit itemAdded(key);
    if (checkColumnCount() > 0)
        setChecked(m_items.size() - 1, checked, 0);
    endChange();
}

void CheckListModel::addItem(bool checked, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    // Must be tested before addItem, after which the key exists either way. For a duplicate key,
    // last() would be some other row and lose its texts.
    const bool isNew = !m_items.contains(texts.first());
    addItem(texts.first(), checked);
    if (isNew && texts.size() > 1)
        m_texts.last() = texts;
}

void CheckListModel::setItems(const QStringList &keys, const QStringList &checkedKeys)
{
    beginChange();
    m_items.clear();
    m_texts.clear();
    m_checks.clear();
    // A repeated key gives one row, at its first position. Removed rows send no itemUnchecked.
    for (const QString &key : keys)
        addItem(key, checkedKeys.contains(key, Qt::CaseSensitive));
    endChange();
}

void CheckListModel::setChecked(int row, bool checked, int column)
{
    if (row < 0 || row >= m_items.size() || column < 0 || column >= checkColumnCount())
        return;
    beginChange();
    m_checks[row][column] = checked;
    // A copy, so the signal's argument stays valid if a slot replaces the rows.
    const QString key = m_items.at(row);
    if (checked)
        emit itemChecked(key, column);
    else
        emit itemUnchecked(key, column);
    endChange();
}

void CheckListModel::setChecked(const QString &key, bool checked, int column)
{
    // An unknown key becomes row -1, which the row overload ignores.
    setChecked(indexOf(key), checked, column);
}

bool CheckListModel::isChecked(const QString &key, int column) const
{
    const int row = indexOf(key);
    if (row < 0 || column < 0 || column >= checkColumnCount())
        return false;
    return m_checks.at(row).at(column);
}

QStringList CheckListModel::checkedItems(int column) const
{
    QStringList result;
    if (column < 0 || column >= checkColumnCount())
        return result;
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_checks.at(row).at(column))
            result.append(m_items.at(row));
    }
    return result;
}

int CheckListModel::indexOf(const QString &key) const
{
    // A linear, case-sensitive search. The duplicate test in addItem costs about the same, so
    // filling a list takes time growing with the square of its length.
    return m_items.indexOf(key);
}

} // namespace UIUtil
} // namespace Orvan
