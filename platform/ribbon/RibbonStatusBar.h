#pragma once

#include <QHash>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

class QAction;
class QToolButton;

namespace Orvan {
namespace RibbonKit {

// A status bar that shows actions as small buttons: addAction() puts one among the bar's
// ordinary widgets at the left, addPermanentAction() one at the right, beside the permanent
// widgets. Removing the action from the bar removes its button.
class RibbonStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit RibbonStatusBar(QWidget *parent = nullptr);
    ~RibbonStatusBar() override;

    QToolButton *addPermanentAction(QAction *action);
    // The button that shows the action, or null.
    QToolButton *buttonForAction(QAction *action) const;
    bool isPermanentAction(QAction *action) const;

protected:
    void actionEvent(QActionEvent *event) override;

private:
    QHash<QAction *, QPointer<QWidget>> m_buttons;
    QList<QPointer<QAction>> m_permanent;
    bool m_addingPermanent = false;
};

// A row of joined toggle buttons in the status bar, one per action added, for choices such as
// the window's view layout.
class RibbonStatusBarSwitchGroup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonStatusBarSwitchGroup(QWidget *parent = nullptr);
    ~RibbonStatusBarSwitchGroup() override;

    QToolButton *buttonForAction(QAction *action) const;

protected:
    void actionEvent(QActionEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<QAction *, QPointer<QToolButton>> m_buttons;
};

} // namespace RibbonKit
} // namespace Orvan
