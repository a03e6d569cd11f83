#pragma once

#include "platform/ribbon/RibbonControl.h"

#include <QList>
#include <QPointer>

class QIcon;

namespace Orvan {
namespace RibbonKit {

// Rows of small icon buttons and widgets, such as a font group's boxes and style buttons.
// Separators split the items into runs; in the large stage the runs fill up to two rows, in
// the smaller stages up to three, balanced so that the control is as narrow as it can be.
class RibbonToolBarControl : public RibbonControl
{
    Q_OBJECT
public:
    explicit RibbonToolBarControl(RibbonGroup *parentGroup = nullptr);
    ~RibbonToolBarControl() override;

    // An icon button for the action (text when the action has no icon); returns the action.
    QAction *addAction(QAction *action);
    QAction *addAction(const QIcon &icon, const QString &text);
    // Ends a run of items.
    void addSeparator();
    // Takes the widget in as an item.
    void addWidget(QWidget *widget);

    bool showsAction(QAction *action) const override;
    // The button that shows the action, or null.
    QToolButton *buttonForAction(QAction *action) const;

    int stageRowSpan(GroupSize stage) const override;
    QSize stageSizeHint(GroupSize stage) const override;

protected:
    void updateLayout() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item
    {
        QPointer<QWidget> widget;  // a button or a caller's widget; null for a separator
        QPointer<QAction> action;  // the action of a button
    };
    // The items of each run, visible ones only.
    QList<QList<QWidget *>> runs() const;
    // Splits the runs into rows for a stage: the index of the first run of every row.
    QList<int> rowStarts(GroupSize stage, const QList<int> &runWidths) const;
    QList<int> runWidths(const QList<QList<QWidget *>> &runs) const;

    QList<Item> m_items;
};

} // namespace RibbonKit
} // namespace Orvan
