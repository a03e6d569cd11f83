/*
 * Turns actions into status bar widgets. Both classes here work through actionEvent(): adding an
 * action to the widget creates its button, and removing the action deletes it, with m_buttons
 * linking the two. In the status bar a flag set around addAction() decides whether the new widget
 * goes among the permanent ones.
 */
#include "platform/ribbon/RibbonStatusBar.h"

#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QActionEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

namespace Orvan {
namespace RibbonKit {

namespace {

QWidget *ribbonStatusWidgetFor(QAction *action, QWidget *parent)
{
    // A separator's line is no QToolButton, so buttonForAction() gives null for it.
    if (action->isSeparator()) {
        auto *line = new QFrame(parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    auto *button = new RibbonButton(parent);
    button->setDefaultAction(action);
    // The look is chosen once, from the icon the action has when it is added.
    button->setLook(action->icon().isNull() ? RibbonButton::Small : RibbonButton::IconOnly);
    return button;
}

} // namespace

// --- RibbonStatusBar --------------------------------------------------------------------------

RibbonStatusBar::RibbonStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
}

RibbonStatusBar::~RibbonStatusBar() = default;

QToolButton *RibbonStatusBar::addPermanentAction(QAction *action)
{
    if (!action)
        return nullptr;
    // An action that is already present keeps its place, and its existing button is returned.
    if (!actions().contains(action)) {
        // addAction() delivers ActionAdded before it returns, so actionEvent() sees the flag;
        // without it the widget would join the normal ones.
        m_addingPermanent = true;
        QWidget::addAction(action);
        m_addingPermanent = false;
    }
    return buttonForAction(action);
}

QToolButton *RibbonStatusBar::buttonForAction(QAction *action) const
{
    return qobject_cast<QToolButton *>(m_buttons.value(action).data());
}

bool RibbonStatusBar::isPermanentAction(QAction *action) const
{
    return action && m_permanent.contains(action);
}

void RibbonStatusBar::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QWidget *widget = ribbonStatusWidgetFor(action, this);
        m_buttons.insert(action, widget);
        if (m_addingPermanent) {
            m_permanent.append(action);
            addPermanentWidget(widget);
        } else {
            addWidget(widget);
        }
        // Comes after the insertion, as QStatusBar shows a widget it is given and would reveal an
        // invisible action's button.
        widget->setVisible(action->isVisible());
        break;
    }
    case QEvent::ActionRemoved:
        m_permanent.removeAll(action);
        if (QWidget *widget = m_buttons.take(action)) {
            // removeWidget() merely hides the widget, so it has to be deleted here.
            removeWidget(widget);
            delete widget;
        }
        break;
    default:
        break;
    }
    QStatusBar::actionEvent(event);
}

// --- RibbonStatusBarSwitchGroup ---------------------------------------------------------------

RibbonStatusBarSwitchGroup::RibbonStatusBarSwitchGroup(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    // Leaves a pixel free for the outline that paintEvent() draws.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
}

RibbonStatusBarSwitchGroup::~RibbonStatusBarSwitchGroup() = default;

QToolButton *RibbonStatusBarSwitchGroup::buttonForAction(QAction *action) const
{
    return m_buttons.value(action);
}

void RibbonStatusBarSwitchGroup::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        auto *button = new RibbonButton(this);
        button->setDefaultAction(action);
        button->setLook(action->icon().isNull() ? RibbonButton::Small : RibbonButton::IconOnly);
        // The cast relies on the constructor's layout staying in place.
        auto *box = static_cast<QHBoxLayout *>(layout());
        // Keeps the order of the actions: C added before B in A, B gets index 1, giving A, C, B.
        // With no action to precede, -1 appends.
        const int before = event->before() ? box->indexOf(m_buttons.value(event->before())) : -1;
        box->insertWidget(before, button);
        m_buttons.insert(action, button);
        break;
    }
    case QEvent::ActionRemoved:
        // Deleting the button also takes it out of the layout; a button already gone reads as
        // null, which delete accepts.
        delete m_buttons.take(action).data();
        break;
    default:
        break;
    }
    QWidget::actionEvent(event);
}

void RibbonStatusBarSwitchGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RibbonColors colors = RibbonStyle::colors(palette());
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the thin pen on whole pixels and keeps it inside the widget: at
    // a width of 80 the outline runs from 0.5 to 79.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

} // namespace RibbonKit
} // namespace Orvan
