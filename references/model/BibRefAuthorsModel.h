#pragma once

#include "references/model/BibRefPerson.h"

#include <QAbstractTableModel>
#include <QVector>

namespace Orvan {
namespace BibRefLib {

// The three-column table (last name, first name, initials) behind the dialog
// in which the user edits one person-list field.
class BibRefAuthorsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit BibRefAuthorsModel(QObject *parent = nullptr);
    ~BibRefAuthorsModel() override;

    void setPersonListText(const QString &text);
    QString personListText() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // destinationChild is the row the first moved person has after the move,
    // so one down is sourceRow + 1 and one up sourceRow - 1.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isCell(const QModelIndex &index) const;

    QVector<BibRefPerson> m_persons;
};

} // namespace BibRefLib
} // namespace Orvan
