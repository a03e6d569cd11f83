#include "platform/ribbon/RibbonQuickAccessBar.h"

#include "platform/ribbon/RibbonStyle.h"

namespace Orvan {
namespace RibbonKit {

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(RibbonMetrics::smallIcon(), RibbonMetrics::smallIcon()));
    setContentsMargins(0, 0, 0, 0);
    hide();
}

void RibbonQuickAccessBar::paintEvent(QPaintEvent *)
{
    // No panel of its own: the buttons sit on the ribbon's header line.
}

} // namespace RibbonKit
} // namespace Orvan
