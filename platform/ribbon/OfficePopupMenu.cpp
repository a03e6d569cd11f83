/*
 * Lets a menu hold whole widgets as entries, by wrapping the widget in a QWidgetAction parented to
 * the menu.
 */
#include "platform/ribbon/OfficePopupMenu.h"

#include <QWidgetAction>

namespace Orvan {
namespace RibbonKit {

OfficePopupMenu::OfficePopupMenu(QWidget *parent)
    : QMenu(parent)
{
}

QWidgetAction *OfficePopupMenu::addWidget(QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    addAction(action);
    return action;
}

} // namespace RibbonKit
} // namespace Orvan
