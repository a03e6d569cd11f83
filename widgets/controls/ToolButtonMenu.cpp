/*
 * Sets up a button with its own empty menu and a separate arrow to open it.
 */
#include "widgets/controls/ToolButtonMenu.h"

#include <QMainWindow>
#include <QMenu>

namespace Orvan {
namespace UIUtil {

ToolButtonMenu::ToolButtonMenu(QWidget *parent)
    : QToolButton(parent)
{
    setMenu(new QMenu(this));
    setPopupMode(QToolButton::MenuButtonPopup);
    if (auto *window = qobject_cast<QMainWindow *>(parent)) {
        // The style is copied once here because the signal reports later changes only.
        setToolButtonStyle(window->toolButtonStyle());
        connect(window, &QMainWindow::toolButtonStyleChanged, this, &QToolButton::setToolButtonStyle);
    }
}

ToolButtonMenu::~ToolButtonMenu() = default;

} // namespace UIUtil
} // namespace Orvan
