#pragma once

#include <QList>
#include <QStyle>
#include <QStyledItemDelegate>

namespace Orvan {
namespace UIUtil {

// Draws chosen columns of any model as a centred check indicator and toggles it by mouse
// (a left-button release on the indicator) and by Space or Select, through the model's
// setData with the negated display value in the edit role.
class CheckIndicatorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    QList<int> columns() const { return m_columns; }

    // The indicator's rectangle centred in a cell.
    QRect indicatorRect(const QStyleOptionViewItem &option) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

public slots:
    void addColumn(int column);
    void setColumns(const QList<int> &columns);

protected:
    CheckIndicatorDelegate(QStyle::SubElement indicator, QStyle::ControlElement control, QObject *parent);

private:
    QStyle::SubElement m_indicator;
    QStyle::ControlElement m_control;
    QList<int> m_columns;
};

class CheckBoxDelegate : public CheckIndicatorDelegate
{
    Q_OBJECT
public:
    explicit CheckBoxDelegate(QObject *parent = nullptr);
};

// Toggles like the check-box delegate: a checked radio button is unchecked by a click, and
// exclusivity is the model's business.
class RadioButtonDelegate : public CheckIndicatorDelegate
{
    Q_OBJECT
public:
    explicit RadioButtonDelegate(QObject *parent = nullptr);
};

} // namespace UIUtil
} // namespace Orvan
