#include "language/phrasebank/viewer/PhraseBankItemDelegate.h"

#include <QApplication>
#include <QRect>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace Orvan {
namespace PhraseBankMan {

PhraseBankItemDelegate::PhraseBankItemDelegate(QTreeView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

QSize PhraseBankItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_view)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem wrapped(option);
    initStyleOption(&wrapped, index);
    // The row's room: the column less the indentation of its level and of the branch marks.
    int depth = m_view->rootIsDecorated() ? 1 : 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++depth;
    // The style wraps only within a valid rectangle: its height is not what is asked.
    wrapped.rect = QRect(0, 0, qMax(1, m_view->columnWidth(index.column()) - depth * m_view->indentation()), 1);
    wrapped.features |= QStyleOptionViewItem::WrapText;
    const QWidget *widget = wrapped.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // A little room between rows keeps one wrapped phrase apart from the next.
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &wrapped, QSize(), widget) + QSize(0, 4);
}

} // namespace PhraseBankMan
} // namespace Orvan
