#include "widgets/windows/SDISubWindowWidget.h"

#include "widgets/windows/SDIMainWindow.h"

namespace Orvan {
namespace OrvanWidgets {

SDISubWindowWidget::SDISubWindowWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Tool)
{
    // Checked, so that a window given another kind of parent simply follows nothing.
    if (auto *owner = qobject_cast<SDIMainWindow *>(parent))
        owner->registerSubWindowWidget(this);
}

SDISubWindowWidget::~SDISubWindowWidget() = default;

} // namespace OrvanWidgets
} // namespace Orvan
