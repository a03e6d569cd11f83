/*
 * Paints boolean cells as check or radio indicators and turns clicks and keys on them into model
 * changes. Painting and hit testing share one rectangle, so the area that reacts is the one drawn.
 * Columns that were not registered keep the standard delegate behaviour.
 */
#include "widgets/controls/CheckDelegates.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace Orvan {
namespace UIUtil {

namespace {

QStyle *checkDelegateStyle(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

// Both values must belong to the same kind of control: the first gives the size for placing and
// hit testing, the second does the drawing.
CheckIndicatorDelegate::CheckIndicatorDelegate(QStyle::SubElement indicator, QStyle::ControlElement control,
                                               QObject *parent)
    : QStyledItemDelegate(parent)
    , m_indicator(indicator)
    , m_control(control)
{
}

void CheckIndicatorDelegate::addColumn(int column)
{
    m_columns.append(column);
}

void CheckIndicatorDelegate::setColumns(const QList<int> &columns)
{
    m_columns = columns;
}

QRect CheckIndicatorDelegate::indicatorRect(const QStyleOptionViewItem &option) const
{
    QStyleOptionButton button;
    // Only the size of the style's rectangle counts. A 16 pixel wide indicator in a cell at x 100
    // with width 50 starts at 100 + 25 - 8 = 117.
    const QRect r = checkDelegateStyle(option)->subElementRect(m_indicator, &button, option.widget);
    const QRect cell = option.rect;
    return QRect(cell.x() + cell.width() / 2 - r.width() / 2, cell.y() + cell.height() / 2 - r.height() / 2,
                 r.width(), r.height());
}

void CheckIndicatorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    if (!m_columns.contains(index.column())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle *style = checkDelegateStyle(option);
    // The cell's own background (selection, alternating rows) without its "true"/"false" text.
    QStyleOptionViewItem cell = option;
    // Has to run before the text is cleared, since it fills the option from the model.
    initStyleOption(&cell, index);
    cell.text.clear();
    // The feature gets set for models that answer Qt::CheckStateRole, as CheckListModel does.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, option.widget);

    QStyleOptionButton button;
    button.rect = indicatorRect(option);
    // The indicator is drawn enabled whatever the item's flags say.
    button.state = QStyle::State_Enabled | (index.data(Qt::DisplayRole).toBool() ? QStyle::State_On : QStyle::State_Off);
    style->drawControl(m_control, &button, painter, option.widget);
}

bool CheckIndicatorDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                         const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!m_columns.contains(index.column()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !indicatorRect(option).contains(mouse->pos()))
            return false;
        // A double click arrives as press, release, double click, release. The two releases toggle
        // already, so this event is consumed without a toggle of its own.
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    if (!model)
        return false;
    // Item flags are not consulted, so refusing a change is up to the model, whose answer is
    // passed on.
    return model->setData(index, !index.data(Qt::DisplayRole).toBool(), Qt::EditRole);
}

CheckBoxDelegate::CheckBoxDelegate(QObject *parent)
    : CheckIndicatorDelegate(QStyle::SE_CheckBoxIndicator, QStyle::CE_CheckBox, parent)
{
}

RadioButtonDelegate::RadioButtonDelegate(QObject *parent)
    : CheckIndicatorDelegate(QStyle::SE_RadioButtonIndicator, QStyle::CE_RadioButton, parent)
{
}

} // namespace UIUtil
} // namespace Orvan
