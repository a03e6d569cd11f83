#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace DocUI {

// The fields of an idea's bibliographic reference, one row per field that the reference's
// type lists: the field id, its name, its description and the idea's value. Values are
// read from the idea every time and written through its undoable setter; every change of
// the idea resets the model, so undo and edits made elsewhere show at once.
class IdeaBibRefFieldsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { FieldIdColumn = 0, NameColumn = 1, DescriptionColumn = 2, ValueColumn = 3 };
    // The field of a reference's DOI.
    static constexpr int DoiField = 29;

    IdeaBibRefFieldsModel(Orvan::Document::IdeaNode *idea, QObject *parent);
    ~IdeaBibRefFieldsModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The field id of a row; 0 outside the list.
    int fieldIdAt(int row) const;
    void setFieldValueAt(int row, const QVariant &value);
    QVariant fieldValueAt(int row) const;

public slots:
    void onIdeaNodeContentsChanged();

private:
    bool hasRow(int row) const { return row >= 0 && row < m_fieldIds.size(); }

    QPointer<Orvan::Document::IdeaNode> m_idea;
    int m_cachedType = 0;
    QVector<int> m_fieldIds;
    QStringList m_names;
    QStringList m_descriptions;
};

} // namespace DocUI
} // namespace Orvan
