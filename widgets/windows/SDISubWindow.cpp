#include "widgets/windows/SDISubWindow.h"

#include "widgets/windows/SDIMainWindow.h"

namespace Orvan {
namespace OrvanWidgets {

SDISubWindow::SDISubWindow(QWidget *parent, Qt::WindowFlags flags, bool managesStatusBar)
    : MainWindow(parent, flags | Qt::Tool, managesStatusBar, false)
{
    // Checked, so that a window given another kind of parent simply follows nothing.
    if (auto *owner = qobject_cast<SDIMainWindow *>(parent))
        owner->registerSubWindow(this);
}

SDISubWindow::~SDISubWindow() = default;

} // namespace OrvanWidgets
} // namespace Orvan
