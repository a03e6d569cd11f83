#include "platform/ribbon/RibbonLayoutWidget.h"

#include <QCoreApplication>
#include <QEvent>

namespace Orvan {
namespace RibbonKit {

RibbonLayoutWidget::RibbonLayoutWidget(QWidget *parent)
    : QWidget(parent)
{
}

RibbonLayoutWidget::~RibbonLayoutWidget() = default;

void RibbonLayoutWidget::requestRelayout()
{
    // Posted requests are merged by Qt, so a page of actions hidden at once lays out once.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void RibbonLayoutWidget::watchVisibility(QWidget *child)
{
    child->installEventFilter(this);
}

bool RibbonLayoutWidget::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        relayout();
        return true;
    }
    // Changes made while the widget was not shown reached nobody.
    if (event->type() == QEvent::Show)
        relayout();
    return QWidget::event(event);
}

void RibbonLayoutWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool RibbonLayoutWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        requestRelayout();
    return QWidget::eventFilter(watched, event);
}

} // namespace RibbonKit
} // namespace Orvan
