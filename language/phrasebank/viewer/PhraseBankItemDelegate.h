#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QTreeView;

namespace Orvan {
namespace PhraseBankMan {

// Draws the phrase tree's rows with their text wrapped at the tree's edge, each row as tall as
// its lines: a tree view asks its rows' heights without the width they have.
class PhraseBankItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PhraseBankItemDelegate(QTreeView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPointer<QTreeView> m_view;
};

} // namespace PhraseBankMan
} // namespace Orvan
