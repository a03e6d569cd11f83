#pragma once

#include <QItemDelegate>
#include <QPointer>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace DocUI {

// The cell editors of the reference fields' values: a date editor for the access date, a
// line editor for every other field, both on the text view's background colour. A list of
// persons is edited in the person dialog: opening its cell asks for that dialog instead.
class IdeaBibRefFieldsDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    IdeaBibRefFieldsDelegate(QObject *parent, Orvan::Document::IdeaNode *idea);
    ~IdeaBibRefFieldsDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    // The view opened the value of a person-list field in this row.
    void personListEditRequested(int row) const;

private:
    static bool isValueCell(const QModelIndex &index);
    static bool isDateField(const QModelIndex &index);
    static bool isPersonListField(const QModelIndex &index);

    QPointer<Orvan::Document::IdeaNode> m_idea;
};

} // namespace DocUI
} // namespace Orvan
