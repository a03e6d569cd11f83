#pragma once

class QDockWidget;
class QMainWindow;
class QToolBar;

namespace Orvan {
namespace OrvanBase {

// Implemented by the dock-widget manager: the window's managed tool bars by key
// (Global::Enums::ToolBarKey) and its dock panels by key (Global::Enums::DockWidgetKey).
class ToolBarProvider
{
public:
    virtual ~ToolBarProvider() = default;

    // Created on first use; null when the window has no such tool bar.
    virtual QToolBar *toolBar(int key, QMainWindow *window) = 0;
    // Created on first use; null for an unknown key or without a window.
    virtual QDockWidget *dockPanel(int key, QMainWindow *window) { (void)key; (void)window; return nullptr; }
};

} // namespace OrvanBase
} // namespace Orvan
