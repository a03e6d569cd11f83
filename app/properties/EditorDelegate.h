#pragma once

#include <QItemDelegate>
#include <QPointer>

class QTreeWidget;

namespace Orvan {
namespace DocMan {

// Edits the word counts' requirements in place: a tree's required word count on its central
// idea's row, and a first-level section's share of it in percent. Every change of the spin
// box is one undoable step on the idea.
class EditorDelegate : public QItemDelegate
{
public:
    explicit EditorDelegate(QTreeWidget *tree);
    ~EditorDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QPointer<QTreeWidget> m_tree;
};

} // namespace DocMan
} // namespace Orvan
