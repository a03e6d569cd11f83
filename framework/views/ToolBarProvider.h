#pragma once

class QMainWindow;
class QToolBar;

namespace Orvan {
namespace OrvanBase {

// Implemented by the dock-widget manager: the window's managed tool bars by key
// (Global::Enums::ToolBarKey).
class ToolBarProvider
{
public:
    virtual ~ToolBarProvider() = default;

    // Created on first use; null when the window has no such tool bar.
    virtual QToolBar *toolBar(int key, QMainWindow *window) = 0;
};

} // namespace OrvanBase
} // namespace Orvan
