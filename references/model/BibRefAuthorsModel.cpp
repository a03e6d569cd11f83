/*
 * Turns person-list text into editable table rows and back. setPersonListText parses the text into
 * m_persons, the views read and change that vector through the usual Qt model calls, and
 * personListText joins it again for storing. Nothing is written back by itself, so the owner has
 * to fetch the text after editing. Changes to the rows are announced as a full model reset, while
 * a cell edit reports just the cells it touched.
 */
#include "references/model/BibRefAuthorsModel.h"

#include "references/model/BibRefPersonList.h"

#include <QStringList>

namespace Orvan {
namespace BibRefLib {

namespace {

enum Column { LastNameColumn = 0, FirstNameColumn = 1, InitialsColumn = 2, ColumnCount = 3 };

QString columnTitle(int section)
{
    switch (section) {
    case LastNameColumn:
        return BibRefAuthorsModel::tr("Last Name");
    case FirstNameColumn:
        return BibRefAuthorsModel::tr("First Name");
    case InitialsColumn:
        return BibRefAuthorsModel::tr("Initials");
    default:
        return QString();
    }
}

} // namespace

BibRefAuthorsModel::BibRefAuthorsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

BibRefAuthorsModel::~BibRefAuthorsModel() = default;

void BibRefAuthorsModel::setPersonListText(const QString &text)
{
    beginResetModel();
    // Initials are not derived on loading, so "Green,Alice" keeps its empty third cell and the
    // text is not changed merely by opening it.
    m_persons = parsePersonList(text, false);
    endResetModel();
}

QString BibRefAuthorsModel::personListText() const
{
    QStringList persons;
    persons.reserve(m_persons.size());
    for (const BibRefPerson &person : m_persons) {
        QString text = person.lastName;
        if (!person.firstName.isEmpty())
            text += QLatin1Char(',') + person.firstName;
        if (!person.initials.isEmpty())
            text += QLatin1Char(',') + person.initials;
        // A row left blank adds an empty part, which parsePersonList skips, so it is gone when the
        // text is next read.
        persons.append(text);
    }
    return persons.join(QLatin1Char(';'));
}

int BibRefAuthorsModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children; a count under a valid parent would make the table look like a tree.
    return parent.isValid() ? 0 : m_persons.size();
}

int BibRefAuthorsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool BibRefAuthorsModel::isCell(const QModelIndex &index) const
{
    // The row is checked against the current list because an index kept from before a removal may
    // point past the end.
    return index.isValid() && index.row() >= 0 && index.row() < m_persons.size()
           && index.column() >= 0 && index.column() < ColumnCount;
}

QVariant BibRefAuthorsModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index))
        return QVariant();
    const BibRefPerson &person = m_persons.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case LastNameColumn:
            return person.lastName;
        case FirstNameColumn:
            return person.firstName;
        // isCell has already limited the column to 0 to 2, so what remains is the initials column.
        default:
            return person.initials;
        }
    case Qt::ToolTipRole:
        return columnTitle(index.column());
    default:
        return QVariant();
    }
}

bool BibRefAuthorsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isCell(index))
        return false;
    // The separators of the list form would split the person when written back.
    QString text = value.toString();
    // Typing "Smith, Jr." stores "Smith Jr.": the comma goes first, then simplified() tidies the
    // blanks.
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char(';'));
    text = text.simplified();

    BibRefPerson &person = m_persons[index.row()];
    QModelIndex last = index;
    switch (index.column()) {
    case LastNameColumn:
        person.lastName = text;
        break;
    case FirstNameColumn:
        person.firstName = text;
        // Initials already present are kept, so correcting a first name does not replace what the
        // user typed. With an empty cell, "mary ann" fills in "M. A.".
        if (person.initials.isEmpty()) {
            person.initials = initialsOf(text);
            last = this->index(index.row(), InitialsColumn);
        }
        break;
    default:
        person.initials = text;
        break;
    }
    // When the initials were filled in too, the range reaches to their column so that views
    // repaint both cells; the empty role list stands for all roles.
    emit dataChanged(index, last, {});
    return true;
}

QVariant BibRefAuthorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    const QString title = columnTitle(section);
    // A section outside the three columns has an empty title and gives an invalid value, as Qt
    // expects for "no data".
    return title.isEmpty() ? QVariant() : QVariant(title);
}

bool BibRefAuthorsModel::insertRows(int row, int count, const QModelIndex &)
{
    // A row equal to the size is allowed and appends.
    if (row < 0 || row > m_persons.size() || count < 1)
        return false;
    // A reset makes views drop their selection and current cell, so a caller who wants the new row
    // selected must do so after the call.
    beginResetModel();
    m_persons.insert(row, count, BibRefPerson());
    endResetModel();
    return true;
}

bool BibRefAuthorsModel::removeRows(int row, int count, const QModelIndex &)
{
    const int n = m_persons.size();
    if (row < 0 || row > n || count < 0 || row + count > n)
        return false;
    beginResetModel();
    m_persons.remove(row, count);
    endResetModel();
    return true;
}

bool BibRefAuthorsModel::moveRows(const QModelIndex &, int sourceRow, int count,
                                  const QModelIndex &, int destinationChild)
{
    const int n = m_persons.size();
    // A target inside the moved block is refused: for rows 1 and 2, a target of 2 fails because 1
    // < 2 < 3.
    if (sourceRow < 0 || sourceRow > n || sourceRow + count > n || destinationChild < 0
        || destinationChild > n
        || (sourceRow < destinationChild && destinationChild < sourceRow + count))
        return false;
    beginResetModel();
    for (int step = 0; step < count; ++step) {
        if (sourceRow < n && destinationChild < n) {
            m_persons.move(sourceRow, destinationChild);
            // Moving up: the next person to move has not shifted, it is one further on.
            if (destinationChild < sourceRow)
                ++sourceRow;
        }
    }
    endResetModel();
    return true;
}

Qt::ItemFlags BibRefAuthorsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (isCell(index))
        result |= Qt::ItemIsEditable;
    return result;
}

} // namespace BibRefLib
} // namespace Orvan
