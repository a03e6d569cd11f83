#pragma once

#include <QToolButton>

namespace Orvan {
namespace UIUtil {

// A tool button with a drop-down arrow: the button repeats the entry shown on it, the
// arrow opens the menu of all entries. Placed directly on a main window, it follows the
// window's button-label style.
class ToolButtonMenu : public QToolButton
{
public:
    explicit ToolButtonMenu(QWidget *parent);
    ~ToolButtonMenu() override;
};

} // namespace UIUtil
} // namespace Orvan
